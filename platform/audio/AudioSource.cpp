/*
 * Plays clips on the mixer while keeping each source's state and position on the engine's clock.
 * play() claims a sample channel or the music stream and records the source as its owner, and
 * later calls touch the channel only while that ownership stands. update() moves the position on
 * and stops or wraps the source at the clip's length, whether or not a channel was found.
 * AudioListener holds the master volume and the global pause, which the sources also consult.
 */
#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"

namespace engine {
namespace {
float g_masterVolume = 1.f;
bool g_paused = false;
// Which source a mixer channel plays for: a channel finished and reused by another source
// must not be stopped by the first.
std::array<AudioSource*, audio::kMixChannels> g_channelOwner{};
AudioSource* g_musicOwner = nullptr;

int mixVolume(float v) {
  // Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped
  // first.
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::vector<AudioSource*>& AudioSource::all() {
  static std::vector<AudioSource*> v;
  return v;
}

AudioSource::~AudioSource() {
  // Clears the owner entries too, which would otherwise point to a destroyed source.
  stop();
  std::erase(all(), this);
}

void AudioSource::awake() {
  if (std::find(all().begin(), all().end(), this) == all().end()) all().push_back(this);
}

void AudioSource::start() {
  if (playOnAwake && !playing_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  stop();
  clip_ = clip;
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  applyVolume();
}

void AudioSource::applyVolume() {
  float v = mute ? 0.f : volume_;
  // The mixer's master volume acts on sample channels only, so for music it is multiplied in here:
  // a volume of 0.5 under a master of 0.5 gives 32 of 128.
  if (music_ && g_musicOwner == this)
    Mix_VolumeMusic(mixVolume(v * g_masterVolume));
  else if (channel_ >= 0 && g_channelOwner[channel_] == this)
    Mix_Volume(channel_, mixVolume(v));
}

void AudioSource::play() {
  stop();
  // No clip, or a missing or broken one: nothing plays (its one log line was written on load).
  if (!clip_ || !clip_->valid()) return;
  // The state is set before any channel is sought, so a source that gets none still runs for the
  // clip's length.
  playing_ = true;
  paused_ = false;
  position_ = 0;
  if (!audio::isOpen()) return;  // silent, but timed like a real one
  if (clip_->streamed()) {
    Mix_Music* m = Mix_LoadMUS(clip_->file().c_str());
    if (!m) return;
    // The music channel plays one stream: the newest request takes it.
    static Mix_Music* current = nullptr;
    // The old stream is halted before it is freed. The new one stays loaded in `current` until the
    // next streamed play.
    Mix_HaltMusic();
    if (current) Mix_FreeMusic(current);
    current = m;
    if (Mix_PlayMusic(m, loop ? -1 : 1) == 0) {
      music_ = true;
      g_musicOwner = this;
    }
  } else if (clip_->chunk()) {
    // The counts differ between the calls: 0 here means no repeats, while Mix_PlayMusic takes 1
    // for a single pass. In both, -1 loops without end.
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip_->chunk()), loop ? -1 : 0);
    if (ch >= 0 && ch < audio::kMixChannels) {
      channel_ = ch;
      g_channelOwner[ch] = this;
    }
  }
  // A channel keeps the volume of its last use, so it is set again for this source.
  applyVolume();
  // A source started during the global pause is held at once; setPaused(false) resumes it.
  if (g_paused) {
    if (music_) Mix_PauseMusic();
    if (channel_ >= 0) Mix_Pause(channel_);
  }
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  if (channel_ >= 0 && g_channelOwner[channel_] == this) {
    g_channelOwner[channel_] = nullptr;
    if (audio::isOpen()) Mix_HaltChannel(channel_);
  }
  channel_ = -1;
  if (music_ && g_musicOwner == this) {
    g_musicOwner = nullptr;
    if (audio::isOpen()) Mix_HaltMusic();
  }
  music_ = false;
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (channel_ >= 0 && g_channelOwner[channel_] == this) Mix_Pause(channel_);
  if (music_ && g_musicOwner == this) Mix_PauseMusic();
}

void AudioSource::unpause() {
  if (!paused_) return;
  paused_ = false;
  // Only the source's own pause is lifted here. Its channel resumes when the global pause ends,
  // since isPlaying() is true by then.
  if (g_paused) return;
  if (channel_ >= 0 && g_channelOwner[channel_] == this) Mix_Resume(channel_);
  if (music_ && g_musicOwner == this) Mix_ResumeMusic();
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip || !clip->valid() || !audio::isOpen() || clip->streamed() || !clip->chunk()) return;
  int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk()), 0);
  if (ch < 0 || ch >= audio::kMixChannels) return;
  // With no owner, the channel can't be stopped or changed by the source that used it before.
  g_channelOwner[ch] = nullptr;
  Mix_Volume(ch, mixVolume(mute ? 0.f : volume_ * volumeScale));
}

void AudioSource::update() { advance(engine().time().unscaledDeltaTime); }

void AudioSource::advance(float dt) {
  if (!playing_ || paused_ || g_paused || dt <= 0) return;
  position_ += dt;
  float length = clip_ ? clip_->length() : 0.f;
  if (position_ < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot so that the loop stays in time: in a 2 second clip, 1.9 + 0.3 gives 2.2
    // and wraps to 0.2.
    position_ = std::fmod(position_, length);
    return;
  }
  stop();
}

float AudioListener::volume() { return g_masterVolume; }

void AudioListener::setVolume(float v) {
  g_masterVolume = std::clamp(v, 0.f, 1.f);
  if (!audio::isOpen()) return;
  Mix_MasterVolume(mixVolume(g_masterVolume));
  if (g_musicOwner) g_musicOwner->applyVolume();
}

bool AudioListener::paused() { return g_paused; }

void AudioListener::setPaused(bool paused) {
  g_paused = paused;
  if (!audio::isOpen()) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  // Sources paused on their own stay paused.
  for (int ch = 0; ch < audio::kMixChannels; ++ch)
    if (AudioSource* o = g_channelOwner[ch]; !o || o->isPlaying()) Mix_Resume(ch);
  if (g_musicOwner && g_musicOwner->isPlaying()) Mix_ResumeMusic();
}

}  // namespace engine
