#pragma once
// Plays one clip at a time: volume, loop, play, stop, pause. Whether it is playing and where it
// is in the clip follow real time as counted by the engine (unscaled frame time), not the sound
// card, so game logic that asks isPlaying() is deterministic in headless runs.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(const AudioClip* clip) : clip_(clip) {}
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_; }
  // Changing the clip stops the one playing.
  void setClip(const AudioClip* clip);
  float volume() const { return volume_; }
  void setVolume(float v);
  bool loop = false;
  bool playOnAwake = false;  // plays before its first frame
  bool mute = false;

  void play();  // from the start
  void stop();
  void pause();
  void unpause();
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return position_; }
  // Plays a clip once over whatever plays, on its own channel (not tracked by isPlaying).
  void playOneShot(const AudioClip* clip, float volumeScale = 1.f);

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

  // Engine-internal: moves the play position on by `dt` real seconds (update does, with the
  // frame's unscaled time) and sets the channel's volume.
  void advance(float dt);
  void applyVolume();
  // Every live source (engine-internal).
  static std::vector<AudioSource*>& all();

 private:
  const AudioClip* clip_ = nullptr;
  float volume_ = 1.f;
  bool playing_ = false, paused_ = false;
  float position_ = 0;
  int channel_ = -1;
  bool music_ = false;  // plays on the streamed music channel
};

// The listener: the master volume of all sound and a global pause (adverts).
class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);  // 0..1
  static bool paused();
  static void setPaused(bool paused);
};

}  // namespace engine
