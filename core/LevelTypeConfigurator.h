#pragma once
// The theme pass of a level: when the level object is enabled it sets the camera's background
// pair, the level music, the tile set of every tile map, and the look of breakable and crumbling
// blocks, bonus entrances and ladders, all from arrays indexed by the level's theme.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SceneLink.h"
#include "core/level/ThemeTargets.h"
#include "platform/Component.h"

namespace engine {
class AudioClip;
class Camera;
class TileSet;
}  // namespace engine

namespace teko {

class LevelTypeConfigurator : public engine::Component {
 public:
  using LevelType = teko::LevelType;

  const engine::AudioClip* mainMusic = nullptr;
  const engine::AudioClip* castleMusic = nullptr;
  LevelType levelType = LevelType::World_1;
  SceneLink<engine::Camera> camera;                         // unset: the main camera
  std::vector<std::vector<std::string>> backgroundSprites;  // [theme] = {foreground, background}
  std::vector<const engine::TileSet*> tilesets;             // [theme]
  std::vector<const engine::TileSet*> ignoredTilesets;
  SpriteList normalSprites, bonusSprites, destroyedSprites;
  SpriteList ignoredDestroyBlocks;  // kept for level data; the pass does not read it
  SpriteList standDestroySprites;   // four stages per theme
  SpriteList ladderSprites;         // [theme]; entry [1] is never replaced

  // Fills every array with the game's theme assets: backgrounds "backgrounds_<Theme>_front/..."
  // and "_back/..." (assets/sprites/backgrounds/), tile sets "<Theme>", block sprites of "blocks",
  // ladder sprites of "devices", the Dungeon_World and Underwater_World tile sets as ignored (bonus
  // areas keep that look).
  void useStandardThemeAssets();

  void onEnable() override { applyTheme(); }
  // The pass; stops with one log line at the first index outside an array. False then.
  bool applyTheme();

  // The index a block of type `ownType` shows in this level.
  int blockIndex(int ownType) const;
};

}  // namespace teko
