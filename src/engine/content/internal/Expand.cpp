/*
 * Expands an object's JSON into a full tree, working in the prefabs it extends, their parameters,
 * overrides and repeated children. `Expander::File` binds parameters and substitutes variables,
 * `Object` builds the base and lays the object's own members over it, and children go through
 * `Copies` back into `Object`. `Substitute` also serves on its own for recipes and constants,
 * which have parameters only if the caller passes them. Mistakes are thrown as `ContentError`,
 * with the path to them added on the way out.
 */
#include "engine/content/internal/Expand.h"

#include "core/Text.h"
#include "engine/content/Content.h"

#include <fmt/core.h>

#include <deque>

namespace engine {
namespace {

constexpr int MaxNesting = 64;

// A lone "$" and a text starting with "$$" are plain text and stay exactly as written.
bool IsVariable(const Json& json) {
    if (!json.IsString()) return false;
    const std::string& text = json.AsString();
    return text.size() > 1 && text[0] == '$' && text[1] != '$';
}

Json SubstituteAt(const Json& json, const Json& parameters, int depth) {
    // The depth grows when a constant is followed, not with nested lists or objects, so deeply
    // nested data does not reach the limit but "$a" and "$b" standing for each other do.
    if (depth > MaxNesting) throw ContentError("a constant stands for itself");
    if (IsVariable(json)) {
        const std::string_view name = std::string_view(json.AsString()).substr(1);
        // Parameters hide constants of the same name. Their values go in without another pass,
        // because `File` receives them already substituted; a constant is substituted here,
        // without sight of the parameters.
        if (const Json* parameter = parameters.Find(name)) return *parameter;
        if (const Json* constant = Content::Source("constants", name)) return SubstituteAt(*constant, {}, depth + 1);
        throw ContentError(fmt::format("there is no parameter or constant \"{}\"", name));
    }
    if (json.IsArray()) {
        Json::Array items;
        for (const Json& item : json.Items()) {
            Json value = SubstituteAt(item, parameters, depth);
            if (!value.IsNull() || item.IsNull()) items.push_back(std::move(value));
        }
        return items;
    }
    if (!json.IsObject()) return json;
    Json::Object members;
    for (const auto& member : json.Members()) {
        Json value = Within(member.first, [&] { return SubstituteAt(member.second, parameters, depth); });
        // A variable that turns out null removes its member, while a null written out stays. With
        // `icon` null, {"Icon": "$icon"} leaves an inherited Icon alone, but {"Icon": null} goes
        // on to remove it.
        if (!value.IsNull() || member.second.IsNull()) members.emplace_back(member.first, std::move(value));
    }
    return members;
}

template <class T>
T ValueOr(const Json& json, T value) {
    if (!json.IsNull()) Codec<T>::Read(json, value, {});
    return value;
}

/// The shallowest descendant of that name, with the list that holds it.
std::pair<Json*, Json::Array*> FindDescendant(Json& root, std::string_view name) {
    // Searches level by level, hence the shallowest match. The pointers returned lead into the
    // tree itself and hold only until the lists are changed.
    for (std::deque<Json*> queue{&root}; !queue.empty(); queue.pop_front()) {
        Json* children = queue.front()->Find("children");
        if (!children) continue;
        for (Json& child : children->Items()) {
            if (child["name"] == Json(name)) return {&child, &children->Items()};
            queue.push_back(&child);
        }
    }
    throw ContentError(fmt::format("there is no inherited object \"{}\"", name));
}

// Null removes an inherited component, and "replaces" turns one into another; both throw when it
// is not there. Anything else is merged onto the inherited fields or becomes a new component.
void LayComponent(Json& object, const std::string& key, Json fields) {
    if (fields.IsNull()) {
        if (!object.Find(key)) throw ContentError(fmt::format("there is no inherited {} to remove", key));
        object.Take(key);
        return;
    }
    if (const Json replaced = fields.Take("replaces"); !replaced.IsNull()) {
        if (!object.Find(replaced.AsString()))
            throw ContentError(fmt::format("there is no inherited {} to replace", replaced.AsString()));
        // Only the key changes, so the component keeps its place and its inherited fields, and the
        // merge below then finds it under the new name.
        for (auto& member : object.Members())
            if (member.first == replaced.AsString()) member.first = key;
    }
    if (Json* inherited = object.Find(key))
        inherited->Merge(fields);
    else
        object.Set(key, std::move(fields));
}

class Expander {
public:
    /// A file's root object: binds its parameters, and hands the ones it does not declare to the prefab it extends.
    Json File(Json source, const Json& arguments) {
        Json parameters = Substitute(source.Take("params"));
        Json passedOn;
        // If the file declares `title` alone and gets `title` and `size`, `title` overrides the
        // default and `size` is passed on.
        for (const auto& [name, value] : arguments.Members())
            (parameters.Find(name) ? parameters : passedOn).Set(name, value);
        source.Take("partial");
        // Comes before the passed-on values are added to "with", so variables inside "with" are
        // already replaced when the next prefab receives them.
        source = Substitute(source, parameters);
        if (!passedOn.IsNull()) {
            if (!source.Find("extends"))
                throw ContentError(fmt::format("there is no parameter \"{}\"", passedOn.Members()[0].first));
            Json with = source.Take("with");
            // Set last, so a value from the caller wins over the file's own "with" of that name.
            for (const auto& [name, value] : passedOn.Members()) with.Set(name, value);
            source.Set("with", std::move(with));
        }
        return Object(std::move(source));
    }

private:
    Json Object(Json source) {
        Json object = Json::Object{};
        const Json base = source.Take("extends");
        const Json arguments = source.Take("with");
        if (!base.IsNull())
            object = Prefab(base.AsString(), arguments);
        else if (!arguments.IsNull())
            throw ContentError("\"with\" needs \"extends\"");
        Lay(object, std::move(source));
        return object;
    }

