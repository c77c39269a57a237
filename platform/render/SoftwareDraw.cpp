/*
 * Carries out a recorded draw list on a 32-bit ARGB surface in memory. Clears, fills and upright
 * copies are written straight to the pixels, while turned copies and geometry go through SDL's
 * renderer, which draws into the same surface. Commands run in list order, so each renderer call
 * is flushed before the next direct write; otherwise queued drawing would land on top of later
 * commands. The clip is therefore kept twice, as a box for the direct writes and in the renderer.
 * Copies work row by row: gather, tint, then store or blend.
 */
#include "platform/render/SoftwareDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 just past the last pixel
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Boxes that do not meet give crossed edges: columns 0 to 10 and 20 to 30 yield 20 to 10, which
// empty() reports because it tests with <=.
Box intersect(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Halves round up for negative values too, where a plain cast would go towards zero. Callers round
// edges rather than widths, so neighbours sharing an edge meet without a gap: 10.4 plus a width of
// 5.3 covers 10 up to 16.
int toPixel(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

uint32_t* rowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                     static_cast<size_t>(y) * s->pitch);
}

constexpr uint32_t kOpaque = 0xff000000u;

// An ARGB pixel over a view pixel with coverage `a` (1-254), as the software renderer blends.
inline uint32_t over(uint32_t s, uint32_t d, uint32_t a) {
  // Red and blue share one multiplication, 16 bits apart. A source darker than the view wraps
  // around in unsigned arithmetic and the masks drop the excess. For source 200, view 100 and a =
  // 128, the step is 100 * 128 >> 8 = 50, giving 150.
  uint32_t rb = d & 0xff00ffu, g = d & 0xff00u;
  rb = (rb + (((s & 0xff00ffu) - rb) * a >> 8)) & 0xff00ffu;
  g = (g + (((s & 0xff00u) - g) * a >> 8)) & 0xff00u;
  return rb | g | kOpaque;  // the view is opaque
}

// A draw's tint: colour channels and alpha scaled by about c / 255 ((c + 1) / 256: 255 keeps a
// channel as it is, 0 clears it).
struct Tint {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  // The AND is 255 only when all three channels are.
  bool colour() const { return (r & g & b) != 255; }
  uint32_t apply(uint32_t p) const {
    return (((p >> 24) * (a + 1)) >> 8) << 24 | (((p >> 16) & 0xffu) * (r + 1) >> 8) << 16 |
           (((p >> 8) & 0xffu) * (g + 1) >> 8) << 8 | ((p & 0xffu) * (b + 1) >> 8);
  }
};

// The row tinted: colour channels and alpha scaled (by (c + 1) / 256, which keeps 255 and 0).
void tintRow(const uint32_t* s, uint32_t* out, int n, const Tint& t) {
  // The counter is shared, so the plain loop finishes the last pixels the vector loop leaves.
  // Input and output may be the same row, which copy() relies on: each group is loaded before it
  // is stored.
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Factors are listed from the highest lane down, matching B, G, R, A bytes in memory. The
  // largest product, 255 * 256 = 65280, still fits 16 unsigned bits.
  const __m128i f = _mm_set_epi16(static_cast<int16_t>(t.a + 1), static_cast<int16_t>(t.r + 1),
                                  static_cast<int16_t>(t.g + 1), static_cast<int16_t>(t.b + 1),
                                  static_cast<int16_t>(t.a + 1), static_cast<int16_t>(t.r + 1),
                                  static_cast<int16_t>(t.g + 1), static_cast<int16_t>(t.b + 1));
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), f), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), f), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = t.apply(s[i]);
}

#if defined(__SSE2__)
// Four pixels at a time: wholly clear ones are skipped and wholly solid ones stored, the rest
// blended in 16-bit lanes as (s * a + d * (256 - a)) >> 8, which never leaves 16 bits.
int blendFour(const uint32_t* s, uint32_t* d, int n) {
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i k256 = _mm_set1_epi16(256);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i a = _mm_srli_epi32(p, 24);
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
    if (clear == 0xffff) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), p);
      continue;
    }
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // The alpha of each pixel in all four of its lanes, 255 taken as 256 so that solid pixels
    // among see-through ones come out exactly.
    const __m128i w = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
    // The weight, for example 129 for an alpha of 128, is copied to the upper half of its pixel
    // and then doubled by the unpacks, so each colour lane has its own. Source 200 over 100 gives
    // (200 * 129 + 100 * 127) >> 8 = 150.
    __m128i a2 = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    __m128i sLo = _mm_unpacklo_epi8(p, zero), sHi = _mm_unpackhi_epi8(p, zero);
    __m128i dLo = _mm_unpacklo_epi8(q, zero), dHi = _mm_unpackhi_epi8(q, zero);
    __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(k256, aLo))),
        8);
    __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(k256, aHi))),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
  // The number of pixels dealt with, a multiple of four; blendSpan() continues from there.
  return i;
}
#endif

