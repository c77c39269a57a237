// The level loader, the map bounds and the theme pass, run on real level files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LaunchOptions.h"
#include "core/LevelLoader.h"
#include "core/LevelTypeConfigurator.h"
#include "core/StaticStrings.h"
#include "core/level/LevelObjectData.h"
#include "core/level/ThemeTargets.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/TileSet.h"
#include "platform/render/Tilemap.h"

using namespace teko;

namespace {

const std::filesystem::path kMaps = std::filesystem::path(TEKO_TEST_DIR) / "level" / "maps";

// Collects warnings for as long as it lives and puts the former sink back when it goes. The sink
// holds `this`, so the object must stay where it was constructed, and captures that overlap must
// end in reverse order, as locals do.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::log::setSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::setSink(previous_); }
  std::vector<std::string> warnings;
  // Counts the lines that contain `part`, not its occurrences: a line that holds it twice adds 1.
  int count(std::string_view part) const {
    int n = 0;
    for (auto& w : warnings) n += w.find(part) != std::string::npos;
    return n;
  }

 private:
  engine::log::Sink previous_;
};

// A placed object of the fixture levels that records what the level told it.
struct TestThing : engine::Component, LevelConfigurable {
  int count = 0;
  engine::GameObject* target = nullptr;
  engine::GameObject* area = nullptr;
  // Set while the level hands over its data: true only if awake() had not run by then. It starts
  // as false, so an object that is never configured fails the check too.
  bool configuredBeforeAwake = false;
  bool awoken = false;
  void awake() override { awoken = true; }
  void configureFromLevel(const LevelObjectData& data) override {
    configuredBeforeAwake = !awoken;
    // The fields are read under the same names as in the map's object properties. The two links
    // arrive as pointers to objects of the scene, not as names.
    count = data.getInt("count");
    target = data.link("target");
    area = data.link("area");
  }
};

// Searches depth first, beginning with `root` itself, and returns the first match or nullptr. It
// is for objects whose parent doesn't matter to the test.
engine::GameObject* findDescendant(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (auto& c : root.children())
    if (auto* f = findDescendant(*c, name)) return f;
  return nullptr;
}

// Every test gets a new fixture and with it a new engine, but GameManager is one instance for the
// whole test binary. SetUp therefore resets the values that an earlier test may have left.
struct LevelTest : ::testing::Test {
  void SetUp() override {
    engine::log::setQuiet(true);
    GameManager& gm = GameManager::instance();
    gm.CurrentLevel = 1;
    // No bound expected in these tests is -1, so a loader that sets no bounds can't pass on
    // leftover values.
    gm.mapBoundsMin = gm.mapBoundsMax = gm.mapBoundsBottom = gm.mapBoundsTop = -1;
    gm.maxScore = 0;
    // The template has to be known before a level is loaded, because objects of an unknown
    // template are skipped with a warning.
    engine.registerTemplate("TestThing",
                            [](engine::GameObject& o) { o.addComponent<TestThing>(); });
  }
  void TearDown() override {}
  LaunchOptions& launchOptions() { return LaunchOptions::of(engine); }

  // Loads a level the way the level scene does, and lets its behaviours start.
  engine::GameObject* load() {
    // The loader is called directly on an object of its own. The single step afterwards gives the
    // new components their first update, so tests see the level as it is after one frame of 0.02
    // s.
    engine::GameObject& holder = engine.scene().createObject("LevelLoader");
    engine::GameObject* level = holder.addComponent<LevelLoader>().load();
    engine.step(0.02);
    return level;
  }
  // The option stays set after the load, so a later load() in the same test can play the file
  // again.
  engine::GameObject* loadFile(const std::string& name) {
    launchOptions().levelFile = (kMaps / name).string();
    return load();
  }
  // Level 1 is recognised by the size of its terrain, 200 x 16 tiles. A fixture map must therefore
  // not have a terrain of that size, and these numbers must follow any change to level 1.
  static bool isLevelOne(engine::GameObject& level) {
    auto* terrain = level.findChild("Terrain");
    auto* map = terrain ? terrain->getComponent<engine::Tilemap>() : nullptr;
    return map && map->width() == 200 && map->height() == 16;
  }

  // The member has the same name as the namespace. `engine::GameObject` still works inside the
  // fixture, because the lookup of a name before `::` ignores variables; `engine.scene()` means
  // the member.
  engine::Engine engine;
};

}  // namespace

