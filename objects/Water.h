#pragma once
// A rectangle of water whose surface is a row of springs: bodies falling in make ripples that
// spread sideways and die down, and random small pokes keep it gently moving. Drawn as a line along
// the surface and one mesh of quads down to the bottom; covered by one trigger box per surface
// segment (tag "Water", layer "Water") that splashes for bodies entering and tells the hero it is
// in the water. Off screen the surface stands still and the triggers are off.
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class GameObject;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace teko {

class Water : public engine::Component {
 public:
  static constexpr float springconstant = 0.02f;
  static constexpr float damping = 0.04f;
  static constexpr float spread = 0.05f;
  static constexpr int kSpreadPasses = 8;
  static constexpr float kIdleVelocity = 0.15f;
  static constexpr float kLineWidth = 0.125f;

  // The number of surface segments of an area `width` units wide: one per two units, and at
  // least one however narrow the area is.
  static int edgeCount(float width);

  bool animateIdle = true;
  std::vector<float> xpositions, ypositions, velocities, accelerations;
  std::vector<engine::GameObject*> colliders;  // the segments' trigger objects
  engine::LineRenderer* Body = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  engine::ParticleSystem* splash = nullptr;
  float baseheight = 0, left = 0, bottom = 0;
  int edgeC = 0;
  float simulationDelay = 0;
  bool visible = false;
  int callEveryFrames = 2;
  bool touchKillPlayer = false;
  int framesCounter = 0;

  // Builds the surface, the mesh and the segment triggers over [left, left + width] x
  // [bottom, top] (world units). Called once, by the area that makes the water.
  void init(float left, float width, float top, float bottom, bool touchKillPlayer);
  // Pushes the surface node nearest to xpos (ignored outside the surface).
  void Splash(float xpos, float velocity);
  // A body fell in at xpos: the splash, plus a spray of drops when it hit hard enough to show.
  void bodySplash(float xpos, float velocity);
  void becameVisible();
  void becameInvisible();
  void changeCollidersState(bool enabled);
  // One step of the springs and the spreading, and the mesh brought up to date.
  void simulate();

  void fixedUpdate() override;

 private:
  engine::Coroutine idleRipples();
  void updateDrawing();
};

}  // namespace teko
