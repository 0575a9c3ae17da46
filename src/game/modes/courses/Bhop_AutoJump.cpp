/*
 * Simulates a held jump key on the character's input while the switch is on, with a fresh press at
 * each repeat interval and one release when it goes off.
 */
#include "game/modes/courses/Bhop_AutoJump.h"

#include "game/character/Mobile.h"

#include <utility>

namespace game {

REGISTER_COMPONENT(Bhop_AutoJump, Component);

namespace {
const std::string JumpKey = "Space";
} // namespace

void Bhop_AutoJump::Describe(TypeInfo<Bhop_AutoJump>& type) {
    type.Field("JumpActive", &Bhop_AutoJump::JumpActive)
        .Field("Mobile", &Bhop_AutoJump::Mobile)
        .Field("JumpRepeatTime", &Bhop_AutoJump::JumpRepeatTime)
        .Field("JumpActiveIcon", &Bhop_AutoJump::JumpActiveIcon)
        .Action("ChangeJumpState", &Bhop_AutoJump::ChangeJumpState);
}

void Bhop_AutoJump::ChangeJumpState() {
    JumpActive = !JumpActive;
    JumpActiveIcon->SetActive(JumpActive);
}

void Bhop_AutoJump::OnUpdate() {
    if (!JumpActive) {
        // The exchange releases the key once; later frames with the switch off leave it alone.
        if (std::exchange(Jumped, false)) Mobile->SetKeyUp(JumpKey);
        return;
    }
    if (Time::Now() > LastJumpTime) {
        Mobile->SetKeyDown(JumpKey);
        // With 0.05, a press at 10.00 makes the next one due in the first frame after 10.05.
        LastJumpTime = Time::Now() + JumpRepeatTime;
    }
    Mobile->SetKey(JumpKey);
    Jumped = true;
}

} // namespace game
