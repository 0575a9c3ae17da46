/*
 * Gives tracked objects their identity: each takes a slot in one shared table, and a handle stays
 * alive only while its generation matches the slot's. Construction pops a free slot or adds one,
 * and `Untrack` raises the generation, which kills the handles already given out.
 */
#include "core/Ref.h"

#include "core/Text.h"

#include <vector>

namespace core {

MissingReference::MissingReference(const std::type_info& type)
    : std::runtime_error("the " + TypeName(type) + " is missing or destroyed") {}

struct Tracked::Table {
    std::vector<Slot> Slots;
    std::vector<std::uint32_t> Free;

    static Table& Get() {
        // Never destroyed: static objects hold handles.
        static Table* table = new Table;
        return *table;
    }
};

Tracked::Slot* Tracked::slots = nullptr;

Tracked::Tracked() {
    Table& table = Table::Get();
    if (table.Free.empty()) {
        // Slots start at generation 1, because `Find` reads 0 as the empty handle.
        table.Free.push_back(static_cast<std::uint32_t>(table.Slots.size()));
        table.Slots.push_back({nullptr, 1});
        // Growing the vector may move its slots, so the shared pointer is taken afresh.
        slots = table.Slots.data();
    }
    id = {table.Free.back(), slots[table.Free.back()].Generation};
    table.Free.pop_back();
    slots[id.Slot].Object = this;
}

Tracked::~Tracked() {
    Untrack();
}

void Tracked::Untrack() {
    Slot& slot = slots[id.Slot];
    // The destructor calls this again after an early `Untrack`; by then the slot may belong to
    // another object, which must stay untouched.
    if (slot.Generation != id.Generation) return;
    slot.Object = nullptr;
    // A slot whose generations are used up is retired rather than wrapped round.
    if (++slot.Generation != 0) Table::Get().Free.push_back(id.Slot);
}

} // namespace core
