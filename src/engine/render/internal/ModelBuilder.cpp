/*
 * Turns a recipe's nested parts into the sections, materials, slots and solid triangles of one
 * model. AddParts, AddCopies and AddPart recurse through the groups, and each part works on its
 * own copy of the Style, so what it sets reaches only what lies inside it. AddPrimitive and
 * AddModel write the geometry at the leaves. While parts are being added, materials and sections
 * run in parallel, one section to a material at the same index. Finish ends that pairing, so it
 * has to come last.
 */
#include "engine/render/internal/ModelBuilder.h"

#include "engine/render/internal/Placer.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

/// A section with more vertices than this is cut along a grid, so that what is out of view can be skipped.
constexpr std::size_t LargeSection = 2000;
constexpr float SectionSpan = 24;
/// A backdrop is cut more coarsely, or each star of a sky would cost a draw.
constexpr float MaxCutsAcross = 8;
// Vertices hold their slot in a byte, counted from 1 with 0 for none, which leaves 255 numbers.
constexpr std::size_t MaxSlots = 255;
constexpr int MaxRepeats = 1000;

// The first copy has no step or turn, so it stays in place, and a count of 0 leaves nothing. A
// step of (2, 0, 0) with count 3 puts copies at x = 0, 2 and 4. Each entry of a `repeat` list
// works on the result of the one before, so counts of 3 and 4 make 12 places.
std::vector<Mat4> Repeated(const std::vector<Mat4>& places, Part repeat) {
    const int count = repeat.Take("count", 1, 0, MaxRepeats);
    const Vec3 step = repeat.Take<Vec3>("step");
    // A single number turns about the up axis; only an array gives all three angles.
    const Vec3 turn =
        repeat.Rest()["turn"].IsArray() ? repeat.Take<Vec3>("turn") : Axis::Up * repeat.Take<float>("turn");
    repeat.Close();
    std::vector<Mat4> copies;
    for (int i = 0; i < count; ++i) {
        const auto times = static_cast<float>(i);
        for (const Mat4& place : places)
            copies.push_back(Compose(step * times, FromEuler(turn * times), Vec3(1)) * place);
    }
    return copies;
}

/// Where `repeat` and then `mirror` put a part's copies.
std::vector<Mat4> TakeCopies(Part& part) {
    std::vector<Mat4> places(1);
    const Json repeats = part.Take<Json>("repeat");
    for (const Json& repeat : repeats.IsObject() ? Json::Array{repeats} : repeats.Items())
        places = Within("repeat", [&] { return Repeated(places, Part(repeat)); });
    // Every letter doubles the list, so "xz" makes four places out of one. The count is read
    // before the loop, because the list grows inside it.
    for (const char axis : part.Take<std::string>("mirror")) {
        if (axis < 'x' || axis > 'z') throw ContentError("mirror: expected letters of \"xyz\"");
        Mat4 mirror;
        mirror[axis - 'x'][axis - 'x'] = -1;
        for (std::size_t i = 0, count = places.size(); i < count; ++i) places.push_back(mirror * places[i]);
    }
    return places;
}

/// An entry of `each`: keys to lay over the part, or [x, y, z] with an optional yaw and scale.
Json Overlay(const Json& entry) {
    if (!entry.IsArray()) return entry;
    const Json::Array& numbers = entry.Items();
    if (numbers.size() < 3 || numbers.size() > 5) throw ContentError("each: expected [x, y, z, yaw, scale]");
    Json overlay = Json().Set("at", Json::Array(numbers.begin(), numbers.begin() + 3));
    if (numbers.size() > 3) overlay.Set("rotation", numbers[3]);
    if (numbers.size() > 4) overlay.Set("scale", numbers[4]);
    return overlay;
}

// There is one shared instance, so that SectionFor finds it again and all see-through parts
// without a material gather in one section.
const Asset<Material>& PlainTranslucent() {
    static const Asset<Material> material = [] {
        auto blended = std::make_shared<Material>();
        blended->Blend = Blending::Alpha;
        return blended;
    }();
    return material;
}

