/*
 * Ends and restarts the game in different ways, on good, damaged and unwritable saves, and checks
 * what the next run reads and what the player is told. The runs of a test share the fixture's home
 * folder, so each finds the file that the one before left. A run is ended and the clients cleared
 * before the next launch, and the old reference is not used after that. Store saves through the
 * game, while StoreRecord and StoredFile touch the file directly to plant damage and compare
 * bytes. Changes to the options reach only clients launched afterwards and last until they are
 * undone.
 */
#include "core/Bytes.h"
#include "support/HighPlatform.h"
#include "support/Scenario.h"

#include <X11/Xlib.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace support;
namespace fs = std::filesystem;

constexpr double SecondsInDay = 86400;

class KeepsProgress : public Scenario {
protected:
    static double Saved(Client& client, const std::string& path) {
        return client.Read("SaveController.Data." + path).AsDouble();
    }
    /// Writes the profile, and waits until it is on disk.
    static void Store(Client& client) {
        // The call only starts the write; the flag falls when it is over. It falls after a failed
        // write too, so this also works on a folder that refuses writing.
        client.Call("SaveController.SaveAll");
        client.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    }
    /// A returning player: the menu opens on the stored record as it is, the daily gift included.
    Client& Return() {
        Client& client = Launch(home);
        client.Do("signin");
        return client;
    }
    // The record goes in as Base64 inside the outer JSON, so a record can be damaged while the
    // file around it stays readable. It also spares the quotes of the record any escaping.
    void StoreRecord(const std::string& record) const {
        const std::string data = core::ToBase64(core::ToBytes(record));
        home->Write("velmora/default/Saves", R"({"SavedData":[{"Token":"SaveController","Data":")" + data + R"("}]})");
    }
    // A missing file gives an empty string, not an error.
    std::string StoredFile() const {
        std::ifstream file(folder + "/Saves");
        return {std::istreambuf_iterator<char>(file), {}};
    }
    /// The stored record as it was before reading repaired it.
    std::string Kept() const {
        // This file holds the decoded record, so it is compared with the record's text and not
        // with the bytes of Saves.
        std::ifstream file(folder + "/SaveController.damaged");
        return {std::istreambuf_iterator<char>(file), {}};
    }
    /// The notice on screen says that much, and fits.
    static void ExpectNotice(Client& client, const std::string& says) {
        client.WaitForObject("SaveNotice/Dialog");
        EXPECT_THAT(client.Read("Text.Text", {{"on", "SaveNotice/Message"}}).AsString(), testing::HasSubstr(says));
        EXPECT_THAT(client.Do("texts", {{"overflowing", true}}).Items(), testing::IsEmpty());
    }
    /// Root may read and write anything; the game is to meet the rights that a player has.
    void DropRootsRights() {
        // Root passes permission checks through these two capabilities. Dropping them from the
        // bounding set keeps the launched game from having them, so the file modes set by a test
        // apply to it. It has to be called before the launch.
        if (geteuid() == 0) options.Launcher = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    }

    const std::shared_ptr<TempFolder> home = std::make_shared<TempFolder>();
    // Declared after home, because members are initialised in order of declaration and this one
    // reads it.
    const std::string folder = *home / "velmora/default";
};

TEST_F(KeepsProgress, AGiftLeftOnItsPageIsOfferedAgainAfterAKill) {
    Client& ann = SignIn("Ann", home);
    // One and a half days back is more than a day and less than two, so the next gift is due.
    const double lastGift = Saved(ann, "LastTime") - 1.5 * SecondsInDay;
    ann.Write("SaveController.Data", With{{"LastTime", lastGift}});
    Store(ann);
    // Leaving the home page and coming back makes it look at the changed time and offer the gift.
    ann.Click("TopBar/Shop");
    ann.Click("TopBar/Home");
    ann.WaitForObject("GiftOffer");
    // Read while the gift is offered but not taken, so that both later runs can be measured
    // against it.
    const int coins = ann.Coins();
    // Whatever the opening stored is on disk before the game dies.
    ann.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    ann.Kill();
    clients.clear();

    Client& again = Return();
    again.WaitForObject("GiftOffer");
    again.Click("GiftOffer/Take");
    EXPECT_GT(again.Coins(), coins);
    again.WaitForObject("HomePage");
    again.Kill();
    clients.clear();

    // Taken, it is paid and stored once, with its day.
    Client& third = Return();
    third.WaitForObject("HomePage");
    EXPECT_GT(third.Coins(), coins);
    EXPECT_EQ(Saved(third, "GiftDay"), 1);
    // Taking the gift moves the time on to the present, about 1.5 days after lastGift. A stamp
    // that was not stored would still equal lastGift and fail.
    EXPECT_GT(Saved(third, "LastTime"), lastGift + SecondsInDay);
}

