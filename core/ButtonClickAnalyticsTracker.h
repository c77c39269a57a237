#pragma once
// Put on a button: each click is reported as "button_click" with the names set here, so a screen
// reports its buttons without code of its own.
#include <string>

#include "platform/Component.h"

namespace teko {

class ButtonClickAnalyticsTracker : public engine::Component {
 public:
  std::string buttonName;
  std::string screenName;
  void start() override;
};

}  // namespace teko
