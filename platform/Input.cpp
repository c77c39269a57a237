#include "platform/Input.h"

#include <SDL.h>

#include "platform/Engine.h"

namespace engine {

static_assert(key::Left == SDLK_LEFT && key::Right == SDLK_RIGHT && key::Up == SDLK_UP &&
              key::Down == SDLK_DOWN && key::F11 == SDLK_F11 && key::LeftCtrl == SDLK_LCTRL &&
              key::Return == SDLK_RETURN && key::Escape == SDLK_ESCAPE &&
              key::RightAlt == SDLK_RALT);

namespace {
Input* g_input = nullptr;
}

KeyCode keyFromName(std::string_view name) {
  return static_cast<KeyCode>(SDL_GetKeyFromName(std::string(name).c_str()));
}

std::string keyName(KeyCode code) { return SDL_GetKeyName(static_cast<SDL_Keycode>(code)); }

Input::Input() { g_input = this; }
Input::~Input() {
  if (g_input == this) g_input = nullptr;
}
Input* Input::get() { return g_input; }

void Input::injectKey(KeyCode k, bool down) { queue_.push_back({k, down}); }

void Input::releaseAll() {
  for (KeyCode k : held_) queue_.push_back({k, false});
}

void Input::beginFrame() {
  down_.clear();
  up_.clear();
  uint64_t frame = Engine::current() ? Engine::current()->time().frameCount : 0;
  for (const Change& c : queue_) {
    if (c.down) {
      if (held_.insert(c.key).second)
        down_.insert(c.key);
      else
        continue;
    } else {
      if (held_.erase(c.key))
        up_.insert(c.key);
      else
        continue;
    }
    if (recording_)
      recorded_.push_back(std::to_string(frame) + " " + keyName(c.key) +
                          (c.down ? " down" : " up"));
  }
  queue_.clear();
}

void Input::handleEvent(const SDL_Event& e) {
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat)
    injectKey(static_cast<KeyCode>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
  else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    releaseAll();
}

}  // namespace engine
