#pragma once

#include "engine/render/Terrain.h"
#include "game/framework/Virtual.h"

namespace game {

/// Applies the stored shader level, and lowers it while the frame rate stays low.
class LodController : public Component {
public:
    static void Describe(TypeInfo<LodController>& type);
    static inline Ref<LodController> instance;
    static constexpr int Step = 150;

    /// Applies and stores a level.
    void SetLod(int value);
    void GoDownGraphics();
    void CheckNewFramerate();

private:
    void OnCreate() override { instance = *this; }
    void OnStart() override;

    int LodValue = 0;
    int LowFPSCount = 0;
};

/// One grade of terrain detail.
struct TerrainSettings {
    static void Describe(TypeInfo<TerrainSettings>& type);

    float DetailObjectDensity = 1;
    float DetailObjectDistance = 60;
    float TreeDistance = 300;
};

/// One platform's grades, from the richest to the lightest.
struct TerrainPlatformSettings {
    static void Describe(TypeInfo<TerrainPlatformSettings>& type);

    GamePlatform Platform = GamePlatform::Android;
    std::size_t ActiveGrade = 0;
    std::vector<TerrainSettings> GradeList;
};

/// Moves a terrain one grade down after three slow checks in a row.
class TerrainOptimization : public Component {
public:
    static void Describe(TypeInfo<TerrainOptimization>& type);

    Ref<Terrain> t;
    std::vector<TerrainPlatformSettings> Settings;
    bool MaxOptimized = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void CheckPerformance();
    void ApplyGrade();

    double LastTime = 0;
    int BadCount = 0;
};

} // namespace game