TEST_F(KeepsProgress, APaidCaseKeepsItsPrizeWhenTheGameIsKilledDuringTheRoll) {
    // The case holds one kind of prize, so the result is known without waiting for the roll: 250
    // silver for 30 gold.
    OverrideContent("constants/zCases.json", R"({"cases": [{"Name": "Royal", "OpenType": "Gold", "Price": 30,
        "WeaponsInCase": [{"ObjectType": "Money", "MoneyType": "Silver", "MoneyCount": 250, "CountInCase": 40}]}]})");
    Client& ann = SignIn("Ann", home);
    ann.SetCoins(0, 30);
    ann.Click("TopBar/Items");
    ann.Click("LoadoutPage/Cases");
    ann.Click("CasesPage/Royal");
    ann.Click("ShowcasePage/Buy");
    ann.WaitFor("CaseOpenController.caseActive", true);
    // If the prize were already showing, the kill would come too late to test anything.
    ASSERT_FALSE(ann.Shows("Win")) << "the roll ended before the kill";
    ann.Kill();
    clients.clear();

    Client& again = SignIn("Ann", home);
    // Both halves are checked: the 30 gold are spent, and the 250 silver are there although the
    // roll never ended.
    EXPECT_EQ(Saved(again, "Profile._GoldCoins"), 0);
    EXPECT_EQ(again.Coins(), 250);
}

