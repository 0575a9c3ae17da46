#pragma once

#include "engine/content/Codec.h"

namespace engine {

/// How a value gets from one key to the next.
enum class Ease { Smooth, Linear, Step };

/// A vector that changes over a clip. Times run from 0 to 1.
class Curve {
public:
    /// Reads one value, a list of evenly spaced vectors, or `{"time": value}`. A looping curve without a key at
    /// both ends leads from its last key back to its first.
    static Curve Read(const Json& json, Ease ease, bool loops);

    Vec3 At(float time) const;
    /// The same curve with each value multiplied by `factor`, running `shift` ahead.
    Curve Mirrored(Vec3 factor, float shift) const;

private:
    struct Key {
        float Time;
        Vec3 Value;
        Vec3 Slope;
    };

    void ReadKeys(const Json& json, bool loops);
    void CloseLoop();
    void FindSlopes();

    std::vector<Key> keys;
    Ease ease = Ease::Smooth;
    float lead = 0;
};

} // namespace engine
