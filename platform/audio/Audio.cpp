/*
 * Ties the process-wide mixer to the module's lifetime: construction opens it, destruction closes
 * it.
 */
#include "platform/audio/Audio.h"

#include <SDL_mixer.h>

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace engine {
namespace {
Audio* g_audio = nullptr;
}

Audio::Audio(Engine& engine) : engine_(engine) {
  g_audio = this;
  open_ = audio::ensureOpen();
  // While the mixer is closed, setVolume only stores the value, so a volume set earlier is sent to
  // the mixer here.
  if (open_) AudioListener::setVolume(AudioListener::volume());
}

Audio::~Audio() {
  // Behaviours are gone before modules: nothing plays any more.
  audio::close();
  if (g_audio == this) g_audio = nullptr;
}

Audio* Audio::get() { return g_audio; }

void Audio::endFrame() {}

void Audio::sceneUnloading(Scene&) {}

}  // namespace engine
