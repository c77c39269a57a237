#pragma once
// Whether the machine has any network beyond itself: an interface that is up, running and not
// the loopback, with an address.
namespace teko {

bool networkReachable();

}  // namespace teko
