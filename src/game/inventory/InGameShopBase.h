#pragma once

#include "game/Game.h"

namespace game {

/// A character's role shop.
class InGameShopBase : public Component {
public:
    /// For the character's owner.
    virtual void SetCredits(int credits) { CreditsReal = credits; }

    int CreditsReal = 0;
};

} // namespace game
