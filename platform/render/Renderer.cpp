#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/MotionSmoothing.h"
#include "platform/render/Renderable.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The view's place in an output of w x h pixels (y down), as Screen computes it for points.
SDL_Rect viewportPixels(int w, int h) {
  float fit = std::min(static_cast<float>(w) / kViewWidth, static_cast<float>(h) / kViewHeight);
  float s = fit >= 1.f ? std::floor(fit) : fit;
  int vw = static_cast<int>(kViewWidth * s), vh = static_cast<int>(kViewHeight * s);
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}
}  // namespace

struct Renderer::Impl {
  Engine& engine;
  Window* window;
  SDL_Surface* surface = nullptr;  // headless output
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* view = nullptr;  // the 640x360 composition
  bool hardware = false;
  bool dirty = true;  // headless: frames went by since the last composition
  Stats stats;
  std::vector<Renderable*> drawList;

  Impl(Engine& e, Window* w) : engine(e), window(w) {}
  ~Impl() {
    releaseAllTextures();
    ui::releaseTextTextures();
    if (view) SDL_DestroyTexture(view);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    setLiveRenderer(nullptr);
  }

  void outputSize(int& w, int& h) const {
    if (surface) {
      w = surface->w;
      h = surface->h;
    } else if (renderer) {
      SDL_GetRendererOutputSize(renderer, &w, &h);
    } else {
      w = kViewWidth;
      h = kViewHeight;
    }
  }

  void updateScreenSize() {
    int w = 0, h = 0;
    if (window && window->ok())
      window->size(w, h);
    else
      outputSize(w, h);
    if (w > 0 && h > 0) Screen::setSize(w, h);
  }

  void compose() {
    if (!renderer) return;
    stats = {};
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::black();
    if (view) SDL_SetRenderTarget(renderer, view);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(clamp01(bg.r) * 255),
                           static_cast<Uint8>(clamp01(bg.g) * 255),
                           static_cast<Uint8>(clamp01(bg.b) * 255), 255);
    SDL_RenderClear(renderer);
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.stats = &stats;
    if (cam) {
      Rect v = cam->viewRect();
      // The view is laid on whole pixels so that everything in it moves by whole pixels.
      float px = std::floor(v.x * kPixelsPerUnit + 0.5f) / kPixelsPerUnit;
      float py = std::floor(v.y * kPixelsPerUnit + 0.5f) / kPixelsPerUnit;
      ctx.view = {px, py, v.w, v.h};
      drawWorld(ctx);
    }
    ctx.view = {};
    ui::drawCanvases(ctx, engine);
    if (view) {
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      int w = 0, h = 0;
      outputSize(w, h);
      SDL_Rect dst = viewportPixels(w, h);
      SDL_RenderCopy(renderer, view, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    dirty = false;
  }

  void drawWorld(DrawContext& ctx) {
    Scene* scenes[2] = {&engine.persistentScene(), &engine.scene()};
    ctx.smoothing.clear();
    for (Scene* s : scenes)
      if (auto* steps = s->findExtension<MotionSmoothingSteps>())
        steps->offsets(engine.time().fixedStepAlpha, ctx.smoothing);
    drawList.clear();
    for (Renderable* r : VisibilityPass::all()) {
      if (r->isDestroyed() || !r->isActiveAndEnabled()) continue;
      Scene* s = &r->gameObject().scene();
      if (s != scenes[0] && s != scenes[1]) continue;
      if (!r->worldBounds().overlaps(ctx.view)) continue;
      drawList.push_back(r);
    }
    std::sort(drawList.begin(), drawList.end(), [](const Renderable* a, const Renderable* b) {
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->creationIndex() < b->creationIndex();
    });
    for (Renderable* r : drawList) r->draw(ctx);
    stats.renderers = drawList.size();
  }
};

Renderer::Renderer(Engine& engine, Window* window, Config config)
    : impl_(std::make_unique<Impl>(engine, window)) {
  g_renderer = this;
  // Nearest-neighbour everywhere: pixel art.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (window && window->ok()) {
    impl_->renderer = SDL_CreateRenderer(
        window->sdlWindow(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (impl_->renderer) {
      impl_->hardware = true;
    } else {
      log::info("render: no hardware renderer (", SDL_GetError(), "); drawing in software");
      impl_->renderer = SDL_CreateRenderer(window->sdlWindow(), -1, SDL_RENDERER_SOFTWARE);
    }
  } else {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, config.width),
                                                    std::max(1, config.height), 32, kFormat);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  }
  if (!impl_->renderer) {
    log::warn("render: cannot create a renderer: ", SDL_GetError(), "; nothing is drawn");
    return;
  }
  setLiveRenderer(impl_->renderer);
  impl_->view = SDL_CreateTexture(impl_->renderer, kFormat, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                  kViewHeight);
  if (!impl_->view) {
    // Without render targets the renderer scales every draw itself.
    log::info("render: no render targets (", SDL_GetError(), "); scaling each draw");
    SDL_RenderSetLogicalSize(impl_->renderer, kViewWidth, kViewHeight);
    SDL_RenderSetIntegerScale(impl_->renderer, SDL_TRUE);
  }
  impl_->updateScreenSize();
  engine.persistentScene().extension<VisibilityPass>();
  engine.scene().extension<VisibilityPass>();
}

Renderer::~Renderer() {
  impl_.reset();
  if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::get() { return g_renderer; }
bool Renderer::ok() const { return impl_->renderer != nullptr; }
bool Renderer::hardware() const { return impl_->hardware; }
const Renderer::Stats& Renderer::lastFrameStats() const { return impl_->stats; }

void Renderer::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
    impl_->updateScreenSize();
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) impl_->dirty = true;
}

void Renderer::render(Scene&, Scene&) {
  if (impl_->surface) {
    impl_->dirty = true;  // headless: composed when a screenshot asks for it
    return;
  }
  impl_->compose();
}

void Renderer::composeFrame() { impl_->compose(); }

bool Renderer::readPixel(int x, int y, unsigned char rgba[4]) {
  if (!impl_->renderer || x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return false;
  if (impl_->dirty) impl_->compose();
  if (impl_->view) SDL_SetRenderTarget(impl_->renderer, impl_->view);
  SDL_Rect r{x, y, 1, 1};
  Uint32 pixel = 0;
  int rc = SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
  if (impl_->view) SDL_SetRenderTarget(impl_->renderer, nullptr);
  if (rc != 0) return false;
  // ABGR8888 packs as R, G, B, A bytes in memory on little-endian machines.
  std::memcpy(rgba, &pixel, 4);
  return true;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
  if (!impl_->renderer) return false;
  if (impl_->dirty) impl_->compose();
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  if (impl_->view) SDL_SetRenderTarget(impl_->renderer, impl_->view);
  int rc = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels,
                                shot->pitch);
  if (impl_->view) SDL_SetRenderTarget(impl_->renderer, nullptr);
  bool saved = rc == 0 && IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (!saved) log::warn("screenshot: cannot write ", file.string(), ": ", SDL_GetError());
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace engine
