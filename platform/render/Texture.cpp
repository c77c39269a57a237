/*
 * Keeps one Texture per name and takes it from file to decoded surface to something a renderer can
 * draw. textureFromFile only registers a path; upload decodes on demand, then makes an SDL texture
 * for a GPU renderer or a surface in the view's format for a software one. It also records which
 * parts are fully opaque, which opaqueCell answers from later. The store holds the live renderer
 * too, and releaseUpload needs it to tell whether an SDL texture still exists. Releasing uploads
 * keeps the Texture objects, so pointers held by sprites stay valid and the next upload builds
 * them again.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "platform/Log.h"

namespace engine {

const uint32_t kViewPixelFormat = SDL_PIXELFORMAT_ARGB8888;

namespace {
// True when every pixel is opaque: such a picture is copied, not blended (several times faster in
// software).
bool opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // The scan reads pixels directly as 32-bit words, so other depths and surfaces that need locking
  // count as not opaque; that costs speed, not correctness, since they are then blended.
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

// The blocks of a picture with see-through pixels that have none (Texture::solidBlocks).
void findSolidBlocks(SDL_Surface* s, Texture& t) {
  t.solidBlocks.clear();
  t.blocksWide = t.blocksHigh = 0;
  if (!s->format->Amask || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return;
  constexpr int b = Texture::kSolidBlock;
  // Rounded up so that a partial block at the edge has an entry: a width of 20 gives 3 blocks, the
  // last covering 4 pixels.
  t.blocksWide = (s->w + b - 1) / b;
  t.blocksHigh = (s->h + b - 1) / b;
  // Blocks start as solid, and a single pixel below full alpha clears the one it lies in.
  t.solidBlocks.assign(static_cast<size_t>(t.blocksWide) * t.blocksHigh, 1);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<size_t>(y) * s->pitch);
    uint8_t* blocks = t.solidBlocks.data() + static_cast<size_t>(y / b) * t.blocksWide;
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) blocks[x / b] = 0;
  }
}

struct TextureStore {
  std::map<std::string, std::unique_ptr<Texture>> byName;
  SDL_Renderer* live = nullptr;
  // Frees surfaces only; SDL textures belong to their renderer and go through releaseUpload or
  // with that renderer.
  ~TextureStore() {
    for (auto& [name, t] : byName) {
      if (t->surface) SDL_FreeSurface(t->surface);
      if (t->pixels) SDL_FreeSurface(t->pixels);
    }
  }
};
TextureStore& store() {
  static TextureStore s;
  return s;
}
}  // namespace

Texture* textureFromFile(const std::string& file) {
  auto& slot = store().byName[file];
  if (!slot) {
    slot = std::make_unique<Texture>();
    slot->file = file;
  }
  return slot.get();
}

Texture* textureFromSurface(std::string name, SDL_Surface* surface) {
  auto& slot = store().byName[name];
  if (!slot) slot = std::make_unique<Texture>();
  // Reusing a name replaces the picture inside the same Texture, so sprites already pointing at it
  // show the new one. The software copy may share this surface, and releaseUpload drops that
  // second reference.
  if (slot->surface) SDL_FreeSurface(slot->surface);
  releaseUpload(*slot);
  slot->file = std::move(name);
  slot->surface = surface;
  slot->fromMemory = true;
  slot->loaded = surface != nullptr;
  slot->failed = surface == nullptr;
  slot->width = surface ? surface->w : 0;
  slot->height = surface ? surface->h : 0;
  return slot.get();
}

uint64_t nextTextureVersion() {
  static uint64_t last = 0;
  return ++last;
}

bool ensureDecoded(Texture& t) {
  // A file whose surface was freed after its upload passes this test and is decoded again, while a
  // picture from memory has no file to go back to.
  if (t.surface || (t.loaded && t.fromMemory)) return t.surface != nullptr;
  // A failed read is remembered, so a bad file is tried and logged once rather than on every draw.
  if (t.failed) return false;
  SDL_Surface* s = IMG_Load(t.file.c_str());
  if (!s) {
    t.failed = true;
    log::warn("render: cannot read image ", t.file, ": ", IMG_GetError());
    return false;
  }
  t.surface = s;
  t.width = s->w;
  t.height = s->h;
  t.loaded = true;
  return true;
}

namespace {
bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The picture in the view's format: drawn into a view of another format, every pixel of every
// copy would be converted (about seven times the cost of a plain copy).
SDL_Surface* inViewFormat(SDL_Surface* surface) {
  if (surface->format->format == kViewPixelFormat) {
    ++surface->refcount;  // shared; SDL_FreeSurface frees it with its last user
    return surface;
  }
  return SDL_ConvertSurfaceFormat(surface, kViewPixelFormat, 0);
}
}  // namespace

void releaseUpload(Texture& t) {
  // Destroying a renderer destroys its textures, so the pointer is only valid while its owner is
  // the live one. Surfaces do not depend on a renderer and are freed in either case.
  if (t.texture && t.owner == store().live) SDL_DestroyTexture(t.texture);
  if (t.pixels) SDL_FreeSurface(t.pixels);
  t.texture = nullptr;
  t.pixels = nullptr;
  t.owner = nullptr;
}

bool upload(Texture& t, SDL_Renderer* renderer) {
  if (t.owner == renderer && (t.texture || t.pixels)) return true;
  if (!renderer || !ensureDecoded(t)) return false;
  if (t.pixels) SDL_FreeSurface(t.pixels);
  t.pixels = nullptr;
  t.texture = nullptr;  // a texture of a renderer gone already went with it
  if (isSoftware(renderer))
    t.pixels = inViewFormat(t.surface);
  else if ((t.texture = SDL_CreateTextureFromSurface(renderer, t.surface)))
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  if (!t.texture && !t.pixels) {
    log::warn("render: cannot upload ", t.file, ": ", SDL_GetError());
    t.failed = true;
    return false;
  }
  t.owner = renderer;
  t.version = nextTextureVersion();
  // Both scans read the decoded surface and so must run before it is freed below. Old block data
  // of an opaque picture does no harm, as opaqueCell tests this flag first.
  t.opaque = opaque(t.surface);
  if (!t.opaque) findSolidBlocks(t.surface, t);
  if (!t.fromMemory) {
    // If pixels shares this surface, the call only lowers its count and the pixels live on.
    SDL_FreeSurface(t.surface);
    t.surface = nullptr;
  }
  return true;
}

bool opaqueCell(const Texture& t, int x, int y, int w, int h) {
  if (t.opaque) return true;
  if (t.solidBlocks.empty() || w <= 0 || h <= 0 || x < 0 || y < 0) return false;
  constexpr int b = Texture::kSolidBlock;
  // The last pixel decides the last block: x 6 and w 4 cover pixels 6 to 9, so blocks 0 and 1. A
  // see-through pixel beside the cell but in the same block also gives false, which only means
  // blending where a copy would do.
  const int bx1 = (x + w - 1) / b, by1 = (y + h - 1) / b;
  if (bx1 >= t.blocksWide || by1 >= t.blocksHigh) return false;
  for (int by = y / b; by <= by1; ++by)
    for (int bx = x / b; bx <= bx1; ++bx)
      if (!t.solidBlocks[static_cast<size_t>(by) * t.blocksWide + bx]) return false;
  return true;
}

// Must still name the renderer when releaseAllTextures runs, or its SDL textures are forgotten
// without being destroyed.
void setLiveRenderer(SDL_Renderer* renderer) { store().live = renderer; }
SDL_Renderer* liveRenderer() { return store().live; }

void releaseAllTextures() {
  for (auto& [name, t] : store().byName) releaseUpload(*t);
}

}  // namespace engine
