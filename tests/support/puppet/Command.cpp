#include "support/puppet/Command.h"

#include <chrono>
#include <map>

namespace puppet {
namespace {

constexpr float DefaultTimeout = 30;

std::map<std::string, Handler, std::less<>>& Handlers() {
    static std::map<std::string, Handler, std::less<>> handlers;
    return handlers;
}

const TypeTable& TypeNamed(std::string_view what) {
    const TypeTable* type = Types::Find(what.substr(0, what.find('.')));
    if (!type) throw std::runtime_error(fmt::format("there is no component type in \"{}\"", what));
    return *type;
}

/// Whether the object's path ends in these names, with any names between them.
bool HasPath(const SceneObject& object, std::string_view path) {
    std::vector<std::string> names = Split(path, '/');
    if (object.Name() != names.back()) return false;
    for (const SceneObject* above = &object; above && !names.empty(); above = above->Parent().Get())
        if (above->Name() == names.back()) names.pop_back();
    return names.empty();
}

/// "Type.Member" must equal the value on the nearest such component at or above the object;
/// "Type" alone says whether the object itself has one.
bool Meets(SceneObject& object, std::string_view what, const Json& value) {
    const TypeTable& type = TypeNamed(what);
    const std::size_t dot = what.find('.');
    for (SceneObject* above = &object; above; above = above->Parent().Get()) {
        for (const auto& component : above->Components())
            if (component->Type().IsA(type))
                return dot == std::string_view::npos ? value.AsBool()
                                                     : ReadMember(*component, what.substr(dot + 1)) == value;
        if (dot == std::string_view::npos) return !value.AsBool();
    }
    return false;
}

} // namespace

bool AddCommand(std::string_view name, Handler handler) {
    return Handlers().emplace(name, handler).second;
}

Routine Perform(Command& command) {
    const auto handler = Handlers().find(command.Get<std::string>("do"));
    if (handler == Handlers().end()) throw std::runtime_error("there is no command " + command["do"].Dump());
    return handler->second(command);
}

std::vector<Ref<Component>> Select(const Command& command) {
    const TypeTable& type = TypeNamed(command.Get<std::string>("what", "Transform"));
    const std::string on = command.Get<std::string>("on");
    std::vector<Ref<Component>> selected;
    Scenes::Visit(command.Get<bool>("inactive") ? Search::IncludeInactive : Search::ActiveOnly,
                  [&](SceneObject& object) {
                      if (on.empty() || HasPath(object, on))
                          for (const auto& component : object.Components())
                              if (component->Type().IsA(type)) selected.emplace_back(*component);
                      return false;
                  });
    for (const auto& condition : command["where"].Members())
        std::erase_if(selected, [&](const Ref<Component>& one) {
            return !Meets(one->Object(), condition.first, condition.second);
        });
    return selected;
}

Json ReadMember(Component& component, std::string_view member) {
    const std::vector<std::string> names = Split(member, '.');
    Json value;
    if (const StateInfo* state = component.Type().FindState(names[0]))
        value = state->Write(component);
    else if (const FieldInfo* field = component.Type().FindField(names[0]))
        value = field->Write(&component);
    else
        throw std::runtime_error(fmt::format("{} has no field or state \"{}\"", component.Type().Name, names[0]));

    for (const std::string& name : std::span(names).subspan(1)) {
        const Json outer = std::move(value);
        if (!outer.IsArray())
            value = outer[name];
        else
            value = name == "size" ? Json(outer.Items().size()) : outer.Items().at(ParseInt(name).value());
    }
    return value;
}

Routine Retry(Command& command, std::function<void()> attempt) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(command.Get("timeout", DefaultTimeout));
    while (true) {
        try {
            attempt();
            co_return;
        } catch (const std::exception&) {
            if (Clock::now() >= deadline) throw;
        }
        co_await NextFrame();
    }
}

} // namespace puppet
