#pragma once

#include "game/framework/TranslatedText.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// The first start's page, which asks for a name.
class MenuPlayerName : public MenuBaseScript {
public:
    static void Describe(TypeInfo<MenuPlayerName>& type);

    void TheMenuOpened() override;
    void NickSelected();

    Ref<engine::InputField> InputField;
    /// Shown while the name is acceptable.
    Ref<SceneObject> SelectButton;
    Ref<MenuSwitcher> MenuController;

private:
    void OnUpdate() override { SelectButton->SetActive(HasName()); }
    bool HasName() const;
};

/// The player's name.
class ShowPlayerName : public MenuBaseScript {
public:
    static void Describe(TypeInfo<ShowPlayerName>& type);

    void TheMenuOpened() override;

    Ref<engine::Text> Text;

private:
    void OnCreate() override { TheMenuOpened(); }
};

/// The player's level, counted from 1, and the way to the next.
class ShowPlayerProgress : public MenuBaseScript {
public:
    static void Describe(TypeInfo<ShowPlayerProgress>& type);

    void TheMenuOpened() override;

    Ref<Image> Progress;
    Ref<Text> Level;
    /// A higher level is written short.
    int DigitsShown = 5;
};

/// Greets the player by the local time of day.
class ShowTimeHelloPlayername : public Component {
public:
    static void Describe(TypeInfo<ShowTimeHelloPlayername>& type);

    const TranslatedText& GreetingAt(int hour) const;

    TranslatedText Morning, Noon, Afrernoon, Evening, Night;
    Ref<Text> text;

private:
    void OnCreate() override { InvokeEvery("Greet", 1, 1); }
    void OnEnable() override { Greet(); }
    void Greet();
};

/// Stands the player's character, with its hat, on its object.
class ShowPlayerCharacter : public MenuBaseScript {
public:
    static void Describe(TypeInfo<ShowPlayerCharacter>& type);

    void TheMenuOpened() override;

    /// Stands in for a model that no catalogue lists.
    Ref<SceneObject> Fallback;
};

/// Switches its object off for a player whose account has no leaderboards or achievements.
class ShownWithGameServices : public Component {
    void OnStart() override;
};

} // namespace game
