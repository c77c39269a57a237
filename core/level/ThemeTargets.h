#pragma once
// What the theme pass (LevelTypeConfigurator) re-skins, as small interfaces the level objects
// implement next to engine::Component: breakable and crumbling blocks, bonus entrances and
// ladders. The pass finds them in the scene with findAllComponents<Interface>().
#include <string>
#include <vector>

namespace engine {
struct Sprite;
class AudioClip;
}  // namespace engine

namespace teko {

using SpriteList = std::vector<const engine::Sprite*>;

// DestroyBlock: stores the three arrays, then setSpriteType(index) shows normalSprites[index].
class ThemedBreakableBlock {
 public:
  virtual ~ThemedBreakableBlock() = default;
  virtual int themeSpriteType() const = 0;  // its own BlockType, as set in the level
  virtual void setThemeSprites(const SpriteList& normal, const SpriteList& bonus,
                               const SpriteList& destroyed) = 0;
  virtual void setSpriteType(int index) = 0;
};

// Stand_Destroy_Block: stores the array (four stages per theme), then setSprite(index).
class ThemedCrumblingBlock {
 public:
  virtual ~ThemedCrumblingBlock() = default;
  virtual int themeSpriteType() const = 0;
  virtual void setThemeSprites(const SpriteList& sprites) = 0;
  virtual void setSprite(int index) = 0;
};

// BonusEnterObject: the bonus area's background pair ("group/name" sprites) and music.
class ThemedBonusEntrance {
 public:
  virtual ~ThemedBonusEntrance() = default;
  virtual const std::string& themeBackground1() const = 0;
  virtual void setThemeLook(const std::string& background1, const std::string& background2,
                            const engine::AudioClip* music) = 0;
};

// LadderController.
class ThemedLadder {
 public:
  virtual ~ThemedLadder() = default;
  virtual const engine::Sprite* getSprite() = 0;
  virtual void setSprite(const engine::Sprite* sprite) = 0;
};

}  // namespace teko
