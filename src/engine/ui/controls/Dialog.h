#pragma once

#include "engine/scene/ActionEvent.h"

namespace engine {

/// A window over the screen. While one is open, Escape is its own: the topmost raises `Cancelled`, and nothing behind
/// it takes the key.
class Dialog final : public Component {
public:
    static void Describe(TypeInfo<Dialog>& type);

    /// Whether Escape belongs to a dialog in this frame: one is open, or one closed on it.
    static bool HoldsEscape();

    /// What Escape does; often the same as the dialog's cancel button.
    ActionEvent<> Cancelled;

private:
    void OnEnable() override;
    /// Late, so that the hooks of this frame still see the dialog that the key closes.
    void OnLateUpdate() override;

    std::uint64_t shownFrame = ~std::uint64_t{0};
};

} // namespace engine
