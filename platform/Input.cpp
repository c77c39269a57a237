/*
 * Turns SDL events and injected changes into per-frame key sets and pointer events. Keyboard
 * changes go straight into a queue, while pad controls are first counted per key, so the queue
 * gets just the first press and the last release. beginFrame drains the queue, merges both sources
 * and fills the held, down and up sets that the getters read. Pointer events wait in a second
 * queue, swapped in at the same moment, so nothing handled during a frame shows before the next
 * beginFrame.
 */
#include "platform/Input.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/render/Screen.h"

namespace engine {

// The header spells out SDL's codes so that it needs no SDL include. Codes are cast between the
// two types without translation, so a mismatch here has to stop the build.
static_assert(key::Left == SDLK_LEFT && key::Right == SDLK_RIGHT && key::Up == SDLK_UP &&
              key::Down == SDLK_DOWN && key::F11 == SDLK_F11 && key::LeftCtrl == SDLK_LCTRL &&
              key::Return == SDLK_RETURN && key::Escape == SDLK_ESCAPE &&
              key::RightAlt == SDLK_RALT);

namespace {
// The most recently constructed Input, not owned.
Input* g_input = nullptr;

// The stick holds an arrow past half-way and lets go below a third, so a thumb resting near the
// threshold does not flicker the key.
constexpr float kStickPress = 0.5f;
// Between the two thresholds the key keeps its state: 0.4 neither presses a free arrow nor
// releases a held one.
constexpr float kStickRelease = 0.35f;
// SDL axes run from -32768 to 32767, so full negative travel divides to slightly past -1. The
// value is only compared with the thresholds, so it needs no clamp.
constexpr float kAxisMax = 32767.f;
}  // namespace

// The copy supplies the terminating null that a string_view need not have. SDL answers an unknown
// name with 0, which is key::Unknown; parseKeyChange relies on that.
KeyCode keyFromName(std::string_view name) {
  return static_cast<KeyCode>(SDL_GetKeyFromName(std::string(name).c_str()));
}

// The result is copied into a string at once, because SDL may reuse its buffer on a later call. A
// code without a name gives an empty string.
std::string keyName(KeyCode code) { return SDL_GetKeyName(static_cast<SDL_Keycode>(code)); }

KeyCode padKey(PadButton button) {
  switch (button) {
    case PadButton::DpadLeft:
    case PadButton::StickLeft:
      return key::Left;
    case PadButton::DpadRight:
    case PadButton::StickRight:
      return key::Right;
    case PadButton::DpadUp:
    case PadButton::StickUp:
      return key::Up;
    case PadButton::DpadDown:
    case PadButton::StickDown:
      return key::Down;
    case PadButton::South:
    case PadButton::East:
      return key::Space;
    case PadButton::West:
    case PadButton::North:
      return key::Z;
    case PadButton::Start:
    case PadButton::Back:
      return key::Escape;
  }
  // Reached only by a value outside the enumerators, which a cast from int can produce.
  return key::Unknown;
}

// The default mapping flips y before asking Screen, since window y grows downwards: with a height
// of 720, y = 20 becomes 700.
Input::Input() {
  g_input = this;
  windowToCanvas_ = [](float& x, float& y) {
    Vec2 v = Screen::screenToView({x, static_cast<float>(Screen::height()) - y});
    x = v.x;
    y = v.y;
  };
}

Input::~Input() {
  // Quitting the controller subsystem (the window does) closes the pads itself.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  // A later Input may have taken over the pointer; destroying this one must not clear it.
  if (g_input == this) g_input = nullptr;
}

Input* Input::get() { return g_input; }

// Marked as not from a pad, so replayed keys share keyboardHeld_ with the real keyboard.
void Input::injectKey(KeyCode k, bool down) { queue_.push_back({k, down, false}); }

// Queues the releases instead of clearing the sets, so the game sees ordinary key-up changes at
// the next beginFrame.
void Input::releaseAll() {
  for (KeyCode k : keyboardHeld_) queue_.push_back({k, false, false});
  // A copy, because padControl erases from padControls_ and would invalidate the iteration.
  std::vector<std::pair<int, int>> held(padControls_.begin(), padControls_.end());
  for (auto [pad, control] : held) padControl(pad, static_cast<PadButton>(control), false);
}

void Input::injectPadButton(int pad, PadButton button, bool down) { padControl(pad, button, down); }

// Several controls can map to one key, so padHolds_ counts them and only the changes from 0 to 1
// and from 1 to 0 are queued. With D-pad left and stick left both held the count is 2; letting go
// of one leaves 1 and queues nothing. The set rejects a repeated press or a release without a
// press, which would upset the count.
void Input::padControl(int pad, PadButton button, bool down) {
  auto control = std::make_pair(pad, static_cast<int>(button));
  KeyCode k = padKey(button);
  if (down) {
    if (!padControls_.insert(control).second) return;
    if (padHolds_[k]++ == 0) queue_.push_back({k, true, true});
  } else {
    if (!padControls_.erase(control)) return;
    if (--padHolds_[k] == 0) {
      // The entry must go, not stay at zero: beginFrame takes its mere presence to mean the key is
      // held.
      padHolds_.erase(k);
      queue_.push_back({k, false, true});
    }
  }
}

// Treats each axis as two opposite controls, the negative one seeing the value with its sign
// turned. Moving x from -0.6 to 0.4 releases StickLeft, whose amount is now -0.4, but does not
// press StickRight, as 0.4 is below the press threshold.
void Input::injectPadStick(int pad, float x, float y) {
  auto axis = [&](float v, PadButton negative, PadButton positive) {
    for (auto [button, amount] : {std::pair{negative, -v}, std::pair{positive, v}}) {
      bool held = padControls_.count({pad, static_cast<int>(button)}) != 0;
      if (!held && amount >= kStickPress) padControl(pad, button, true);
      if (held && amount < kStickRelease) padControl(pad, button, false);
    }
  };
  axis(x, PadButton::StickLeft, PadButton::StickRight);
  axis(y, PadButton::StickDown, PadButton::StickUp);
}

int Input::padCount() const { return static_cast<int>(pads_.size()); }

// Applies queued changes in order. A keyboard press and release queued for the same frame leave
// the key in both down_ and up_ but not in held_, so a quick tap is still seen.
void Input::beginFrame() {
  down_.clear();
  up_.clear();
  uint64_t frame = Engine::current() ? Engine::current()->time().frameCount : 0;
  for (const Change& c : queue_) {
    if (!c.fromPad) {
      // Drops keyboard changes that alter nothing, such as a second press. Pad changes were
      // already filtered in padControl.
      if (c.down ? !keyboardHeld_.insert(c.key).second : !keyboardHeld_.erase(c.key)) continue;
    }
    // If the keyboard lets go of Left while the D-pad still holds it, nowHeld stays true and no
    // key-up is reported.
    bool nowHeld = keyboardHeld_.count(c.key) != 0 || padHolds_.count(c.key) != 0;
    if (c.down && nowHeld) {
      if (held_.insert(c.key).second)
        down_.insert(c.key);
      else
        continue;
    } else if (!c.down && !nowHeld) {
      if (held_.erase(c.key))
        up_.insert(c.key);
      else
        continue;
    } else {
      continue;
    }
    // Only changes that altered held_ get this far, so the recording holds the merged result, in
    // lines such as "12 Left down".
    if (recording_)
      recorded_.push_back(std::to_string(frame) + " " + keyName(c.key) +
                          (c.down ? " down" : " up"));
  }
  queue_.clear();
  // The swap hands over this frame's events and keeps both buffers' capacity; the clear then
  // discards those of the frame before.
  pointerFrame_.swap(pointerQueue_);
  pointerQueue_.clear();
}

void Input::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log::warn("input: cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go; the instance id stays with the pad while it is
  // connected, and later events carry it.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts the opens of a device, so closing here only undoes the extra open of a pad already
  // listed.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  log::info("input: game controller connected: ", name ? name : "unnamed");
}

// Releases the pad's controls first, since a pad that is gone sends no more button-up events and
// its keys would stay held.
void Input::closePad(int pad) {
  std::vector<std::pair<int, int>> held;
  for (auto& c : padControls_)
    if (c.first == pad) held.push_back(c);
  for (auto [p, control] : held) padControl(p, static_cast<PadButton>(control), false);
  if (auto it = pads_.find(pad); it != pads_.end()) {
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    log::info("input: game controller disconnected");
  }
}

void Input::handleEvent(const SDL_Event& e) {
  auto pointer = [&](int id, PointerAction action, float x, float y) {
    windowToCanvas_(x, y);
    injectPointer({id, action, x, y});
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is not a new press.
      if (e.key.repeat) break;
      auto k = static_cast<KeyCode>(e.key.keysym.sym);
      // The window's fullscreen keys are not the game's: Alt+Enter must not also confirm. Its
      // release is dropped too, whenever Alt is let go.
      if (e.type == SDL_KEYDOWN && Window::isFullscreenKey(e)) {
        windowKeys_.insert(k);
        break;
      }
      if (e.type == SDL_KEYUP && windowKeys_.erase(k)) break;
      injectKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      break;
    // The two events number pads differently: "added" carries a device index, "removed" an
    // instance id.
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      int pad = e.cbutton.which;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          padControl(pad, PadButton::DpadLeft, down);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          padControl(pad, PadButton::DpadRight, down);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          padControl(pad, PadButton::DpadUp, down);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          padControl(pad, PadButton::DpadDown, down);
          break;
        case SDL_CONTROLLER_BUTTON_A:
          padControl(pad, PadButton::South, down);
          break;
        case SDL_CONTROLLER_BUTTON_B:
          padControl(pad, PadButton::East, down);
          break;
        case SDL_CONTROLLER_BUTTON_X:
          padControl(pad, PadButton::West, down);
          break;
        case SDL_CONTROLLER_BUTTON_Y:
          padControl(pad, PadButton::North, down);
          break;
        case SDL_CONTROLLER_BUTTON_START:
          padControl(pad, PadButton::Start, down);
          break;
        case SDL_CONTROLLER_BUTTON_BACK:
          padControl(pad, PadButton::Back, down);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int pad = e.caxis.which;
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        break;
      float v = e.caxis.value / kAxisMax;
      // An event reports one axis, but injectPadStick takes both, so the other axis keeps its last
      // value here.
      auto& stick = sticks_[pad];
      // The platform's stick y grows downwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick.first = v;
      else
        stick.second = -v;
      injectPadStick(pad, stick.first, stick.second);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events; the finger cases below handle those, and
      // taking both would double them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // The mouse is pointer -1; ids from 0 up are fingers and make injectPointer set touchSeen_.
      pointer(-1, e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
              static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(-1, PointerAction::Move, static_cast<float>(e.motion.x),
              static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      // The position comes from SDL's current mouse state, and the event supplies the wheel steps.
      SDL_GetMouseState(&mx, &my);
      float x = static_cast<float>(mx), y = static_cast<float>(my);
      windowToCanvas_(x, y);
      PointerInput p{-1, PointerAction::Scroll, x, y};
      p.scrollX = e.wheel.preciseX;
      p.scrollY = e.wheel.preciseY;
      injectPointer(p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch positions are fractions of the window.
      float x = e.tfinger.x * static_cast<float>(Screen::width());
      float y = e.tfinger.y * static_cast<float>(Screen::height());
      PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                             : e.type == SDL_FINGERUP ? PointerAction::Up
                                                      : PointerAction::Move;
      // The mask cuts the 64-bit finger id to 31 bits, so it fits a non-negative int and cannot
      // collide with the mouse's -1.
      pointer(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), action, x, y);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
