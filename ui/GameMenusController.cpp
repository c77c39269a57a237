/*
 * Runs the level's windows and HUD: it shows and hides them, sets the time scale and the music to
 * match, and leads from the level to a restart, the next level or the menu. At most one window is
 * meant to be in charge, and activeWindow() decides which one takes the keys. Many steps pass
 * through an advert: the request is made, a coroutine waits for the screen to be free, and only
 * then does the window open or the scene change. Most objects are optional, so the helpers accept
 * null. Counts live in GameManager and the saved preferences, and the texts are redrawn from them.
 */
#include "ui/GameMenusController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/CounterRange.h"
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "objects/FloatingScore.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/OnScreenControls.h"
#include "player/PlayerController.h"
#include "services/Adverts.h"
#include "ui/MenuFocus.h"
#include "ui/MenuRunState.h"
#include "ui/RewardToast.h"
#include "ui/ShownWithObject.h"

namespace teko {
namespace {

using SS = StaticStrings;
constexpr float kInterstitialWait = 0.5f;
constexpr float kSceneChangeWait = 0.05f;
constexpr float kHurryUpShowTime = 5.f;
constexpr float kTutorialMoveOn = 4.f;  // units the hero walks on before the card closes itself

GameManager& gm() { return GameManager::instance(); }
// Looked up afresh on each call, as is the hero below. Either may be null, so callers test the
// result.
GameMusicManager* music() { return gm().MusicManager.get(); }
PlayerController* hero() { return gm().playerController.get(); }
AnalyticsEventTracker& tracker() { return AnalyticsEventTracker::Instance(); }

// A window missing from the scene is skipped here, so callers need no check of their own.
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
bool isActive(const engine::GameObject* o) { return o && o->activeSelf(); }
// The hurry-up band is wider than the windows: behind one it would stick out at both sides.
constexpr std::string_view kHideHurryUp = "HideHurryUp";
void setText(engine::Text* t, std::string_view s) {
  if (t) t->setText(s);
}
void setTimeScale(float s) { engine::time().timeScale = s; }
int currentLevel() { return gm().CurrentLevel; }

}  // namespace

// Counts game time while the game runs and real time while the scale is 0. Scaled time alone would
// stand still in a paused game, and the wait would never end.
engine::Coroutine waitGameTimeOrRealWhilePaused(float seconds) {
  double waited = 0;
  while (waited < seconds) {
    co_await engine::nextFrame();
    const engine::Time& t = engine::time();
    waited += t.timeScale > 0 ? t.deltaTime : t.unscaledDeltaTime;
  }
}

engine::Coroutine waitForAdvertToClose() {
  // The next window or level starts once the player is back: behind an advert the level's
  // clock would run unseen.
  while (adverts().showingFullScreen()) co_await engine::nextFrame();
}

// ---- Start of a level ----------------------------------------------------------------------

GameMenusController* GameMenusController::current() {
  // Gives nullptr when no level's menus are registered, as in the main menu; callers have to test
  // for it.
  return dynamic_cast<GameMenusController*>(GameManager::instance().gameMenusController.get());
}

void GameMenusController::awake() {
  // Registered by name so that invoke() can schedule it and isInvoking() can tell whether it is
  // still to come.
  defineOperation(std::string(kHideHurryUp), [this] { HideHurryUp(); });
  engine().setKeepScreenAwake(true);
  gm().gameMenusController = this;
  // The menu shown after a level is the level map, even when the run began in a level.
  MenuRunState::of(engine()).firstStart = false;
  // The previous level may have been left from a window that set the scale to 0, and changeScene()
  // does not put it back.
  setTimeScale(1);

  setActive(MainGUI, false);
  // The banner comes up with the HUD still hidden; its end calls ShowControlsGUI(), which shows
  // the HUD.
  setActive(GetReadyGUI, true);
  gm().GameGUICanvas = MainGUI;
  setActive(LoadingGUI, true);
  if (adverts().present()) adverts().hideBanner();

  setActive(StoreGUI, false);
  setActive(HurryUpGUI, false);
  setActive(RateGUI, false);

  CoinsTextText = CoinsText;
  TimeTextText = TimeText;
  ScoreTextText = ScoreText;
  setText(TimeTextText, std::to_string(gm().timeForLevel));
  setText(levelText, std::to_string(currentLevel()));
  setText(GetReadyText, "Level " + std::to_string(currentLevel()));
  setText(ScoreTextText, std::to_string(gm().score));
  setText(CoinsTextText, std::to_string(gm().coins()));

  ShowGUIS();
  applyTitles();

  updateBulletsCountText();
  // Has to run before the sprites are read below, because it is what finds or creates the up and
  // down buttons.
  attachOnScreenControls();
  if (ControlsUpButton)
    if (auto* img = ControlsUpButton->getComponent<engine::Image>())
      defaultUpButtonSprite = img->sprite();
  if (ControlsDownButton)
    if (auto* img = ControlsDownButton->getComponent<engine::Image>())
      defaultDownButtonSprite = img->sprite();

  // Raised as the level loads, so during the first play the count reads 1. TimeoutShow() and
  // LevelFinishShow() rely on that to report a first win or loss.
  prefs::levelPlayCount(currentLevel()).add(1);
  tracker().markLevelSceneLoaded();
  tracker().trackAttributionLevelStart();
  tracker().tracLastLevel(currentLevel());
  tracker().trackCharacters();
}

void GameMenusController::attachOnScreenControls() {
  // The on-screen controls have a canvas of their own; they are shown with the HUD.
  engine::GameObject* controls = scene().find(kOnScreenControlsTemplate, true);
  // Controls already in the scene are used first; a template is instantiated only when there are
  // none, so two sets never overlap. With neither, the level runs without them.
  if (!controls && engine().hasTemplate(kOnScreenControlsTemplate))
    controls = scene().instantiate(kOnScreenControlsTemplate);
  if (!controls) return;
  ControlsGUI = controls;
  ControlsUpButton = controls->findChild("ControlsUpButton");
  ControlsDownButton = controls->findChild("ControlsDownButton");
  if (MainGUI) {
    auto& follow = MainGUI->addComponent<ShownWithObject>();
    follow.target = controls;
    follow.wanted = [this] { return onScreenControlsWanted(); };
  }
  // awake() has hidden the HUD by now, so the controls start hidden as well.
  controls->setActive(isActive(MainGUI) && onScreenControlsWanted());
  showTouchControlsChoice();
}

void GameMenusController::applyTitles() {
  setText(PauseText, SS::pauseText);
  // Only a starting text: the same window serves for time running out and for game over, and each
  // sets its own title on opening.
  setText(TimeoutText, SS::timeoutText);
  setText(LevelCompleteText, SS::levelCompleteText);
  setText(ScoreLevelFinishText, SS::scoreLevelCompleteText);
  setText(HighscoreText, SS::highscoreText);
  // Stays hidden until ShowLevelFinishHighScoreText() is called for a result that earns it.
  if (HighscoreText) HighscoreText->gameObject().setActive(false);
  setText(HurryUpText, SS::hurryUpText);
}

// ---- Keyboard and game controller ------------------------------------------------------------

engine::GameObject* GameMenusController::activeWindow() const {
  // Topmost first: what the player sees in front is what the keys act on.
  for (engine::GameObject* w : {RateGUI, PauseGUI, StoreGUI, TimeoutGUI, LevelFinishGUI})
    if (isActive(w)) return w;
  // update() has no key action for these three, but they count as open: a pause is not put over
  // them and Space is not taken as the hero's jump.
  for (engine::GameObject* w : {reviveGUI, randomRewardPrincessGUI, randomRewardGUI})
    if (isActive(w)) return w;
  return nullptr;
}

// Closes an outgrown tutorial card first, then gives the frame's key press to one receiver: the
// pause window's focus, the card, the HUD or the window in front.
void GameMenusController::update() {
  // The card closes by itself once the hero has moved on from where it was read.
  if (tutorialWaiting())
    if (PlayerController* p = hero();
        p && std::abs(p->gameObject().position().x - tutorialHeroX_) > kTutorialMoveOn)
      setActive(tutorialObject, false);
  engine::Input* input = engine::Input::get();
  // Keys pressed over an advert are the advert's.
  if (!input || leaving_ || adverts().showingFullScreen()) return;
  // With a focus object the pause window handles its own keys. The PauseGUI case further down
  // serves a pause window that has none.
  if (pauseFocus && activeWindow() == PauseGUI) {
    pauseFocus->handleKeys(*input);
    return;
  }
  const bool escape = input->getKeyDown(engine::key::Escape);
  // A game controller's south button arrives as Space: it confirms in a window (while playing
  // Space is the hero's jump, so there it is left alone).
  const bool enter = input->getKeyDown(engine::key::Return) ||
                     (activeWindow() != nullptr && input->getKeyDown(engine::key::Space));
  if (!enter && !escape) return;
  auto press = [](engine::Button* b) {
    // A key can do no more than a click could: a hidden or disabled button ignores it.
    if (b && b->gameObject().activeInHierarchy() && b->interactable()) b->click();
  };
  engine::GameObject* w = activeWindow();
  if (w == nullptr) {
    // Only a card that is seen: with the HUD hidden (a death's fall, the way to the castle) Enter
    // would turn its pages unseen.
    if (tutorialObject && tutorialObject->activeInHierarchy() && enter) {
      setNextTutorialStep();
      return;
    }
    // Start on a game controller arrives as Escape: it pauses.
    if (escape && isActive(MainGUI)) PauseGame(false);
    return;
  }
  if (w == RateGUI) {
    // Enter and Escape both just close it. The result window behind becomes the active one, so the
    // next press goes there.
    setActive(RateGUI, false);
  } else if (w == PauseGUI) {
    if (enter || escape) press(pauseResumeButton);
  } else if (w == StoreGUI) {
    // Enter presses the store's framed button (its own focus); Escape leaves it.
    if (escape) ResumeGame();
  } else if (w == TimeoutGUI) {
    // The checkpoint button is interactable only while a checkpoint is held and no video has been
    // asked for; otherwise Enter restarts the level.
    if (enter)
      press(reinstantiateButton && reinstantiateButton->interactable() ? reinstantiateButton
                                                                       : timeoutRestartButton);
    else
      press(timeoutMenuButton);
  } else if (w == LevelFinishGUI) {
    // After the last level the next-level button is hidden, and Enter restarts instead.
    if (enter)
      press(levelCompleteNextLevelButton && levelCompleteNextLevelButton->gameObject().activeSelf()
                ? levelCompleteNextLevelButton
                : levelCompleteRestartButton);
    else
      press(levelCompleteMenuButton);
  }
}

void GameMenusController::onApplicationPause(bool paused) {
  if (paused) PauseGame(true);
}

// ---- HUD ----------------------------------------------------------------------------------------

void GameMenusController::UpdateTimeText(int time) { setText(TimeTextText, std::to_string(time)); }

void GameMenusController::ShowBossLives(int lifes, int startLifes) {
  if (!BossLivesGUI) return;
  BossLivesGUI->setActive(true);
  // A full heart per life left, a faded one per life lost.
  const int shown = std::min<int>(startLifes, int(bossHearts.size()));
  // With five heart objects, 3 lives at the start and 2 left, hearts 0 and 1 are full, heart 2 is
  // faded, and hearts 3 and 4 are hidden.
  for (int i = 0; i < int(bossHearts.size()); ++i) {
    bossHearts[i]->setActive(i < shown);
    if (auto* img = bossHearts[i]->getComponent<engine::Image>())
      img->setColor(i < lifes ? engine::Color::white() : engine::Color{1, 1, 1, 0.25f});
  }
}

void GameMenusController::HideBossLives() {
  if (BossLivesGUI) BossLivesGUI->setActive(false);
}

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
  // With `reset` the value replaces the balance, otherwise it is added; both are kept within the
  // counter's range. Only the balance in memory changes, so a call with 0 and false simply redraws
  // the text.
  gm().setCoins(reset ? counters::coins.clamp(coins) : counters::coins.add(gm().coins(), coins));
  setText(CoinsTextText, std::to_string(gm().coins()));
}

