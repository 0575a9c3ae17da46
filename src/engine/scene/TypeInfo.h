#pragma once

#include "engine/content/Codec.h"
#include "engine/scene/Routine.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// A value that content sets and cloning copies. `object` is the `Component*` or the record's address.
class FieldInfo {
public:
    virtual ~FieldInfo() = default;
    virtual void Read(void* object, const Json& json, const ReadContext& context) const = 0;
    virtual Json Write(const void* object) const = 0;
    virtual void Copy(const void* from, void* to) const = 0;
    virtual void Relink(void* object, const CloneMap& map) const = 0;

    std::string_view Name;
};

/// A run-time value that the test driver can read.
class StateInfo {
public:
    virtual ~StateInfo() = default;
    virtual Json Write(Component& component) const = 0;

    std::string_view Name;
};

/// A method that widgets, timers and the test driver call by name, with at most one argument.
class ActionInfo {
public:
    virtual ~ActionInfo() = default;
    virtual void Call(Component& component, const Json& argument) const = 0;
    /// Throws when the argument could not be passed.
    virtual void Check(Component& component, const Json& argument) const = 0;

    std::string_view Name;
    bool TakesArgument = false;
};

/// Who made a remote call, as the network knows him. A remote method whose first parameter takes one is given it;
/// the arguments that travel follow.
struct RemoteCaller {
    std::uint64_t PlayerID = 0;
};

/// Who may make a remote call that comes from another player. A call that this program makes runs in any case.
struct RemoteRule {
    enum class Callers : std::uint8_t { Anyone, Master, Owner };

    Callers From = Callers::Anyone;
    /// The argument that names the caller, an unsigned 64-bit player ID that must be his own; -1 for none.
    int CallerArgument = -1;
};

/// Only the master client may make the call.
inline constexpr RemoteRule FromMaster{RemoteRule::Callers::Master};
/// Only the owner of the view may make the call; the master, for a view of the room's.
inline constexpr RemoteRule FromOwner{RemoteRule::Callers::Owner};
/// Anyone may make the call, in his own name only: the argument at that position is the caller's player ID.
constexpr RemoteRule InOwnName(int argument) {
    return {RemoteRule::Callers::Anyone, argument};
}

/// A method that other players can call. Several may share a name when their parameters differ.
class RemoteInfo {
public:
    virtual ~RemoteInfo() = default;
    /// True when the arguments' types are exactly the parameters'.
    bool Accepts(std::span<const std::any> arguments) const;
    virtual void Call(Component& component, std::span<const std::any> arguments,
                      const RemoteCaller& caller = {}) const = 0;

    std::string_view Name;
    /// Those that travel, without the caller.
    std::vector<std::type_index> Parameters;
    RemoteRule Rule;
};

/// The one table of a component type or a record, inherited entries included.
class TypeTable {
public:
    const FieldInfo* FindField(std::string_view name) const;
    const StateInfo* FindState(std::string_view name) const;
    const ActionInfo* FindAction(std::string_view name) const;
    const RemoteInfo* FindRemote(std::string_view name, std::span<const std::any> arguments) const;

    /// True for that type and for every type derived from it.
    bool IsA(const TypeTable& other) const;

    void Read(void* object, const Json& json, const ReadContext& context) const;
    Json Write(const void* object) const;
    void Relink(void* object, const CloneMap& map) const;

    void Add(std::string_view name, std::unique_ptr<FieldInfo> field);
    void Add(std::string_view name, std::unique_ptr<StateInfo> state);
    void Add(std::string_view name, std::unique_ptr<ActionInfo> action);
    void Add(std::string_view name, std::unique_ptr<RemoteInfo> remote);

    /// The class name without its namespace; empty for a record.
    std::string_view Name;
    const TypeTable* Base = nullptr;
    /// Null for an abstract component and for a record.
    std::unique_ptr<Component> (*Create)() = nullptr;

    std::vector<std::shared_ptr<const FieldInfo>> Fields;
    std::vector<std::shared_ptr<const StateInfo>> States;
    std::vector<std::shared_ptr<const ActionInfo>> Actions;
    std::vector<std::shared_ptr<const RemoteInfo>> Remotes;
};

