#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// The values that clips give an object tree: mixed layer by layer, then written to the objects.
/// Rotations are mixed as Euler angles, which is how joints are keyed and lets a key turn more than half a circle.
class Pose {
public:
    /// Finds the clip's targets, unless it has before, and takes how they stand as their rest pose.
    /// Throws `ContentError` when one is missing.
    void Bind(const Asset<AnimationClip>& clip, SceneObject& root);

    /// Mixes a bound clip into the layer being built.
    void Add(const AnimationClip& clip, float time, float weight);
    /// Lays that layer over those before it. A mask limits it to the named objects and their descendants.
    void EndLayer(float weight, bool additive = false, const std::vector<Ref<SceneObject>>& mask = {});
    /// Writes the result, and starts the next one from the rest pose.
    void Apply();

private:
    struct Slot {
        Channel Moves;
        Ref<SceneObject> Target;
        Ref<Component> FieldOwner;
        const FieldInfo* Field = nullptr;
        Vec3 Rest;
        Quat RestRotation;
        /// The value that leaves the target as it rests.
        Vec3 Neutral;
        Vec3 Value;
        std::optional<Vec3> Written;
        /// The layer being built: its clips' weighted values, and their weight.
        Vec3 Sum;
        float Cover = 0;
    };
    struct BoundClip {
        Asset<AnimationClip> Clip;
        /// One for each track.
        std::vector<std::size_t> Slots;
    };

    static Slot MakeSlot(const Channel& channel, SceneObject& root);
    static void BindField(Slot& slot);
    static void Write(const Slot& slot);
    const BoundClip* Find(const AnimationClip& clip) const;

    std::vector<Slot> slots;
    std::vector<BoundClip> clips;
};

} // namespace engine
