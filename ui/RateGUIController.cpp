/*
 * Handles the answers of the rating dialog. Rating and declining both set the rateWasDone
 * preference, while putting it off only hides the window.
 */
#include "ui/RateGUIController.h"

#include "core/PrefsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/Services.h"

namespace teko {

void RateGUIController::OpenStore() {
  // Set before the page is tried, so a failed opening counts too.
  prefs::rateWasDone().set(1);
  const std::string& page = Services::of(engine()).settings().storePageUrl;
  if (page.empty() || !engine().openUrl(page))
    engine::log::info("rating: the store page could not be opened");
  if (gui) gui->setActive(false);
}

void RateGUIController::LaterShow() {
  if (gui) gui->setActive(false);
}

void RateGUIController::NeverShow() {
  prefs::rateWasDone().set(1);
  if (gui) gui->setActive(false);
}

}  // namespace teko
