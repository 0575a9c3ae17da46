/*
 * Runs the friends panel and the check of friend IDs. Saved friends are the source of truth: their
 * IDs go out as a request, and the reports that come back are joined with the saved names and
 * avatars into the list that the rows show. Timers and network events drive the requests, which
 * stop while the panel is closed or the player is in a room. Redrawing also needs an open panel,
 * so the open flag must be set before anything is refreshed.
 */
#include "game/social/FriendsSystem.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "game/framework/Singleton.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/hud/Rows.h"
#include "game/match/CurrentMenu.h"
#include "game/profile/SaveController.h"
#include "game/social/chat/ChatControl.h"
#include "services/Device.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace game {
namespace {

constexpr float RefreshSeconds = 5;
constexpr float FastRefreshSeconds = 0.5f;
// Counted in UTF-16 units of the text as typed, before blanks are taken out.
constexpr std::size_t ShortestID = 10;

FriendsHander& Saved() {
    return SaveController::instance->Data.FriendsHander;
}

// Adds up the UTF-16 units and their count: "ab" gives 97 + 98 + 2 = 197. The starting value is a
// 64-bit count, which makes the whole sum 64-bit.
std::int64_t CheckNumber(std::string_view guid) {
    const std::u16string units = ToUtf16(guid);
    return std::accumulate(units.begin(), units.end(), std::ssize(units));
}

// Splits at the first hyphen only, since a GUID may have hyphens of its own. "197-ab" passes,
// because CheckNumber("ab") is 197.
bool IsValidID(std::string_view id) {
    const std::size_t hyphen = id.find('-');
    if (hyphen == std::string_view::npos) return false;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + hyphen, number);
    // The number must fill everything before the hyphen: "19x-ab" stops early, and "-ab" has no
    // digits, so both fail.
    return error == std::errc{} && end == id.data() + hyphen && number == CheckNumber(id.substr(hyphen + 1));
}

} // namespace

REGISTER_COMPONENT(FriendsHelper, Component);
REGISTER_COMPONENT(FriendsSystem, Component);

Asset<Picture> FriendContainer::GetAvatar() const {
    return SpriteDatabase::instance->FindOrStartLoadAvatarSprite(Avatar, IconType::Scale1x1);
}

void FriendContainer::Connect() const {
    if (!Friend.IsOnline || !Friend.IsInRoom) return;
    if (Virtual::onServer())
        Virtual::v->Disconnect(false);
    else
        Virtual::v->Join(Friend.RoomData);
}

void FriendsHelper::Describe(TypeInfo<FriendsHelper>& type) {
    type.Field("PlayerName", &FriendsHelper::PlayerName)
        .Field("Avatar", &FriendsHelper::Avatar)
        .Field("JoinButton", &FriendsHelper::JoinButton)
        .Field("Online", &FriendsHelper::Online)
        .Field("Offline", &FriendsHelper::Offline)
        .Action("Connect", &FriendsHelper::Connect)
        .Action("Remove", &FriendsHelper::Remove);
}

void FriendsHelper::Prepare(const FriendContainer* container) {
    Object().SetActive(container != nullptr);
    if (!container) return;
    // The row keeps its own copy, so its buttons still work after the panel has cleared and
    // rebuilt its list.
    Container = *container;
    PlayerName->SetText(Text::Escape(Container.Name));
    Avatar->Picture = Container.GetAvatar();
    Online->SetActive(Container.Friend.IsOnline);
    Offline->SetActive(!Container.Friend.IsOnline);
    JoinButton->SetActive(Container.Friend.IsInRoom);
}

void FriendsHelper::Remove() const {
    // A copy, since the panel redraws this row meanwhile.
    Saved().DeleteFriend(std::string(Container.Friend.FriendID));
}

