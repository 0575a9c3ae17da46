/*
 * Runs the account processes through loading, saving, signing in and quitting, and checks what
 * ends up in the files of the test's data folder. SaveController moves the record to and from the
 * data held by an account, and the account in turn reads and writes that data as a file. Both
 * steps are needed for a full round trip. The operations end in a callback some time later, so the
 * fixture's helpers step the game until the answer is there.
 */
#include "core/Files.h"
#include "engine/ui/Text.h"
#include "game/profile/accounts/GameCenterProcess.h"
#include "game/profile/accounts/GooglePlayProcess.h"
#include "support/GameTest.h"

#include <filesystem>

namespace {

using namespace game;
using Outcome = std::pair<bool, bool>;

class Accounts : public support::GameTest {
protected:
    /// The services answer from a thread that does not follow the stepped clock.
    void Await(const std::function<bool()>& condition) { ASSERT_TRUE(RunUntil(condition, 1e5f)); }

    // Runs one load or save, chosen by the member function pointer, to its end and returns the two
    // flags that its callback was given.
    template <class Start>
    Outcome Finish(AccountProcess& account, Start start) {
        // A save that is still under way is waited out first, so that the outcome belongs to the
        // operation started here.
        Await([&] { return !account.SavedDataSaveInProgress(); });
        std::optional<Outcome> outcome;
        (account.*start)([&](bool opened, bool done) { outcome = {opened, done}; });
        Await([&] { return outcome.has_value(); });
        // When Await times out, its ASSERT leaves only Await itself. The outcome is then empty and
        // value() throws, so a test can't go on with an invented result.
        return outcome.value();
    }
    Outcome Load(AccountProcess& account) { return Finish(account, &AccountProcess::StartLoadSavedData); }
    Outcome Save(AccountProcess& account) { return Finish(account, &AccountProcess::StartSaveSavedData); }

    GooglePlayProcess& SignInToServices() {
        GooglePlayProcess::instance->Connect();
        // The sign-in counts as done when the current account has changed, because from then on
        // SaveController and the tests deal with the service account.
        Await([] { return AccountProcess::currentInstance == GooglePlayProcess::instance; });
        return *GooglePlayProcess::instance;
    }