/// Ends the run as the window's close button does: the window is asked to close.
void CloseWindow(const std::string& display, unsigned long window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    ASSERT_NE(connection, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // Format 32 says that the data is read as longs, which is why the atoms go into data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, so no window manager is needed.
    XSendEvent(connection, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; closing the connection flushes it to the server.
    XCloseDisplay(connection);
}

TEST_F(KeepsProgress, ClosingTheWindowOrEndingTheSessionSaves) {
    // With -displayfd the server picks a free display number and writes it to its standard output,
    // here read as the first line.
    Process screen({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "640x360x24", "-nolisten", "tcp"});
    const std::string display = ":" + screen.ReadLine().value();
    options.Display = "DISPLAY=" + display;
    options.Arguments.insert(options.Arguments.end(), {"--size", "640x360", "--mute"});

    enum class End { CloseButton, Terminate };
    for (const End end : {End::CloseButton, End::Terminate}) {
        SCOPED_TRACE(static_cast<int>(end));
        Client& ann = SignIn("Ann", home);
        Store(ann);
        // Each pass adds 123 to what the home folder already holds, so a pass that failed to save
        // would read the older number.
        const int coins = ann.Coins() + 123;
        // Set after Store, so that only the save made on exit can bring the new amount to disk.
        ann.SetCoins(coins);
        if (end == End::Terminate) {
            ann.Terminate();
        } else {
            // With --sync the search waits until the window exists, and its first line is the
            // window's number.
            Process search({"/usr/bin/xdotool", "search", "--sync", "--name", "^Velmora$"}, {options.Display});
            CloseWindow(display, std::stoul(search.ReadLine().value()));
        }
        // Zero means that the game ended by itself in an orderly way, also after the request to
        // terminate.
        EXPECT_EQ(ann.WaitForExit(), 0);
        clients.clear();
        EXPECT_EQ(SignIn("Ann", home).Coins(), coins);
        clients.clear();
    }
    screen.Terminate();
    screen.Finish();
}

TEST_F(KeepsProgress, ADamagedFieldLosesOnlyThatFieldAndThePlayerIsTold) {
    struct Damage {
        std::string Field;
        /// Laid over a record in which the rest is good.
        std::string Stored;
        // The value after repair. A wrong type falls back to 0, and a number out of range goes to
        // the nearest limit: karma 5000 becomes 1100, GiftDay 300 becomes 255 and -5 coins become
        // 0.
        double Expected;
        /// What the notice names as reset.
        std::string Told;
    };
    // 1e39 is beyond the range of a float, so the gold coins end at this limit.
    const double most = std::numeric_limits<float>::max();
    for (const auto& [damaged, stored, expected, told] : std::initializer_list<Damage>{
             {"Profile._SilverCoins", R"({"Profile": {"_SilverCoins": "lots"}})", 0, "silver coins"},
             {"Profile._SilverCoins", R"({"Profile": {"_SilverCoins": null}})", 0, "silver coins"},
             {"Profile._SilverCoins", R"({"Profile": {"_SilverCoins": -5}})", 0, "silver coins"},
             {"Profile._GoldCoins", R"({"Profile": {"_GoldCoins": 1e39}})", most, "gold coins"},
             {"Profile._Level", R"({"Profile": {"_Level": 4611686018427387904}})", std::numeric_limits<int>::max(),
              "level"},
             {"Profile.karma", R"({"Profile": {"karma": 5000}})", 1100, "karma"},
             {"Profile.Progress", R"({"Profile": {"Progress": -1e30}})", 0, "level"},
             {"Profile.Kills", R"({"Profile": {"Kills": -3}})", 0, "statistics"},
             {"GiftDay", R"({"GiftDay": 300, "Inventory": "none", "Stats": [1]})", 255, "items"}}) {
        SCOPED_TRACE(stored);
        core::Json record = core::Json::Parse(R"({"Profile": {"PlayerName": "Ann", "_Level": 7, "karma": 900,
            "_GoldCoins": 12, "_SilverCoins": 345}, "NameWriteEnded": true, "TutorialEnded": true, "GiftDay": 2,
            "BloodEnabled": false})");
        const core::Json patch = core::Json::Parse(stored);
        // Keys outside Profile are replaced whole, but Profile is merged field by field. Laying
        // _SilverCoins -5 over the record thus leaves its level 7 and karma 900 in place.
        for (const auto& [key, value] : patch.Members()) {
            if (key != "Profile") record.Set(key, value);
            for (auto& [name, member] : record.Members())
                if (name == "Profile" && key == name)
                    for (const auto& [inner, innerValue] : value.Members()) member.Set(inner, innerValue);
        }
        // Clears the Saves file and the damaged copy of the pass before, so that Kept cannot read
        // an old one.
        fs::remove_all(folder);
        StoreRecord(record.Dump());
        const std::string original = StoredFile();

        Client& ann = Return();
        ExpectNotice(ann, told);
        ExpectNotice(ann, folder + "/SaveController.damaged");
        // A save asked for while the notice is still open must leave the file alone.
        ann.Call("SaveController.SaveAll");
        EXPECT_EQ(StoredFile(), original) << "a save replaced the file before the player was told";
        ann.Click("SaveNotice/Ok");
        ann.WaitForObject("HomePage");
        // Compared as floats because the limits are large: as a float, the largest int is rounded
        // to 2147483648 on both sides.
        EXPECT_FLOAT_EQ(static_cast<float>(Saved(ann, damaged)), static_cast<float>(expected));
        for (const auto& [field, good] :
             std::initializer_list<std::pair<std::string, double>>{{"Profile._Level", 7},
                                                                   {"Profile.karma", 900},
                                                                   {"Profile._GoldCoins", 12},
                                                                   {"Profile._SilverCoins", 345}})
            if (field != damaged) {
                // The damaged field is left out, as its good value is gone. In the GiftDay case
                // all four are checked.
                EXPECT_EQ(Saved(ann, field), good) << field;
            }
        EXPECT_EQ(ann.Read("SaveController.Data.Profile.PlayerName").AsString(), "Ann");
        EXPECT_FALSE(ann.Read("SaveController.Data.BloodEnabled").AsBool());

        // The repaired record is what the next run reads, and the stored bytes stay beside it as they were.
        Store(ann);
        ann.Quit();
        clients.clear();
        EXPECT_NE(StoredFile(), original);
        EXPECT_EQ(Kept(), record.Dump());
        Client& again = Return();
        again.WaitForObject("HomePage");
        EXPECT_FLOAT_EQ(static_cast<float>(Saved(again, damaged)), static_cast<float>(expected));
        EXPECT_FALSE(again.Shows("SaveNotice/Dialog")) << "a repaired record, once stored, is read as it is";
        clients.clear();
    }
}