void FriendsSystem::Describe(TypeInfo<FriendsSystem>& type) {
    using Self = FriendsSystem;
    type.Field("ActiveObject", &Self::ActiveObject)
        .Field("FriendsPreset", &Self::FriendsPreset)
        .Field("Parrent", &Self::Parrent)
        .Field("Online", &Self::Online)
        .Field("AllFriends", &Self::AllFriends)
        .Field("AddFriendButton", &Self::AddFriendButton)
        .Field("YourTokenMenu", &Self::YourTokenMenu)
        .Field("YouToken", &Self::YouToken)
        .Field("AddPlayerByTokenMenu", &Self::AddPlayerByTokenMenu)
        .Field("AddToken", &Self::AddToken)
        .Field("CheckID", &Self::CheckID)
        .State("isOpenned", &Self::isOpenned)
        .Action("ChangeShow", &Self::ChangeShow)
        .Action("Show", &Self::Show)
        .Action("Close", &Self::Close)
        .Action("Refresh", &Self::Refresh)
        .Action("RefreshFast", &Self::RefreshFast)
        .Action("ShowYourTokenDialog", &Self::ShowYourTokenDialog)
        .Action("CloseYourTokenDialog", &Self::CloseYourTokenDialog)
        .Action("CopyYourToken", &Self::CopyYourToken)
        .Action("ShowAddTokenDialog", &Self::ShowAddTokenDialog)
        .Action("HideAddTokenDialog", &Self::HideAddTokenDialog)
        .Action("HideCheckID", &Self::HideCheckID)
        .Action("AddPlayerByToken", &Self::AddPlayerByToken);
}

// The number in front is what IsValidID recomputes, so both must go on using CheckNumber.
std::string FriendsSystem::GenerateID() {
    const std::string guid = Guid::New().ToString();
    return fmt::format("{}-{}", CheckNumber(guid), guid);
}

std::string FriendsSystem::MyGlobalToken() {
    // Runs before the ID is read, so that whatever it changes is in the result.
    Saved().UpdateFriendID();
    return Saved().MyFriendID;
}

void FriendsSystem::OnCreate() {
    for (const Ref<SceneObject>& panel : {ActiveObject, YourTokenMenu, CheckID, AddPlayerByTokenMenu})
        panel->SetActive(false);
    // A panel that is not accepted as the one instance stops here, already hidden, with no
    // subscriptions and no timer.
    if (!RegisterForTheRun(instance, *this)) return;
    VelmoraNetwork::OnFriendListUpdated.Add(this, &FriendsSystem::WorkOnUpdatedFriendList);
    // Opening the panel connects, and the first request would otherwise wait for the timer.
    VelmoraNetwork::OnLoadBalancerConnected.Add(this, &FriendsSystem::Refresh);
    // A friend's room is tried without a password.
    VelmoraNetwork::OnRoomPasswordIsWrong.Add(this, [this] {
        if (isOpenned) services::ShowToast::Show(Translate("lobby.needsPassword"));
    });
    // The panel outlives the scene, so it has to be closed by hand when the scene changes.
    Scenes::ActiveChanged().Add(this, [this](const std::string&, const std::string&) { Close(); });
    // This timer goes on while the panel is closed; LoadFriends then returns without a request.
    InvokeEvery("Refresh", RefreshSeconds, RefreshSeconds);
}

void FriendsSystem::OnUpdate() {
    // Playing means that a chat and a menu exist and the menu is not paused.
    const bool playing = ChatControl::instance && CurrentMenu::instance && !CurrentMenu::instance->isPause();
    if (isOpenned && (playing || Virtual::onServer())) Close();
}

void FriendsSystem::SetOpen(bool open) {
    // Without a connection the Refresh below sends nothing; the handler for the load balancer's
    // connection repeats it later.
    if (!Virtual::NetworkReady()) Virtual::v->Connect();
    isOpenned = open;
    ActiveObject->SetActive(open);
    Refresh();
    UpdateFriends();
}

void FriendsSystem::ChangeShow() {
    SetOpen(!isOpenned);
}

void FriendsSystem::Show() {
    SetOpen(true);
    // Stops the timer of an earlier Show, so that repeated calls don't leave several running.
    CancelInvoke("RefreshFast");
    InvokeEvery("RefreshFast", FastRefreshSeconds, FastRefreshSeconds);
}

