/*
 * Shows the current account's warnings about the stored profile, one dialog at a time. Each update
 * looks for the oldest untold warning and fills the dialog from it. Closing the dialog reports
 * back to the account, which drops that warning and may then let a held save go on.
 */
#include "game/profile/SaveNotice.h"

#include "engine/ui/Text.h"
#include "game/framework/TranslatedText.h"
#include "game/profile/accounts/AccountProcess.h"

#include <array>

namespace game {
namespace {

struct NoticeTexts {
    std::string_view Title, Message;
};

/// In the order of `SaveProblem`.
constexpr std::array<NoticeTexts, 4> Texts{{
    {"save.unreadable", "save.unreadableText"},
    {"save.failed", "save.failedText"},
    {"save.refused", "save.refusedText"},
    {"save.repaired", "save.repairedText"},
}};

/// The parts that were reset, in the player's words.
std::string PartsList(const std::vector<std::string>& parts) {
    std::string list;
    for (const std::string& part : parts)
        list.append(list.empty() ? "" : Translate("save.listSeparator")).append(Translate(part));
    return list;
}

} // namespace

REGISTER_COMPONENT(SaveNotice, Component);

void SaveNotice::Describe(TypeInfo<SaveNotice>& type) {
    type.Field("Dialog", &SaveNotice::Dialog)
        .Field("Title", &SaveNotice::Title)
        .Field("Message", &SaveNotice::Message)
        .Action("Close", &SaveNotice::Close);
}

void SaveNotice::OnUpdate() {
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    // New warnings join the back of the account's queue, so while the dialog is open its text
    // belongs to the front one, which Close removes.
    if (Dialog->IsActiveSelf() || !account) return;
    const SaveWarning* warning = account->UntoldWarning();
    if (!warning) return;
    // The enum value is the row number: SavesRefused is 2 and picks "save.refused". A new
    // SaveProblem needs its row at the same position, or at() throws.
    const NoticeTexts& texts = Texts.at(static_cast<std::size_t>(warning->Problem));
    Title->SetText(Translate(std::string(texts.Title)));
    Message->SetText(Translate(std::string(texts.Message), warning->Where, PartsList(warning->Parts)));
    Dialog->SetActive(true);
}

void SaveNotice::Close() {
    Dialog->SetActive(false);
    if (const Ref<AccountProcess> account = AccountProcess::currentInstance) account->Told();
}

} // namespace game
