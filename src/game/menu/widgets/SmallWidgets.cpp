/*
 * Small independent components for menu widgets: one paints a choice, one adapts a text to the
 * platform, and one sets the starting focus and then logs the focused control at every update.
 */
#include "game/menu/widgets/SmallWidgets.h"

#include "engine/render/Picture.h"
#include "engine/ui/Ui.h"

namespace game {

REGISTER_COMPONENT(ChoiceHighlight, Component);

void ChoiceHighlight::Describe(TypeInfo<ChoiceHighlight>& type) {
    type.Field("Image", &ChoiceHighlight::Image)
        .Field("Text", &ChoiceHighlight::Text)
        .Field("NormalSprite", &ChoiceHighlight::NormalSprite)
        .Field("HightlightSprite", &ChoiceHighlight::HightlightSprite)
        .Field("Normal", &ChoiceHighlight::Normal)
        .Field("Hightlight", &ChoiceHighlight::Hightlight)
        .Field("myValue", &ChoiceHighlight::myValue);
}

// The sprite and the colours follow separate flags, and the text takes the colour the image does
// not. Chosen without imageHighlighted gives the highlight sprite in the Normal colour with text
// in Hightlight. Text is optional, Image is not.
void ChoiceHighlight::Paint(bool chosen, bool imageHighlighted) {
    Image->Picture = chosen ? HightlightSprite : NormalSprite;
    Image->Color = imageHighlighted ? Hightlight : Normal;
    if (Text) Text->Color = imageHighlighted ? Normal : Hightlight;
}

REGISTER_COMPONENT(UI_Text_Rescaler, Component);

void UI_Text_Rescaler::Describe(TypeInfo<UI_Text_Rescaler>& type) {
    type.Field("Platforms", &UI_Text_Rescaler::Platforms)
        .Field("ScaleX", &UI_Text_Rescaler::ScaleX)
        .Field("ScaleY", &UI_Text_Rescaler::ScaleY)
        .Field("Power", &UI_Text_Rescaler::Power)
        .Field("MaxSize", &UI_Text_Rescaler::MaxSize);
}

void UI_Text_Rescaler::OnCreate() {
    if (std::count(Platforms.begin(), Platforms.end(), Virtual::Platform) == 0) return;
    Text& text = *Get<Text>();
    text.Wrap = !ScaleX;
    text.Shrink = text.Ellipsis = !ScaleY;
    // A size of 20 with Power 1.5 and MaxSize 28 would be 30 and ends at 28. The cap also lowers a
    // text that was already larger.
    text.Size = std::min(text.Size * static_cast<float>(Power), static_cast<float>(MaxSize));
}

REGISTER_COMPONENT(UI_SelectableFix, Component);

void UI_SelectableFix::Describe(TypeInfo<UI_SelectableFix>& type) {
    type.Field("go", &UI_SelectableFix::go);
}

void UI_SelectableFix::OnStart() {
    // Cleared first, so that the control is given focus afresh even if it already held it.
    Widgets::SetFocus({});
    Widgets::SetFocus(go->Get<Control>());
}

void UI_SelectableFix::OnUpdate() {
    if (const Ref<Control> focused = Widgets::Focused()) Log::Debug("{}", focused->Object().Name());
}

} // namespace game
