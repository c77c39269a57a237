#pragma once
// One of the two detectors beside a hidden block (under its "NearDetectors", inactive until the
// store reveals the block): the first thing that enters one switches off that side's enemy
// obstacle, and each frame a side's obstacle stands exactly while this detector has seen nothing
// and its pair has, so walking enemies turn at the far side of the block they came past.
#include "platform/Component.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace teko {

class BlockNearDetector : public engine::Component {
 public:
  engine::GameObject* enemyObstacle = nullptr;
  BlockNearDetector* otherTrigger = nullptr;
  bool active = false;
  engine::Collider2D* other = nullptr;  // the last collider that entered; never cleared

  void onTriggerEnter(engine::Collider2D& entering) override;
  void update() override;
};

}  // namespace teko
