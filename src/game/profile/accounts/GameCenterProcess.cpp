/*
 * Signs in by two routes that both end in AuthFinished: SignIn waits a second and sets connected,
 * while the platform's own answer sets available and, on success, requests the player's photo in
 * two sizes. Platform callbacks go through the static instance, so Init has to run before any of
 * them can arrive.
 */
#include "game/profile/accounts/GameCenterProcess.h"

#include "engine/render/Picture.h"

namespace game {
namespace {

using services::GameCenter;

constexpr float SignInSeconds = 1;

void LogSavedGame(std::string_view heading, const GameCenter::SavedGame& game) {
    Log::Info("{}{} | game name = {} | modification Date = {}", heading, game.DeviceName, game.Name,
              game.ModificationDate);
}

} // namespace

REGISTER_COMPONENT(GameCenterProcess, AccountProcess);

void GameCenterProcess::Describe(TypeInfo<GameCenterProcess>& type) {
    type.Field("PictureAddress", &GameCenterProcess::PictureAddress);
}

void GameCenterProcess::Init(GameCenter& platform) {
    instance = this;
    // The handler keeps a reference to the platform but looks up instance on each answer, so an
    // answer that comes when there is no instance is dropped.
    platform.SetAuthenticateHandler([&platform](const Error& error) {
        if (instance) instance->Authenticated(platform, error);
    });
    platform.SetSavedGameListeners(
        [](const GameCenter::SavedGame& game) { LogSavedGame("DidModifySavedGame! Device name = ", game); },
        [](const std::vector<GameCenter::SavedGame>& games) {
            for (const auto& game : games) LogSavedGame("HasConflictingSavedGames! Device name = ", game);
        });
}

Routine GameCenterProcess::SignIn() {
    co_await Seconds(SignInSeconds);
    connected = true;
    AuthFinished(true);
}

void GameCenterProcess::Authenticated(GameCenter& platform, const Error& error) {
    // Follows the latest answer: a later failure makes the account unavailable again. It leaves
    // connected alone.
    available = !error;
    AuthFinished(available);
    if (error) {
        Log::Info("GameCenterProcess Authenticate is failed! Error with code: {} and description: {}", error->Code,
                  error->Message);
        return;
    }
    Log::Info("GameCenterProcess Authenticate is succeeded!");
    for (const GameCenter::PhotoSize size : {GameCenter::PhotoSize::Small, GameCenter::PhotoSize::Normal})
        platform.LoadPhoto(size, [size](const Error& failure, const Bytes& file) {
            if (instance) instance->PhotoLoaded(size, failure, file);
        });
}

void GameCenterProcess::PhotoLoaded(GameCenter::PhotoSize size, const Error& error, ByteView file) {
    const bool small = size == GameCenter::PhotoSize::Small;
    if (error && small)
        Log::Info("GameCenterProcess avatar load is failed! Error with code: {} and description: {}", error->Code,
                  error->Message);
    else if (error)
        Log::Info("Failed to load player's photo: {}", error->Message);
    const Asset<Picture> loaded = error ? nullptr : Picture::Decode(file);
    // A failed load or an undecodable file leaves the earlier photo in place. Both sizes share one
    // field, so if both arrive, the later one is kept.
    if (!loaded) return;
    photo = loaded;
    if (small)
        Log::Info("GameCenterProcess avatar is loaded!");
    else
        Log::Info("Player photo: {}x{}", photo->Size.x, photo->Size.y);
}

} // namespace game
