#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that moves things once a frame, after the per-frame hooks and before the late hooks.
class Animated : public Component {
public:
    static void Describe(TypeInfo<Animated>& type);

    /// How fast time passes for it.
    float Speed = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    virtual void Animate(float seconds) = 0;
};

} // namespace engine
