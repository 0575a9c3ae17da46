/*
 * Trades detail for speed when the measured frame rate is low. LodController holds the shader
 * level, and writes it to the graphics settings and the preferences together. TerrainOptimization
 * samples the rate on its own clock; after enough slow samples it asks LodController for a lower
 * level and moves its terrain to the next grade. Both read the smoothed rate from FPS_Draw.
 */
#include "game/settings/performance/LodController.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "game/menu/PerPlatform.h"
#include "game/settings/performance/FPS_Draw.h"

namespace game {

namespace {

constexpr int SlowChecks = 3;
constexpr int SlowForShaders = 20;
// Higher than the shader limit, so at 25 frames a second the terrain check counts as slow while
// the shader check does not.
constexpr int SlowForTerrain = 30;
constexpr float CheckSeconds = 5;
constexpr float RecheckSeconds = 10;

} // namespace

REGISTER_COMPONENT(LodController, Component);

void LodController::Describe(TypeInfo<LodController>& type) {
    type.State("LodValue", &LodController::LodValue)
        .Action("GoDownGraphics", &LodController::GoDownGraphics)
        .Action("CheckNewFramerate", &LodController::CheckNewFramerate);
}

void LodController::OnStart() {
    SetLod(Preferences::GetInt("ShaderLOD"));
    // Level 0 is the lowest, so there is nothing to watch for.
    if (LodValue != 0) InvokeAfter("CheckNewFramerate", CheckSeconds);
}

void LodController::SetLod(int value) {
    // Clamped before it is stored: a step down from 100 would give -50 and ends at 0.
    Graphics::Settings().ShaderDetail = LodValue = std::max(value, 0);
    Preferences::SetInt("ShaderLOD", LodValue);
}

void LodController::CheckNewFramerate() {
    // A good check leaves this count as it is, so the slow ones need not be in a row.
    if (FPS_Draw::Framerate() < SlowForShaders) ++LowFPSCount;
    if (LowFPSCount < SlowChecks) return;
    // Makes the step below end at 0 whatever the level was: 450 becomes 150, then 0.
    LodValue = Step;
    GoDownGraphics();
    LowFPSCount = 0;
}

void LodController::GoDownGraphics() {
    if (LodValue <= 0) return;
    // TerrainOptimization can also call this while a check is waiting. Dropping that check keeps a
    // second one from being scheduled beside it, and gives the new level the longer wait.
    CancelInvoke();
    SetLod(LodValue - Step);
    if (LodValue > 0) InvokeAfter("CheckNewFramerate", RecheckSeconds);
}

void TerrainSettings::Describe(TypeInfo<TerrainSettings>& type) {
    type.Field("DetailObjectDensity", &TerrainSettings::DetailObjectDensity)
        .Field("DetailObjectDistance", &TerrainSettings::DetailObjectDistance)
        .Field("TreeDistance", &TerrainSettings::TreeDistance);
}

void TerrainPlatformSettings::Describe(TypeInfo<TerrainPlatformSettings>& type) {
    type.Field("Platform", &TerrainPlatformSettings::Platform)
        .Field("ActiveGrade", &TerrainPlatformSettings::ActiveGrade)
        .Field("GradeList", &TerrainPlatformSettings::GradeList);
}

REGISTER_COMPONENT(TerrainOptimization, Component);

void TerrainOptimization::Describe(TypeInfo<TerrainOptimization>& type) {
    type.Field("t", &TerrainOptimization::t)
        .Field("Settings", &TerrainOptimization::Settings)
        .State("MaxOptimized", &TerrainOptimization::MaxOptimized);
}

void TerrainOptimization::OnCreate() {
    // Puts the first check off by one interval, since the smoothed rate is far too high until some
    // frames have been measured.
    LastTime = Time::RealNow() + CheckSeconds;
    if (t)
        ApplyGrade();
    else
        SetEnabled(false);
}

void TerrainOptimization::ApplyGrade() {
    const TerrainPlatformSettings& settings = ForPlatform(Settings);
    // Throws when ActiveGrade lies outside the list, so the platform's entry needs at least one
    // grade.
    const TerrainSettings& grade = settings.GradeList.at(settings.ActiveGrade);
    t->DetailDensity = grade.DetailObjectDensity;
    t->DetailDistance = grade.DetailObjectDistance;
    t->TreeDistance = grade.TreeDistance;
}

void TerrainOptimization::OnUpdate() {
    if (Time::RealNow() <= LastTime) return;
    LastTime = Time::RealNow() + CheckSeconds;
    // One check at 30 or more starts the count again.
    BadCount = FPS_Draw::Framerate() < SlowForTerrain ? BadCount + 1 : 0;
    if (BadCount < SlowChecks) return;
    BadCount = 0;
    CheckPerformance();
}

void TerrainOptimization::CheckPerformance() {
    Log::Info("FPS {}", FPS_Draw::Framerate());
    if (LodController::instance) LodController::instance->GoDownGraphics();
    // Has to be a reference: the raised ActiveGrade must stay in Settings for ApplyGrade and for
    // the next call.
    TerrainPlatformSettings& settings = ForPlatform(Settings);
    if (settings.ActiveGrade + 1 < settings.GradeList.size()) {
        ++settings.ActiveGrade;
        ApplyGrade();
    }
    // With three grades, the first call moves from 0 to 1 and goes on checking; the second reaches
    // 2, and the component turns itself off.
    MaxOptimized = settings.ActiveGrade + 1 >= settings.GradeList.size();
    SetEnabled(!MaxOptimized);
}

} // namespace game
