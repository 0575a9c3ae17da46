/*
 * Routes menu clicks to one shared audio source. The main component hears every control's click
 * and plays the default clip, while a control with its own UI_ButtonSound is left to that
 * component, which picks a clip and hands it back to the main one.
 */
#include "game/menu/widgets/UI_ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/ui/Ui.h"
#include "game/framework/MonoExtensions.h"

namespace game {

REGISTER_COMPONENT(UI_ButtonSoundMain, Component);

void UI_ButtonSoundMain::Describe(TypeInfo<UI_ButtonSoundMain>& type) {
    type.Field("DefaultClick", &UI_ButtonSoundMain::DefaultClick).Field("Source", &UI_ButtonSoundMain::Source);
}

void UI_ButtonSoundMain::OnCreate() {
    // It comes with the hub, and a second hub removes itself.
    if (Object().IsDoomed()) return;
    instance = *this;
    Widgets::ControlClicked().Add(this, [this](const Ref<Control>& control) {
        // Skipping controls that carry a UI_ButtonSound keeps a button from sounding twice; the
        // instance test silences a component that is no longer the registered one.
        if (&*instance == this && !control->Get<UI_ButtonSound>()) DoClick();
    });
}

void UI_ButtonSoundMain::DoClick(const Asset<Sound>& clip) {
    if (MonoExtensions::GetBool("MenuButtonClickEnabled", true)) Source->PlayOnce(clip);
}

REGISTER_COMPONENT(UI_ButtonSound, Component);

void UI_ButtonSound::Describe(TypeInfo<UI_ButtonSound>& type) {
    type.Field("useLocalSound", &UI_ButtonSound::useLocalSound)
        .Field("Clip", &UI_ButtonSound::Clip)
        .Action("OnClick", &UI_ButtonSound::OnClick);
}

void UI_ButtonSound::OnCreate() {
    if (const Ref<Button> button = Get<Button>()) button->Clicked.Add(this, &UI_ButtonSound::OnClick);
}

void UI_ButtonSound::OnClick() {
    // With no main component registered the click is silently dropped.
    if (const auto player = UI_ButtonSoundMain::instance) player->DoClick(useLocalSound ? Clip : player->DefaultClick);
}

} // namespace game
