#pragma once

#include "engine/animation/Curve.h"
#include "engine/content/Content.h"

namespace engine {

/// One animated value of a named descendant, or of the object itself (".").
struct Channel {
    enum class Property { Position, Rotation, Scale, Active, Field };

    std::string Target;
    Property What = Property::Position;
    /// For a number field of a component: "Type.Field".
    std::string Field;

    bool operator==(const Channel&) const = default;
};

/// Keyframes for an object and its descendants. Positions, rotations and scales are relative to the rest pose.
class AnimationClip {
public:
    static constexpr std::string_view Folder = "animations";

    struct Track {
        Channel Moves;
        Curve Keys;
    };

    /// Actions to run when the clip passes a point.
    struct Call {
        static void Describe(TypeInfo<Call>& type);

        /// From 0 to 1.
        float At = 1;
        /// Bindings, as a widget's event takes them.
        Json Do;
    };

    static void Describe(TypeInfo<AnimationClip>& type);
    void Finish();

    const std::vector<Track>& Tracks() const { return tracks; }
    /// Where in the clip one is after playing it that many times over.
    float TimeAfter(double plays) const;
    /// Runs the calls from one such count up to another, linked from `object`.
    void RunCalls(double from, double to, SceneObject& object) const;
    /// Throws when a call finds no action from `object`.
    void CheckCalls(SceneObject& object) const;

    /// In seconds.
    float Length = 1;
    bool Loop = false;

private:
    void AddTrack(const std::string& target, const std::string& property, const Json& keys);
    void AddMirroredTracks(float shift);

    Ease ease = Ease::Smooth;
    std::optional<float> mirror;
    Named<Named<Json>> written;
    std::vector<Call> calls;
    std::vector<Track> tracks;
};

} // namespace engine
