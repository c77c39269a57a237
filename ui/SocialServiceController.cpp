/*
 * Reports the app's activation to the social service, initialising it first if that hasn't
 * happened yet.
 */
#include "ui/SocialServiceController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/PushMessaging.h"
#include "services/Services.h"

namespace teko {

void SocialServiceController::start() {
  SocialService& social = Services::of(engine()).social();
  if (social.initialized()) {
    social.activateApp();
    return;
  }
  // The report waits for the result, so a failed initialisation sends none.
  social.initialize([&social](bool ok) {
    if (!ok) {
      engine::log::info("social service: failed to initialise");
      return;
    }
    engine::log::info("social service: initialised");
    social.activateApp();
  });
}

}  // namespace teko
