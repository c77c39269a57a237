// The coin, bullet and play counters of a level in the game's own process, starting from a
// hand-edited save: what the level shows and saves stays in range and never wraps.
#include <climits>

#include "core/CounterRange.h"
#include "platform/ui/Text.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

TEST(FlowSavedCounters, AHandEditedSaveStartsTheLevelWithinRange) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) {
    p.setInt("COINS", INT_MAX);
    p.setInt("BULLETS", -3);
    p.setInt("Level_1_play_count", INT_MAX);
  });
  ASSERT_TRUE(w.playing());
  EXPECT_EQ(w.gm().coins(), counters::coins.max);
  EXPECT_EQ(w.gm().bulletsCount(), 0);
  EXPECT_EQ(w.engine().prefs().getInt("Level_1_play_count"), INT_MAX);  // counted, not wrapped
}

TEST(FlowSavedCounters, CoinsStopAtTheTopWhenCollectedAndSaved) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("COINS", INT_MAX - 1); });
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  m->UpdateCoinsText(1, false);  // a coin picked up
  m->UpdateCoinsText(INT_MAX, false);
  EXPECT_EQ(w.gm().coins(), counters::coins.max);
  EXPECT_EQ(m->CoinsTextText->text(), std::to_string(counters::coins.max));
  m->UpdateCoinsTextAndSave(INT_MAX);  // a reward added to the balance and saved
  EXPECT_EQ(w.engine().prefs().getInt("COINS"), counters::coins.max);
  m->UpdateCoinsText(-5, true);
  EXPECT_EQ(w.gm().coins(), 0);
}

}  // namespace
}  // namespace teko::flowtest
