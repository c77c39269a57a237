#pragma once
// A spider's thread from its anchor down to the spider (EnemySpider keeps its length). Its
// collider (and a trigger child's, where it has one) is as long as the thread; a hero's shot
// through it cuts it. When the thread goes, the spider loses a life, which drops it: only a spider
// still alive, and never while the level is being torn down.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace teko {

class EnemySpiderWeb : public engine::Component {
 public:
  ObjectLink mainSpider;
  ObjectLink triggerObject;
  engine::BoxCollider2D* boxCollider = nullptr;
  engine::BoxCollider2D* triggerCollider = nullptr;

  void awake() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider2D& other) override { cutBy(other); }
  void cutBy(engine::Collider2D& other);
  void setLength(float h);
};

}  // namespace teko
