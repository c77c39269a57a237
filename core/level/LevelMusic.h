#pragma once
// Hands the level's music to the music manager of the scene (its main clip and main music), if
// there is one.
namespace engine {
class AudioClip;
}

namespace teko {

void setLevelMusic(const engine::AudioClip* clip);

}  // namespace teko
