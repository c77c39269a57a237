// The level's music channel and effects against the real audio module and the shipped clips:
// the star-music rule, muting, temporary effect sources and silent missing clips.
#include "core/GameMusicManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "CoreTestSupport.h"
#include "core/CoreRegistry.h"
#include "core/GameManager.h"
#include "core/SoundsManager.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

using namespace teko;
using engine::AudioClip;

namespace {

// Drives the music manager by hand in frames of 0.02 seconds, so that clip lengths can be compared
// with frame counts. The fixture loads a scene holding the manager and gives it a fake hero with
// two callbacks: one tells that the hero is dead or finished, the other notes the frame in which
// protection ended. The tests request music, step the engine and read the clip, time and volume of
// the one music channel. Effects are found as separate root objects in the scene. The menu click
// test at the end builds its own engine.
constexpr double kFrame = 0.02;

// The hero as the music sees it.
struct FakeHero : engine::Component {
  bool dead = false;
  bool finished = false;
  // Stays -1 until the manager ends the protection; tests wait for a value of 0 or more.
  int protectionEndedAtFrame = -1;
};

struct MusicTest : ::testing::Test {
  // The order matters. The audio driver is chosen before the audio module exists, and a driver
  // already set in the environment is kept. Module and core registrations come before the scene
  // load, because the scene creates the manager by name. The hero is created after the load, which
  // replaces the scene.
  MusicTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::log::setQuiet(true);
    engine.addModule(std::make_unique<engine::Audio>(engine));
    registerCore(engine);
    engine.registerScene("GameScene", [](engine::Scene& s) { s.instantiate("GameMusicManager"); });
    engine.loadSceneNow("GameScene");
    music = engine.scene().findComponent<GameMusicManager>();
    hero = &engine.scene().createObject("hero").addComponent<FakeHero>();
    // Both callbacks point into the fixture. The second runs inside engine.step, before frame()
    // counts that step.
    music->setHero(
        *hero, [h = hero] { return h->dead || h->finished; },
        [this] { hero->protectionEndedAtFrame = frames; });
    frame();
  }

  void frame() {
    engine.step(kFrame);
    ++frames;
  }
  // Runs frames until `pred` holds (at most `limit` seconds); the number of frames it took.
  template <typename Pred>
  int runUntil(Pred pred, double limit) {
    // The condition is tested before the first step, so one that already holds gives 0. Reaching
    // the limit also returns normally, so callers must check the result themselves.
    int n = 0;
    while (!pred() && n * kFrame < limit) {
      frame();
      ++n;
    }
    return n;
  }
  engine::AudioSource& channel() { return *music->audioSource(); }
  size_t temporarySources() {
    size_t n = 0;
    // A destroyed object can still be listed among the roots, so it is not counted.
    for (auto& r : engine.scene().roots())
      if (!r->isDestroyed() && r->name() == "Temporary AudioSource") ++n;
    return n;
  }
  // Frames the star lasts: its clip's length in game time.
  int starFrames() const {
    // Rounds up, because a clip that ends within a frame needs that whole frame: 2.03 s / 0.02 s =
    // 101.5 gives 102 frames.
    return static_cast<int>(std::ceil(music->StarMusic->length() / kFrame));
  }

  engine::Engine engine;
  GameMusicManager* music = nullptr;
  FakeHero* hero = nullptr;
  int frames = 0;
};

TEST_F(MusicTest, EveryClipOfTheManagerIsShipped) {
  // Effects come from the manager's own table, so a new entry is covered without a change here.
  // The music clips further down are listed by hand and need one.
  for (const auto& e : GameMusicManager::effects()) {
    const AudioClip* clip = music->*e.field;
    ASSERT_NE(clip, nullptr) << e.operation;
    EXPECT_TRUE(clip->valid()) << e.operation << ": no assets/sounds/" << e.clip << ".wav";
  }
  for (const AudioClip* clip :
       {music->MainMusic, music->CloudsMusic, music->UndergroundMusic, music->WaterMusic,
        music->CastleMusic, music->BossMusic, music->StarMusic, music->mainClip})
    EXPECT_TRUE(clip && clip->valid()) << (clip ? clip->name() : "(null)");
  // The rule tests below need more than a second of play before the star ends.
  EXPECT_GT(music->StarMusic->length(), 1.f);
}

TEST_F(MusicTest, TheManagerRegistersItselfForItsSceneOnly) {
  EXPECT_EQ(GameManager::instance().MusicManager.get(), music);
  engine.registerScene("Other", [](engine::Scene&) {});
  engine.loadSceneNow("Other");
  EXPECT_EQ(GameManager::instance().MusicManager.get(), nullptr);
}

