/*
 * Passes the clip to the current music manager, and does nothing when there is none.
 */
#include "core/level/LevelMusic.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"

namespace teko {

void setLevelMusic(const engine::AudioClip* clip) {
  if (GameMusicManager* music = GameManager::instance().MusicManager.get())
    music->setMainClip(clip);
}

}  // namespace teko
