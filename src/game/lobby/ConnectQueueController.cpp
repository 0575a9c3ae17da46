/*
 * Sends a chosen room down one of three paths: a password dialog, a join at once, or an offer to
 * wait for a seat. Connect keeps the room in thisRoom, which CheckPassword and the queue join
 * later, so it has to run before them. The queue's handle also answers AlreadyInQueue, by which
 * JoinRefusal knows to stay quiet.
 */
#include "game/lobby/ConnectQueueController.h"

#include "engine/ui/Ui.h"
#include "game/framework/Virtual.h"
#include "game/lobby/JoinRefusal.h"
#include "game/lobby/RoomEntries.h"

namespace game {

namespace {
constexpr float WrongPasswordSeconds = 2;
} // namespace

REGISTER_COMPONENT(ConnectQueueController, Component);

void ConnectQueueController::Describe(TypeInfo<ConnectQueueController>& type) {
    type.Field("EnterToQueue", &ConnectQueueController::EnterToQueue)
        .Field("YouAreInQueue", &ConnectQueueController::YouAreInQueue)
        .Field("PasswordRequired", &ConnectQueueController::PasswordRequired)
        .Field("WrongPassword", &ConnectQueueController::WrongPassword)
        .Field("PasswordField", &ConnectQueueController::PasswordField)
        .State("AlreadyInQueue", &ConnectQueueController::AlreadyInQueue)
        .Action("CheckPassword", &ConnectQueueController::CheckPassword)
        .Action("DisableCheckPassword", &ConnectQueueController::DisableCheckPassword)
        .Action("CloseEnterPassword", &ConnectQueueController::CloseEnterPassword)
        .Action("OpenInQueue", &ConnectQueueController::OpenInQueue)
        .Action("CloseEnterToQueue", &ConnectQueueController::CloseEnterToQueue)
        .Action("ExitFromQueque", &ConnectQueueController::ExitFromQueque);
}

void ConnectQueueController::OnCreate() {
    // Called by hand so that the dialogs start hidden, however the scene has them.
    OnDisable();
    VelmoraNetwork::OnRoomPasswordIsWrong.Add(this, &ConnectQueueController::PasswordIsWrong);
}

void ConnectQueueController::OnDisable() {
    // A queue left running would go on trying to join after the page is gone.
    queue.Stop();
    for (const auto& dialog : {YouAreInQueue, EnterToQueue, WrongPassword, PasswordRequired})
        if (dialog) dialog->SetActive(false);
}

void ConnectQueueController::Connect(const RoomData& room) {
    thisRoom = room;
    // The password is asked about before the seats, so a locked room that is full still opens the
    // dialog. A missing or unreadable flag counts as no password.
    if (KeyValueSetting flag; room.HasData("usePassword", flag) && ParseFlag(flag.Value).value_or(false)) {
        PasswordField->SetText("");
        // The notice from an earlier wrong password may still be up.
        DisableCheckPassword();
        PasswordRequired->SetActive(true);
        PasswordField->Focus();
    } else if (room.Players < room.MaxPlayers) {
        // With 23 of 24 seats taken the player joins at once; with 24 of 24 the branch below
        // offers the queue.
        Virtual::v->Join(room);
    } else {
        Tell(EnterToQueue, "its seats are taken, and the player may wait for one");
    }
}

void ConnectQueueController::CheckPassword() {
    if (!Virtual::onServer()) VelmoraNetwork::JoinRoom(thisRoom, PasswordField->GetText());
}

void ConnectQueueController::PasswordIsWrong() {
    WrongPassword->SetActive(true);
    if (PasswordRequired->IsActive()) PasswordField->Focus();
    // The old timer goes first: after wrong answers at 0 and 1.5 seconds the notice closes at 3.5,
    // not at 2.
    CancelInvoke("DisableCheckPassword");
    InvokeAfter("DisableCheckPassword", WrongPasswordSeconds);
}

void ConnectQueueController::OpenInQueue() {
    CloseEnterToQueue();
    // A second press ends the old loop, so that two never ask for a seat side by side.
    queue.Stop();
    queue = Start(Queue());
}

void ConnectQueueController::ExitFromQueque() {
    queue.Stop();
    // A stopped routine does not reach its own last line, so the dialog is closed here.
    YouAreInQueue->SetActive(false);
}

Routine ConnectQueueController::Queue() {
    Tell(YouAreInQueue, "it asks for a seat once a second");
    for (;;) {
        co_await Seconds(1);
        // The test follows the wait, which gives the last attempt a second to succeed before
        // another is sent.
        if (Virtual::onServer()) break;
        Virtual::v->Join(thisRoom);
    }
    YouAreInQueue->SetActive(false);
}

} // namespace game
