/*
 * Builds the key-binding list and lets the player replace one key at a time. On start, a row is
 * made from the template for each entry, showing the saved key or the default. A click on a row
 * goes to the changer, which marks that row as waiting and then watches for a press on later
 * frames. The new key is written to the entry, saved when there is a save controller, and shown;
 * giving up shows the entry's unchanged key.
 */
#include "game/character/input/InputChanger.h"

#include "engine/input/Input.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(InputHelper, Component);
REGISTER_COMPONENT(InputChanger, Component);

void KeyLister::Describe(TypeInfo<KeyLister>& type) {
    type.Field("NameLocal", &KeyLister::NameLocal)
        .Field("Name", &KeyLister::Name)
        .Field("DefaultKey", &KeyLister::DefaultKey)
        .Field("UseKey", &KeyLister::UseKey)
        .Field("JustName", &KeyLister::JustName);
}

void InputHelper::Describe(TypeInfo<InputHelper>& type) {
    type.Field("Name", &InputHelper::Name)
        .Field("Key", &InputHelper::Key)
        .Field("KeyShow", &InputHelper::KeyShow)
        .Field("KeyChange", &InputHelper::KeyChange)
        .Action("StartChange", &InputHelper::StartChange);
}

void InputHelper::StartChange() {
    Changer->StartChange(ID);
}

void InputHelper::ShowKey(std::optional<KeyCode> key) {
    // The list names keys by their key-code names, as the bindings are stored.
    Key->SetText(key ? KeyName(*key) : Translate("settings.pressKey"));
    KeyChange->Color = key ? Color{1, 1, 1} : Color{1, 0, 0};
}

void InputHelper::OnUpdate() {
    Name->SetText(myTranslator.LastText());
}

void InputChanger::Describe(TypeInfo<InputChanger>& type) {
    type.Field("Keys", &InputChanger::Keys)
        .Field("Helper", &InputChanger::Helper)
        .Field("ChildHere", &InputChanger::ChildHere);
}

void InputChanger::OnStart() {
    for (KeyLister& action : Keys) {
        // Headings have no binding to look up, and without a save controller the entry's own
        // UseKey stands.
        if (!action.JustName && SaveController::instance)
            action.UseKey = SaveController::instance->Data.Input.GetifHas(action.NameLocal, action.DefaultKey);
        const auto row = engine::Instantiate(Helper->Object(), {.Parent = ChildHere})->Get<InputHelper>();
        row->Object().SetName(action.NameLocal);
        row->Changer = this;
        // Headings get a row too, so this number is the index in both helpers and Keys, which
        // StartChange and EndChange rely on.
        row->ID = static_cast<int>(helpers.size());
        row->myTranslator = action.Name;
        row->ShowKey(action.UseKey);
        row->KeyShow->SetActive(!action.JustName);
        row->Object().SetActive(true);
        helpers.push_back(row);
    }
}

void InputChanger::StartChange(int id) {
    if (KeyChangeNow) return EndChange();
    // An unknown id throws here, before the state changes, so no change is left half begun.
    helpers.at(id)->ShowKey({});
    KeyID = id;
    KeyChangeNow = true;
    // The click that asked for the change is not the new key.
    startFrame = Time::Frame();
}

void InputChanger::OnUpdate() {
    if (!KeyChangeNow || Time::Frame() == startFrame) return;
    // Escape leaves the settings, so it cannot be taken; it gives the change up.
    if (Input::WasPressed(KeyCode::Escape)) return EndChange();
    // EndChange clears KeyChangeNow and so ends the loop: of several keys pressed in one frame,
    // the one with the lowest code is taken.
    for (int code = 0; KeyChangeNow && code < KeyCodeCount; ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (!Input::WasPressed(key)) continue;
        Keys[KeyID].UseKey = key;
        // Stored at once, as the other settings are: a binding made just before the game dies is kept.
        if (SaveController::instance) {
            SaveController::instance->Data.Input.AddKey(Keys[KeyID].NameLocal, key);
            SaveController::instance->SaveAll();
        }
        EndChange();
    }
}

void InputChanger::EndChange() {
    KeyChangeNow = false;
    // Serves both outcomes, because UseKey is altered only once a key is accepted; a new key must
    // therefore be stored before this call.
    helpers[KeyID]->ShowKey(Keys[KeyID].UseKey);
}

} // namespace game
