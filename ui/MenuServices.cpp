/*
 * Starts the outside services for the menu scene and keeps the privacy dialog answerable from the
 * keyboard. The dialog is asked for first, so it can appear even when the services are not set up;
 * the rest of the start is then skipped. Each frame, a press of Return is passed on to an open
 * dialog.
 */
#include "ui/MenuServices.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "services/AdsController.h"
#include "services/Adverts.h"
#include "services/Services.h"
#include "ui/CookiesGUIController.h"
#include "ui/LocalNotification.h"
#include "ui/PushMessagingController.h"
#include "ui/SocialServiceController.h"

namespace teko {

void MenuServices::start() {
  cookies = CookiesGUIController::showIfNeeded(gameObject());
  Services& services = Services::of(engine());
  if (!services.isSetUp()) return;  // a game set up without its services (some tests)
  if (AdsController* ads = services.ads()) ads->launch();
  if (adverts().present()) adverts().showBanner();
  gameObject().addComponent<LocalNotification>();
  gameObject().addComponent<SocialServiceController>();
  if (!PushMessagingController::instance(engine()))
    scene().createObject("PushMessagingController").addComponent<PushMessagingController>();
}

void MenuServices::update() {
  // Enter confirms the privacy dialog, as it does the level's windows.
  engine::Input* in = engine::Input::get();
  // A full-screen advert takes precedence: Return pressed over it must not confirm the dialog
  // behind.
  if (cookies && cookies->open() && !adverts().showingFullScreen() && in &&
      in->getKeyDown(engine::key::Return))
    cookies->CloseDialog();
}

bool MenuServices::dialogOpen() const {
  return (cookies && cookies->open()) || adverts().showingFullScreen();
}

}  // namespace teko