void GameMenusController::UpdateCoinsTextAndSave(int coins) {
  UpdateCoinsText(coins, false);
  // The saved balance gets the same change, not the balance in memory, so coins added through
  // UpdateCoinsText() alone are not saved by this call.
  prefs::coins().add(coins);
}

void GameMenusController::updateCoinsTextStore() {
  if (engine::GameObject* o = gm().storeCoinsObject.get())
    if (auto* t = o->getComponent<engine::Text>())
      t->setText(std::string(SS::coinsText) + " " + std::to_string(gm().coins()));
}

void GameMenusController::UpdateScoreText(int score, bool reset) {
  // The score is added to as it is, without the range helper that the coins use.
  gm().score = reset ? score : gm().score + score;
  setText(ScoreTextText, std::to_string(gm().score));
}

void GameMenusController::updateBulletsCountText() {
  setText(bulletsCountText, std::to_string(gm().bulletsCount()));
}

void GameMenusController::instantiateFloatingText(engine::Vec2 position, int score) {
  engine::GameObject* o = scene().instantiate(floatingScore, {position.x, position.y, 0});
  if (!o) return;
  if (auto* fs = o->getComponent<FloatingScore>()) fs->updateText(score);
}

void GameMenusController::setUpDownButtonsUnclicked() {
  // Does nothing unless awake() found a sprite to go back to, so a button without an image is left
  // alone.
  if (ControlsUpButton && defaultUpButtonSprite)
    if (auto* img = ControlsUpButton->getComponent<engine::Image>())
      img->setSprite(defaultUpButtonSprite);
  if (ControlsDownButton && defaultDownButtonSprite)
    if (auto* img = ControlsDownButton->getComponent<engine::Image>())
      img->setSprite(defaultDownButtonSprite);
}

