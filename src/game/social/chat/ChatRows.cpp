// How the chat lays messages out in rows, and which rows show.
#include "engine/ui/Rect.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/hud/Rows.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"
#include "game/social/chat/ChatText.h"
#include "game/social/chat/MessageHelper.h"

#include <algorithm>

namespace game {
namespace {

/// A row and the gap below it.
constexpr float RowHeight = 50;
/// The least height of the rows' content, so that a few rows sit at the bottom of the history.
constexpr float LeastContentHeight = 230;

} // namespace

REGISTER_COMPONENT(MessageHelper, Component);

void MessageHelper::Describe(TypeInfo<MessageHelper>& type) {
    type.Field("text", &MessageHelper::text)
        .Field("Background", &MessageHelper::Background)
        .Field("Avatar_Mobile", &MessageHelper::Avatar_Mobile);
}

// The row shows at once, and UpdateActiveShow hides it when its time is up. The text goes in as
// given, so the caller must already have escaped whatever a player wrote.
void MessageHelper::SetMSG(std::string message, Color color, Asset<Picture> avatar) {
    filledAt = Time::Now();
    text->SetText(std::move(message));
    Background->Color = color;
    Avatar_Mobile->Object().SetActive(avatar != nullptr);
    Avatar_Mobile->Picture = std::move(avatar);
    // A reused row may stand anywhere among its siblings, so it moves to the end to keep the
    // history in order of arrival.
    Object().SetSiblingIndex(Object().Parent()->ChildCount());
    Object().SetActive(true);
}

void MessageHelper::End() {
    // This makes the row free at once: Now() < -60 + 60 is false for any time from 0 on.
    filledAt = -HeldSeconds;
    Object().SetActive(false);
}

// The length of the words alone decides the layout: 40 UTF-16 units share one row with the name,
// while 41 give a row for the name and then rows of 40 and 1. Only the first row carries the
// avatar, which is the default one for a sender without a record.
void ChatControl::AddPlayerMessage(const std::string& name, std::string_view nameRowEnd, const std::string& words,
                                   std::uint64_t sender, Color color) {
    const auto record = MainModeLoad::instance->GetPlayerByOwnerID(sender);
    const Asset<Picture> avatar = record ? record->Avatar() : SpriteDatabase::instance->DefaultAvatar;
    const std::vector<std::string> pieces = CutIntoRows(words);
    if (pieces.size() == 1) return FindEmpryMessage()->SetMSG(Text::Escape(name + ": " + words), color, avatar);
    // Only the name is escaped, so nameRowEnd may hold tags of its own.
    FindEmpryMessage()->SetMSG(Text::Escape(name).append(nameRowEnd), color, avatar);
    for (const std::string& piece : pieces) FindEmpryMessage()->SetMSG(Text::Escape(piece), color, nullptr);
}

std::vector<ChatControl::HeldRow> ChatControl::AddSystemMessage(const std::string& message) {
    std::vector<HeldRow> rows;
    // A message with a color tag stays whole, since a cut could fall inside the tag or part it
    // from its end.
    for (std::string& piece : Contains(message, "<color=") ? std::vector{message} : CutIntoRows(message)) {
        const Ref<MessageHelper> row = FindEmpryMessage();
        row->SetMSG(std::move(piece), DefaultMessageColor, nullptr);
        rows.push_back({row, row->FilledAt()});
    }
    return rows;
}

void ChatControl::EndWaitingNotice() {
    // A row that was filled again in the meantime has another time and belongs to another message,
    // so it is left alone.
    for (const auto& [row, filledAt] : std::exchange(waitingRows, {}))
        if (row && row->FilledAt() == filledAt) row->End();
}

Ref<MessageHelper> ChatControl::FindEmpryMessage() {
    for (const auto& row : Helpers)
        if (!row->CurrentActive()) return row;
    // However fast lines come, the history keeps the latest of them and no more rows.
    if (Helpers.size() >= MaxMessages)
        return *std::ranges::min_element(Helpers, {}, [](const Ref<MessageHelper>& row) { return row->FilledAt(); });
    const std::size_t first = Helpers.size();
    // With 99 rows only one more is made, so the pool stops at exactly 100.
    NewMSG(std::min<std::size_t>(2, MaxMessages - first));
    return Helpers[first];
}

void ChatControl::NewMSG(std::size_t count) {
    GrowPool(Helpers, Helpers.size() + count, ReadyHelper, ScrollRect->Object());
    for (std::size_t i = Helpers.size() - count; i < Helpers.size(); ++i) Helpers[i]->Object().SetActive(false);
}

std::size_t ChatControl::HeldRows() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(Helpers, [](const Ref<MessageHelper>& row) { return row->CurrentActive(); }));
}

void ChatControl::UpdateActiveShow() {
    for (const auto& row : Helpers) {
        const bool shown = opened ? row->CurrentActive() : row->ActiveShow();
        if (row->Object().IsActiveSelf() != shown) row->Object().SetActive(shown);
    }
    // Four held rows need 200, so the height stays at 230; a fifth makes it 250. Rows that are
    // held but hidden in a closed chat count too.
    ScrollRect->Size.y = std::max(LeastContentHeight, RowHeight * static_cast<float>(HeldRows()));
    if (!opened) ScrollRect->Offset = {};
}

} // namespace game
