#pragma once
// Keyboard polling for behaviours: held, went down this frame, went up this frame. Real key events
// (from the window) and replayed ones (from the runner's input file, or tests) take the same path:
// they are queued and applied at the start of the next frame, in order.
//
// Game controllers (hot-plugged) play the game with no setup: their buttons and the left stick
// arrive as the keyboard keys the game reads (see padKey below). A key stays held while the
// keyboard or any pad control mapped to it holds it.
//
// Mouse and touches become pointer events for the interface (platform/ui/UiSystem.h), in canvas
// units (view pixels, origin lower left); injected pointers take the same path.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/EngineModule.h"

struct _SDL_GameController;

namespace engine {

using KeyCode = int32_t;

// Key codes the game reads (the values are the platform's key codes).
namespace key {
inline constexpr KeyCode Unknown = 0;
inline constexpr KeyCode Return = '\r';
inline constexpr KeyCode Escape = 27;
inline constexpr KeyCode Space = ' ';
inline constexpr KeyCode A = 'a', B = 'b', C = 'c', D = 'd', G = 'g', M = 'm', P = 'p', Q = 'q',
                         S = 's', U = 'u', W = 'w', X = 'x', Z = 'z';
inline constexpr KeyCode Right = 0x4000004F;
inline constexpr KeyCode Left = 0x40000050;
inline constexpr KeyCode Down = 0x40000051;
inline constexpr KeyCode Up = 0x40000052;
inline constexpr KeyCode F11 = 0x40000044;
inline constexpr KeyCode LeftCtrl = 0x400000E0;
inline constexpr KeyCode LeftShift = 0x400000E1;
inline constexpr KeyCode LeftAlt = 0x400000E2;
inline constexpr KeyCode RightCtrl = 0x400000E4;
inline constexpr KeyCode RightShift = 0x400000E5;
inline constexpr KeyCode RightAlt = 0x400000E6;
}  // namespace key

// Key names as the input files spell them ("Left", "Space", "Return", "X"...).
KeyCode keyFromName(std::string_view name);
std::string keyName(KeyCode code);

// Controls of a game controller, by position (south = A on most pads).
enum class PadButton {
  DpadLeft,
  DpadRight,
  DpadUp,
  DpadDown,
  South,
  East,
  West,
  North,
  Start,
  Back,
  StickLeft,
  StickRight,
  StickUp,
  StickDown
};
// The key a pad control stands for: D-pad and left stick -> arrow keys; south (A) and east (B) ->
// Space (jump); west (X) and north (Y) -> Z (shoot and run); Start and Back -> Escape (pause).
KeyCode padKey(PadButton button);

enum class PointerAction { Down, Up, Move, Scroll };
struct PointerInput {
  int pointer;  // PointerEvent::kMousePointer, or a finger number
  PointerAction action;
  float x, y;                      // canvas units
  float scrollX = 0, scrollY = 0;  // wheel steps, Scroll only
};

class Input : public EngineModule {
 public:
  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  // The engine's input module, or nullptr when none was added.
  static Input* get();

  int order() const override { return -50; }
  void beginFrame() override;
  void handleEvent(const SDL_Event& event) override;

  bool getKey(KeyCode k) const { return held_.count(k) != 0; }
  bool getKeyDown(KeyCode k) const { return down_.count(k) != 0; }
  bool getKeyUp(KeyCode k) const { return up_.count(k) != 0; }
  bool anyKeyDown() const { return !down_.empty(); }

  // Queues a key change for the start of the next frame (replay, tests, game controllers).
  void injectKey(KeyCode k, bool down);
  // Releases every held key (focus lost).
  void releaseAll();

  // A pad control changed (pad: the controller's id). Queued like injectKey.
  void injectPadButton(int pad, PadButton button, bool down);
  // Left stick position, -1..1 each axis, y up. Past half-way it holds the arrow key.
  void injectPadStick(int pad, float x, float y);
  // Pads connected now.
  int padCount() const;

  // A pointer event for the interface (canvas units). Queued to the start of the next frame.
  void injectPointer(const PointerInput& p) {
    if (p.pointer >= 0) touchSeen_ = true;
    pointerQueue_.push_back(p);
  }
  // A finger has touched the screen since the engine started (the mouse does not count).
  bool touchSeen() const { return touchSeen_; }
  // The pointer events applied this frame, in order (read by the interface module).
  const std::vector<PointerInput>& pointerEvents() const { return pointerFrame_; }
  // Maps window pixels (origin top left, as the platform reports them) to canvas units; the
  // renderer sets it, the default assumes a 1280x720 window.
  void setWindowToCanvas(std::function<void(float&, float&)> fn) {
    windowToCanvas_ = std::move(fn);
  }

  // Recording of applied key changes as "<frame> <key> down|up" lines.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<std::string>& recorded() const { return recorded_; }

 private:
  struct Change {
    KeyCode key;
    bool down;
    bool fromPad;
  };
  void padControl(int pad, PadButton button, bool down);
  void openPad(int deviceIndex);
  void closePad(int pad);
  std::vector<Change> queue_;
  std::unordered_set<KeyCode> held_, down_, up_;
  std::unordered_set<KeyCode> keyboardHeld_;
  std::unordered_set<KeyCode> windowKeys_;     // pressed as the window's fullscreen toggle
  std::map<KeyCode, int> padHolds_;            // pad controls holding each key
  std::set<std::pair<int, int>> padControls_;  // (pad, control) held now
  std::map<int, _SDL_GameController*> pads_;   // by instance id
  std::map<int, std::pair<float, float>> sticks_;
  std::vector<PointerInput> pointerQueue_, pointerFrame_;
  bool touchSeen_ = false;
  std::function<void(float&, float&)> windowToCanvas_;
  bool recording_ = false;
  std::vector<std::string> recorded_;
};

}  // namespace engine
