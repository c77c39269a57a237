#pragma once
// Keeps a sprite drawn a fixed number of places above (or below) another sprite, following that
// sprite's drawing order as it changes.
#include "core/SceneLink.h"
#include "platform/Component.h"
#include "platform/render/Renderable.h"

namespace teko {

class ChangeSortingOrderFromParent : public engine::Component {
 public:
  int offset = 0;
  ObjectLink parent;

  void start() override;
  void lateUpdate() override;

 private:
  SceneLink<engine::Renderable> own_;
  SceneLink<engine::Renderable> parentRenderer_;
};

}  // namespace teko
