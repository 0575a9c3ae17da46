#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TranslatedText.h"

namespace game {

class DeadPlayer_Info;
class PlayerOnServer_Main;
class UI_DeadPlayerInfo;
class WeaponController;

/// One finding on the body screen.
class UI_DeadPlayerHelper : public Component {
public:
    static void Describe(TypeInfo<UI_DeadPlayerHelper>& type);

    /// Fills the entry; false when the body has nothing to say about it. The player may have left.
    virtual bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) = 0;
    void SelectThis();

    Ref<game::UI_DeadPlayerInfo> UI_DeadPlayerInfo;
    /// The mark of the selected entry.
    Ref<Image> Select;
    /// The figure or letter on the entry, for those that have one.
    Ref<Text> TextInfo;

    /// Its place in the screen's list.
    int Number = 0;
    /// Its description.
    std::string ShowText;

protected:
    /// Writes the time since the death into `TextInfo`.
    void ShowAge(const DeadPlayer_Info& body) const;
};

/// The player's face.
class UI_DeadPlayer_Avatar : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_Avatar>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    Ref<Image> Icon;
};

/// What is said about a body of one role.
struct RoleToName {
    static void Describe(TypeInfo<RoleToName>& type);

    std::string Role;
    TranslatedText Text;
};

/// The player's role.
class UI_DeadPlayer_Role : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_Role>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    Ref<Image> RoleBackground;
    std::vector<RoleToName> RoleList;
};

/// What killed them, unless it was a fall or the map.
class UI_DeadPlayer_Weapon : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_Weapon>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    Ref<Image> Icon;
    Ref<SceneObject> Weapon_Fire;
    TranslatedText WeaponInfo, WeaponFireInfo;
    Ref<game::WeaponController> WeaponController;
};

/// How long ago they died.
class UI_DeadPlayer_DeadTime : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_DeadTime>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    TranslatedText DeadTimeInfo;
};

/// How much longer the killer's trace can be scanned.
class UI_DeadPlayer_DNA : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_DNA>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    TranslatedText DNAInfo;
};

/// That they wore armour.
class UI_DeadPlayer_Armor : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_Armor>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    TranslatedText ArmorInfo;
};

/// The right wire of the last bomb that they planted.
class UI_DeadPlayer_BombWire : public UI_DeadPlayerHelper {
public:
    static void Describe(TypeInfo<UI_DeadPlayer_BombWire>& type);
    bool Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info& body) override;

    std::vector<TranslatedText> TextInfoForWire;
};

} // namespace game
