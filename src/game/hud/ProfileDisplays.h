#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TranslatedText.h"

// Each keeps a widget up to date with the saved profile.

namespace game {

/// The player's avatar; hidden until there is one.
class ShowMyAvatar : public Component {
public:
    static void Describe(TypeInfo<ShowMyAvatar>& type);

    Ref<Image> Here;

private:
    void OnCreate() override { Here->SetEnabled(false); }
    void OnUpdate() override;
};

/// The karma, as {0} of a text.
class ShowMyKarma : public Component {
public:
    static void Describe(TypeInfo<ShowMyKarma>& type);

    Ref<Text> Name;
    TranslatedText Karma;

private:
    void OnUpdate() override;
};

/// The level counted from 1, as {0} of a text.
class ShowMyLevel : public Component {
public:
    static void Describe(TypeInfo<ShowMyLevel>& type);

    Ref<Text> Name;
    TranslatedText Level;

private:
    void OnUpdate() override;
};

/// The level's badge.
class ShowMyLevelIcon : public Component {
public:
    static void Describe(TypeInfo<ShowMyLevelIcon>& type);

    Ref<Image> Icon;

private:
    void OnUpdate() override;
};

/// The tier's name, and the level's number within it.
class ShowMyLevelName : public Component {
public:
    static void Describe(TypeInfo<ShowMyLevelName>& type);

    Ref<Text> Name;

private:
    void OnUpdate() override;
};

/// A bar that grows to the progress towards the next level.
class ShowMyLevelProgress : public Component {
public:
    static void Describe(TypeInfo<ShowMyLevelProgress>& type);

    Ref<Image> Progress;

private:
    void OnCreate() override { Progress->FillAmount = 0; }
    void OnUpdate() override;
};

} // namespace game
