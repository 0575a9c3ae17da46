#pragma once

#include "engine/input/KeyCode.h"
#include "game/Game.h"
#include "game/framework/TranslatedText.h"

namespace engine {
class Image;
class Rect;
class Text;
} // namespace engine

namespace game {

class InputChanger;

/// One action of the key-rebinding list.
struct KeyLister {
    static void Describe(TypeInfo<KeyLister>& type);

    /// What the binding is stored under.
    std::string NameLocal;
    TranslatedText Name;
    KeyCode DefaultKey = KeyCode::None;
    KeyCode UseKey = KeyCode::None;
    /// A heading, without a key.
    bool JustName = false;
};

/// One row of the list.
class InputHelper : public Component {
public:
    static void Describe(TypeInfo<InputHelper>& type);

    void StartChange();
    /// Shows the key's name; without one, that the row waits for a key.
    void ShowKey(std::optional<KeyCode> key);

    Ref<Text> Name, Key;
    Ref<SceneObject> KeyShow;
    Ref<Image> KeyChange;
    Ref<InputChanger> Changer;
    int ID = 0;
    TranslatedText myTranslator;

private:
    void OnUpdate() override;
};

/// Edits the key bindings that the input hubs use in keyboard mode.
class InputChanger : public Component {
public:
    static void Describe(TypeInfo<InputChanger>& type);

    /// Waits for that row's new key; a second call, for any row, gives up.
    void StartChange(int id);

    std::vector<KeyLister> Keys;
    /// The template of a row, and where the rows go.
    Ref<InputHelper> Helper;
    Ref<SceneObject> ChildHere;

private:
    void OnStart() override;
    void OnUpdate() override;
    void EndChange();

    std::vector<Ref<InputHelper>> helpers;
    bool KeyChangeNow = false;
    int KeyID = 0;
    std::uint64_t startFrame = 0;
};

} // namespace game
