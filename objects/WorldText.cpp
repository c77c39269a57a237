/*
 * Keeps a text label on a shared canvas lined up with a world object. awake() builds the label
 * from the stored text, colour and font settings, and place() then moves it each frame through the
 * main camera. The label is not a child of the world object, so enabling, disabling and destroying
 * are passed on to it by hand.
 */
#include "objects/WorldText.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace teko {
namespace {

constexpr const char* kLayerName = "WorldLabels";
constexpr int kLayerSortingOrder = 5;  // over the world, under the HUD and the windows
constexpr engine::Vec2 kLabelSize{120, 24};

// Found by name, so the labels of a scene share one canvas, made by the first that needs it.
engine::GameObject& labelLayer(engine::Scene& scene) {
  if (engine::GameObject* o = scene.find(kLayerName)) return *o;
  engine::GameObject& o = scene.createObject(kLayerName);
  o.addComponent<engine::Canvas>().sortingOrder = kLayerSortingOrder;
  o.addComponent<engine::RectTransform>().stretch();
  return o;
}

}  // namespace

void WorldText::awake() {
  engine::GameObject& layer = labelLayer(scene());
  labelObject_ = &scene().createObject(gameObject().name() + "Label", &layer);
  auto& r = labelObject_->addComponent<engine::RectTransform>();
  // Anchored to a corner of the layer, because place() sets the camera's view point directly as
  // the anchored position.
  r.setAnchor({0, 0});
  r.sizeDelta = kLabelSize;
  label_ = &labelObject_->addComponent<engine::Text>(text_);
  label_->fontSize = fontSize;
  label_->bold = bold;
  label_->outline = true;
  label_->raycastTarget = false;
  label_->setColor(color_);
  place();
}

void WorldText::setText(std::string_view text) {
  // Stored as well as shown, so that a text set before awake() is not lost; setColor() does the
  // same.
  text_ = std::string(text);
  if (label_) label_->setText(text_);
}

void WorldText::setColor(engine::Color c) {
  color_ = c;
  if (label_) label_->setColor(c);
}

void WorldText::onEnable() {
  if (labelObject_) labelObject_->setActive(true);
}

void WorldText::onDisable() {
  if (labelObject_ && !labelObject_->isDestroyed()) labelObject_->setActive(false);
}

// Runs after updates and tweens, so the label follows where the object ended up in this frame.
void WorldText::lateUpdate() { place(); }

void WorldText::place() {
  if (!labelObject_) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 p = gameObject().position();
  engine::Vec2 view = cam->worldToViewPoint({p.x + offset.x, p.y + offset.y, 0});
  if (auto* r = labelObject_->getComponent<engine::RectTransform>()) r->setAnchoredPosition(view);
}

void WorldText::onDestroy() {
  // The layer outlives this object and would keep the label; it may also have been destroyed
  // already, together with the layer.
  if (labelObject_ && !labelObject_->isDestroyed()) scene().destroy(*labelObject_);
  labelObject_ = nullptr;
  label_ = nullptr;
}

}  // namespace teko
