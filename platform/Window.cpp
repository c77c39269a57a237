/*
 * Opens the SDL window, passes each polled event on to the engine's modules, and handles quitting,
 * fullscreen and focus. When the window cannot be opened, window_ is null, and the methods that
 * need it do nothing or fall back to a default.
 */
#include "platform/Window.h"

#include <SDL.h>

#include "platform/Engine.h"

namespace engine {

Window::Window(Engine& engine, Config config) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::warn("window: cannot start video: ", SDL_GetError());
    return;
  }
  // Pads are optional: without the subsystem the keyboard still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::warn("window: no game controller support: ", SDL_GetError());
  else
    padsOn_ = true;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log::warn("window: cannot open a window: ", SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // The size to come back to from fullscreen; toggleFullscreen measures it again on the way in.
  windowedWidth_ = config.width;
  windowedHeight_ = config.height;
  if (config.fullscreen) toggleFullscreen();
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (padsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::isFullscreenKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  SDL_Keycode k = e.key.keysym.sym;
  // Key releases match as well, though handleEvent acts only on the key going down.
  return k == SDLK_F11 ||
         ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

void Window::toggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  // Measured before the switch; afterwards SDL could report the fullscreen size, and leaving would
  // restore that.
  if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_ && windowedWidth_ > 0 && windowedHeight_ > 0) {
    // Leaving fullscreen, the platform may keep counting the window at the display's size (and
    // the window's surface with it), so the view would be drawn at the fullscreen scale and
    // cropped until the next resize: the window's own size is set again.
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it is not known, which also falls back to 60.
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void Window::size(int& w, int& h) const {
  // Without a window both stay 0. With one, the size is in screen units, which on a high-density
  // display can be fewer than the pixels drawn.
  w = 0;
  h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::beginFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    engine_.forEachModule([&](EngineModule& m) { m.handleEvent(e); });
  }
}

void Window::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.quit();
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats, which would flip fullscreen back and forth.
      if (e.key.repeat) break;
      if (isFullscreenKey(e)) toggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.setApplicationPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.setApplicationPaused(false);
      break;
    default:
      break;
  }
}

}  // namespace engine
