#pragma once
// The four heroes: their names and prices, and the stored list of those the player owns.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace teko::heroes {

constexpr int kCount = 4;
constexpr std::array<std::string_view, kCount> kNames{"Teko", "Zerer", "Davi", "Vaz"};
constexpr std::array<std::string_view, kCount> kArtNames{"teko", "zerer", "davi", "vaz"};

// Coins a hero costs; Teko is owned from the start (0).
int price(int hero);
// "1 000", "10 000": the price with a space between thousands.
std::string priceLabel(int price);
// The owned heroes of a stored "OWNED_CHARACTERS" value, in stored order, without duplicates and
// without entries that name no hero (a damaged file); Teko is always among them.
std::vector<int> owned(std::string_view stored);
std::string ownedString(const std::vector<int>& owned);
// The stored hero in use, or Teko when the stored value names no hero.
int chosen(int stored);

}  // namespace teko::heroes
