/*
 * Records each frame as a list of drawing commands, redraws the view only when that list differs
 * from the one the view holds, and shows it in the window. With a window, render() runs compose(),
 * which calls drawView() and then showSoftware() or showGpu(); headless, render() only sets dirty,
 * and readPixel() or saveScreenshot() composes on demand. The lists recording and onScreen swap
 * roles after each drawing. Two flags override the comparison: a false viewValid forces the view
 * to be redrawn, and forceShow forces the window to be repainted from it.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawList.h"
#include "platform/render/MotionSmoothing.h"
#include "platform/render/Renderable.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareDraw.h"
#include "platform/render/Texture.h"
#include "platform/render/ViewUpscale.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;
const Uint32 kFormat = kViewPixelFormat;
constexpr unsigned kGlRendererString = 0x1F01;  // GL_RENDERER

// The view's place in an output of w x h pixels (y down), as Screen computes it for points.
SDL_Rect viewportPixels(int w, int h) {
  // Scales of 1 and up are floored: 1600x900 fits 2.5 times, so the view becomes 1280x720 at
  // offset (160, 90). Below 1 the fraction is kept, since flooring would give 0 and an empty view:
  // 320x180 gives 0.5.
  float fit = std::min(static_cast<float>(w) / kViewWidth, static_cast<float>(h) / kViewHeight);
  float s = fit >= 1.f ? std::floor(fit) : fit;
  int vw = static_cast<int>(kViewWidth * s), vh = static_cast<int>(kViewHeight * s);
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

// The black bars around the view in an output of w x h: up to four rectangles.
int letterbox(int w, int h, const SDL_Rect& v, SDL_Rect bars[4]) {
  // The bars never overlap: the upper and lower ones span the full width, the side ones only the
  // view's height. Empty bars are left out, so a view that fills the output returns 0 and callers
  // skip the fill.
  int n = 0;
  auto add = [&](int x, int y, int bw, int bh) {
    if (bw > 0 && bh > 0) bars[n++] = {x, y, bw, bh};
  };
  add(0, 0, w, v.y);                        // above
  add(0, v.y + v.h, w, h - v.y - v.h);      // below
  add(0, v.y, v.x, v.h);                    // left
  add(v.x + v.w, v.y, w - v.x - v.w, v.h);  // right
  return n;
}

// The OpenGL driver's name when the renderer draws with OpenGL; empty otherwise.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six letters accepts the OpenGL ES renderers as well. The lookup below needs a
  // current OpenGL context, which creating the SDL renderer has just provided.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRendererString) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

// Owns the view surface, the SDL renderer and the view texture; the engine and window are borrowed
// and must outlive it. Software and headless modes use viewSurface, GPU mode uses view, and both
// are null when the GPU has no render targets.
struct Renderer::Impl {
  enum class Mode { Headless, Software, Gpu };
  Engine& engine;
  Window* window;
  Mode mode = Mode::Headless;
  int headlessWidth = 1280, headlessHeight = 720;
  SDL_Surface* viewSurface = nullptr;  // software and headless: the 640x360 view
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* view = nullptr;  // GPU: the 640x360 view
  bool vsync = false;
  bool dirty = true;       // headless: frames went by since the last composition
  bool forceShow = true;   // the window needs the whole picture again (resized, exposed...)
  bool presented = false;  // in the last frame
  uint64_t presents = 0;
  // Compared with the current output to notice a size change even without an event. Starting at 0
  // makes the first frame count as new output.
  int outW = 0, outH = 0;  // output size of the last present
  // Kept only to compare addresses: SDL owns the window surface and may replace it when the window
  // is resized.
  SDL_Surface* lastWindowSurface = nullptr;
  SDL_Rect shownViewport{0, 0, 0, 0};
  Stats stats;
  std::vector<Renderable*> drawList;
  DrawList recording, onScreen;  // this frame's drawing; what the view holds
  bool viewValid = false;

  Impl(Engine& e, Window* w) : engine(e), window(w) {}
  // Order matters: textures belong to the renderer and must go before it, and the software
  // renderer draws into viewSurface, so the surface is freed after it.
  ~Impl() {
    releaseAllTextures();
    ui::releaseTextTextures();
    if (view) SDL_DestroyTexture(view);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (viewSurface) SDL_FreeSurface(viewSurface);
    setLiveRenderer(nullptr);
  }

  bool createSoftware() {
    viewSurface = SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, kFormat);
    if (viewSurface) renderer = SDL_CreateSoftwareRenderer(viewSurface);
    return renderer != nullptr;
  }

  void createWindowed(RenderBackend backend) {
    // Only Auto is talked out of OpenGL by these checks. An explicit GPU choice goes straight to
    // creating the renderer, and still ends in software if SDL cannot make one.
    if (backend == RenderBackend::Auto) {
      const char* why = !machineHasGpuDevice() ? "no graphics device"
                        : onXServerWithoutDirectRendering(window->sdlWindow())
                            ? "the display has no direct rendering"
                            : nullptr;
      if (why) {
        log::info("render: ", why, "; drawing in software (", kRendererVariable,
                  "=gpu or --renderer gpu tries OpenGL)");
        backend = RenderBackend::Software;
      }
    }
    if (backend != RenderBackend::Software) {
      renderer = SDL_CreateRenderer(
          window->sdlWindow(), -1,
          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
      if (!renderer) {
        log::info("render: no hardware renderer (", SDL_GetError(), "); drawing in software");
      } else if (std::string gl = glRendererName(renderer);
                 backend == RenderBackend::Auto && isSoftwareRasterizer(gl)) {
        log::info("render: OpenGL runs on the CPU (", gl, "); drawing in software (",
                  kRendererVariable, "=gpu or --renderer gpu keeps OpenGL)");
        // The renderer goes first because its OpenGL context lives in the library unloaded below.
        // Null also lets createSoftware() fill the pointer again.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        SDL_GL_UnloadLibrary();  // the software rasterizer's memory goes with it
      } else {
        mode = Mode::Gpu;
        SDL_RendererInfo info;
        // Taken from what the renderer reports, not from what was asked for, since vsync can be
        // refused.
        vsync = SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        return;
      }
    }
    mode = Mode::Software;
    // The window's pixels go to the display as they are; an OpenGL texture in between would
    // bring back the cost this path avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint has to be in place before showSoftware() first asks for the window surface, because
    // SDL decides then how that surface reaches the display.
    createSoftware();
  }

  // A window reporting a zero size leaves Screen at its last usable size. Without a usable window
  // the configured headless size applies.
  void updateScreenSize() {
    int w = headlessWidth, h = headlessHeight;
    if (window && window->ok()) window->size(w, h);
    if (w > 0 && h > 0) Screen::setSize(w, h);
  }

  void record() {
    // The counts are gathered while recording, so they describe the latest recorded frame even
    // when it matched the view and was not drawn.
    stats = {};
    recording.clear();
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::black();
    DrawCommand clear;
    // Channels are clamped and then truncated, so 0.5 becomes 127. Alpha is fixed at 255 because
    // the view is opaque; without a camera the background is black and only the interface follows.
    clear.color = {static_cast<uint8_t>(clamp01(bg.r) * 255),
                   static_cast<uint8_t>(clamp01(bg.g) * 255),
                   static_cast<uint8_t>(clamp01(bg.b) * 255), 255};
    recording.add(clear);
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.list = &recording;
    ctx.stats = &stats;
    if (cam) {
      Rect v = cam->viewRect();
      // The view is laid on whole pixels so that everything in it moves by whole pixels.
      float px = std::floor(v.x * kPixelsPerUnit + 0.5f) / kPixelsPerUnit;
      float py = std::floor(v.y * kPixelsPerUnit + 0.5f) / kPixelsPerUnit;
      // At 16 pixels per unit an x of 3.47 is 55.52 pixels, which rounds to 56 and gives 3.5. Only
      // the corner is snapped; the size stays as the camera gave it.
      ctx.view = {px, py, v.w, v.h};
      drawWorld(ctx);
    }
    ctx.view = {};
    ui::drawCanvases(ctx, engine);
    recording.dropCoveredClear(kViewWidth, kViewHeight);
  }

  // Records the frame and draws it into the view if it differs from what the view holds. True
  // when the view changed.
  bool drawView() {
    record();
    // Equal lists are taken to mean equal pixels. The unused recording needs no tidying, as the
    // next record() clears it.
    if (viewValid && recording == onScreen) return false;
    if (viewSurface) {
      drawInSoftware(recording, renderer, viewSurface);
    } else {
      // Without a view texture the commands go straight to the window's back buffer, which
      // showGpu() then presents without a copy.
      if (view) SDL_SetRenderTarget(renderer, view);
      recording.replay(renderer);
      if (view) SDL_SetRenderTarget(renderer, nullptr);
    }
    // Swapping avoids copying the list; the old one becomes the next frame's recording and keeps
    // its storage.
    std::swap(recording, onScreen);
    viewValid = true;
    return true;
  }

  void compose() {
    if (!renderer) return;
    bool changed = drawView();
    // The view is current from here on, even if nothing had to be drawn. Clearing presented before
    // the show step lets its early returns stand for "not shown". Headless mode takes neither
    // branch, so its result stays in viewSurface.
    dirty = false;
    presented = false;
    if (mode == Mode::Software)
      showSoftware(changed);
    else if (mode == Mode::Gpu)
      showGpu(changed);
  }

  void showSoftware(bool changed) {
    SDL_Window* win = window->sdlWindow();
    // Fetched anew each frame, since a pointer kept across a resize could be stale.
    SDL_Surface* out = SDL_GetWindowSurface(win);
    if (!out) {
      static bool reported = false;
      if (!reported) log::warn("render: no window surface: ", SDL_GetError());
      reported = true;
      return;
    }
    bool newOutput = out != lastWindowSurface || out->w != outW || out->h != outH;
    if (!changed && !newOutput && !forceShow) return;
    SDL_Rect dst = viewportPixels(out->w, out->h);
    // Bars stay in the window surface from frame to frame, so they are painted again only when the
    // surface or its size changed, or a full repaint was asked for.
    if (newOutput || forceShow) {
      SDL_Rect bars[4];
      int n = letterbox(out->w, out->h, dst, bars);
      if (n > 0) SDL_FillRects(out, bars, n, SDL_MapRGB(out->format, 0, 0, 0));
      updateScreenSize();
    }
    // Returning here leaves the recorded output size and forceShow untouched, so a full repaint
    // that was due is tried again next frame.
    if (!upscaleView(viewSurface, out, dst)) {
      log::warn("render: cannot show the view: ", SDL_GetError());
      return;
    }
    SDL_UpdateWindowSurface(win);
    lastWindowSurface = out;
    outW = out->w;
    outH = out->h;
    shownViewport = dst;
    forceShow = false;
    presented = true;
    ++presents;
  }

  void showGpu(bool changed) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    bool newOutput = w != outW || h != outH;
    if (newOutput) {
      // The renderer's viewport follows resize events; one missed (leaving fullscreen) would leave
      // it at the old size, drawing enlarged and cropped.
      SDL_RenderSetViewport(renderer, nullptr);
      updateScreenSize();
    }
    if (!changed && !newOutput && !forceShow) return;
    SDL_Rect dst = viewportPixels(w, h);
    if (view) {
      SDL_Rect bars[4];
      int n = letterbox(w, h, dst, bars);
      // The back buffer is undefined after a present, so unlike in software mode the bars are
      // painted for every shown frame. Together with the view they cover the whole output, which
      // makes a separate clear needless.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      if (n > 0) SDL_RenderFillRects(renderer, bars, n);
      SDL_RenderCopy(renderer, view, nullptr, &dst);
    } else {
      // Without render targets the frame was drawn straight to the window: draw it again, as a
      // present leaves the back buffer undefined.
      if (!changed) onScreen.replay(renderer);
    }
    SDL_RenderPresent(renderer);
    outW = w;
    outH = h;
    shownViewport = dst;
    forceShow = false;
    presented = true;
    ++presents;
  }

  void drawWorld(DrawContext& ctx) {
    Scene* scenes[2] = {&engine.persistentScene(), &engine.scene()};
    // Cleared once before the loop, because both scenes add their offsets to the same collection.
    ctx.smoothing.clear();
    for (Scene* s : scenes)
      if (auto* steps = s->findExtension<MotionSmoothingSteps>())
        steps->offsets(engine.time().fixedStepAlpha, ctx.smoothing);
    drawList.clear();
    // The list spans all scenes, so renderers outside the two being drawn are dropped here. The
    // destroyed and disabled checks come first, so that only live renderers are asked for their
    // scene and bounds.
    for (Renderable* r : VisibilityPass::all()) {
      if (r->isDestroyed() || !r->isActiveAndEnabled()) continue;
      Scene* s = &r->gameObject().scene();
      if (s != scenes[0] && s != scenes[1]) continue;
      if (!r->worldBounds().overlaps(ctx.view)) continue;
      drawList.push_back(r);
    }
    // std::sort may reorder equal elements, so creation order is the final tie-break. Without it
    // overlapping sprites of the same layer and order could swap between frames, and a still scene
    // could record differently each time.
    std::sort(drawList.begin(), drawList.end(), [](const Renderable* a, const Renderable* b) {
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->creationIndex() < b->creationIndex();
    });
    for (Renderable* r : drawList) r->draw(ctx);
    stats.renderers = drawList.size();
  }

  // Reads view pixels as ABGR8888 (R, G, B, A bytes).
  bool readView(const SDL_Rect* r, void* pixels, int pitch) {
    // SDL reads from the current render target, so the view texture is bound for the read and the
    // window restored afterwards. In software and headless modes the renderer already targets
    // viewSurface. A null rectangle reads the whole view.
    if (view) SDL_SetRenderTarget(renderer, view);
    int rc = SDL_RenderReadPixels(renderer, r, SDL_PIXELFORMAT_ABGR8888, pixels, pitch);
    if (view) SDL_SetRenderTarget(renderer, nullptr);
    return rc == 0;
  }
};

Renderer::Renderer(Engine& engine, Window* window, Config config)
    : impl_(std::make_unique<Impl>(engine, window)) {
  g_renderer = this;
  // At least 1, because updateScreenSize() ignores sizes of zero or less.
  impl_->headlessWidth = std::max(1, config.width);
  impl_->headlessHeight = std::max(1, config.height);
  // Nearest-neighbour everywhere: pixel art.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (window && window->ok()) {
    impl_->createWindowed(config.backend);
  } else {
    impl_->createSoftware();
  }
  if (!impl_->renderer) {
    log::warn("render: cannot create a renderer: ", SDL_GetError(), "; nothing is drawn");
    return;
  }
  // Announced only now that the choice is final: createWindowed() may have destroyed a first
  // renderer on its way to software.
  setLiveRenderer(impl_->renderer);
  if (impl_->mode == Impl::Mode::Gpu) {
    impl_->view = SDL_CreateTexture(impl_->renderer, kFormat, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                    kViewHeight);
    if (!impl_->view) {
      // Without render targets the renderer scales every draw itself.
      log::info("render: no render targets (", SDL_GetError(), "); scaling each draw");
      // SDL then maps 640x360 coordinates onto the window itself, with whole-number scaling to
      // match viewportPixels().
      SDL_RenderSetLogicalSize(impl_->renderer, kViewWidth, kViewHeight);
      SDL_RenderSetIntegerScale(impl_->renderer, SDL_TRUE);
    }
  }
  log::info("render: drawing with ", kind(), impl_->vsync ? " (vsync)" : "");
  impl_->updateScreenSize();
  engine.persistentScene().extension<VisibilityPass>();
  engine.scene().extension<VisibilityPass>();
}

Renderer::~Renderer() {
  impl_.reset();
  // The check keeps a newer renderer registered if one was created before this one was destroyed.
  if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::get() { return g_renderer; }
bool Renderer::ok() const { return impl_->renderer != nullptr; }
bool Renderer::hardware() const { return impl_->mode == Impl::Mode::Gpu; }
std::string_view Renderer::kind() const {
  switch (impl_->mode) {
    case Impl::Mode::Gpu:
      return "gpu";
    case Impl::Mode::Software:
      return "software";
    case Impl::Mode::Headless:
      break;
  }
  return "headless";
}
// Both parts are needed: with vsync on, a frame that was not shown did not wait, so the caller
// cannot rely on it for pacing.
bool Renderer::presentWaitedForDisplay() const { return impl_->presented && impl_->vsync; }
bool Renderer::presentedLastFrame() const { return impl_->presented; }
uint64_t Renderer::presentCount() const { return impl_->presents; }
const Renderer::Stats& Renderer::lastFrameStats() const { return impl_->stats; }
void Renderer::lastViewport(int out[4]) const {
  const SDL_Rect& r = impl_->shownViewport;
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.w;
  out[3] = r.h;
}

void Renderer::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        // Updated here as well as in the show step, which runs after recording: this way the next
        // frame is already laid out for the new size.
        impl_->updateScreenSize();
        impl_->forceShow = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
        impl_->forceShow = true;
        break;
      default:
        break;
    }
  }
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    impl_->dirty = true;
    impl_->viewValid = false;  // the view texture's pixels are gone
    impl_->forceShow = true;
  }
}

void Renderer::render(Scene&, Scene&) {
  if (impl_->mode == Impl::Mode::Headless) {
    impl_->dirty = true;  // headless: composed when a screenshot asks for it
    return;
  }
  impl_->compose();
}

void Renderer::composeFrame() { impl_->compose(); }

bool Renderer::readPixel(int x, int y, unsigned char rgba[4]) {
  if (!impl_->renderer || x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return false;
  // With a window dirty is normally false after the first frame, so the read costs nothing extra;
  // headless, the first read after a render() composes and later ones reuse the result.
  if (impl_->dirty) impl_->compose();
  SDL_Rect r{x, y, 1, 1};
  Uint32 pixel = 0;
  if (!impl_->readView(&r, &pixel, 4)) return false;
  // ABGR8888 packs as R, G, B, A bytes in memory on little-endian machines.
  std::memcpy(rgba, &pixel, 4);
  return true;
}

bool Renderer::readWindowPixel(int x, int y, unsigned char rgba[4]) {
  if (impl_->mode != Impl::Mode::Software) return false;
  SDL_Surface* out = SDL_GetWindowSurface(impl_->window->sdlWindow());
  if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h || out->format->BytesPerPixel != 4)
    return false;
  Uint32 p = 0;
  // Rows are located by pitch, since they may be wider than the visible pixels. SDL_GetRGBA then
  // unpacks by the surface's own format, so any 32-bit layout works.
  std::memcpy(&p, static_cast<const uint8_t*>(out->pixels) + y * out->pitch + x * 4, 4);
  SDL_GetRGBA(p, out->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  return true;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
  if (!impl_->renderer) return false;
  if (impl_->dirty) impl_->compose();
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  // The surface has the same ABGR8888 format that readView() writes, so no conversion is needed. A
  // failed read skips the PNG, and the surface is freed either way.
  bool saved = impl_->readView(nullptr, shot->pixels, shot->pitch) &&
               IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (!saved) log::warn("screenshot: cannot write ", file.string(), ": ", SDL_GetError());
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace engine
