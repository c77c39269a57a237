/*
 * Holds the one installed advert service as a plain pointer and falls back to a do-nothing default
 * while it is null.
 */
#include "services/Adverts.h"

namespace teko {
namespace {

Adverts& noAdverts() {
  static Adverts service;
  return service;
}
Adverts* g_service = nullptr;

}  // namespace

Adverts& adverts() { return g_service ? *g_service : noAdverts(); }

Adverts* setAdverts(Adverts* service) {
  Adverts* before = g_service;
  g_service = service;
  return before;
}

}  // namespace teko
