#pragma once

#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class AudioSource;
}

namespace game {

/// A planted bomb. Its fuse runs on the planter's client, which also judges every cut.
class BombController : public Component {
public:
    static void Describe(TypeInfo<BombController>& type);
    static constexpr int WireCount = 3;
    /// The token on the planter's body; a blank and the right wire's digit follow it.
    static constexpr std::string_view BodyToken = "PlantBomb";
    static inline std::vector<Ref<BombController>> BombOnMap;

    Ref<VelmoraSyncView> View() const { return RView; }
    /// Cuts a wire: the right one defuses it, any other sets it off.
    void CheckUnPlant(int id);

    /// The weapon that is credited.
    std::string WeaponName;
    float Radius = 10;
    /// The damage at the centre.
    float DMGArround = 0;
    std::string ExplosionPrefab;
    /// The prefab that is left when it is defused, and where.
    std::string DropedBomb;
    Ref<Transform> BombDropPoint;
    Ref<VelmoraSyncView> RView;
    /// Beeps each second.
    Ref<AudioSource> Source;

    /// Seconds left.
    float Timer = 0;
    /// Where it was planted.
    Vec3 position;

private:
    void OnStart() override;
    void OnDestroy() override;
    void UpdateTimer();
    void DestroyMe();
    void SyncWire(int w) { myWire = w; }
    void SyncLastTime(float time);
    void TryUnPlant(std::uint8_t id);

    int myWire = 0;
    /// It has gone off or been defused; a second cut in the same frame does nothing.
    bool spent = false;
};

} // namespace game
