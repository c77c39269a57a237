#pragma once
// What the menu scene starts of the outside services: the app-open advert at the first start of
// the run, the banner, the reminder notification, the social service, push messaging (once per
// run) and the privacy dialog while it was never confirmed.
#include "platform/Component.h"

namespace teko {

class CookiesGUIController;

class MenuServices : public engine::Component {
 public:
  CookiesGUIController* cookies = nullptr;  // the privacy dialog, when shown

  void start() override;
  void update() override;
  // A dialog of the services is in front: the menu's keys wait.
  bool dialogOpen() const;
};

}  // namespace teko
