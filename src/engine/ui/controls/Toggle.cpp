/*
 * Keeps an on/off state and the objects that show it. Clicks and the bound action share `SetOn`,
 * which settles the siblings and the shown objects before it raises its own events.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/TypeInfo.h"

namespace engine {

REGISTER_COMPONENT(Toggle, Control);

void Toggle::Describe(TypeInfo<Toggle>& type) {
    type.Field("IsOn", &Toggle::on)
        .Field("Changed", &Toggle::Changed)
        .Field("Chosen", &Toggle::Chosen)
        .Field("Exclusive", &Toggle::Exclusive)
        .Field("WhenOn", &Toggle::WhenOn)
        .Field("WhenOff", &Toggle::WhenOff)
        .Action("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool value) {
    if (on == value) return;
    // Stored before the siblings go off, so that handlers of their `Changed` already find this one
    // on.
    on = value;
    if (value && Exclusive && Object().Parent()) {
        for (const Ref<SceneObject>& sibling : Object().Parent()->Children())
            if (const auto other = sibling->Get<Toggle>(); other && other != this && other->Exclusive)
                other->SetOn(false);
    }
    ShowState();
    Changed.Raise(value);
    if (value) Chosen.Raise();
}

void Toggle::OnPointerClick(const Pointer&) {
    AnnounceClick();
    // An exclusive toggle always asks for on, so clicking it again ends at the equality check in
    // `SetOn`.
    SetOn(Exclusive || !on);
}

void Toggle::ShowState() {
    if (WhenOn) WhenOn->SetActive(on);
    if (WhenOff) WhenOff->SetActive(!on);
}

} // namespace engine