// A level number with no stored content is no error for the player: level 1 is built in its place,
// at x 9, and one warning names the missing level.
TEST_F(LevelTest, LevelWithoutContentLoadsLevelOneAtNine) {
  LogCapture log;
  GameManager::instance().CurrentLevel = 121;
  engine::GameObject* level = load();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(isLevelOne(*level));
  EXPECT_EQ(level->position(), (engine::Vec3{9, 0, 0}));
  EXPECT_EQ(GameManager::instance().CurrentLevel, 121);  // the HUD and progress keep the number
  EXPECT_EQ(log.count("Levels_Short/Level121"), 1);
  // Level 1's own bounds: the BoundsTilemap covers 160 columns of 2 units and 16 rows.
  const GameManager& gm = GameManager::instance();
  EXPECT_FLOAT_EQ(gm.mapBoundsMin, 9);
  EXPECT_FLOAT_EQ(gm.mapBoundsMax, 9 + 320);
  EXPECT_FLOAT_EQ(gm.mapBoundsBottom, 0);
  EXPECT_FLOAT_EQ(gm.mapBoundsTop, 32);
}

// Loading takes the number over into CurrentLevel and empties the option. If it stayed set, each
// later load would jump back to that level.
TEST_F(LevelTest, CommandLineLevelNumberAppliesOnce) {
  launchOptions().level = 121;
  load();
  EXPECT_EQ(GameManager::instance().CurrentLevel, 121);
  EXPECT_FALSE(launchOptions().level.has_value());
}

TEST_F(LevelTest, LevelFileStandsForTheLevelItStartedAs) {
  // Played as level 5: a restart replays the file, the next level is the stored level 6 (and
  // past the last stored level, level 1's content stands in).
  GameManager& gm = GameManager::instance();
  gm.CurrentLevel = 5;
  launchOptions().levelFile = (kMaps / "level_bounds_active.tmj").string();
  EXPECT_FALSE(isLevelOne(*load()));
  // Kept to tell the file's content from that of stored level 6, since isLevelOne is false for
  // both.
  const float fileBoundsMax = gm.mapBoundsMax;
  // The empty scene removes the loaded level, so the next load() begins as it does after a
  // restart. CurrentLevel is still 5 and the file is not named again.
  engine.loadSceneNow("Empty");
  EXPECT_FALSE(isLevelOne(*load()));
  EXPECT_FLOAT_EQ(gm.mapBoundsMax, fileBoundsMax);
  engine.loadSceneNow("Empty");
  gm.CurrentLevel = 6;
  {
    // This capture ends with its block, before the one for level 121 begins, so each count covers
    // one load only.
    LogCapture log;
    EXPECT_FALSE(isLevelOne(*load()));
    EXPECT_NE(gm.mapBoundsMax, fileBoundsMax);
    EXPECT_EQ(log.count("no such level"), 0);
  }
  engine.loadSceneNow("Empty");
  gm.CurrentLevel = 121;
  LogCapture log;
  EXPECT_TRUE(isLevelOne(*load()));
  EXPECT_EQ(log.count("Levels_Short/Level121: no such level"), 1);
}

TEST_F(LevelTest, InactiveBoundsTilemapIsIgnored) {
  loadFile("level_bounds_inactive.tmj");
  const GameManager& gm = GameManager::instance();
  // The ground alone: columns 2..27, the two bottom rows.
  EXPECT_FLOAT_EQ(gm.mapBoundsMin, 9 + 4);
  // The right bound is the far edge of the last column: (27 + 1) x 2 = 56, while the left one is 2
  // x 2 = 4. Both are world positions, so the level's x of 9 is added.
  EXPECT_FLOAT_EQ(gm.mapBoundsMax, 9 + 56);
  EXPECT_FLOAT_EQ(gm.mapBoundsBottom, 0);
  EXPECT_FLOAT_EQ(gm.mapBoundsTop, 4);
}

