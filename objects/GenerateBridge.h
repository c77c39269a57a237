#pragma once
// A hanging bridge built when the level starts: between its two anchors ("Begin" and "End",
// static bodies; the end gets its hinge when there are pieces to tie it to) it lays one-unit pieces
// ("BridgePiece": a dynamic body, tag "PhysicsJointPlatform") along +x from the first anchor, each
// hinged to the one before (the first to the anchor) and the second anchor hinged to the last. With
// anchors d units apart it makes round(d) - 1 pieces (a half rounds to even) of mass 3, and 0.1
// more each for every piece when there are more than five, so that a long bridge does not sag under
// the hero.
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace teko {

class GenerateBridge : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kPieceMass = 3;
  static constexpr float kHeavierPerPiece = 0.1f;
  static constexpr int kPiecesBeforeHeavier = 5;

  engine::GameObject* begin = nullptr;
  engine::GameObject* end = nullptr;
  float initMass = kPieceMass;
  bool objectsAdded = false;

  void awake() override;
  void start() override;
  // The map's box spans the bridge: the anchors go to the middle of its left and right sides.
  void configureFromLevel(const LevelObjectData& data) override;

  // The pieces made, in order from the first anchor.
  const std::vector<engine::GameObject*>& pieces() const { return pieces_; }
  // How many pieces a span of `distance` units gets.
  static int piecesFor(float distance);

 private:
  std::vector<engine::GameObject*> pieces_;
};

}  // namespace teko
