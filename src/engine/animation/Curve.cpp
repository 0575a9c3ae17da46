/*
 * Reads keys from JSON and samples the curve through them. Read keeps a fixed order: keys are
 * sorted, then a loop is closed, and slopes come last because they need each key's neighbours,
 * also across the seam. At needs at least one key, which Read ensures.
 */
#include "engine/animation/Curve.h"

#include "core/Text.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 ReadValue(const Json& json) {
    if (json.IsBool()) return Vec3(json.AsBool() ? 1.0f : 0.0f);
    Vec3 value;
    Codec<Vec3>::Read(json, value, {});
    return value;
}

} // namespace

Curve Curve::Read(const Json& json, Ease ease, bool loops) {
    Curve curve;
    curve.ease = ease;
    curve.ReadKeys(json, loops);
    if (curve.keys.empty()) throw ContentError("has no keys");
    // Keys at the same time stay in the order they were read, which makes a jump from the first to
    // the last of them.
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
    if (loops) curve.CloseLoop();
    curve.FindSlopes();
    return curve;
}

void Curve::ReadKeys(const Json& json, bool loops) {
    if (json.IsObject()) {
        for (const auto& [text, value] : json.Members()) {
            const std::optional<float> time = ParseFloat(text);
            // The negated range test turns away NaN too.
            if (!time || !(*time >= 0 && *time <= 1)) throw ContentError("\"" + text + "\" is no time from 0 to 1");
            keys.push_back({*time, ReadValue(value)});
        }
    } else if (json.IsArray() && !json.Items().empty() && json.Items().front().IsArray()) {
        // Four vectors in a loop stand at 0, 0.25, 0.5 and 0.75, which leaves the last quarter for
        // the way back; without a loop they stand at 0, 1/3, 2/3 and 1. The minimum of 1 spares a
        // lone vector a division by zero.
        const float gaps = std::max(static_cast<float>(json.Items().size() - (loops ? 0 : 1)), 1.0f);
        for (const Json& value : json.Items())
            keys.push_back({static_cast<float>(keys.size()) / gaps, ReadValue(value)});
    } else {
        keys.push_back({0, ReadValue(json)});
    }
}

void Curve::CloseLoop() {
    // One key is constant, and keys at both 0 and 1 already span the whole clip.
    if (keys.size() == 1 || keys.back().Time - keys.front().Time >= 1) return;
    // Two keys beyond each end give the keys at the seam their slopes.
    const std::vector<Key> once = keys;
    // Keys at 0, 0.25, 0.5 and 0.75 gain -0.25 and 1, then -0.5 and 1.25, so the list stays
    // sorted.
    for (std::size_t i = 0; i < 2; ++i) {
        const Key& late = once[once.size() - 1 - i];
        keys.insert(keys.begin(), {late.Time - 1, late.Value});
        keys.push_back({once[i].Time + 1, once[i].Value});
    }
}

void Curve::FindSlopes() {
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        const Vec3 in = (keys[i].Value - keys[i - 1].Value) / (keys[i].Time - keys[i - 1].Time);
        const Vec3 out = (keys[i + 1].Value - keys[i].Value) / (keys[i + 1].Time - keys[i].Time);
        // Keys that share a time give no usable slope and stay flat, as do the first and last key.
        if (!IsFinite(in) || !IsFinite(out)) continue;
        // The harmonic mean, flat at a turning point, never overshoots a key.
        for (int axis = 0; axis < 3; ++axis)
            if (in[axis] * out[axis] > 0) keys[i].Slope[axis] = 2 * in[axis] * out[axis] / (in[axis] + out[axis]);
    }
}

Vec3 Curve::At(float time) const {
    if (lead != 0) time = Wrap(time + lead, 1);
    // Finds the first key after `time`. Before the first key its value holds, and after the last
    // key that one's.
    const auto to = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.Time > time; });
    if (to == keys.begin()) return to->Value;
    const Key& from = *(to - 1);
    if (to == keys.end() || ease == Ease::Step) return from.Value;
    const float span = to->Time - from.Time;
    const float t = (time - from.Time) / span;
    if (ease == Ease::Linear) return Lerp(from.Value, to->Value, t);
    // A cubic Hermite curve: the smoothstep between the values, plus a term that is zero at both
    // keys and gives each its slope.
    return Lerp(from.Value, to->Value, t * t * (3 - 2 * t)) +
           (from.Slope * (1 - t) - to->Slope * t) * (span * t * (1 - t));
}

Curve Curve::Mirrored(Vec3 factor, float shift) const {
    Curve mirrored = *this;
    mirrored.lead = shift;
    // Slopes are scaled along with the values, so a negative factor turns both over.
    for (Key& key : mirrored.keys) key = {key.Time, key.Value * factor, key.Slope * factor};
    return mirrored;
}

} // namespace engine
