/*
 * Keeps the profile as a saved game of the game service and reports achievements and scores to it.
 * Loading opens the saved game and then reads it; saving opens it and then commits the container,
 * and a failure at either step goes to the base class as its own kind. Answers return through
 * OnMainThread, so the account's state changes on the main thread. OnCreate has to set Service
 * before any other method uses it.
 */
#include "game/profile/accounts/GooglePlayProcess.h"

#include "core/Text.h"
#include "engine/platform/Platform.h"
#include "game/framework/DateTime.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"
#include "game/framework/ThreadHelper.h"

namespace game {
namespace {

const std::string SaveName = "SavedGame";
constexpr double Unlocked = 100;

/// An answer that the service may give on any thread; `handler` gets it on the main one.
template <class Handler>
auto OnMainThread(Ref<GooglePlayProcess> account, Handler handler) {
    // Account, handler and answer are captured by value because the inner call runs later, and the
    // account is tested only then. std::invoke accepts a member function as well as a lambda that
    // takes the account first.
    return [account, handler](auto answer) {
        ThreadHelper::DoInvoke([account, handler, answer] {
            if (account) std::invoke(handler, *account, answer);
        });
    };
}

} // namespace

REGISTER_COMPONENT(GooglePlayProcess, AccountProcess);

void GooglePlayProcess::OnCreate() {
    if (RegisterForTheRun(instance, *this))
        Service = services::GameServices::MakeLocal(Platform::DataFolder() + "/account");
}

void GooglePlayProcess::Authenticate() {
    Service->Authenticate(OnMainThread(this, &GooglePlayProcess::Authenticated));
}

void GooglePlayProcess::Authenticated(bool success) {
    Log::Info("GooglePlayProcess connected {}", BoolText(success));
    if (!success) Log::Error("GooglePlayProcess connect error!");
    AuthFinished(success);
}

void GooglePlayProcess::LoadContainer() {
    Service->OpenSavedGame(SaveName, OnMainThread(this, &GooglePlayProcess::OpenedToLoad));
}

void GooglePlayProcess::OpenedToLoad(bool opened) {
    // True says that a profile may exist which could not be reached, so later saves must not
    // replace it.
    if (!opened) return savedDataLoadFailed(true);
    Service->ReadSavedGame(SaveName, OnMainThread(this, &GooglePlayProcess::ContentRead));
}

void GooglePlayProcess::ContentRead(std::optional<Bytes> content) {
    // No value means that the read failed; a value with no bytes is still an answer and goes on to
    // be parsed.
    if (!content) return savedDataLoadedButFail();
    savedDataLoaded(SaveName, *content);
}

void GooglePlayProcess::SaveContainer() {
    Service->OpenSavedGame(SaveName, OnMainThread(this, &GooglePlayProcess::OpenedToSave));
}

void GooglePlayProcess::OpenedToSave(bool opened) {
    if (!opened) return SaveFinished(false, false);
    // The container is serialised only now, so changes made while the saved game was being opened
    // are stored too.
    Service->CommitSavedGame(SaveName,
                             {ThreadHelper::GetTotalTimePlayedTimeSpan(), "Saved game at " + DateTime::Now().ToString(),
                              SavedDataContainer.Write()},
                             OnMainThread(this, &GooglePlayProcess::Committed));
}

void GooglePlayProcess::OpenLeaderboardUI() {
    // When not signed in, this only starts a sign-in; the board does not open by itself
    // afterwards.
    Connected() ? Service->ShowLeaderboards() : Connect();
}

void GooglePlayProcess::OpenAchievementsUI() {
    Connected() ? Service->ShowAchievements() : Connect();
}

void GooglePlayProcess::UnlockAchievement(const std::string& localID) {
    if (!Connected()) Connect();
    Service->ReportProgress(ConvertLocalToGlobal(localID), Unlocked);
}

void GooglePlayProcess::AddScoreToLeaderboard(const std::string& localID, std::int64_t amount, bool incremental) {
    if (!Connected()) Connect();
    const std::string id = ConvertLocalToGlobal(localID);
    if (!incremental) return Service->ReportScore(id, amount);
    // The service is given a total, so an increment first needs the old score: 40 plus 5 reports
    // 45, and with no score yet 0 plus 5 reports 5. The ID and amount are copied because the
    // answer comes later.
    Service->LoadOwnScore(id,
                          OnMainThread(this, [id, amount](GooglePlayProcess& self, std::optional<std::int64_t> old) {
                              const std::int64_t score = old.value_or(0) + amount;
                              self.Service->ReportScore(id, score);
                              if (old)
                                  Log::Info("Leaderboard update ready new score {}", score);
                              else
                                  Log::Info("Leaderboard created ready new score {}", score);
                          }));
}

} // namespace game
