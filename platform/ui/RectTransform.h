#pragma once
// The rectangle of an interface object, anchored to its parent's rectangle (the canvas at the top).
// Units are canvas units (view pixels). Anchors are fractions of the parent's rectangle (0,0 lower
// left, 1,1 upper right); with both anchors equal the size is `sizeDelta`, with them apart the
// rectangle stretches and `sizeDelta` is added to the anchored span. The object's local position
// (x, y) is the offset of its pivot from the anchor point (the pivot-weighted point between the
// anchors), so local move tweens move widgets; its rotation and scale turn and scale it about its
// pivot, children included.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // Children drawn outside this rectangle are cut off (scroll views set it on their viewport).
  bool clipChildren = false;

  // Shorthands for the common layouts.
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void setAnchor(Vec2 both) { anchorMin = anchorMax = both; }
  void stretch() {  // fill the parent
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
  }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // The rectangle in its own space: origin at the pivot.
  Rect rect() const;
  // Local space <-> canvas space (the full pose: anchors, position, rotation, scale of it and
  // its parents).
  Affine localToCanvas() const;
  Vec2 canvasToLocal(Vec2 canvasPoint) const;
  // Axis-aligned box around the rectangle in canvas units.
  Rect canvasRect() const;
  bool containsCanvasPoint(Vec2 canvasPoint) const;

  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // While the interface is drawn nothing moves: the drawing walk pins each rectangle's layout, so
  // that its widgets and children read it instead of working it out again up the tree.
  void pinLayout() {
    pinnedRect_ = rect();
    pinnedToCanvas_ = localToCanvas();
    pinned_ = true;
  }
  void unpinLayout() { pinned_ = false; }

 private:
  bool pinned_ = false;
  Rect pinnedRect_;
  Affine pinnedToCanvas_;
};

}  // namespace engine
