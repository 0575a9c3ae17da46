#pragma once

#include "game/inventory/ItemDataBase.h"

namespace engine {
class Sound;
}

namespace game {

/// A clue of the Murder mode. Anyone may take it; it then turns up somewhere else.
class ClueController : public ItemDataBase {
public:
    static void Describe(TypeInfo<ClueController>& type);

    void InvokeMeDown() override;

    Asset<Sound> TakeClip;

private:
    void OnStart() override;

    bool alreadyTaken = false;
};

} // namespace game
