#pragma once
// The desktop window: an SDL window, resizable, F11 and Alt+Enter toggle fullscreen, losing focus
// pauses the application. It pumps the platform's events and hands them to every engine module.
#include <string>

#include "platform/EngineModule.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

class Window : public EngineModule {
 public:
  struct Config {
    std::string title = "Teko's World";
    int width = 1280, height = 720;
    bool fullscreen = false;
  };
  Window(Engine& engine, Config config);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return window_ != nullptr; }
  int order() const override { return -100; }
  void beginFrame() override;
  void handleEvent(const SDL_Event& event) override;

  void toggleFullscreen();
  // F11, or Enter with Alt held: the fullscreen toggle, which is nothing else (Input drops the
  // Enter of Alt+Enter).
  static bool isFullscreenKey(const SDL_Event& event);
  bool fullscreen() const { return fullscreen_; }
  // The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;
  void size(int& w, int& h) const;

  SDL_Window* sdlWindow() const { return window_; }

 private:
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to go back to from fullscreen
  bool padsOn_ = false;
};

}  // namespace engine