TEST_F(KeepsProgress, ALostProfileBlockIsToldAndNotReplacedUntilThePlayerHasSeenIt) {
    // Profile is an array here, so no field of it can be read and the notice has to name each
    // group of them.
    const std::string record = R"({"Profile": [1, 2, 3], "NameWriteEnded": true, "TutorialEnded": true})";
    for (const auto& [language, told] : std::initializer_list<std::pair<std::string, std::string>>{
             {"en_US.UTF-8", "player name; level and progress; karma; gold coins; silver coins; statistics"},
             {"de_DE.UTF-8", "Spielername; Stufe und Fortschritt; Karma; Goldmünzen; Silbermünzen; Statistik"},
             {"ja_JP.UTF-8", "プレイヤー名、レベルと進行度、カルマ、ゴールドコイン、シルバーコイン、統計"}}) {
        SCOPED_TRACE(language);
        fs::remove_all(folder);
        StoreRecord(record);
        const std::string original = StoredFile();
        options.Language = language;
        Client& ann = Return();
        ExpectNotice(ann, told);
        ExpectNotice(ann, folder + "/SaveController.damaged");
        ann.Call("SaveController.SaveAll");
        // Quits with the notice unanswered, and even the save on exit must not replace the file.
        ann.Quit();
        clients.clear();
        EXPECT_EQ(StoredFile(), original) << "the record that lost its block replaced the file before it was told";
        EXPECT_EQ(Kept(), record);

        Client& again = Return();
        // The file was left as it was, so the next run finds the same damage and tells of it
        // again.
        ExpectNotice(again, told);
        again.Call("SaveController.SaveAll");
        again.Click("SaveNotice/Ok");
        // Answering the notice lets saving go ahead, and the log line shows that the new file is
        // written before it is compared.
        again.Do("wait", {{"log", "game saved!"}});
        EXPECT_NE(StoredFile(), original);
        EXPECT_EQ(Kept(), record) << "the old record is on disk after the save";
        again.Quit();
        clients.clear();
    }
}

