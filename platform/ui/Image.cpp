/*
 * Draws a sprite, or a plain rectangle without one, into a widget's rectangle. A partial fill cuts
 * the target rectangle and the source pixels alike, so the picture is cropped, not squeezed.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Image::setNativeSize() {
  if (!sprite_) return;
  if (auto* rt = rectTransform())
    rt->sizeDelta = {static_cast<float>(sprite_->w), static_cast<float>(sprite_->h)};
}

void Image::drawWidget(DrawContext& ctx, const RectTransform& rt, float alpha) {
  Color c = color_;
  c.a *= alpha;
  if (c.a <= 0) return;
  Rect r = rt.rect();
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0) return;
  const Sprite* s = sprite_ ? sprite_ : whiteSprite();
  int sx = s->x, sy = s->y, sw = s->w, sh = s->h;
  if (sprite_ && preserveAspect && sw > 0 && sh > 0) {
    // The smaller ratio fits both ways: a 50x100 sprite in a 100x100 rectangle gives k = 1 and
    // sits 25 in from the left.
    float k = std::min(r.w / sw, r.h / sh);
    float w = sw * k, h = sh * k;
    r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  if (fill < 1) {
    if (fillMethod == Fill::Horizontal) {
      r.w *= fill;
      sw = std::max(1, static_cast<int>(std::lround(sw * fill)));
    } else {
      r.h *= fill;
      int keep = std::max(1, static_cast<int>(std::lround(sh * fill)));
      sy += sh - keep;  // the bottom part of the picture
      sh = keep;
    }
  }
  ctx.drawCanvasQuad(s->texture, sx, sy, sw, sh, rt.localToCanvas(), r, c);
}

}  // namespace engine
