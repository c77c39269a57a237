/*
 * Looks up hero prices and turns the saved hero data into indexes the game can use, and back into
 * text.
 */
#include "ui/HeroRoster.h"

#include <algorithm>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Log.h"

namespace teko::heroes {

int price(int hero) {
  using SS = StaticStrings;
  // Hero 0 and any unknown index cost 0, so a price of 0 does not prove that the hero exists.
  switch (hero) {
    case 1:
      return SS::StorePriceCharacterZerer;
    case 2:
      return SS::StorePriceCharacterDavi;
    case 3:
      return SS::StorePriceCharacterVaz;
    default:
      return 0;
  }
}

std::string priceLabel(int price) {
  std::string digits = std::to_string(price);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the count of digits left is a multiple of three: 10000 breaks at i = 2
    // with 3 left, giving 10 000.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::vector<int> owned(std::string_view stored) {
  std::vector<int> result;
  for (int h : prefs::parseOwnedCharacters(stored)) {
    if (h < 0 || h >= kCount) {
      engine::log::warn("store: the saved heroes name no hero ", h, "; it is left out");
      continue;
    }
    if (std::find(result.begin(), result.end(), h) == result.end()) result.push_back(h);
  }
  // Parsed values 2, 7, 2 leave just 2 after the checks, and Teko goes in front: 0, 2.
  if (std::find(result.begin(), result.end(), 0) == result.end()) result.insert(result.begin(), 0);
  return result;
}

std::string ownedString(const std::vector<int>& owned) {
  std::string s;
  for (int h : owned) s += (s.empty() ? "" : ";") + std::to_string(h);
  return s;
}

int chosen(int stored) { return stored >= 0 && stored < kCount ? stored : 0; }

}  // namespace teko::heroes
