#pragma once
// Pointer events of the interface (mouse, touch, replayed or injected pointers alike). A component
// that implements PointerHandler on an interface object (one with a RectTransform) receives the
// events of pointers over it. Each event goes to the topmost widget under the pointer only: the
// topmost hit object (the last drawn graphic whose raycastTarget is set, or the last drawn object
// with a handler), then up its parents to the first with a handler. Widgets behind it get
// nothing.
//
//   down   a pointer pressed over the handler
//   up     the pointer that pressed it was released (wherever it is now)
//   click  released over the same handler it pressed, without a drag of another handler
//   enter / exit  the pointer moved onto / off the handler (mice: always; touches: while down)
//   drag   the pressed pointer moved (to the first handler up from the hit that handles drags)
//   scroll the mouse wheel over it
#include "platform/Math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;      // kMousePointer for the mouse, else the touch's finger number
  Vec2 position;          // canvas units: view pixels, 640x360, origin lower left, y up
  Vec2 delta;             // movement since the last event of this pointer
  Vec2 pressPosition;     // where it went down
  Vec2 scroll;            // wheel steps (scroll events)
  bool dragging = false;  // moved beyond the drag threshold since it went down
  static constexpr int kMousePointer = -1;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  virtual void onPointerUp(const PointerEvent& /*e*/) {}
  virtual void onPointerClick(const PointerEvent& /*e*/) {}
  virtual void onPointerEnter(const PointerEvent& /*e*/) {}
  virtual void onPointerExit(const PointerEvent& /*e*/) {}
  virtual void onDrag(const PointerEvent& /*e*/) {}
  virtual void onScroll(const PointerEvent& /*e*/) {}
  // False: drags pass on to a parent that handles them (a button inside a scroll view).
  virtual bool handlesDrag() const { return true; }
};

}  // namespace engine
