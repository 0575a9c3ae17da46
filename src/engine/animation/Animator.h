#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Pose.h"

namespace engine {

/// Plays an animation graph on its object, steered by named parameters. A parameter or a layer that the graph lacks
/// may be set and moves nothing, so one piece of code can drive many graphs.
class Animator : public Animated {
public:
    static void Describe(TypeInfo<Animator>& type);

    /// 0 for a parameter that was never set. A value that is not finite is ignored.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }

    /// True for the next animation step only, in which every layer sees it. It also restarts the state it leads to.
    void SetTrigger(const std::string& name);
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }

    /// Layers count from 0; a weight is clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    /// The state that the layer is in or is fading to.
    std::string_view StateName(int layer = 0) const;

private:
    struct Parameter {
        std::string Name;
        float Value = 0;
        bool Triggered = false;
    };
    /// A state being played.
    struct Playback {
        std::size_t State = 0;
        float Weight = 1;
        double Plays = 0;
    };
    struct LayerRun {
        float Weight = 1;
        float Fade = 0;
        /// The last is the current state; the others are fading out.
        std::vector<Playback> Playing{1};
        std::vector<Ref<SceneObject>> Mask;
    };
    struct WeightedClip {
        const AnimationClip* Clip;
        float Weight;
    };
    struct PassedStretch {
        const AnimationClip* Clip;
        double From;
        double To;
    };

    void OnLoaded() override;
    void OnCreate() override;
    void Animate(float seconds) override;

    void Bind(Pose& target, std::vector<LayerRun>& runs) const;
    const Parameter* Find(std::string_view name) const;
    Parameter& Touch(std::string_view name);

    bool IsDue(const AnimationGraph::Transition& transition, const AnimationGraph::Layer& layer,
               const Playback& current) const;
    void TakeTransition(const AnimationGraph::Layer& layer, LayerRun& run) const;
    static void CrossFade(LayerRun& run, float seconds);
    void Play(const AnimationGraph::Motion& state, Playback& playback, float seconds, bool withCalls);
    void Weigh(const AnimationGraph::Motion& motion, float weight);

    Asset<AnimationGraph> graph;
    std::vector<Parameter> parameters;
    std::vector<LayerRun> layers;
    Pose pose;
    /// Kept between frames only to spare allocations.
    std::vector<WeightedClip> mix;
    std::vector<PassedStretch> passed;
};

} // namespace engine
