#pragma once

#include <cstdint>

/// The game's clocks, in seconds. They move only between frames, so a test can step them by hand.
namespace engine::Time {

/// Scaled game time since the start. Inside a physics step, the time of that step.
double Now();
/// Scaled length of this frame. Inside a physics step, the step's length.
float Delta();

/// The same two, ignoring the time scale and long-frame clamping.
double RealNow();
float RealDelta();

/// Scaled game time since the current scene was loaded.
double SinceSceneLoad();

std::uint64_t Frame();

float Scale();
void SetScale(float scale);

float FixedStep();
void SetFixedStep(float seconds);

/// How far this frame is between the last physics step and the next, from 0 to 1.
float StepFraction();

} // namespace engine::Time
