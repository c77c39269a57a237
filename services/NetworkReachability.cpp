/*
 * Walks the system's interface list up to the first match; a failed query counts as not reachable.
 */
#include "services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace teko {

bool networkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // An interface without an address comes with a null pointer here.
    if (!a->ifa_addr) continue;
    const unsigned flags = a->ifa_flags;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace teko