/// The registered component types.
namespace Types {
/// Sorted by name.
const std::vector<const TypeTable*>& All();
const TypeTable* Find(std::string_view name);
/// Throws when the type was never registered.
const TypeTable& Of(const std::type_info& type);
} // namespace Types

namespace detail {

void StartOn(Component& component, Routine routine);
ReadContext ContextOf(Component& component);

template <class T>
T& Cast(const void* object) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T&>(*static_cast<Component*>(const_cast<void*>(object)));
    else
        return *static_cast<T*>(const_cast<void*>(object));
}

/// Calls a method; one that is a routine is started on its component.
template <class T, class Method, class... Args>
void CallMethod(Component& component, Method method, Args&&... args) {
    T& self = static_cast<T&>(component);
    if constexpr (std::is_same_v<decltype((self.*method)(args...)), Routine>)
        StartOn(component, (self.*method)(args...));
    else
        (self.*method)(args...);
}

template <class T, class Value>
struct MemberField final : FieldInfo {
    explicit MemberField(Value T::*member) : Member(member) {}
    void Read(void* object, const Json& json, const ReadContext& context) const override {
        Codec<Value>::Read(json, Cast<T>(object).*Member, context);
    }
    Json Write(const void* object) const override { return Codec<Value>::Write(Cast<T>(object).*Member); }
    void Copy(const void* from, void* to) const override { Cast<T>(to).*Member = Cast<T>(from).*Member; }
    void Relink(void* object, const CloneMap& map) const override { engine::Relink(Cast<T>(object).*Member, map); }

    Value T::*Member;
};

template <class T, class Getter>
struct GetterState final : StateInfo {
    explicit GetterState(Getter getter) : Get(getter) {}
    Json Write(Component& component) const override { return ToJson(std::invoke(Get, static_cast<T&>(component))); }

    Getter Get;
};

template <class T, class Method, class... Params>
struct MethodAction final : ActionInfo {
    explicit MethodAction(Method method) : Pointer(method) { TakesArgument = sizeof...(Params) == 1; }
    void Call(Component& component, [[maybe_unused]] const Json& argument) const override {
        CallMethod<T>(component, Pointer, Argument<Params>(component, argument)...);
    }
    void Check([[maybe_unused]] Component& component, [[maybe_unused]] const Json& argument) const override {
        (Argument<Params>(component, argument), ...);
    }
    template <class Param>
    static Param Argument(Component& component, const Json& json) {
        Param value{};
        Codec<Param>::Read(json, value, ContextOf(component));
        return value;
    }

    Method Pointer;
};

template <class T, class Method, bool TakesCaller, class... Params>
struct MethodRemote final : RemoteInfo {
    MethodRemote(Method method, RemoteRule rule) : Pointer(method) {
        Parameters = {typeid(Params)...};
        Rule = rule;
        const bool names = rule.CallerArgument >= 0;
        if (names && (rule.CallerArgument >= std::ssize(Parameters) ||
                      Parameters[static_cast<std::size_t>(rule.CallerArgument)] != typeid(std::uint64_t)))
            throw std::logic_error("a remote method's caller is named by an unsigned 64-bit argument");
    }
    void Call(Component& component, std::span<const std::any> arguments,
              [[maybe_unused]] const RemoteCaller& caller) const override {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (TakesCaller)
                CallMethod<T>(component, Pointer, caller, std::any_cast<const Params&>(arguments[I])...);
            else
                CallMethod<T>(component, Pointer, std::any_cast<const Params&>(arguments[I])...);
        }
        (std::index_sequence_for<Params...>());
    }

    Method Pointer;
};

template <class... Types>
struct TypeList {};

/// The entry of a method, which may take its caller first.
template <class T, class Method, class... Params>
std::unique_ptr<RemoteInfo> MakeRemote(Method method, RemoteRule rule, TypeList<Params...>) {
    return std::make_unique<MethodRemote<T, Method, false, Params...>>(method, rule);
}
template <class T, class Method, class... Params>
std::unique_ptr<RemoteInfo> MakeRemote(Method method, RemoteRule rule, TypeList<RemoteCaller, Params...>) {
    return std::make_unique<MethodRemote<T, Method, true, Params...>>(method, rule);
}

} // namespace detail

