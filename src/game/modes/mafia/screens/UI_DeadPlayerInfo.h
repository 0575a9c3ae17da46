#pragma once

#include "game/modes/mafia/screens/InspectScreen.h"

namespace game {

class DeadPlayer_Info;
class UI_DeadPlayerHelper;

/// Identifies a body for everyone, and lists what can be learnt from it.
class UI_DeadPlayerInfo : public InspectScreen {
public:
    static void Describe(TypeInfo<UI_DeadPlayerInfo>& type);

    void SetMenuActive(bool open) override;
    /// Marks an entry, and shows its description.
    void SelectThis(int index);

    std::vector<Ref<UI_DeadPlayerHelper>> UI_List_Pool;
    Ref<Text> BodyName, ShowText;

private:
    void Hited(const SceneObject& target) override;
    bool Follow() override { return static_cast<bool>(CurrentDeadPlayer); }
    void PrepareEntries();

    Ref<DeadPlayer_Info> CurrentDeadPlayer;
};

} // namespace game
