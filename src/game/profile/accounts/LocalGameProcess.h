#pragma once

#include "game/profile/accounts/AccountProcess.h"

namespace game {

/// The guest: signing in always succeeds, and the container is a file in the data folder.
class LocalGameProcess final : public AccountProcess {
public:
    static inline Ref<LocalGameProcess> instance;

    /// Drawn anew each time.
    std::string PlayerName() const override;
    bool AvatarURLSupported() const override { return true; }
    UserAvatarType AvatarType() const override { return UserAvatarType::URL; }

private:
    void OnCreate() override;
    void Authenticate() override;
    void LoadContainer() override;
    float SignOutSeconds() const override { return 2; }
    bool RepeatsSignIn() const override { return false; }
    void FinishDisconnect() override;
};

} // namespace game
