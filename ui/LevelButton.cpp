/*
 * Draws one level's button on the map and starts that level when it is pressed. InitButton sets
 * the level number and place, then lockButton or enableButton sets the look and the locked flag
 * that LoadLevel checks. While the button is locked, update watches for the hidden unlock.
 */
#include "ui/LevelButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "ui/MenuFocus.h"
#include "ui/MenuRunState.h"
#include "ui/UiFactory.h"

namespace teko {

int LevelButton::storedStars(int level) { return std::clamp(prefs::stars(level).get(), 0, 3); }

// Level 1 needs no saved unlock, and either of the two unlock-all flags opens the rest without
// reading the saved value.
bool LevelButton::unlocked(int level) {
  bool all = StaticStrings::UnlockAllLevels;
  if (engine::Engine* e = engine::Engine::current())
    all = all || MenuRunState::of(*e).unlockAllLevels;
  return all || level < 2 || prefs::unlockedLevel(level).get() != 0;
}

void LevelButton::InitButton(int level, engine::Vec2 position) {
  lvl = level;
  if (auto* rt = getComponent<engine::RectTransform>()) rt->setAnchoredPosition(position);
  home_ = position;
  if (unlocked(lvl))
    enableButton();
  else
    lockButton();
}

void LevelButton::lockButton() {
  locked = true;
  if (background) background->setSprite(lockedSprite);
  if (textObject) textObject->setActive(false);
  if (castleImage) castleImage->setActive(false);
  if (stars) stars->gameObject().setActive(false);
}

void LevelButton::enableButton() {
  const int s = storedStars(lvl);
  if (background) background->setSprite(initSprite);
  // Every tenth level shows the castle picture in place of its number.
  const bool castle = lvl % 10 == 0;
  if (textObject) textObject->setActive(!castle);
  if (castleImage) castleImage->setActive(castle);
  if (text) text->setText(std::to_string(lvl));
  locked = false;
  if (stars) {
    // With 0 stars the badge is hidden and its sprite left alone; 1 has a singular sprite name,
    // while 2 gives level_badge_2_stars.
    stars->gameObject().setActive(s > 0);
    if (s > 0)
      stars->setSprite(ui::uiSprite(s == 1 ? "level_badge_1_star"
                                           : "level_badge_" + std::to_string(s) + "_stars"));
  }
}

void LevelButton::update() {
  // The hidden unlock opens every button at once while it lasts.
  if (locked && MenuRunState::of(engine()).unlockAllLevels) enableButton();
}

void LevelButton::shake() {
  // A press during a running shake is ignored, so two tweens do not move the button at once.
  if (shaking_) return;
  shaking_ = true;
  auto* rt = getComponent<engine::RectTransform>();
  scene()
      .tweens()
      .value(
          0, 1, kShakeSeconds,
          [this, rt](float t) {
            // Three full swings that fade out: at t = 0.25 the sine is -1, so dx is -0.75 of
            // kShakeWidth, and at t = 1 it is 0.
            const float dx = kShakeWidth * (1 - t) * std::sin(t * 6 * engine::kPi);
            rt->setAnchoredPosition({home_.x + dx, home_.y});
          },
          &gameObject())
      .realTime()
      .onComplete([this, rt] {
        rt->setAnchoredPosition(home_);
        shaking_ = false;
      });
}

void LevelButton::LoadLevel() {
  if (locked) {
    MenuFocus::playClick();
    shake();
    return;
  }
  GameManager& gm = GameManager::instance();
  AnalyticsEventTracker& tracker = AnalyticsEventTracker::Instance();
  tracker.trackButtonClick("level_" + std::to_string(lvl) + "_button", "levels_map");
  // The same scene is loaded whatever the level, so the chosen number has to be in CurrentLevel
  // before loadScene.
  gm.CurrentLevel = lvl;
  tracker.trackLevelStart("levels_map");
  if (engine::GameObject* cover = scene().find("LoadingGUI", true)) cover->setActive(true);
  if (adverts().present()) adverts().hideBanner();
  gm.Reset();
  engine().loadScene("GameScene");
}

}  // namespace teko
