/*
 * Drives small interface widgets from fields that content fills in. The scrolling text and the
 * developer switches are handled every frame, whereas the rectangle's layout and the version label
 * are written once.
 */
#include "game/scenery/WidgetHelpers.h"

#include "core/Version.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/framework/Virtual.h"

namespace game {

REGISTER_COMPONENT(UI_ContinuousText, Component);
REGISTER_COMPONENT(UI_SetSize, Component);
REGISTER_COMPONENT(UI_Version, Component);
REGISTER_COMPONENT(Test, Component);

void UI_ContinuousText::Describe(TypeInfo<UI_ContinuousText>& type) {
    type.Field("rect", &UI_ContinuousText::rect).Field("ScrollSpeed", &UI_ContinuousText::ScrollSpeed);
}

void UI_ContinuousText::OnLateUpdate() {
    constexpr float WrapShare = 1 / 1.5f;
    rect->Offset.x -= Time::Delta() * ScrollSpeed;
    // At a width of 300 the wrap happens just past -200 and lands near 100. The jump is one whole
    // width, so it goes unnoticed if the content repeats at that distance. ScrollSpeed has to be
    // positive, since the wrap only ever adds.
    if (std::abs(rect->Offset.x) > rect->Size.x * WrapShare) rect->Offset.x += rect->Size.x;
}

void UI_SetSize::Describe(TypeInfo<UI_SetSize>& type) {
    type.Field("SetToThis", &UI_SetSize::SetToThis)
        .Field("AnchorMin", &UI_SetSize::AnchorMin)
        .Field("AnchorMax", &UI_SetSize::AnchorMax)
        .Field("AnchorPosition", &UI_SetSize::AnchorPosition)
        .Field("SizeDelta", &UI_SetSize::SizeDelta);
}

void UI_SetSize::OnStart() {
    SetToThis->Anchor = {AnchorMin, AnchorMax};
    SetToThis->Offset = AnchorPosition;
    SetToThis->Size = SizeDelta;
}

void UI_Version::Describe(TypeInfo<UI_Version>& type) {
    type.Field("Version", &UI_Version::Version);
}

void UI_Version::OnCreate() {
    Version->SetText(fmt::format("{}/{}", core::Version(), Virtual::CurrentVersion));
}

void Test::Describe(TypeInfo<Test>& type) {
    type.Field("Connect", &Test::Connect).Field("disconnect", &Test::disconnect);
}

void Test::OnUpdate() {
    // The flag is cleared before the call, so setting it once gives one call; if both are set,
    // connecting comes first.
    if (std::exchange(Connect, false)) Virtual::v->Connect();
    if (std::exchange(disconnect, false)) Virtual::v->Disconnect(false);
}

} // namespace game