void FriendsSystem::Close() {
    isOpenned = false;
    ActiveObject->SetActive(false);
}

void FriendsSystem::RefreshFast() {
    // Close leaves the fast timer alone, and the timer ends itself here at its next tick.
    if (!isOpenned) return CancelInvoke("RefreshFast");
    WorkOnUpdatedFriendList();
    Refresh();
}

void FriendsSystem::LoadFriends(bool Now) {
    // `Now` only overrides the closed panel; the connection is still needed, and being in a room
    // still prevents the request.
    if ((!isOpenned && !Now) || !Virtual::ConnectedToLB() || Virtual::onServer()) return;
    if (std::vector<std::string> ids = Saved().GetFriendsTokenList(); !ids.empty()) {
        VelmoraNetwork::FindFriends(std::move(ids));
        Log::Info("Request new friendlist");
    }
    // Drops removed friends at once, without waiting for the next report.
    std::erase_if(Friends, [](const FriendContainer& listed) { return !Saved().AreWeFriends(listed.Friend.FriendID); });
    UpdateFriends();
}

void FriendsSystem::WorkOnUpdatedFriendList() {
    const std::vector<FriendInfoPacket> reports = VelmoraNetwork::PlayerFriends();
    // An empty report leaves the present rows standing; any other replaces the whole list.
    if (!reports.empty()) Friends.clear();
    for (const FriendInfoPacket& report : reports)
        // Someone may have been removed since the request went out.
        if (const std::optional<SavedFriend> saved = Saved().GetFriend(report.FriendID))
            Friends.push_back({report, saved->Name, saved->AvatarURL});
    UpdateFriends();
}

void FriendsSystem::UpdateFriends() {
    if (!isOpenned) return;
    GrowPool(Helpers, Friends.size(), FriendsPreset, Parrent);
    // Rows are reused, and those beyond the list are hidden: with five rows and three friends,
    // rows 3 and 4 get null.
    for (std::size_t i = 0; i < Helpers.size(); ++i) Helpers[i]->Prepare(i < Friends.size() ? &Friends[i] : nullptr);
    const auto isOnline = [](const FriendContainer& listed) { return listed.Friend.IsOnline; };
    Online->SetText(std::to_string(std::count_if(Friends.begin(), Friends.end(), isOnline)));
    AllFriends->SetText(std::to_string(Friends.size()));
    // New rows join the same parent, so the button is moved to the end again.
    AddFriendButton->SetSiblingIndex(Parrent->ChildCount());
}

void FriendsSystem::AddFriend(const std::string& Token, const std::string& Name, const std::string& Avatar) {
    // Only the save changes here. The friend's row appears once a report about the new ID has
    // arrived.
    Saved().AddFriend({Token, Name, Avatar});
    UpdateFriends();
}

void FriendsSystem::ShowYourTokenDialog() {
    YouToken->SetText(MyGlobalToken());
    YourTokenMenu->SetActive(!YourTokenMenu->IsActiveSelf());
}

void FriendsSystem::CopyYourToken() const {
    Platform::SetClipboard(MyGlobalToken());
    services::ShowToast::Show(Translate("friends.copied"));
}

void FriendsSystem::ShowAddTokenDialog() {
    // A warning left from an earlier attempt must not greet the next one.
    HideCheckID();
    AddToken->SetText("");
    AddPlayerByTokenMenu->SetActive(!AddPlayerByTokenMenu->IsActiveSelf());
    if (AddPlayerByTokenMenu->IsActiveSelf()) AddToken->Focus();
}

void FriendsSystem::AddPlayerByToken() {
    std::string id = AddToken->GetText();
    const bool longEnough = ToUtf16(id).size() >= ShortestID;
    std::erase_if(id, [](char c) { return c == ' ' || c == '\t'; });
    if (!longEnough || !IsValidID(id)) return CheckID->SetActive(true);
    // An ID already saved, or the player's own, adds nothing, yet the dialog closes as after a
    // success.
    if (!Saved().AreWeFriends(id) && id != MyGlobalToken()) AddFriend(id, "Player", "");
    HideAddTokenDialog();
}

} // namespace game
