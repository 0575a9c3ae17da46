/*
 * Keeps the tables through which components and records are read, written and called by name.
 * Registration merely notes a component type; Types::Of builds its table on first request, from a
 * copy of the base's table that the type's own Describe then extends or overrides. Record tables
 * are made separately, under a lock. Tables stay at a fixed address once built, so callers may
 * hold references and compare types by pointer.
 */
#include "engine/scene/TypeInfo.h"

#include "core/Text.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

/// A member that cannot be read keeps the default that its object was made with; each repair is named by its path.
void ReadLeniently(const FieldInfo& field, void* object, const std::string& name, const Json& json,
                   const ReadContext& context) {
    // Reading a nested record may add lines of its own, so the count taken here marks where this
    // field's lines begin. For a field "Slots", a line "Count: was empty" becomes "Slots.Count:
    // was empty", while one that starts with a colon gets just "Slots" in front.
    const std::size_t before = context.Repairs ? context.Repairs->size() : 0;
    try {
        field.Read(object, json, context);
    } catch (const std::exception& error) {
        detail::Repaired(context, fmt::format("put back to its default, as {}", error.what()));
    }
    if (!context.Repairs) return;
    for (std::size_t i = before; i < context.Repairs->size(); ++i) {
        std::string& line = (*context.Repairs)[i];
        line.insert(0, line.starts_with(':') ? name : name + ".");
    }
}

template <class Info>
const Info* FindByName(const std::vector<std::shared_ptr<const Info>>& entries, std::string_view name) {
    for (const auto& entry : entries)
        if (entry->Name == name) return entry.get();
    return nullptr;
}

/// An entry that a derived type declares again takes the inherited one's place.
template <class Info, class Same>
void Put(std::vector<std::shared_ptr<const Info>>& entries, std::string_view name, std::unique_ptr<Info> entry,
         Same same) {
    entry->Name = name;
    const auto inherited = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& other) { return other->Name == name && same(*other, *entry); });
    // Replacing keeps the inherited position: A and B with A declared again stay in the order A,
    // B. The base's table shares these entries but has its own list, so it still holds the old
    // one.
    if (inherited == entries.end())
        entries.push_back(std::move(entry));
    else
        *inherited = std::move(entry);
}

constexpr auto AnyOfThatName = [](const auto&, const auto&) { return true; };

struct Registration {
    std::string_view Name;
    const std::type_info* Type;
    const std::type_info* Base;
    void (*Describe)(TypeTable&);
    std::unique_ptr<Component> (*Create)();
    /// Built on first use, since types register in no particular order.
    std::optional<TypeTable> Table;
};

// A static inside a function is built on the first call, so registrations that run during static
// initialization find it ready in whichever file comes first. Component has no base and is entered
// here by hand. References to the map's elements survive later insertions, which Types::Of depends
// on.
std::unordered_map<std::type_index, Registration>& Registry() {
    static std::unordered_map<std::type_index, Registration> registry{
        {typeid(Component), {"Component", &typeid(Component), nullptr, &detail::Describe<Component>, nullptr, {}}}};
    return registry;
}

} // namespace

bool RemoteInfo::Accepts(std::span<const std::any> arguments) const {
    // The four-iterator form also compares the lengths. Types must match exactly: an int argument
    // does not fit a 64-bit parameter, as nothing is converted.
    return std::equal(Parameters.begin(), Parameters.end(), arguments.begin(), arguments.end(),
                      [](std::type_index parameter, const std::any& argument) { return parameter == argument.type(); });
}

const FieldInfo* TypeTable::FindField(std::string_view name) const {
    return FindByName(Fields, name);
}

const StateInfo* TypeTable::FindState(std::string_view name) const {
    return FindByName(States, name);
}

const ActionInfo* TypeTable::FindAction(std::string_view name) const {
    return FindByName(Actions, name);
}

const RemoteInfo* TypeTable::FindRemote(std::string_view name, std::span<const std::any> arguments) const {
    for (const auto& remote : Remotes)
        if (remote->Name == name && remote->Accepts(arguments)) return remote.get();
    return nullptr;
}

bool TypeTable::IsA(const TypeTable& other) const {
    // Comparing addresses is enough, because a component type has a single table.
    return this == &other || (Base && Base->IsA(other));
}

void TypeTable::Read(void* object, const Json& json, const ReadContext& context) const {
    for (const auto& member : json.Members()) {
        const FieldInfo* field = FindField(member.first);
        // Writing the field's present value shows whether null is a proper value for it. If so,
        // the null is no loss and is passed over below without a report.
        if (field && context.Repairing() && member.second.IsNull() && !field->Write(object).IsNull()) {
            // Nothing stored where a value belongs: the player's value is lost, which they must hear of.
            context.Repairs->push_back(member.first + ": was empty, so it was put back to its default");
            continue;
        }
        // Lenient reading skips unknown members and nulls. Strict reading skips just "note", so a
        // misspelled "Sped" throws and lists the known fields, and a null goes on to the field's
        // own reader.
        if (context.Lenient ? !field || member.second.IsNull() : member.first == "note") continue;
        if (!field) {
            std::string known;
            for (const auto& other : Fields) known.append(" ").append(other->Name);
            throw ContentError(fmt::format("{}: there is no such field; there are:{}", member.first, known));
        }
        if (context.Repairing())
            ReadLeniently(*field, object, member.first, member.second, context);
        else
            Within(member.first, [&] { field->Read(object, member.second, context); });
    }
}

