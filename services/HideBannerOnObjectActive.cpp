/*
 * Ties the banner to the object's enable and disable calls, doing nothing without an advert
 * service.
 */
#include "services/HideBannerOnObjectActive.h"

#include "services/Adverts.h"

namespace teko {

void HideBannerOnObjectActive::onEnable() {
  if (adverts().present()) adverts().hideBanner();
}

void HideBannerOnObjectActive::onDisable() {
  if (adverts().present()) adverts().showBanner();
}

}  // namespace teko