    LocalGameProcess& guest = *LocalGameProcess::instance;
};

TEST_F(Accounts, NothingIsCommittedAfterAFailedCloudLoad) {
    GooglePlayProcess& account = SignInToServices();
    Files::CreateFolders(data / "account/SavedGame"); // Cannot be read as a file.
    // The service opened but the read failed, hence true and then false. This differs from the
    // refused save below, which does not even open.
    EXPECT_EQ(Load(account), Outcome(true, false));
    std::filesystem::remove(data / "account/SavedGame");
    // The save is refused although the obstacle is gone, because the stored content was not read.
    // Writing now could replace progress that the account has never seen.
    EXPECT_EQ(Save(account), Outcome(false, false));
    EXPECT_FALSE(Files::Read(data / "account/SavedGame"));

    // A missing file counts as an empty start, and this successful load is what allows the save
    // after it.
    EXPECT_EQ(Load(account), Outcome(true, true)) << "nothing stored yet is no failure";
    EXPECT_EQ(Save(account), Outcome(true, true));
}

TEST_F(Accounts, AFailedWriteIsReportedAndDoesNotBlockTheNext) {
    // A folder with the name that the save wants for its new file makes the write fail.
    Files::CreateFolders(data / "Saves.new");
    EXPECT_EQ(Save(guest), Outcome(false, false));
    std::filesystem::remove(data / "Saves.new");
    // This also shows that the failed save has cleared its progress flag, since Finish waits for
    // that flag before it starts.
    EXPECT_EQ(Save(guest), Outcome(true, true));
}

TEST_F(Accounts, ASaveDuringAnotherIsNotLost) {
    SaveController::instance->SaveAll();
    Record().Profile.GoldCoins = 9;
    // No step is run between the two calls, so this one meets the first save still unfinished. The
    // 9 has to be written after it and not dropped.
    SaveController::instance->SaveAll();
    RunFor(1);
    // Goes back through both stages, file to account and account to record, so that the 9 checked
    // below has really been in the file.
    Load(guest);
    SaveController::instance->LoadAll();
    EXPECT_EQ(Record().Profile.GoldCoins, 9);
}

TEST_F(Accounts, ACloudSaveJustBeforeQuittingIsNotLost) {
    GooglePlayProcess& account = SignInToServices();
    Load(account);
    account.SetSavedData("Last", ToBytes("words"));
    account.StartSaveSavedData();
    // Nothing waits for the save started above, so Quit has to see it through: the file is read
    // directly afterwards, with no further step.
    GetWorld().Quit();
    const std::optional<std::string> stored = Files::Read(data / "account/SavedGame");
    ASSERT_TRUE(stored);
    EXPECT_EQ(DataContainer::Read(ToBytes(*stored)).GetData("Last"), ToBytes("words"));
}

TEST_F(Accounts, AnUnreadableRecordIsKept) {
    // This is well-formed JSON, but a number stands where the Profile block belongs. The original
    // bytes have to be set aside unchanged, as the repaired record will take their place.
    guest.SetSavedData("SaveController", ToBytes(R"({"Profile": 7})"));
    SaveController::instance->LoadAll();
    EXPECT_EQ(Files::Read(data / "SaveController.damaged"), R"({"Profile": 7})");

    // Read again at the next start, the same bytes keep their one copy; other damage gets a copy of its own.
    SaveController::instance->LoadAll();
    EXPECT_FALSE(std::filesystem::exists(data / "SaveController.damaged2"));
    // One digit differs, so this is new damage. It must go to a second file and leave the first
    // copy as it is.
    guest.SetSavedData("SaveController", ToBytes(R"({"Profile": 8})"));
    SaveController::instance->LoadAll();
    EXPECT_EQ(Files::Read(data / "SaveController.damaged2"), R"({"Profile": 8})");
}

TEST_F(Accounts, DamageReadAgainAfterThePlayerWasToldIsToldAgainAndThenSaved) {
    // The first record has a value beyond its upper limit, the second a block of the wrong type.
    // Both have to be reported as Repaired.
    for (const std::string_view stored : {R"({"Profile": {"karma": 5000}})", R"({"Profile": 7})"}) {
        SCOPED_TRACE(stored);
        // Read again at a later sign-in of the same run, when the repaired record could not be stored.
        for (int read = 0; read < 2; ++read) {
            guest.SetSavedData("SaveController", ToBytes(stored));
            SaveController::instance->LoadAll();
            ASSERT_TRUE(guest.UntoldWarning());
            EXPECT_EQ(guest.UntoldWarning()->Problem, SaveProblem::Repaired);
            // Saving is held back until the player has been told. In the second round the same
            // damage must raise the notice anew, and Told must release the save again.
            guest.Told();
            EXPECT_FALSE(guest.UntoldWarning());
            EXPECT_EQ(Save(guest), Outcome(true, true)) << "the save waits for a notice that is never shown";
        }
    }
}

TEST_F(Accounts, DamageReadWhileASaveIsUnderWayIsNotReplacedByQuittingBeforeThePlayerWasTold) {
    const std::string damaged = R"({"Profile": {"karma": 5000}})";
    guest.SetSavedData("SaveController", ToBytes(damaged));
    // This save already carries the damaged bytes and is still running when LoadAll finds the
    // damage in them.
    guest.StartSaveSavedData();
    ASSERT_TRUE(guest.SavedDataSaveInProgress());
    SaveController::instance->LoadAll();
    ASSERT_TRUE(guest.UntoldWarning());
    SaveController::instance->SaveAll(); // Held; the repaired record waits in the container.
    // Quitting may finish the write that was under way, but must not let the held record follow
    // it. The file therefore still has the damaged text.
    GetWorld().Quit();
    const std::optional<std::string> stored = Files::Read(data / "Saves");
    ASSERT_TRUE(stored);
    EXPECT_EQ(ToText(DataContainer::Read(ToBytes(*stored)).GetData("SaveController").value_or(Bytes{})), damaged);
}

TEST_F(Accounts, ALateSignOutLeavesTheNextAccountAlone) {
    guest.Disconnect();
    SignInToServices();
    // Long enough for the guest's delayed sign-out to finish after the other account has taken
    // over. It must end the guest's own connection and leave currentInstance alone.
    RunFor(2.1f);
    EXPECT_FALSE(guest.Connected());
    EXPECT_EQ(AccountProcess::currentInstance, GooglePlayProcess::instance);
}

TEST_F(Accounts, ScoresAreReportedAndShown) {
    GooglePlayProcess& account = SignInToServices();
    // Maps the key that the game uses, "wins", to the name under which the service stores and
    // shows the score.
    account.keyList = {{"wins", "Rounds won"}};
    account.AddScoreToLeaderboard("wins", 4, false);
    account.AddScoreToLeaderboard("wins", 3, true);
    // The second report adds to the first instead of replacing it: 4 + 3 gives 7.
    Await([&] { return Contains(Files::Read(data / "account/account.json").value_or(""), "\"Rounds won\": 7"); });
    account.OpenLeaderboardUI();
    EXPECT_THAT(Scenes::Find("Lines")->Get<Text>()->GetText(), testing::HasSubstr("Rounds won"));
}

TEST_F(Accounts, TheGameCentreIsAvailableOnlyOnceItsPlatformSaysSo) {
    // A platform that keeps the handler, so that the test decides when and with what result the
    // sign-in is answered. Its photo request fails at once, which leads to the default avatar
    // checked at the end.
    struct Platform : services::GameCenter {
        void SetAuthenticateHandler(std::function<void(std::optional<Error>)> handler) override { Answer = handler; }
        void LoadPhoto(PhotoSize, std::function<void(std::optional<Error>, Bytes)> answer) override {
            answer(Error{3, "no photo"}, {});
        }
        void SetSavedGameListeners(std::function<void(const SavedGame&)>,
                                   std::function<void(const std::vector<SavedGame>&)>) override {}
        std::function<void(std::optional<Error>)> Answer;
    } platform;
    const Ref<GameCenterProcess> account = Scenes::FindFirst<GameCenterProcess>();
    account->Init(platform);
    platform.Answer(Platform::Error{2, "cancelled"});
    EXPECT_FALSE(GameCenterProcess::GameCenterAvaiable());
    // The same handler is called a second time, now without an error. A cancelled attempt must
    // therefore not rule out a later success.
    platform.Answer(std::nullopt);
    EXPECT_TRUE(GameCenterProcess::GameCenterAvaiable());
    EXPECT_EQ(account->GetMyAvatar(), account->DefaultAvatar);
}

} // namespace