void GameMenusController::HideMainGUI() { setActive(MainGUI, false); }
void GameMenusController::ShowGUIS() { setActive(GUIS, true); }
void GameMenusController::HideGUIS() { setActive(GUIS, false); }

void GameMenusController::ShowHurryUpText() {
  setActive(HurryUpGUI, true);
  // Windows that open meanwhile hide the band but leave this call pending. That is how
  // ResumeGame() can tell whether the warning's time is still running.
  invoke(kHideHurryUp, kHurryUpShowTime);
}

void GameMenusController::HideHurryUp() { setActive(HurryUpGUI, false); }

void GameMenusController::fadeInAndOutBlack() {
  auto& tweens = scene().tweens();
  const float t = SS::blackScreenFadeTime;
  // Two tweens share the image, and the second waits until the first is done: with a fade time of
  // 0.5 s the screen is black at 0.5 s and clear again at 1 s. Without the delay both would write
  // the colour at once.
  tweens.value(
      0, 1, t, [this](float v) { changeFadeInOutColor(v); }, &gameObject());
  tweens
      .value(
          1, 0, t, [this](float v) { changeFadeInOutColor(v); }, &gameObject())
      .delay(t);
}

void GameMenusController::fadeInAndOutBlackWithDelay(float time) {
  startCoroutine(fadeAfter(time));
}

