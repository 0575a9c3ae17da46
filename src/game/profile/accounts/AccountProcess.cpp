/*
 * Carries sign-in, loading and saving for the account back ends, which supply the platform steps
 * as virtual methods and answer through AuthFinished, the savedData methods and SaveFinished. A
 * load fills SavedDataContainer and settles storedDataAtRisk, which, when set, makes a newly
 * started save fail. Warnings wait in untold until Told removes them; while one about damage is
 * there, a save is only noted in saveHeld, and the Told call that removes the last of them starts
 * it.
 */
#include "game/profile/accounts/AccountProcess.h"

#include "core/Files.h"
#include "core/Text.h"

#include "engine/platform/Platform.h"
#include "engine/render/Picture.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/ThreadHelper.h"
#include <algorithm>

namespace game {
namespace {

/// A sign-in or sign-out that takes longer no longer counts as under way.
constexpr double PatienceSeconds = 10;
constexpr float LocalSaveSeconds = 0.1f;

/// Damaged data is kept from every save until the player has read of it.
bool IsDamage(SaveProblem problem) {
    return problem == SaveProblem::Unreadable || problem == SaveProblem::Repaired;
}

} // namespace

REGISTER_COMPONENT(AccountProcess, Component);

void LocalGlobalString::Describe(TypeInfo<LocalGlobalString>& type) {
    type.Field("LocalID", &LocalGlobalString::LocalID)
        .Field("GlobalID", &LocalGlobalString::GlobalID)
        .Field("Type", &LocalGlobalString::Type);
}

void AccountProcess::Describe(TypeInfo<AccountProcess>& type) {
    type.Field("DefaultAvatar", &AccountProcess::DefaultAvatar)
        .Field("keyList", &AccountProcess::keyList)
        .State("Connected", &AccountProcess::Connected)
        .State("SavedDataSaveInProgress", &AccountProcess::savedDataSaveInProgress)
        .Action("Disconnect", &AccountProcess::Disconnect)
        .Action("GameSavedEditor", &AccountProcess::GameSavedEditor);
}

std::string AccountProcess::RandomName() {
    return fmt::format("Player {}", Random::Int(1000, 9999));
}

std::string AccountProcess::LocalPath() {
    return fmt::format("{}/{}", Platform::DataFolder(), LocalName);
}

bool AccountProcess::AuthInProgress() const {
    return authInProgress && Time::Now() < lastAuthTime + PatienceSeconds;
}

bool AccountProcess::DisconnectInProgress() const {
    return signOutInProgress && Time::Now() < lastSignOutTime + PatienceSeconds;
}

void AccountProcess::Connect(Callback callback) {
    Log::Info("{} connected {} authInWork {}", Type().Name, BoolText(connected), BoolText(AuthInProgress()));
    // A back end that does not repeat its sign-in leaves here before the callback is stored, so
    // the new callback is not called and the earlier one stays.
    if (Connected() && !RepeatsSignIn()) return;
    ConnectCallback = std::move(callback);
    if (Connected()) {
        AuthFinished(true);
    } else if (!AuthInProgress()) {
        authInProgress = true;
        Authenticate();
    }
    // Asking again while a sign-in is pending renews its ten seconds: calls at 0 and 8 keep it
    // under way until 18, unless an answer comes first.
    lastAuthTime = Time::Now();
}

void AccountProcess::AuthFinished(bool success) {
    authInProgress = false;
    ThreadHelper::DoInvoke([self = Ref<AccountProcess>(this), success] {
        if (self) self->ConnectionFinished(success);
    });
}

void AccountProcess::ConnectionFinished(bool success) {
    Log::Info("{} game connected!", Type().Name);
    currentInstance = this;
    // The callback is copied first because it may call Connect, which replaces ConnectCallback
    // while it is still running. It also stays stored, so a later finished sign-in calls it again.
    if (const Callback callback = ConnectCallback) callback(success);
}

void AccountProcess::Disconnect() {
    if (DisconnectInProgress()) return;
    lastSignOutTime = Time::Now();
    signOutInProgress = true;
    Start(SignOut());
}

Routine AccountProcess::SignOut() {
    co_await Seconds(SignOutSeconds());
    // Another back end may have signed in meanwhile.
    if (currentInstance == this) currentInstance = nullptr;
    ThreadHelper::DoInvoke([self = Ref<AccountProcess>(this)] {
        if (self) self->FinishDisconnect();
    });
}

void AccountProcess::FinishDisconnect() {
    signOutInProgress = false;
    Log::Info("{} disconnected!", Type().Name);
}

void AccountProcess::StartLoadSavedData(DataCallback callback) {
    // The callback is not kept in this case; the caller has to ask again once signed in.
    if (!Connected()) return Connect();
    DataLoadCallback = std::move(callback);
    LoadContainer();
}

void AccountProcess::savedDataLoaded(std::string_view name, ByteView bytes) {
    Log::Info("{} game loaded!", Type().Name);
    // Cleared before the parse, because KeepAside sets it again when it cannot write its copy.
    // Clearing it afterwards would let a save replace the only copy.
    storedDataAtRisk = false;
    try {
        SavedDataContainer = DataContainer::Read(bytes);
    } catch (const std::runtime_error& error) {
        if (name == LocalName) Log::Info("Empty data readed local");
        Log::Error("{}", error.what());
        // The warning must be queued before LoadFinished runs the callback, so that a save asked
        // for there is already held. The callback still gets (true, true), with an empty
        // container.
        KeepAside(name, bytes);
        SavedDataContainer = {};
        Log::Info("{} new contriner!", Type().Name);
    }
    LoadFinished(true, true);
}

void AccountProcess::savedDataLoadFailed(bool lost) {
    Log::Error("{} game load ERROR 1!", Type().Name);
    storedDataAtRisk = lost;
    LoadFinished(false, false);
}

void AccountProcess::savedDataLoadedButFail() {
    Log::Error("{} game load ERROR 2!", Type().Name);
    storedDataAtRisk = true;
    Warn(SaveProblem::SavesRefused, StoredWhere());
    LoadFinished(true, false);
}

void AccountProcess::LoadFinished(bool opened, bool read) {
    if (const DataCallback callback = DataLoadCallback) callback(opened, read);
}

void AccountProcess::KeepAside(std::string_view name, ByteView data, std::vector<std::string> repaired) {
    // Empty data holds nothing worth keeping, so it raises no warning and holds no save.
    if (data.empty()) return;
    try {
        const std::string copy = Files::WriteAside(fmt::format("{}/{}", Platform::DataFolder(), name), ToText(data));
        // Decided before the list is moved into the warning below. An empty list means that
        // nothing could be read.
        const bool wholly = repaired.empty();
        Log::Warning("{} profile data is kept as {}", wholly ? "Unreadable" : "Partly readable", copy);
        Warn(wholly ? SaveProblem::Unreadable : SaveProblem::Repaired, copy, std::move(repaired));
    } catch (const FileError& error) {
        Log::Error("{}", error.what());
        // Without a copy the stored data is the only one left, so saves are refused from here on
        // rather than held until the player has read a notice.
        storedDataAtRisk = true;
        Warn(SaveProblem::SavesRefused, StoredWhere());
    }
}

void AccountProcess::Warn(SaveProblem problem, std::string where, std::vector<std::string> parts) {
    // Damaged data holds every save until the player has read of it, so it is told whenever it is met again once
    // told; the other kinds once a run.
    const auto pending = [&](const SaveWarning& warning) { return warning.Problem == problem; };
    // Damage met twice before the dialog is closed gives one notice, with the first one's path and
    // parts; met again after that, it gives another.
    if (IsDamage(problem) ? std::ranges::any_of(untold, pending) : std::ranges::find(warned, problem) != warned.end())
        return;
    warned.push_back(problem);
    untold.push_back({problem, std::move(where), std::move(parts)});
}

bool AccountProcess::HoldsSaves() const {
    return std::ranges::any_of(untold, [](const SaveWarning& warning) { return IsDamage(warning.Problem); });
}

void AccountProcess::Told() {
    if (untold.empty()) return;
    // The front entry is the one that UntoldWarning hands out, and its pointer is invalid after
    // this. It has to go before HoldsSaves is asked, which would otherwise still count it.
    untold.erase(untold.begin());
    // saveHeld is cleared only when no damage warning remains: with two of them waiting, the first
    // call leaves it set and the second starts the save.
    if (!HoldsSaves() && std::exchange(saveHeld, false)) StartSaveSavedData();
}

void AccountProcess::StartSaveSavedData(DataCallback callback) {
    if (!Connected()) return Connect();
    if (HoldsSaves()) {
        // Requests made during the hold merge into one later save, which runs without their
        // callbacks.
        if (!std::exchange(saveHeld, true)) Log::Info("The save waits until the player has read why");
        return;
    }
    if (savedDataSaveInProgress) {
        // A local back end writes the newest container right away, and the save under way then
        // reports for both. Otherwise, or when that write fails, one more save follows from
        // SaveFinished, however many were asked for.
        if (!SavesLocally() || !WriteLocalFile()) saveAgain = true;
        return;
    }
    // The callback and the flag are set before SaveContainer, which can reach SaveFinished within
    // the same call when the local file cannot be written.
    DataSaveCallback = std::move(callback);
    savedDataSaveInProgress = true;
    if (!storedDataAtRisk) return SaveContainer();
    Log::Warning("The stored profile could not be read, so it is not overwritten");
    Warn(SaveProblem::SavesRefused, StoredWhere());
    SaveFinished(false, false);
}

void AccountProcess::SaveBeforeQuit() {
    if (!Connected() || storedDataAtRisk || HoldsSaves()) return;
    savedDataSaveInProgress = true;
    // The save for quitting takes the container as it is now, so a queued repeat would add
    // nothing.
    saveAgain = false;
    SaveContainerForQuit();
}

void AccountProcess::OnQuit() {
    if (savedDataSaveInProgress && !storedDataAtRisk && !HoldsSaves()) SaveContainerForQuit();
}

void AccountProcess::SaveContainer() {
    if (!WriteLocalFile()) return SaveFinished(false, false);
    // The file is already written; only the report of success waits, for 0.1 seconds. Saves asked
    // for in that time find one in progress.
    InvokeAfter("GameSavedEditor", LocalSaveSeconds);
}

bool AccountProcess::WriteLocalFile() {
    try {
        Files::Replace(LocalPath(), ToText(SavedDataContainer.Write()));
        return true;
    } catch (const FileError& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

void AccountProcess::SaveFinished(bool opened, bool stored) {
    // Cleared before the callback runs, so that a save asked for from inside it starts as a new
    // one instead of counting as a repeat.
    savedDataSaveInProgress = false;
    if (stored) {
        Log::Info("{} game saved!", Type().Name);
        // Forgetting the earlier failure lets the next one be told again.
        std::erase(warned, SaveProblem::SaveFailed);
    } else {
        Log::Error("{} game save ERROR {}!", Type().Name, opened ? 2 : 1);
        if (!storedDataAtRisk) Warn(SaveProblem::SaveFailed, StoredWhere());
    }
    if (const DataCallback callback = DataSaveCallback) callback(opened, stored);
    if (std::exchange(saveAgain, false)) StartSaveSavedData();
}

// An ID without an entry comes back unchanged. The first match wins and Type is not compared, so a
// local ID should be unique across achievements and leaderboards.
std::string AccountProcess::ConvertLocalToGlobal(const std::string& id) const {
    for (const LocalGlobalString& key : keyList)
        if (key.LocalID == id) return key.GlobalID;
    return id;
}

std::string AccountProcess::ConvertGlobalToLocal(const std::string& id) const {
    for (const LocalGlobalString& key : keyList)
        if (key.GlobalID == id) return key.LocalID;
    return id;
}

} // namespace game
