/*
 * Turns content JSON into an object tree in two phases. The constructor makes the objects, sets
 * their own properties and attaches the components, noting where each one's fields are. Continue,
 * called step by step or through Finish, then works through that list. The list points into
 * `expanded`, which must therefore stay unchanged until the last read.
 */
#include "engine/scene/internal/TreeBuilder.h"

#include "engine/content/internal/Expand.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

TreeBuilder::TreeBuilder(const Json& source, const std::string& name, std::string fileName)
    : file(std::move(fileName)) {
    Within(file, [&] {
        expanded = ExpandObject(source);
        Root = MakeObject(expanded, name, 0);
    });
}

// The inherited layer is set first, so that the object's own "layer" can replace it, and the
// children are made last, so that they inherit the result.
Hierarchy::Tree TreeBuilder::MakeObject(const Json& json, std::string name, int inheritedLayer) {
    Hierarchy::Tree object = Hierarchy::Make(std::move(name));
    object->SetLayer(inheritedLayer);
    Within(object->Name(), [&] {
        for (const auto& member : json.Members()) {
            if (IsComponentKey(member.first))
                AddComponent(*object, member.first, member.second);
            else if (member.first != "name" && member.first != "children")
                Within(member.first, [&] { SetProperty(*object, member.first, member.second); });
        }
        for (const Json& child : json["children"].Items()) {
            const std::string childName = child.Find("name") ? child["name"].AsString() : "Object";
            Hierarchy::Attach(MakeObject(child, childName, object->Layer()), *object);
        }
    });
    return object;
}

void TreeBuilder::SetProperty(SceneObject& object, const std::string& key, const Json& value) {
    if (key == "position")
        object.GetTransform().SetLocalPosition(FromJson<Vec3>(value));
    else if (key == "rotation")
        object.GetTransform().SetLocalRotation(FromJson<Quat>(value));
    else if (key == "scale")
        object.GetTransform().SetLocalScale(FromJson<Vec3>(value));
    else if (key == "active")
        object.SetActive(value.AsBool());
    else if (key == "tag")
        object.SetTag(value.AsString());
    else if (key == "layer")
        object.SetLayer(static_cast<int>(detail::ReadInteger(value, 0, 31)));
    else
        throw ContentError("an object has no such property");
}

void TreeBuilder::AddComponent(SceneObject& object, const std::string& key, const Json& fields) {
    // The lookup ignores a '#' and what follows, so "Image#2" finds Image. A Transform is refused
    // because the object already has one.
    const TypeTable* type = Types::Find(key.substr(0, key.find('#')));
    if (!type || type == &object.GetTransform().Type()) throw ContentError("there is no component type " + key);
    pending.push_back({&Hierarchy::Attach(*type, object), &fields});
}

bool TreeBuilder::Continue() {
    // One round reads the fields and a second runs the hooks, which may look at other components' fields.
    if (stepsDone == 2 * pending.size()) return false;
    // With 3 components, steps 0 to 2 read and steps 3 to 5 run the hooks in the same order. An
    // empty list has returned above, before this could divide by zero.
    const Pending& next = pending[stepsDone % pending.size()];
    Component& component = *next.Target;
    try {
        if (stepsDone++ < pending.size())
            component.Type().Read(&component, *next.Fields, {.Object = &component.Object()});
        else
            Hierarchy::RunLoadedHook(component);
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("{}: {}: {}", file, component.Object().Path(), component.Type().Name), error);
    }
    return true;
}

void TreeBuilder::Finish() {
    while (Continue()) {
    }
}

float TreeBuilder::Progress() const {
    // Hooks do not count: with 4 components this is 0.5 after 2 steps and stays at 1 from the
    // fourth.
    return pending.empty() ? 1 : Clamp01(static_cast<float>(stepsDone) / static_cast<float>(pending.size()));
}

} // namespace engine
