#pragma once
// Draws one sprite at its object's pose: position, rotation, scale and the facing half turn (which
// mirrors x, as does flipX). In tiled mode the sprite repeats to fill `size` (world units) around
// the pivot instead of being drawn once.
#include "platform/Tween.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace engine {

// Anything whose picture is a sprite that an animator can change.
class SpriteHolder {
 public:
  virtual ~SpriteHolder() = default;
  virtual const Sprite* sprite() const = 0;
  virtual void setSprite(const Sprite* sprite) = 0;
};

enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer : public Renderable, public ColorTarget, public SpriteHolder {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}

  const Sprite* sprite() const override { return sprite_; }
  void setSprite(const Sprite* sprite) override { sprite_ = sprite; }
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size;  // tiled mode: the area to fill, world units (before the object's scale)

  // The drawn rectangle in local units (the sprite's bounds, or the tiled area).
  Rect localBounds() const;
  Rect worldBounds() const override;
  void draw(DrawContext& context) override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_ = Color::white();
};

}  // namespace engine
