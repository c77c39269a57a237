// The showcase map played by the game's executable from its file: the first walker comes for
// the hero; standing still the hero dies, a jump at the right time stomps it.
#include <gtest/gtest.h>

#include "tests/enemies/EnemyWorld.h"
#include "tests/flow/FlowRun.h"

namespace teko::enemytest {
namespace {

class ShowcaseRun : public flowtest::FlowRunTest {};

TEST_F(ShowcaseRun, StandingStillTheWalkerKillsAJumpStompsIt) {
  const std::string args = "--level-file " + kShowcase.string() + " --frames 700";
  flowtest::GameRun still = play(args, {});
  ASSERT_EQ(still.exitCode, 0) << still.log;
  const int death = still.frameOf("death");
  ASSERT_GT(death, 0) << still.log;
  EXPECT_LT(death, 450);
  EXPECT_EQ(still.at(death)["score"], 0);

  flowtest::GameRun stomp = play(args, {"350 Space down", "370 Space up"});
  ASSERT_EQ(stomp.exitCode, 0) << stomp.log;
  int scored = -1;
  for (size_t i = 0; i < stomp.frames.size() && scored < 0; ++i)
    if (stomp.frames[i]["score"] == 100) scored = int(i);
  ASSERT_GT(scored, 350) << stomp.log;
  EXPECT_LT(scored, 450);
  const int later = stomp.frameOf("death");
  EXPECT_TRUE(later < 0 || later > 550);  // alive past the walker (the red one comes next)
}

}  // namespace
}  // namespace teko::enemytest
