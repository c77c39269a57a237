#pragma once
#include "platform/Component.h"

namespace teko {

// The menu's start of the social-network service: initialised once, then an activation report
// at each start of the menu.
class SocialServiceController : public engine::Component {
 public:
  void start() override;
};

}  // namespace teko
