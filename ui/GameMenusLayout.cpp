/*
 * Builds the whole interface tree of a running level under one root object and wires it to a
 * GameMenusController added to that root. buildGameMenus is the entry: it runs one builder per
 * part of the interface, and the builders here create the objects, store pointers to them in the
 * controller's fields and give the buttons callbacks that lead back into the controller. The order
 * of the calls matters twice: later siblings are drawn over earlier ones, and some steps read
 * fields that earlier builders filled. The pause, game-over, level-complete, store and rating
 * windows end up switched off until they are needed.
 */
#include "ui/GameMenusLayout.h"

#include <string>

#include "core/ButtonClickAnalyticsTracker.h"
#include "core/OnEnableAnalyticsTracker.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "ui/AnimateStartGame.h"
#include "ui/GameMenusController.h"
#include "ui/MenuFocus.h"
#include "ui/RateGUIController.h"
#include "ui/RewardWindowsLayout.h"
#include "ui/StoreLayout.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using SS = StaticStrings;

const Color kGold = Color::rgba8(255, 214, 90);
const Color kCream = Color::rgba8(255, 244, 214);
const Color kInk = Color::rgba8(72, 44, 24);      // text on the light panels
const Color kAmber = Color::rgba8(236, 128, 24);  // a highlight that reads on the light panels
// Anchors are fractions of the parent with y pointing up, so {0, 1} is its top left corner.
// Offsets from a top anchor therefore have to be negative in y to land inside the screen.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
// Centre line of the HUD's top row: a box 26 high placed here covers 4 to 30 units below the top
// edge. The boss hearts are placed relative to it, so they move along when it changes.
constexpr float kHudY = -17;
constexpr Vec2 kWideButton{150, 32};
constexpr Vec2 kRowButton{96, 32};

// A framed HUD box with an icon or a caption on the left and a value on the right.
engine::Text* hudBox(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float width,
                     const char* icon, const char* caption) {
  // The position is the centre of the box, so neighbours must be spaced by half widths. LevelBox
  // (centre 58, width 100) ends at 108 and ScoreBox (centre 172, width 120) starts at 112, which
  // leaves a gap of 4.
  GameObject& box = ui::rect(parent, name, anchor, pos, {width, 26});
  ui::frame(box, "hud_panel");
  // Icon and caption are both optional, and nullptr leaves that part out. They share the left end
  // of the box, so a caller gives one or the other.
  if (icon) {
    GameObject& i = ui::rect(box, "Icon", {0, 0.5f}, {14, 0}, {18, 18});
    ui::image(i, ui::uiSprite(icon)).raycastTarget = false;
  }
  if (caption) {
    GameObject& c = ui::stretched(box, "Caption");
    // On a stretched rect sizeDelta is added to the parent's size: -14 insets the text by 7 on
    // each side, so a 120 wide box keeps 106 for its text.
    ui::rectOf(c).sizeDelta = {-14, 0};
    ui::text(c, caption, 9, kGold).alignment = TextAlign::MiddleLeft;
  }
  // Caption and value stretch over the same area and stay apart only through their left and right
  // alignment, so a long value grows towards the caption.
  GameObject& v = ui::stretched(box, "Value");
  ui::rectOf(v).sizeDelta = {-14, 0};
  engine::Text& t = ui::text(v, "0", 13, Color::white());
  t.alignment = TextAlign::MiddleRight;
  t.bold = true;
  // The caller gets the value's text, not the box, because the controller only needs to rewrite
  // the number. The box itself is shown and hidden with the HUD it belongs to.
  return &t;
}

// Places a text centred on `pos`, measured from the middle of the parent. Content may be left out
// for texts that are filled in later, such as the score and high score of the level-complete
// window.
engine::Text* label(GameObject& parent, const char* name, Vec2 pos, Vec2 size, int fontSize,
                    Color color, std::string_view content = {}) {
  GameObject& o = ui::rect(parent, name, kCentre, pos, size);
  engine::Text& t = ui::text(o, content, fontSize, color);
  return &t;
}

