/*
 * Carries the save record between memory and the signed-in account, where it is one entry under a
 * fixed token. It is loaded when the controller is created, then written at intervals, on request
 * and on quitting. The guards on instance keep a second controller from overwriting the entry with
 * its own data. A record that cannot be read gives way to a new game, after its bytes have been
 * set aside.
 */
#include "game/profile/SaveController.h"

#include "game/framework/Singleton.h"
#include "game/framework/Virtual.h"
#include "game/profile/accounts/AccountProcess.h"
#include "services/Analytics.h"

#include <algorithm>

namespace game {
namespace {

// Reading, writing and keeping aside share this key, so a changed key would no longer find records
// stored under the old one.
constexpr std::string_view Token = "SaveController";
constexpr float SecondsBetweenSaves = 60;

} // namespace

REGISTER_COMPONENT(SaveController, Component);

void SaveController::Describe(TypeInfo<SaveController>& type) {
    type.Field("Data", &SaveController::Data)
        .Action("NoUpdate", &SaveController::NoUpdate)
        .Action("SaveAll", &SaveController::SaveAll)
        .Action("SaveAndQuit", &SaveController::SaveAndQuit);
}

void SaveController::DisableRateUs() {
    if (instance) instance->Data.RateUsDisabled = true;
}

void SaveController::ReadyForRate() {
    if (instance) instance->Data.ReadyForRateUs = true;
}

void SaveController::OnCreate() {
    // A controller that is not registered keeps its default Data and loads nothing.
    if (RegisterForTheRun(instance, *this)) LoadAll();
}

void SaveController::OnStart() {
    InvokeEvery("NoUpdate", 0, SecondsBetweenSaves);
}

void SaveController::OnQuit() {
    services::Analytics::Send("GameClosed", {{"UTC_Time", DateTime::UtcNow().ToString()}});
    // Closing the window, or the session ending, must not lose what changed since the last save.
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    if (instance != this || !account) return;
    // The record must be handed to the account before the account is told to save, or the last
    // changes would be left out.
    account->SetSavedData(Token, Virtual::Serialize(Data));
    account->SaveBeforeQuit();
}

void SaveController::SaveAll() {
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    if (instance != this || !account) return;
    account->SetSavedData(Token, Virtual::Serialize(Data));
    account->StartSaveSavedData();
}

void SaveController::LoadAll() {
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    // The game goes on with a fresh record in memory, and SaveAll does nothing while there is no
    // account.
    if (!account) {
        Log::Error("No account is signed in; this profile will not be stored");
        Data = SaveData::NewGame();
        Data.Profile.PlayerName = AccountProcess::RandomName();
        return;
    }
    Data = Read(*account);
    services::Analytics::Reported().SetUserProfileID(account->PlayerName());
    services::Analytics::Send("SaveLoaded",
                              {{"PlayerName", Virtual::v->GetMyName()}, {"FriendID", Data.FriendsHander.MyFriendID}});
}

SaveData SaveController::Read(AccountProcess& account) {
    const std::optional<Bytes> stored = account.GetSavedData(Token);
    if (!stored) {
        Log::Error("Save read failed!");
        return SaveData::NewGame();
    }
    try {
        std::vector<std::string> repairs;
        SaveData data = Virtual::Deserialize<SaveData>(*stored, &repairs);
        // Adds to the same list that reading has filled, so both kinds of repair are logged and
        // kept aside together.
        data.Repair(repairs);
        std::vector<std::string> parts;
        for (const std::string& repair : repairs) {
            Log::Warning("The stored profile's {}", repair);
            for (const std::string_view part : SaveData::RepairedParts(repair))
                if (std::ranges::find(parts, part) == parts.end()) parts.emplace_back(part);
        }
        // Each repair names at least one part, so any repair leads here. The untouched bytes are
        // kept before a later save can replace them with the repaired record.
        if (!parts.empty()) account.KeepAside(Token, *stored, std::move(parts));
        return data;
    } catch (const std::runtime_error& error) {
        Log::Error("{}", error.what());
        // No parts are named here, because the record as a whole was given up.
        account.KeepAside(Token, *stored);
        return SaveData::NewGame();
    }
}

} // namespace game
