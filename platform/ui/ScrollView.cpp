#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// How far the content may move on each axis: [lo, hi] of its local position.
struct Range {
  float lo, hi;
};
Range range(float viewMin, float viewMax, float contentMin, float contentMax, float pos) {
  // contentMin/Max are the content's edges at position `pos`; the content may not uncover the
  // view. A content smaller than the view stays put at its low edge.
  float below = contentMin - pos, above = contentMax - pos;
  float hi = viewMin - below;  // content's low edge at the view's low edge
  float lo = viewMax - above;  // content's high edge at the view's high edge
  if (lo > hi) lo = hi;
  return {lo, hi};
}
}  // namespace

void ScrollView::awake() {
  if (auto* rt = getComponent<RectTransform>()) rt->clipChildren = true;
}

void ScrollView::scrollBy(Vec2 delta) {
  if (!content) return;
  Vec3 before = content->gameObject().localPosition();
  Vec3 p = before;
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  content->gameObject().setLocalPosition(p);
  clampContent();
  if (content->gameObject().localPosition() == before) return;
  Vec2 n = normalizedPosition();
  auto calls = changed_;  // a callback may add more
  for (auto& fn : calls) fn(n);
}

void ScrollView::clampContent() {
  auto* view = getComponent<RectTransform>();
  if (!content || !view) return;
  Rect v = view->canvasRect();
  Rect c = content->canvasRect();
  Vec3 p = content->gameObject().localPosition();
  // The content is a child of the view: canvas offsets equal local offsets while unscaled.
  Range rx = range(v.x, v.xMax(), c.x, c.xMax(), 0);
  Range ry = range(v.y, v.yMax(), c.y, c.yMax(), 0);
  float dx = horizontal ? std::clamp(0.f, rx.lo, rx.hi) : 0.f;
  float dy = vertical ? std::clamp(0.f, ry.lo, ry.hi) : 0.f;
  if (dx != 0 || dy != 0) content->gameObject().setLocalPosition({p.x + dx, p.y + dy, p.z});
}

Vec2 ScrollView::normalizedPosition() const {
  auto* view = getComponent<RectTransform>();
  if (!content || !view) return {};
  Rect v = view->canvasRect(), c = content->canvasRect();
  auto axis = [](float vMin, float vLen, float cMin, float cLen) {
    float span = cLen - vLen;
    return span <= 0 ? 0.f : std::clamp((vMin - cMin) / span, 0.f, 1.f);
  };
  return {axis(v.x, v.w, c.x, c.w), axis(v.y, v.h, c.y, c.h)};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
  auto* view = getComponent<RectTransform>();
  if (!content || !view) return;
  Rect v = view->canvasRect(), c = content->canvasRect();
  Vec2 now = normalizedPosition();
  float dx = -(n.x - now.x) * std::max(0.f, c.w - v.w);
  float dy = -(n.y - now.y) * std::max(0.f, c.h - v.h);
  scrollBy({dx, dy});
}

void ScrollView::onDrag(const PointerEvent& e) { scrollBy(e.delta); }

void ScrollView::onScroll(const PointerEvent& e) {
  // Wheel up shows what lies above: the content moves down.
  scrollBy({-e.scroll.x * wheelStep, -e.scroll.y * wheelStep});
}

}  // namespace engine
