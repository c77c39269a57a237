#pragma once
// The arithmetic of the game's counters (coins, bullets, play counts, clicks, ...), in one place:
// an addition saturates at the counter's bounds instead of overflowing, and a value read back
// (a hand-edited save holding 99999999999999 coins or -3 bullets) is brought into them.
//
//   gm.setCoins(counters::coins.add(gm.coins(), 1));
#include <algorithm>
#include <climits>

namespace teko {

struct CounterRange {
  int min = INT_MIN;
  int max = INT_MAX;

  constexpr int clamp(long long value) const {
    return static_cast<int>(std::clamp<long long>(value, min, max));
  }
  // Wide enough that the sum itself never overflows.
  constexpr int add(int value, long long delta) const {
    return clamp(static_cast<long long>(value) + delta);
  }
};

namespace counters {
// Six digits fill the HUD's coin box; the developer switch for endless coins stores 999999.
inline constexpr CounterRange coins{0, 999999};
// Four digits fill the HUD's bullet box.
inline constexpr CounterRange bullets{0, 9999};
// Counts with no bound of their own: play counts, clicks, seconds played, prize totals, scores.
inline constexpr CounterRange tally{0, INT_MAX};
}  // namespace counters

}  // namespace teko
