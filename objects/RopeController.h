#pragma once
// A hanging rope: a row of segments (template `ropePiece`, tag "Rope", each a body on a hinge to
// the one above) under an anchor, with a weight at its end. The hero catches a segment with its
// hands and swings; it finds the rope as the segment's parent, so segments are direct children.
#include <string>
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
struct Sprite;
}  // namespace engine

namespace teko {

class RopeController : public engine::Component, public LevelConfigurable {
 public:
  std::string ropePiece = "RopePiece";  // template of one segment
  engine::GameObject* ropeBegin = nullptr;
  engine::GameObject* ropeEnd = nullptr;
  const engine::Sprite* lastNodeSprite = nullptr;
  int ropeLength = 6;
  float spriteHeight = 1;
  engine::Rigidbody2D* lastPiece = nullptr;
  std::vector<engine::GameObject*> ropePieces;

  // Level: "ropeLength" (int, segments; at least 1). A point object marks the anchor.
  void configureFromLevel(const LevelObjectData& data) override;
  bool checkIfContainsPiece(const engine::GameObject* piece) const;
  // The segment's 1-based place from the top, or -1.
  int getPiecePosition(const engine::GameObject* piece) const;

  void start() override;
};

}  // namespace teko