// Gives the side of a grid cell. A section 400 across is cut at 50, while one 100 across would get
// 12.5 and so stays at SectionSpan. Height is ignored, as the grid lies in x and z. There must be
// at least one vertex, which Finish ensures by cutting only large sections.
float CutSpan(const ModelSection& section) {
    Vec3 low = section.Vertices.front().Position, high = low;
    for (const auto& vertex : section.Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    return std::max(SectionSpan, std::max(high.x - low.x, high.z - low.z) / MaxCutsAcross);
}

void Cut(const ModelSection& whole, std::vector<ModelSection>& sections) {
    // Each triangle goes to the cell under its centre. The cells are filled one after another, in the order of their
    // places, with one renumbering for all of them: a strewn field of grass has a hundred thousand corners, and the
    // terrain strews it anew whenever its detail changes, in the middle of a match.
    using Cell = std::pair<int, int>;
    const float span = CutSpan(whole);
    std::vector<std::pair<Cell, std::size_t>> triangles; // Sorted by cell, and within one in their order.
    triangles.reserve(whole.Indices.size() / 3);
    for (std::size_t i = 0; i + 2 < whole.Indices.size(); i += 3) {
        Vec3 center;
        for (std::size_t corner = i; corner < i + 3; ++corner)
            center += whole.Vertices[whole.Indices[corner]].Position / 3.0f;
        triangles.emplace_back(Cell{RoundToInt(center.x / span), RoundToInt(center.z / span)}, i);
    }
    std::sort(triangles.begin(), triangles.end());
    constexpr std::uint32_t Unseen = std::numeric_limits<std::uint32_t>::max();
    // Shared by all cells, so every entry must be Unseen again before the next walk that numbers
    // corners. Resetting only the corners just visited keeps the cost of a cell to its own size,
    // not that of the whole section.
    std::vector<std::uint32_t> renumbered(whole.Vertices.size(), Unseen);
    for (auto first = triangles.begin(); first != triangles.end();) {
        // Sorting has put the triangles of one cell side by side, so a cell is the run up to the
        // first triangle with another key.
        const auto end =
            std::find_if(first, triangles.end(), [&](const auto& each) { return each.first != first->first; });
        const auto eachCorner = [&](const auto& visit) {
            for (auto triangle = first; triangle != end; ++triangle)
                for (std::size_t corner = triangle->second; corner < triangle->second + 3; ++corner)
                    visit(renumbered[whole.Indices[corner]], whole.Indices[corner]);
        };
        // Counted first, so that each list is made once at its size.
        std::uint32_t corners = 0;
        // Counts each corner once, however many triangles share it: two triangles with a common
        // edge make 4, not 6.
        eachCorner([&](std::uint32_t& number, std::uint32_t) {
            if (number == Unseen) number = corners++;
        });
        eachCorner([](std::uint32_t& number, std::uint32_t) { number = Unseen; });
        ModelSection& piece = sections.emplace_back(ModelSection{.Material = whole.Material});
        piece.Vertices.reserve(corners);
        piece.Indices.reserve(static_cast<std::size_t>(end - first) * 3);
        // A corner used in several cells is copied into each of their pieces, since a piece
        // indexes only its own vertices.
        eachCorner([&](std::uint32_t& number, std::uint32_t corner) {
            if (number == Unseen) {
                number = static_cast<std::uint32_t>(piece.Vertices.size());
                piece.Vertices.push_back(whole.Vertices[corner]);
            }
            piece.Indices.push_back(number);
        });
        eachCorner([](std::uint32_t& number, std::uint32_t) { number = Unseen; });
        first = end;
    }
}

std::uint8_t ToByte(float fraction) {
    return ToRgba(Vec4(fraction)).x;
}

} // namespace

const Color* FindColor(const Named<Color>& colors, std::string_view slot) {
    for (const auto& [name, color] : colors)
        if (name == slot) return &color;
    return nullptr;
}

void ModelBuilder::AddParts(const Json& parts, const Style& style) {
    for (std::size_t i = 0; i < parts.Items().size(); ++i)
        Within("item " + std::to_string(i), [&] { AddCopies(Part(parts.Items()[i]), style); });
}

void ModelBuilder::AddCopies(Part part, const Style& style) {
    part.Take<std::string>("note");
    if (part.Has("each")) {
        for (const Json& entry : part.Take<std::vector<Json>>("each")) {
            // `each` has been taken by now, so the copy lacks it and the recursion ends unless an
            // entry brings an `each` of its own. The entry's keys are laid over the shared ones,
            // and `repeat` or `mirror` then apply to every entry separately.
            Json copy = part.Rest();
            copy.Merge(Overlay(entry));
            AddCopies(Part(std::move(copy)), style);
        }
        return;
    }
    // TakeCopies uses up `repeat` and `mirror` first. The part is then passed by value, so that
    // every place reads the full set of remaining keys.
    for (const Mat4& place : TakeCopies(part)) {
        Style placed = style;
        placed.Matrix = style.Matrix * place;
        AddPart(part, std::move(placed));
    }
}

