#pragma once
// What the blocks share about being hit from below: whether a contact is the hero's head coming
// up, and the bump of the block's picture.
#include "platform/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace teko {

namespace block {
constexpr float kBumpHeight = 0.3f;
constexpr float kBumpTime = 0.3f;
constexpr float kActiveTime = 0.15f;  // how long a hit block kills what stands on it
}  // namespace block

// The hero's head ("PlayerHead"), the hero alive and its body not moving down (a standstill
// counts).
bool isHeadHit(const engine::Collider2D& other);
// The vertical speed of the hero's body (0 without a hero).
float heroYVelocity();
// Moves the picture up 0.3 over its rest and back, in 0.3 s, along one smooth curve.
void bumpPicture(engine::GameObject& picture, engine::Vec3 rest);

}  // namespace teko