TEST_F(MusicTest, StarMusicHandsBackToTheLevelMusicAndEndsProtectionTogether) {
  music->PlayMainMusic();
  frame();
  music->PlayStarMusic();
  // Taken without a step in between, so the difference below covers the star's full time.
  int starStart = frames;
  EXPECT_EQ(channel().clip(), music->StarMusic);
  EXPECT_TRUE(channel().isPlaying());
  EXPECT_EQ(music->GetAudioClip(), music->MainMusic);  // the star is never the saved clip

  runUntil([&] { return channel().clip() != music->StarMusic; }, 60);
  EXPECT_EQ(channel().clip(), music->MainMusic);
  EXPECT_TRUE(channel().isPlaying());
  EXPECT_LT(channel().time(), 2 * kFrame);              // from the start again
  // If the switch happens in the step begun at frames = 151, the callback stores 151 and frame()
  // then counts to 152, hence the minus one.
  EXPECT_EQ(hero->protectionEndedAtFrame, frames - 1);  // in the frame the music switched
  EXPECT_NEAR(frames - starStart, starFrames(), 1);
}

// Clips are named by member pointers because the manager does not exist yet when the cases are
// built.
struct RequestDuringStar {
  const char* name;
  void (*request)(GameMusicManager&);
  GameMusicManager::Clip GameMusicManager::*heardNow;    // nullptr: the star keeps playing
  GameMusicManager::Clip GameMusicManager::*heardAfter;  // at the star's end
};

void PrintTo(const RequestDuringStar& c, std::ostream* os) { *os << c.name; }

class MusicRuleUnderStar : public MusicTest,
                           public ::testing::WithParamInterface<RequestDuringStar> {};

TEST_P(MusicRuleUnderStar, IsRememberedOrPlaysAsTheRuleSays) {
  const RequestDuringStar& c = GetParam();
  music->PlayMainMusic();
  music->PlayStarMusic();
  frame();
  c.request(*music);
  // Read before any step, so the request has to take effect, or be held back, within the call
  // itself.
  EXPECT_EQ(channel().clip(), c.heardNow ? music->*c.heardNow : music->StarMusic);
  frame();
  float playedBeforeEnd = 0;
  runUntil(
      [&] {
        // The pending "PlaySavedClip" call marks the star's time, even when other music has
        // replaced the star. The position is sampled while it is pending, so the last sample is
        // from just before the end.
        bool pending = music->isInvoking("PlaySavedClip");
        if (pending) playedBeforeEnd = channel().time();
        return !pending;
      },
      60);
  EXPECT_GT(playedBeforeEnd, 1.f);
  EXPECT_EQ(channel().clip(), music->*c.heardAfter);
  EXPECT_TRUE(channel().isPlaying());
  // In the boss case the same clip is on the channel before and after, so only the position
  // dropping back shows the restart.
  EXPECT_LT(channel().time(), playedBeforeEnd);  // restarted at the star's end
}

