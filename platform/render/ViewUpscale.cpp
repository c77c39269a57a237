/*
 * Enlarges one surface into a rectangle of another by one of two routes. Pixels are written
 * directly, under a lock where the surface needs one, when the rectangle is an exact multiple of
 * the view, lies inside the output and the colour masks match. A factor of 2 then goes through
 * doubleRow, other factors through a plain loop and row copies. Everything else is left to
 * SDL_BlitScaled.
 */
#include "platform/render/ViewUpscale.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {
// One view row into two window rows, each pixel twice. The window's surface is far bigger than
// the caches: streaming stores write it without reading it in first.
void doubleRow(const uint32_t* src, int n, uint32_t* row0, uint32_t* row1) {
  int x = 0;
#if defined(__SSE2__)
  // The streaming stores below fault on addresses that are not 16-byte aligned; if either row is
  // off, the last loop does the whole row.
  if (reinterpret_cast<uintptr_t>(row0) % 16 == 0 && reinterpret_cast<uintptr_t>(row1) % 16 == 0) {
    for (; x + 4 <= n; x += 4) {
      __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      // Pixels A B C D become A A B B in lo and C C D D in hi.
      __m128i lo = _mm_unpacklo_epi32(p, p), hi = _mm_unpackhi_epi32(p, p);
      _mm_stream_si128(reinterpret_cast<__m128i*>(row0 + 2 * x), lo);
      _mm_stream_si128(reinterpret_cast<__m128i*>(row0 + 2 * x + 4), hi);
      _mm_stream_si128(reinterpret_cast<__m128i*>(row1 + 2 * x), lo);
      _mm_stream_si128(reinterpret_cast<__m128i*>(row1 + 2 * x + 4), hi);
    }
    // Streaming stores are weakly ordered; the fence completes them before any later store.
    _mm_sfence();
  }
#endif
  // Takes what is left over: with n = 10 the block above stops at x = 8.
  for (; x < n; ++x) row0[2 * x] = row0[2 * x + 1] = row1[2 * x] = row1[2 * x + 1] = src[x];
}

bool sameColourLayout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask &&
         a->Gmask == b->Gmask && a->Bmask == b->Bmask;
}
}  // namespace

bool upscaleView(SDL_Surface* view, SDL_Surface* out, const SDL_Rect& dst) {
  // The division truncates: 640 to 1300 gives 2, and the width test then fails since 1280 is not
  // 1300.
  int s = view->w > 0 ? dst.w / view->w : 0;
  bool whole = s >= 1 && dst.w == view->w * s && dst.h == view->h * s && dst.x >= 0 && dst.y >= 0 &&
               dst.x + dst.w <= out->w && dst.y + dst.h <= out->h &&
               sameColourLayout(view->format, out->format);
  if (!whole) {
    // SDL writes the clipped rectangle back, so it gets a copy.
    SDL_Rect d = dst;
    return SDL_BlitScaled(view, nullptr, out, &d) == 0;
  }
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  // The alpha byte of the view is opaque; a surface without alpha ignores it.
  for (int y = 0; y < view->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(view->pixels) +
                                                        static_cast<size_t>(y) * view->pitch);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                            static_cast<size_t>(dst.y + y * s) * out->pitch) +
                dst.x;
    if (s == 2) {
      doubleRow(src, view->w, row,
                reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(row) + out->pitch));
      continue;
    }
    for (int x = 0; x < view->w; ++x)
      for (int k = 0; k < s; ++k) row[x * s + k] = src[x];
    for (int k = 1; k < s; ++k)
      std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<size_t>(k) * out->pitch, row,
                  static_cast<size_t>(dst.w) * 4);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

}  // namespace engine
