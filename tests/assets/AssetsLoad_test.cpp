// The generated art, sound and music as the engine's own loaders see them: every theme tile set
// has the shared layout, every hero has its eight frame sets, every clip of the music manager's
// catalogue loads with a usable length, and the music pieces loop for the lengths the game needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/TileShape.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/render/TileSet.h"

using namespace engine;

namespace {

// World_1 is also the reference the others are compared with, so its own turn in the loop passes
// trivially.
const std::vector<std::string> kThemes = {
    "Castle_World", "Dungeon_World", "Underwater_World", "World_1", "World_2",  "World_3",
    "World_4",      "World_5",       "World_6",          "World_7", "World_8",  "World_9",
    "World_10",     "World_11",      "World_12"};

// Levels store no theme-specific ids here: the test requires one id to mean the same shape and
// name in every theme. World_1 is first checked by itself against fixed expectations, then each
// theme is compared with it tile by tile.
TEST(AssetsLoad, EveryThemeTileSetSharesOneLayout) {
  log::setQuiet(true);
  const TileSet* ref = TileSet::load("World_1");
  // Strictly more than 64, so a set of exactly 64 tiles fails.
  ASSERT_GT(ref->tileCount(), 64);
  EXPECT_EQ(ref->tilePixels(), 32);
  // index 0 is a real ground tile; the slopes and hazards the levels need are all there
  EXPECT_EQ(ref->shape(0), TileShape::Solid);
  struct Want {
    const char* name;
    TileShape shape;
  };
  for (Want w : {Want{"slope45_up", TileShape::Slope45Up}, Want{"slope45_down", TileShape::Slope45Down},
                 Want{"slope22_up_low", TileShape::Slope22UpLow}, Want{"slope22_up_high", TileShape::Slope22UpHigh},
                 Want{"slope22_down_high", TileShape::Slope22DownHigh},
                 Want{"slope22_down_low", TileShape::Slope22DownLow}, Want{"platform_middle", TileShape::OneWay},
                 Want{"ladder", TileShape::Ladder}, Want{"water", TileShape::Water}, Want{"lava", TileShape::Lava},
                 Want{"spikes_up", TileShape::Spikes}, Want{"deco_plant", TileShape::None}}) {
    int id = ref->idOf(w.name);
    // Stops the test on a negative id, which would otherwise be passed to shape() on the next
    // line. Zero is allowed, as it is a real tile.
    ASSERT_GE(id, 0) << w.name;
    EXPECT_EQ(ref->shape(id), w.shape) << w.name;
  }
  for (const std::string& theme : kThemes) {
    const TileSet* ts = TileSet::load(theme);
    // The counts must match before the loop, which runs over the reference's ids and uses them on
    // this theme too.
    ASSERT_EQ(ts->tileCount(), ref->tileCount()) << theme;
    for (int id = 0; id < ref->tileCount(); ++id) {
      EXPECT_EQ(ts->shape(id), ref->shape(id)) << theme << " tile " << id;
      EXPECT_EQ(ts->tileName(id), ref->tileName(id)) << theme << " tile " << id;
    }
  }
}

// Builds each frame-set name from hero, build and kind, such as "teko_small_walk", and checks the
// number of frames and their pivots. The height of each build's first idle frame is kept for the
// size checks at the end.
TEST(AssetsLoad, EveryHeroHasItsFrameSetsInBothSizes) {
  log::setQuiet(true);
  const SpriteAtlas* heroes = SpriteAtlas::load("heroes");
  ASSERT_FALSE(heroes->empty());
  struct Kind {
    const char* name;
    size_t minFrames;
  };
  // The numbers are minimums, so extra frames are fine: "walk" passes with 3 or more and fails
  // with 2.
  const Kind kinds[] = {{"idle", 1}, {"jump", 1}, {"squat", 1}, {"shot", 1},
                        {"die", 1},  {"walk", 3}, {"swim", 2},  {"climb", 2}};
  for (const char* hero : {"teko", "zerer", "davi", "vaz"}) {
    float smallH = 0, bigH = 0;
    for (const char* build : {"small", "big"}) {
      for (const Kind& k : kinds) {
        std::string prefix = std::string(hero) + "_" + build + "_" + k.name;
        auto frames = heroes->frames(prefix);
        EXPECT_GE(frames.size(), k.minFrames) << prefix;
        for (const Sprite* s : frames) {
          // Pivots sit at the middle of the bottom edge, so frames of different heights share the
          // same foot point.
          EXPECT_FLOAT_EQ(s->pivot.x, 0.5f) << s->name;
          EXPECT_FLOAT_EQ(s->pivot.y, 0.f) << s->name;
        }
      }
      const Sprite* idle = heroes->find(std::string(hero) + "_" + build + "_idle_0");
      // An assertion, because the next statement reads the sprite's size through this pointer.
      ASSERT_NE(idle, nullptr);
      (std::string(build) == "small" ? smallH : bigH) = idle->size().y;
    }
    // one tile (2 units) small, about 1.4 tiles big
    EXPECT_NEAR(smallH, 2.f, 0.01f) << hero;
    // Passes from 2.99 to 3.01 units, which is one and a half times the small height.
    EXPECT_NEAR(bigH, 3.f, 0.01f) << hero;
  }
}

// The audio tests need an engine with the Audio module added. GoogleTest makes a new fixture for
// each TEST_F, so the two tests do not share an engine.
struct AudioAssets : ::testing::Test {
  AudioAssets() {
    log::setQuiet(true);
    eng.addModule(std::make_unique<Audio>(eng));
  }
  Engine eng;
};

TEST_F(AudioAssets, CatalogueClipsLoadWithShortLengths) {
  for (const char* name :
       {"coinClip", "enemyStompClip", "jumpNormalClip", "jumpWaterClip", "pushButtonClip", "gratingsOpenClip",
        "hitBlockClip", "destroyBlockClip", "mushroomAppearClip", "punchingGloveClip", "fireworkClip",
        "portalClip", "randomRewardSwitchClip", "randomRewardGetClip", "treasureBoxClip", "boss9Sound",
        "playerGrowupClip", "shotClip", "enemyDeadClip", "playerDecreaseLifeClip", "enterPipeClip",
        "iceBlockClip", "runningTimeClip", "trampoline1Clip", "trampoline2Clip", "queenClip",
        "slidingEnemyBounceClip", "baloonClip", "enemyStoneClip", "explosionClip", "fallingBlockClip",
        "checkpointClip", "flyingFishClip", "ghostClip", "magnetCollected", "gameOverClip", "flagDownClip",
        "levelClearClip", "highscoreClip", "button_click"}) {
    const AudioClip* c = AudioClip::load(name);
    // Checked before the length is read. Being an assertion, it ends the test at the first clip
    // that does not load, so the names after it are not tried in that run.
    ASSERT_TRUE(c->valid()) << name;
    EXPECT_GE(c->length(), 0.05f) << name;
    // Sound effects may last from 0.05 to 2 seconds, both ends included, so an almost empty clip
    // fails as well as an overlong one.
    EXPECT_LE(c->length(), 2.0f) << name;
  }
}

TEST_F(AudioAssets, MusicPiecesHaveTheirLengths) {
  // the star piece sets the star protection time
  const AudioClip* star = AudioClip::load("star");
  ASSERT_TRUE(star->valid());
  // The star piece has its own narrow range of 10 to 12 seconds and is kept out of the list below,
  // where the minimum of 30 would fail it.
  EXPECT_GE(star->length(), 10.f);
  EXPECT_LE(star->length(), 12.f);
  for (const char* name : {"level_meadow", "level_desert", "level_frost", "level_dusk", "clouds", "underground",
                           "water", "castle", "boss", "menu"}) {
    const AudioClip* c = AudioClip::load(name);
    ASSERT_TRUE(c->valid()) << name;
    EXPECT_GE(c->length(), 30.f) << name;
    EXPECT_LE(c->length(), 90.f) << name;
  }
}

}  // namespace