// Under the top row, in the middle: "BOSS" and a heart per life, shown during a boss fight.
void buildBossLives(GameMenusController& c, GameObject& hud) {
  // Ten hearts are built whatever number of lives a boss has. The box width follows from this
  // count: 56 + 10 * 16 = 216.
  constexpr int kHearts = 10;
  constexpr float kHeart = 16;
  // Centred 30 below the top row's centre line, at -47, so with a height of 26 it begins 4 units
  // under the row.
  GameObject& box =
      ui::rect(hud, "BossLives", {0.5f, 1}, {0, kHudY - 30}, {56 + kHearts * kHeart, 26});
  ui::frame(box, "hud_panel");
  GameObject& caption = ui::rect(box, "Caption", {0, 0.5f}, {26, 0}, {40, 20});
  ui::text(caption, "BOSS", 9, kGold).alignment = TextAlign::MiddleLeft;
  // Heart centres sit in the middle of 16 wide slots that start at 48, after the caption: heart 0
  // is at 56 and heart 9 at 200. The order of push_back is the left to right order that bossHearts
  // promises.
  for (int i = 0; i < kHearts; ++i) {
    GameObject& h = ui::rect(box, "Heart" + std::to_string(i), {0, 0.5f},
                             {48 + kHeart * (float(i) + 0.5f), 0}, {14, 14});
    ui::image(h, ui::uiSprite("icon_heart")).raycastTarget = false;
    c.bossHearts.push_back(&h);
  }
  c.BossLivesGUI = &box;
  box.setActive(false);
}

// The left boxes are anchored to the top left corner and the right ones to the top right, so both
// groups keep to their edge when the screen gets wider and the spare room opens in the middle.
void buildHud(GameMenusController& c, GameObject& guis) {
  GameObject& hud = ui::stretched(guis, "MainGUI");
  c.MainGUI = &hud;
  c.levelText = hudBox(hud, "LevelBox", kTopLeft, {58, kHudY}, 100, nullptr, "LEVEL");
  c.ScoreText = hudBox(hud, "ScoreBox", kTopLeft, {172, kHudY}, 120, nullptr, "SCORE");
  c.bulletsCountText =
      hudBox(hud, "BulletsBox", kTopRight, {-262, kHudY}, 76, "icon_bullet", nullptr);
  c.CoinsText = hudBox(hud, "CoinsBox", kTopRight, {-176, kHudY}, 88, "icon_coin", nullptr);
  c.TimeText = hudBox(hud, "TimeBox", kTopRight, {-84, kHudY}, 84, "icon_time", nullptr);
  engine::Button& pause = ui::iconButton(hud, "PauseButton", kTopRight, {-22, -19}, "icon_pause");
  // Capturing the reference `c` by reference binds to the controller itself, not to this
  // function's parameter, so the callback stays valid after the builder returns for as long as the
  // controller lives. The other button callbacks rely on the same rule.
  pause.onClick([&c] { c.PauseGame(false); });
  c.pauseButton = &pause;
  buildBossLives(c, hud);
}

