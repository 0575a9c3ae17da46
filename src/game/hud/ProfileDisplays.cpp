/*
 * Copies values from the saved profile into widgets on every frame, so a change in the profile
 * appears without any notification. The badge and the tier's name come from SpriteDatabase's
 * LevelDB, and both find their entry through ListedLevel, which keeps them in step.
 */
#include "game/hud/ProfileDisplays.h"

#include "game/framework/Virtual.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

// Levels count from 0, so the tiers are 0 to 13, 14 to 27 and 28 to 41. LevelDB needs an entry for
// each of these 42 levels, because at() throws beyond its end.
constexpr int LevelsInTier = 14;
/// Every higher level wears this one's badge, and counts on in its tier.
constexpr int LastListedLevel = 41;
constexpr float ProgressOfFullBar = 200;
constexpr float SecondsForFullBar = 0.3f;

ProfileSave& Profile() {
    return Virtual::Save()->Data.Profile;
}

int ListedLevel() {
    return Clamp(Profile().Level(), 0, LastListedLevel);
}

} // namespace

REGISTER_COMPONENT(ShowMyAvatar, Component);
REGISTER_COMPONENT(ShowMyKarma, Component);
REGISTER_COMPONENT(ShowMyLevel, Component);
REGISTER_COMPONENT(ShowMyLevelIcon, Component);
REGISTER_COMPONENT(ShowMyLevelName, Component);
REGISTER_COMPONENT(ShowMyLevelProgress, Component);

void ShowMyAvatar::Describe(TypeInfo<ShowMyAvatar>& type) {
    type.Field("Here", &ShowMyAvatar::Here);
}

void ShowMyAvatar::OnUpdate() {
    Here->Picture = SpriteDatabase::instance->GetMyAvatar();
    if (Here->Picture) Here->SetEnabled(true);
}

void ShowMyKarma::Describe(TypeInfo<ShowMyKarma>& type) {
    type.Field("Name", &ShowMyKarma::Name).Field("Karma", &ShowMyKarma::Karma);
}

void ShowMyKarma::OnUpdate() {
    Name->SetText(Translate(Karma.Key(), Profile().Karma()));
}

void ShowMyLevel::Describe(TypeInfo<ShowMyLevel>& type) {
    type.Field("Name", &ShowMyLevel::Name).Field("Level", &ShowMyLevel::Level);
}

void ShowMyLevel::OnUpdate() {
    // Widened before the addition, so that adding 1 cannot overflow an int.
    Name->SetText(Translate(Level.Key(), std::int64_t{Profile().Level()} + 1));
}

void ShowMyLevelIcon::Describe(TypeInfo<ShowMyLevelIcon>& type) {
    type.Field("Icon", &ShowMyLevelIcon::Icon);
}

void ShowMyLevelIcon::OnUpdate() {
    Icon->Picture = SpriteDatabase::instance->LevelDB.at(ListedLevel()).Icon;
}

void ShowMyLevelName::Describe(TypeInfo<ShowMyLevelName>& type) {
    type.Field("Name", &ShowMyLevelName::Name);
}

void ShowMyLevelName::OnUpdate() {
    const int listed = ListedLevel();
    // The integer division finds the first level of the tier. Level 16 gives 17 - 14 = 3; level 50
    // is listed as 41, whose tier starts at 28, and gives 51 - 28 = 23.
    const std::int64_t number = std::int64_t{Profile().Level()} + 1 - listed / LevelsInTier * LevelsInTier;
    Name->SetText(SpriteDatabase::instance->LevelDB.at(listed).FullName.LastText() + " " + std::to_string(number));
}

void ShowMyLevelProgress::Describe(TypeInfo<ShowMyLevelProgress>& type) {
    type.Field("Progress", &ShowMyLevelProgress::Progress);
}

void ShowMyLevelProgress::OnUpdate() {
    // Moves at a constant speed: a progress of 50 aims at 0.25, which an empty bar reaches in
    // 0.075 seconds. Progress above 200 just fills the bar.
    Progress->FillAmount = MoveTowards(Progress->FillAmount, Clamp01(Profile().Progress / ProgressOfFullBar),
                                       Time::Delta() / SecondsForFullBar);
}

} // namespace game