engine::Coroutine GameMenusController::fadeAfter(float time) {
  // Counts game time, so this delay stands still while the game is paused.
  co_await engine::waitSeconds(time);
  fadeInAndOutBlack();
}

void GameMenusController::changeFadeInOutColor(float value) {
  if (fadeInOutImage) fadeInOutImage->setColor({0, 0, 0, value});
}

// ---- Flow ---------------------------------------------------------------------------------------
void GameMenusController::StartGame() {
  tracker().markLevelPlayStarted();
  setTimeScale(1);
  ShowControlsGUI();
  if (PlayerController* p = hero()) p->startTimer();
}

void GameMenusController::ShowControlsGUI() {
  // Runs each time the HUD comes back, but the saved flag lets the card open only the first time.
  initTutorial();
  setActive(MainGUI, true);
  if (!onScreenControlsWanted()) setActive(ControlsGUI, false);
}

bool GameMenusController::onScreenControlsWanted() const {
  if (!SS::EnableOnScreenControls) return false;
  const engine::Input* in = engine::Input::get();
  // One touch is enough to want the controls, whatever the saved choice says; the choice matters
  // on devices where no touch has been seen. The setting checked above overrules both.
  return (in && in->touchSeen()) || prefs::touchControls().get() == 1;
}

void GameMenusController::toggleTouchControls() {
  // Only 1 counts as on, so any other stored value turns into 1 at the first toggle.
  prefs::touchControls().set(prefs::touchControls().get() == 1 ? 0 : 1);
  showTouchControlsChoice();
}

void GameMenusController::showTouchControlsChoice() {
  if (!pauseTouchControlsButton) return;
  if (auto* label = pauseTouchControlsButton->gameObject().getComponentInChildren<engine::Text>())
    label->setText(prefs::touchControls().get() == 1 ? SS::touchControlsOnText
                                                     : SS::touchControlsOffText);
}

void GameMenusController::PauseGame(bool fromBackground) {
  PlayerController* p = hero();
  // Checked separately from the windows below, because a finished level need not have its result
  // window open yet.
  if (p && p->levelFinished) return;
  // A window that is already open (game over, level end) or the intro is not paused over: its
  // own time scale and buttons stay in charge. The start banner shown again after a revive has
  // the HUD up, so it is checked by itself: its end would start the game behind the pause.
  if (activeWindow() != nullptr || !isActive(MainGUI) || isActive(GetReadyGUI)) return;
  // When the app goes to the background the pause comes at once, with no advert and no tracking.
  if (fromBackground) {
    showPauseUi();
    return;
  }
  if (adverts().interstitialAllowed()) {
    adverts().showInterstitial(SS::PlacementIDInterstitialPauseGame);
    // The window opens only after the advert is gone, so its buttons and music state are not set
    // up behind it.
    startCoroutine(afterWait(kInterstitialWait, &GameMenusController::showPauseUi));
  } else {
    showPauseUi();
  }
  tracker().trackWatchInterstitialAd("pause_game");
}

