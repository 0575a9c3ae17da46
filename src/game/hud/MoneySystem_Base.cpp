/*
 * Plays a list of coin rewards as one timed sequence and pays them into the saved profile on the
 * way. ShowMoneyInfo works out the planned length and starts StartShow, which takes the lines in
 * order: it shows the texts, credits the coins, lets Count run the number up, then moves the
 * finished line into a row. The rows are kept in Pool and used again by later shows.
 */
#include "game/hud/MoneySystem_Base.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/hud/Rows.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

// In seconds.
constexpr float OneShowTime = 5;
constexpr float EnterTime = 1;
constexpr float EndTime = 4;
constexpr float ExitTime = 1;
// With the one-second pause that follows each count, this makes up OneShowTime; change them
// together, or the length given to callers drifts from the sequence.
constexpr float CountTime = 4;
constexpr float HideTime = 2;

// The pace of the sound follows the frame rate: at 60 frames a second it plays six times a second.
constexpr int FramesBetweenCoinSounds = 10;

} // namespace

REGISTER_COMPONENT(MoneySystem_Pool_Base, Component);
REGISTER_COMPONENT(MoneySystem_Base, Component);

void MoneySystem_Text::Describe(TypeInfo<MoneySystem_Text>& type) {
    type.Field("MoneyCount", &MoneySystem_Text::MoneyCount)
        .Field("TextInfo", &MoneySystem_Text::TextInfo)
        .Field("Description", &MoneySystem_Text::Description);
}

void MoneySystem_Pool_Base::Describe(TypeInfo<MoneySystem_Pool_Base>& type) {
    type.Field("MoneyText", &MoneySystem_Pool_Base::MoneyText).Field("TextInfo", &MoneySystem_Pool_Base::TextInfo);
}

void MoneySystem_Pool_Base::Prepare(const MoneySystem_Text& line) {
    // Going first among its siblings, each new row pushes the earlier ones down.
    Object().SetSiblingIndex(0);
    Object().SetActive(true);
    MoneyText->SetText(std::to_string(TruncateToInt(line.MoneyCount)));
    TextInfo->SetText(line.TextInfo.LastText());
}

void MoneySystem_Base::Describe(TypeInfo<MoneySystem_Base>& type) {
    type.Field("All", &MoneySystem_Base::All)
        .Field("Main_MoneyCount", &MoneySystem_Base::Main_MoneyCount)
        .Field("Main_TextInfo", &MoneySystem_Base::Main_TextInfo)
        .Field("Main_DescriptionInfo", &MoneySystem_Base::Main_DescriptionInfo)
        .Field("Default", &MoneySystem_Base::Default)
        .Field("Parrent", &MoneySystem_Base::Parrent)
        .Field("AnimatorSystem", &MoneySystem_Base::AnimatorSystem)
        .Field("Source", &MoneySystem_Base::Source)
        .Field("ShowClip", &MoneySystem_Base::ShowClip)
        .Field("ExitClip", &MoneySystem_Base::ExitClip)
        .Field("MoneyAddClip", &MoneySystem_Base::MoneyAddClip)
        .Field("EndMoneyAddClip", &MoneySystem_Base::EndMoneyAddClip)
        .Action("StopShowNaw", &MoneySystem_Base::StopShowNaw);
}

void MoneySystem_Base::OnCreate() {
    instance = this;
    All->SetActive(false);
}

float MoneySystem_Base::ShowMoneyInfo(std::vector<MoneySystem_Text> lines, std::function<void()> onEnd) {
    if (lines.empty()) {
        // Runs inside this call, before the caller has the returned length.
        if (onEnd) onEnd();
        return 0;
    }
    // Three lines plan for 3 * 5 + 1 + 4 + 1 = 21 seconds. The size has to be read here, before
    // the list is moved into the routine.
    const float length = static_cast<float>(lines.size()) * OneShowTime + EnterTime + EndTime + ExitTime;
    Start(StartShow(std::move(lines), std::move(onEnd)));
    return length;
}

// Takes its arguments by value, so that the list and the callback live in the routine itself
// across its waits.
Routine MoneySystem_Base::StartShow(std::vector<MoneySystem_Text> lines, std::function<void()> onEnd) {
    Source->PlayOnce(ShowClip);
    UpdateMainMoneyShow(0);
    All->SetActive(true);
    GrowPool(Pool, lines.size(), Default, Parrent);
    // Rows used by an earlier show may still be active.
    for (const auto& row : Pool) row->Object().SetActive(false);
    AnimatorSystem->SetTrigger("Start");
    ShowLine(lines.front());
    co_await Seconds(EnterTime);

    float total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ShowLine(lines[i]);
        // The whole amount is credited before the animation, so the number on screen plays no part
        // in what is paid.
        Virtual::Save()->Data.Profile.SilverCoins += lines[i].MoneyCount;
        co_await Count(total, lines[i].MoneyCount);
        total += lines[i].MoneyCount;
        co_await Seconds(1);
        // The last line stays in the main display, so one row fewer than there are lines is
        // filled.
        if (i + 1 < lines.size()) Pool[i]->Prepare(lines[i]);
    }

    co_await Seconds(EndTime);
    Source->PlayOnce(ExitClip);
    AnimatorSystem->SetTrigger("Stop");
    co_await Seconds(HideTime);
    All->SetActive(false);
    if (onEnd) onEnd();
}

// Follows the clock, so a count takes the same time at any frame rate. From 50 with an amount of
// 30, one second in gives 50 + 30 * 1 / 4 = 57.5, shown as 57. An amount of 0 skips the loop and
// goes straight to the final value and sound.
Routine MoneySystem_Base::Count(float from, float amount) {
    const bool audible = MonoExtensions::GetBool("AddCoinSoundEnabled", true);
    const double start = Time::Now();
    for (int frame = 0; amount != 0 && Time::Now() < start + CountTime; ++frame) {
        if (audible && frame % FramesBetweenCoinSounds == 0) Source->PlayOnce(MoneyAddClip);
        UpdateMainMoneyShow(from + amount * (Time::Now() - start) / CountTime);
        co_await NextFrame();
    }
    // The last pass of the loop falls short of the full time, so the exact sum is set here.
    UpdateMainMoneyShow(from + amount);
    if (audible) Source->PlayOnce(EndMoneyAddClip);
}

void MoneySystem_Base::ShowLine(const MoneySystem_Text& line) {
    const auto& descriptions = line.Description;
    Main_TextInfo->SetText(line.TextInfo.LastText());
    // The check for an empty list has to come before the random pick, which needs at least one
    // entry.
    Main_DescriptionInfo->SetText(descriptions.empty() ? ""
                                                       : descriptions[Random::Index(descriptions.size())].LastText());
}

void MoneySystem_Base::UpdateMainMoneyShow(double value) {
    Main_MoneyCount->SetText(std::to_string(TruncateToInt(value)));
}

} // namespace game
