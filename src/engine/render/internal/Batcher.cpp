/*
 * Groups submitted model sections into batches by what they can share, so that one draw covers
 * many. A frame runs in a fixed order: Submit moves sections between batches when something
 * changed, Finish drops what went unsubmitted and settles the bounds, and Draw refills stale
 * buffers and issues the calls. Entries and batches point at each other, which works because map
 * nodes keep their address even when extracted and put back. Changed carries news from Submit to
 * Finish, and Stale carries it on to Draw.
 */
#include "engine/render/internal/Batcher.h"

#include "core/Sorting.h"

#include "engine/render/internal/ModelBuilder.h"
#include "engine/render/internal/Placer.h"

#include <algorithm>

namespace engine {
namespace {

/// The width of the neighbourhoods, in metres.
constexpr float StillCell = 24;
constexpr float MovingCell = 12;

/// Frames without a change after which a model counts as still. It doubles each time that this proves wrong, since
/// leaving a still batch means filling all of it again.
constexpr int FirstPatience = 30;
// Patience runs 30, 60, 120 and so on up to 1920, and then stays at 2000.
constexpr int MaxPatience = 2000;

/// Frames that an empty batch waits for a member before it goes.
constexpr int EmptyFramesKept = 120;
/// Empty batches kept, with their buffers, for new neighbourhoods.
constexpr std::size_t MostSpareBatches = 64;
/// Entries of gone models kept for new ones.
constexpr std::size_t MostSpareEntries = 256;

} // namespace

// A look without a model is not noted, so an entry it already had goes at the next Finish. One
// address holds one placement: submitting it twice in a frame with different matrices keeps only
// the last.
void Batcher::Submit(const Appearance& look, const Mat4& matrix, int layer, float maxDistance) {
    if (!look.Model) return;
    Entry& entry = EntryFor(look);
    entry.Submitted = true;
    const bool sameLook = entry.Look == look;
    if (sameLook && entry.Matrix == matrix && entry.Layer == layer && entry.MaxDistance == maxDistance) {
        // A still entry stops here, and so does a restless one with frames left. The frame that
        // takes Restless from 1 to 0 goes on, because Join must now file the sections under still
        // batches.
        if (entry.Restless == 0 || --entry.Restless > 0) return;
    } else {
        // Only a change to a still entry doubles Patience; a change while restless just restarts
        // the countdown. A new entry starts from 0, which clamps to 30, and gets 60 if it moves
        // after settling.
        if (entry.Restless == 0) entry.Patience = std::clamp(entry.Patience * 2, FirstPatience, MaxPatience);
        entry.Restless = entry.Patience;
    }
    Leave(entry);
    if (!sameLook) entry.Look = look;
    entry.Matrix = matrix;
    entry.Layer = layer;
    entry.MaxDistance = maxDistance;
    Join(entry);
}

// Looks for the address first, then reuses a spare node, and allocates only when there is none. A
// reused node keeps the room its vectors had.
Batcher::Entry& Batcher::EntryFor(const Appearance& look) {
    if (const auto found = entries.find(&look); found != entries.end()) return found->second;
    if (spareEntries.empty()) return entries[&look];
    Entries::node_type node = std::move(spareEntries.back());
    spareEntries.pop_back();
    node.key() = &look;
    return entries.insert(std::move(node)).position->second;
}

void Batcher::Join(Entry& entry) {
    const bool moving = entry.Restless > 0;
    const bool rigid = moving && Placer(entry.Matrix).Rigid();
    for (const ModelSection& section : entry.Look.Model->Sections) {
        const Material& material = *entry.Look.MaterialAt(section.Material);
        const Bounds bounds = section.Bounds.Transformed(entry.Matrix);
        const bool opaque = material.Blend == Blending::Opaque;
        Key key{&material, entry.Layer, entry.Look.Shadows, entry.MaxDistance, moving, 0, 0, opaque ? nullptr : &entry,
                nullptr};
        // An instance has room for InstanceColors colours, so a part with more slots is copied
        // into world space instead. The cells stay 0 here, so one batch serves the part wherever
        // its wearers stand.
        if (rigid && opaque && !section.Slots.empty() && section.Slots.size() <= InstanceColors) {
            key.Section = &section;
        } else {
            // Height is ignored, and rounding centres the cells on multiples of the width. A
            // centre at x = 33 gives 33 / 24 = 1.375, cell 1, when still, and 33 / 12 = 2.75, cell
            // 3, when moving.
            const Vec3 cell = bounds.Center() / (moving ? MovingCell : StillCell);
            key.CellX = RoundToInt(cell.x);
            key.CellZ = RoundToInt(cell.z);
        }
        Batch& batch = BatchFor(key, entry.Look.Model);
        batch.Members.push_back({&entry, &section, bounds});
        batch.Changed = true;
        // Two sections of one model with equal keys put the same batch here twice. Leave copes
        // with that: its second pass over the batch finds nothing more to erase.
        entry.Batches.push_back(&batch);
    }
}

void Batcher::Leave(Entry& entry) {
    for (Batch* batch : entry.Batches) {
        std::erase_if(batch->Members, [&](const Batch::Member& member) { return member.Owner == &entry; });
        batch->Changed = true;
    }
    entry.Batches.clear();
}

// The layout is described once per batch, since a vertex array remembers which buffer feeds each
// input and later uploads reuse those buffers. Spare batches have the world-space layout, so a key
// with a Section cannot take one.
Batcher::Batch& Batcher::BatchFor(const Key& key, const Asset<engine::Model>& source) {
    if (const auto found = batches.find(key); found != batches.end()) return found->second;
    if (!key.Section && !spareBatches.empty()) {
        Batches::node_type node = std::move(spareBatches.back());
        spareBatches.pop_back();
        node.key() = key;
        node.mapped().Key = key;
        return batches.insert(std::move(node)).position->second;
    }
    Batch& batch = batches.try_emplace(key).first->second;
    batch.Key = key;
    if (key.Section) {
        batch.Source = source;
        const auto local = [&](GLuint location, int count, GLenum type, std::size_t offset) {
            batch.Layout.Attribute(location, batch.Vertices, count, type, sizeof(PartVertex), offset);
        };
        local(0, 3, GL_FLOAT, offsetof(PartVertex, Local.Position));
        local(1, 4, GL_FLOAT, offsetof(PartVertex, Local.Normal));
        local(2, 2, GL_FLOAT, offsetof(PartVertex, Local.Uv));
        local(3, 4, GL_UNSIGNED_BYTE, offsetof(PartVertex, Local.Color));
        local(4, 1, GL_FLOAT, offsetof(PartVertex, Pick));
        // The divisor of 1 moves inputs 5 to 7, the matrix rows, and 8 to 11, the colours, on per
        // instance instead of per vertex.
        for (GLuint row = 0; row < 3; ++row)
            batch.Layout.Attribute(5 + row, batch.Instances, 4, GL_FLOAT, sizeof(Instance),
                                   offsetof(Instance, Rows) + row * sizeof(Instance::Rows[0]), 1);
        for (GLuint color = 0; color < InstanceColors; ++color)
            batch.Layout.Attribute(8 + color, batch.Instances, 4, GL_UNSIGNED_BYTE, sizeof(Instance),
                                   offsetof(Instance, Colors) + color * sizeof(Instance::Colors[0]), 1);
        return batch;
    }
    batch.Layout.Attribute(0, batch.Vertices, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    batch.Layout.Attribute(1, batch.Vertices, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    batch.Layout.Attribute(2, batch.Vertices, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    batch.Layout.Attribute(3, batch.Vertices, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
    return batch;
}

// The returned list holds until the next call, which refills it and may remove the batches it
// points to.
const std::vector<Batcher::Batch*>& Batcher::Finish() {
    for (auto at = entries.begin(); at != entries.end();) {
        if (std::exchange(at->second.Submitted, false)) {
            ++at;
            continue;
        }
        Entry& gone = at->second;
        // Members point at their owner, so they must go before the entry is erased or kept for
        // another look.
        Leave(gone);
        if (spareEntries.size() >= MostSpareEntries) {
            at = entries.erase(at);
            continue;
        }
        // Emptied, not made afresh, so that what it holds keeps its room; its assets go now.
        gone.Look.Model = {};
        gone.Look.Materials.clear();
        gone.Look.Colors.clear();
        gone.Restless = 0;
        gone.Patience = 0;
        spareEntries.push_back(entries.extract(at++));
    }
    for (auto at = batches.begin(); at != batches.end();) {
        Batch& batch = at->second;
        batch.EmptyFrames = batch.Members.empty() ? batch.EmptyFrames + 1 : 0;
        // A batch outlasts 120 calls in a row without members and goes at the 121st. One with a
        // Section is never kept as a spare, because its layout, geometry and Source belong to that
        // part.
        if (batch.EmptyFrames <= EmptyFramesKept) {
            ++at;
        } else if (!batch.Key.Section && spareBatches.size() < MostSpareBatches) {
            batch.EmptyFrames = 0;
            batch.Changed = true;
            spareBatches.push_back(batches.extract(at++));
        } else {
            at = batches.erase(at);
        }
    }

    listed.clear();
    for (auto& [key, batch] : batches) {
        // This comes before empty batches are skipped, so that losing the last member counts too.
        // Several changed batches raise the version by more than one in a single call.
        if (batch.Changed && !key.Moving && key.Shadows != ShadowCasting::Off) ++stillVersion;
        // An empty batch is not drawn, and one that fills again is marked changed once more.
        if (batch.Members.empty()) {
            batch.Changed = false;
            continue;
        }
        listed.push_back(&batch);
        if (!std::exchange(batch.Changed, false)) continue;
        batch.Stale = true;
        batch.Bounds = {};
        for (const Batch::Member& member : batch.Members) batch.Bounds.Add(member.Bounds);
    }
    return listed;
}

void Batcher::Draw(Batch& batch, const Frustum& seen, DrawCounts& counts, const ShadowedView* viewer) {
    if (batch.Key.Section) return DrawInstances(batch, seen, counts, viewer);
    // The index buffer binding is part of the vertex array, so the array must be bound before the
    // indices are uploaded.
    batch.Layout.Bind();
    if (std::exchange(batch.Stale, false)) {
        // The tallest first: they tend to hide the rest, and the floor hides nothing.
        if (!batch.Key.Moving)
            core::StableSortInPlace(batch.Members,
                                    [](const auto& a, const auto& b) { return a.Bounds.Max.y > b.Bounds.Max.y; });
        vertices.clear();
        indices.clear();
        for (Batch::Member& member : batch.Members) {
            // The order is settled by now, so the ranges follow one another without gaps, which
            // the joining of runs below relies on.
            member.FirstIndex = static_cast<GLsizei>(indices.size());
            Append(member);
            member.IndexCount = static_cast<GLsizei>(indices.size()) - member.FirstIndex;
        }
        const GLenum usage = batch.Key.Moving ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        batch.Vertices.Upload(GL_ARRAY_BUFFER, vertices, usage);
        batch.Indices.Upload(GL_ELEMENT_ARRAY_BUFFER, indices, usage);
        batch.IndexCount = static_cast<GLsizei>(indices.size());
    }
    const auto drawRange = [&](GLsizei first, GLsizei count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
        counts.Triangles += count / 3;
        ++counts.Draws;
    };
    const auto shows = [&](const Bounds& bounds) {
        return seen.Touches(bounds) && (!viewer || viewer->Reaches(bounds));
    };
    if (seen.Holds(batch.Bounds) && (!viewer || viewer->Reaches(batch.Bounds))) return drawRange(0, batch.IndexCount);

    // Only the members in view, in runs of neighbours: every triangle costs the software renderer its corners even
    // when it falls outside.
    GLsizei runStart = 0;
    GLsizei runEnd = 0;
    // Take three members of 36 indices each with the middle one out of view. The first makes the
    // run 0 to 36; the third starts at 72, so 0 to 36 is drawn and a run from 72 to 108 begins,
    // which the call after the loop draws. With nothing in view that call gets a count of 0 and
    // does nothing.
    for (const Batch::Member& member : batch.Members) {
        if (!shows(member.Bounds)) continue;
        if (member.FirstIndex != runEnd) {
            drawRange(runStart, runEnd - runStart);
            runStart = member.FirstIndex;
        }
        runEnd = member.FirstIndex + member.IndexCount;
    }
    drawRange(runStart, runEnd - runStart);
}

void Batcher::Append(const Batch::Member& member) {
    const Appearance& look = member.Owner->Look;
    // Clamping keeps the later product with a byte colour within a byte: 200 under a factor of 0.5
    // becomes 100, and no factor can take it past 255.
    const auto addColor = [&](Color color) { palette.push_back(glm::clamp(ToVector(color), 0.0f, 1.0f)); };
    palette.clear();
    addColor(look.Tint);
    for (const auto& [slot, standard] : look.Model->Slots) {
        const Color* chosen = FindColor(look.Colors, slot);
        addColor((chosen ? *chosen : standard) * look.Tint);
    }

    const Placer placer(member.Owner->Matrix);
    // The present vertex count is where this member's first vertex will land, so this must run
    // before the loop adds any.
    placer.AppendIndices(member.Section->Indices, vertices.size(), indices);
    for (const ModelVertex& local : member.Section->Vertices) {
        const ModelVertex world = placer(local);
        const Rgba color(Vec4(local.Color) * palette[local.Slot]);
        vertices.push_back({{world.Position.x, world.Position.y, world.Position.z},
                            {world.Normal.x, world.Normal.y, world.Normal.z},
                            local.Glow * (1 / 255.0f),
                            {world.Uv.x, world.Uv.y},
                            {color.r, color.g, color.b, color.a}});
    }
}

void Batcher::DrawInstances(Batch& batch, const Frustum& seen, DrawCounts& counts, const ShadowedView* viewer) {
    batch.Layout.Bind();
    batch.Stale = false;
    const ModelSection& section = *batch.Key.Section;
    // A count of 0 means that the part has not been uploaded yet. Its geometry stays as it is
    // afterwards, since the key fixes the section; only the instance data is filled anew in each
    // call.
    if (batch.IndexCount == 0) {
        partVertices.clear();
        for (const ModelVertex& local : section.Vertices) {
            // The shader input is a position in section.Slots, not the slot itself: with slots 0
            // and 3, a vertex of slot 3 gets 1.
            const auto pick = std::find(section.Slots.begin(), section.Slots.end(), local.Slot) - section.Slots.begin();
            partVertices.push_back({{{local.Position.x, local.Position.y, local.Position.z},
                                     {local.Normal.x, local.Normal.y, local.Normal.z},
                                     local.Glow * (1 / 255.0f),
                                     {local.Uv.x, local.Uv.y},
                                     {local.Color.r, local.Color.g, local.Color.b, local.Color.a}},
                                    static_cast<float>(pick)});
        }
        batch.Vertices.Upload(GL_ARRAY_BUFFER, partVertices, GL_STATIC_DRAW);
        batch.Indices.Upload(GL_ELEMENT_ARRAY_BUFFER, section.Indices, GL_STATIC_DRAW);
        batch.IndexCount = static_cast<GLsizei>(section.Indices.size());
    }

    instances.clear();
    for (const Batch::Member& member : batch.Members) {
        if (!seen.Touches(member.Bounds) || (viewer && !viewer->Reaches(member.Bounds))) continue;
        const Entry& owner = *member.Owner;
        Instance& instance = instances.emplace_back();
        // The matrix is indexed by column first, so this swaps the indices: a shift of 5 along x,
        // held in Matrix[3][0], ends up in Rows[0][3].
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) instance.Rows[row][column] = owner.Matrix[column][row];
        const Appearance& look = owner.Look;
        for (std::size_t i = 0; i < section.Slots.size(); ++i) {
            Color color = look.Tint;
            // Slot 0 takes the tint alone, and slot n takes Slots[n - 1] of the model. This has to
            // match the palette in Append, or a model would change colour when it settles.
            if (const std::uint8_t slot = section.Slots[i]; slot > 0) {
                const auto& [name, standard] = look.Model->Slots[slot - 1];
                const Color* chosen = FindColor(look.Colors, name);
                color = (chosen ? *chosen : standard) * look.Tint;
            }
            const Rgba paint = ToRgba(ToVector(color));
            std::copy_n(&paint.x, 4, instance.Colors[i]);
        }
    }
    if (instances.empty()) return;
    const auto count = static_cast<GLsizei>(instances.size());
    batch.Instances.Upload(GL_ARRAY_BUFFER, instances);
    glDrawElementsInstanced(GL_TRIANGLES, batch.IndexCount, GL_UNSIGNED_INT, nullptr, count);
    counts.Triangles += batch.IndexCount / 3 * count;
    ++counts.Draws;
}

} // namespace engine
