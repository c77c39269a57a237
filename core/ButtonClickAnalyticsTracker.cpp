#include "core/ButtonClickAnalyticsTracker.h"

#include "core/AnalyticsEventTracker.h"
#include "platform/ui/Button.h"

namespace teko {

void ButtonClickAnalyticsTracker::start() {
  auto* button = getComponent<engine::Button>();
  if (!button) return;
  // The names are read at the click: a screen may set them after the start.
  button->onClick(
      [this] { AnalyticsEventTracker::Instance().trackButtonClick(buttonName, screenName); });
}

}  // namespace teko
