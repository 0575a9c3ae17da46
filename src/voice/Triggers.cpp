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

Rooms RoomTrigger::OpenRooms(const TypeTable& kind, const voice::Tokens& held) {
    Rooms rooms;
    for (const Ref<RoomTrigger>& trigger : runningTriggers) {
        const voice::Tokens& wanted = trigger->Tokens;
        const bool open = wanted.empty() || std::any_of(wanted.begin(), wanted.end(),
                                                        [&](const std::string& token) { return held.contains(token); });
        if (open && !trigger->RoomName.empty() && trigger->Type().IsA(kind)) rooms.insert(trigger->RoomName);
    }
    return rooms;
}

void RoomTrigger::OnEnable() {
    runningTriggers.emplace_back(this);
}

void RoomTrigger::OnDisable() {
    std::erase(runningTriggers, this);
}

} // namespace voice
