/*
 * Builds a short message on a canvas of its own and removes it after a fixed time. show() creates
 * the whole object tree and adds the component last, whose update() does the counting.
 */
#include "ui/RewardToast.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace teko {

RewardToast& RewardToast::show(engine::Scene& scene, std::string_view text) {
  engine::GameObject& root = scene.createObject("RewardToast");
  root.addComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  root.addComponent<engine::RectTransform>().stretch();
  engine::GameObject& band = ui::rect(root, "Toast", {0.5f, 1}, {0, -70}, {280, 44});
  ui::frame(band, "title_ribbon");
  engine::GameObject& label = ui::stretched(band, "Text");
  ui::text(label, text, 12, engine::Color::white());
  return root.addComponent<RewardToast>();
}

void RewardToast::update() {
  shownFor += engine::time().unscaledDeltaTime;
  // At 0.5 s a frame the fifth update reaches 2.5 and destroys the root with everything under it.
  if (shownFor >= kShowSeconds) scene().destroy(gameObject());
}

}  // namespace teko