    Json Prefab(const std::string& name, const Json& arguments) {
        const Json* source = Content::Source("prefabs", name);
        if (!source) throw ContentError(fmt::format("there is no prefab \"{}\"", name));
        if (++nesting > MaxNesting) throw ContentError("the prefab contains itself");
        Json object = Within(Content::FileOf("prefabs", name), [&] { return File(*source, arguments); });
        // Counts depth, so prefabs side by side do not add up. An error skips this line, but it
        // also ends the whole expansion and this `Expander`.
        --nesting;
        // Replaces any name from the prefab's file; the extending object's own "name" is laid over
        // it later, in `Object`.
        object.Set("name", name);
        return object;
    }

    void Lay(Json& object, Json patch) {
        // Overrides run before this patch's own children are added, so they reach inherited
        // objects only.
        const Json overrides = patch.Take("override");
        for (const auto& entry : overrides.Members())
            Within("override of " + entry.first, [&] { Override(object, entry.first, entry.second); });
        for (auto& [key, value] : patch.Members()) {
            if (key == "children")
                AddChildren(object, std::move(value));
            else if (IsComponentKey(key))
                LayComponent(object, key, std::move(value));
            else if (key != "note")
                object.Set(key, std::move(value));
        }
    }

    void Override(Json& root, const std::string& path, const Json& patch) {
        std::pair<Json*, Json::Array*> found{&root, nullptr};
        // Each part is searched for below the previous match at any depth: "Panel/Title" takes the
        // shallowest Panel, then the shallowest Title under it.
        for (const std::string& name : Split(path, '/')) found = FindDescendant(*found.first, name);
        // The distance from the start of the list is the child's index in it.
        if (patch.IsNull())
            found.second->erase(found.second->begin() + (found.first - found.second->data()));
        else
            Lay(*found.first, patch);
    }

    void AddChildren(Json& object, Json sources) {
        Json children = object.Take("children");
        for (Json& source : sources.Items()) {
            const Json& label = source.Find("name") ? source["name"] : source["extends"];
            // `label` refers into `source`, so its text is copied before the lambda moves `source`
            // away.
            Within(label.IsString() ? std::string(label.AsString()) : "(unnamed)", [&] {
                for (Json& child : Copies(std::move(source))) children.Items().push_back(std::move(child));
            });
        }
        object.Set("children", std::move(children));
    }

    Json::Array Copies(Json source) {
        // Taken out first, so the recursion below ends; an entry may still bring an "each" or
        // "repeat" of its own. An empty list makes no objects, whereas a missing "each" makes one.
        const Json each = source.Take("each");
        Json::Array copies;
        for (const Json& entry : each.Items()) {
            Json copy = source;
            copy.Merge(entry.IsArray() ? PlacementOf(entry) : entry);
            for (Json& made : Copies(std::move(copy))) copies.push_back(std::move(made));
        }
        if (!each.IsNull()) return copies;

        const Json repeat = source.Take("repeat");
        copies.push_back(Object(std::move(source)));
        if (repeat.IsObject()) return Repeated(copies, repeat);
        // Rules multiply: counts of 3 and then 2 give 6 objects, which is how a row becomes a
        // grid.
        for (const Json& rule : repeat.Items()) copies = Repeated(copies, rule);
        return copies;
    }

    // Three numbers are a position and a fourth is the rotation: [1, 0, 2, 90] gives position [1,
    // 0, 2] and rotation 90.
    static Json PlacementOf(const Json& entry) {
        Json::Array numbers = entry.Items();
        Json placement;
        if (numbers.size() == 4) {
            placement.Set("rotation", numbers.back());
            numbers.pop_back();
        }
        return placement.Set("position", numbers);
    }

    // Copy 0 stays in place. With step [2, 0, 0], count 3 and no turn, an object at x = 1 is put
    // at 1, 3 and 5. A turn swings the position about the parent's origin, but the step itself is
    // not turned. A count of zero or less gives nothing.
    static Json::Array Repeated(const Json::Array& originals, const Json& rule) {
        const Vec3 step = ValueOr(rule["step"], Vec3());
        const float turn = ValueOr(rule["turn"], 0.0f);
        const int count = Within("repeat: count", [&] { return FromJson<int>(rule["count"]); });
        Json::Array copies;
        for (int i = 0; i < count; ++i) {
            const Quat turned = AroundAxis(Axis::Up, turn * static_cast<float>(i));
            for (Json copy : originals) {
                copy.Set("position", ToJson(turned * ValueOr(copy["position"], Vec3()) + step * static_cast<float>(i)));
                // Without a turn the rotation stays as written, or absent.
                if (turn != 0) copy.Set("rotation", ToJson(turned * ValueOr(copy["rotation"], Quat())));
                copies.push_back(std::move(copy));
            }
        }
        return copies;
    }

    int nesting = 0;
};

} // namespace

Json Substitute(const Json& json, const Json& parameters) {
    return SubstituteAt(json, parameters, 0);
}

Json ExpandObject(const Json& source) {
    // The outermost object gets no arguments, so its parameters take their defaults.
    return Expander().File(source, {});
}

} // namespace engine