void blendSpan(const uint32_t* s, uint32_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  i = blendFour(s, d, n);
#endif
  for (; i < n; ++i) {
    const uint32_t p = s[i], a = p >> 24;
    // Solid pixels are stored directly because over() would darken them slightly: 255 over 0 with
    // a = 255 gives 254.
    if (a == 255)
      d[i] = p;
    else if (a != 0)
      d[i] = over(p, d[i], a);
  }
}

// Borrows the list, renderer and surface for a single run. The surface must stay locked throughout
// if it needs locking, as its pixels are written directly.
class Blitter {
 public:
  Blitter(const DrawList& list, SDL_Renderer* renderer, SDL_Surface* view)
      : list_(list),
        renderer_(renderer),
        view_(view),
        whole_{0, 0, view->w, view->h},
        clip_(whole_) {}

  void run() {
    for (const DrawCommand& c : list_.commands()) {
      switch (c.kind) {
        case DrawCommand::Kind::Clear:
          // A clear covers the whole view whatever clip is set, and ignores the colour's alpha.
          fill(whole_, c.color, false);
          break;
        case DrawCommand::Kind::Copy:
          if (!c.pixels) break;
          // Full turns such as 360 or -720 count as upright and take the direct path, which still
          // honours the flips.
          if (c.transformed && std::fmod(c.angle, 360.f) != 0)
            turnedCopy(c);
          else
            copy(c);
          break;
        case DrawCommand::Kind::Fill: {
          Box b{toPixel(c.dst[0]), toPixel(c.dst[1]), toPixel(c.dst[0] + c.dst[2]),
                toPixel(c.dst[1] + c.dst[3])};
          fill(intersect(b, clip_), c.color, true);
          break;
        }
        case DrawCommand::Kind::Geometry:
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(renderer_, nullptr, list_.vertices() + c.firstVertex,
                             static_cast<int>(c.vertexCount), list_.indices() + c.firstIndex,
                             static_cast<int>(c.indexCount));
          SDL_RenderFlush(renderer_);
          break;
        case DrawCommand::Kind::Clip:
          setClip(c);
          break;
      }
    }
    // The renderer outlives this object, so a clip left on it would cut the next frame's drawing.
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
  }