void buildPause(GameMenusController& c, GameObject& guis) {
  // Four buttons: the panel grows downwards from where a three-button window has its top.
  GameObject& panel = ui::window(guis, "PauseGUI", {240, 236}, &c.PauseText);
  // Half of 236 is 118, and moving the panel down by 26 puts its top edge at 92, where a centred
  // panel 184 high would have it. Change the height and this offset together.
  ui::rectOf(panel).setAnchoredPosition({0, -26});
  // ui::window hands back the inner panel, while the object to switch on and off is its parent.
  // Storing the panel here instead would leave the rest of the window on screen when it is hidden.
  c.PauseGUI = panel.parent();
  c.pauseResumeButton = &ui::button(panel, "Resume", kCentre, {0, 50}, kWideButton, "RESUME",
                                    "button_orange", "icon_play");
  c.pauseResumeButton->onClick([&c] { c.ResumeGame(); });
  c.pauseRestartButton = &ui::button(panel, "Restart", kCentre, {0, 10}, kWideButton, "RESTART",
                                     "button", "icon_restart");
  c.pauseRestartButton->onClick([&c] { c.RestartLevel("pause_restart"); });
  c.pauseMenuButton =
      &ui::button(panel, "Menu", kCentre, {0, -30}, kWideButton, "MENU", "button", "icon_home");
  c.pauseMenuButton->onClick([&c] { c.GoToMenu(); });
  // The caption starts as the "off" text without looking at the player's saved choice, so it has
  // to be brought up to date before the player reads it.
  c.pauseTouchControlsButton = &ui::button(panel, "TouchControls", kCentre, {0, -70}, kWideButton,
                                           SS::touchControlsOffText, "button");
  c.pauseTouchControlsButton->onClick([&c] { c.toggleTouchControls(); });
  // The store, over the standing game in place of the pause.
  engine::Button& store = ui::iconButton(panel, "Store", {1, 1}, {-20, -24}, "icon_store", 28);
  // Only the pause window is swapped for the store here; ResumeGame is not called, so the game
  // keeps standing while the store is open.
  store.onClick([&c] {
    c.PauseGUI->setActive(false);
    c.showStoreUi();
  });
  // The focus component sits on the window object, not on the panel, and so is switched on and off
  // with the whole window. The list holds all five buttons, the store icon last; a button added to
  // the panel must also be added here to be reachable by the arrows.
  auto& focus = c.PauseGUI->addComponent<MenuFocus>();
  focus.buttons = {c.pauseResumeButton, c.pauseRestartButton, c.pauseMenuButton,
                   c.pauseTouchControlsButton, &store};
  // Going back clicks the resume button instead of calling ResumeGame directly, so both ways run
  // through the same button handler.
  focus.onBack = [&c] { c.pauseResumeButton->click(); };
  // A child of the window created after the panel, so the highlight is drawn over the buttons. The
  // size given here is only a starting value, far smaller than any button.
  GameObject& frame = ui::rect(*c.PauseGUI, "Focus", {0, 0}, {0, 0}, {10, 10});
  ui::frame(frame, "reward_highlight_frame");
  focus.frame = &frame;
  c.pauseFocus = &focus;
  c.PauseGUI->setActive(false);
}

// One window serves both game over and timeout, so its title is kept in TimeoutText for the
// controller to set. The checkpoint button goes to ReviveButton, which decides whether a video
// comes first.
void buildTimeout(GameMenusController& c, GameObject& guis) {
  GameObject& panel = ui::window(guis, "TimeoutGUI", {300, 196}, &c.TimeoutText);
  c.TimeoutGUI = panel.parent();
  c.reinstantiateButton = &ui::button(panel, "Checkpoint", kCentre, {0, 30}, {180, 32},
                                      "CHECKPOINT", "button_orange", "icon_play");
  c.reinstantiateButton->onClick([&c] { c.ReviveButton(); });
  c.timeoutRestartButton = &ui::button(panel, "Restart", kCentre, {-62, -16}, {116, 32}, "RESTART",
                                       "button", "icon_restart");
  c.timeoutRestartButton->onClick([&c] { c.RestartLevel("game_over_restart"); });
  c.timeoutMenuButton =
      &ui::button(panel, "Menu", kCentre, {62, -16}, {116, 32}, "MENU", "button", "icon_home");
  c.timeoutMenuButton->onClick([&c] { c.GoToMenu(); });
  // The video-for-coins offer; shown only where an advert service can play one.
  engine::Button& reward =
      ui::button(panel, "RewardVideo", kCentre, {0, -58}, {116, 28},
                 std::to_string(SS::rewardForVideoOnGameOver), "button", "icon_video");
  // The caption is looked up by name, so ui::button must go on creating a child called "label"
  // with a Text on it; the result is used without a null check.
  c.GameOverRewardButtonText = reward.gameObject().findChild("label")->getComponent<engine::Text>();
  c.gameOverRewardButton = &reward;
  reward.onClick([&c] { c.GameOverRewardVideo(); });
  // The advert service is asked once, while the tree is being built. A service that appears later
  // does not bring the button back by itself.
  reward.gameObject().setActive(adverts().present());
  c.TimeoutGUI->setActive(false);
}

