#pragma once

#include "game/framework/Virtual.h"
#include "game/menu/MenuTypes.h"

namespace game {

/// Base of the buttons that light up while the value they stand for is in force.
class ChoiceHighlight : public Component {
public:
    static void Describe(TypeInfo<ChoiceHighlight>& type);

    Ref<engine::Image> Image;
    /// Optional.
    Ref<engine::Text> Text;
    Asset<Picture> NormalSprite, HightlightSprite;
    Color Normal;
    Color Hightlight{0, 0, 0};
    int myValue = 0;

protected:
    /// The image takes one of the two colours, and the text the other.
    void Paint(bool chosen, bool imageHighlighted);
};

/// Enlarges the text of its object on phones.
class UI_Text_Rescaler : public Component {
public:
    static void Describe(TypeInfo<UI_Text_Rescaler>& type);

    std::vector<GamePlatform> Platforms{GamePlatform::Android, GamePlatform::Ios};
    /// Whether the text may then stick out sideways, and downwards.
    bool ScaleX = true, ScaleY = true;
    int Power = 3;
    int MaxSize = 30;

private:
    void OnCreate() override;
};

/// Gives a control the first keyboard focus.
class UI_SelectableFix : public Component {
public:
    static void Describe(TypeInfo<UI_SelectableFix>& type);

    Ref<SceneObject> go;

private:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
