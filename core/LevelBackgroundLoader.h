#pragma once
// For levels that name their background and music directly instead of a theme: sets the main
// camera's GameBackground pair and the level music when the level starts.
#include <string>

#include "platform/Component.h"

namespace engine {
class AudioClip;
}

namespace teko {

class LevelBackgroundLoader : public engine::Component {
 public:
  std::string Foreground;  // "group/name" sprites
  std::string Background;
  const engine::AudioClip* music = nullptr;

  void start() override;
};

}  // namespace teko
