/*
 * Blends a colour whenever the selection of a cell changes. The cell's event starts a blend,
 * OnUpdate advances it until LerpEnded is set, and the derived classes put each step on an image
 * or a text through Apply.
 */
#include "game/menu/widgets/UI_SelectColor.h"

#include "engine/render/Picture.h"
#include "engine/ui/Ui.h"
#include "game/menu/widgets/UI_SelectBase.h"

namespace game {

REGISTER_COMPONENT(UI_SelectColor, Component);

void UI_SelectColor::Describe(TypeInfo<UI_SelectColor>& type) {
    type.Field("Helper", &UI_SelectColor::Helper)
        .Field("NormalColor", &UI_SelectColor::NormalColor)
        .Field("SelectedColor", &UI_SelectColor::SelectedColor)
        .Field("SelectType", &UI_SelectColor::SelectType)
        .Field("LerpSpeed", &UI_SelectColor::LerpSpeed);
}

void UI_SelectColor::OnCreate() {
    // Gives the first blend a defined starting colour and shows the unselected look before any
    // event arrives.
    Apply(SavedColor = NormalColor, false);
    Helper->OnUpdated.Add(this, &UI_SelectColor::OnUpdated);
}

void UI_SelectColor::OnUpdated(bool isSelected, bool isActive) {
    // The cell raises its event at every refresh, changed or not; without this test the blend
    // would restart each time and never get anywhere.
    if (!isActive || isSelected == lastSelected) return;
    lastSelected = isSelected;
    // Starting from the colour now shown lets a blend that is reversed halfway turn back without a
    // jump.
    LastColor = SavedColor;
    startTime = Time::Now();
    LerpEnded = false;
    OnUpdate();
}

void UI_SelectColor::OnUpdate() {
    if (LerpEnded) return;
    const Color target = lastSelected ? SelectedColor : NormalColor;
    const float elapsed = static_cast<float>(Time::Now() - startTime);
    LerpEnded = SelectType == UI_SelectColorType::Normal || elapsed >= LerpSpeed;
    // With LerpSpeed 2 and 0.5 seconds elapsed, the colour is a quarter of the way from LastColor
    // to the target. A LerpSpeed of 0 ends the blend at once, so the division is not reached.
    SavedColor = LerpEnded ? target : LastColor + (target - LastColor) * (elapsed / LerpSpeed);
    Apply(SavedColor, lastSelected);
}

REGISTER_COMPONENT(UI_SelectImageColor, UI_SelectColor);

void UI_SelectImageColor::Describe(TypeInfo<UI_SelectImageColor>& type) {
    type.Field("Image", &UI_SelectImageColor::Image)
        .Field("SpriteSwapEnabled", &UI_SelectImageColor::SpriteSwapEnabled)
        .Field("NormalSprite", &UI_SelectImageColor::NormalSprite)
        .Field("SelectedSprite", &UI_SelectImageColor::SelectedSprite);
}

void UI_SelectImageColor::Apply(Color color, bool selected) {
    Image->Color = color;
    // The picture follows the flag, not the colour, so it swaps at the first step of a blend.
    if (SpriteSwapEnabled) Image->Picture = selected ? SelectedSprite : NormalSprite;
}

REGISTER_COMPONENT(UI_SelectTextColor, UI_SelectColor);

void UI_SelectTextColor::Describe(TypeInfo<UI_SelectTextColor>& type) {
    type.Field("Text", &UI_SelectTextColor::Text);
}

void UI_SelectTextColor::Apply(Color color, bool) {
    Text->Color = color;
}

} // namespace game
