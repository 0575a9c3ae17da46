#pragma once

#include "engine/animation/AnimationClip.h"

namespace engine {

/// What an animator plays: parameters, and layers of states with the transitions between them.
class AnimationGraph {
public:
    static constexpr std::string_view Folder = "animators";

    /// A clip, a blend of further motions by one or two parameters, or nothing.
    struct Motion {
        static void Describe(TypeInfo<Motion>& type);

        Asset<AnimationClip> Clip;
        std::vector<std::string> Blend;
        std::vector<Motion> Of;
        /// Where this motion has its full weight in the blend that it is part of.
        Vec2 At;
        /// For a state: its pace, and a parameter that multiplies it.
        float Speed = 1;
        std::string SpeedParameter;
    };

    /// A test of a parameter: "Aim", "!Aim", "Speed > 0.1" or "Speed < 0.1".
    struct Condition {
        std::string Parameter;
        bool Above = true;
        float Threshold = 0.5f;
    };

    struct Transition {
        static void Describe(TypeInfo<Transition>& type);

        /// None for any state.
        std::vector<std::string> From;
        std::string To;
        /// All must hold. Without any, the transition is taken when the state has played to its end.
        std::vector<std::string> When;
        float Fade = 0.15f;

        std::vector<Condition> Conditions;
        std::size_t Target = 0;
    };

    struct Layer {
        static void Describe(TypeInfo<Layer>& type);

        float Weight = 1;
        bool Additive = false;
        std::vector<std::string> Mask;
        /// The first is where the layer begins.
        Named<Motion> States;
        std::vector<Transition> Transitions;
    };

    static void Describe(TypeInfo<AnimationGraph>& type);
    void Finish();

    /// Each with its first value: a number, or false or true.
    Named<Json> Parameters;
    std::vector<Layer> Layers;
    /// Every clip of every state.
    std::vector<Asset<AnimationClip>> Clips;

private:
    void CheckParameter(const std::string& name) const;
    void FinishMotion(const Motion& motion);
    void FinishTransition(Transition& transition, const Layer& layer) const;
};

} // namespace engine
