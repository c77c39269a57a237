/*
 * Builds the main menu scene in code: title, level selection, store, lucky wheel and quit
 * question, each a screen under one canvas. One StartGame component on that canvas is passed
 * through the builders, which store their screens, texts and MenuFocus objects in it and bind
 * buttons to its methods. The scene is only laid out here; which screen shows is left to
 * StartGame. The click handlers hold references to these components, so the components must live
 * as long as the buttons do.
 */
#include "ui/MenuScene.h"

#include <cmath>
#include <string>

#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FortuneWheel.h"
#include "ui/HeroRoster.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/LuckyWheelController.h"
#include "ui/MenuFocus.h"
#include "ui/MenuServices.h"
#include "ui/ShowAfterDelay.h"
#include "ui/StartGame.h"
#include "ui/Stopper.h"
#include "ui/StoreGUIController.h"
#include "ui/StoreLayout.h"
#include "ui/TutorialScaleAnimation.h"
#include "ui/UiFactory.h"
#include "ui/WorldPages.h"

namespace teko {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using SS = StaticStrings;
constexpr Vec2 kCentre{0.5f, 0.5f};
const Color kGold = Color::rgba8(255, 214, 90);
const Color kCream = Color::rgba8(255, 244, 214);
const Color kInk = Color::rgba8(72, 44, 24);
constexpr Vec2 kMenuButton{150, 32};
// The title's column starts under the logo of the background picture.
constexpr float kTitleColumnTop = -30, kTitleColumnStep = 36;
// Five columns lie at -170, -85, 0, 85 and 170; four rows at 82, 24, -34 and -92.
constexpr float kLevelColumn = 85, kLevelRow = 58, kLevelTop = 82;

// A full-view picture of assets/ui (through its one-sprite table).
const engine::Sprite* picture(const std::string& name) {
  // The name stands for both table and sprite: "splash" looks up "ui_picture_splash/splash".
  return engine::findSprite("ui_picture_" + name + "/" + name);
}

// The size and place here are placeholders that MenuFocus::lateUpdate() overwrites. The screen
// must fill the view, because the frame is placed in canvas coordinates.
GameObject& focusFrame(GameObject& screen) {
  GameObject& f = ui::rect(screen, "Focus", {0, 0}, {0, 0}, {10, 10});
  ui::frame(f, "reward_highlight_frame");
  return f;
}

// Returns the number's text, so the caller can keep it and fill in the balance; the "0" is only a
// first value.
engine::Text& coinBox(GameObject& parent, Vec2 anchor, Vec2 pos) {
  GameObject& box = ui::rect(parent, "Coins", anchor, pos, {110, 26});
  ui::frame(box, "hud_panel");
  GameObject& icon = ui::rect(box, "Icon", {0, 0.5f}, {14, 0}, {18, 18});
  ui::image(icon, ui::uiSprite("icon_coin")).raycastTarget = false;
  GameObject& v = ui::stretched(box, "Value");
  // Makes the stretched text 14 units narrower than the box, so the right-aligned number keeps off
  // the edge.
  ui::rectOf(v).sizeDelta = {-14, 0};
  engine::Text& t = ui::text(v, "0", 13, Color::white());
  t.alignment = engine::TextAlign::MiddleRight;
  t.bold = true;
  return t;
}

// Builds the title screen. The order in which buttons enter the focus list matters:
// MenuFocus::current() falls back to the first shown one, here PLAY.
void buildTitle(StartGame& g, GameObject& canvas) {
  GameObject& s = ui::stretched(canvas, "MenuGUI");
  ui::image(s, picture("menu_background"));
  auto& focus = s.addComponent<MenuFocus>();
  g.coinsText = &coinBox(s, {0, 1}, {66, -20});
  GameObject& hero = ui::rect(s, "ChosenHero", {1, 1}, {-44, -52}, {72, 88});
  g.heroCard = &ui::image(hero, ui::uiSprite("hero_card_teko"));
  g.heroCard->raycastTarget = false;
  GameObject& name = ui::rect(hero, "Name", {0.5f, 0}, {0, 12}, {70, 16});
  g.heroName = &ui::text(name, "Teko", 10, kInk, false);
  g.heroName->bold = true;
  struct Entry {
    const char* name;
    const char* label;
    const char* icon;
    void (StartGame::*action)();
  };
  const Entry entries[] = {{"Play", "PLAY", "icon_play", &StartGame::ShowLevelSelectGUI},
                           {"Store", "STORE", "icon_store", &StartGame::ShowStoreGUI},
                           {"Wheel", "LUCKY WHEEL", "icon_gift", &StartGame::ShowWheelGUI},
                           {"Quit", "QUIT", "icon_close", &StartGame::AskQuit}};
  float y = kTitleColumnTop;
  for (const Entry& e : entries) {
    // Comparing floats is exact here, as y still holds the constant itself on the first pass. Only
    // PLAY gets the orange button; the column runs -30, -66, -102, -138.
    engine::Button& b = ui::button(s, e.name, kCentre, {0, y}, kMenuButton, e.label,
                                   y == kTitleColumnTop ? "button_orange" : "button", e.icon);
    // Copied out of the table, which is gone by the time a click comes.
    auto action = e.action;
    b.onClick([&g, action] { (g.*action)(); });
    focus.buttons.push_back(&b);
    y -= kTitleColumnStep;
  }
  // The small buttons along the bottom left.
  struct Small {
    const char* name;
    const char* icon;
    void (StartGame::*action)();
  };
  const Small smalls[] = {{"Sound", "icon_sound_on", &StartGame::MuteSounds},
                          {"Rate", "icon_rate", &StartGame::RateButton},
                          {"Privacy", "icon_privacy", &StartGame::openPrivacyPolicy},
                          {"Terms", "icon_privacy", &StartGame::openTermsOfUse},
                          {"FreeGift", "icon_gift", &StartGame::setFreeSpin}};
  float x = 22;
  for (const Small& sm : smalls) {
    engine::Button& b = ui::iconButton(s, sm.name, {0, 0}, {x, 22}, sm.icon, 30);
    auto action = sm.action;
    b.onClick([&g, action] { (g.*action)(); });
    focus.buttons.push_back(&b);
    // Wrapped in std::string to compare the letters; two char pointers would compare addresses.
    if (std::string(sm.name) == "Sound") {
      g.SoundButton = &b;
      g.soundIcon = b.gameObject().findChild("icon")->getComponent<engine::Image>();
    }
    if (std::string(sm.name) == "FreeGift") {
      g.freeGiftButton = &b;
      g.freeGiftPulse = &b.gameObject().addComponent<TutorialScaleAnimation>();
    }
    x += 36;
  }
  // The palm at the right edge: a place to tap, not a button the keys visit.
  GameObject& palm = ui::rect(s, "Palm", {1, 0}, {-30, 60}, {40, 80});
  // Has no sprite and no opacity, but gives the button an area to press. Both button colours are
  // cleared below, so a press does not show it either.
  ui::image(palm, nullptr, Color{0, 0, 0, 0});
  auto& palmButton = palm.addComponent<engine::Button>();
  palmButton.normalColor = palmButton.pressedColor = Color{0, 0, 0, 0};
  palmButton.onClick([&g] { g.palmClick(); });
  focus.frame = &focusFrame(s);
  focus.onBack = [&g] { g.AskQuit(); };
  g.titleFocus = &focus;
  g.MenuGUI = &s;
}

// Builds every page of the level strip once, side by side; LevelSelectWorldView later moves only
// the strip.
void buildLevelSelect(StartGame& g, GameObject& canvas) {
  GameObject& s = ui::stretched(canvas, "LevelSelectGUI");
  ui::image(s, nullptr, Color::rgba8(40, 48, 88));
  auto& view = s.addComponent<LevelSelectWorldView>();
  auto& focus = s.addComponent<MenuFocus>();
  GameObject& strip = ui::rect(s, "ButtonsGUI", kCentre, {0, 0}, {640, 360});
  view.ButtonsGUI = &strip;
  // Pages are counted by kStripPageSize but filled by LevelsPerWorld, so the two must stay equal,
  // or the last levels would be missing or the last pages empty.
  const int pages = worldpages::pageCount(worldpages::kStripPageSize);
  for (int p = 0; p < pages; ++p) {
    // The step of 640 must match LevelSelectWorldView::kPageWidth: the third page lies at 1280 and
    // comes into view when the strip is at -1280.
    GameObject& page = ui::rect(strip, "World" + std::to_string(p + 1), kCentre,
                                {640.f * float(p), 0}, {640, 360});
    ui::image(page, picture("world_page_" + std::to_string(p + 1)));
    GameObject& title = ui::rect(page, "Title", {0.5f, 1}, {0, -28}, {200, 30});
    ui::text(title, "WORLD " + std::to_string(p + 1), 15, kInk, false).bold = true;
    for (int i = 0; i < SS::LevelsPerWorld; ++i) {
      const int level = p * SS::LevelsPerWorld + i + 1;
      if (level > SS::LevelsCount) break;
      // Index 7 is row 1, column 2, which InitButton() is given as (0, 24).
      const int r = i / 5, c = i % 5;
      GameObject& cell = ui::rect(page, "Level" + std::to_string(level), kCentre, {0, 0}, {44, 47});
      auto& bg = ui::image(cell, ui::uiSprite("level_button"));
      auto& b = cell.addComponent<engine::Button>();
      auto& lb = cell.addComponent<LevelButton>();
      lb.background = &bg;
      lb.initSprite = ui::uiSprite("level_button");
      lb.lockedSprite = ui::uiSprite("level_button_locked");
      GameObject& num = ui::stretched(cell, "Number");
      ui::rectOf(num).setAnchoredPosition({0, 3});
      lb.text = &ui::text(num, std::to_string(level), 13, Color::white());
      lb.text->bold = true;
      lb.textObject = &num;
      GameObject& castle = ui::rect(cell, "Castle", kCentre, {0, 4}, {26, 26});
      ui::image(castle, ui::uiSprite("level_castle")).raycastTarget = false;
      lb.castleImage = &castle;
      GameObject& stars = ui::rect(cell, "Stars", {0.5f, 0}, {0, -4}, {40, 15});
      lb.stars = &ui::image(stars, nullptr);
      lb.stars->raycastTarget = false;
      // Comes after the images, text and sprites are set, as it gets nothing but the number and
      // the place.
      lb.InitButton(level, {kLevelColumn * float(c - 2), kLevelTop - kLevelRow * float(r)});
      // The button stays pressable even for a locked level, since LoadLevel() answers that press
      // with a shake.
      b.onClick([&lb] { lb.LoadLevel(); });
      // Pages and cells are built in level order, which keeps index = level - 1.
      view.levelButtons.push_back(&lb);
    }
    view.pages.push_back(&page);
  }
  view.prevButton = &ui::iconButton(s, "Prev", {0, 0.5f}, {26, 0}, "icon_prev", 34);
  view.prevButton->onClick([&view] { view.PrevWorld(); });
  view.nextButton = &ui::iconButton(s, "Next", {1, 0.5f}, {-26, 0}, "icon_next", 34);
  view.nextButton->onClick([&view] { view.NextWorld(); });
  engine::Button& back = ui::iconButton(s, "Back", {0, 1}, {24, -22}, "icon_home", 30);
  back.onClick([&g] { g.ShowMainMenuGUI(); });
  g.levelsCoinsText = &coinBox(s, {1, 1}, {-66, -20});
  GameObject& hint = ui::rect(s, "Hint", {0.5f, 0}, {0, 10}, {600, 16});
  ui::text(hint, "Arrows choose a level, Enter plays it, Escape goes back", 9, Color::white());
  hint.addComponent<ShowAfterDelay>();
  // On the first page Prev is hidden, so the focus falls to Next. No level button is put in the
  // list here.
  focus.buttons = {view.prevButton, view.nextButton, &back};
  focus.frame = &focusFrame(s);
  focus.onBack = [&g] { g.ShowMainMenuGUI(); };
  g.levelsFocus = &focus;
  g.worlds = &view;
  g.LevelSelectGUI = &s;
}

void buildStore(StartGame& g, GameObject& canvas) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(canvas, "StoreGUI", kStorePanelSize, &title);
  title->setText("STORE");
  // ui::window() returns the inner panel; the screen to show or hide is its parent.
  GameObject& root = *panel.parent();
  root.setActive(false);
  g.store = &buildStorePanel(panel, false, [&g] { g.ShowMainMenuGUI(); });
  // No focus is added here, so it must already be on the root once buildStorePanel() has run.
  g.storeFocus = root.getComponent<MenuFocus>();
  g.storeFocus->onBack = [&g] { g.ShowMainMenuGUI(); };
  g.StoreGUI = &root;
}