// The same rules with the bounds layer switched on: it then decides instead of the ground, here
// with 30 columns and 8 rows of 2 units. It is found below the terrain object, not beside it.
TEST_F(LevelTest, ActiveBoundsTilemapSetsTheBounds) {
  engine::GameObject* level = loadFile("level_bounds_active.tmj");
  ASSERT_NE(level, nullptr);
  auto* terrain = level->findChild("Terrain");
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->tag(), "Physics");
  ASSERT_NE(terrain->findChild("BoundsTilemap"), nullptr);
  const GameManager& gm = GameManager::instance();
  EXPECT_FLOAT_EQ(gm.mapBoundsMin, 9);
  EXPECT_FLOAT_EQ(gm.mapBoundsMax, 9 + 60);
  EXPECT_FLOAT_EQ(gm.mapBoundsBottom, 0);
  EXPECT_FLOAT_EQ(gm.mapBoundsTop, 16);
}

TEST_F(LevelTest, MirroredTilesKeepTheirFlags) {
  engine::GameObject* level = loadFile("level_bounds_active.tmj");
  ASSERT_NE(level, nullptr);
  auto* cave = level->findChild("Cave")->getComponent<engine::Tilemap>();
  ASSERT_NE(cave, nullptr);
  // Map row 5 of 8 is tile-map row 2 from the bottom.
  EXPECT_EQ(cave->tile(10, 2), 0);
  // The mirror flag has to be split from the tile number: the tile is still 0 and the flip is kept
  // apart from it. The neighbouring cell shows that the flag doesn't spread.
  EXPECT_EQ(cave->tileFlip(10, 2), engine::kTileFlipX);
  EXPECT_EQ(cave->tileFlip(11, 2), 0);
}

// Contact tiles are drawn in the terrain layer but must not act as ground. They get a child object
// with its own tag and a trigger collider that takes in only their shape, so Spikes are included
// and Solid is not.
TEST_F(LevelTest, ContactTilesOfTheTerrainBecomeTaggedTriggers) {
  engine::GameObject* level = loadFile("level_bounds_active.tmj");
  ASSERT_NE(level, nullptr);
  engine::GameObject* traps = level->findChild("Terrain/Traps");
  ASSERT_NE(traps, nullptr);
  EXPECT_EQ(traps->tag(), "Trap");
  auto* col = traps->getComponent<engine::TilemapCollider2D>();
  ASSERT_NE(col, nullptr);
  EXPECT_TRUE(col->isTrigger());
  EXPECT_TRUE(col->includes(engine::TileShape::Spikes));
  EXPECT_FALSE(col->includes(engine::TileShape::Solid));
  // The spikes cell at column 20 of the ground's top row: world x 9 + 40..42, y 2..4.
  EXPECT_TRUE(col->overlapPoint({9 + 41, 3}));
  // x 9 + 45 lies in column 22 (44 to 46) of the same row, where there is no spike, so the trigger
  // covers single cells and not the whole row.
  EXPECT_FALSE(col->overlapPoint({9 + 45, 3}));
  EXPECT_EQ(level->findChild("Terrain/Lava"), nullptr);  // only kinds the map has
}

TEST_F(LevelTest, PlacedObjectsGetTheirFieldsAndLinksBeforeTheyWake) {
  LogCapture log;
  engine::GameObject* level = loadFile("level_bounds_active.tmj");
  ASSERT_NE(level, nullptr);
  auto things = engine.scene().findAllComponents<TestThing>();
  // This has to be an ASSERT, because the next line takes the first element.
  ASSERT_EQ(things.size(), 1u);
  TestThing& thing = *things[0];
  EXPECT_TRUE(thing.configuredBeforeAwake);
  EXPECT_EQ(thing.count, 7);
  ASSERT_NE(thing.target, nullptr);
  EXPECT_EQ(thing.target->name(), "goal");
  ASSERT_NE(thing.area, nullptr);
  // A link may also lead to a layer: "Cave" is the tile map object that other tests find directly
  // under the level.
  EXPECT_EQ(thing.area->name(), "Cave");
  EXPECT_EQ(thing.gameObject().name(), "thing");
  // Centre of the 64 x 32 box at (320, 128) px in an 8-row map (16 px a unit): (22, 16 - 9).
  EXPECT_EQ(thing.gameObject().position(), (engine::Vec3{9 + 22, 7, 0}));
  engine::GameObject* start = findDescendant(*level, "PlayerStart");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->position(), (engine::Vec3{9 + 10, 6, 0}));
  // Two objects of a template nobody registered: one warning naming it; the rest loads.
  EXPECT_EQ(log.count("NoSuchTemplate"), 1);
  EXPECT_EQ(log.count("2 objects skipped"), 1);
}

