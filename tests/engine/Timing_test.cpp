// Delayed and repeated calls, timed sequences and tweens against game and real time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {

// Drives an engine by hand in fixed steps and checks what its scheduler and tweens have done after
// a given stretch of simulated time. A component on a scene object counts its named operations and
// keeps a list of the steps its coroutines reach, which the tests read between runs. Setting
// timeScale to 0 stops game time while real time goes on with every step, which tells the two
// kinds of wait apart.
struct Timed : Component {
  int calls = 0, ticks = 0;
  std::vector<std::string> steps;
  void awake() override {
    defineOperation("Hit", [this] { ++calls; });
    defineOperation("Tick", [this] { ++ticks; });
  }
};

struct TimingTest : ::testing::Test {
  Engine engine;
  // Belongs to the object "t" in the scene, so it must not be followed once a test has destroyed
  // that object.
  Timed* timed = nullptr;
  void SetUp() override {
    log::setQuiet(true);
    timed = &engine.scene().createObject("t").addComponent<Timed>();
  }
  // Simulated seconds, not waiting. Only whole steps are made, so run(0.26) makes 16 of them,
  // about 0.267 s. The 1e-9 keeps rounding in the sum from adding a step when the time divides
  // evenly, as 0.5 s does into 30.
  void run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) engine.step(dt);
  }
};

TEST_F(TimingTest, DelayedCallsWaitGameTimeAndStandStillWhilePaused) {
  timed->invoke("Hit", 0.5f);
  EXPECT_TRUE(timed->isInvoking("Hit"));
  run(0.4);
  EXPECT_EQ(timed->calls, 0);
  engine.time().timeScale = 0;
  run(5);
  EXPECT_EQ(timed->calls, 0);
  engine.time().timeScale = 1;
  // 0.4 s before the pause and 0.2 s after it pass the 0.5 s delay; the five paused seconds add
  // nothing.
  run(0.2);
  EXPECT_EQ(timed->calls, 1);
  EXPECT_FALSE(timed->isInvoking("Hit"));
}

TEST_F(TimingTest, RepeatedCallsAndCancelling) {
  timed->invokeRepeating("Tick", 0, 1.f);
  run(3.5);
  EXPECT_EQ(timed->ticks, 4);  // at 0, 1, 2, 3
  timed->cancelInvoke("Tick");
  // Long enough for the calls due at 4, 5 and 6 had they not been cancelled.
  run(3);
  EXPECT_EQ(timed->ticks, 4);
  timed->invoke("Nope", 0);  // an undefined operation only warns
  run(0.1);
}

TEST_F(TimingTest, CallsEndWithTheirComponent) {
  timed->invoke("Hit", 0.1f);
  engine.scene().destroy(timed->gameObject());
  run(0.5);  // must not touch the destroyed component
  // The waiting call is removed from the scheduler, not merely skipped when due.
  EXPECT_EQ(engine.scene().scheduler().pendingInvokes(), 0u);
}

// Holds the component by reference across its waits, so the component must outlive the sequence.
// The number of steps tells which wait it stands at: one before the game second is over, four at
// the end.
Coroutine sequence(Timed& t) {
  t.steps.push_back("begin");
  co_await waitSeconds(1);
  t.steps.push_back("after game second");
  co_await waitRealSeconds(1);
  t.steps.push_back("after real second");
  co_await endOfFrame();
  t.steps.push_back("end of frame");
}

TEST_F(TimingTest, SequencesWaitGameAndRealSeconds) {
  timed->startCoroutine(sequence(*timed));
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  engine.time().timeScale = 0;
  run(2);
  EXPECT_EQ(timed->steps.size(), 1u);  // the game second stands still
  engine.time().timeScale = 1;
  // Slightly over a second: the game wait ends and the real one has only just begun, so there are
  // two steps.
  run(1.05);
  ASSERT_EQ(timed->steps.size(), 2u);
  engine.time().timeScale = 0;  // real seconds go on while paused
  run(1.05);
  EXPECT_EQ(timed->steps.size(), 4u);
}

