#pragma once

#include "engine/scene/Component.h"

namespace engine {

class EffectMesh;

/// The outline of a particle. Lines take the profile across its middle.
enum class Sprite { Soft, Disc, Square, Star, Ring, Puff };

/// Something made of blended patches that face the camera: particles, lines and trails.
class Effect : public Component {
public:
    /// Called by the renderer once a frame, also without a window.
    virtual void Advance([[maybe_unused]] float seconds) {}
    /// Called by the renderer for each camera that sees the object's layer.
    virtual void Build(EffectMesh& mesh) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
