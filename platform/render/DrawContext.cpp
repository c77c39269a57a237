#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

void modulate(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(c.a));
}

// Whole pixels keep pixel art crisp and stop neighbouring tiles from opening seams.
float snap(float v) { return std::floor(v + 0.5f); }
}  // namespace

void DrawContext::drawSprite(const Sprite& sprite, const Affine& m, Color color, bool flipX,
                             bool flipY) {
  if (color.a <= 0 || !sprite.texture) return;
  SDL_Texture* tex = sdlTexture(*sprite.texture, renderer);
  if (!tex) return;
  Vec2 scale = m.scale();
  bool mirror = m.mirrored();
  float angle = m.rotationDegrees();
  bool hflip = flipX != mirror;
  Rect b = sprite.bounds();
  // The drawn cell around the pivot, mirrored by the flips.
  float xMin = hflip ? -b.xMax() : b.x;
  float yMin = flipY ? -b.yMax() : b.y;
  float ppu = kPixelsPerUnit;
  Vec2 pivot = toPixels({m.tx, m.ty});
  pivot = {snap(pivot.x), snap(pivot.y)};
  float w = b.w * scale.x * ppu, h = b.h * scale.y * ppu;
  SDL_FRect dst{pivot.x + xMin * scale.x * ppu, pivot.y - (yMin + b.h) * scale.y * ppu, w, h};
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  int flip = (hflip ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  modulate(tex, color);
  if (std::fabs(angle) < 0.01f && flip == 0) {
    SDL_RenderCopyF(renderer, tex, &src, &dst);
  } else {
    SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
    // The world turns counter-clockwise with y up; the view's y points down.
    SDL_RenderCopyExF(renderer, tex, &src, &dst, -angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void DrawContext::drawSpritePart(const Sprite& sprite, int sx, int sy, int sw, int sh, Rect r,
                                 Color color, bool flipX, bool flipY) {
  if (color.a <= 0 || !sprite.texture || sw <= 0 || sh <= 0) return;
  SDL_Texture* tex = sdlTexture(*sprite.texture, renderer);
  if (!tex) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  Vec2 br = toPixels({r.xMax(), r.y});
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(br.x) - snap(tl.x), snap(br.y) - snap(tl.y)};
  SDL_Rect src{sx, sy, sw, sh};
  modulate(tex, color);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0)
    SDL_RenderCopyF(renderer, tex, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void DrawContext::drawTile(const Sprite& sprite, Rect r, Color color, bool flipX, bool flipY,
                           bool quarterTurn) {
  if (!quarterTurn) {
    drawSpritePart(sprite, sprite.x, sprite.y, sprite.w, sprite.h, r, color, flipX, flipY);
    return;
  }
  if (color.a <= 0 || !sprite.texture) return;
  SDL_Texture* tex = sdlTexture(*sprite.texture, renderer);
  if (!tex) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  Vec2 br = toPixels({r.xMax(), r.y});
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(br.x) - snap(tl.x), snap(br.y) - snap(tl.y)};
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  modulate(tex, color);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer, tex, &src, &dst, 90, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void DrawContext::drawTriangles(const Vec2* points, const Color* colors, size_t count,
                                const int* indices, size_t indexCount) {
  if (count == 0 || indexCount < 3) return;
  std::vector<SDL_Vertex> v(count);
  for (size_t i = 0; i < count; ++i) {
    Vec2 p = toPixels(points[i]);
    v[i].position = {p.x, p.y};
    v[i].color = sdlColor(colors[i]);
    v[i].tex_coord = {0, 0};
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(count), indices,
                     static_cast<int>(indexCount));
}

void DrawContext::fillRect(Rect r, Color c) {
  if (c.a <= 0) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(r.w * kPixelsPerUnit), snap(r.h * kPixelsPerUnit)};
  SDL_Color s = sdlColor(c);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
  SDL_RenderFillRectF(renderer, &dst);
}

void DrawContext::drawCanvasQuad(Texture* texture, int sx, int sy, int sw, int sh, const Affine& m,
                                 Rect local, Color color) {
  if (color.a <= 0 || !texture || local.w <= 0 || local.h <= 0) return;
  SDL_Texture* tex = sdlTexture(*texture, renderer);
  if (!tex) return;
  Vec2 scale = m.scale();
  float angle = m.rotationDegrees();
  bool mirror = m.mirrored();
  // The pivot (local origin) in view pixels; the rectangle hangs around it.
  Vec2 o = canvasToPixels({m.tx, m.ty});
  float xMin = mirror ? -local.xMax() : local.x;
  SDL_FRect dst{o.x + xMin * scale.x, o.y - local.yMax() * scale.y, local.w * scale.x,
                local.h * scale.y};
  if (std::fabs(angle) < 0.01f) {
    dst.x = snap(dst.x);
    dst.y = snap(dst.y);
    dst.w = snap(dst.w);
    dst.h = snap(dst.h);
  }
  SDL_Rect src{sx, sy, sw, sh};
  modulate(tex, color);
  if (std::fabs(angle) < 0.01f && !mirror) {
    SDL_RenderCopyF(renderer, tex, &src, &dst);
  } else {
    SDL_FPoint center{o.x - dst.x, o.y - dst.y};
    SDL_RenderCopyExF(renderer, tex, &src, &dst, -angle, &center,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  if (stats) ++stats->widgets;
}

}  // namespace engine
