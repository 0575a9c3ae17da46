#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/View.h"

#include <limits>
#include <map>
#include <unordered_map>

namespace engine {

/// Merges models into few draws. Everything to be seen is submitted in every frame. What shares a material and a
/// neighbourhood goes into one buffer, in world space, which is filled again only when a member has changed and the
/// buffer is about to be drawn. Things that have kept still for a while are held apart from those that move.
///
/// A moving part that is only turned and moved, as a character's limbs are, is not copied into a buffer: each part
/// of a model is drawn once for everything that wears it, with their matrices and colours as instance data.
class Batcher {
public:
    struct Entry;

    /// What the members of a batch have in common.
    struct Key {
        auto operator<=>(const Key&) const = default; // NOLINT(modernize-use-nullptr): the compiler's own "!= 0"

        const engine::Material* Material;
        int Layer;
        ShadowCasting Shadows;
        float MaxDistance;
        bool Moving;
        int CellX;
        int CellZ;
        /// Set for blended materials, which are sorted one model at a time.
        const Entry* Owner;
        /// Set for a part that is drawn once for all its members.
        const ModelSection* Section;
    };

    struct Batch {
        struct Member {
            const Entry* Owner;
            const ModelSection* Section;
            engine::Bounds Bounds;
            /// Where its triangles lie in the batch's indices, once the buffers have caught up.
            GLsizei FirstIndex = 0;
            GLsizei IndexCount = 0;
        };

        Batcher::Key Key;
        engine::Bounds Bounds;
        std::vector<Member> Members;
        /// Whether the bounds, and the buffers, lag behind the members.
        bool Changed = true;
        bool Stale = true;
        /// Frames since the last member left. An empty batch is kept a while, since a moving model soon fills it
        /// again, and making one takes buffers and memory.
        int EmptyFrames = 0;
        GLsizei IndexCount = 0;
        gl::VertexArray Layout;
        gl::Buffer Vertices;
        gl::Buffer Indices;
        /// For a part drawn once for all: the members' matrices and colours, and the model that holds the part, kept
        /// so that no other can take its place while the batch lasts.
        gl::Buffer Instances;
        Asset<engine::Model> Source;
    };

    /// A submitted model as it was last seen.
    struct Entry {
        Appearance Look;
        Mat4 Matrix;
        int Layer = 0;
        float MaxDistance = 0;
        bool Submitted = false;
        /// Frames left until it counts as still, and how many that takes after a change.
        int Restless = 0;
        int Patience = 0;
        std::vector<Batch*> Batches;
    };

    /// The appearance's address identifies the model from frame to frame.
    void Submit(const Appearance& look, const Mat4& matrix, int layer,
                float maxDistance = std::numeric_limits<float>::max());

    /// Drops what was not submitted since the last call, and lists the batches that have members.
    const std::vector<Batch*>& Finish();

    /// Changes whenever a batch of still things that cast shadows gains, loses or moves a member.
    unsigned StillVersion() const { return stillVersion; }

    /// Draws, with the program in use, the members that `seen` touches, and counts them. For a shadow map, only
    /// those whose shadows can fall where `viewer` looks.
    void Draw(Batch& batch, const Frustum& seen, DrawCounts& counts, const ShadowedView* viewer = nullptr);

private:
    struct Vertex {
        float Position[3];
        float Normal[3];
        float Glow;
        float Uv[2];
        std::uint8_t Color[4];
    };

    /// A vertex of a part drawn once for all, in the model's space, with which of its instance's colours it takes.
    struct PartVertex {
        Vertex Local;
        float Pick;
    };

    /// The most colour slots that a part drawn once for all can use.
    static constexpr std::size_t InstanceColors = 4;

    /// One member of a part drawn once for all.
    struct Instance {
        /// The first three rows of its matrix.
        float Rows[3][4];
        std::uint8_t Colors[InstanceColors][4];
    };

    Entry& EntryFor(const Appearance& look);
    void Join(Entry& entry);
    void Leave(Entry& entry);
    Batch& BatchFor(const Key& key, const Asset<engine::Model>& source);
    void Append(const Batch::Member& member);
    void DrawInstances(Batch& batch, const Frustum& seen, DrawCounts& counts, const ShadowedView* viewer);

    using Entries = std::unordered_map<const Appearance*, Entry>;
    Entries entries;
    /// The entries of models that have gone, kept with their room for those that come: shots make and drop models
    /// all the time.
    std::vector<Entries::node_type> spareEntries;
    using Batches = std::map<Key, Batch>;
    Batches batches;
    /// Batches that have been empty for a while, kept with their buffers for new neighbourhoods.
    std::vector<Batches::node_type> spareBatches;
    std::vector<Batch*> listed;
    unsigned stillVersion = 0;

    // Kept between uses for their capacity.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Vec4> palette;
    std::vector<PartVertex> partVertices;
    std::vector<Instance> instances;
};

} // namespace engine