void ModelBuilder::AddPart(Part part, Style style) {
    // Multiplied on the right, so a part's own placement is measured in the space of the group
    // around it.
    style.Matrix *= Compose(part.Take<Vec3>("at"), part.Take<Quat>("rotation"), part.Take("scale", Vec3(1)));
    if (part.Has("material")) {
        // A material brings its own colour, so the group's is not laid over it.
        style.Tint = {};
        style.Slot = 0;
        // Drops the inherited material too. With the key already taken, the Take below falls back
        // to the null set here, and AddPrimitive then chooses a plain material by the tint's
        // alpha.
        if (part.Rest()["material"] == Json("none")) {
            part.Take<Json>("material");
            style.Material = nullptr;
        }
        style.Material = part.Take("material", style.Material);
    }
    // Has to follow the material, which clears the tint and slot that a colour on the same part
    // sets.
    TakeColor(part, style);
    style.Glow = part.Take("glow", style.Glow);
    style.Bevel = part.Take("bevel", style.Bevel, 0.0f, 1e3f);
    style.Shade = part.Take("shade", style.Shade);
    style.Solid = part.Take("solid", style.Solid);

    if (part.Has("parts")) {
        AddParts(part.Take<Json>("parts"), style);
    } else if (part.Has("wall")) {
        style.Bevel = style.Shade = 0; // Either would show the seams between its slabs.
        AddParts(ReadWall(part), style);
    } else if (const auto other = part.Take<Asset<Model>>("model")) {
        AddModel(*other, style, part.Take<Named<Color>>("colors"));
    } else {
        AddPrimitive(ReadPrimitive(part, style.Bevel), style);
    }
    part.Close();
}

// Without a `color` the part keeps the group's tint and slot. A string that doesn't start with '#'
// names a slot, and anything else is a fixed colour. Either choice clears the other, so a fixed
// colour from an outer group never mixes with a slot chosen here.
void ModelBuilder::TakeColor(Part& part, Style& style) {
    const Json& written = part.Rest()["color"];
    if (written.IsNull()) return;
    if (!written.IsString() || written.AsString().starts_with('#')) {
        style.Tint = part.Take<Color>("color");
        style.Slot = 0;
        return;
    }
    const std::string name = part.Take<std::string>("color");
    style.Tint = {};
    style.Slot = SlotOf(name);
    if (style.Slot == 0) throw ContentError("color: \"" + name + "\" is not one of the model's Slots");
}

void ModelBuilder::AddPrimitive(Primitive primitive, const Style& style) {
    const Placer placer(style.Matrix);
    // The solid goes first, while the vertices are still untransformed. It may be the very shape
    // that is transformed below, and would otherwise have the matrix applied twice.
    if (style.Solid) {
        const Shape& solid = primitive.Solid ? *primitive.Solid : primitive.Seen;
        placer.AppendIndices(solid.Indices, model.SolidPositions.size(), model.SolidIndices);
        for (const ModelVertex& vertex : solid.Vertices) model.SolidPositions.push_back(placer.Point(vertex.Position));
    }

    Shape& shape = primitive.Seen;
    shape.Transform(style.Matrix);
    Bounds extent;
    for (const ModelVertex& vertex : shape.Vertices) extent.Add(vertex.Position);
    const Asset<Material>& plain = style.Tint.A < 1 ? PlainTranslucent() : Material::Plain();
    ModelSection& section = SectionFor(style.Material ? style.Material : plain);
    // The matrix is the identity, as the vertices have been moved already. The indices are offset
    // by the section's present vertex count, so they must be appended before the new vertices.
    Placer(Mat4()).AppendIndices(shape.Indices, section.Vertices.size(), section.Indices);
    for (ModelVertex vertex : shape.Vertices) {
        // An unmapped shape gets its texture coordinates from its transformed position, so
        // stretching a part repeats the texture instead of stretching it.
        if (!shape.Mapped) {
            const auto [across, up] = TextureAxes(vertex.Normal);
            vertex.Uv = {glm::dot(vertex.Position, across), glm::dot(vertex.Position, up)};
        }
        // Darkens from top to bottom: with a Shade of 0.3 the highest vertex keeps its full colour
        // and the lowest gets 0.7 of it.
        const float light = 1 - style.Shade * InverseLerp(extent.Max.y, extent.Min.y, vertex.Position.y);
        vertex.Color = ToRgba(Vec4(vertex.Color) / 255.0f * ToVector(style.Tint) * Vec4(Vec3(light), 1));
        vertex.Slot = style.Slot;
        vertex.Glow = ToByte(style.Glow);
        section.Vertices.push_back(vertex);
    }
}

