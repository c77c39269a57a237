#pragma once
// The tag strings handlers compare against (exact equality, except isPlatformTag) and the
// physics layers named in code. Which object carries which tag comes with the level objects.
#include <string_view>

#include "platform/physics/Layers.h"

namespace teko {

namespace Tags {
// The hero's own objects.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PlayerFeet = "PlayerFeet";
inline constexpr std::string_view PlayerHead = "PlayerHead";
inline constexpr std::string_view PlayerTrigger = "PlayerTrigger";
inline constexpr std::string_view Bullet = "Bullet";
// Terrain and level objects.
inline constexpr std::string_view Physics = "Physics";
inline constexpr std::string_view Bridge = "Bridge";
inline constexpr std::string_view PhysicsJointPlatform = "PhysicsJointPlatform";
inline constexpr std::string_view PlatformFixedUpdate = "PlatformFixedUpdate";
inline constexpr std::string_view PhysicsDestroyBlock = "PhysicsDestroyBlock";
inline constexpr std::string_view BlockTrigger = "BlockTrigger";
inline constexpr std::string_view Trap = "Trap";
inline constexpr std::string_view TrapGratings = "TrapGratings";
inline constexpr std::string_view Lava = "Lava";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view BubblesWhirl = "BubblesWhirl";
inline constexpr std::string_view Ladder = "Ladder";
inline constexpr std::string_view LadderTop = "LadderTop";
inline constexpr std::string_view LadderBottom = "LadderBottom";
inline constexpr std::string_view LadderPhysicsTerrain = "LadderPhysicsTerrain";
inline constexpr std::string_view Rope = "Rope";
inline constexpr std::string_view RopeLast = "RopeLast";
// Pickups.
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view Mushroom = "Mushroom";
inline constexpr std::string_view BulletBonus = "BulletBonus";
inline constexpr std::string_view Shield = "Shield";
inline constexpr std::string_view Magnet = "Magnet";
inline constexpr std::string_view Dynamite = "Dynamite";
inline constexpr std::string_view TimeBonus = "TimeBonus";
inline constexpr std::string_view WeightBonus = "WeightBonus";
// The engine's tag of objects that have none; a thrown coin carries it until it may be collected.
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Checkpoint = "Checkpoint";
inline constexpr std::string_view FinishFlag = "FinishFlag";
inline constexpr std::string_view BonusEnter = "BonusEnter";
inline constexpr std::string_view BonusExit = "BonusExit";
inline constexpr std::string_view BonusCloudsExit = "BonusCloudsExit";
inline constexpr std::string_view BonusBaloon = "BonusBaloon";
inline constexpr std::string_view Portal = "Portal";
inline constexpr std::string_view PortalTriggerForEnemies = "PortalTriggerForEnemies";
inline constexpr std::string_view HiddenPlace = "HiddenPlace";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view EnemyObstacle = "EnemyObstacle";
inline constexpr std::string_view ExplodingObstacleBlock = "ExplodingObstacleBlock";
inline constexpr std::string_view Bonus_Block_Hidden = "Bonus_Block_Hidden";
}  // namespace Tags

// Any tag containing "Platform" is a moving platform (ground for the feet); this is the one tag
// test that is not exact equality.
constexpr bool isPlatformTag(std::string_view tag) {
  return tag.find("Platform") != std::string_view::npos;
}

// Physics layers named in code; the numbers and the collision matrix are the engine's.
namespace Layers {
inline constexpr int Default = engine::layer::Default;    // terrain that slope rays test
inline constexpr int Default2 = engine::layer::Default2;  // second terrain layer of enemy rays
inline constexpr int Water = engine::layer::Water;        // generated water collider objects
inline constexpr int Bullet = engine::layer::Bullet;      // shots; a coin falling under the weight
}  // namespace Layers

}  // namespace teko
