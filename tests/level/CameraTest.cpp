// The camera's follow step, its clamping to the map bounds, the parallax layers and the
// background strip.
#include <gtest/gtest.h>

#include "core/BackgroundSpriteMove.h"
#include "core/CameraFollowPlayer.h"
#include "core/GameBackground.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace teko;

namespace {

constexpr float kHalfHeight = 11.25f;                      // the camera's orthographic size
constexpr float kHalfWidth = kHalfHeight * 640.f / 360.f;  // 20

struct CameraTest : ::testing::Test {
  void SetUp() override {
    engine::log::setQuiet(true);
    setBounds(0, 200, 0, 60);
    cameraObject = &engine.scene().createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<engine::Camera>();
    follow = &cameraObject->addComponent<CameraFollowPlayer>();
    follow->followObject = true;
    hero = &engine.scene().createObject("Hero");
    follow->followedObject = hero;
    back1 = &engine.scene().createObject("Far", cameraObject);
    back2 = &engine.scene().createObject("Near", cameraObject);
    follow->background1 = back1;
    follow->background2 = back2;
    frame();  // start: screen width, camera at half of it
  }
  static void setBounds(float minX, float maxX, float bottom, float top) {
    GameManager& gm = GameManager::instance();
    gm.mapBoundsMin = minX;
    gm.mapBoundsMax = maxX;
    gm.mapBoundsBottom = bottom;
    gm.mapBoundsTop = top;
  }
  void frame() { engine.step(0.02); }
  engine::Vec3 cam() const { return cameraObject->position(); }
  // Puts the hero somewhere and lets the camera jump there.
  void jumpTo(float x, float y) {
    hero->setPosition({x, y, 0});
    follow->fixedCameraFollow();
    frame();
  }

  engine::Engine engine;
  engine::GameObject* cameraObject = nullptr;
  engine::GameObject* hero = nullptr;
  engine::GameObject* back1 = nullptr;
  engine::GameObject* back2 = nullptr;
  CameraFollowPlayer* follow = nullptr;
};

}  // namespace

TEST_F(CameraTest, StartPublishesTheScreenWidth) {
  EXPECT_FLOAT_EQ(follow->screenWidth, 2 * kHalfWidth);
  EXPECT_FLOAT_EQ(GameManager::instance().cameraWidth, 2 * kHalfWidth);
  EXPECT_EQ(GameManager::instance().cameraFollowPlayer.get(), follow);
}

TEST_F(CameraTest, ClampsAtAllFourBounds) {
  struct Case {
    float heroX, heroY, camX, camY;
  } cases[] = {
      {-50, 30, 0 + kHalfWidth, 30},      // far left: the left edge stays at mapBoundsMin
      {500, 30, 200 - kHalfWidth, 30},    // far right
      {100, -40, 100, 0 + kHalfHeight},   // in a pit: stops at the bottom
      {100, 300, 100, 60 - kHalfHeight},  // above the top
      {100, 30, 100, 30},                 // inside: exactly on the hero
  };
  for (const Case& c : cases) {
    jumpTo(c.heroX, c.heroY);
    EXPECT_FLOAT_EQ(cam().x, c.camX) << c.heroX << ", " << c.heroY;
    EXPECT_FLOAT_EQ(cam().y, c.camY) << c.heroX << ", " << c.heroY;
  }
}

TEST_F(CameraTest, MapSmallerThanTheScreenKeepsTheLowerBound) {
  setBounds(10, 30, 5, 15);
  jumpTo(25, 12);
  EXPECT_FLOAT_EQ(cam().x, 10 + kHalfWidth);
  EXPECT_FLOAT_EQ(cam().y, 5 + kHalfHeight);
}

TEST_F(CameraTest, GlidesAfterTheFirstJumpByTheStepFactor) {
  jumpTo(100, 30);
  hero->setPosition({110, 20, 0});
  frame();
  EXPECT_NEAR(cam().x, 101, 1e-4);  // a tenth of the way at a 0.02 s step
  EXPECT_NEAR(cam().y, 29, 1e-4);
  engine.time().fixedDeltaTime = 0.04f;  // a longer physics step moves twice as far
  frame();
  EXPECT_NEAR(cam().x, 101 + 9 * 0.2f, 1e-3);
}

TEST_F(CameraTest, PauseFlagAndXOnlyHoldTheCamera) {
  jumpTo(100, 30);
  bool paused = true;
  auto& owner = hero->addComponent<engine::Camera>();  // any component of the hero owns the flag
  follow->setPauseFlag(&owner, &paused);
  hero->setPosition({120, 40, 0});
  frame();
  EXPECT_FLOAT_EQ(cam().x, 100);
  paused = false;
  follow->enableFollowOnlyXAxis(true);
  frame();
  EXPECT_GT(cam().x, 100);
  EXPECT_FLOAT_EQ(cam().y, 30);
  // A destroyed owner no longer pauses anything.
  paused = true;
  engine.scene().destroy(owner);
  frame();
  float x = cam().x;
  frame();
  EXPECT_GT(cam().x, x);
}