/// What a type's `static void Describe(TypeInfo<T>& type)` fills in. Names must be string literals.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeTable& table) : table(table) {}

    /// A value set by content and copied by cloning. A record lists its base's fields itself.
    template <class Value, class Class>
    TypeInfo& Field(std::string_view name, Value Class::*member) {
        table.Add(name, std::unique_ptr<FieldInfo>(new detail::MemberField<T, Value>(member)));
        return *this;
    }

    /// A run-time value for the test driver: a data member, a getter, or a function of the component.
    template <class Getter>
    TypeInfo& State(std::string_view name, Getter getter) {
        table.Add(name, std::unique_ptr<StateInfo>(new detail::GetterState<T, Getter>(getter)));
        return *this;
    }

    /// A method with at most one parameter, for widgets and timed invocations.
    template <class Result, class Class, class... Params>
    TypeInfo& Action(std::string_view name, Result (Class::*method)(Params...)) {
        return AddAction<decltype(method), Params...>(name, method);
    }
    template <class Result, class Class, class... Params>
    TypeInfo& Action(std::string_view name, Result (Class::*method)(Params...) const) {
        return AddAction<decltype(method), Params...>(name, method);
    }

    /// A method that remote calls reach, and who may call it. Parameters are values or constant references; a first
    /// `RemoteCaller` is given the caller.
    template <class Result, class Class, class... Params>
    TypeInfo& Remote(std::string_view name, Result (Class::*method)(Params...), RemoteRule rule = {}) {
        table.Add(name, detail::MakeRemote<T>(method, rule, detail::TypeList<std::remove_cvref_t<Params>...>()));
        return *this;
    }

private:
    template <class Method, class... Params>
    TypeInfo& AddAction(std::string_view name, Method method) {
        static_assert(sizeof...(Params) <= 1, "An action takes at most one argument");
        using Entry = detail::MethodAction<T, Method, std::remove_cvref_t<Params>...>;
        table.Add(name, std::unique_ptr<ActionInfo>(new Entry(method)));
        return *this;
    }

    TypeTable& table;
};

/// A type with a `Describe` of its own.
template <class T>
concept Described = requires(TypeInfo<T>& type) {
    T::Describe(type);
};

namespace detail {

template <class T>
void Describe(TypeTable& table) {
    if constexpr (Described<T>) {
        TypeInfo<T> type(table);
        T::Describe(type);
    }
}

const TypeTable& MakeRecordTable(void (*describe)(TypeTable&));
bool RegisterComponent(std::string_view name, const std::type_info& type, const std::type_info& base,
                       void (*describe)(TypeTable&), std::unique_ptr<Component> (*create)());

template <class T, class Base>
bool RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (std::is_default_constructible_v<T>) create = [] { return std::unique_ptr<Component>(new T); };
    return RegisterComponent(name, typeid(T), typeid(Base), &Describe<T>, create);
}

} // namespace detail

/// A record, any plain struct with `Describe`, is a JSON object of its fields.
template <class T>
requires(std::is_class_v<T>&& Described<T>) struct Codec<T> {
    static void Read(const Json& json, T& value, const ReadContext& context) { Table().Read(&value, json, context); }
    static Json Write(const T& value) { return Table().Write(&value); }
    static void Relink(T& value, const CloneMap& map) { Table().Relink(&value, map); }

    static const TypeTable& Table() {
        static const TypeTable& table = detail::MakeRecordTable(&detail::Describe<T>);
        return table;
    }
};

} // namespace engine

/// Registers a component type under its name, in its .cpp file. `Base` is the direct base, whose table it inherits.
#define REGISTER_COMPONENT(Type, Base)                                                                                 \
    [[maybe_unused]] static const bool registered##Type = ::engine::detail::RegisterComponent<Type, Base>(#Type)
