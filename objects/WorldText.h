#pragma once
// A text that belongs to a place in the world (a score over a collected coin, the flag bonus):
// its object sits in the world, and its label is drawn on the interface layer at the point where
// the camera shows that place, so it stays crisp at any zoom. Fades and colour tweens of the
// object drive the label (it is the object's colour target).
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class WorldText : public engine::Component, public engine::ColorTarget {
 public:
  int fontSize = 12;
  bool bold = true;
  // Extra lift of the label above the object, in world units.
  engine::Vec2 offset;

  void setText(std::string_view text);
  const std::string& text() const { return text_; }
  engine::Color color() const override { return color_; }
  void setColor(engine::Color c) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void onDestroy() override;

  // The label on the interface layer (tests look at it); nullptr before awake.
  engine::Text* label() const { return label_; }

 private:
  void place();
  engine::GameObject* labelObject_ = nullptr;
  engine::Text* label_ = nullptr;
  std::string text_;
  engine::Color color_ = engine::Color::white();
};

}  // namespace teko
