/*
 * Turns pointer events into click callbacks and shows the button's state on its graphic. Changes
 * to interactable_ and pressed_ are followed by showState, which works out colour and sprite
 * afresh from those two flags.
 */
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

void Button::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
  showState();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Drops a press in progress, so that enabling the button again does not show it still pressed.
  if (!on) pressed_ = false;
  showState();
}

void Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  // A callback may add or clear callbacks (or destroy the button): call a copy.
  auto calls = clicks_;
  for (auto& fn : calls) fn();
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  showState();
}

void Button::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  showState();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::showState() {
  if (!targetGraphic) return;
  targetGraphic->setColor(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
  auto* image = dynamic_cast<Image*>(targetGraphic);
  if (!image || (!pressedSprite && !disabledSprite)) return;
  // Read once, before the first swap; a later read could take the pressed sprite for the normal
  // one.
  if (!haveNormal_) {
    normalSprite_ = image->sprite();
    haveNormal_ = true;
  }
  const Sprite* s = normalSprite_;
  if (!interactable_ && disabledSprite)
    s = disabledSprite;
  else if (pressed_ && pressedSprite)
    s = pressedSprite;
  image->setSprite(s);
}

}  // namespace engine
