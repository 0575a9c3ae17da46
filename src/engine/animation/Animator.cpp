/*
 * Steps a graph's layers and mixes the clips of their states into one pose. In each step a layer
 * takes at most one transition, moves its fade on, then adds its playing states to the pose and
 * closes its layer there. After the last layer the triggers are cleared, the pose is written, and
 * the calls of the passed stretches run. Parameters are shared by the layers, and the runs made by
 * OnCreate match the graph's layers by index.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Motion = AnimationGraph::Motion;

// Below this share a clip is left out of the mix and a fading state is dropped.
constexpr float NegligibleWeight = 0.001f;

/// A motion's share of a blend, before the shares are scaled to add up to 1: it falls from 1 at the motion's own
/// point to 0 at each other one.
float Influence(const Motion& motion, const std::vector<Motion>& all, Vec2 point) {
    float influence = 1;
    for (const Motion& other : all) {
        // Measures how far the point has gone towards the other motion; the nearest rival decides.
        // With motions at 0, 1 and 3 and the point at 0.25, the influences are 0.75, 0.25 and 0.
        const Vec2 way = other.At - motion.At;
        // Skips the motion itself and others at the same point, where the division would be by
        // zero.
        if (way == Vec2()) continue;
        influence = std::min(influence, 1 - glm::dot(point - motion.At, way) / glm::dot(way, way));
    }
    return std::max(influence, 0.0f);
}

} // namespace

REGISTER_COMPONENT(Animator, Animated);

void Animator::Describe(TypeInfo<Animator>& type) {
    type.Field("Graph", &Animator::graph)
        .State("States",
               [](const Animator& animator) {
                   std::vector<std::string> names;
                   for (int i = 0; i < std::ssize(animator.layers); ++i) names.emplace_back(animator.StateName(i));
                   return names;
               })
        .State("Parameters",
               [](const Animator& animator) {
                   Named<float> values;
                   for (const Parameter& entry : animator.parameters) values.emplace_back(entry.Name, entry.Value);
                   return values;
               })
        .Action("SetTrigger", &Animator::SetTrigger);
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter ? parameter->Value : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) return;
    Parameter& parameter = Touch(name);
    parameter.Value = value;
    // A plain set takes over from a trigger, so the value outlasts the step. ResetTrigger relies
    // on this too.
    parameter.Triggered = false;
}

void Animator::SetTrigger(const std::string& name) {
    // Nothing would clear it, and it would go off whenever the animator is next switched on.
    if (!IsRunning()) return;
    Parameter& parameter = Touch(name);
    parameter.Value = 1;
    parameter.Triggered = true;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The weight may be set before OnCreate has run. Making the runs now keeps it, as OnCreate
    // returns at once when it finds them.
    if (layers.empty()) OnCreate();
    if (layer >= 0 && layer < std::ssize(layers) && !std::isnan(weight)) layers[layer].Weight = Clamp01(weight);
}

std::string_view Animator::StateName(int layer) const {
    if (layer < 0 || layer >= std::ssize(layers)) return {};
    return graph->Layers[layer].States[layers[layer].Playing.back().State].first;
}

void Animator::OnLoaded() {
    if (!graph) return;
    // Binding to throwaways reports missing targets and mask objects at load, without taking rest
    // values for the real pose yet.
    Pose unusedPose;
    std::vector<LayerRun> unusedRuns;
    Bind(unusedPose, unusedRuns);
    for (const Asset<AnimationClip>& clip : graph->Clips) clip->CheckCalls(Object());
}

void Animator::OnCreate() {
    if (!graph || !layers.empty()) return;
    Bind(pose, layers);
    // A parameter that was set before creation keeps its value; the graph's first value fills in
    // only the others.
    for (const auto& [name, value] : graph->Parameters)
        if (!Find(name)) SetFloat(name, value.IsBool() ? static_cast<float>(value.AsBool()) : value.AsFloat());
}

void Animator::Bind(Pose& target, std::vector<LayerRun>& runs) const {
    for (const Asset<AnimationClip>& clip : graph->Clips) target.Bind(clip, Object());
    for (const AnimationGraph::Layer& layer : graph->Layers) {
        // A new run holds one playback: state 0 at full weight, from its beginning.
        LayerRun& run = runs.emplace_back(LayerRun{layer.Weight});
        for (const std::string& name : layer.Mask)
            if (!run.Mask.emplace_back(Object().Find(name)))
                throw ContentError("a mask names \"" + name + "\", which is not below this object");
    }
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters)
        if (parameter.Name == name) return &parameter;
    return nullptr;
}

Animator::Parameter& Animator::Touch(std::string_view name) {
    if (const Parameter* known = Find(name)) return parameters[known - parameters.data()];
    return parameters.emplace_back(Parameter{std::string(name)});
}

void Animator::Animate(float seconds) {
    passed.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const AnimationGraph::Layer& layer = graph->Layers.at(i);
        LayerRun& run = layers[i];
        TakeTransition(layer, run);
        CrossFade(run, seconds);
        // States that are fading out still advance and are mixed in, but only the current one
        // yields calls, and only while its layer has weight.
        for (Playback& playback : run.Playing)
            Play(layer.States[playback.State].second, playback, seconds,
                 run.Weight > 0 && &playback == &run.Playing.back());
        pose.EndLayer(run.Weight, layer.Additive, run.Mask);
    }
    // Cleared after the last layer has seen them, but before Apply and the calls, so a trigger set
    // from a hook or a call lasts until the next step.
    for (Parameter& parameter : parameters)
        if (std::exchange(parameter.Triggered, false)) parameter.Value = 0;
    pose.Apply();
    for (const PassedStretch& stretch : passed) stretch.Clip->RunCalls(stretch.From, stretch.To, Object());
}

bool Animator::IsDue(const AnimationGraph::Transition& transition, const AnimationGraph::Layer& layer,
                     const Playback& current) const {
    const std::vector<std::string>& from = transition.From;
    if (!from.empty() && std::find(from.begin(), from.end(), layer.States[current.State].first) == from.end())
        return false;
    bool triggered = false;
    for (const AnimationGraph::Condition& condition : transition.Conditions) {
        // Relies on OnCreate having entered the graph's parameters; entries are never removed.
        const Parameter& parameter = *Find(condition.Parameter);
        // A value equal to the threshold fails in both directions.
        if (condition.Above ? parameter.Value <= condition.Threshold : parameter.Value >= condition.Threshold)
            return false;
        triggered |= parameter.Triggered;
    }
    if (transition.Conditions.empty() && current.Plays < 1) return false;
    // Without a trigger, a transition into the current state is refused, or it would restart the
    // state in every step in which its conditions hold.
    return triggered || transition.Target != current.State;
}

void Animator::TakeTransition(const AnimationGraph::Layer& layer, LayerRun& run) const {
    // The order in the graph is the priority: the first due transition wins.
    for (const AnimationGraph::Transition& transition : layer.Transitions) {
        if (!IsDue(transition, layer, run.Playing.back())) continue;
        // Enters with no weight, which CrossFade raises in the same step. A state that is still
        // fading out may be entered again, as a second playback with its own progress.
        run.Playing.push_back({transition.Target, 0});
        run.Fade = transition.Fade;
        return;
    }
}

void Animator::CrossFade(LayerRun& run, float seconds) {
    Playback& current = run.Playing.back();
    // Nothing is fading. This also keeps the division below from being by zero.
    if (current.Weight >= 1) return;
    const float weight = run.Fade > 0 ? std::min(current.Weight + seconds / run.Fade, 1.0f) : 1;
    // Scales the older states so that the weights still add up to 1. With a fade of 0.2 and steps
    // of 0.05, the new state goes from 0 to 0.25 and an old one to 0.75; in the next step the new
    // one has 0.5, and 0.75 is scaled by 0.5 / 0.75 to 0.5.
    const float kept = (1 - weight) / (1 - current.Weight);
    for (Playback& playback : run.Playing) playback.Weight *= kept;
    current.Weight = weight;
    const auto faded = [](const Playback& playback) { return playback.Weight < NegligibleWeight; };
    // Stops short of the last entry, as the current state may itself have next to no weight when
    // its fade begins.
    run.Playing.erase(std::remove_if(run.Playing.begin(), run.Playing.end() - 1, faded), run.Playing.end() - 1);
}

void Animator::Play(const Motion& state, Playback& playback, float seconds, bool withCalls) {
    mix.clear();
    Weigh(state, 1);
    // The clips of a blend keep step with each other, so that feet land together.
    float rate = mix.empty() ? 1 : 0;
    // Averages the clips' own rates by weight: clips of 1 and 2 seconds with half the weight each
    // give 0.5 + 0.25 = 0.75 plays per second. A state without clips counts one play per second,
    // so it can still come to its end.
    for (const WeightedClip& part : mix) rate += part.Weight / part.Clip->Length;
    rate *= state.Speed * (state.SpeedParameter.empty() ? 1 : GetFloat(state.SpeedParameter));
    const double from = playback.Plays;
    // A pace that is zero, negative or not finite holds the state where it is.
    if (std::isfinite(rate) && rate > 0) playback.Plays += static_cast<double>(seconds) * rate;
    for (const WeightedClip& part : mix)
        pose.Add(*part.Clip, part.Clip->TimeAfter(playback.Plays), part.Weight * playback.Weight);

    const auto lighter = [](const WeightedClip& a, const WeightedClip& b) { return a.Weight < b.Weight; };
    // Only the heaviest clip of a blend yields calls, so that blended clips do not each run theirs
    // for the same step.
    if (withCalls && !mix.empty())
        passed.push_back({std::max_element(mix.begin(), mix.end(), lighter)->Clip, from, playback.Plays});
}

void Animator::Weigh(const Motion& motion, float weight) {
    // Written as a negation so that a NaN weight, as from a total of 0 below, is turned away as
    // well.
    if (!(weight > NegligibleWeight)) return;
    if (motion.Clip) mix.push_back({motion.Clip.get(), weight});
    if (motion.Blend.empty()) return;
    // With one parameter both axes follow it, as a lone number in `At` fills both.
    const Vec2 point(GetFloat(motion.Blend.front()), GetFloat(motion.Blend.back()));
    float total = 0;
    for (const Motion& part : motion.Of) total += Influence(part, motion.Of, point);
    // Splits the weight among the parts and goes down into nested blends, so `mix` ends as a flat
    // list. Influences of 0.75 and 0.25 under a weight of 0.5 give 0.375 and 0.125.
    for (const Motion& part : motion.Of) Weigh(part, weight * Influence(part, motion.Of, point) / total);
}

} // namespace engine
