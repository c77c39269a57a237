// Game controllers arrive as the keys the game reads, through the same queue as the keyboard.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"

using namespace engine;

namespace {

// Hands hand-made SDL events straight to Input, so no controller, window or SDL event loop is
// needed. The events take effect when frame() steps the engine.
struct GamePadTest : ::testing::Test {
  GamePadTest() {
    log::setQuiet(true);
    input = &eng.addModule(std::make_unique<Input>());
  }
  // Pad 7 is the default for buttons and axes alike, so the events of a test belong to one device
  // unless it says otherwise.
  void button(Uint8 b, bool down, int pad = 7) {
    // The braces zero the whole event, so fields that are not set hold no stray values.
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = b;
    input->handleEvent(e);
  }
  // The value is the raw SDL range, -32768 to 32767, with negative to the left or up.
  void axis(Uint8 a, Sint16 v, int pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = a;
    e.caxis.value = v;
    input->handleEvent(e);
  }
  void key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    input->handleEvent(e);
  }
  void frame() { eng.step(1.0 / 60); }
  Engine eng;
  Input* input = nullptr;
};

TEST_F(GamePadTest, EveryButtonArrivesAsItsKey) {
  struct Case {
    Uint8 button;
    KeyCode key;
  };
  // Several buttons share a key, such as A and B for Space. Each case therefore ends with the key
  // released, or the next one would see no fresh press.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, key::Space},
      {SDL_CONTROLLER_BUTTON_B, key::Space},
      {SDL_CONTROLLER_BUTTON_X, key::Z},
      {SDL_CONTROLLER_BUTTON_Y, key::Z},
      {SDL_CONTROLLER_BUTTON_START, key::Escape},
      {SDL_CONTROLLER_BUTTON_BACK, key::Escape},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, key::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, key::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, key::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, key::Down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    button(c.button, true);
    EXPECT_FALSE(input->getKey(c.key)) << "applied at the start of the next frame";
    frame();
    EXPECT_TRUE(input->getKeyDown(c.key));
    EXPECT_TRUE(input->getKey(c.key));
    // A second frame without events separates the two queries: getKeyDown holds for the frame of
    // the press only, getKey for as long as the button is down.
    frame();
    EXPECT_FALSE(input->getKeyDown(c.key));
    EXPECT_TRUE(input->getKey(c.key));
    button(c.button, false);
    frame();
    EXPECT_TRUE(input->getKeyUp(c.key));
    EXPECT_FALSE(input->getKey(c.key));
  }
}

// Space has three holders here: button A, button B and the keyboard. It goes up only when the last
// one lets go.
TEST_F(GamePadTest, KeyStaysHeldWhileAnySourceHoldsIt) {
  button(SDL_CONTROLLER_BUTTON_A, true);
  key(SDLK_SPACE, true);
  frame();
  EXPECT_TRUE(input->getKeyDown(key::Space));
  // B goes down before the other two let go, all within one frame, so Space has a holder
  // throughout and no release may be reported.
  button(SDL_CONTROLLER_BUTTON_B, true);
  button(SDL_CONTROLLER_BUTTON_A, false);
  key(SDLK_SPACE, false);
  frame();
  EXPECT_TRUE(input->getKey(key::Space)) << "B still holds it";
  EXPECT_FALSE(input->getKeyUp(key::Space));
  button(SDL_CONTROLLER_BUTTON_B, false);
  frame();
  EXPECT_TRUE(input->getKeyUp(key::Space));
}

// Pressing needs a larger deflection than holding. Of the full 32767, 10000 is about 31 percent
// and does nothing, 20000 is about 61 percent and presses, and 14000, about 43 percent, keeps a
// held key down but would not be enough to press it.
TEST_F(GamePadTest, StickHoldsArrowsPastHalfWayWithoutFlicker) {
  axis(SDL_CONTROLLER_AXIS_LEFTX, -10000);  // under a third: nothing
  frame();
  EXPECT_FALSE(input->getKey(key::Left));
  axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
  frame();
  EXPECT_TRUE(input->getKeyDown(key::Left));
  axis(SDL_CONTROLLER_AXIS_LEFTX, -14000);  // between release and press: stays
  frame();
  EXPECT_TRUE(input->getKey(key::Left));
  // One event releases Left and presses Right, and both edges show in the same frame.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);  // straight across
  frame();
  EXPECT_TRUE(input->getKeyUp(key::Left));
  EXPECT_TRUE(input->getKeyDown(key::Right));
  axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // the platform's y grows downwards
  frame();
  EXPECT_TRUE(input->getKeyDown(key::Down));
}

TEST_F(GamePadTest, UnpluggedPadReleasesItsKeys) {
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frame();
  // No button-up event is sent, so the release can come only from the removal. The number must
  // match the pad that pressed the key.
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = 7;
  input->handleEvent(e);
  frame();
  EXPECT_TRUE(input->getKeyUp(key::Right));
}

// The log holds the key and not the button, each line led by its frame number counted from 0. A
// replay therefore needs no controller.
TEST_F(GamePadTest, PadInputIsRecordedAsKeysForReplay) {
  input->setRecording(true);
  button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  button(SDL_CONTROLLER_BUTTON_A, false);
  frame();
  ASSERT_EQ(input->recorded().size(), 2u);
  EXPECT_EQ(input->recorded()[0], "0 Space down");
  EXPECT_EQ(input->recorded()[1], "1 Space up");
}

// Mouse pixels are halved and y is flipped on the 360 high canvas: (200, 100) becomes x 100 and y
// 360 - 50 = 310. Touch positions are fractions of the window: (0.5, 0.25) becomes x 320 and y 360
// - 90 = 270.
TEST_F(GamePadTest, MouseAndTouchBecomeCanvasPointers) {
  // 1280x720 window: the view is scaled twice; window y grows downwards.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 200;
  e.button.y = 100;
  input->handleEvent(e);
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.fingerId = 4;
  t.tfinger.x = 0.5f;
  t.tfinger.y = 0.25f;
  input->handleEvent(t);
  frame();
  auto& p = input->pointerEvents();
  ASSERT_EQ(p.size(), 2u);
  // The mouse is pointer -1, while a finger keeps its own id.
  EXPECT_EQ(p[0].pointer, -1);
  EXPECT_FLOAT_EQ(p[0].x, 100);
  EXPECT_FLOAT_EQ(p[0].y, 310);
  EXPECT_EQ(p[1].pointer, 4);
  EXPECT_FLOAT_EQ(p[1].x, 320);
  EXPECT_FLOAT_EQ(p[1].y, 270);
  // Pointer events last for one frame, so a frame without input leaves the list empty.
  frame();
  EXPECT_TRUE(input->pointerEvents().empty());
}

}  // namespace