Json TypeTable::Write(const void* object) const {
    Json::Object members;
    for (const auto& field : Fields) members.emplace_back(field->Name, field->Write(object));
    return members;
}

void TypeTable::Relink(void* object, const CloneMap& map) const {
    for (const auto& field : Fields) field->Relink(object, map);
}

void TypeTable::Add(std::string_view name, std::unique_ptr<FieldInfo> field) {
    Put(Fields, name, std::move(field), AnyOfThatName);
}

void TypeTable::Add(std::string_view name, std::unique_ptr<StateInfo> state) {
    Put(States, name, std::move(state), AnyOfThatName);
}

void TypeTable::Add(std::string_view name, std::unique_ptr<ActionInfo> action) {
    Put(Actions, name, std::move(action), AnyOfThatName);
}

void TypeTable::Add(std::string_view name, std::unique_ptr<RemoteInfo> remote) {
    // Overloads with other parameters stand side by side; the same name and parameters replace the
    // inherited method. A leading RemoteCaller is not among Parameters, so it does not tell two
    // methods apart.
    Put(Remotes, name, std::move(remote),
        [](const RemoteInfo& a, const RemoteInfo& b) { return a.Parameters == b.Parameters; });
}

const TypeTable& Types::Of(const std::type_info& type) {
    const auto found = Registry().find(type);
    if (found == Registry().end()) throw std::logic_error(TypeName(type) + " lacks its REGISTER_COMPONENT line");
    Registration& registration = found->second;
    if (registration.Table) return *registration.Table;

    const TypeTable* base = registration.Base ? &Of(*registration.Base) : nullptr;
    // The copy brings the inherited entries along with the base's Name, Base and Create, so those
    // three must be set again; otherwise an abstract type could create its base. Describe runs
    // last, so that its entries override the inherited ones.
    TypeTable& table = registration.Table.emplace(base ? *base : TypeTable());
    table.Name = registration.Name;
    table.Base = base;
    table.Create = registration.Create;
    registration.Describe(table);
    return table;
}

const std::vector<const TypeTable*>& Types::All() {
    // Runs once and builds the tables of all types registered by then. A type registered after the
    // first call would be missing, so that call belongs after static initialization.
    static const std::vector<const TypeTable*> all = [] {
        std::vector<const TypeTable*> tables;
        for (const auto& entry : Registry()) tables.push_back(&Of(*entry.second.Type));
        std::sort(tables.begin(), tables.end(), [](const auto* a, const auto* b) { return a->Name < b->Name; });
        // Sorting puts equal names next to each other. Two classes in different namespaces can
        // clash here, as names carry no namespace.
        const auto twin = std::adjacent_find(tables.begin(), tables.end(),
                                             [](const auto* a, const auto* b) { return a->Name == b->Name; });
        if (twin != tables.end())
            throw std::logic_error(fmt::format("two component types are named {}", (*twin)->Name));
        return tables;
    }();
    return all;
}

const TypeTable* Types::Find(std::string_view name) {
    const auto found = std::lower_bound(All().begin(), All().end(), name,
                                        [](const TypeTable* table, std::string_view key) { return table->Name < key; });
    // The lower bound is the first name not less than the key, so it may be another name or the
    // end.
    return found != All().end() && (*found)->Name == name ? *found : nullptr;
}

void detail::StartOn(Component& component, Routine routine) {
    component.Start(std::move(routine));
}

ReadContext detail::ContextOf(Component& component) {
    return {.Object = &component.Object()};
}

const TypeTable& detail::MakeRecordTable(void (*describe)(TypeTable&)) {
    // Stored records are also read on worker threads.
    static std::mutex mutex;
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay valid.
    static std::deque<TypeTable> tables;
    std::scoped_lock lock(mutex);
    // The lock is held meanwhile, so a record's Describe must not ask for another record table.
    // Field does not: a nested record's table is fetched when the field is read, written or
    // relinked.
    describe(tables.emplace_back());
    return tables.back();
}

bool detail::RegisterComponent(std::string_view name, const std::type_info& type, const std::type_info& base,
                               void (*describe)(TypeTable&), std::unique_ptr<Component> (*create)()) {
    // The base is not looked up yet, since it may register later. A type that is already present
    // keeps its first entry, and the result is false.
    return Registry().emplace(type, Registration{name, &type, &base, describe, create, {}}).second;
}

} // namespace engine
