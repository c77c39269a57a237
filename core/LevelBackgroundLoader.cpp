/*
 * Hands the level's own sprite names to the main camera's GameBackground, if there is one, and
 * sets the music in either case.
 */
#include "core/LevelBackgroundLoader.h"

#include "core/GameBackground.h"
#include "core/level/LevelMusic.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace teko {

void LevelBackgroundLoader::start() {
  engine::Camera* cam = engine::Camera::main();
  if (GameBackground* back = cam ? cam->gameObject().getComponent<GameBackground>() : nullptr) {
    back->Foreground = Foreground;
    back->Background = Background;
  }
  setLevelMusic(music);
}

}  // namespace teko
