#pragma once

#include "game/profile/SaveData.h"

namespace game {

class AccountProcess;

/// Holds the save record from the main menu on, and writes it every minute and whenever it is asked to.
class SaveController : public Component {
public:
    static void Describe(TypeInfo<SaveController>& type);

    static inline Ref<SaveController> instance;

    static void DisableRateUs();
    static void ReadyForRate();

    /// On a controller that is not the registered one, this does nothing.
    void SaveAll();
    void SaveAndQuit() { SaveAll(); }
    void LoadAll();

    SaveData Data;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;
    void NoUpdate() { SaveAll(); }

    SaveData Read(AccountProcess& account);
};

} // namespace game
