/*
 * Signs the guest in at once and reads the container from a local file, passing each outcome to
 * the handlers of the base class.
 */
#include "game/profile/accounts/LocalGameProcess.h"

#include "core/Files.h"
#include "game/framework/Singleton.h"

namespace game {

REGISTER_COMPONENT(LocalGameProcess, AccountProcess);

void LocalGameProcess::OnCreate() {
    RegisterForTheRun(instance, *this);
}

std::string LocalGameProcess::PlayerName() const {
    return fmt::format("Player {}", Random::Int(10000, 99999));
}

void LocalGameProcess::Authenticate() {
    connected = true;
    AuthFinished(true);
}

void LocalGameProcess::LoadContainer() {
    std::optional<std::string> stored;
    try {
        stored = Files::Read(LocalPath());
    } catch (const FileError& error) {
        // A read that throws reports true, while one that finds nothing reports false, so the two
        // cases stay distinct.
        Log::Error("{}", error.what());
        return savedDataLoadFailed(true);
    }
    if (stored)
        savedDataLoaded(LocalName, ToBytes(*stored));
    else
        savedDataLoadFailed(false);
}

void LocalGameProcess::FinishDisconnect() {
    connected = false;
    AccountProcess::FinishDisconnect();
}

} // namespace game
