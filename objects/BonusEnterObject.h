#pragma once
// The mouth of a pipe into a bonus area (or, with isBonusExit, the way back). It only holds what
// the hero reads when it stands here (tags "BonusEnter" / "BonusExit"): the tile map of the area
// behind it, whose bounds become the camera's while the hero is in there, the area's background
// pair and music (filled by the theme pass). Its first child marks where the hero comes out.
// Portals carry one too, for the place they lead to.
#include <string>

#include "core/level/LevelObjectData.h"
#include "core/level/ThemeTargets.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class AudioClip;
}  // namespace engine

namespace teko {

class BonusEnterObject : public engine::Component,
                         public ThemedBonusEntrance,
                         public LevelConfigurable {
 public:
  engine::GameObject* bonusTilemap = nullptr;  // optional
  std::string background1;                     // "group/name" sprites, optional
  std::string background2;
  const engine::AudioClip* music = nullptr;  // optional
  bool isBonusExit = false;

  // Level properties: "bonusTilemap" (object or layer name), "isBonusExit", "background1",
  // "background2", "music"; "spawn" (a marker object) or "exitX", "exitY" (local) move the exit
  // marker (the first child). The object's box becomes the trigger.
  void configureFromLevel(const LevelObjectData& data) override;

  const std::string& themeBackground1() const override { return background1; }
  void setThemeLook(const std::string& back1, const std::string& back2,
                    const engine::AudioClip* clip) override;
};

}  // namespace teko
