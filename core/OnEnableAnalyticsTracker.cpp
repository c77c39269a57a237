/*
 * Forwards both names to the analytics tracker on every enable, so reopening a screen reports
 * again.
 */
#include "core/OnEnableAnalyticsTracker.h"

#include "core/AnalyticsEventTracker.h"

namespace teko {

void OnEnableAnalyticsTracker::onEnable() {
  AnalyticsEventTracker::Instance().trackUiAppear(uiName, screenName);
}

}  // namespace teko
