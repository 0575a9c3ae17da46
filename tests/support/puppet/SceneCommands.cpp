#include "engine/platform/Preferences.h"
#include "support/puppet/Command.h"

using namespace puppet;

namespace {

/// Started with the program, so that no line is missed.
const LogRecorder recorder;

std::string MemberOf(const Command& command) {
    const std::string what = command.Get<std::string>("what");
    return Contains(what, ".") ? what.substr(what.find('.') + 1) : "";
}

Component& First(const Command& command) {
    const std::vector<Ref<Component>> selected = Select(command);
    if (selected.empty()) throw std::runtime_error("nothing matches");
    return *selected.front();
}

Json Read(const Command& command) {
    if (command.Get<bool>("count")) return Select(command).size();
    if (!command.Get<bool>("all")) return ReadMember(First(command), MemberOf(command));
    Json::Array values;
    for (const Ref<Component>& component : Select(command)) values.push_back(ReadMember(*component, MemberOf(command)));
    return values;
}

bool Satisfies(const Json& value, const Command& command) {
    if (const Json* wanted = command.Arguments.Find("is")) return value == *wanted;
    if (const Json* unwanted = command.Arguments.Find("not")) return value != *unwanted;
    if (const Json* piece = command.Arguments.Find("has")) return Contains(value.Dump(), piece->AsString());
    return (command["above"].IsNull() || value.AsDouble() > command["above"].AsDouble()) &&
           (command["below"].IsNull() || value.AsDouble() < command["below"].AsDouble());
}

void CheckCondition(Command& command) {
    if (const Json* scene = command.Arguments.Find("scene")) {
        if (Scenes::ActiveName() != scene->AsString()) throw std::runtime_error("the scene is " + Scenes::ActiveName());
    } else if (const Json* line = command.Arguments.Find("log")) {
        if (recorder.Count(line->AsString()) == 0) throw std::runtime_error("the log has no such line");
    } else if (MemberOf(command).empty() && !command.Get<bool>("count")) {
        First(command);
    } else {
        command.Result = Read(command);
        if (!Satisfies(command.Result, command)) throw std::runtime_error("the value is " + command.Result.Dump());
    }
}

void Describe(const SceneObject& object, int depth, std::string indent, Json::Array& lines) {
    std::string line = indent + object.Name() + (object.IsActiveSelf() ? "" : " (off)") + ":";
    for (const auto& component : std::span(object.Components()).subspan(1))
        line.append(" ").append(component->Type().Name);
    lines.emplace_back(line);
    for (int i = 0; depth > 0 && i < object.ChildCount(); ++i)
        Describe(object.Child(i), depth - 1, indent + "  ", lines);
}

} // namespace

PUPPET_COMMAND(read) {
    command.Result = Read(command);
    co_return;
}

PUPPET_COMMAND(write) {
    Component& component = First(command);
    component.Type().Read(&component, Json::Object{{MemberOf(command), command["value"]}},
                          {.Object = &component.Object()});
    co_return;
}

PUPPET_COMMAND(call) {
    if (command.Arguments.Find("every"))
        co_return First(command).InvokeEvery(MemberOf(command), 0, command.Get<float>("every"));
    if (!First(command).CallAction(MemberOf(command), command["with"]))
        throw std::runtime_error("there is no such action");
    co_return;
}

PUPPET_COMMAND(wait) {
    if (command.Arguments.Find("seconds")) {
        co_await RealSeconds(command.Get<float>("seconds"));
        co_return;
    }
    co_await Retry(command, [&] { CheckCondition(command); });
}

PUPPET_COMMAND(move) {
    Transform& transform = First(command).GetTransform();
    transform.SetPosition(command.Get("to", transform.Position()));
    transform.SetRotation(command.Get("rotation", transform.Rotation()));
    co_await NextFrame();
}

PUPPET_COMMAND(spawn) {
    command.Result = InstantiateFromJson(command["object"])->Path();
    co_return;
}

PUPPET_COMMAND(scene) {
    if (const Json* name = command.Arguments.Find("load")) {
        Scenes::Load(name->AsString());
        co_await NextFrame();
    }
    command.Result = Scenes::ActiveName();
}

PUPPET_COMMAND(tree) {
    const int depth = command.Get("depth", 2);
    if (command.Arguments.Find("on"))
        Describe(First(command).Object(), depth, "", command.Result.Items());
    else
        for (const Ref<SceneObject>& root : Scenes::Roots()) Describe(*root, depth, "", command.Result.Items());
    co_return;
}

PUPPET_COMMAND(log) {
    const LogLevel least = command.Get("level", LogLevel::Info);
    Json::Array& lines = command.Result.Items();
    for (const LogLine& line : recorder.Lines())
        if (line.Level >= least && Contains(line.Text, command.Get<std::string>("has"))) lines.emplace_back(line.Text);
    co_return;
}

PUPPET_COMMAND(preference) {
    const std::string key = command.Get<std::string>("key");
    if (!Preferences::Has(key)) co_return;
    const std::string text = Preferences::GetString(key);
    command.Result = text.empty() ? Json(Preferences::GetFloat(key)) : Json(text);
}

PUPPET_COMMAND(speed) {
    command.Application.SetSpeed(command.Get("factor", 1.0f));
    co_return;
}