void ModelBuilder::AddModel(const Model& other, const Style& style, const Named<Color>& colors) {
    for (const auto& [name, color] : colors)
        if (!FindColor(other.Slots, name)) throw ContentError("colors: the model has no slot \"" + name + "\"");

    // What each of the other model's slots turns into. The terrain adds thousands of models to one, so the list keeps
    // its room from one to the next.
    thread_local std::vector<std::pair<std::uint8_t, Color>> slots;
    // Entry 0 serves vertices without a slot, which take the style's own. The other model's slots
    // follow in order, so that a vertex's slot number is directly its index. With slots A and B
    // and a colour given for A, entry 1 is A's colour without a slot, and entry 2 is B's number in
    // this model.
    slots.assign(1, {style.Slot, style.Tint});
    for (const auto& slot : other.Slots) {
        const Color* fixed = FindColor(colors, slot.first);
        // Slots are matched by name, so models that share a slot name are coloured together, and
        // the default of the first one added stays.
        if (!fixed && SlotOf(slot.first) == 0) model.Slots.push_back(slot);
        slots.emplace_back(fixed ? 0 : SlotOf(slot.first), fixed ? *fixed * style.Tint : style.Tint);
    }

    const Placer placer(style.Matrix);
    for (const ModelSection& from : other.Sections) {
        const Asset<Material>& material = other.Materials[from.Material];
        // The style's material replaces only the plain one; surfaces with a material of their own
        // keep it.
        ModelSection& to = SectionFor(style.Material && material == Material::Plain() ? style.Material : material);
        placer.AppendIndices(from.Indices, to.Vertices.size(), to.Indices);
        for (ModelVertex vertex : from.Vertices) {
            const auto& [slot, tint] = slots[vertex.Slot];
            vertex.Color = ToRgba(Vec4(vertex.Color) / 255.0f * ToVector(tint));
            vertex.Slot = slot;
            vertex.Glow = std::max(vertex.Glow, ToByte(style.Glow));
            to.Vertices.push_back(placer(vertex));
        }
    }
    if (!style.Solid) return;
    placer.AppendIndices(other.SolidIndices, model.SolidPositions.size(), model.SolidIndices);
    for (const Vec3& position : other.SolidPositions) model.SolidPositions.push_back(placer.Point(position));
}

void ModelBuilder::Finish() {
    if (model.Slots.size() > MaxSlots) throw ContentError("Slots: too many");
    // The old list is moved out, so that pieces can be added to the new one while it is read.
    // Sections without triangles are dropped. Pieces carry their material's index, so Materials
    // stays as it is although several sections may now share an entry.
    for (ModelSection& section : std::exchange(model.Sections, {})) {
        if (section.Vertices.size() > LargeSection)
            Cut(section, model.Sections);
        else if (!section.Indices.empty())
            model.Sections.push_back(std::move(section));
    }
    for (ModelSection& section : model.Sections) {
        for (const ModelVertex& vertex : section.Vertices) {
            section.Bounds.Add(vertex.Position);
            if (std::find(section.Slots.begin(), section.Slots.end(), vertex.Slot) == section.Slots.end())
                section.Slots.push_back(vertex.Slot);
        }
        std::sort(section.Slots.begin(), section.Slots.end());
        model.Bounds.Add(section.Bounds);
    }
}

// The reference holds only until the next call, which may add a section and move the others.
ModelSection& ModelBuilder::SectionFor(const Asset<Material>& material) {
    const auto found = std::find(model.Materials.begin(), model.Materials.end(), material);
    if (found != model.Materials.end())
        return model.Sections[static_cast<std::size_t>(found - model.Materials.begin())];
    model.Materials.push_back(material);
    return model.Sections.emplace_back(ModelSection{.Material = model.Materials.size() - 1});
}

std::uint8_t ModelBuilder::SlotOf(std::string_view name) const {
    // The search stops at MaxSlots so that the number fits its byte. A slot beyond that comes back
    // as 0, and Finish then refuses the model.
    for (std::size_t i = 0; i < std::min(model.Slots.size(), MaxSlots); ++i)
        if (model.Slots[i].first == name) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

} // namespace engine