void buildLevelFinish(GameMenusController& c, GameObject& guis) {
  GameObject& panel = ui::window(guis, "LevelFinishGUI", {340, 226}, &c.LevelCompleteText);
  c.LevelFinishGUI = panel.parent();
  // Kept on the controller so that stars can be lit later by swapping their sprite. All three
  // images are created unlit.
  c.StarEnabledSprite = ui::uiSprite("icon_star_lit");
  const Vec2 starPos[3] = {{-46, 54}, {0, 60}, {46, 54}};
  for (int i = 0; i < 3; ++i) {
    GameObject& s = ui::rect(panel, "Star" + std::to_string(i), kCentre, starPos[i], {36, 36});
    c.LevelFinishStars[size_t(i)] = &ui::image(s, ui::uiSprite("icon_star_unlit"));
    c.LevelFinishStars[size_t(i)]->raycastTarget = false;
  }
  // The first star comes with finishing at all.
  c.LevelFinishStars[0]->setSprite(c.StarEnabledSprite);
  c.ScoreLevelFinishText = label(panel, "Score", {0, 18}, {300, 24}, 17, Color::white());
  c.ScoreLevelFinishText->bold = true;
  c.HighscoreText = label(panel, "Highscore", {0, -8}, {300, 20}, 12, kAmber);
  engine::Button& reward =
      ui::button(panel, "RewardVideo", kCentre, {0, -84}, {116, 26},
                 std::to_string(SS::rewardForVideoOnLevelFinish), "button", "icon_video");
  c.GameFinishRewardButtonText =
      reward.gameObject().findChild("label")->getComponent<engine::Text>();
  c.levelFinishRewardButton = &reward;
  reward.onClick([&c] { c.LevelFinishRewardVideo(); });
  reward.gameObject().setActive(adverts().present());
  // Three buttons 96 wide at -104, 0 and 104 leave gaps of 8 between them and span -152 to 152,
  // inside the panel's -170 to 170. Wider captions or buttons need new positions.
  c.levelCompleteRestartButton = &ui::button(panel, "Restart", kCentre, {-104, -48}, kRowButton,
                                             "RESTART", "button", "icon_restart");
  c.levelCompleteRestartButton->onClick([&c] { c.RestartLevel("level_complete_restart"); });
  c.levelCompleteMenuButton =
      &ui::button(panel, "Menu", kCentre, {0, -48}, kRowButton, "MENU", "button", "icon_home");
  c.levelCompleteMenuButton->onClick([&c] { c.GoToMenu(); });
  c.levelCompleteNextLevelButton = &ui::button(panel, "NextLevel", kCentre, {104, -48}, kRowButton,
                                               "NEXT", "button_orange", "icon_next");
  c.levelCompleteNextLevelButton->onClick([&c] { c.LoadNextLevel(); });
  c.LevelFinishGUI->setActive(false);
}

void buildStore(GameMenusController& c, GameObject& guis) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(guis, "StoreGUI", kStorePanelSize, &title);
  title->setText("STORE");
  c.StoreGUI = panel.parent();
  c.StoreGUI->setActive(false);
  // The callback resumes the game. The pause window, hidden when the store was opened from it, is
  // not brought back by this path.
  buildStorePanel(panel, true, [&c] { c.ResumeGame(); });
}

