#pragma once
// An engine with the headless renderer and a main camera at a known place.
#include <gtest/gtest.h>

#include <array>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace rendertest {

struct RenderFixture : ::testing::Test {
  RenderFixture() {
    engine::log::setQuiet(true);
    renderer = &engine.addModule(std::make_unique<engine::Renderer>(engine, nullptr));
    camObject = &engine.scene().createObject("Main Camera");
    camObject->setTag("MainCamera");
    camera = &camObject->addComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::black();
    // View from (0, 0) to (40, 22.5): one world unit is 16 view pixels.
    camObject->setPosition({20, 11.25f, -10});
  }
  // The colour of a view pixel given in world units (after composing the frame).
  std::array<int, 3> pixelAtWorld(engine::Vec2 w) {
    engine::Vec2 v = camera->worldToViewPoint({w.x, w.y, 0});
    return pixel(static_cast<int>(v.x), engine::kViewHeight - 1 - static_cast<int>(v.y));
  }
  // x right, y down from the top-left.
  std::array<int, 3> pixel(int x, int y) {
    unsigned char rgba[4] = {};
    EXPECT_TRUE(renderer->readPixel(x, y, rgba));
    return {rgba[0], rgba[1], rgba[2]};
  }
  void frame() {
    engine.step(1.0 / 60);
    renderer->composeFrame();
  }

  engine::Engine engine;
  engine::Renderer* renderer = nullptr;
  engine::GameObject* camObject = nullptr;
  engine::Camera* camera = nullptr;
};

inline std::array<int, 3> rgb(int r, int g, int b) { return {r, g, b}; }

}  // namespace rendertest
