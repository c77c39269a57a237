#pragma once
// The visibility probe of CreateEnableWhenVisibleObject: it covers three times the size of the
// object it wakes, centred on it, and when it is first seen it switches the object on and removes
// itself.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace teko {

class EnableObjectWhenVisible : public engine::Component {
 public:
  ObjectLink childObject;

  void start() override;
  void onBecameVisible() override;
};

}  // namespace teko
