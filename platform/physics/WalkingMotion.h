#pragma once
// Internal to platform/physics/*.cpp: the step of a body with walking motion
// (`Rigidbody2D::setWalkingMotion`). The body is an upright box, the union of its solid
// colliders; what stops it are the surfaces of the solid colliders of static and kinematic bodies
// on the terrain layers that it may collide with, taken from the terrain tree around it.
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

class WalkingMotion {
 public:
  // One step of dt seconds: gravity, drag and forces, then the move along x (walls stop it), then
  // along y (ceilings; the floor under its middle holds it, a floor that has come up into it
  // lifts it: a slope walked up, a lift). Moves the Box2D body; the velocity is the body's own.
  static void step(PhysicsWorld::Impl& world, BodyRec& body, float dt);
  // The first floor (a surface facing up) straight down from `from`, at most `depth` below it,
  // among the surfaces kept around the body; in Box2D's units, its height in `height`.
  static const WalkSurface* floorBelow(const WalkCache& cache, b2Vec2 from, float depth,
                                       float& height);
};

}  // namespace engine
