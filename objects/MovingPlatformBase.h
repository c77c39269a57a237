#pragma once
// What every moving platform shares: it waits until it comes within 0.75 camera widths of the
// camera, then its kind starts it; it carries a hero standing still on it sideways by exactly its
// own displacement (the platform's collider has no friction, so nothing else moves the hero
// along); and it turns around, handing a riding hero its new sinking speed when it turns from
// rising to sinking so that the hero does not float off the top.
//
// The kinds derive from it and supply Init (when the platform starts), StartMovement (when it
// first comes near) and stepUpdate (every physics step). The platform's body is kinematic and moved
// by its velocity; a hero's feet sensor on its collider (tag "PlayerFeet") makes it a rider.
#include <optional>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace teko {

class MovingPlatformBase : public engine::Component, public LevelConfigurable {
 public:
  // Nearness to the camera, in camera widths, at which a platform starts.
  static constexpr float kStartWidths = 0.75f;

  bool collidesWithPlayer = false;
  bool goUp = true;
  bool goRight = true;
  float lastXPos = 0;
  bool started = false;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerStay(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void configureFromLevel(const LevelObjectData&) override {}

  void ChangeVerticalVelocity();
  void ChangeHorizontalVelocity();
  // While a hero rides: its body takes the vertical speed given (its horizontal speed kept).
  void setPlayerVelocity(engine::Vec2 vel);

  engine::Vec2 velocity() const;
  void setVelocity(engine::Vec2 v);
  engine::Rigidbody2D* body() const { return rigid_; }

 protected:
  // Every physics step, before the check for the start.
  virtual void stepUpdate() {}
  virtual void Init() {}
  virtual void StartMovement() {}
  // Puts the platform at a place (a turning point), keeping its velocity. The physics moves a
  // kinematic body whose place was set to that place during the next step, which overrides a
  // velocity set meanwhile; the velocity is held back and given to the body on the step after.
  void snapTo(engine::Vec2 at);

 private:
  bool nearCamera() const;
  engine::Rigidbody2D* rigid_ = nullptr;
  std::optional<engine::Vec2> heldVelocity_;
  int holdSteps_ = 0;  // physics steps until the held velocity is given back
  bool inStep_ = false;
};

// The hero's feet on a platform (tag "PlayerFeet").
bool isHeroFeet(const engine::Collider2D& other);

}  // namespace teko
