#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/TranslatedText.h"
#include "network/VelmoraSyncView.h"

namespace game {

class Murder_PlayerRoleItems;

/// Counts the clues that the player has found, and awards the gun for enough of them, once.
class MurderClueController : public Component {
public:
    static void Describe(TypeInfo<MurderClueController>& type);

    /// The local player's.
    static inline Ref<MurderClueController> instance;

    void AddClue();
    std::string ShowName() const { return ClueNameTranslator.LastText(); }

    Ref<VelmoraSyncView> RView;
    Ref<Murder_PlayerRoleItems> RoleItems;
    int ClueCountToGetGun = 3;
    Asset<Picture> Icon;
    TranslatedText ClueNameTranslator;
    /// With the count, and the number needed.
    TranslatedText ClueAdded;

    int ClueCount = 0;
    bool MagnumGeted = false;

private:
    void OnStart() override;
};

} // namespace game
