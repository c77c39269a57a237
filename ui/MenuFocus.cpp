/*
 * Keeps one button of a list focused, moves that focus by direction and draws a frame around it.
 * current() is the base of the rest: it replaces a hidden or missing focus by the first shown
 * button, so move(), the Enter key and lateUpdate() all work on something visible or on nothing.
 */
#include "ui/MenuFocus.h"

#include <cmath>
#include <limits>

#include "core/SoundsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace teko {
namespace {

constexpr float kFramePadding = 6;
// Sideways distance counts this much more than distance along the move, so the focus keeps to
// rows and columns.
constexpr float kSidewaysWeight = 2.5f;

bool shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }

engine::Vec2 centre(const engine::Button& b) {
  const engine::Rect r = b.gameObject().getComponent<engine::RectTransform>()->canvasRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

void MenuFocus::playClick() {
  if (engine::Engine* e = engine::Engine::current())
    if (auto* s = e->scene().findComponent<SoundsManager>()) s->PlayButtonClick();
}

engine::Button* MenuFocus::current() {
  if (shown(focused)) return focused;
  focused = nullptr;
  for (engine::Button* b : buttons)
    if (shown(b)) return focused = b;
  return nullptr;
}

void MenuFocus::focus(engine::Button* button) { focused = button; }

void MenuFocus::move(int dx, int dy) {
  engine::Button* from = current();
  if (!from) return;
  const engine::Vec2 c = centre(*from);
  engine::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Button* b : buttons) {
    if (b == from || !shown(b)) continue;
    const engine::Vec2 p = centre(*b);
    const float along = (p.x - c.x) * float(dx) + (p.y - c.y) * float(dy);
    // Leaves out buttons behind and those about level with this one.
    if (along <= 1) continue;
    const float side = std::abs((p.x - c.x) * float(dy)) + std::abs((p.y - c.y) * float(dx));
    // The lowest score wins. For a move right, a button 100 away in the same row scores 100, while
    // one 40 right and 30 up scores 40 + 2.5 * 30 = 115 and loses.
    const float score = along + kSidewaysWeight * side;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused = best;
}

bool MenuFocus::handleKeys(engine::Input& in) {
  using namespace engine;
  if (in.getKeyDown(key::Escape)) {
    if (onBack) {
      playClick();
      onBack();
    }
    // Escape counts as used even when no onBack is set.
    return true;
  }
  int dx = 0, dy = 0;
  if (in.getKeyDown(key::Left)) dx = -1;
  if (in.getKeyDown(key::Right)) dx = 1;
  if (in.getKeyDown(key::Up)) dy = 1;
  if (in.getKeyDown(key::Down)) dy = -1;
  if (dx != 0 || dy != 0) {
    move(dx, dy);
    return true;
  }
  if (in.getKeyDown(key::Return) || in.getKeyDown(key::Space)) {
    if (engine::Button* b = current(); b && b->interactable()) {
      playClick();
      b->click();
    }
    // A disabled button also uses up the key, but without the click sound.
    return true;
  }
  return false;
}

void MenuFocus::lateUpdate() {
  if (!frame) return;
  engine::Button* b = current();
  frame->setActive(b != nullptr);
  if (!b) return;
  const engine::Rect r = b->gameObject().getComponent<engine::RectTransform>()->canvasRect();
  auto* rt = frame->getComponent<engine::RectTransform>();
  // Anchored at the lower left so that canvas coordinates fit unchanged; the padding of 6 leaves 3
  // units on each side.
  rt->setAnchor({0, 0});
  rt->sizeDelta = {r.w + kFramePadding, r.h + kFramePadding};
  rt->setAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace teko
