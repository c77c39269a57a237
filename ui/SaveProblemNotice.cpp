/*
 * Compares the preference store's problem count with the last one shown on every update and puts
 * up the banner with the reason when they differ. addSaveProblemNotice builds the canvas once,
 * with the banner switched off. The component sits on the root and not on the banner, so hiding
 * the banner doesn't stop the watching.
 */
#include "ui/SaveProblemNotice.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace teko {

std::string SaveProblemNotice::message(const std::string& reason) {
  return "Progress can't be saved: " + reason;
}

void SaveProblemNotice::update() {
  engine::Preferences& prefs = engine::Engine::get().prefs();
  // With 1 shown and 2 in the store the banner returns for a full period; an unchanged count lets
  // it run out.
  if (prefs.saveProblemCount() != shownProblem_ && !prefs.saveProblem().empty()) {
    shownProblem_ = prefs.saveProblemCount();
    shownFor_ = 0;
    if (text) text->setText(message(prefs.saveProblem()));
    if (banner) banner->setActive(true);
  }
  if (!banner || !banner->activeSelf()) return;
  shownFor_ += engine::time().unscaledDeltaTime;
  if (shownFor_ >= kShownSeconds) banner->setActive(false);
}

void addSaveProblemNotice(engine::Engine& engine) {
  engine::GameObject& root = engine.persistentScene().createObject("SaveProblemNotice");
  root.addComponent<engine::Canvas>().sortingOrder = SaveProblemNotice::kCanvasOrder;
  root.addComponent<engine::RectTransform>().stretch();
  auto& notice = root.addComponent<SaveProblemNotice>();
  engine::GameObject& banner = ui::rect(root, "Banner", {0.5f, 0}, {0, 22}, {380, 24});
  ui::image(banner, nullptr, engine::Color::rgba8(20, 20, 28, 220)).raycastTarget = false;
  engine::GameObject& label = ui::stretched(banner, "Text");
  notice.text = &ui::text(label, "", 10, engine::Color::rgba8(255, 214, 90));
  notice.banner = &banner;
  banner.setActive(false);
}

}  // namespace teko
