#pragma once
// A sprite stretched over the widget's rectangle, tinted by its colour. Without a sprite it is a
// plain rectangle of its colour (fades, dimmers, touch areas). `fillAmount` below 1 shows only a
// part of it (bars): from the left, or from the bottom for vertical fills.
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public SpriteHolder {
 public:
  Image() = default;
  explicit Image(const Sprite* sprite) : sprite_(sprite) {}
  const Sprite* sprite() const override { return sprite_; }
  void setSprite(const Sprite* sprite) override { sprite_ = sprite; }
  bool preserveAspect = false;
  enum class Fill { Horizontal, Vertical };
  Fill fillMethod = Fill::Horizontal;
  float fillAmount = 1.f;
  // Sets the rectangle's size to the sprite's pixel size.
  void setNativeSize();

  void drawWidget(DrawContext& context, const RectTransform& rect, float alpha) override;

 private:
  const Sprite* sprite_ = nullptr;
};

}  // namespace engine
