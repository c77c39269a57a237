#pragma once
// Which page of the level selection shows the furthest unlocked level. A page of n levels holds
// levels p*n+1 .. p*n+n, so the page of level m is (m - 1) / n; nothing unlocked yet counts as
// level 1, and the page stays within the pages there are.
#include <algorithm>

#include "core/StaticStrings.h"

namespace teko::worldpages {

constexpr int kStripPageSize = StaticStrings::LevelsPerWorld;  // the world strip: 20 a page
constexpr int kMapPageSize = 10;                               // the hand-placed map: 10 a page

constexpr int pageCount(int pageSize) {
  return (StaticStrings::LevelsCount + pageSize - 1) / pageSize;
}

constexpr int pageFor(int maxUnlocked, int pageSize) {
  return std::clamp((std::max(maxUnlocked, 1) - 1) / pageSize, 0, pageCount(pageSize) - 1);
}

// The first and last level of a page.
constexpr int firstLevel(int page, int pageSize) { return page * pageSize + 1; }
constexpr int lastLevel(int page, int pageSize) {
  return std::min(StaticStrings::LevelsCount, (page + 1) * pageSize);
}

}  // namespace teko::worldpages
