#pragma once
// The pair of background sprites of the current level theme, on the main camera object. The
// sprites are named "group/name" (as engine::findSprite reads them), which is also how a
// checkpoint keeps them (GameManager::checkpointBackgroundSprites).
#include <string>
#include <vector>

#include "platform/Component.h"

namespace teko {

class GameBackground : public engine::Component {
 public:
  std::string Foreground;
  std::string Background;
  std::string normalBack1;
  std::string normalBack2;

  void start() override { initBackgrounds(); }

  // Keep the current pair as the level's normal pair.
  void initBackgrounds();
  void initBackgroundsNew() { initBackgrounds(); }
  // Back to the normal pair (leaving a bonus area).
  void resetBackground();
  void setBackgroundsSprites(std::string back1, std::string back2);
  // {Foreground, Background}.
  std::vector<std::string> GetSprites() const { return {Foreground, Background}; }
  // backs[0] = foreground, backs[1] = background; a shorter list changes only what it holds.
  void SetSprites(const std::vector<std::string>& backs);
};

}  // namespace teko
