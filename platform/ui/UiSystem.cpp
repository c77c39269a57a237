/*
 * Turns the frame's pointer events into calls on the widgets' handlers. beginFrame passes each
 * event to dispatch, which finds the topmost object under the pointer, climbs to the nearest
 * object with a handler and updates the state kept for that pointer. That state remembers the
 * pressed, dragged and hovered objects by id between events, and each id is looked up again before
 * its handler is called, since an earlier handler may have removed the object. Presses and drags
 * have separate targets, so a button can lie inside something that scrolls.
 */
#include "platform/ui/UiSystem.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {
UiSystem* g_ui = nullptr;

// Either a graphic marked as raycast target or any enabled handler makes the object solid to
// pointers; other objects let the hit fall through to what lies beneath.
bool catchesPointers(GameObject& obj) {
  for (auto& c : obj.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<PointerHandler*>(c.get())) return true;
  }
  return false;
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) { g_ui = this; }
UiSystem::~UiSystem() {
  // If another UiSystem has registered since, its entry stays.
  if (g_ui == this) g_ui = nullptr;
}
UiSystem* UiSystem::get() { return g_ui; }

GameObject* UiSystem::hitTest(Vec2 p) const {
  GameObject* top = nullptr;
  ui::forEachWidget(engine_, [&](GameObject& obj, RectTransform& rt, const Rect& clip) {
    // The clip test comes with the rectangle test, so the part of a widget that its parent cuts
    // off cannot be hit.
    if (!clip.contains(p) || !rt.containsCanvasPoint(p)) return;
    if (catchesPointers(obj)) top = &obj;  // later in draw order is on top
  });
  return top;
}

namespace {
// The handler for a hit: the object's own, else the nearest parent's (a label passes to its
// button). `dragOnly`: the first that handles drags.
GameObject* handlerObject(GameObject* hit, bool dragOnly) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (!o->getComponent<RectTransform>()) break;  // left the interface tree
    // With dragOnly, an object whose handler takes no drags is passed over and the climb goes on
    // to its parents.
    if (PointerHandler* h = ui::handlerOn(*o); h && (!dragOnly || h->handlesDrag())) return o;
  }
  return nullptr;
}
}  // namespace

void UiSystem::dispatch(int pointer, int action, Vec2 pos, Vec2 scroll) {
  // Gives null for id 0, for an object that is gone or inactive, and for one without an enabled
  // handler; callers just skip the call.
  auto handler = [&](uint64_t id) -> PointerHandler* {
    if (!id) return nullptr;
    GameObject* o = engine_.scene().findById(id);
    if (!o) o = engine_.persistentScene().findById(id);
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return nullptr;
    return ui::handlerOn(*o);
  };
  PointerState& ps = pointers_[pointer];
  PointerEvent e;
  e.pointerId = pointer;
  e.position = pos;
  // Taken before the cases below move ps.position, or the delta would be zero.
  e.delta = pos - ps.position;
  e.pressPosition = ps.pressPosition;
  e.scroll = scroll;
  e.dragging = ps.dragging;
  bool touch = pointer != PointerEvent::kMousePointer;
  // The old handler gets its exit before the new one gets its enter, and nothing is sent while the
  // pointer stays on the same object.
  auto hover = [&](GameObject* over) {
    uint64_t id = over ? over->id() : 0;
    if (id == ps.hovered) return;
    if (PointerHandler* h = handler(ps.hovered)) h->onPointerExit(e);
    ps.hovered = id;
    if (PointerHandler* h = handler(id)) h->onPointerEnter(e);
  };
  GameObject* hit = hitTest(pos);
  GameObject* under = handlerObject(hit, false);
  auto action_ = static_cast<PointerAction>(action);
  switch (action_) {
    case PointerAction::Down: {
      ps.down = true;
      ps.dragging = false;
      ps.position = ps.pressPosition = pos;
      e.pressPosition = pos;
      // A press starts a new movement; the way from the last known position is not reported as a
      // delta.
      e.delta = {};
      e.dragging = false;
      // Hover is settled before the press, so a handler sees enter before down.
      hover(under);
      ps.pressed = under ? under->id() : 0;
      // Found separately from the press target: for a button in a scroll view, the button is
      // pressed while the view is dragged.
      GameObject* drag = handlerObject(hit, true);
      ps.dragged = drag ? drag->id() : 0;
      if (PointerHandler* h = handler(ps.pressed)) h->onPointerDown(e);
      break;
    }
    case PointerAction::Move: {
      ps.position = pos;
      if (!ps.down) {
        if (!touch) hover(under);
        break;
      }
      hover(under);
      // The distance must exceed the threshold: with 5, a press at (100, 100) moved to (103, 104)
      // is exactly 5 away and stays a press. Once set, dragging holds until the pointer is lifted,
      // even if it returns.
      if (!ps.dragging && Vec2::distance(pos, ps.pressPosition) > dragThreshold) ps.dragging = true;
      e.dragging = ps.dragging;
      // Drags go to the target chosen at the press, even when the pointer has left it.
      if (ps.dragging)
        if (PointerHandler* h = handler(ps.dragged)) h->onDrag(e);
      break;
    }
    case PointerAction::Up: {
      ps.position = pos;
      if (!ps.down) break;
      ps.down = false;
      PointerHandler* pressed = handler(ps.pressed);
      // The pressed handler gets the up wherever the pointer is lifted; only the click asks that
      // it still be over that object.
      if (pressed) pressed->onPointerUp(e);
      // A drag that moved another handler (a scroll view) is no click.
      bool dragStole = ps.dragging && ps.dragged != ps.pressed && ps.dragged != 0;
      if (!dragStole && under && under->id() == ps.pressed)
        if (PointerHandler* h = handler(ps.pressed)) h->onPointerClick(e);
      // A lifted finger is over nothing, unlike a mouse, so its hover ends with an exit.
      if (touch) hover(nullptr);
      ps.pressed = ps.dragged = 0;
      ps.dragging = false;
      break;
    }
    case PointerAction::Scroll: {
      // Scrolling goes to the nearest object that handles drags, so a wheel over a button moves
      // the view around it.
      if (GameObject* o = handlerObject(hit, true))
        if (PointerHandler* h = ui::handlerOn(*o)) h->onScroll(e);
      break;
    }
  }
  // Each finger's state is dropped once it is lifted. The mouse keeps its entry, and with it its
  // hover and last position.
  if (touch && !ps.down && ps.hovered == 0) pointers_.erase(pointer);
}

void UiSystem::beginFrame() {
  Input* input = Input::get();
  if (!input) return;
  // A handler may inject more pointers: those wait for the next frame.
  auto events = input->pointerEvents();
  for (auto& p : events)
    dispatch(p.pointer, static_cast<int>(p.action), {p.x, p.y}, {p.scrollX, p.scrollY});
}

void UiSystem::sceneUnloading(Scene&) {
  // Objects of the old scene are gone; presses and hovers on them end without events.
  pointers_.clear();
}

}  // namespace engine
