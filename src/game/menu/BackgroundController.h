#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

class ResizeBackground;

/// One picture of the background, loaded on first use.
struct BackgroundContainer {
    static void Describe(TypeInfo<BackgroundContainer>& type);

    bool Loaded() const { return Texture != nullptr; }
    const Asset<Picture>& GetSprite();

    std::string Path;
    Asset<Picture> Texture;
};

/// One slot that shows a picture.
struct BackgroundData {
    static void Describe(TypeInfo<BackgroundData>& type);

    Ref<SceneObject> All;
    Ref<engine::Image> Image;
    Ref<ResizeBackground> Resizer;
};

/// A slow zoom through pictures in random order, each fading in over the last.
class BackgroundController : public Component {
public:
    static void Describe(TypeInfo<BackgroundController>& type);

    /// Moves on to the next slot and another picture.
    void PrepareBackground();

    std::vector<BackgroundContainer> Container;
    std::vector<BackgroundData> BackgroundPool;
    std::size_t currentBackgroundContainer = 0;
    std::size_t currentBackgroundPool = 0;

private:
    void OnEnable() override;
    void ShowCurrent();
};

/// Grows one slot's picture, and asks for the next once it has grown enough.
class ResizeBackground : public Component {
public:
    static void Describe(TypeInfo<ResizeBackground>& type);

    void ResetSize();
    /// Over one second; a slot that has faded out is hidden. The controller hosts it.
    Routine Fade(bool in);

    Ref<SceneObject> All;
    Ref<Rect> RTransform;
    /// Canvas units a second.
    int Speed = 10;
    Ref<WidgetGroup> Group;
    float Limit = 100;
    Ref<game::BackgroundController> BackgroundController;

private:
    void OnUpdate() override;

    bool Actived = true;
    float size = 0;
};

} // namespace game
