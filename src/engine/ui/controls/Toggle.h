#pragma once

#include "engine/ui/controls/Control.h"

namespace engine {

/// A switch, check box or tab.
class Toggle final : public Control {
public:
    static void Describe(TypeInfo<Toggle>& type);

    bool IsOn() const { return on; }
    /// Raises `Changed` when the value differs.
    void SetOn(bool value);

    void OnPointerClick(const Pointer&) override;

    ActionEvent<bool> Changed;
    /// Each time it goes on.
    ActionEvent<> Chosen;
    /// Going on switches its exclusive siblings off, and a click never switches it off.
    bool Exclusive = false;
    /// Objects shown only while it is on, and only while it is off.
    Ref<SceneObject> WhenOn;
    Ref<SceneObject> WhenOff;

private:
    void OnCreate() override { ShowState(); }
    void ShowState();

    bool on = false;
};

} // namespace engine