TEST_F(LevelTest, MapPropertiesSetThemeAndScore) {
  loadFile("level_bounds_active.tmj");
  // SetUp set the score to 0, so 250 can only come from this load.
  EXPECT_EQ(GameManager::instance().maxScore, 250);
  auto* theme = engine.scene().findComponent<LevelTypeConfigurator>();
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->levelType, LevelType::World_3);
  // Every tile map took the World_3 tile set except the one drawn from the dungeon set.
  for (auto* map : engine.scene().findAllComponents<engine::Tilemap>(true)) {
    const std::string& name = map->gameObject().name();
    // A tile map drawn from the dungeon set keeps it under any theme here, which is why "Cave" is
    // the one exception. The name is added to the message to show which map failed.
    EXPECT_EQ(map->tileSet()->name(), name == "Cave" ? "Dungeon_World" : "World_3") << name;
  }
}

// The time is kept in GameManager, which outlives a level. The order of the two loads matters: the
// level with its own 120 comes first, so a loader that leaves the value alone when a map has none
// would fail on the second.
TEST_F(LevelTest, LevelTimeSetsTheTimerAndOtherLevelsKeepTheDefault) {
  loadFile("level_time.tmj");
  EXPECT_EQ(GameManager::instance().timeForLevel, 120);
  // The next level without its own time must not inherit the last one's.
  loadFile("level_bounds_active.tmj");
  EXPECT_EQ(GameManager::instance().timeForLevel, StaticStrings::TimeForLevel);
}

// Broken files: one clear line naming the file and the fault, then level 1.
struct BrokenLevel {
  const char* file;
  // Part of the warning. It must stand in the same line that names the file.
  const char* fault;
};

// GoogleTest looks for this function by name when it prints a parameter, so failures show the file
// instead of raw bytes.
void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.file; }

