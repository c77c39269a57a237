#pragma once
// The base of visible widgets (images, texts): a colour with alpha (fade and colour tweens drive
// it) and whether it catches pointers.
#include "platform/Component.h"
#include "platform/Tween.h"

namespace engine {

class DrawContext;
class RectTransform;

class Graphic : public Component, public ColorTarget {
 public:
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  // Catches pointers: the widget hides what lies behind it from pointer events.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Engine-internal.
  virtual void drawWidget(DrawContext& context, const RectTransform& rect, float alpha) = 0;

 protected:
  Color color_ = Color::white();
};

}  // namespace engine
