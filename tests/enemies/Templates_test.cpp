// Every plain enemy template as a map places it (the showcase map): it loads with its defaults,
// wakes when the hero comes near, and dies the ways its settings allow. A map property of the
// wrong type is reported once and leaves the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

EnemyControllerBase* byName(EnemyWorld& w, std::string_view name) {
  engine::GameObject* o = w.engine().scene().find(name);
  return o ? o->getComponent<EnemyControllerBase>() : nullptr;
}

struct Case {
  const char* name;     // the object's name in the showcase map
  int lifes;            // at start
  bool stompKills;      // a stomp (two on a blinking two-life enemy) kills it
  bool stompHurtsHero;  // landing on it hurts the hero
  bool stompStuns;      // a stomp leaves a shell
  bool dynamite;        // dynamite makes it vanish
};

const Case kCases[] = {
    {"walker", 1, true, false, false, false},       {"red_walker", 2, true, false, false, false},
    {"shell_walker", 2, false, false, true, false}, {"crawler", 1, false, true, false, false},
    {"cannon", 1, true, false, false, true},
};

class ShowcaseTemplates : public ::testing::TestWithParam<Case> {};

TEST_P(ShowcaseTemplates, LoadsWakesNearTheHeroAndDiesAsItsFlagsSay) {
  const Case& c = GetParam();
  EnemyWorld w(kShowcase.string());
  ASSERT_TRUE(w.ready());
  EnemyControllerBase* e = byName(w, c.name);
  ASSERT_NE(e, nullptr) << c.name;
  EXPECT_EQ(e->lifes, c.lifes);
  EXPECT_EQ(e->isDead(), false);
  // Only this one stays.
  for (const Case& other : kCases)
    if (EnemyControllerBase* o = byName(w, other.name); o && o != e)
      w.engine().scene().destroy(o->gameObject());
  // Wakes once the hero is near.
  const float x = xOf(*e);
  w.teleport({x - 12, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e->started; }, 5));
  w.frames(5);
  if (c.dynamite) {
    const uint64_t id = e->gameObject().id();
    w.hero()->dynamiteBonus();
    w.frames(3);
    // Gone already, or on its way out (`e` is read only while its object is still there).
    engine::GameObject* o = w.engine().scene().findById(id);
    EXPECT_TRUE(o == nullptr || e->dying());
    return;
  }
  w.hero()->dynamiteBonus();
  w.frames(3);
  EXPECT_FALSE(e->dying());  // not this one
  // Drop the hero onto it (twice when the first stomp leaves it alive).
  for (int stomp = 0; stomp < 2 && !e->isDead() && !w.hero()->isDead; ++stomp) {
    const engine::Vec2 at = e->centre();
    w.teleport({at.x, at.y + 3.5f});
    const int lifes = e->lifes;
    w.until([&] { return e->lifes != lifes || w.hero()->isDead; }, 60);
    if (c.stompStuns) {
      EXPECT_TRUE(e->paused);
      EXPECT_EQ(e->lifes, 1);
      EXPECT_FALSE(w.hero()->isDead);
      return;
    }
    // Out of its way while it blinks.
    w.teleport({at.x - 14, kGroundY + 0.1f});
    w.frames(60);
  }
  EXPECT_EQ(e->isDead(), c.stompKills);
  EXPECT_EQ(w.hero()->isDead, c.stompHurtsHero);
}

INSTANTIATE_TEST_SUITE_P(Enemies, ShowcaseTemplates, ::testing::ValuesIn(kCases),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           std::erase(n, '_');
                           return n;
                         });

TEST(EnemyMapProperties, AWrongTypeIsReportedOnceAndKeepsTheDefault) {
  std::vector<std::string> warnings;
  auto previous = engine::log::setSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning && line.find("enemy '") != std::string_view::npos)
      warnings.emplace_back(line);
  });
  {
    EnemyWorld w("properties.tmj");
    ASSERT_TRUE(w.playing());
    EnemyControllerBase* e = byName(w, "confused");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lifes, 1);
    EXPECT_FLOAT_EQ(e->movementVelocity, 3.5f);
    EXPECT_TRUE(e->isKillableByStomp);
    EXPECT_FLOAT_EQ(e->animationSpeed, 1.f);  // an int is a fine float
    EXPECT_TRUE(e->canSlide);                 // the right type is taken
  }
  engine::log::setSink(previous);
  // In the order of the fields.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("'confused'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("'movementVelocity' is of type bool, not float; keeping 3.5"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("'lifes' is of type string, not int; keeping 1"), std::string::npos)
      << warnings[1];
  EXPECT_NE(warnings[2].find("'isKillableByStomp' is of type int, not bool; keeping true"),
            std::string::npos)
      << warnings[2];
}

}  // namespace
}  // namespace teko::enemytest
