/*
 * Turns the written form of a clip into tracks and runs the calls placed along it. `Finish` checks
 * the values, builds a track for each written property and then adds mirrored ones. Playback
 * counts in plays, not seconds: `TimeAfter` maps such a count to a place in the clip, and
 * `RunCalls` finds the calls between two counts.
 */
#include "engine/animation/AnimationClip.h"

#include "core/Text.h"
#include "engine/scene/ActionEvent.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bindings are resolved anew from the given object each time, so one shared clip can serve many
// objects.
ActionList Link(const AnimationClip::Call& call, SceneObject& object) {
    ActionList actions;
    Codec<ActionList>::Read(call.Do, actions, {.Object = &object});
    return actions;
}

/// What a value is multiplied by when left and right change places.
Vec3 MirrorFactor(Channel::Property property) {
    // Mirroring across the X axis flips the sideways position and the turns about Y and Z; scales,
    // fields and the active state keep their values.
    if (property == Channel::Property::Position) return {-1, 1, 1};
    return property == Channel::Property::Rotation ? Vec3(1, -1, -1) : Vec3(1);
}

} // namespace

REGISTER_ASSET(AnimationClip);

void AnimationClip::Call::Describe(TypeInfo<Call>& type) {
    type.Field("At", &Call::At).Field("Do", &Call::Do);
}

void AnimationClip::Describe(TypeInfo<AnimationClip>& type) {
    type.Field("Length", &AnimationClip::Length)
        .Field("Loop", &AnimationClip::Loop)
        .Field("Ease", &AnimationClip::ease)
        .Field("Mirror", &AnimationClip::mirror)
        .Field("Tracks", &AnimationClip::written)
        .Field("Calls", &AnimationClip::calls);
}

void AnimationClip::Finish() {
    // Written as a negation so that NaN is refused too.
    if (!(Length > 0)) throw ContentError("Length: must be more than 0");
    for (const Call& call : calls)
        if (!(call.At >= 0 && call.At <= 1)) throw ContentError("Calls: At: must be from 0 to 1");
    for (const auto& target : written)
        for (const auto& property : target.second)
            Within("Tracks: " + target.first + ": " + property.first,
                   [&] { AddTrack(target.first, property.first, property.second); });
    if (mirror) AddMirroredTracks(*mirror);
}

void AnimationClip::AddTrack(const std::string& target, const std::string& property, const Json& keys) {
    Channel channel{target, Channel::Property::Field, property};
    // A dot marks a component's field, such as "Type.Field"; a name without one must be one of the
    // enum's own properties.
    if (!Contains(property, ".")) {
        const std::optional<Channel::Property> named = ParseEnum<Channel::Property>(property);
        if (!named || named == Channel::Property::Field)
            throw ContentError("expected Position, Rotation, Scale, Active or \"Component.Field\"");
        channel = {target, *named};
    }
    // The active state is on or off, so its keys step whatever easing the clip asks for.
    tracks.push_back({channel, Curve::Read(keys, channel.What == Channel::Property::Active ? Ease::Step : ease, Loop)});
}

void AnimationClip::AddMirroredTracks(float shift) {
    // A copy, because the loop appends to `tracks`, which could move the elements being read.
    const std::vector<Track> given = tracks;
    for (const Track& left : given) {
        if (!left.Moves.Target.ends_with('L')) continue;
        Channel right = left.Moves;
        right.Target.back() = 'R';
        // A track written for the right side wins over the mirrored one: "ArmL" fills in "ArmR"
        // only where that same property has no track.
        if (std::none_of(given.begin(), given.end(), [&](const Track& track) { return track.Moves == right; }))
            tracks.push_back({right, left.Keys.Mirrored(MirrorFactor(right.What), shift)});
    }
}

float AnimationClip::TimeAfter(double plays) const {
    return static_cast<float>(Loop ? plays - std::floor(plays) : Clamp(plays, 0.0, 1.0));
}

void AnimationClip::RunCalls(double from, double to, SceneObject& object) const {
    for (const Call& call : calls) {
        // A call at the very start is passed as soon as the clip moves at all.
        const double at = std::max<double>(call.At, 1e-9);
        // For a loop, `floor(x - at)` rises by one at each pass. With At 0.5, going from 0.4 to
        // 0.6 takes it from -1 to 0, so the call runs; a step over several loops still runs it
        // once. Without a loop the range leaves out `from` and includes `to`, so adjoining steps
        // do not run a call twice.
        const bool passed = Loop ? std::floor(to - at) > std::floor(from - at) : from < at && at <= to;
        if (passed) Guarded("an animation's call", [&] { Link(call, object).Run(); });
    }
}

void AnimationClip::CheckCalls(SceneObject& object) const {
    for (const Call& call : calls) Within("Calls", [&] { Link(call, object); });
}

} // namespace engine
