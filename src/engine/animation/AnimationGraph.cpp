/*
 * Checks an animation graph after loading and prepares it for use. `Finish` goes through the
 * parameters, then each layer's states, then its transitions, turning state names into indices and
 * condition texts into parsed conditions. A name that is not found ends in a `ContentError`, so
 * whatever uses a finished graph can count on its targets and parameters.
 */
#include "engine/animation/AnimationGraph.h"

#include "core/Log.h"
#include "core/Text.h"

namespace engine {
namespace {

// Searches in order and returns the first match; a missing name throws, so no caller has to handle
// a "not found" index.
template <class T>
std::size_t IndexOf(const Named<T>& entries, const std::string& name, const char* kind) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == name) return i;
    throw ContentError(fmt::format("there is no {} \"{}\"", kind, name));
}

// Reads three forms: "!Name" wants the parameter off, a bare "Name" takes the default test, and
// "Name>0.5" or "Name<0.5" compares. "Speed > 0.5" becomes Speed, true, 0.5; with "<" the flag is
// false.
AnimationGraph::Condition ParseCondition(std::string_view text) {
    if (text.starts_with('!')) return {std::string(text.substr(1)), false};
    const std::size_t sign = text.find_first_of("<>");
    if (sign == std::string_view::npos) return {std::string(text)};
    // Everything after the sign must be a number, so "Speed>=1" is refused because "=1" is left
    // over.
    const std::optional<float> threshold = ParseFloat(text.substr(sign + 1));
    if (!threshold) throw ContentError(fmt::format("\"{}\" does not end in a number", text));
    return {std::string(Trim(text.substr(0, sign))), text[sign] == '>', *threshold};
}

} // namespace

REGISTER_ASSET(AnimationGraph);

void AnimationGraph::Motion::Describe(TypeInfo<Motion>& type) {
    type.Field("Clip", &Motion::Clip)
        .Field("Blend", &Motion::Blend)
        .Field("Of", &Motion::Of)
        .Field("At", &Motion::At)
        .Field("Speed", &Motion::Speed)
        .Field("SpeedParameter", &Motion::SpeedParameter);
}

void AnimationGraph::Transition::Describe(TypeInfo<Transition>& type) {
    type.Field("From", &Transition::From)
        .Field("To", &Transition::To)
        .Field("When", &Transition::When)
        .Field("Fade", &Transition::Fade);
}

void AnimationGraph::Layer::Describe(TypeInfo<Layer>& type) {
    type.Field("Weight", &Layer::Weight)
        .Field("Additive", &Layer::Additive)
        .Field("Mask", &Layer::Mask)
        .Field("States", &Layer::States)
        .Field("Transitions", &Layer::Transitions);
}

void AnimationGraph::Describe(TypeInfo<AnimationGraph>& type) {
    type.Field("Parameters", &AnimationGraph::Parameters).Field("Layers", &AnimationGraph::Layers);
}

void AnimationGraph::Finish() {
    // Only numbers and booleans are accepted as starting values.
    for (const auto& [name, value] : Parameters)
        if (!value.IsBool() && !value.IsNumber()) throw ContentError(name + ": expected a number, false or true");
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        Layer& layer = Layers[i];
        Within(fmt::format("layer {}", i), [&] {
            if (layer.States.empty()) throw ContentError("has no states");
            for (const auto& state : layer.States) Within(state.first, [&] { FinishMotion(state.second); });
            for (Transition& transition : layer.Transitions) FinishTransition(transition, layer);
        });
    }
}

void AnimationGraph::CheckParameter(const std::string& name) const {
    // The index is dropped; the call is made for its exception alone.
    IndexOf(Parameters, name, "parameter");
}

void AnimationGraph::FinishMotion(const Motion& motion) {
    // `Blend` and `Of` must come together, with at most two blend parameters, and a clip excludes
    // both.
    if (motion.Blend.size() > 2 || motion.Blend.empty() != motion.Of.empty() || (motion.Clip && !motion.Of.empty()))
        throw ContentError("expected either Clip, or Blend with one or two parameters and Of");
    // Collects the clips of all layers and nested motions in one list; a clip used twice appears
    // twice.
    if (motion.Clip) Clips.push_back(motion.Clip);
    if (!motion.SpeedParameter.empty()) CheckParameter(motion.SpeedParameter);
    for (const std::string& name : motion.Blend) CheckParameter(name);
    // The parts of a blend are motions themselves and may blend again, so they get the same
    // checks.
    for (const Motion& part : motion.Of) FinishMotion(part);
}

void AnimationGraph::FinishTransition(Transition& transition, const Layer& layer) const {
    // The index refers to this layer's own states, so a transition cannot lead into another layer.
    transition.Target = IndexOf(layer.States, transition.To, "state");
    // The names in `From` are only checked here and stay names.
    for (const std::string& name : transition.From) IndexOf(layer.States, name, "state");
    // The condition is stored first, and its parameter is then checked through the reference that
    // `emplace_back` returns.
    for (const std::string& text : transition.When)
        CheckParameter(transition.Conditions.emplace_back(ParseCondition(text)).Parameter);
}

} // namespace engine
