/*
 * Walks the interface trees of the current and the persistent scene in draw order and hands each
 * laid-out object to a callback with the clip box that holds for it. Canvases are sorted first,
 * then each tree is taken depth first with parents before children, so whatever comes later lies
 * on top. Drawing and hit testing share this walk, which keeps what is seen and what is hit in
 * agreement. drawCanvases also pins the layouts during the walk and passes changes of the clip box
 * on to the draw context.
 */
#include "platform/ui/UiDraw.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Boxes that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give x0 = 20,
// x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::vector<Canvas*> orderedCanvases(Engine& engine) {
  std::vector<Canvas*> list;
  for (Canvas* c : Canvas::all()) {
    if (c->isDestroyed() || !c->visible || !c->isActiveAndEnabled()) continue;
    Scene* s = &c->gameObject().scene();
    if (s != &engine.scene() && s != &engine.persistentScene()) continue;
    // A canvas inside another one is part of that tree: drawn and hit in its hierarchy order.
    GameObject* p = c->gameObject().parent();
    while (p && !p->getComponent<Canvas>()) p = p->parent();
    if (p) continue;
    list.push_back(c);
  }
  // Lower sortingOrder is drawn first and so lies beneath; equal orders fall back on creation
  // order.
  std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
  return list;
}

using WidgetFn = std::function<void(GameObject&, RectTransform&, const Rect&)>;

// `pin`: the layout stays as it is through the walk (drawing), so each rectangle's is worked out
// once.
void walk(GameObject& obj, const Rect& clip, const WidgetFn& fn, bool pin) {
  // An inactive object ends the walk here, and its whole subtree is skipped with it.
  if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
  auto* rt = obj.getComponent<RectTransform>();
  if (!rt) return;  // not laid out: neither it nor its children take part
  // Pinned before the callback and released only after the children, so the layout holds for the
  // whole subtree. The early returns above come before the pin, which keeps the two calls paired.
  if (pin) rt->pinLayout();
  fn(obj, *rt, clip);
  // clipChildren narrows the box for the children only; the object itself was handed the box of
  // its ancestors. Nested clips can only shrink it.
  Rect inner = rt->clipChildren ? intersect(clip, rt->canvasRect()) : clip;
  for (size_t i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), inner, fn, pin);
  if (pin) rt->unpinLayout();
}

// The canvas object itself is not handed to the callback; the walk starts at its children with the
// full reference area as clip.
void walkCanvases(Engine& engine, const WidgetFn& fn, bool pin) {
  Rect full{0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};
  for (Canvas* c : orderedCanvases(engine)) {
    GameObject& root = c->gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) walk(*root.child(i), full, fn, pin);
  }
}

}  // namespace

void forEachWidget(Engine& engine, const WidgetFn& fn) { walkCanvases(engine, fn, false); }

void drawCanvases(DrawContext& ctx, Engine& engine) {
  // Clip boxes have no negative size, so this value differs from the first one and forces it to be
  // set.
  Rect lastClip{-1, -1, -1, -1};
  Rect full{0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};
  walkCanvases(
      engine,
      [&](GameObject& obj, RectTransform& rt, const Rect& clip) {
        if (!(clip.x == lastClip.x && clip.y == lastClip.y && clip.w == lastClip.w &&
              clip.h == lastClip.h)) {
          lastClip = clip;
          // The full area means no clipping at all, so the clip is switched off instead of set to
          // a box.
          if (clip.x == full.x && clip.y == full.y && clip.w == full.w && clip.h == full.h) {
            ctx.clip(nullptr);
          } else {
            // The context's box counts y from the top, the canvas from the bottom. With a view
            // height of 600, a clip from y 100 to 300 starts at 600 - 300 = 300.
            int box[4] = {static_cast<int>(clip.x), static_cast<int>(kViewHeight - clip.yMax()),
                          static_cast<int>(clip.w), static_cast<int>(clip.h)};
            ctx.clip(box);
          }
        }
        // Nothing of this object can show. The walk still visits its children, whose boxes are
        // then empty too.
        if (clip.w <= 0 || clip.h <= 0) return;
        for (auto& c : obj.components()) {
          auto* g = dynamic_cast<Graphic*>(c.get());
          if (g && !g->isDestroyed() && g->enabled()) g->drawWidget(ctx, rt, 1.f);
        }
      },
      true);
  // Ends the last widget's clip, so that it does not cut whatever is drawn next.
  ctx.clip(nullptr);
}

PointerHandler* handlerOn(GameObject& object) {
  // Components are tried in order, so of several enabled handlers on one object only the first
  // gets events.
  for (auto& c : object.components())
    if (!c->isDestroyed() && c->enabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
  return nullptr;
}

}  // namespace engine::ui