void buildRate(GameMenusController& c, GameObject& guis) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(guis, "RateGUI", {300, 178}, &title);
  title->setText("RATE US");
  c.RateGUI = panel.parent();
  label(panel, "Body", {0, 22}, {260, 60}, 11, kCream, SS::RateDialogText);
  // The rating logic lives in its own component on the window, and the three buttons call it
  // instead of the menus controller. Its `gui` points at the very object it sits on, so it can
  // switch its own window.
  auto& rate = c.RateGUI->addComponent<RateGUIController>();
  rate.gui = c.RateGUI;
  ui::button(panel, "Five", kCentre, {-92, -44}, {80, 30}, SS::RateDialogOkText, "button_orange",
             "icon_star_lit")
      .onClick([&rate] { rate.OpenStore(); });
  ui::button(panel, "Later", kCentre, {0, -44}, {80, 30}, SS::RateDialogLaterText).onClick([&rate] {
    rate.LaterShow();
  });
  ui::button(panel, "Low", kCentre, {92, -44}, {80, 30}, SS::RateDialogNeverText).onClick([&rate] {
    rate.NeverShow();
  });
  c.RateGUI->setActive(false);
}

void buildHurryUp(GameMenusController& c, GameObject& guis) {
  GameObject& band = ui::rect(guis, "HurryUpGUI", kCentre, {0, 70}, {300, 48});
  ui::frame(band, "title_ribbon");
  GameObject& t = ui::stretched(band, "Text");
  c.HurryUpText = &ui::text(t, SS::hurryUpText, 24, kGold);
  c.HurryUpText->bold = true;
  c.HurryUpGUI = &band;
  band.setActive(false);
}

// Unlike the windows, this banner is not switched off after building, so it is already active when
// the level starts. Its two parts are placed 230 above and below the centre, and AnimateStartGame
// is handed both of them with the lower text.
void buildGetReady(GameMenusController& c, GameObject& guis) {
  GameObject& root = ui::stretched(guis, "GetReadyGUI");
  GameObject& top = ui::rect(root, "Top", kCentre, {0, 230}, {420, 52});
  ui::frame(top, "title_ribbon");
  GameObject& topText = ui::stretched(top, "Text");
  ui::rectOf(topText).setAnchoredPosition({0, 2});
  c.GetReadyText = &ui::text(topText, "Level 1", 26, kCream);
  c.GetReadyText->bold = true;
  GameObject& bottom = ui::rect(root, "Bottom", kCentre, {0, -230}, {300, 44});
  ui::frame(bottom, "panel");
  GameObject& bottomText = ui::stretched(bottom, "Text");
  ui::text(bottomText, SS::getReadyText, 20, kGold).bold = true;
  auto& banner = root.addComponent<AnimateStartGame>();
  banner.top = &top;
  banner.bottom = &bottom;
  banner.text = &bottomText;
  c.GetReadyGUI = &root;
}

void buildTutorial(GameMenusController& c, GameObject& guis) {
  GameObject& card = ui::rect(guis, "Tutorial", {0.5f, 1}, {0, -82}, {340, 76});
  ui::frame(card, "panel");
  const char* pages[] = {
      "Walk with the arrow keys, A and D, or the pad.\nHold Z (or the A button) to run.",
      "Jump with Space (or B); hold it to jump higher.\nJump again in the air for a double jump.",
      "Press Down on a pipe to go in.\nReach the flag before the time runs out!"};
  // All pages occupy the same rectangle and start hidden, so no more than one may be active at a
  // time. tutorialSteps keeps them in reading order, and a new string in the array above becomes a
  // further step.
  for (const char* page : pages) {
    GameObject& p = ui::rect(card, "Page", kCentre, {-24, 6}, {280, 56});
    ui::text(p, page, 11, kInk, false);
    p.setActive(false);
    c.tutorialSteps.push_back(&p);
  }
  c.tutorialNextButton =
      &ui::button(card, "Next", {1, 0}, {-40, 18}, {68, 26}, "NEXT", "button_orange");
  c.tutorialNextButton->onClick([&c] { c.setNextTutorialStep(); });
  c.tutorialObject = &card;
  card.setActive(false);
}

}  // namespace

