/*
 * Works out where an interface rectangle lies by walking up its parents. rect gives the size in
 * its own space, localToCanvas puts its pose on top of the parent's, and the canvas-space queries
 * build on these two. Both are computed on each call unless the layout is pinned; a change made
 * while pinned does not show until it is unpinned or pinned afresh.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {
Rect canvasRectOf() { return {0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  // Null makes the callers measure against the whole view; a parent without a RectTransform gives
  // the same result.
  if (!p || p->getComponent<Canvas>()) return nullptr;
  return p->getComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Rect RectTransform::rect() const {
  if (pinned_) return pinnedRect_;
  Rect parent = parentRect() ? parentRect()->rect() : canvasRectOf();
  // Anchors at 0 and 1 across 640 with sizeDelta.x = -20 give w = 620; a pivot of 0.5 then puts
  // the left edge at -310.
  float w = (anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 l = gameObject().localPosition();
  gameObject().setLocalPosition({p.x, p.y, l.z});
}

Affine RectTransform::localToCanvas() const {
  if (pinned_) return pinnedToCanvas_;
  RectTransform* pr = parentRect();
  Rect parent = pr ? pr->rect() : canvasRectOf();
  Affine base = pr ? pr->localToCanvas() : Affine{};
  // The anchor reference point: the pivot-weighted point between the anchors.
  Vec2 aMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
  Vec2 aMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
  // Anchors at 0 and 1 across the 640-wide view with pivot.x = 0.25 give ref.x = 160.
  Vec2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  Vec3 lp = gameObject().localPosition();
  Vec3 ls = gameObject().localScale();
  float rad = gameObject().localRotation() * kDegToRad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Scales, then rotates, then moves; local space has its origin at the pivot, so both turn and
  // scale happen about it.
  Affine local{cs * ls.x, sn * ls.x, -sn * ls.y, cs * ls.y, ref.x + lp.x, ref.y + lp.y};
  return base * local;
}

Vec2 RectTransform::canvasToLocal(Vec2 p) const { return localToCanvas().inverse().apply(p); }

Rect RectTransform::canvasRect() const {
  Affine m = localToCanvas();
  Rect r = rect();
  // All four corners are needed, since under rotation any of them can be the outermost.
  Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.x, r.yMax()}),
               m.apply({r.xMax(), r.yMax()})};
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (auto& q : c) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
  Affine m = localToCanvas();
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-9f) return false;  // scaled to nothing
  return rect().contains(m.inverse().apply(p));
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace engine
