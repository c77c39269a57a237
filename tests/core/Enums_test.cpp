// The shared enums are stored and compared as numbers: names and numbers must stay paired, and a
// stored number no member has must not turn into a member.
#include "core/Enums.h"

#include <gtest/gtest.h>

using namespace teko;

namespace {

template <typename E>
void expectNamesAndNumbersPaired() {
  const auto& names = EnumNames<E>::names;
  for (size_t i = 0; i < names.size(); ++i) {
    auto e = enumFromName<E>(names[i]);
    ASSERT_TRUE(e) << names[i];
    EXPECT_EQ(static_cast<int>(*e), static_cast<int>(i)) << names[i];
    EXPECT_EQ(enumName(*e), names[i]);
    EXPECT_EQ(enumFromInt<E>(static_cast<int>(i)), e);
  }
  EXPECT_FALSE(enumFromInt<E>(-1));
  EXPECT_FALSE(enumFromInt<E>(static_cast<int>(names.size())));
  EXPECT_FALSE(enumFromName<E>("world_1"));  // names are case-sensitive, as level files store them
  EXPECT_EQ(enumName(static_cast<E>(99)), "");
}

TEST(Enums, NamesAndNumbersArePaired) {
  expectNamesAndNumbersPaired<Enums::BonusType>();
  expectNamesAndNumbersPaired<Enums::BonusLevelType>();
  expectNamesAndNumbersPaired<LevelType>();
  expectNamesAndNumbersPaired<DestroyBlockType>();
  expectNamesAndNumbersPaired<StandDestroyBlockType>();
  expectNamesAndNumbersPaired<RewardEnum>();
}

TEST(Enums, TheLastMembersHaveTheirStoredNumbers) {
  EXPECT_EQ(static_cast<int>(Enums::BonusType::Bullet), 9);
  EXPECT_EQ(static_cast<int>(Enums::BonusLevelType::Clouds), 2);
  EXPECT_EQ(static_cast<int>(LevelType::World_12), 14);
  EXPECT_EQ(static_cast<int>(DestroyBlockType::World_7), 9);
  EXPECT_EQ(static_cast<int>(StandDestroyBlockType::World_4), 6);
  EXPECT_EQ(static_cast<int>(RewardEnum::Money), 8);
}

}  // namespace