engine::Coroutine GameMenusController::afterWait(float seconds,
                                                 void (GameMenusController::*then)()) {
  // The fixed wait comes first: an advert that does not yet report itself as showing would
  // otherwise be missed, and the next step would run behind it.
  co_await waitGameTimeOrRealWhilePaused(seconds);
  co_await waitForAdvertToClose();
  (this->*then)();
}

void GameMenusController::showPauseUi() {
  // Two requests can meet here: the app may go to the background while an earlier pause still
  // waits for its advert. The second one then changes nothing.
  if (isActive(PauseGUI)) return;
  if (auto* m = music()) m->MuteMusic(true);
  setTimeScale(0);
  setActive(MainGUI, false);
  setActive(HurryUpGUI, false);
  setActive(PauseGUI, true);
  // Focus is put on the resume button at each opening, so Enter resumes whatever was selected last
  // time.
  if (pauseFocus) pauseFocus->focus(pauseResumeButton);
}

void GameMenusController::ResumeGame() {
  if (auto* m = music()) m->MuteMusic(false);
  setTimeScale(1);
  // Brings back the HUD that both the pause and the store have hidden.
  ShowControlsGUI();
  setActive(PauseGUI, false);
  // Escape in the store ends in this method too, so both windows are closed, whichever was open.
  setActive(StoreGUI, false);
  // Back to play within its five seconds: the warning shows for the rest of them.
  if (isInvoking(kHideHurryUp)) setActive(HurryUpGUI, true);
}

void GameMenusController::ShowStoreGUI() {
  tracker().trackWatchInterstitialAd("store_gui");
  if (adverts().interstitialAllowed()) {
    adverts().showInterstitial(SS::PlacementIDInterstitialStore);
    startCoroutine(afterWait(kInterstitialWait, &GameMenusController::showStoreUi));
  } else {
    showStoreUi();
  }
}

void GameMenusController::showStoreUi() {
  // The same steps as for the pause: sound off, HUD and warning hidden, time stopped. ResumeGame()
  // undoes them for both.
  if (auto* m = music()) m->MuteMusic(true);
  setActive(MainGUI, false);
  setActive(HurryUpGUI, false);
  setTimeScale(0);
  setActive(StoreGUI, true);
}

void GameMenusController::ReviveGUIShow() {
  if (auto* m = music()) m->MuteMusic(true);
  setActive(MainGUI, false);
  // The offer is a video; without an advert service the game-over window's checkpoint button
  // is the way back.
  if (reviveGUI && adverts().present()) {
    setActive(HurryUpGUI, false);
    setActive(reviveGUI, true);
    return;
  }
  // Also the way on when there is no revive window in the scene.
  GameOverShow();
}

void GameMenusController::TimeoutShow() {
  setText(GameOverRewardButtonText, std::to_string(SS::rewardForVideoOnGameOver));
  if (auto* m = music()) m->MuteMusic(true);
  setTimeScale(0);
  setText(TimeoutText, SS::timeoutText);
  setActive(MainGUI, false);
  setActive(HurryUpGUI, false);
  // Done before the window is shown, so the checkpoint button never appears in a state left over
  // from an earlier loss.
  changeReinstantiateButtonState();
  setActive(TimeoutGUI, true);
  // awake() has already counted this play, so 1 means the level is being played for the first
  // time.
  if (prefs::levelPlayCount(currentLevel()).get() == 1)
    tracker().logEvent("Level_" + std::to_string(currentLevel()) + "_firsttimeplay_lose");
}

void GameMenusController::GameOverShow() {
  if (adverts().interstitialAllowed()) {
    adverts().showInterstitial(SS::PlacementIDInterstitialGameOver);
    startCoroutine(afterWait(kInterstitialWait, &GameMenusController::showGameOverUi));
  } else {
    showGameOverUi();
  }
}

void GameMenusController::showGameOverUi() {
  setText(GameOverRewardButtonText, std::to_string(SS::rewardForVideoOnGameOver));
  if (auto* m = music()) m->MuteMusic(true);
  // Shares its window with TimeoutShow(), which is why the title is set again each time. Unlike
  // that method, this one leaves the time scale as it is.
  setText(TimeoutText, SS::gameOverText);
  setActive(MainGUI, false);
  setActive(HurryUpGUI, false);
  changeReinstantiateButtonState();
  setActive(TimeoutGUI, true);
  tracker().trackWatchInterstitialAd("game_over");
}