// The boss music replaces the star at once, while the other two requests wait for its end.
INSTANTIATE_TEST_SUITE_P(
    Requests, MusicRuleUnderStar,
    ::testing::Values(
        RequestDuringStar{"BonusArea", [](GameMusicManager& m) { m.PlayAudioClip(m.CloudsMusic); },
                          nullptr, &GameMusicManager::CloudsMusic},
        RequestDuringStar{"BackFromBonus", [](GameMusicManager& m) { m.PlayMainClip(); }, nullptr,
                          &GameMusicManager::mainClip},
        RequestDuringStar{"Boss", [](GameMusicManager& m) { m.PlayBossMusic(); },
                          &GameMusicManager::BossMusic, &GameMusicManager::BossMusic}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MusicTest, ASecondStarRestartsTheStarTime) {
  music->PlayMainMusic();
  music->PlayStarMusic();
  int half = starFrames() / 2;
  for (int i = 0; i < half; ++i) frame();
  music->PlayStarMusic();
  int second = frames;
  runUntil([&] { return hero->protectionEndedAtFrame >= 0; }, 60);
  // A timer left over from the first star would end the protection too early. With a star of 100
  // frames and the second at frame 50, the end must come near 150, not 100.
  EXPECT_NEAR(frames - second, starFrames(), 1);
  EXPECT_EQ(channel().clip(), music->MainMusic);
}

TEST_F(MusicTest, AStarEndingAfterDeathResumesNothingButFreesTheChannel) {
  music->PlayMainMusic();
  music->PlayStarMusic();
  hero->dead = true;
  runUntil([&] { return !music->isInvoking("PlaySavedClip"); }, 60);
  EXPECT_FALSE(channel().isPlaying());
  // A stopped channel is not enough: the star's clip must be gone from it too.
  EXPECT_NE(channel().clip(), music->StarMusic);
  // A revive at the checkpoint asks for music again: it must be heard.
  hero->dead = false;
  music->PlayMainMusic();
  EXPECT_EQ(channel().clip(), music->MainMusic);
  EXPECT_TRUE(channel().isPlaying());
}

TEST_F(MusicTest, MutingTwiceThenRestoringBringsBackTheVolumeBeforeTheFirstMute) {
  channel().setVolume(0.7f);
  music->MuteMusic(true);
  EXPECT_EQ(channel().volume(), 0.f);
  // The channel is already at 0 here. If this call saved that as the volume to restore, the unmute
  // would give 0 instead of 0.7.
  music->MuteMusic(true);
  music->PlayBossMusic();  // a music change while muted stays muted
  EXPECT_EQ(channel().volume(), 0.f);
  music->MuteMusic(false);
  EXPECT_FLOAT_EQ(channel().volume(), 0.7f);
}

TEST_F(MusicTest, EffectsOverlapOnTemporarySourcesThatGoWhenTheClipIsOver) {
  music->PlayMainMusic();
  music->PlayCoinSound();
  music->PlayCoinSound();
  music->PlayJumpNormalSound();
  frame();
  // The two coin sounds share a clip but each needs its own source, so the second does not cut off
  // the first.
  EXPECT_EQ(temporarySources(), 3u);
  for (auto& r : engine.scene().roots()) {
    if (r->name() == "Temporary AudioSource") {
      EXPECT_TRUE(r->getComponent<engine::AudioSource>()->isPlaying());
    }
  }
  EXPECT_EQ(channel().clip(), music->MainMusic);  // the music goes on
  float longest = std::max(music->coinClip->length(), music->jumpNormalClip->length());
  int n = runUntil([&] { return temporarySources() == 0; }, 10);
  // One frame already ran before the wait, hence n + 1: a clip of 0.5 s takes 25 frames, of which
  // runUntil counts 24.
  EXPECT_NEAR((n + 1) * kFrame, longest, 3 * kFrame);
}

TEST_F(MusicTest, AMissingOrUnsetClipIsSilent) {
  teko::testing::LogCapture log;
  music->PlayClip(nullptr);
  music->PlayClip(AudioClip::load("no_such_clip"));
  music->shotClip = nullptr;
  music->PlayShotSound();
  // The result tells that the operation exists, not that anything was heard, so it is true even
  // with the clip unset.
  EXPECT_TRUE(music->callOperation("PlayShotSound"));
  frame();
  EXPECT_EQ(temporarySources(), 0u);
}

TEST_F(MusicTest, AnUnsetStarClipNeverHoldsBackTheMusic) {
  // Only MainMusic is given to this manager. Comparing the channel's clip with StarMusic alone
  // would match while both are null, and the request would be taken for one made under the star.
  auto& fresh = engine.scene().createObject("fresh").addComponent<GameMusicManager>();
  fresh.MainMusic = music->MainMusic;
  fresh.PlayMainMusic();
  EXPECT_EQ(fresh.audioSource()->clip(), music->MainMusic);
  EXPECT_TRUE(fresh.audioSource()->isPlaying());
}

TEST_F(MusicTest, TheFlagIsFollowedByTheLevelClearSound) {
  music->PlayFlagDownSound();
  frame();
  // Looks for the clip on any live root object, so it does not depend on what the source's object
  // is called.
  auto clearPlaying = [&] {
    for (auto& r : engine.scene().roots())
      if (auto* s = r->getComponent<engine::AudioSource>();
          s && !r->isDestroyed() && s->clip() == music->levelClearClip)
        return true;
    return false;
  };
  int n = runUntil(clearPlaying, 20);
  // The clear sound has to start when the flag's clip is over, counted from the request, with two
  // frames to spare.
  EXPECT_NEAR((n + 1) * kFrame, music->flagDownClip->length(), 2 * kFrame);
}

}  // namespace

namespace {

TEST(SoundsManager, TheMenuButtonsClick) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::log::setQuiet(true);
  engine::Engine engine;
  engine.addModule(std::make_unique<engine::Audio>(engine));
  registerCore(engine);
  engine::GameObject* o = engine.scene().instantiate("SoundsManager");
  ASSERT_NE(o, nullptr);
  engine.step(kFrame);
  auto* click = o->getComponent<SoundsManager>()->ButtonClick;
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->clip()->valid());
  // Being created must not make it sound; only the message may.
  EXPECT_FALSE(click->isPlaying());
  // The handler is found by its name as text, so renaming it would break the buttons without a
  // compile error.
  EXPECT_TRUE(o->sendMessage("PlayButtonClick"));  // how a button is bound to it
  EXPECT_TRUE(click->isPlaying());
}

}  // namespace
