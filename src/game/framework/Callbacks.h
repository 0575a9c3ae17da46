#pragma once

#include "game/Game.h"

namespace engine {
class Animator;
struct Hit;
struct Picture;
} // namespace engine

// The kinds of event that the game declares. A handler ends with its owner: `OnDie.Add(this, &Door::Open)`.
namespace game {

struct AttackerInfo;
class ItemDataBase;

enum class TypeOfWeapon : std::uint8_t { None, Rifle, Pistol, Knife, Grenade, SniperRifle };
enum class Gender : std::uint8_t { Man, Female };
enum class Person { FirstPerson, ThirdPerson, FreeFly };
enum class PlayerState { None, Stay, Crouch, Swim };
enum class SpriteLoadingError : std::uint8_t { WrongURL, WrongSize };

using VoidMethod = Event<>;
using VoidMethodBool = Event<bool>;
using VoidMethodString = Event<std::string>;
using VoidIntMethod = Event<int>;
using VoidTwoIntMethod = Event<int, int>;
using VoidFloatMethod = Event<float>;
using VoidByteMethod = Event<std::uint8_t>;
using VoidUlongMethod = Event<std::uint64_t>;
using VoidTwoBool = Event<bool, bool>;
using VoidTexture = Event<Asset<Picture>>;
/// The command without its slash, and the rest of the line.
using VoidChatCommand = Event<std::string, std::string>;
using VoidAttackerInfo = Event<AttackerInfo>;
/// Whether an item is under the crosshair, and that item.
using VoidInventoryItem = Event<bool, Ref<ItemDataBase>>;
/// The picture's address, and what was wrong.
using VoidSpriteLoadingError = Event<std::string, SpriteLoadingError>;
using WeaponChanged = Event<TypeOfWeapon>;
using PersonChanged = Event<Person>;
/// The view being changed to, and the current one.
using StartPersonChange = Event<Person, Person>;
using ControllerChanged = Event<PlayerState>;
using ModelChanged = Event<Ref<SceneObject>, Ref<Animator>, Gender>;
using HitedSomething = Event<Hit>;
using VoidHitTransform = Event<Hit, Ref<Transform>>;
/// The data and its name.
using DataLoaded = Event<Bytes, std::string>;

} // namespace game
