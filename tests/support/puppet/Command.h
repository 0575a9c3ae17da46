#pragma once

#include "app/Application.h"
#include "engine/Engine.h"

namespace puppet {

using namespace engine;

/// One line of input while it is being carried out. A command fails by throwing.
struct Command {
    const Json& operator[](std::string_view name) const { return Arguments[name]; }

    /// The argument as a `T`, or `fallback` when it was not given.
    template <class T>
    T Get(std::string_view name, T fallback = {}) const {
        return Arguments.Find(name) ? Within(name, [&] { return FromJson<T>(Arguments[name]); }) : fallback;
    }

    app::Application& Application;
    Json Arguments;
    Json Result;
};

using Handler = Routine (*)(Command&);

/// Adds a command; use `PUPPET_COMMAND`.
bool AddCommand(std::string_view name, Handler handler);

/// Carries out a command of the table.
Routine Perform(Command& command);

/// The live components that a command's "what" ("Type" or "Type.Member"), "on", "where" and "inactive" select.
std::vector<Ref<Component>> Select(const Command& command);

/// A field or state of a component, by a name that may go on into it: "Data.Items.0.Name".
Json ReadMember(Component& component, std::string_view member);

/// Waits until `attempt` returns without throwing; after the command's "timeout" its last error is passed on.
Routine Retry(Command& command, std::function<void()> attempt);

} // namespace puppet

/// Defines a command, as a routine with the parameter `command`.
#define PUPPET_COMMAND(name)                                                                                           \
    static ::engine::Routine name##Command(::puppet::Command& command);                                                \
    [[maybe_unused]] static const bool name##Added = ::puppet::AddCommand(#name, name##Command);                       \
    static ::engine::Routine name##Command([[maybe_unused]] ::puppet::Command& command)
