#pragma once
// The enum types several subsystems share. Their numbers are stored (preferences, level files)
// and compared, so every member has its value written out and none may be renumbered.
// The classes that own an enum by name give it as a nested alias: LevelTypeConfigurator::LevelType
// = teko::LevelType, DestroyBlock::BlockType = teko::DestroyBlockType,
// Stand_Destroy_Block::BlockType = teko::StandDestroyBlockType, GameController::RewardEnum =
// teko::RewardEnum.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace teko {

struct Enums {
  // Item released by a bonus or breakable block.
  enum class BonusType : int {
    Coin = 0,
    Diamond = 1,
    Shield = 2,
    Potion = 3,
    Baloon = 4,
    Magnet = 5,
    Dynamite = 6,
    Weight = 7,
    Time = 8,
    Bullet = 9,
  };
  // Kind of bonus area the hero is entering.
  enum class BonusLevelType : int { Underground = 0, Water = 1, Clouds = 2 };
};

// Theme of a level.
enum class LevelType : int {
  Castle_World = 0,
  Dungeon_World = 1,
  Underwater_World = 2,
  World_1 = 3,
  World_2 = 4,
  World_3 = 5,
  World_4 = 6,
  World_5 = 7,
  World_6 = 8,
  World_7 = 9,
  World_8 = 10,
  World_9 = 11,
  World_10 = 12,
  World_11 = 13,
  World_12 = 14,
};

// Look of a breakable block.
enum class DestroyBlockType : int {
  Castle_World = 0,
  Dungeon_World = 1,
  Underwater_World = 2,
  World_1 = 3,
  World_2 = 4,
  World_3 = 5,
  World_4 = 6,
  World_5 = 7,
  World_6 = 8,
  World_7 = 9,
};

// Look of a block that crumbles when stood on.
enum class StandDestroyBlockType : int {
  Castle_World = 0,
  Dungeon_World = 1,
  Underwater_World = 2,
  World_1 = 3,
  World_2 = 4,
  World_3 = 5,
  World_4 = 6,
};

// Kind of a fortune-wheel prize.
enum class RewardEnum : int {
  None = 0,
  Gold = 1,
  Life = 2,
  Energy = 3,
  Gem1 = 4,
  Gem2 = 5,
  Gem3 = 6,
  Gem4 = 7,
  Money = 8,
};

// Member names, in value order (index = value), so level files and traces can name members.
template <typename E>
struct EnumNames;
template <>
struct EnumNames<Enums::BonusType> {
  static constexpr std::array<std::string_view, 10> names{"Coin",   "Diamond", "Shield",   "Potion",
                                                          "Baloon", "Magnet",  "Dynamite", "Weight",
                                                          "Time",   "Bullet"};
};
template <>
struct EnumNames<Enums::BonusLevelType> {
  static constexpr std::array<std::string_view, 3> names{"Underground", "Water", "Clouds"};
};
template <>
struct EnumNames<LevelType> {
  static constexpr std::array<std::string_view, 15> names{
      "Castle_World", "Dungeon_World", "Underwater_World", "World_1",  "World_2",
      "World_3",      "World_4",       "World_5",          "World_6",  "World_7",
      "World_8",      "World_9",       "World_10",         "World_11", "World_12"};
};
template <>
struct EnumNames<DestroyBlockType> {
  static constexpr std::array<std::string_view, 10> names{
      "Castle_World", "Dungeon_World", "Underwater_World", "World_1", "World_2",
      "World_3",      "World_4",       "World_5",          "World_6", "World_7"};
};
template <>
struct EnumNames<StandDestroyBlockType> {
  static constexpr std::array<std::string_view, 7> names{
      "Castle_World", "Dungeon_World", "Underwater_World", "World_1",
      "World_2",      "World_3",       "World_4"};
};
template <>
struct EnumNames<RewardEnum> {
  static constexpr std::array<std::string_view, 9> names{"None", "Gold", "Life", "Energy", "Gem1",
                                                         "Gem2", "Gem3", "Gem4", "Money"};
};

template <typename E>
constexpr std::string_view enumName(E value) {
  auto i = static_cast<size_t>(static_cast<int>(value));
  return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{};
}
template <typename E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}
// A stored number back to the enum; nullopt when no member has that value.
template <typename E>
constexpr std::optional<E> enumFromInt(int value) {
  if (value < 0 || static_cast<size_t>(value) >= EnumNames<E>::names.size()) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace teko
