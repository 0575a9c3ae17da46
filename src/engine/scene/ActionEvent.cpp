/*
 * Reads the bindings of an event from JSON and runs them when it is raised. Each binding is
 * brought into its long form, its action is looked up by type and name, and its target is found
 * either at once or, for "*", on each run. Mistakes thus surface while reading where possible, not
 * when the event is raised.
 */
#include "engine/scene/ActionEvent.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/internal/Links.h"

namespace engine {
namespace {

// Takes the first component of the type or one derived from it, enabled or not.
Component* ComponentOf(SceneObject& object, const TypeTable& type) {
    for (const auto& component : object.Components())
        if (component->Type().IsA(type)) return component.get();
    return nullptr;
}

Component* FirstLive(const TypeTable& type) {
    Component* found = nullptr;
    // Relies on the visit ending when the callback returns true, since every visited object
    // overwrites what was found.
    Scenes::Visit(Search::ActiveOnly,
                  [&](SceneObject& object) { return (found = ComponentOf(object, type)) != nullptr; });
    return found;
}

/// Rewrites the short forms of a binding as {"do": ..., "on": ..., "with": ...}.
Json LongForm(const Json& json) {
    if (json.IsString()) return Json::Object{{"do", json}};
    // {"show": "Panel"} becomes Transform.SetActive on Panel with true, and "hide" the same with
    // false. Next to any other key, the short form is refused below.
    const bool switches = json.Members().size() == 1 && (json.Find("show") || json.Find("hide"));
    if (switches)
        return Json::Object{
            {"do", "Transform.SetActive"}, {"on", json.Members()[0].second}, {"with", json.Find("show") != nullptr}};
    for (const auto& [key, value] : json.Members())
        if (key != "do" && key != "on" && key != "with") throw ContentError("a binding has no \"" + key + "\" here");
    return json;
}

} // namespace

ActionList::Binding ActionList::ReadBinding(const Json& written, const ReadContext& context, bool hasValue) {
    const Json json = LongForm(written);
    const std::string& call = json["do"].AsString();
    const std::size_t dot = call.find('.');
    const TypeTable* type = Types::Find(call.substr(0, dot));
    // Without a dot, dot + 1 would wrap to 0 and look up the whole text as an action, so that case
    // is ruled out first.
    const ActionInfo* action = type && dot != std::string::npos ? type->FindAction(call.substr(dot + 1)) : nullptr;
    if (!action) throw ContentError("there is no action " + call);

    Binding binding{.Action = std::string(action->Name)};
    if (const Json* constant = json.Find("with")) binding.Constant = *constant;
    // An action with an argument needs a constant or an event that brings a value; one without
    // must not be given a constant.
    if (action->TakesArgument ? !binding.Constant && !hasValue : binding.Constant.has_value())
        throw ContentError(call + (action->TakesArgument ? " needs \"with\"" : " takes no argument"));

    const std::string link = json.Find("on") ? json["on"].AsString() : "^";
    if (link == "*") {
        // There is no target to check the constant against yet, so this returns before the check
        // below.
        binding.LiveType = type;
        return binding;
    }
    binding.Target = static_cast<Component&>(
        FollowLink(link, context, type->Name, [&](SceneObject& object) { return ComponentOf(object, *type); }));
    if (binding.Constant) Within(call, [&] { action->Check(*binding.Target, *binding.Constant); });
    return binding;
}

void ActionList::Run(const Json& value) const {
    // A copy, since an action may replace the list.
    for (const Binding& binding : std::vector(bindings)) {
        // A binding without a target at this moment is skipped silently.
        Component* target = binding.LiveType ? FirstLive(*binding.LiveType) : binding.Target.Get();
        // A constant takes precedence over the event's value.
        if (target)
            Guarded(binding.Action, [&] { target->CallAction(binding.Action, binding.Constant.value_or(value)); });
    }
}

void Codec<ActionList>::Read(const Json& json, ActionList& value, const ReadContext& context, bool hasValue) {
    // Reading replaces what was there, so null gives an empty list.
    value.bindings.clear();
    if (json.IsNull()) return;
    if (!json.IsArray()) {
        value.bindings.push_back(ActionList::ReadBinding(json, context, hasValue));
        return;
    }
    // A list may hold lists, so that a prefab can add its own bindings to a parameter's.
    for (const Json& item : json.Items()) {
        // Read clears the list it fills, so each item needs one of its own before it is appended.
        // [a, [b, c]] ends up as a, b, c.
        ActionList part;
        Read(item, part, context, hasValue);
        value.bindings.insert(value.bindings.end(), part.bindings.begin(), part.bindings.end());
    }
}

Json Codec<ActionList>::Write(const ActionList& value) {
    Json::Array names;
    // Only the action's name is written, without its type, target or constant.
    for (const ActionList::Binding& binding : value.bindings) names.emplace_back(binding.Action);
    return names;
}

// Points the bindings of a cloned object at the clones of their targets. Those with a live type
// hold no target.
void Codec<ActionList>::Relink(ActionList& value, const CloneMap& map) {
    for (ActionList::Binding& binding : value.bindings) engine::Relink(binding.Target, map);
}

} // namespace engine
