/*
 * Slides a strip of world pages sideways and remembers which page was in view. openPage() jumps to
 * the stored or furthest page; the arrows go through slideTo(), which stores the new page and
 * starts a tween that calls ApplySlide() until its end unlocks the next slide.
 */
#include "ui/LevelSelectWorldView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PrefsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/WorldPages.h"

namespace teko {
namespace {

constexpr int kPages = worldpages::pageCount(worldpages::kStripPageSize);

}  // namespace

int LevelSelectWorldView::keptPage() {
  const prefs::FloatKey key = prefs::lastSelectedLevelButtonPosition();
  if (!key.exists()) return -1;
  const float v = key.get();
  // NaN would pass through the clamp below and has no whole number to round to.
  if (!std::isfinite(v)) return -1;
  // Turns a place from 0 to 1 back into an index: page 2 of 6 is stored as 2/5 = 0.4, and 0.4 * 5
  // rounds to 2. The clamp keeps a value out of range on the strip.
  return std::clamp(int(std::lround(std::clamp(v, 0.f, 1.f) * float(kPages - 1))), 0, kPages - 1);
}

void LevelSelectWorldView::openPage() {
  const int kept = keptPage();
  currentPage =
      kept >= 0 ? kept
                : worldpages::pageFor(prefs::maxUnlockedLevel().get(), worldpages::kStripPageSize);
  ApplySlide(-kPageWidth * float(currentPage));
  showArrows();
}

void LevelSelectWorldView::showArrows() {
  if (prevButton) prevButton->gameObject().setActive(currentPage > 0);
  if (nextButton) nextButton->gameObject().setActive(currentPage < kPages - 1);
  if (pageTitle) pageTitle->setText("WORLD " + std::to_string(currentPage + 1));
}

void LevelSelectWorldView::NextWorld() {
  if (currentPage < kPages - 1) slideTo(currentPage + 1);
}
void LevelSelectWorldView::PrevWorld() {
  if (currentPage > 0) slideTo(currentPage - 1);
}

void LevelSelectWorldView::slideTo(int page) {
  if (!canSlideWorlds || !ButtonsGUI) return;
  // Freed again by onComplete; until then further presses are dropped, not queued.
  canSlideWorlds = false;
  const float from = ButtonsGUI->getComponent<engine::RectTransform>()->anchoredPosition().x;
  // Page, arrows and stored place change before the slide ends, so leaving midway still reopens
  // the target page.
  currentPage = page;
  showArrows();
  saveLevelSelectSliderPosition(float(page) / float(kPages - 1));
  // Real time: the menu's clock stands behind the splash and the adverts.
  scene()
      .tweens()
      .value(
          from, -kPageWidth * float(page), kSlideSeconds, [this](float x) { ApplySlide(x); },
          &gameObject())
      .ease(engine::Ease::InOutExpo)
      .realTime()
      .onComplete([this] { enableCanSlideWorlds(); });
}

void LevelSelectWorldView::ApplySlide(float x) {
  if (!ButtonsGUI) return;
  auto* rt = ButtonsGUI->getComponent<engine::RectTransform>();
  rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}

void LevelSelectWorldView::enableCanSlideWorlds() { canSlideWorlds = true; }

void LevelSelectWorldView::saveLevelSelectSliderPosition(float value) {
  prefs::lastSelectedLevelButtonPosition().set(value);
  engine().prefs().flush();
}

}  // namespace teko
