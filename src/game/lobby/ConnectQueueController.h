#pragma once

#include "game/menu/MenuTypes.h"
#include "network/VelmoraNetwork.h"

namespace game {

/// Joins a chosen room: at once, after asking for its password, or through a queue when it is full.
class ConnectQueueController : public Component {
public:
    static void Describe(TypeInfo<ConnectQueueController>& type);

    void Connect(const RoomData& room);
    void CheckPassword();
    void DisableCheckPassword() { WrongPassword->SetActive(false); }
    void CloseEnterPassword() { PasswordRequired->SetActive(false); }
    /// Tries to join once a second from now on.
    void OpenInQueue();
    void CloseEnterToQueue() { EnterToQueue->SetActive(false); }
    void ExitFromQueque();
    /// Tries to join once a second until there is a seat.
    bool AlreadyInQueue() const { return queue.IsRunning(); }

    Ref<SceneObject> EnterToQueue, YouAreInQueue, PasswordRequired, WrongPassword;
    Ref<InputField> PasswordField;

private:
    void OnCreate() override;
    void OnDisable() override;
    void PasswordIsWrong();
    Routine Queue();

    RoomData thisRoom;
    RoutineHandle queue;
};

} // namespace game
