#pragma once
// The menu's start of the reminder notification: scheduled once per installation, shown through
// the desktop when it falls due (services/ReminderNotification.h), reported as "noti_recieve".
#include "platform/Component.h"

namespace teko {

class LocalNotification : public engine::Component {
 public:
  void start() override;
};

}  // namespace teko