// The windows report their appearance, and the level end its buttons (analytics).
static void trackWindows(GameMenusController& c) {
  // Copies the window pointers out of the controller, so this must run after the builders that set
  // them; called earlier, the entries would be null and be skipped silently. The four windows are
  // already inactive by now.
  const std::pair<GameObject*, const char*> windows[] = {
      {c.PauseGUI, "pause_window"},
      {c.TimeoutGUI, "game_over_window"},
      {c.LevelFinishGUI, "level_complete_window"},
      {c.RateGUI, "rate_dialog"}};
  for (auto [w, name] : windows) {
    if (!w) continue;
    auto& t = w->addComponent<OnEnableAnalyticsTracker>();
    t.uiName = name;
    t.screenName = "level";
  }
  const std::pair<engine::Button*, const char*> buttons[] = {
      {c.levelCompleteRestartButton, "restart_button"},
      {c.levelCompleteMenuButton, "menu_button"},
      {c.levelCompleteNextLevelButton, "next_level_button"}};
  for (auto [b, name] : buttons) {
    if (!b) continue;
    auto& t = b->gameObject().addComponent<ButtonClickAnalyticsTracker>();
    t.buttonName = name;
    t.screenName = "level_complete_window";
  }
}

void buildGameMenus(GameObject& root) {
  root.setName(kGameMenusTemplate);
  // The canvas order places this whole tree among the other canvases, while the order of children
  // below decides only what covers what inside it.
  root.addComponent<engine::Canvas>().sortingOrder = kGameMenusCanvasOrder;
  root.addComponent<engine::RectTransform>().stretch();
  auto& c = root.addComponent<GameMenusController>();

  GameObject& guis = ui::stretched(root, "GUIS");
  c.GUIS = &guis;
  // Must come first: buildTutorial takes the MainGUI that this call stores and would otherwise
  // dereference a null pointer.
  buildHud(c, guis);
  buildTutorial(c, *c.MainGUI);  // part of the HUD: hidden with it under every window
  buildHurryUp(c, guis);
  // The black fade of a change of place covers the level and the HUD but not the windows: a
  // pause during it stands still with the fade, and its window must stay readable.
  GameObject& fade = ui::stretched(guis, "FadeInOutGUI");
  // Starts fully transparent, since the object itself is left active. With raycastTarget off it
  // does not swallow clicks, even while it is black.
  c.fadeInOutImage = &ui::image(fade, nullptr, {0, 0, 0, 0});
  c.fadeInOutImage->raycastTarget = false;
  c.FadeInOutGUI = &fade;
  buildGetReady(c, guis);
  buildPause(c, guis);
  buildTimeout(c, guis);
  buildLevelFinish(c, guis);
  buildStore(c, guis);
  buildRewardWindows(c, guis);
  buildRate(c, guis);
  trackWindows(c);

  // A sibling of GUIS, not a child, so hiding GUIS leaves the loading screen alone. Being added
  // last it covers everything in GUIS, and it is left active here.
  GameObject& loading = ui::stretched(root, "LoadingGUI");
  ui::image(loading, nullptr, Color::rgba8(12, 14, 28));
  GameObject& lt = ui::rect(loading, "Text", kCentre, {0, 0}, {300, 30});
  ui::text(lt, "Loading...", 16, kCream);
  c.LoadingGUI = &loading;
  // The banner gets the loading screen only now because that object did not exist yet when
  // buildGetReady ran.
  if (auto* banner = c.GetReadyGUI->getComponent<AnimateStartGame>())
    banner->loadingCanvas = &loading;
}

}  // namespace teko
