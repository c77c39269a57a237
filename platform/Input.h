#pragma once
// Keyboard polling for behaviours: held, went down this frame, went up this frame. Real key events
// (from the window) and replayed ones (from the runner's input file, or tests) take the same path:
// they are queued and applied at the start of the next frame, in order.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/EngineModule.h"

namespace engine {

using KeyCode = int32_t;

// Key codes the game reads (the values are the platform's key codes).
namespace key {
inline constexpr KeyCode Unknown = 0;
inline constexpr KeyCode Return = '\r';
inline constexpr KeyCode Escape = 27;
inline constexpr KeyCode Space = ' ';
inline constexpr KeyCode A = 'a', B = 'b', C = 'c', D = 'd', M = 'm', P = 'p', S = 's', W = 'w',
                         X = 'x', Z = 'z';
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

class Input : public EngineModule {
 public:
  Input();
  ~Input() override;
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

  // Recording of applied key changes as "<frame> <key> down|up" lines.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<std::string>& recorded() const { return recorded_; }

 private:
  struct Change {
    KeyCode key;
    bool down;
  };
  std::vector<Change> queue_;
  std::unordered_set<KeyCode> held_, down_, up_;
  bool recording_ = false;
  std::vector<std::string> recorded_;
};

}  // namespace engine
