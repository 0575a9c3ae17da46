#pragma once

namespace game {

/// The layers that code moves objects to. content/constants/layers.json names them all.
namespace Layers {

constexpr int Default = 0;
/// Drawn by the weapon camera alone.
constexpr int WeaponView = 8;
/// Drawn by no camera.
constexpr int Hidden = 12;
constexpr int LocalPlayer = 18;
constexpr int RemotePlayer = 19;

} // namespace Layers

} // namespace game
