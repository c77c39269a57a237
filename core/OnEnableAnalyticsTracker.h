#pragma once
// Put on a screen: each time it becomes active it is reported as "ui_appear".
#include <string>

#include "platform/Component.h"

namespace teko {

class OnEnableAnalyticsTracker : public engine::Component {
 public:
  std::string uiName;
  std::string screenName;
  void onEnable() override;
};

}  // namespace teko
