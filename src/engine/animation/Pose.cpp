/*
 * Mixes clip tracks into slots, one for each distinct channel, and writes the slots to the scene.
 * Clips must be bound first; a step then adds clips, closes each layer with EndLayer and finishes
 * with Apply. Clips that move the same channel share a slot, which is how they blend. Positions
 * and rotations are offsets from the rest pose and scales are factors of it, while switches and
 * fields take the value itself.
 */
#include "engine/animation/Pose.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

using Property = Channel::Property;

void Pose::Bind(const Asset<AnimationClip>& clip, SceneObject& root) {
    if (Find(*clip)) return;
    BoundClip bound{clip, {}};
    for (const AnimationClip::Track& track : clip->Tracks()) {
        const auto known =
            std::find_if(slots.begin(), slots.end(), [&](const Slot& slot) { return slot.Moves == track.Moves; });
        // Taken before the push, which may invalidate `known`. For a new channel the index is the
        // old size, just where the slot will land.
        bound.Slots.push_back(known - slots.begin());
        if (known == slots.end()) slots.push_back(MakeSlot(track.Moves, root));
    }
    // Entered last, so a clip whose target is missing stays unbound when MakeSlot throws.
    clips.push_back(std::move(bound));
}

Pose::Slot Pose::MakeSlot(const Channel& channel, SceneObject& root) {
    Slot slot{channel, channel.Target == "." ? Ref(root) : root.Find(channel.Target)};
    if (!slot.Target) throw ContentError("a clip moves \"" + channel.Target + "\", which is not below this object");
    const Transform& transform = slot.Target->GetTransform();
    slot.Rest = channel.What == Property::Scale ? transform.LocalScale() : transform.LocalPosition();
    slot.RestRotation = transform.LocalRotation();
    if (channel.What == Property::Scale) slot.Neutral = Vec3(1);
    if (channel.What == Property::Active) slot.Neutral = Vec3(slot.Target->IsActiveSelf() ? 1.0f : 0.0f);
    if (channel.What == Property::Field) BindField(slot);
    slot.Value = slot.Neutral;
    return slot;
}

void Pose::BindField(Slot& slot) {
    const std::string_view name = slot.Moves.Field;
    // The part before the first dot names a component type and the rest its field. The first
    // matching component is taken.
    const TypeTable* type = Types::Find(name.substr(0, name.find('.')));
    for (const auto& component : slot.Target->Components())
        if (type && !slot.FieldOwner && component->Type().IsA(*type)) slot.FieldOwner = *component;
    if (slot.FieldOwner) slot.Field = type->FindField(name.substr(name.find('.') + 1));
    // An unknown type, a missing component and an unknown field all end up here without a field,
    // and so share one error.
    const Json rest = slot.Field ? slot.Field->Write(slot.FieldOwner.Get()) : Json();
    if (!rest.IsNumber()) throw ContentError("\"" + slot.Moves.Target + "\" has no number field " + slot.Moves.Field);
    slot.Neutral = Vec3(rest.AsFloat());
}

const Pose::BoundClip* Pose::Find(const AnimationClip& clip) const {
    for (const BoundClip& bound : clips)
        if (bound.Clip.get() == &clip) return &bound;
    return nullptr;
}

void Pose::Add(const AnimationClip& clip, float time, float weight) {
    // A clip that was never bound adds nothing. For a bound one, slot index i belongs to track i.
    const BoundClip* bound = Find(clip);
    for (std::size_t i = 0; bound && i < bound->Slots.size(); ++i) {
        Slot& slot = slots[bound->Slots[i]];
        slot.Sum += clip.Tracks()[i].Keys.At(time) * weight;
        slot.Cover += weight;
    }
}

void Pose::EndLayer(float weight, bool additive, const std::vector<Ref<SceneObject>>& mask) {
    for (Slot& slot : slots) {
        // No clip has touched this slot in this layer, so the value from the layers below stays.
        if (slot.Cover == 0) continue;
        const auto holds = [&](const Ref<SceneObject>& part) { return part && slot.Target->IsWithin(*part); };
        // An override replaces only as much as its clips cover: over a value of 10, a clip giving
        // 20 at weight 0.5 has sum 10 and cover 0.5, which makes 10 + (10 - 5) = 15. An additive
        // layer adds the distance from neutral instead, so a scale of 1.2 adds 0.2.
        if (slot.Target && (mask.empty() || std::any_of(mask.begin(), mask.end(), holds)))
            slot.Value += (slot.Sum - (additive ? slot.Neutral : slot.Value) * slot.Cover) * weight;
        // Cleared for masked slots too, or their sums would leak into the next layer.
        slot.Sum = Vec3();
        slot.Cover = 0;
    }
}

void Pose::Apply() {
    // By index: switching an object runs hooks, which may bind another clip.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        const Vec3 value = std::exchange(slot.Value, slot.Neutral);
        // Writes only when the mixed value changes, so an object moved by other code is left alone
        // while its animation stands still.
        if (!slot.Target || slot.Written == value) continue;
        // Stored before Write, since hooks run by it may grow `slots` and leave this reference
        // dangling.
        slot.Written = value;
        Write(slot);
    }
}

void Pose::Write(const Slot& slot) {
    const Vec3 value = *slot.Written;
    Transform& transform = slot.Target->GetTransform();
    switch (slot.Moves.What) {
    case Property::Position: return transform.SetLocalPosition(slot.Rest + value);
    case Property::Rotation: return transform.SetLocalRotation(slot.RestRotation * FromEuler(value));
    case Property::Scale: return transform.SetLocalScale(slot.Rest * value);
    // A blend of on and off switches at its midpoint.
    case Property::Active: return slot.Target->SetActive(value.x >= 0.5f);
    case Property::Field:
        if (slot.FieldOwner) slot.Field->Read(slot.FieldOwner.Get(), value.x, {});
    }
}

} // namespace engine
