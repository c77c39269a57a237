// Clips by name, sources timed by the engine's clock, and missing clips that stay silent.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

using namespace engine;

namespace {

// Each test gets a fresh engine with the Audio module added before its body runs. The engine owns
// the module, so `audio` is a borrowed pointer that is valid only as long as `eng`.
struct AudioTest : ::testing::Test {
  AudioTest() {
    log::setQuiet(true);
    audio = &eng.addModule(std::make_unique<Audio>(eng));
  }
  Engine eng;
  Audio* audio = nullptr;
};

TEST_F(AudioTest, MixerOpensOnTheSilentDevice) { EXPECT_TRUE(audio->ok()); }

TEST_F(AudioTest, ClipsLoadOnceWithTheirLength) {
  const AudioClip* coin = AudioClip::load("coinClip");
  ASSERT_TRUE(coin->valid());
  EXPECT_GT(coin->length(), 0.05f);
  EXPECT_LT(coin->length(), 5.f);
  EXPECT_EQ(AudioClip::load("coinClip"), coin);
  EXPECT_EQ(AudioClip::load("coinClip.wav"), AudioClip::load("coinClip.wav"));
}

TEST_F(AudioTest, SourcePlaysForTheClipLengthInRealTime) {
  GameObject& o = eng.scene().createObject("music");
  auto& src = o.addComponent<AudioSource>(AudioClip::load("levelClearClip"));
  float length = src.clip()->length();
  ASSERT_GT(length, 0.f);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  eng.time().timeScale = 0;  // sound goes on while the game is paused
  int frames = 0;
  // The frame cap ends the loop if the source never stops; the length check below then fails
  // instead of the test hanging.
  while (src.isPlaying() && frames < 100000) {
    eng.step(1.0 / 60);
    ++frames;
  }
  // A source can only be seen to stop at a frame's end, so the count may be up to one frame off. A
  // clip of 0.99 s, for example, ends after 60 frames, which is 1.0 s and within 1/60.
  EXPECT_NEAR(frames / 60.0, length, 1.0 / 60 + 1e-6);
  src.loop = true;
  src.play();
  for (int i = 0; i < frames * 3; ++i) eng.step(1.0 / 60);
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, MissingClipIsSilentWithOneLogLine) {
  std::vector<std::string> warnings;
  // The sink writes into the local `warnings`, so the old one is put back before the first ASSERT,
  // which could leave the test early.
  auto old = log::setSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  const AudioClip* none = AudioClip::load("noSuchClip");
  GameObject& o = eng.scene().createObject("sfx");
  auto& src = o.addComponent<AudioSource>(none);
  src.play();
  src.playOneShot(none);
  src.playOneShot(nullptr);
  EXPECT_FALSE(src.isPlaying());
  eng.step(1.0 / 60);
  AudioClip::load("noSuchClip");
  src.setClip(nullptr);
  src.play();
  AudioClip::load("../../etc/passwd");
  log::setSink(old);
  EXPECT_FALSE(none->valid());
  EXPECT_FLOAT_EQ(none->length(), 0);
  // One warning is for noSuchClip and one for the path-like name. The second load of noSuchClip,
  // the silent plays and the null clips add none.
  ASSERT_EQ(warnings.size(), 2u) << "one line per missing name";
  EXPECT_NE(warnings[0].find("noSuchClip"), std::string::npos);
}

TEST_F(AudioTest, BrokenClipIsSilentToo) {
  auto dir = std::filesystem::temp_directory_path() / "teko_audio_assets";
  std::filesystem::create_directories(dir / "sounds");
  { std::ofstream(dir / "sounds" / "broken.wav") << "RIFF this is no sound"; }
  eng.resources().setAssetDir(dir);
  const AudioClip* broken = AudioClip::load("broken");
  // The folder is switched only for the load, and is back at its default before any check.
  eng.resources().setAssetDir(Resources::defaultAssetDir());
  EXPECT_FALSE(broken->valid());
  GameObject& o = eng.scene().createObject("sfx");
  auto& src = o.addComponent<AudioSource>(broken);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, MasterVolumeAndSourceVolumeAreClamped) {
  AudioListener::setVolume(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  // The listener's volume is static, so it goes back to full for whatever runs next.
  AudioListener::setVolume(1);
  GameObject& o = eng.scene().createObject("sfx");
  auto& src = o.addComponent<AudioSource>();
  src.setVolume(-1);
  EXPECT_FLOAT_EQ(src.volume(), 0);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySource) {
  GameObject& o = eng.scene().createObject("music");
  auto& src = o.addComponent<AudioSource>(AudioClip::load("levelClearClip"));
  src.play();
  AudioListener::setPaused(true);
  // Ten seconds of frames pass, yet the play position must not move at all.
  for (int i = 0; i < 600; ++i) eng.step(1.0 / 60);
  EXPECT_FLOAT_EQ(src.time(), 0);
  AudioListener::setPaused(false);
  eng.step(1.0 / 60);
  EXPECT_GT(src.time(), 0);
}

}  // namespace
