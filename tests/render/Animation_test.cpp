// Frame animators (states, bools, events) and particle effects.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

struct AnimationTest : ::testing::Test {
  AnimationTest() { log::setQuiet(true); }
  Engine eng;
};

TEST_F(AnimationTest, StatesStepFramesLoopAndStop) {
  GameObject& o = eng.scene().createObject("hero");
  auto& r = o.addComponent<SpriteRenderer>();
  auto& a = o.addComponent<Animator>();
  auto walk = SpriteAtlas::load("heroes")->frames("teko_small_walk");
  auto die = SpriteAtlas::load("heroes")->frames("teko_small_die");
  ASSERT_GE(walk.size(), 2u);
  ASSERT_GE(die.size(), 2u);
  a.addState("walk", walk, 0.1f, true);
  a.addState("die", die, 0.1f, false);
  eng.step(0.02);  // start shows the first state's first frame
  EXPECT_EQ(r.sprite(), walk[0]);
  // The extra half frame keeps the time away from a frame's edge, where rounding or the 0.02 s
  // already stepped could tip it over.
  a.advance(0.1f * walk.size() + 0.05f);  // once round and into the first frame again
  EXPECT_EQ(r.sprite(), walk[0]);
  a.advance(0.1f);
  EXPECT_EQ(r.sprite(), walk[1]);
  a.play("die");
  // Ten seconds far outlast the frames; a state added without looping holds its last one and
  // reports finished.
  a.advance(10);
  EXPECT_EQ(r.sprite(), die.back());
  EXPECT_TRUE(a.finished());
}

TEST_F(AnimationTest, BoolsDriveTransitionsAndEventsCallOperations) {
  GameObject& o = eng.scene().createObject("enemy");
  o.addComponent<SpriteRenderer>();
  auto& a = o.addComponent<Animator>();
  // The event finds its target by name: awake registers "Step", and frame 1 of walk calls it on
  // this component beside the animator.
  struct Ops : Component {
    int steps = 0;
    void awake() override {
      defineOperation("Step", [this] { ++steps; });
    }
  };
  auto& ops = o.addComponent<Ops>();
  auto frames = SpriteAtlas::load("heroes")->frames("teko_small_walk");
  a.addState("idle", SpriteAtlas::load("heroes")->frames("teko_small_idle"));
  a.addState("walk", frames, 0.1f);
  // The empty source name matches while idle plays, so the way into walk needs no transition that
  // names idle.
  a.addTransition("", "walk", "walking", true);
  a.addTransition("walk", "idle", "walking", false);
  a.addEvent("walk", 1, "Step");
  eng.step(0.02);
  EXPECT_EQ(a.currentState(), "idle");
  a.setBool("walking", true);
  EXPECT_EQ(a.currentState(), "walk");
  a.advance(0.1f * frames.size());  // one full loop passes frame 1 once
  EXPECT_EQ(ops.steps, 1);
  a.setBool("walking", false);
  EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimationTest, PausedGameTimeHoldsTheAnimation) {
  GameObject& o = eng.scene().createObject("hero");
  auto& r = o.addComponent<SpriteRenderer>();
  auto& a = o.addComponent<Animator>();
  auto walk = SpriteAtlas::load("heroes")->frames("teko_small_walk");
  a.addState("walk", walk, 0.05f);
  eng.time().timeScale = 0;
  // Ten steps make 0.2 s, which would be four frames of 0.05 s if the animation ignored the time
  // scale.
  for (int i = 0; i < 10; ++i) eng.step(0.02);
  EXPECT_EQ(r.sprite(), walk[0]);
  a.unscaledTime = true;
  // 0.06 s of unscaled time passes the edge at 0.05 s once and stays short of 0.1 s, so frame 1
  // shows.
  for (int i = 0; i < 3; ++i) eng.step(0.02);
  EXPECT_EQ(r.sprite(), walk[1]);
}

TEST_F(AnimationTest, ParticlesBurstFallAndDieSameOnEverySeed) {
  auto run = [&](uint64_t seed) {
    // Reseeding before the system is made lets two runs with one seed draw the same random values.
    eng.random().reseed(seed);
    GameObject& o = eng.scene().createObject("debris");
    auto& p = o.addComponent<ParticleSystem>();
    p.settings.burstCount = 20;
    p.settings.duration = 0.1f;
    p.settings.lifetimeMin = p.settings.lifetimeMax = 0.5f;
    p.settings.gravity = 30;
    eng.step(0.02);
    EXPECT_EQ(p.particleCount(), 20u);
    // The bounds are read while the burst still lives; the 0.6 s that follow outlast every
    // particle's 0.5 s.
    Rect b = p.worldBounds();
    for (int i = 0; i < 30; ++i) eng.step(0.02);
    EXPECT_EQ(p.particleCount(), 0u) << "all lived half a second";
    EXPECT_FALSE(p.isAlive());
    eng.scene().destroy(o);
    eng.step(0.02);
    return b;
  };
  Rect a = run(7), b = run(7);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.w, b.w);
}

TEST_F(AnimationTest, EmitterRateOverTime) {
  GameObject& o = eng.scene().createObject("bubbles");
  auto& p = o.addComponent<ParticleSystem>();
  p.settings.rateOverTime = 50;
  p.settings.looping = true;
  // With a life of 10 s no particle dies during the test, so the count equals the number emitted:
  // 50 in one second, give or take one.
  p.settings.lifetimeMin = p.settings.lifetimeMax = 10;
  for (int i = 0; i < 50; ++i) eng.step(0.02);  // one second
  EXPECT_NEAR(static_cast<int>(p.particleCount()), 50, 1);
  p.stop();
  // Emission would add about 10 particles in these 0.2 s; stop ends it but leaves the living ones
  // alone.
  for (int i = 0; i < 10; ++i) eng.step(0.02);
  EXPECT_NEAR(static_cast<int>(p.particleCount()), 50, 1);
}

}  // namespace