Coroutine inner(Timed& t) {
  t.steps.push_back("inner start");
  co_await waitSeconds(0.5);
  t.steps.push_back("inner end");
}
Coroutine outer(Timed& t) {
  co_await inner(t);
  t.steps.push_back("outer after inner");
}

TEST_F(TimingTest, ASequenceCanAwaitAnother) {
  // Only the outer sequence is started; awaiting the inner one runs it, and the outer goes on once
  // it has ended.
  timed->startCoroutine(outer(*timed));
  run(0.6);
  EXPECT_EQ(timed->steps,
            (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
}

TEST_F(TimingTest, SequencesStopWhenStoppedOrTheObjectGoesInactive) {
  CoroutineId id = timed->startCoroutine(sequence(*timed));
  timed->stopCoroutine(id);
  run(1.1);
  EXPECT_EQ(timed->steps.size(), 1u);
  timed->startCoroutine(sequence(*timed));
  timed->gameObject().setActive(false);
  run(1.1);
  // One "begin" from each of the two sequences. Either would have added a step after a second had
  // it gone on.
  EXPECT_EQ(timed->steps.size(), 2u);
  EXPECT_EQ(engine.scene().scheduler().runningCoroutines(), 0u);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on Spring being the last value of the enum; a curve added after it would not be tested.
  for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(ease(e, 0), 0, 1e-5) << i;
    EXPECT_NEAR(ease(e, 1), 1, 1e-5) << i;
  }
  EXPECT_NEAR(ease(Ease::Linear, 0.25f), 0.25f, 1e-6);
  EXPECT_NEAR(ease(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(ease(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

TEST_F(TimingTest, TweensReachTheirEndValuesThenCallBack) {
  GameObject& o = engine.scene().createObject("mover");
  bool done = false;
  // The callback writes to a local variable, so the tween has to finish before the test returns.
  engine.scene().tweens().moveTo(o, {10, 0, 0}, 1).ease(Ease::OutQuad).delay(0.5f).onComplete([&] {
    done = true;
  });
  run(0.5);
  EXPECT_NEAR(o.position().x, 0, 1e-4);
  run(0.5);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is about 7.5.
  EXPECT_GT(o.position().x, 5);  // eased: more than half way at half time
  EXPECT_FALSE(done);
  run(0.55);
  EXPECT_FLOAT_EQ(o.position().x, 10);
  EXPECT_TRUE(done);
}

TEST_F(TimingTest, TweensBySpeedPathsValuesAndNames) {
  auto& tweens = engine.scene().tweens();
  GameObject& a = engine.scene().createObject("a");
  tweens.moveTo(a, {4, 0, 0}, 8).speed();  // 4 units at 8 units/s: half a second
  GameObject& b = engine.scene().createObject("b");
  // Starts at the object's own place: 2 units up, then 2 to the right, 4 units in one second.
  tweens.path(b, {{0, 2, 0}, {2, 2, 0}}, 1);
  float v = 0;
  tweens.value(0, 100, 1, [&](float x) { v = x; }).name("counter");
  run(0.26);
  EXPECT_NEAR(a.position().x, 2, 0.2);
  EXPECT_NEAR(b.position().y, 1.04, 0.1);  // first half of the path: going up
  tweens.stop("counter");
  float stoppedAt = v;
  run(1);
  EXPECT_FLOAT_EQ(v, stoppedAt);
  EXPECT_FLOAT_EQ(a.position().x, 4);
  EXPECT_FLOAT_EQ(b.position().x, 2);
  EXPECT_FLOAT_EQ(b.position().y, 2);
}

TEST_F(TimingTest, TweensEndWithTheirObjectAndRealTimeTweensRunWhilePaused) {
  auto& tweens = engine.scene().tweens();
  GameObject& gone = engine.scene().createObject("gone");
  tweens.scaleTo(gone, {3, 3, 1}, 1);
  engine.scene().destroy(gone);
  GameObject& ui = engine.scene().createObject("ui");
  tweens.moveTo(ui, {1, 0, 0}, 0.5).realTime();
  engine.time().timeScale = 0;
  run(0.6);
  EXPECT_FLOAT_EQ(ui.position().x, 1);
  // Game time stood still, so the one-second scaling could not have run out by itself: it was
  // dropped with its object.
  EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
