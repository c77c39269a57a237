#pragma once
// Scrolls a content rectangle inside its own rectangle (the viewport, which clips it) by dragging
// and by the mouse wheel, horizontally and/or vertically, never beyond the content's edges.
// Buttons inside keep their clicks; a drag past the threshold scrolls instead.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;  // a child rectangle larger than this one
  bool horizontal = false;
  bool vertical = true;
  float wheelStep = 40.f;  // canvas units per wheel step

  // 0..1 along each axis: 0 shows the left / bottom end of the content, 1 the right / top end.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  // Moves the content by a canvas-unit offset, clamped.
  void scrollBy(Vec2 delta);
  // Called with the new normalized position whenever the content moves (the scroll bar's value).
  void onValueChanged(std::function<void(Vec2)> fn) { changed_.push_back(std::move(fn)); }

  void awake() override;
  void onDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;

 private:
  void clampContent();
  std::vector<std::function<void(Vec2)>> changed_;
};

}  // namespace engine
