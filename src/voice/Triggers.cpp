/*
 * Answers which rooms a set of tokens opens, by scanning a shared list of the triggers that are
 * enabled now. Triggers join the list when enabled and leave it when disabled; room names, tokens
 * and kinds are read afresh at each query, so a change to them counts from the next query on.
 */
#include "voice/Triggers.h"

#include <algorithm>

namespace voice {
namespace {

std::vector<Ref<RoomTrigger>> runningTriggers;

} // namespace

REGISTER_COMPONENT(RoomTrigger, Component);
REGISTER_COMPONENT(BroadcastTrigger, RoomTrigger);
REGISTER_COMPONENT(ReceiptTrigger, RoomTrigger);

void RoomTrigger::Describe(TypeInfo<RoomTrigger>& type) {
    type.Field("RoomName", &RoomTrigger::RoomName);
}

bool RoomTrigger::Opens(const TypeTable& kind, const voice::Tokens& held) const {
    const bool open = Tokens.empty() || std::any_of(Tokens.begin(), Tokens.end(),
                                                    [&](const std::string& token) { return held.contains(token); });
    return open && !RoomName.empty() && Type().IsA(kind);
}

void RoomTrigger::OpenRooms(const TypeTable& kind, const voice::Tokens& held, Rooms& rooms) {
    const auto opened = [&](const std::string& room) {
        return std::any_of(runningTriggers.begin(), runningTriggers.end(), [&](const Ref<RoomTrigger>& trigger) {
            return trigger->RoomName == room && trigger->Opens(kind, held);
        });
    };
    // The set can stay if it lacks no opened room and holds no other. Going from {A} to {A, B},
    // the first check fails on B; going from {A, B} to {A}, the second does.
    const bool unchanged = std::all_of(runningTriggers.begin(), runningTriggers.end(),
                                       [&](const Ref<RoomTrigger>& trigger) {
                                           return !trigger->Opens(kind, held) || rooms.contains(trigger->RoomName);
                                       }) &&
                           std::all_of(rooms.begin(), rooms.end(), opened);
    if (unchanged) return;
    rooms.clear();
    for (const Ref<RoomTrigger>& trigger : runningTriggers)
        if (trigger->Opens(kind, held)) rooms.insert(trigger->RoomName);
}

void RoomTrigger::OnEnable() {
    runningTriggers.emplace_back(this);
}

void RoomTrigger::OnDisable() {
    std::erase(runningTriggers, this);
}

} // namespace voice
