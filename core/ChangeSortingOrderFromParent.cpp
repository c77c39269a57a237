#include "core/ChangeSortingOrderFromParent.h"

namespace teko {

void ChangeSortingOrderFromParent::start() {
  own_ = getComponent<engine::Renderable>();
  if (engine::GameObject* p = parent.get()) parentRenderer_ = p->getComponent<engine::Renderable>();
}

// After every update, so a parent that changes its order this frame is followed this frame.
void ChangeSortingOrderFromParent::lateUpdate() {
  engine::Renderable* own = own_.get();
  engine::Renderable* from = parentRenderer_.get();
  if (own && from) own->sortingOrder = from->sortingOrder + offset;
}

}  // namespace teko