// Builds the wheel's screen and its prize popup. FortuneWheel turns the disc and
// LuckyWheelController guards its spins; both must exist before the buttons can be bound.
void buildWheel(StartGame& g, GameObject& canvas) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(canvas, "WheelGUI", {600, 318}, &title);
  title->setText("LUCKY WHEEL");
  GameObject& root = *panel.parent();
  root.setActive(false);
  GameObject& disc = ui::rect(panel, "Wheel", kCentre, {-130, -14}, {230, 230});
  ui::image(disc, ui::uiSprite("wheel")).raycastTarget = false;
  auto& wheel = panel.addComponent<FortuneWheel>();
  wheel.wheelParent = &disc;
  for (int i = 0; i < FortuneWheel::kPieces; ++i) {
    // Piece i sits where the pointer finds it when the disc rests at its angle.
    const float a = (180.f + 45.f * float(i)) * engine::kDegToRad;
    // Piece 0 lies at (-70, 0) and piece 2 at (0, -70); steps of 45 degrees fit eight pieces. As
    // children of the disc they turn with it.
    const Vec2 at{70.f * std::cos(a), 70.f * std::sin(a)};
    GameObject& piece = ui::rect(disc, "Piece " + std::to_string(i + 1), kCentre, at, {40, 36});
    // Icon and amount are read from the wheel's own table, so a changed prize needs no change
    // here.
    const PieceFeatures& f = wheel.PiecesOfWheel[size_t(i)];
    GameObject& icon = ui::rect(piece, "Icon", kCentre, {0, 6}, {18, 18});
    ui::image(icon, ui::uiSprite(FortuneWheel::iconOf(f.rewardCategory))).raycastTarget = false;
    GameObject& amount = ui::rect(piece, "Amount", kCentre, {0, -10}, {44, 14});
    ui::text(amount, FortuneWheel::labelOf(f), 9, Color::white()).bold = true;
  }
  // A child of the panel, not of the disc, so it stands still while the disc turns.
  GameObject& centre = ui::rect(panel, "Centre", kCentre, {-130, -14}, {44, 44});
  ui::image(centre, ui::uiSprite("wheel_center")).raycastTarget = false;
  // The disc's upper edge is at -14 + 115 = 101 and the pointer reaches down to 110 - 19 = 91, so
  // they overlap by 10 units.
  GameObject& pointer = ui::rect(panel, "Stopper", kCentre, {-130, 110}, {28, 38});
  auto& stopper = pointer.addComponent<Stopper>();
  stopper.image = &ui::image(pointer, ui::uiSprite("wheel_pointer_0"));
  stopper.image->raycastTarget = false;
  stopper.wheel = &wheel;
  // The prize under the pointer.
  GameObject& header = ui::rect(panel, "Header", kCentre, {150, 96}, {180, 34});
  ui::frame(header, "panel");
  GameObject& hi = ui::rect(header, "Icon", {0, 0.5f}, {22, 0}, {22, 22});
  wheel.rewardImageHeader = &ui::image(hi, ui::uiSprite("icon_coin"));
  wheel.rewardImageHeader->raycastTarget = false;
  GameObject& ht = ui::rect(header, "Text", kCentre, {14, 0}, {120, 30});
  wheel.rewardTextHeader = &ui::text(ht, "SPIN TO WIN", 11, kInk, false);
  wheel.rewardTextHeader->bold = true;

  auto& lucky = root.addComponent<LuckyWheelController>();
  lucky.fortuneController = &wheel;
  // Shares its place with CoinsSpin; LuckyWheelController::update() shows one of the two.
  lucky.freeSpin = &ui::button(panel, "FreeSpin", kCentre, {150, 44}, {170, 32}, "FREE SPIN",
                               "button_orange", "icon_gift");
  lucky.coinsSpin = &ui::button(panel, "CoinsSpin", kCentre, {150, 44}, {170, 32}, "SPIN: 300",
                                "button_orange", "icon_coin");
  // Kept so that onEnable() can write the real price over the label's first text.
  lucky.paidSpinText =
      lucky.coinsSpin->gameObject().findChild("label")->getComponent<engine::Text>();
  lucky.videoSpin = &ui::button(panel, "VideoSpin", kCentre, {150, 4}, {170, 32}, "VIDEO SPIN",
                                "button", "icon_video");
  lucky.freeSpin->onClick([&lucky] { lucky.normalSpinButtonClick(); });
  lucky.coinsSpin->onClick([&lucky] { lucky.normalSpinButtonClick(); });
  lucky.videoSpin->onClick([&g] { g.showSpinRewardedAd(); });
  lucky.wheelCoinsText = &coinBox(panel, kCentre, {150, -38});
  engine::Button& back =
      ui::button(panel, "Back", kCentre, {150, -84}, {130, 30}, "BACK", "button", "icon_home");
  back.onClick([&g] { g.ShowMainMenuGUI(); });
  auto& focus = root.addComponent<MenuFocus>();
  // Both spin buttons are listed, as the focus passes over the hidden one.
  focus.buttons = {lucky.freeSpin, lucky.coinsSpin, lucky.videoSpin, &back};
  focus.frame = &focusFrame(root);
  focus.onBack = [&g, &wheel] {
    // While the wheel turns Escape does nothing, though MenuFocus still counts the key as used.
    if (!wheel.isStarted) g.ShowMainMenuGUI();
  };

  // The prize's popup over the wheel.
  GameObject& popup = ui::stretched(root, "Popup");
  // Fills the whole view, dimming the wheel by half and lying over its buttons.
  ui::image(popup, nullptr, Color{0, 0, 0, 0.5f});
  GameObject& pp = ui::rect(popup, "Panel", kCentre, {0, 0}, {240, 150});
  ui::frame(pp, "window_frame");
  GameObject& pt = ui::rect(pp, "Title", kCentre, {0, 50}, {200, 20});
  ui::text(pt, "YOU WIN", 14, kGold).bold = true;
  GameObject& pi = ui::rect(pp, "Icon", kCentre, {-30, 14}, {30, 30});
  wheel.rewardImagePopup = &ui::image(pi, ui::uiSprite("icon_coin"));
  GameObject& pa = ui::rect(pp, "Amount", kCentre, {24, 14}, {90, 30});
  wheel.rewardTextPopup = &ui::text(pa, "0", 16, kInk, false);
  wheel.rewardTextPopup->bold = true;
  engine::Button& claim =
      ui::button(pp, "Claim", kCentre, {-56, -40}, {100, 30}, "CLAIM", "button", "icon_coin");
  // The claim goes first, so the coin text shows the balance as it stands afterwards.
  claim.onClick([&wheel, &lucky] {
    wheel.ClaimReward();
    lucky.refreshCoins();
  });
  engine::Button& twice = ui::button(pp, "Double", kCentre, {56, -40}, {100, 30}, "x2 VIDEO",
                                     "button_orange", "icon_video");
  twice.onClick([&lucky] { lucky.doubleRewardButtonClick(); });
  auto& popupFocus = popup.addComponent<MenuFocus>();
  popupFocus.buttons = {&claim, &twice};
  popupFocus.frame = &focusFrame(popup);
  // Escape claims the prize through the same handler instead of dropping it.
  popupFocus.onBack = [&claim] { claim.click(); };
  popup.setActive(false);
  wheel.popupPanel = &popup;

  g.wheelPopup = &popup;
  g.popupFocus = &popupFocus;
  g.wheelFocus = &focus;
  g.wheel = &wheel;
  g.wheelController = &lucky;
  g.WheelGUI = &root;
}

