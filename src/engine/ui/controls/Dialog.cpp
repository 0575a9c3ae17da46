#include "engine/ui/controls/Dialog.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// The frame in which a dialog took Escape, so that a hook after it does not see the key as free.
std::uint64_t takenFrame = ~std::uint64_t{0};

int OrderOf(const Dialog& dialog) {
    const Ref<Canvas> canvas = dialog.Get<Canvas>();
    return canvas ? canvas->Order : 0;
}

/// The open dialog drawn over the others: the highest order, and of equals the last in the tree.
Ref<Dialog> Topmost() {
    Ref<Dialog> top;
    for (const Ref<Dialog>& dialog : Scenes::FindAll<Dialog>())
        if (dialog->IsRunning() && (!top || OrderOf(*dialog) >= OrderOf(*top))) top = dialog;
    return top;
}

} // namespace

REGISTER_COMPONENT(Dialog, Component);

void Dialog::Describe(TypeInfo<Dialog>& type) {
    type.Field("Cancelled", &Dialog::Cancelled);
}

bool Dialog::HoldsEscape() {
    return takenFrame == Time::Frame() || Topmost();
}

void Dialog::OnEnable() {
    shownFrame = Time::Frame();
}

void Dialog::OnLateUpdate() {
    // A dialog that the key itself opened, such as a menu, stays open.
    if (!Input::WasPressed(KeyCode::Escape) || takenFrame == Time::Frame() || shownFrame == Time::Frame()) return;
    if (Topmost() != this) return;
    takenFrame = Time::Frame();
    Cancelled.Raise();
}

} // namespace engine
