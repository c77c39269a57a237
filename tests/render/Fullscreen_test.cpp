// The window's fullscreen keys through the platform's event queue (dummy display): Alt+Enter only
// toggles fullscreen, and leaving fullscreen draws the view at the window's own size again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

using namespace engine;

namespace {

struct FullscreenTest : ::testing::Test {
  Engine engine;
  Input* input = nullptr;
  Window* window = nullptr;
  Renderer* renderer = nullptr;

  void SetUp() override {
    log::setQuiet(true);
    input = &engine.addModule(std::make_unique<Input>());
    window = &engine.addModule(std::make_unique<Window>(engine, Window::Config{}));
    ASSERT_TRUE(window->ok());
    Renderer::Config rc;
    rc.backend = RenderBackend::Software;
    renderer = &engine.addModule(std::make_unique<Renderer>(engine, window, rc));
    GameObject& cam = engine.scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().backgroundColor = {1, 0, 0, 1};
  }
  void TearDown() override { Screen::setSize(1280, 720); }

  void key(SDL_Keycode sym, Uint16 mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    e.key.windowID = SDL_GetWindowID(window->sdlWindow());
    SDL_PushEvent(&e);
  }
  void frame() { engine.step(1.0 / 60); }
  void press(SDL_Keycode sym) {
    key(sym, KMOD_NONE, true);
    frame();
    key(sym, KMOD_NONE, false);
    frame();
  }
  std::array<int, 4> shownAt() const {
    std::array<int, 4> v{};
    renderer->lastViewport(v.data());
    return v;
  }
  // Where the view belongs in the window as it is now.
  std::array<int, 4> expected() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window->sdlWindow(), &w, &h);
    float fit = std::min(w / 640.f, h / 360.f);
    int s = fit >= 1 ? static_cast<int>(fit) : 0;
    return {(w - 640 * s) / 2, (h - 360 * s) / 2, 640 * s, 360 * s};
  }
};

TEST_F(FullscreenTest, AltEnterTogglesFullscreenAndIsNotAnEnterPress) {
  bool sawReturn = false;
  key(SDLK_LALT, KMOD_LALT, true);
  key(SDLK_RETURN, KMOD_LALT, true);
  frame();
  sawReturn |= input->getKeyDown(key::Return) || input->getKey(key::Return);
  EXPECT_TRUE(window->fullscreen());
  // Alt goes up first; the Enter let go afterwards is not a release of a pressed Enter either.
  key(SDLK_LALT, KMOD_NONE, false);
  frame();
  key(SDLK_RETURN, KMOD_NONE, false);
  frame();
  sawReturn |= input->getKeyUp(key::Return);
  EXPECT_FALSE(sawReturn);

  // A plain Enter is still the game's.
  key(SDLK_RETURN, KMOD_NONE, true);
  frame();
  EXPECT_TRUE(input->getKeyDown(key::Return));
  EXPECT_TRUE(window->fullscreen());
  key(SDLK_RETURN, KMOD_NONE, false);
  frame();
  EXPECT_TRUE(input->getKeyUp(key::Return));
}

TEST_F(FullscreenTest, EnteringAndLeavingFullscreenDrawsAtTheWindowsSizeEachTime) {
  frame();
  ASSERT_EQ(shownAt(), (std::array<int, 4>{0, 0, 1280, 720}));
  for (int round = 0; round < 2; ++round) {
    press(SDLK_F11);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(shownAt(), expected()) << "in fullscreen, round " << round;
    press(SDLK_F11);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(shownAt(), (std::array<int, 4>{0, 0, 1280, 720}))
        << "back in a window, round " << round;
    EXPECT_EQ(Screen::width(), 1280);
    // The window's last pixel shows the view (red), not what an earlier size left there.
    unsigned char rgba[4] = {};
    ASSERT_TRUE(renderer->readWindowPixel(1279, 719, rgba));
    EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{255, 0, 0}));
  }
}

}  // namespace