// Test names from the fixture's file name ("truncated.tmj" -> "truncated_tmj").
std::string BrokenLevelName(const ::testing::TestParamInfo<BrokenLevel>& info) {
  std::string name = info.param.file;
  // GoogleTest accepts only letters, digits and underscores in these names, and no two may be
  // equal, so fixture files must still differ after the replacement. The cast is needed because
  // isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// LevelTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time.
class BrokenLevelTest : public LevelTest, public ::testing::WithParamInterface<BrokenLevel> {};

// The load must still return a level, and it must be level 1 in its usual place. Only warnings
// that name the file are examined, and exactly one is allowed, so a fault reported both by the
// reader and by the loader would fail here.
TEST_P(BrokenLevelTest, FallsBackToLevelOne) {
  LogCapture log;
  engine::GameObject* level = loadFile(GetParam().file);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(isLevelOne(*level));
  EXPECT_EQ(level->position(), (engine::Vec3{9, 0, 0}));
  int lines = 0;
  for (auto& w : log.warnings)
    if (w.find(GetParam().file) != std::string::npos) {
      ++lines;
      EXPECT_NE(w.find(GetParam().fault), std::string::npos) << w;
      EXPECT_NE(w.find("loading level 1 instead"), std::string::npos) << w;
    }
  EXPECT_EQ(lines, 1);
}

// Each row needs a fixture in the maps folder except the last, whose point is that the file is
// missing. A new kind of fault needs a file and a part of its message that no other fault shares.
INSTANTIATE_TEST_SUITE_P(
    Level, BrokenLevelTest,
    ::testing::Values(BrokenLevel{"truncated.tmj", "not valid JSON"},
                      BrokenLevel{"wrong_property_type.tmj", "'scoreUpdate'"},
                      BrokenLevel{"level_score_as_string.tmj", "'scoreUpdate' should be an int"},
                      BrokenLevel{"level_time_as_string.tmj", "'levelTime' should be an int"},
                      BrokenLevel{"level_time_zero.tmj", "'levelTime' should be 1 to 999"},
                      BrokenLevel{"level_bad_theme.tmj", "'World_99' is not a theme"},
                      BrokenLevel{"stray_tile.tmj", "tile id 42 is in no tile set"},
                      BrokenLevel{"missing_tileset.tmj", "no_such_tileset.tsj"},
                      BrokenLevel{"no_such_file.tmj", "does not exist"}),
    BrokenLevelName);

// --- The theme pass on stand-in blocks, entrances and ladders.

namespace {

// Stands in for a breakable block and records what the theme pass does to it. `own` is the look it
// reports and never changes; `applied` stays -1 until the pass chooses a sprite type.
struct FakeBlock : engine::Component, ThemedBreakableBlock {
  int own;
  int applied = -1;
  size_t arrays = 0;
  explicit FakeBlock(int t) : own(t) {}
  int themeSpriteType() const override { return own; }
  void setThemeSprites(const SpriteList& n, const SpriteList&, const SpriteList&) override {
    // Only the length of the first list is kept, enough to see that the theme's sprites were
    // handed over.
    arrays = n.size();
  }
  void setSpriteType(int index) override { applied = index; }
};

struct FakeCrumbling : engine::Component, ThemedCrumblingBlock {
  int own;
  int applied = -1;
  explicit FakeCrumbling(int t) : own(t) {}
  int themeSpriteType() const override { return own; }
  void setThemeSprites(const SpriteList&) override {}
  void setSprite(int index) override { applied = index; }
};

// An entrance reports no theme number; the pass knows its look by the first background. That is
// also the field setThemeLook overwrites, so after a change the old look can no longer be
// recognised. `music` stays null as long as the pass leaves the entrance alone.
struct FakeEntrance : engine::Component, ThemedBonusEntrance {
  std::string back1, back2;
  const engine::AudioClip* music = nullptr;
  explicit FakeEntrance(std::string b) : back1(std::move(b)) {}
  const std::string& themeBackground1() const override { return back1; }
  void setThemeLook(const std::string& b1, const std::string& b2,
                    const engine::AudioClip* m) override {
    back1 = b1;
    back2 = b2;
    music = m;
  }
};

// Ladders are told apart by the sprite they show, compared as a pointer, so a test must take its
// sprites from a configurator's own list.
struct FakeLadder : engine::Component, ThemedLadder {
  const engine::Sprite* shown;
  explicit FakeLadder(const engine::Sprite* s) : shown(s) {}
  const engine::Sprite* getSprite() override { return shown; }
  void setSprite(const engine::Sprite* s) override { shown = s; }
};

// The theme's number is also its index in the sprite arrays, so a change to the order of LevelType
// shifts what the tests and the theme pass read.
int idx(LevelType t) { return static_cast<int>(t); }

}  // namespace

struct ThemeTest : LevelTest {
  LevelTypeConfigurator& configurator(LevelType type) {
    // The scope stays open until the return, so the component is disabled and given its assets and
    // type while the object is still being built.
    engine::Scene::BuildScope scope(engine.scene());
    engine::GameObject& o = engine.scene().createObject("Level");
    auto& c = o.addComponent<LevelTypeConfigurator>();
    c.setEnabled(false);  // applied by hand below
    // Fills the sprite and background lists. A test that shortens or replaces one has to do so
    // after this call and before applyTheme().
    c.useStandardThemeAssets();
    c.levelType = type;
    return c;
  }
  // Puts one component of type T on a new object of its own and passes the arguments to its
  // constructor. The theme pass works on what is in the scene, so things are placed before
  // applyTheme() is called.
  template <typename T, typename... A>
  T& place(A&&... args) {
    return engine.scene().createObject("thing").addComponent<T>(std::forward<A>(args)...);
  }
};

// Underwater and dungeon blocks keep their look under World_3, and all others take the theme, the
// castle block included. Crumbling blocks follow the same rule through an interface of their own.
TEST_F(ThemeTest, BlocksKeepDungeonAndUnderwaterLooksOnly) {
  auto& underwater = place<FakeBlock>(idx(LevelType::Underwater_World));
  auto& dungeon = place<FakeBlock>(idx(LevelType::Dungeon_World));
  auto& world1 = place<FakeBlock>(idx(LevelType::World_1));
  auto& castle = place<FakeBlock>(idx(LevelType::Castle_World));
  auto& crumblingUnder = place<FakeCrumbling>(idx(LevelType::Underwater_World));
  auto& crumblingWorld = place<FakeCrumbling>(idx(LevelType::World_1));
  auto& theme = configurator(LevelType::World_3);
  EXPECT_TRUE(theme.applyTheme());
  EXPECT_EQ(underwater.applied, idx(LevelType::Underwater_World));
  EXPECT_EQ(dungeon.applied, idx(LevelType::Dungeon_World));
  EXPECT_EQ(world1.applied, idx(LevelType::World_3));
  EXPECT_EQ(castle.applied, idx(LevelType::World_3));
  EXPECT_EQ(world1.arrays, 15u);
  EXPECT_EQ(crumblingUnder.applied, idx(LevelType::Underwater_World));
  EXPECT_EQ(crumblingWorld.applied, idx(LevelType::World_3));
  // The theme's sprites exist for every theme.
  for (auto* s : theme.normalSprites) EXPECT_NE(s, nullptr);
}

TEST_F(ThemeTest, FixedLadderLookIsNeverReplaced) {
  auto& probe = configurator(LevelType::World_1);
  // This configurator is never applied; it only lends its sprites. Index 1 is the ladder look that
  // the pass must leave alone.
  const engine::Sprite* fixed = probe.ladderSprites[1];
  ASSERT_NE(fixed, nullptr);
  for (LevelType t : {LevelType::Castle_World, LevelType::World_1, LevelType::World_12}) {
    // Each round adds new ladders, while those of earlier rounds stay in the scene. The second
    // ladder starts with the World_5 look, which is none of the three themes tried, so a pass that
    // does nothing would show.
    auto& kept = place<FakeLadder>(fixed);
    auto& other = place<FakeLadder>(probe.ladderSprites[idx(LevelType::World_5)]);
    auto& theme = configurator(t);
    EXPECT_TRUE(theme.applyTheme());
    EXPECT_EQ(kept.shown, fixed);
    EXPECT_EQ(other.shown, theme.ladderSprites[size_t(idx(t))]);
  }
}

TEST_F(ThemeTest, BonusEntrancesKeepDungeonAndUnderwaterBackgrounds) {
  auto& probe = configurator(LevelType::World_1);
  // The background at index 1 marks this entrance as a dungeon one, while "anything" matches no
  // known background and so counts as replaceable.
  auto& dungeonLook = place<FakeEntrance>(probe.backgroundSprites[1][0]);
  auto& plain = place<FakeEntrance>("anything");
  auto& theme = configurator(LevelType::Castle_World);
  theme.castleMusic = engine::AudioClip::load("castle");
  EXPECT_TRUE(theme.applyTheme());
  EXPECT_EQ(dungeonLook.back1, probe.backgroundSprites[1][0]);
  // Still null: a kept entrance is left out entirely, its music included, rather than given its
  // old background again.
  EXPECT_EQ(dungeonLook.music, nullptr);
  EXPECT_EQ(plain.back1, theme.backgroundSprites[0][0]);
  EXPECT_EQ(plain.back2, theme.backgroundSprites[0][1]);
  EXPECT_EQ(plain.music, theme.castleMusic);

  // Without ignored tile sets every entrance takes the theme.
  auto& again = configurator(LevelType::World_2);
  // The list decides which looks are kept. The entrance still shows the dungeon background after
  // the first pass, so its change now can only come from the empty list.
  again.ignoredTilesets.clear();
  EXPECT_TRUE(again.applyTheme());
  EXPECT_EQ(dungeonLook.back1, again.backgroundSprites[idx(LevelType::World_2)][0]);
}

TEST_F(ThemeTest, ThemeIndexOutsideAnArrayStopsThePass) {
  LogCapture log;
  auto& block = place<FakeBlock>(idx(LevelType::World_1));
  auto& theme = configurator(LevelType::World_1);
  // With two entries left, only the indexes 0 and 1 are valid, and index 3 must be caught before
  // the array is read.
  theme.normalSprites.resize(2);  // too short for World_1 (3)
  EXPECT_FALSE(theme.applyTheme());
  // Still -1: the pass gives up before it touches the block, so a bad array doesn't leave it half
  // themed.
  EXPECT_EQ(block.applied, -1);
  EXPECT_EQ(log.count("outside the breakable block sprites"), 1);

  // A number that no theme has, as a wrong value in the data could give. It is refused with a
  // warning of its own that names the index, apart from the one about a short array.
  auto& bad = configurator(static_cast<LevelType>(40));
  EXPECT_FALSE(bad.applyTheme());
  EXPECT_EQ(log.count("theme index 40"), 1);
}