// With nothing focused yet, QUIT is framed first, while Escape means stay.
void buildQuit(StartGame& g, GameObject& canvas) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(canvas, "QuitGUI", {260, 130}, &title);
  title->setText("QUIT?");
  GameObject& root = *panel.parent();
  GameObject& body = ui::rect(panel, "Body", kCentre, {0, 14}, {220, 30});
  ui::text(body, "Leave the game now?", 12, kCream);
  engine::Button& yes = ui::button(panel, "Yes", kCentre, {-56, -30}, {96, 30}, "QUIT", "button");
  yes.onClick([&g] { g.Quit(); });
  engine::Button& no =
      ui::button(panel, "No", kCentre, {56, -30}, {96, 30}, "STAY", "button_orange");
  no.onClick([&g] { g.CloseQuit(); });
  auto& focus = root.addComponent<MenuFocus>();
  focus.buttons = {&yes, &no};
  focus.frame = &focusFrame(root);
  focus.onBack = [&g] { g.CloseQuit(); };
  root.setActive(false);
  g.quitFocus = &focus;
  g.QuitGUI = &root;
}

void buildMenuScene(engine::Scene& scene) {
  // The time scale belongs to the engine, not the scene, so a value left by a level would carry
  // over.
  engine::time().timeScale = 1;
  GameObject& cam = scene.createObject("MainCamera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>().backgroundColor = Color::rgba8(40, 48, 88);

  GameObject& canvas = scene.createObject("MenuController");
  canvas.addComponent<engine::Canvas>();
  canvas.addComponent<engine::RectTransform>().stretch();
  auto& g = canvas.addComponent<StartGame>();
  // Optional: without it MenuFocus::playClick() finds no SoundsManager and plays nothing.
  if (scene.engine().hasTemplate("SoundsManager")) scene.instantiate("SoundsManager");
  GameObject& musicObject = scene.createObject("MenuMusic");
  auto& music = musicObject.addComponent<engine::AudioSource>(engine::AudioClip::load("menu"));
  music.loop = true;
  g.music = &music;

  // Each builder fills its own fields of g, so StartGame has its screens only after all of them
  // ran.
  buildTitle(g, canvas);
  buildLevelSelect(g, canvas);
  buildStore(g, canvas);
  buildWheel(g, canvas);
  buildQuit(g, canvas);
  canvas.addComponent<MenuServices>();

  // Made after the screens, so that the loading picture and the splash lie over them, the splash
  // on top.
  GameObject& loading = ui::stretched(canvas, "LoadingGUI");
  ui::image(loading, picture("splash"));
  GameObject& lt = ui::rect(loading, "Text", {0.5f, 0}, {0, 30}, {300, 30});
  ui::text(lt, "Loading...", 16, kCream);
  loading.setActive(false);
  g.LoadingGUI = &loading;
  GameObject& splash = ui::stretched(canvas, "SplashImage");
  ui::image(splash, picture("splash"));
  splash.setActive(false);
  g.splashImage = &splash;
}

}  // namespace

// The name is the one LevelMapController::loadMenuScene() loads; the builder runs when the scene
// is loaded, not here.
void registerMenuScene(engine::Engine& engine) {
  engine.registerScene("MenuScene", buildMenuScene);
}

}  // namespace teko
