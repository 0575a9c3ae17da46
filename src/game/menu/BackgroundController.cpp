/*
 * Cycles a background through the pictures of Container by cross-fading the slots of
 * BackgroundPool. ResizeBackground enlarges its slot until the growth reaches Limit, then calls
 * PrepareBackground, which fades that slot out and the next one in. ShowCurrent resets the new
 * slot's growth, and so keeps the cycle going. Container must not be empty, and a cross-fade needs
 * at least two slots.
 */
#include "game/menu/BackgroundController.h"

#include "engine/render/Picture.h"
#include "engine/ui/Ui.h"
#include "game/framework/resources/ObjectInPool.h"

namespace game {

void BackgroundContainer::Describe(TypeInfo<BackgroundContainer>& type) {
    type.Field("Path", &BackgroundContainer::Path);
}

const Asset<Picture>& BackgroundContainer::GetSprite() {
    // The picture stays in Texture, so later calls skip the lookup; while Texture is null, each
    // call tries again.
    if (!Loaded()) Texture = ObjectInPool::findOrLoadInPool<Picture>(Path);
    return Texture;
}

void BackgroundData::Describe(TypeInfo<BackgroundData>& type) {
    type.Field("All", &BackgroundData::All)
        .Field("Image", &BackgroundData::Image)
        .Field("Resizer", &BackgroundData::Resizer);
}

REGISTER_COMPONENT(BackgroundController, Component);

void BackgroundController::Describe(TypeInfo<BackgroundController>& type) {
    type.Field("Container", &BackgroundController::Container)
        .Field("BackgroundPool", &BackgroundController::BackgroundPool);
}

// Being switched off ends the fades, so each showing begins afresh.
void BackgroundController::OnEnable() {
    currentBackgroundContainer = Random::Index(Container.size());
    currentBackgroundPool = 0;
    // A fade that was cut short can leave any slot visible, so all are hidden before the first is
    // shown.
    for (const BackgroundData& slot : BackgroundPool) slot.All->SetActive(false);
    ShowCurrent();
}

void BackgroundController::PrepareBackground() {
    // Must start before the index moves on, as it fades the slot that is still current.
    Start(BackgroundPool.at(currentBackgroundPool).Resizer->Fade(false));
    currentBackgroundPool = (currentBackgroundPool + 1) % BackgroundPool.size();
    const std::size_t drawn = Random::Index(Container.size());
    // Drawing the current picture again moves on by one: of 5 pictures, a repeated 4 becomes (4 +
    // 1) % 5 = 0. A single picture just follows itself.
    currentBackgroundContainer = drawn == currentBackgroundContainer ? (drawn + 1) % Container.size() : drawn;
    ShowCurrent();
    Start(BackgroundPool[currentBackgroundPool].Resizer->Fade(true));
}

void BackgroundController::ShowCurrent() {
    const BackgroundData& slot = BackgroundPool.at(currentBackgroundPool);
    slot.Image->Picture = Container.at(currentBackgroundContainer).GetSprite();
    slot.Resizer->ResetSize();
    // OnEnable starts no fade, so its first picture needs full opacity here; after
    // PrepareBackground the fade-in takes over.
    slot.Resizer->Group->Alpha = 1;
    slot.All->SetActive(true);
}

REGISTER_COMPONENT(ResizeBackground, Component);

void ResizeBackground::Describe(TypeInfo<ResizeBackground>& type) {
    type.Field("All", &ResizeBackground::All)
        .Field("RTransform", &ResizeBackground::RTransform)
        .Field("Speed", &ResizeBackground::Speed)
        .Field("Group", &ResizeBackground::Group)
        .Field("Limit", &ResizeBackground::Limit)
        .Field("BackgroundController", &ResizeBackground::BackgroundController);
}

void ResizeBackground::ResetSize() {
    // Arms the request for the next picture again; without it the cycle would stop at this slot.
    Actived = true;
    size = 0;
    RTransform->Margin = {};
}

void ResizeBackground::OnUpdate() {
    size += Time::Delta() * static_cast<float>(Speed);
    // Half of the growth goes to each side, which keeps the picture centred: a size of 40 gives
    // margins of -20.
    const Vec2 outwards(-size / 2);
    RTransform->Margin = {outwards, outwards};
    // The size is raised before this test, so the picture keeps growing while it fades out.
    // Actived limits the request to one per showing.
    if (!Actived || size < Limit) return;
    Actived = false;
    BackgroundController->PrepareBackground();
}

Routine ResizeBackground::Fade(bool in) {
    for (float done = 0; done < 1; done += Time::Delta()) {
        Group->Alpha = in ? done : 1 - done;
        co_await EndOfFrame();
    }
    // The loop ends without writing the final value: steps of 0.3 write 0, 0.3, 0.6 and 0.9, then
    // stop at 1.2.
    Group->Alpha = in ? 1 : 0;
    All->SetActive(in);
}

} // namespace game
