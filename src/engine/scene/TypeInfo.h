#pragma once

#include "engine/content/Codec.h"
#include "engine/scene/Routine.h"

#include <any>
#include <functional>
#include <memory>
#include <span>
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

/// A method that other players can call. Several may share a name when their parameters differ.
class RemoteInfo {
public:
    virtual ~RemoteInfo() = default;
    /// True when the arguments' types are exactly the parameters'.
    bool Accepts(std::span<const std::any> arguments) const;
    virtual void Call(Component& component, std::span<const std::any> arguments) const = 0;

    std::string_view Name;
    std::vector<std::type_index> Parameters;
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

template <class T, class Method, class... Params>
struct MethodRemote final : RemoteInfo {
    explicit MethodRemote(Method method) : Pointer(method) { Parameters = {typeid(Params)...}; }
    void Call(Component& component, std::span<const std::any> arguments) const override {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            CallMethod<T>(component, Pointer, std::any_cast<const Params&>(arguments[I])...);
        }
        (std::index_sequence_for<Params...>());
    }

    Method Pointer;
};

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

    /// A method that remote calls reach. Parameters are values or constant references.
    template <class Result, class Class, class... Params>
    TypeInfo& Remote(std::string_view name, Result (Class::*method)(Params...)) {
        using Entry = detail::MethodRemote<T, decltype(method), std::remove_cvref_t<Params>...>;
        table.Add(name, std::unique_ptr<RemoteInfo>(new Entry(method)));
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
