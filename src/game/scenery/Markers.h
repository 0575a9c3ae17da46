#pragma once

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "game/Game.h"

namespace game {

// Components that content may place, and that do nothing in the running game.

class ActiveGuy : public Component {};
class ImageTest : public Component {};
class ScreenRecordingController : public Component {};
class GameRules : public Component {};
class StartInfoSyncer : public Component {};

/// Names a terrain's material.
class TerrainTexturer : public Component {
public:
    static void Describe(TypeInfo<TerrainTexturer>& type);

    Asset<Material> TerrainMat;
};

/// Names a mesh whose corners an author wants to inspect.
class CubicCollider : public Component {
public:
    static void Describe(TypeInfo<CubicCollider>& type);

    Asset<Model> Mesh;
};

} // namespace game
