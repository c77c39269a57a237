#pragma once
// The line a circling platform hangs on: drawn every frame from its `platform` to its `parent`
// (the quad's centre), behind both.
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class PlatformQuadLine : public engine::Component {
 public:
  engine::GameObject* platform = nullptr;
  engine::GameObject* parent = nullptr;

  void lateUpdate() override;
};

}  // namespace teko