void GameMenusController::GameOverHide() {
  setActive(TimeoutGUI, false);
  setTimeScale(1);
  setActive(MainGUI, true);
}

void GameMenusController::changeReinstantiateButtonState() {
  // The checkpoint button follows the game's state alone; without a checkpoint it stays visible
  // but cannot be pressed.
  if (reinstantiateButton) reinstantiateButton->setInteractable(gm().checkpointReached);
}

void GameMenusController::ReinstantiatePlayerFromCheckpoint() {
  if (!gm().checkpointReached) return;
  setActive(TimeoutGUI, false);
  if (PlayerController* p = hero()) p->reinstantiatePlayer();
}

void GameMenusController::showNoVideoToast() { RewardToast::show(scene(), RewardToast::kNoVideo); }

bool GameMenusController::requestRewardedVideo(std::string_view placement,
                                               std::string_view scenario, engine::Button* button) {
  // Reported whether a video is there or not.
  tracker().trackWatchRewardedAd(scenario);
  // On a refusal the button is left usable, so the player can try again later.
  if (!adverts().showRewarded(placement)) {
    showNoVideoToast();
    return false;
  }
  // Locked so that the same video is not requested twice; enableRewardButtons() releases the
  // buttons again. True only means that a video was started, not that its reward was earned.
  if (button) button->setInteractable(false);
  return true;
}

void GameMenusController::ReviveButton() {
  if (!gm().checkpointReached) return;
  tracker().trackRevive();
  // With no advert service there is no video to ask for, so the revive is given at once.
  if (!adverts().present()) {
    ReinstantiatePlayerFromCheckpoint();
    return;
  }
  // Only asks for the video. The hero is not brought back here, and the window stays open behind
  // the advert.
  requestRewardedVideo(SS::PlacementIDRewardedRevive, "revive", reinstantiateButton);
}

void GameMenusController::GameOverRewardVideo() {
  requestRewardedVideo(SS::PlacementIDRewardedGameOverWindow, "game_over_coins_button",
                       gameOverRewardButton);
}

void GameMenusController::showRewardedAdGamePotion() {
  // The four item requests have no button to lock, hence the nullptr.
  requestRewardedVideo(SS::PlacementIDRewardedGamePotion, "potion_item", nullptr);
}
void GameMenusController::showRewardedAdGameBullet() {
  requestRewardedVideo(SS::PlacementIDRewardedGameBullet, "bullet_item", nullptr);
}
void GameMenusController::showRewardedAdGameDynamite() {
  requestRewardedVideo(SS::PlacementIDRewardedGameDynamite, "dynamite_item", nullptr);
}
void GameMenusController::showRewardedAdGameShield() {
  requestRewardedVideo(SS::PlacementIDRewardedGameShield, "shield_item", nullptr);
}

void GameMenusController::LevelFinishRewardVideo() {
  requestRewardedVideo(SS::PlacementIDRewardedLevelFinishReward, "game_finish_coins_button",
                       levelFinishRewardButton);
}

void GameMenusController::enableRewardButtons() {
  for (engine::Button* b : {gameOverRewardButton, levelFinishRewardButton})
    if (b) b->setInteractable(true);
  // Not simply switched on like the two above: it may be used only while a checkpoint is held.
  changeReinstantiateButtonState();
}

void GameMenusController::RandomRewardShow(bool /*gameComplete*/) {
  // Its x3 is a video: without an advert service the level end goes straight on to the result.
  if (randomRewardGUI && adverts().present()) {
    ++MenuRunState::of(engine()).levelsFinishedInSession;
    setActive(HurryUpGUI, false);
    setActive(randomRewardGUI, true);
    return;
  }
  // RandomRewardHide() makes the same call after the reward window, so both ways lead to the
  // result.
  if (PlayerController* p = hero()) p->levelFinishedShowCompleteGUI();
}

void GameMenusController::RandomRewardPrincessShow() {
  // A repeated trigger while she is already offering is ignored, as is a scene without her window.
  if (!randomRewardPrincessGUI || isActive(randomRewardPrincessGUI)) return;
  // The game stands while she offers: the level's clock and its enemies wait for the choice.
  setActive(MainGUI, false);
  setActive(HurryUpGUI, false);
  setTimeScale(0);
  // The protection lasts exactly as long as the offer; RandomRewardPrincessHide() has to be called
  // to end it and to restart time.
  if (PlayerController* p = hero()) p->setPlayerImmortal(true);
  setActive(randomRewardPrincessGUI, true);
}

