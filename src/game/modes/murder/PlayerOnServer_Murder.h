#pragma once

#include "game/match/PlayerOnServer_Main.h"

namespace game {

/// A name to play under. `Name` is what travels between players.
struct AliasName {
    static void Describe(TypeInfo<AliasName>& type);

    std::string Name;
    TranslatedText TranslatedName;
};

/// A colour for that name.
struct AliasColor {
    static void Describe(TypeInfo<AliasColor>& type);

    std::string Name;
    core::Color Color;
};

/// A player who goes by a new alias in each round, so that names give nobody away.
class PlayerOnServer_Murder : public PlayerOnServer_Main {
public:
    static void Describe(TypeInfo<PlayerOnServer_Murder>& type);

    std::string GamemodeName() const override { return MyGamemodeName().TranslatedName.LastText(); }
    void DoSpawnPlayer() override;
    /// Each is drawn locally until the owner has sent one. An unknown key gives the pool's first entry.
    const AliasName& MyGamemodeName() const;
    const AliasColor& MyGamemodeColor() const;
    /// For the owner.
    void ChangeGamemodePlayername(const std::string& key);
    void ChangeGamemodeColor(const std::string& key);

    std::vector<AliasName> NamePool;
    std::vector<AliasColor> ColorPool;

private:
    void syncGamemodePlayername(const std::string& key);
    void syncGamemodeColor(const std::string& key) { playerGamemodeColor = key; }

    mutable std::string playerGamemodeName;
    mutable std::string playerGamemodeColor;
};

} // namespace game
