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
constexpr int MaxPatience = 2000;

/// Frames that an empty batch waits for a member before it goes.
constexpr int EmptyFramesKept = 120;
/// Empty batches kept, with their buffers, for new neighbourhoods.
constexpr std::size_t MostSpareBatches = 64;
/// Entries of gone models kept for new ones.
constexpr std::size_t MostSpareEntries = 256;

} // namespace

void Batcher::Submit(const Appearance& look, const Mat4& matrix, int layer, float maxDistance) {
    if (!look.Model) return;
    Entry& entry = EntryFor(look);
    entry.Submitted = true;
    const bool sameLook = entry.Look == look;
    if (sameLook && entry.Matrix == matrix && entry.Layer == layer && entry.MaxDistance == maxDistance) {
        if (entry.Restless == 0 || --entry.Restless > 0) return;
    } else {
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
    for (const ModelSection& section : entry.Look.Model->Sections) {
        const Material& material = *entry.Look.MaterialAt(section.Material);
        const Bounds bounds = section.Bounds.Transformed(entry.Matrix);
        const Vec3 cell = bounds.Center() / (moving ? MovingCell : StillCell);
        Batch& batch =
            BatchFor({&material, entry.Layer, entry.Look.Shadows, entry.MaxDistance, moving, RoundToInt(cell.x),
                      RoundToInt(cell.z), material.Blend == Blending::Opaque ? nullptr : &entry});
        batch.Members.push_back({&entry, &section, bounds});
        batch.Changed = true;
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

Batcher::Batch& Batcher::BatchFor(const Key& key) {
    if (const auto found = batches.find(key); found != batches.end()) return found->second;
    if (!spareBatches.empty()) {
        Batches::node_type node = std::move(spareBatches.back());
        spareBatches.pop_back();
        node.key() = key;
        node.mapped().Key = key;
        return batches.insert(std::move(node)).position->second;
    }
    Batch& batch = batches.try_emplace(key).first->second;
    batch.Key = key;
    batch.Layout.Attribute(0, batch.Vertices, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    batch.Layout.Attribute(1, batch.Vertices, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    batch.Layout.Attribute(2, batch.Vertices, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    batch.Layout.Attribute(3, batch.Vertices, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
    return batch;
}

const std::vector<Batcher::Batch*>& Batcher::Finish() {
    for (auto at = entries.begin(); at != entries.end();) {
        if (std::exchange(at->second.Submitted, false)) {
            ++at;
            continue;
        }
        Entry& gone = at->second;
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
        if (batch.EmptyFrames <= EmptyFramesKept) {
            ++at;
        } else if (spareBatches.size() < MostSpareBatches) {
            batch.EmptyFrames = 0;
            batch.Changed = true;
            spareBatches.push_back(batches.extract(at++));
        } else {
            at = batches.erase(at);
        }
    }

    listed.clear();
    for (auto& [key, batch] : batches) {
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
    batch.Layout.Bind();
    if (std::exchange(batch.Stale, false)) {
        // The tallest first: they tend to hide the rest, and the floor hides nothing.
        if (!batch.Key.Moving)
            core::StableSortInPlace(batch.Members,
                                    [](const auto& a, const auto& b) { return a.Bounds.Max.y > b.Bounds.Max.y; });
        vertices.clear();
        indices.clear();
        for (Batch::Member& member : batch.Members) {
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
    const auto addColor = [&](Color color) { palette.push_back(glm::clamp(ToVector(color), 0.0f, 1.0f)); };
    palette.clear();
    addColor(look.Tint);
    for (const auto& [slot, standard] : look.Model->Slots) {
        const Color* chosen = FindColor(look.Colors, slot);
        addColor((chosen ? *chosen : standard) * look.Tint);
    }

    const Placer placer(member.Owner->Matrix);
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

} // namespace engine
