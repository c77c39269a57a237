/*
 * Dresses a level in one theme by using the LevelType value as an index into parallel arrays.
 * Enabling the component runs the pass, so the arrays, which useStandardThemeAssets() can fill,
 * must be ready by then. The pass goes through background, music, tile maps, blocks, bonus
 * entrances and ladders in that order; an index found out of range ends it, and what was applied
 * before stays applied. Dungeon and underwater looks can survive the pass whatever the level's
 * theme is.
 */
#include "core/LevelTypeConfigurator.h"

#include <algorithm>

#include "core/GameBackground.h"
#include "core/level/LevelMusic.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TileSet.h"
#include "platform/render/Tilemap.h"

namespace teko {

namespace {
constexpr int kDungeon = static_cast<int>(LevelType::Dungeon_World);
constexpr int kUnderwater = static_cast<int>(LevelType::Underwater_World);
// Stages per theme in the flat standDestroySprites list: theme 2 owns the entries 8 to 11.
constexpr int kStandStages = 4;
}  // namespace

// Refills the lists in the order of the enum's names. applyTheme() indexes them with the LevelType
// value, so both orders must agree. Clearing first keeps a second call from appending another set
// behind the first.
void LevelTypeConfigurator::useStandardThemeAssets() {
  const auto& names = EnumNames<LevelType>::names;
  backgroundSprites.clear();
  tilesets.clear();
  normalSprites.clear();
  bonusSprites.clear();
  destroyedSprites.clear();
  standDestroySprites.clear();
  ladderSprites.clear();
  const engine::SpriteAtlas* blocks = engine::SpriteAtlas::load("blocks");
  const engine::SpriteAtlas* devices = engine::SpriteAtlas::load("devices");
  for (std::string_view n : names) {
    std::string theme(n);
    backgroundSprites.push_back({"backgrounds_" + theme + "_front/" + theme + "_front",
                                 "backgrounds_" + theme + "_back/" + theme + "_back"});
    tilesets.push_back(engine::TileSet::load(theme));
    normalSprites.push_back(blocks->find(theme + "_destroy_block_normal"));
    bonusSprites.push_back(blocks->find(theme + "_destroy_block_bonus"));
    destroyedSprites.push_back(blocks->find(theme + "_destroy_block_destroyed"));
    for (int i = 0; i < kStandStages; ++i)
      standDestroySprites.push_back(
          blocks->find(theme + "_stand_destroy_block_" + std::to_string(i)));
    ladderSprites.push_back(devices->find(theme + "_ladder"));
  }
  ignoredTilesets = {engine::TileSet::load("Dungeon_World"),
                     engine::TileSet::load("Underwater_World")};
}

// Dungeon and underwater blocks keep their own index, and other types take the level's theme. In a
// World_1 level a dungeon block still shows dungeon sprites, while a Castle_World block shows
// those of World_1.
int LevelTypeConfigurator::blockIndex(int ownType) const {
  if (ownType == kDungeon || ownType == kUnderwater) return ownType;
  return static_cast<int>(levelType);
}

bool LevelTypeConfigurator::applyTheme() {
  const int theme = static_cast<int>(levelType);
  // Returns false so that a failed check can log and leave the pass in one statement.
  auto outOfRange = [&](const char* array, int index, size_t size) {
    engine::log::warn("LevelTypeConfigurator: theme index ", index, " is outside ", array, " (",
                      size, " entries); the rest of the theme is not applied");
    return false;
  };
  auto inRange = [](int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
  };

  // 1. Background pair.
  engine::Camera* cam = camera.get();
  if (!cam) cam = engine::Camera::main();
  if (GameBackground* back = cam ? cam->gameObject().getComponent<GameBackground>() : nullptr) {
    if (!inRange(theme, backgroundSprites.size()))
      return outOfRange("backgroundSprites", theme, backgroundSprites.size());
    const auto& pair = backgroundSprites[static_cast<size_t>(theme)];
    // Both halves are needed, so a pair with one entry is reported as index 1 missing, before
    // either name is written.
    if (pair.size() < 2) return outOfRange("backgroundSprites[theme]", 1, pair.size());
    back->Foreground = pair[0];
    back->Background = pair[1];
  }

  // 2. Music.
  setLevelMusic(levelType == LevelType::Castle_World ? castleMusic : mainMusic);

  // 3. Tile maps.
  if (!inRange(theme, tilesets.size())) return outOfRange("tilesets", theme, tilesets.size());
  const engine::TileSet* themeSet = tilesets[static_cast<size_t>(theme)];
  for (engine::Tilemap* map : scene().findAllComponents<engine::Tilemap>(true)) {
    // Tile sets are matched by pointer: a map is skipped only when it holds the very object listed
    // as ignored. A null entry for the theme leaves the maps as they are.
    bool ignored = std::find(ignoredTilesets.begin(), ignoredTilesets.end(), map->tileSet()) !=
                   ignoredTilesets.end();
    if (!ignored && themeSet) map->setTileSet(themeSet);
  }

  // 4. Breakable blocks.
  auto breakable = scene().findAllComponents<ThemedBreakableBlock>(true);
  engine::log::info("LevelTypeConfigurator: ", breakable.size(), " breakable blocks");
  for (ThemedBreakableBlock* block : breakable) {
    int index = blockIndex(block->themeSpriteType());
    // One index serves all three lists, so the shortest sets the limit: with sizes 8, 8 and 7,
    // index 7 is refused.
    size_t smallest =
        std::min({normalSprites.size(), bonusSprites.size(), destroyedSprites.size()});
    if (!inRange(index, smallest))
      return outOfRange("the breakable block sprites", index, smallest);
    block->setThemeSprites(normalSprites, bonusSprites, destroyedSprites);
    block->setSpriteType(index);
  }

  // 5. Crumbling blocks.
  for (ThemedCrumblingBlock* block : scene().findAllComponents<ThemedCrumblingBlock>(true)) {
    int index = blockIndex(block->themeSpriteType());
    // Only whole themes count: 30 sprites make 7 themes, so the indexes 0 to 6 pass and the last 2
    // sprites are out of reach.
    size_t themes = standDestroySprites.size() / kStandStages;
    if (!inRange(index, themes)) return outOfRange("standDestroySprites", index, themes);
    block->setThemeSprites(standDestroySprites);
    block->setSprite(index);
  }

  // 6. Bonus entrances: with ignored tile sets, those dressed as dungeon or underwater keep it.
  const engine::AudioClip* music = levelType == LevelType::Castle_World ? castleMusic : mainMusic;
  for (ThemedBonusEntrance* entrance : scene().findAllComponents<ThemedBonusEntrance>(true)) {
    // An entrance counts as specially dressed when its first background equals the foreground name
    // of the dungeon or underwater pair. An empty ignoredTilesets list switches this exception
    // off, and every entrance then takes the level's look and music.
    if (!ignoredTilesets.empty()) {
      const std::string& own = entrance->themeBackground1();
      bool keeps = false;
      for (int special : {kDungeon, kUnderwater})
        if (inRange(special, backgroundSprites.size()) &&
            !backgroundSprites[size_t(special)].empty() &&
            own == backgroundSprites[size_t(special)][0])
          keeps = true;
      if (keeps) continue;
    }
    const auto& pair = backgroundSprites[static_cast<size_t>(theme)];
    // A missing half of the pair becomes an empty string instead of a read past its end.
    entrance->setThemeLook(pair.size() > 0 ? pair[0] : std::string(),
                           pair.size() > 1 ? pair[1] : std::string(), music);
  }

  // 7. Ladders.
  auto ladders = scene().findAllComponents<ThemedLadder>(true);
  // The index is checked only when there are ladders, so a level without them completes the pass
  // even with an empty ladderSprites list.
  if (!ladders.empty()) {
    if (!inRange(theme, ladderSprites.size()))
      return outOfRange("ladderSprites", theme, ladderSprites.size());
    // With fewer than two entries, or a null entry 1, no sprite is exempt and every ladder takes
    // the theme's.
    const engine::Sprite* fixed = ladderSprites.size() > 1 ? ladderSprites[1] : nullptr;
    for (ThemedLadder* ladder : ladders)
      if (!fixed || ladder->getSprite() != fixed)
        ladder->setSprite(ladderSprites[static_cast<size_t>(theme)]);
  }
  return true;
}

}  // namespace teko
