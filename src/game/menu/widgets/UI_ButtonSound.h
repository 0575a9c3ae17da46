#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

/// Plays the click of every control, unless the player has switched clicks off.
class UI_ButtonSoundMain : public Component {
public:
    static void Describe(TypeInfo<UI_ButtonSoundMain>& type);
    static inline Ref<UI_ButtonSoundMain> instance;

    void DoClick(const Asset<Sound>& clip);
    void DoClick() { DoClick(DefaultClick); }

    Asset<Sound> DefaultClick;
    Ref<AudioSource> Source;

private:
    void OnCreate() override;
};

/// A click that code can play. On a button it takes the place of the common one.
class UI_ButtonSound : public Component {
public:
    static void Describe(TypeInfo<UI_ButtonSound>& type);

    void OnClick();

    bool useLocalSound = false;
    Asset<Sound> Clip;

private:
    void OnCreate() override;
};

} // namespace game
