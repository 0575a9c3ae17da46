#pragma once

#include "game/Game.h"

namespace engine {
class ModelRenderer;
struct Material;
} // namespace engine

// Small records for components to build on.
namespace game {

class PlayerOnServer_Main;

/// The range in which a transform may turn and move.
struct RotationPack {
    Vec3 RotMin, RotMax;
    Vec3 PosMin, PosMax;
    Ref<Transform> Here;
};

/// A summary of one player.
struct PlayerOnServer {
    std::string Name;
    int ViewID = 0, Team = 0, Score = 0, Kill = 0, Death = 0;
};

/// One row of a list of players.
struct PlayerInList {
    Ref<PlayerOnServer_Main> Player;
};

/// Renderers that are recoloured together.
struct RendererComplect {
    /// Puts one shared, coloured copy of `Material` wherever a material's name contains its name.
    void SetColor(Color color);

    std::vector<Ref<ModelRenderer>> Renderers;
    Asset<engine::Material> Material;
    std::shared_ptr<engine::Material> sharedMat;
    Color DefaultColor;
};

} // namespace game
