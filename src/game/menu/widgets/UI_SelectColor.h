#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

class UI_SelectHelper;

enum class UI_SelectColorType { Lerp, Normal };

/// Base of the decorations that colour a part of a cell by its selection.
class UI_SelectColor : public Component {
public:
    static void Describe(TypeInfo<UI_SelectColor>& type);

    Ref<UI_SelectHelper> Helper;
    Color NormalColor;
    Color SelectedColor{1, 235 / 255.0f, 4 / 255.0f};
    UI_SelectColorType SelectType = UI_SelectColorType::Lerp;
    /// The length of a blend in seconds.
    float LerpSpeed = 1;

private:
    virtual void Apply(Color color, bool selected) = 0;
    void OnCreate() override;
    void OnUpdate() override;
    void OnUpdated(bool isSelected, bool isActive);

    Color SavedColor, LastColor;
    bool lastSelected = false;
    bool LerpEnded = true;
    double startTime = 0;
};

/// Colours an image, and can swap its picture.
class UI_SelectImageColor : public UI_SelectColor {
public:
    static void Describe(TypeInfo<UI_SelectImageColor>& type);

    Ref<engine::Image> Image;
    bool SpriteSwapEnabled = false;
    Asset<Picture> NormalSprite, SelectedSprite;

private:
    void Apply(Color color, bool selected) override;
};

/// Colours a text.
class UI_SelectTextColor : public UI_SelectColor {
public:
    static void Describe(TypeInfo<UI_SelectTextColor>& type);

    Ref<engine::Text> Text;

private:
    void Apply(Color color, bool selected) override;
};

} // namespace game