 private:
  void setClip(const DrawCommand& c) {
    // A negative width means no clip.
    clipped_ = c.src[2] >= 0;
    if (!clipped_) {
      clip_ = whole_;
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    // Cut to the view because the direct writes do no bounds checks of their own. The renderer
    // gets the uncut rectangle below.
    clip_ = intersect(whole_, {c.src[0], c.src[1], c.src[0] + c.src[2], c.src[1] + c.src[3]});
    SDL_Rect r{c.src[0], c.src[1], c.src[2], c.src[3]};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  // The box must already lie within the view. Without blending the colour counts as solid.
  void fill(Box b, const std::array<uint8_t, 4>& colour, bool blend) {
    if (b.empty()) return;
    const uint32_t a = blend ? colour[3] : 255;
    if (a == 0) return;
    const uint32_t p = kOpaque | static_cast<uint32_t>(colour[0]) << 16 |
                       static_cast<uint32_t>(colour[1]) << 8 | colour[2];
    for (int y = b.y0; y < b.y1; ++y) {
      uint32_t* d = rowOf(view_, y);
      if (a == 255)
        std::fill(d + b.x0, d + b.x1, p);
      else
        for (int x = b.x0; x < b.x1; ++x) d[x] = over(p, d[x], a);
    }
  }

  // The source cell within its picture (the part of it that lies on the picture, as the
  // renderer takes it); false when none does.
  static bool sourceCell(const DrawCommand& c, Box& s) {
    // The destination is not shrunk to match: a 16-pixel cell starting at 56 in a picture 64 wide
    // keeps 8 pixels, which are then stretched over the whole destination.
    s = intersect({c.src[0], c.src[1], c.src[0] + c.src[2], c.src[1] + c.src[3]},
                  {0, 0, c.pixels->w, c.pixels->h});
    return !s.empty();
  }

  void copy(const DrawCommand& c) {
    Box s;
    if (!sourceCell(c, s)) return;
    const Box d{toPixel(c.dst[0]), toPixel(c.dst[1]), toPixel(c.dst[0] + c.dst[2]),
                toPixel(c.dst[1] + c.dst[3])};
    const Box b = intersect(d, clip_);
    // The widths of d are divisors below, so they must not be zero. d itself stays unclipped,
    // because source positions are counted from its corner.
    if (d.empty() || b.empty()) return;
    const int sw = s.x1 - s.x0, sh = s.y1 - s.y0, dw = d.x1 - d.x0, dh = d.y1 - d.y0;
    const bool flipX = c.transformed && (c.flip & SDL_FLIP_HORIZONTAL);
    const bool flipY = c.transformed && (c.flip & SDL_FLIP_VERTICAL);
    const bool scaled = sw != dw || sh != dh;
    // A colour tint does not rule this out: with a tint alpha of 255 the pixels' own alpha is
    // unchanged, so they can be stored without blending.
    const bool copyOnly = c.opaque && c.color[3] == 255;
    const Tint t{c.color[0], c.color[1], c.color[2], c.color[3]};
    const bool tinted = t.colour() || t.a != 255;
    const int n = b.x1 - b.x0;
    // A scaled copy samples each view pixel's centre, stepping through the source in 16.16
    // fixed point.
    const int64_t stepX = (static_cast<int64_t>(sw) << 16) / dw;
    const int64_t stepY = (static_cast<int64_t>(sh) << 16) / dh;
    // Enlarging 16 pixels to 32 gives a step of 32768, half a pixel. View column 5 samples (5 *
    // 32768 + 16384) >> 16 = 2, and the clamp keeps the last sample inside the cell.
    for (int y = b.y0; y < b.y1; ++y) {
      int v = scaled ? std::min(sh - 1, static_cast<int>(((y - d.y0) * stepY + stepY / 2) >> 16))
                     : y - d.y0;
      if (flipY) v = sh - 1 - v;
      const uint32_t* src = rowOf(c.pixels, s.y0 + v) + s.x0;
      uint32_t* dst = rowOf(view_, y) + b.x0;
      // Skips source pixels cut off at the left: a destination starting at -3 begins with source
      // pixel 3. Scaled or mirrored rows replace this pointer below.
      const uint32_t* from = src + (b.x0 - d.x0);
      if (scaled || flipX) {
        // The row's source pixels gathered in view order, then drawn as a plain row.
        row_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          int u = b.x0 + i - d.x0;
          if (scaled) u = std::min(sw - 1, static_cast<int>((u * stepX + stepX / 2) >> 16));
          row_[static_cast<size_t>(i)] = src[flipX ? sw - 1 - u : u];
        }
        from = row_.data();
      }
      if (tinted) {
        // If the row was gathered above it already has n pixels, so this resize moves nothing and
        // from stays valid.
        row_.resize(static_cast<size_t>(n));
        tintRow(from, row_.data(), n, t);
        from = row_.data();
      }
      if (copyOnly)
        std::memcpy(dst, from, static_cast<size_t>(n) * 4);
      else
        blendSpan(from, dst, n);
    }
  }

  // A turned copy goes through the renderer, from a texture of just its cell.
  void turnedCopy(const DrawCommand& c) {
    Box s;
    if (!sourceCell(c, s)) return;
    // Only a header over the picture's own pixels, hence the picture's pitch. The texture takes a
    // copy, so the header can be freed at once.
    SDL_Surface* cell =
        SDL_CreateRGBSurfaceWithFormatFrom(rowOf(c.pixels, s.y0) + s.x0, s.x1 - s.x0, s.y1 - s.y0,
                                           32, c.pixels->pitch, c.pixels->format->format);
    SDL_Texture* tex = cell ? SDL_CreateTextureFromSurface(renderer_, cell) : nullptr;
    if (cell) SDL_FreeSurface(cell);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, c.color[0], c.color[1], c.color[2]);
    SDL_SetTextureAlphaMod(tex, c.color[3]);
    // Only quarter turns may overwrite; at other angles the turned cell no longer fills its
    // upright outline and has to blend.
    bool copyOnly = c.opaque && c.color[3] == 255 && std::fmod(c.angle, 90.f) == 0;
    SDL_SetTextureBlendMode(tex, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    SDL_FPoint center{c.center[0], c.center[1]};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, c.angle, c.hasCenter ? &center : nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(tex);
  }

  const DrawList& list_;
  SDL_Renderer* renderer_;
  SDL_Surface* view_;
  const Box whole_;
  Box clip_;
  bool clipped_ = false;
  // Scratch for one gathered or tinted row, kept between copies to avoid allocating each time.
  std::vector<uint32_t> row_;
};

}  // namespace

void drawInSoftware(const DrawList& list, SDL_Renderer* renderer, SDL_Surface* view) {
  // If the lock fails, the view keeps its previous pixels.
  if (SDL_MUSTLOCK(view) && SDL_LockSurface(view) != 0) return;
  Blitter(list, renderer, view).run();
  if (SDL_MUSTLOCK(view)) SDL_UnlockSurface(view);
}

}  // namespace engine