void GameMenusController::RandomRewardPrincessHide() {
  setActive(randomRewardPrincessGUI, false);
  if (PlayerController* p = hero()) p->setPlayerImmortal(false);
  setTimeScale(1);
  // Goes through ShowControlsGUI() and not the HUD object alone, so the rule for the on-screen
  // controls is applied again.
  ShowControlsGUI();
}

void GameMenusController::RandomRewardHide() {
  setActive(randomRewardGUI, false);
  if (PlayerController* p = hero()) p->levelFinishedShowCompleteGUI();
}

void GameMenusController::LevelFinishShow(bool gameComplete) {
  if (prefs::levelPlayCount(currentLevel()).get() == 1)
    tracker().logEvent("Level_" + std::to_string(currentLevel()) + "_firsttimeplay_win");
  setText(GameFinishRewardButtonText, std::to_string(SS::rewardForVideoOnLevelFinish));
  setActive(HurryUpGUI, false);
  if (auto* m = music()) m->MuteMusic(true);
  setActive(LevelFinishGUI, true);
  // Locked until EnableLevelFinishButtons() is called. The keys obey this too, since update()
  // presses only interactable buttons, so Enter cannot leave the window early.
  setLevelFinishButtonsInteractable(false);
  // With a level count of 30, level 30 counts as the end of the game by itself; level 29 does so
  // only when gameComplete is passed.
  if (currentLevel() >= SS::LevelsCount || gameComplete) {
    setText(LevelCompleteText, SS::gameFinishedText);
    if (levelCompleteNextLevelButton) levelCompleteNextLevelButton->gameObject().setActive(false);
    auto moveX = [](engine::Button* b, float x) {
      if (!b) return;
      auto* r = b->gameObject().getComponent<engine::RectTransform>();
      // Only x changes. The restart and menu buttons move to -60 and 60, evenly to both sides of
      // the middle, since the hidden button leaves a gap.
      if (r) r->setAnchoredPosition({x, r->anchoredPosition().y});
    };
    moveX(levelCompleteRestartButton, -60);
    moveX(levelCompleteMenuButton, 60);
  }
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
  setText(ScoreLevelFinishText,
          std::string(SS::scoreLevelCompleteText) + " " + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishStars(int star) {
  // Stars are counted from 0. An index outside the list or an empty place in it is ignored, so a
  // window with fewer stars still works.
  if (star < 0 || star >= int(LevelFinishStars.size()) || !LevelFinishStars[size_t(star)]) return;
  LevelFinishStars[size_t(star)]->setSprite(StarEnabledSprite);
}

void GameMenusController::ShowLevelFinishHighScoreText() {
  if (HighscoreText) HighscoreText->gameObject().setActive(true);
}

void GameMenusController::UpdateLevelFinishHighScoreText(std::string_view text) {
  setText(HighscoreText, text);
}

void GameMenusController::setLevelFinishButtonsInteractable(bool on) {
  for (engine::Button* b :
       {levelCompleteMenuButton, levelCompleteNextLevelButton, levelCompleteRestartButton})
    if (b) b->setInteractable(on);
}

void GameMenusController::EnableLevelFinishButtons() {
  setLevelFinishButtonsInteractable(true);
  if (prefs::rateWasDone().get() != 0 || !SS::EnableRateDialog) return;
  const int c = prefs::rateDialogShowCount().get();
  // With a setting of 3 the stored count runs 0, 1, 2 and back to 0, and the dialog opens when it
  // stands at 2, so at every third finish. The setting must not be 0, because the next line
  // divides by it.
  if (c == SS::ShowRateDialogEvery - 1) setActive(RateGUI, true);
  prefs::rateDialogShowCount().set((c + 1) % SS::ShowRateDialogEvery);
}

// ---- Leaving a level -------------------------------------------------------------------------

void GameMenusController::changeScene(std::string_view name) {
  // The loading screen goes up before the load is requested, so it covers the change of scene.
  setActive(LoadingGUI, true);
  if (adverts().present()) adverts().hideBanner();
  engine().loadScene(name);
}

void GameMenusController::RestartLevel(std::string_view source) {
  if (leaving_) return;
  // Restart, next level and menu all set this, so only the first choice counts and a double press
  // cannot load two scenes. update() also ignores the keys from here on.
  leaving_ = true;
  const bool shown = adverts().interstitialAllowed();
  if (shown) adverts().showInterstitial(SS::PlacementIDInterstitialLevelRestart);
  tracker().trackWatchInterstitialAd("restart_level");
  // The source is copied into a string because the coroutine goes on after this call has returned,
  // when the caller's text may be gone.
  startCoroutine(restartLevel(std::string(source), shown ? kInterstitialWait : 0.f));
}

engine::Coroutine GameMenusController::restartLevel(std::string source, float time) {
  if (time > 0) co_await waitGameTimeOrRealWhilePaused(time);
  co_await waitForAdvertToClose();
  tracker().trackLevelStart(source);
  // waitSeconds() counts game time, so at scale 0, as after a timeout, it would never finish; the
  // short wait is then left out.
  if (engine::time().timeScale > 0) co_await engine::waitSeconds(kSceneChangeWait);
  // Comes before the load, because awake() in the new scene fills the HUD from the manager's
  // values.
  gm().Reset();
  changeScene("GameScene");
}

void GameMenusController::LoadNextLevel() {
  if (leaving_) return;
  leaving_ = true;
  // With this flag set, the advert and its tracking are passed over and only the short wait
  // remains.
  if (gm().playerShiftCoinsX3OnGameOver) {
    startCoroutine(loadNextLevelAfter(kSceneChangeWait));
    return;
  }
  const bool shown = adverts().interstitialAllowed();
  if (shown) adverts().showInterstitial(SS::PlacementIDInterstitialLevelFinish);
  tracker().trackWatchInterstitialAd("load_next_level");
  // Without an advert there is still a short wait, and it works at scale 0 too, because the
  // coroutine counts real time there.
  startCoroutine(loadNextLevelAfter(shown ? kInterstitialWait : kSceneChangeWait));
}

engine::Coroutine GameMenusController::loadNextLevelAfter(float time) {
  co_await waitGameTimeOrRealWhilePaused(time);
  co_await waitForAdvertToClose();
  loadNextLevelWithoutInterstitial();
}

void GameMenusController::loadNextLevelWithoutInterstitial() {
  // There is no upper limit here; on the last level LevelFinishShow() hides the button that leads
  // to this step.
  gm().CurrentLevel += 1;
  gm().Reset();
  changeScene("GameScene");
}

void GameMenusController::GoToMenu() {
  if (leaving_) return;
  leaving_ = true;
  tracker().trackWatchInterstitialAd("go_to_menu");
  if (adverts().interstitialAllowed()) {
    adverts().showInterstitial(SS::PlacementIDInterstitialLevelFinishGoToMenu);
    // afterWait() takes a plain method, so GoToMenuUi() starts the last short wait as a coroutine
    // of its own.
    startCoroutine(afterWait(kInterstitialWait, &GameMenusController::GoToMenuUi));
  } else {
    GoToMenuUi();
  }
}

void GameMenusController::GoToMenuUi() {
  gm().Reset();
  startCoroutine(goToMenuAfterZeroPointZeroFive());
}

engine::Coroutine GameMenusController::goToMenuAfterZeroPointZeroFive() {
  // Skipped at scale 0 for the same reason as in restartLevel(): leaving from the pause window
  // would otherwise hang.
  if (engine::time().timeScale > 0) co_await engine::waitSeconds(kSceneChangeWait);
  changeScene("MenuScene");
}

// ---- Tutorial ---------------------------------------------------------------------------------

void GameMenusController::initTutorial() {
  if (!tutorialObject) return;
  if (prefs::tutorial().get() != 0) return;
  // Saved as soon as the card opens, not when it has been read to the end, so later calls and
  // later levels do not show it again.
  prefs::tutorial().set(1);
  currentTutorialStep = 0;
  for (size_t i = 0; i < tutorialSteps.size(); ++i) setActive(tutorialSteps[i], i == 0);
  tutorialObject->setActive(true);
  // The point the hero's walk is measured from. A card opened at x = 10 closes once he is beyond
  // 14 or below 6.
  if (PlayerController* p = hero()) tutorialHeroX_ = p->gameObject().position().x;
}

bool GameMenusController::tutorialWaiting() const {
  // Asks whether the card is really visible: one that is hidden along with a parent does not count
  // as waiting.
  return tutorialObject && tutorialObject->activeInHierarchy();
}

void GameMenusController::setNextTutorialStep() {
  if (currentTutorialStep >= 0 && currentTutorialStep < int(tutorialSteps.size()))
    setActive(tutorialSteps[size_t(currentTutorialStep)], false);
  ++currentTutorialStep;
  // With three steps, the call made on step 2 raises the index to 3 and closes the whole card.
  // With no steps at all, the first call closes it.
  if (currentTutorialStep >= int(tutorialSteps.size()))
    setActive(tutorialObject, false);
  else
    setActive(tutorialSteps[size_t(currentTutorialStep)], true);
}

}  // namespace teko
