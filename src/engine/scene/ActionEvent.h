#pragma once

#include "engine/scene/Component.h"

namespace engine {

class ActionInfo;

/// The actions that content binds to an event. Written as one binding or a list of them:
///
///     "PreLogo.Accept"                                    on the nearest PreLogo, with the event's value
///     {"do": "MenuSwitcher.OpenPage", "with": "Shop"}     with a constant
///     {"do": "Text.SetText", "on": "Panel/Title"}         on a named object
///     {"do": "CurrentMenu.OpenGame", "on": "*"}           on the first live one, wherever it is when raised
///     {"show": "Panel"}, {"hide": "Panel"}                switches an object
class ActionList {
public:
    /// Runs each binding; an exception is logged and the rest still run.
    void Run(const Json& value = {}) const;

private:
    friend struct Codec<ActionList>;

    struct Binding {
        Ref<Component> Target;
        /// Set in place of `Target` when it is looked up on each run.
        const TypeTable* LiveType = nullptr;
        std::string Action;
        std::optional<Json> Constant;
    };

    static Binding ReadBinding(const Json& json, const ReadContext& context, bool hasValue);

    std::vector<Binding> bindings;
};

template <>
struct Codec<ActionList> {
    /// `hasValue` says whether the event has a value for actions that need one.
    static void Read(const Json& json, ActionList& value, const ReadContext& context, bool hasValue = false);
    static Json Write(const ActionList& value);
    static void Relink(ActionList& value, const CloneMap& map);
};

/// An event with at most one value that both content and code can listen to, such as a button's click.
template <class... Value>
class ActionEvent : public Event<Value...> {
public:
    ActionEvent() = default;
    /// A copy takes the content's bindings but not the code's handlers.
    ActionEvent(const ActionEvent& other) : Event<Value...>(), Actions(other.Actions) {}
    ActionEvent& operator=(const ActionEvent& other) {
        Actions = other.Actions;
        return *this;
    }

    /// Runs the bindings, then the handlers; exceptions are logged.
    void Raise(const Value&... value) const {
        Actions.Run(ToJson(value)...);
        this->RaiseGuarded("a widget event", value...);
    }

    ActionList Actions;
};

template <class... Value>
struct Codec<ActionEvent<Value...>> {
    static void Read(const Json& json, ActionEvent<Value...>& event, const ReadContext& context) {
        Codec<ActionList>::Read(json, event.Actions, context, sizeof...(Value) > 0);
    }
    static Json Write(const ActionEvent<Value...>& event) { return ToJson(event.Actions); }
    static void Relink(ActionEvent<Value...>& event, const CloneMap& map) { engine::Relink(event.Actions, map); }
};

} // namespace engine
