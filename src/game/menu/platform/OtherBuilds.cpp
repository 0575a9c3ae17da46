/*
 * Gives the components of other builds' scenes a working but mostly empty form here.
 * SteamSystemController holds the real logic: a table that translates between local and global
 * IDs, and a static save container that is created on first write or filled by LoadContainer.
 */
#include "game/menu/platform/OtherBuilds.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace game {

REGISTER_COMPONENT(FirebaseController, Component);
REGISTER_COMPONENT(SteamInventoryMain, Component);
REGISTER_COMPONENT(SteamPlayersInGame, Component);
REGISTER_COMPONENT(InventoryManager, Component);
REGISTER_COMPONENT(AddVR, Component);
REGISTER_COMPONENT(InitializeOnlineServices, Component);
REGISTER_COMPONENT(OpenSaveUI, Component);
REGISTER_COMPONENT(OpenScreenRecorder, Component);
REGISTER_COMPONENT(FixUI, Component);
REGISTER_COMPONENT(SteamManager, Component);

void FixUI::OnStart() {
    Get<Canvas>()->Space = CanvasSpace::Overlay;
    GetTransform().SetLocalScale(Vec3(1));
    // The canvas needs converting only once, so the component switches itself off.
    SetEnabled(false);
}

Ref<SteamManager> SteamManager::Instance() {
    if (Disposed) return {};
    const Ref<SteamManager> existing = Scenes::FindFirst<SteamManager>();
    return existing ? existing : SceneObject::Create("SteamManager")->Add<SteamManager>();
}

// Has a side effect: it creates the manager's object if there is none and Disposed is not set. The
// answer is false either way.
bool SteamManager::Initialized() {
    Instance();
    return false;
}

void StoreKey::Describe(TypeInfo<StoreKey>& type) {
    type.Field("LocalID", &StoreKey::LocalID).Field("GlobalID", &StoreKey::GlobalID).Field("Type", &StoreKey::Type);
}

REGISTER_COMPONENT(SteamSystemController, Component);

void SteamSystemController::Describe(TypeInfo<SteamSystemController>& type) {
    type.Field("keyList", &SteamSystemController::keyList)
        .Field("MarketGameURL", &SteamSystemController::MarketGameURL)
        .Action("OpenUpdatePage", &SteamSystemController::OpenUpdatePage);
}

// The first controller stays the shared one; a later one destroys its whole object, not just this
// component.
void SteamSystemController::OnCreate() {
    if (instance)
        Object().Destroy();
    else
        instance = *this;
}

void SteamSystemController::OpenUpdatePage() const {
    Platform::OpenLink(MarketGameURL);
}

// The member pointer selects which ID is compared, so one search serves both directions. With
// duplicate IDs the first key wins.
std::size_t SteamSystemController::Find(std::string StoreKey::*kind, const std::string& id) const {
    return std::find_if(keyList.begin(), keyList.end(), [&](const StoreKey& key) { return key.*kind == id; }) -
           keyList.begin();
}

std::string SteamSystemController::ConvertLocalToGlobal(const std::string& id) const {
    const std::size_t place = Find(&StoreKey::LocalID, id);
    // Only a missing key falls back to the given ID; a key that is found with an empty GlobalID
    // gives an empty string.
    return place < keyList.size() ? keyList[place].GlobalID : id;
}

std::string SteamSystemController::ConvertGlobalToLocal(const std::string& id) const {
    const std::size_t place = Find(&StoreKey::GlobalID, id);
    return place < keyList.size() ? keyList[place].LocalID : id;
}

std::vector<std::string> SteamSystemController::GetLeaderboardIds() const {
    std::vector<std::string> ids;
    for (const StoreKey& key : keyList)
        if (key.Type == StringType::Leaderboard) ids.push_back(key.GlobalID);
    return ids;
}

// The argument's type picks the overload: true sets Unlocked, while 1 sets Score. An ID that is
// not in the table is ignored.
void SteamSystemController::SetStatus(const std::string& globalID, bool unlocked) {
    if (const std::size_t place = Find(&StoreKey::GlobalID, globalID); place < keyList.size())
        keyList[place].Unlocked = unlocked;
}

void SteamSystemController::SetStatus(const std::string& globalID, int score) {
    if (const std::size_t place = Find(&StoreKey::GlobalID, globalID); place < keyList.size())
        keyList[place].Score = score;
}

std::string SteamSystemController::CurrentSaveName() {
    constexpr int Names = 10;
    // Each call moves on, so take the name once per save. From the initial 0 the first call gives
    // Savecontainer1, the ninth Savecontainer9 and the tenth Savecontainer0.
    saveID = (saveID + 1) % Names;
    return fmt::format("Savecontainer{}", saveID);
}

void SteamSystemController::UpdateData(std::string_view token, Bytes data) {
    if (!Container) CreateContainer();
    Container->UpdateData(token, std::move(data));
}

void SteamSystemController::LoadContainer(ByteView bytes) {
    // Empty input keeps the container already held, whereas unreadable input replaces it with an
    // empty one, after which HasSave is true.
    if (bytes.empty()) return;
    try {
        Container = DataContainer::Read(bytes);
    } catch (const std::runtime_error&) {
        CreateContainer();
    }
}

} // namespace game
