/*
 * Implements the settings that are chosen from a list. Settings_Video_Choice ties a drop-down to
 * one preference key, and the anisotropic, antialiasing and shadow settings build on it with packs
 * of values. The screen resolution keeps its own selected and saved index instead, and stores a
 * size rather than a position in the list. Both kinds report a change by the player through
 * MarkChanged.
 */
#include "game/settings/video/VideoOptions.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/controls/Dropdown.h"

namespace game {

REGISTER_COMPONENT(Settings_Video_Choice, Settings_Video_WorkBase);

void Settings_Video_Choice::DoAwake() {
    Get<Dropdown>()->SetOptions(Names());
    Get<Dropdown>()->Changed.Add(this, &Settings_Video_Choice::SetNewSetting);
}

void Settings_Video_Choice::LoadFromSave() {
    const int stored = Preferences::GetInt(key);
    // The list may be shorter than when the index was stored: with three options, a stored 5 shows
    // the first. The signed size keeps the comparison with an int correct.
    Show(stored >= 0 && stored < std::ssize(Get<Dropdown>()->Options()) ? stored : 0);
    // Applied without MarkChanged, so loading a value does not count as a change that has to be
    // confirmed.
    ApplySetting();
}

int Settings_Video_Choice::Chosen() const {
    return Get<Dropdown>()->Value();
}

void Settings_Video_Choice::Store() {
    Preferences::SetInt(key, Chosen());
}

void Settings_Video_Choice::SetNewSetting(int index) {
    // Compares with the index last shown, not the saved one. Going from 0 to 2 marks a change, and
    // so does going back to 0; picking 2 twice marks only once.
    if (std::exchange(shown, index) != index) MarkChanged();
}

void Settings_Video_Choice::Show(int index) {
    // The argument is evaluated first, so shown already holds the index if the drop-down reports
    // the new value. SetNewSetting then sees no difference, and only the player's choices are
    // marked.
    Get<Dropdown>()->SetValue(shown = index);
}

void AnisotropicContainer::Describe(TypeInfo<AnisotropicContainer>& type) {
    type.Field("Name", &AnisotropicContainer::Name).Field("Anisotropic", &AnisotropicContainer::Anisotropic);
}

void AntialiasingContainer::Describe(TypeInfo<AntialiasingContainer>& type) {
    type.Field("Name", &AntialiasingContainer::Name).Field("Antialiasing", &AntialiasingContainer::Antialiasing);
}

void ShadowContainer::Describe(TypeInfo<ShadowContainer>& type) {
    type.Field("Name", &ShadowContainer::Name)
        .Field("Distance", &ShadowContainer::Distance)
        .Field("Resolution", &ShadowContainer::Resolution)
        .Field("Quality", &ShadowContainer::Quality)
        .Field("Cascades", &ShadowContainer::Cascades);
}

void ShadowContainer::ApplyTo(GraphicsSettings& settings) const {
    // Shadow fields only: the settings object is shared with the other options, whose values must
    // survive.
    settings.Shadows = Quality;
    settings.ShadowResolution = Resolution;
    settings.ShadowDistance = Distance;
    settings.ShadowCascades = Cascades;
}

REGISTER_COMPONENT(Settings_Video_AnisotropicTextures, Settings_Video_Choice);

void Settings_Video_AnisotropicTextures::Describe(TypeInfo<Settings_Video_AnisotropicTextures>& type) {
    type.Field("Packs", &Settings_Video_AnisotropicTextures::Packs);
}

REGISTER_COMPONENT(Settings_Video_Antialiasing, Settings_Video_Choice);

void Settings_Video_Antialiasing::Describe(TypeInfo<Settings_Video_Antialiasing>& type) {
    // Reads the live graphics settings rather than the chosen pack, so the state shows what has
    // really been applied.
    type.Field("Packs", &Settings_Video_Antialiasing::Packs).State("Samples", [](Component&) {
        return Graphics::Settings().Antialiasing;
    });
}

REGISTER_COMPONENT(Settings_Video_ShadowQuality, Settings_Video_Choice);

void Settings_Video_ShadowQuality::Describe(TypeInfo<Settings_Video_ShadowQuality>& type) {
    type.Field("Packs", &Settings_Video_ShadowQuality::Packs).State("Distance", [](Component&) {
        return Graphics::Settings().ShadowDistance;
    });
}

REGISTER_COMPONENT(Settings_Video_ScreenResolution, Settings_Video_WorkBase);

void Settings_Video_ScreenResolution::Describe(TypeInfo<Settings_Video_ScreenResolution>& type) {
    type.Action("SetNewSetting", &Settings_Video_ScreenResolution::SetNewSetting);
}

void Settings_Video_ScreenResolution::SetNewSetting(int index) {
    selected = index;
    // Compared with the saved index, so picking the saved resolution marks nothing. It does not
    // take back an earlier mark either: from 3 to 5 and back to 3, the change still stands.
    if (index != SavedID) MarkChanged();
}

void Settings_Video_ScreenResolution::Store() {
    // Later picks are compared with this one from now on.
    SavedID = selected;
    // An index outside the list, such as any index while the list is empty, stores a default
    // Resolution instead of reading past the end.
    const Resolution size =
        selected >= 0 && selected < std::ssize(ResolutionList) ? ResolutionList[selected] : Resolution();
    // Width, height and rate are stored rather than the index, so the choice does not depend on
    // the order of the list.
    Preferences::SetInt("Screenmanager Resolution Width", size.Width);
    Preferences::SetInt("Screenmanager Resolution Height", size.Height);
    Preferences::SetInt("ResolutionHz", size.Hz);
}

} // namespace game
