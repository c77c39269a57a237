#include "platform/render/ViewUpscale.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {
bool sameColourLayout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask &&
         a->Gmask == b->Gmask && a->Bmask == b->Bmask;
}
}  // namespace

bool upscaleView(SDL_Surface* view, SDL_Surface* out, const SDL_Rect& dst) {
  int s = view->w > 0 ? dst.w / view->w : 0;
  bool whole = s >= 1 && dst.w == view->w * s && dst.h == view->h * s && dst.x >= 0 && dst.y >= 0 &&
               dst.x + dst.w <= out->w && dst.y + dst.h <= out->h &&
               sameColourLayout(view->format, out->format);
  if (!whole) {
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
      // Two pixels in one store: the common 1280x720 window.
      auto* pair = reinterpret_cast<uint64_t*>(row);
      for (int x = 0; x < view->w; ++x) pair[x] = src[x] * 0x100000001ull;
    } else {
      for (int x = 0; x < view->w; ++x)
        for (int k = 0; k < s; ++k) row[x * s + k] = src[x];
    }
    for (int k = 1; k < s; ++k)
      std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<size_t>(k) * out->pitch, row,
                  static_cast<size_t>(dst.w) * 4);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

}  // namespace engine