TEST_F(CameraTest, LayersShiftUpToFiveUnitsAndRecentreBeyond) {
  jumpTo(100, 30);
  frame();  // lastXPos now at the camera
  for (float move : {5.f, 5.01f}) {
    float camX = cam().x;
    back1->setPosition({camX - 3, 1, 2});
    back2->setPosition({camX + 3, 4, 5});
    follow->lastXPos = camX;
    cameraObject->setPosition({camX + move, cam().y, cam().z});
    // The children moved with the camera; the shift is measured from there.
    float b1 = back1->position().x, b2 = back2->position().x;
    follow->setBackgroundPosition();
    if (move <= 5.f) {
      EXPECT_NEAR(back1->position().x, b1 - move * 0.9f, 1e-4);
      EXPECT_NEAR(back2->position().x, b2 - move * 0.5f, 1e-4);
    } else {
      EXPECT_FLOAT_EQ(back1->position().x, cam().x);
      EXPECT_FLOAT_EQ(back2->position().x, cam().x);
    }
    EXPECT_FLOAT_EQ(back1->position().y, 1);
    EXPECT_FLOAT_EQ(back2->position().y, 4);
    EXPECT_FLOAT_EQ(follow->lastXPos, cam().x);
  }
}

TEST_F(CameraTest, NothingMovesWithoutAHeroOrWhilePaused) {
  jumpTo(100, 30);
  follow->followedObject = nullptr;
  hero->setPosition({150, 30, 0});
  frame();
  EXPECT_FLOAT_EQ(cam().x, 100);
  follow->followedObject = hero;
  engine.time().timeScale = 0;
  frame();
  EXPECT_FLOAT_EQ(cam().x, 100);
}

// --- The background strip.

namespace {

struct StripTest : CameraTest {
  // Two sprites of one layer, built as the level scene builds them.
  // The far picture of World_3: 640 px, exactly the screen's 40 units (a sky with a sun is
  // two such widths, so that the view never shows the sun twice).
  static constexpr const char* kPicture = "backgrounds_World_3_back/World_3_back";
  void makePair(float scale) {
    const engine::Sprite* sprite = engine::findSprite(kPicture);
    ASSERT_NE(sprite, nullptr);
    engine::Scene::BuildScope scope(engine.scene());
    auto& back = cameraObject->addComponent<GameBackground>();
    back.Background = kPicture;
    for (int i = 0; i < 2; ++i) {
      auto& o = engine.scene().createObject(i == 0 ? "A" : "B");
      o.setLocalScale({scale, scale, 1});
      o.addComponent<engine::SpriteRenderer>(sprite);
      auto& move = o.addComponent<BackgroundSpriteMove>();
      move.BackgroundObject = cameraObject;
      move.isOnLeftInitial = i == 0;
      (i == 0 ? a : b) = &o;
      (i == 0 ? moveA : moveB) = &move;
    }
    moveA->secondBack = b;
    moveB->secondBack = a;
  }
  engine::GameObject *a = nullptr, *b = nullptr;
  BackgroundSpriteMove *moveA = nullptr, *moveB = nullptr;
};

}  // namespace

TEST_F(StripTest, NarrowSpriteIsStretchedToTheScreen) {
  makePair(0.25f);  // 10 units wide
  EXPECT_FLOAT_EQ(b->localScale().x, 1);
  EXPECT_FLOAT_EQ(b->localScale().y, 1);
  EXPECT_EQ(a->localScale(), b->localScale());
  EXPECT_FLOAT_EQ(moveB->sizeX, 2 * kHalfWidth);
  EXPECT_FLOAT_EQ(a->position().x, 0.0625f - 2 * kHalfWidth);
}

TEST_F(StripTest, WideSpriteKeepsItsScale) {
  makePair(1.5f);
  EXPECT_FLOAT_EQ(b->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(a->localScale().x, 1.5f);
}

TEST_F(StripTest, SpritesLeapfrogToFollowTheCamera) {
  makePair(1);
  b->setPosition({0, 0, 0});
  a->setPosition({0.0625f - 40, 0, 0});
  jumpTo(150, 30);  // far right of both
  frame();
  // Each sprite hops over its partner until it is within one width of the camera.
  for (int i = 0; i < 10; ++i) frame();
  for (auto* o : {a, b}) EXPECT_LE(std::abs(cam().x - o->position().x), 40.f + 1e-3);
  EXPECT_NEAR(std::abs(a->position().x - b->position().x), 40 - 0.0625f, 1e-3);
}

TEST_F(StripTest, AScreenWidePairBuiltAtOneSpotTilesTheViewWhileTheCameraGlides) {
  makePair(1);  // both at the layer's origin, as the level scene builds them
  for (int step = 0; step < 400; ++step) {
    hero->setPosition({20 + step * 0.5f, 10, 0});  // the camera glides after it
    frame();
    engine::Rect ra = a->getComponent<engine::SpriteRenderer>()->worldBounds();
    engine::Rect rb = b->getComponent<engine::SpriteRenderer>()->worldBounds();
    const engine::Rect& left = ra.x <= rb.x ? ra : rb;
    const engine::Rect& right = ra.x <= rb.x ? rb : ra;
    float viewLeft = cam().x - kHalfWidth, viewRight = cam().x + kHalfWidth;
    // No gap between the two, and together they span the view.
    ASSERT_LE(right.x, left.xMax() + 1e-3f) << "step " << step;
    ASSERT_LE(left.x, viewLeft + 1e-3f) << "step " << step;
    ASSERT_GE(right.xMax(), viewRight - 1e-3f) << "step " << step;
  }
}