TEST_F(KeepsProgress, AnUnreadableProfileIsKeptUntilThePlayerHasBeenTold) {
    // The outer JSON breaks off before its array and object are closed, so the whole file is
    // unreadable. That is why the notice names a copy of Saves and not one of the record.
    const std::string damaged = "{\"SavedData\": [{\"Token\": \"SaveController\", \"Data\": \"e30K\"}";
    for (const std::string language : {"en_US.UTF-8", "ru_RU.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(language);
        fs::remove_all(folder);
        home->Write("velmora/default/Saves", damaged);
        options.Language = language;
        Client& ann = Return();
        ExpectNotice(ann, "Saves.damaged");
        ann.Call("SaveController.SaveAll");
        EXPECT_EQ(StoredFile(), damaged) << "a save replaced the file before the player was told";

        ann.Click("SaveNotice/Ok");
        ann.Do("wait", {{"log", "game saved!"}});
        EXPECT_NE(StoredFile(), damaged);
        // Nothing could be taken from the file, so the player starts anew by choosing a name.
        ann.WaitForObject("NamePage");
        ann.Quit();
        clients.clear();
    }
}

TEST_F(KeepsProgress, ASaveThatCannotBeWrittenIsToldAndPlayGoesOn) {
    Client& first = SignIn("Ann", home);
    first.SetCoins(5);
    Store(first);
    first.Quit();
    clients.clear();

    // Without the write right on the folder no file in it can be created or replaced, while the
    // stored profile can still be read.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    DropRootsRights();
    Client& ann = SignIn("Ann", home);
    ann.SetCoins(6);
    Store(ann);
    ExpectNotice(ann, folder + "/Saves");
    ann.Click("SaveNotice/Ok");
    ann.Click("TopBar/Shop");
    ann.WaitForObject("ShopPage");
    // Told once: the next failure is only logged.
    Store(ann);
    EXPECT_FALSE(ann.Shows("SaveNotice/Dialog"));
    ann.Kill();
    clients.clear();
    // The right is given back before the last run, which has to start under normal conditions.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    options.Launcher.clear();
    // The 6 never reached the disk, and the failed write left the earlier 5 whole.
    EXPECT_EQ(SignIn("Ann", home).Coins(), 5);
}

TEST_F(KeepsProgress, SavesRefusedAfterAFailedReadAreTold) {
    Client& first = SignIn("Ann", home);
    first.SetCoins(5);
    Store(first);
    first.Quit();
    clients.clear();

    // Only the file is closed and the folder stays writable, so a save could still replace the
    // file. The game itself has to hold back after the failed read.
    fs::permissions(folder + "/Saves", fs::perms::none);
    DropRootsRights();
    Client& ann = Return();
    ExpectNotice(ann, folder + "/Saves");
    ann.Click("SaveNotice/Ok");
    // The unread profile looks like a new player's, which is the state that must not be saved over
    // the old one.
    ann.WaitForObject("NamePage");
    ann.Quit();
    clients.clear();
    fs::permissions(folder + "/Saves", fs::perms::owner_read | fs::perms::owner_write);
    options.Launcher.clear();
    // The coins are still 5, so neither the play as a new player nor its quit overwrote the file.
    EXPECT_EQ(Return().Coins(), 5);
}

TEST_F(KeepsProgress, ARebindingIsKeptAcrossARestartAndSteersTheCharacter) {
    OverrideContent("prefabs/Player_FFA.json", R"({"extends": "PlayerBase"})");
    Client& ann = SignIn("Ann", home);
    ann.Click("TopBar/Settings");
    ann.Click("Tiles/Controls");
    ann.Click("KeyList/Jump/KeyShow");
    ann.Press("J");
    ann.WaitFor("Text.Text", "J", {{"on", "KeyList/Jump/Cap"}});
    // The list names keys by their key-code names, as the bindings are stored.
    EXPECT_EQ(ann.Read("Text.Text", {{"on", "KeyList/Fire/Cap"}}).AsString(), "Mouse0");
    EXPECT_EQ(ann.Read("Text.Text", {{"on", "KeyList/Run/Cap"}}).AsString(), "LeftShift");
    EXPECT_THAT(ann.Do("texts", {{"overflowing", true}}).Items(), testing::IsEmpty());
    // Stored as it is made: the game may die before any quit.
    ann.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    ann.Kill();
    clients.clear();

    Client& again = SignIn("Ann", home);
    EXPECT_EQ(again.Read("SaveController.Data.Input.InputSaved.Jump"), 106);
    again.Do("host", {{"mode", "FFA"}});
    BuildPlatform(again);
    again.WaitFor("ModelController.ModelIsLoaded", true, OwnCharacter());
    Stand(again, 0, 0);
    // The height is measured only once the character stands, since one taken during a fall would
    // be too high to compare with.
    again.WaitFor("Controller.grounded", true, OwnCharacter());
    const double height = again.Read("Transform.Position.1", OwnCharacter()).AsDouble();
    again.Press("J");
    // Rising 0.3 above the ground proves that the restored key makes the character jump, and not
    // only that it was stored.
    again.Do("wait", OwnCharacter({{"what", "Transform.Position.1"}, {"above", height + 0.3}}));
}

} // namespace
