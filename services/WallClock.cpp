#include "services/WallClock.h"

#include <cstdio>
#include <ctime>

namespace teko {

std::string WallClock::localDate() const {
  std::time_t t = std::chrono::system_clock::to_time_t(now());
  std::tm local{};
  localtime_r(&t, &local);
  char buf[40];  // room for any year the formatter could write
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return buf;
}

WallClock& WallClock::system() {
  static WallClock clock;
  return clock;
}

}  // namespace teko
