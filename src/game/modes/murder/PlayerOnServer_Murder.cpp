/*
 * Gives a player an alias and a colour from two pools. At a spawn the owner draws a key for each
 * and publishes it, the sync methods store the key, and the getters look it up in the local pool.
 * As only the key travels, the translated text comes from the reader's own pool.
 */
#include "game/modes/murder/PlayerOnServer_Murder.h"

#include "core/Random.h"

#include <algorithm>

namespace game {

namespace {

template <class Entry>
std::string DrawKey(const std::vector<Entry>& pool) {
    // Both pools need at least one entry, as at accepts no index into an empty one.
    return pool.at(Random::Index(pool.size())).Name;
}

template <class Entry>
const Entry& EntryFor(const std::vector<Entry>& pool, std::string& key) {
    // The key is the caller's mutable member, so a local draw is kept and later calls give the
    // same entry until a published key replaces it.
    if (key.empty()) key = DrawKey(pool);
    const auto found = std::ranges::find(pool, key, &Entry::Name);
    return found == pool.end() ? pool.at(0) : *found;
}

} // namespace

REGISTER_COMPONENT(PlayerOnServer_Murder, PlayerOnServer_Main);

void AliasName::Describe(TypeInfo<AliasName>& type) {
    type.Field("Name", &AliasName::Name).Field("TranslatedName", &AliasName::TranslatedName);
}

void AliasColor::Describe(TypeInfo<AliasColor>& type) {
    type.Field("Name", &AliasColor::Name).Field("Color", &AliasColor::Color);
}

void PlayerOnServer_Murder::Describe(TypeInfo<PlayerOnServer_Murder>& type) {
    type.Field("NamePool", &PlayerOnServer_Murder::NamePool)
        .Field("ColorPool", &PlayerOnServer_Murder::ColorPool)
        .State("Alias", &PlayerOnServer_Murder::GamemodeName)
        .Remote("syncGamemodePlayername", &PlayerOnServer_Murder::syncGamemodePlayername)
        .Remote("syncGamemodeColor", &PlayerOnServer_Murder::syncGamemodeColor);
}

void PlayerOnServer_Murder::DoSpawnPlayer() {
    // Nothing compares the draws, so two players can get the same alias.
    ChangeGamemodePlayername(DrawKey(NamePool));
    ChangeGamemodeColor(DrawKey(ColorPool));
    PlayerOnServer_Main::DoSpawnPlayer();
}

const AliasName& PlayerOnServer_Murder::MyGamemodeName() const {
    return EntryFor(NamePool, playerGamemodeName);
}

const AliasColor& PlayerOnServer_Murder::MyGamemodeColor() const {
    return EntryFor(ColorPool, playerGamemodeColor);
}

void PlayerOnServer_Murder::ChangeGamemodePlayername(const std::string& key) {
    // On a copy that is not the owner's, the key drawn by DoSpawnPlayer is dropped here.
    if (View()->IsMine()) Publish("syncGamemodePlayername", key);
}

void PlayerOnServer_Murder::ChangeGamemodeColor(const std::string& key) {
    if (View()->IsMine()) Publish("syncGamemodeColor", key);
}

void PlayerOnServer_Murder::syncGamemodePlayername(const std::string& key) {
    Log::Error("Change playername {}", Name());
    playerGamemodeName = key;
}

} // namespace game
