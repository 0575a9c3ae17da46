/*
 * Keeps a player's account as one JSON document in a folder, with the saved games as files beside
 * it. Operations that touch the disk are posted to a single worker, so they run in the order of
 * the calls and answer on its thread. The document in memory is shared with the callers' threads
 * under `mutex`, while the sign-in flag is atomic. `Authenticate` has to succeed before saved
 * games open or anything is recorded.
 */
#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "services/internal/Worker.h"

#include <atomic>

namespace services {
namespace {

using namespace engine;

/// Runs file work; a failure is logged and gives false.
template <class Work>
bool Attempt(Work work) {
    // Only `std::runtime_error` and what derives from it becomes false; other exceptions go on to
    // the worker, which logs them.
    try {
        work();
        return true;
    } catch (const std::runtime_error& error) {
        Log::Warning("Game services: {}", error.what());
        return false;
    }
}

class LocalGameServices final : public GameServices {
public:
    explicit LocalGameServices(std::string folder) : folder(std::move(folder)) {}

    void Authenticate(Answer answer) override {
        worker.Post([this, answer] {
            // The flag is set before the answer, so a callback that asks `IsAuthenticated` sees
            // the new result.
            authenticated = Attempt([this] { OpenAccount(); });
            answer(authenticated);
        });
    }

    bool IsAuthenticated() const override { return authenticated; }
    std::string UserName() const override { return TextOf("Name"); }
    std::string UserPictureUrl() const override { return TextOf("PictureUrl"); }

    void OpenSavedGame(const std::string&, Answer answer) override {
        // The flag is read inside the job, not at the call, so opening a game right after
        // `Authenticate` already depends on its outcome.
        worker.Post([this, answer] { answer(authenticated && Attempt([this] { Files::CreateFolders(folder); })); });
    }

    void ReadSavedGame(const std::string& name, std::function<void(std::optional<Bytes>)> answer) override {
        worker.Post([path = folder + "/" + name, answer] {
            std::optional<Bytes> content;
            // When `Read` returns nothing, the content is empty bytes, which counts as success;
            // only a failure that throws leaves `content` unset.
            Attempt([&] { content = ToBytes(Files::Read(path).value_or("")); });
            answer(std::move(content));
        });
    }

    void CommitSavedGame(const std::string& name, SavedGameUpdate update, Answer answer) override {
        worker.Post([this, name, update = std::move(update), answer] {
            const bool stored = Attempt([&] { Files::Replace(folder + "/" + name, ToText(update.Content)); });
            // The details are recorded only once the content is stored, so they do not describe a
            // save that failed. The answer covers the content alone: if recording fails, that is
            // logged.
            if (stored)
                Record("SavedGames", name,
                       Json::Object{{"PlayedSeconds", update.PlayedSeconds}, {"Description", update.Description}});
            answer(stored);
        });
    }

    void ReportProgress(const std::string& achievement, double percent) override {
        worker.Post([=, this] { Record("Achievements", achievement, percent); });
    }

    void ReportScore(const std::string& leaderboard, std::int64_t score) override {
        worker.Post([=, this] { Record("Scores", leaderboard, score); });
    }

    void LoadOwnScore(const std::string& leaderboard,
                      std::function<void(std::optional<std::int64_t>)> answer) override {
        worker.Post([=, this] {
            const Json score = Member("Scores")[leaderboard];
            answer(score.IsInteger() ? std::optional(score.AsInt()) : std::nullopt);
        });
    }

    void ShowLeaderboards() override { Show("LeaderboardSheet", "Scores", ""); }
    void ShowAchievements() override { Show("AchievementSheet", "Achievements", "%"); }

private:
    std::string AccountPath() const { return folder + "/account.json"; }

    void OpenAccount() {
        Files::CreateFolders(folder);
        Json stored = Json::Object{{"Name", fmt::format("Player {}", Random::Int(1000, 10000))}, {"PictureUrl", ""}};
        try {
            if (const std::optional<std::string> text = Files::Read(AccountPath()))
                stored = Json::Parse(*text).Members();
        } catch (const JsonError&) {
            // The unreadable file is kept as a copy, because the next step overwrites it with the
            // default account.
            Files::CopyAside(AccountPath());
        }
        // Written before it is adopted: if this throws, `account` keeps its former value and
        // sign-in fails. Writing also fixes the random name, so a new player has the same one next
        // time.
        Files::Replace(AccountPath(), stored.Dump(2));
        std::scoped_lock lock(mutex);
        account = std::move(stored);
    }

    // Returns a copy, so the caller can go on using it after the lock is released.
    Json Member(std::string_view key) const {
        std::scoped_lock lock(mutex);
        return account[key];
    }

    std::string TextOf(std::string_view key) const {
        const Json text = Member(key);
        return text.IsString() ? text.AsString() : "";
    }

    // Runs on the worker's thread. A score of 120 on "weekly" is merged as {"Scores": {"weekly":
    // 120}}. Without a sign-in the value is dropped silently.
    void Record(std::string_view table, const std::string& key, const Json& value) {
        if (!authenticated) return;
        std::unique_lock lock(mutex);
        account.Merge(Json::Object{{std::string(table), Json::Object{{key, value}}}});
        const std::string text = account.Dump(2);
        // The text is made under the lock but written after it, so `UserName` on another thread
        // does not wait for the disk. The writes still keep their order, as the worker runs one
        // job at a time.
        lock.unlock();
        Attempt([&] { Files::Replace(AccountPath(), text); });
    }

    /// Lists a table of the account in a prefab's "Lines" text.
    void Show(std::string_view prefab, std::string_view table, std::string_view unit) const {
        const Json entries = Member(table);
        std::string lines;
        // An achievement "Explorer" at 50 becomes "Explorer   <b>50%</b>". Names are escaped
        // because the text is read as markup.
        for (const auto& [name, value] : entries.Members())
            lines += fmt::format("{}   <b>{:.0f}{}</b>\n", Text::Escape(name), value.AsDouble(), unit);
        const Ref<SceneObject> sheet = Instantiate(*Prefabs::Find(prefab));
        // With no entries, the prefab keeps the text it came with.
        if (!lines.empty()) sheet->Find("Lines")->Get<Text>()->SetText(lines);
    }

    const std::string folder;
    std::atomic<bool> authenticated = false;
    mutable std::mutex mutex;
    Json account;
    // Declared last and so destroyed first: the remaining jobs still use the folder, the mutex and
    // the account.
    Worker worker;
};

} // namespace

std::unique_ptr<GameServices> GameServices::MakeLocal(std::string folder) {
    return std::make_unique<LocalGameServices>(std::move(folder));
}

} // namespace services
