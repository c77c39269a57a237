#pragma once
// Put on a screen that the banner must not cover: while the object is active the banner is
// hidden, and it comes back when the object goes (only when an advert service is there).
#include "platform/Component.h"

namespace teko {

class HideBannerOnObjectActive : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace teko
