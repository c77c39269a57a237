/*
 * Builds the two random-reward windows and the revive window in code and hands their roots to
 * GameMenusController. Each builder makes the panel, switches its root off, adds the controller to
 * that root, and then fills the controller's pointers with the texts, tiles and buttons it
 * creates. Button clicks and the back key are wired straight to controller methods. The windows
 * are left closed, and the game flow opens them later through the stored roots.
 */
#include "ui/RewardWindowsLayout.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameMenusController.h"
#include "ui/GetRewardGUIController.h"
#include "ui/MenuFocus.h"
#include "ui/ReviveGUIController.h"
#include "ui/TutorialScaleAnimation.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
// Anchor in the middle of the parent: the positions given with it are offsets from there.
constexpr Vec2 kCentre{0.5f, 0.5f};
const Color kGold = Color::rgba8(255, 214, 90);
const Color kCream = Color::rgba8(255, 244, 214);
const Color kInk = Color::rgba8(72, 44, 24);

// The outline is for the light texts; the callers that write in kInk pass false.
engine::Text& textAt(GameObject& parent, const char* name, Vec2 pos, Vec2 size, int fontSize,
                     Color color, std::string_view s, bool outline = true) {
  GameObject& o = ui::rect(parent, name, kCentre, pos, size);
  return ui::text(o, s, fontSize, color, outline);
}

// The focus frame over a window: a child of the full-view window root, drawn last.
GameObject& focusFrame(GameObject& root) {
  GameObject& f = ui::rect(root, "Focus", {0, 0}, {0, 0}, {10, 10});
  ui::frame(f, "reward_highlight_frame");
  return f;
}

void buildRewardWindow(GameMenusController& c, GameObject& guis,
                       GetRewardGUIController::Kind kind) {
  // Both reward windows share this builder; the flag picks the wording and adds the parts that
  // only the level reward has.
  const bool level = kind == GetRewardGUIController::Kind::LevelReward;
  engine::Text* title = nullptr;
  GameObject& panel =
      ui::window(guis, level ? "RandomRewardGUI" : "RandomRewardPrincessGUI", {380, 220}, &title);
  title->setText(level ? "LEVEL REWARD" : "FAIRY QUEEN'S GIFT");
  GameObject& root = *panel.parent();
  // Switched off before the controller is added, so that it is not enabled while its pointers are
  // still being filled in.
  root.setActive(false);  // its controller starts the spin when the flow opens it
  auto& w = root.addComponent<GetRewardGUIController>();
  w.kind = kind;
  textAt(panel, "Body", {0, 70}, {340, 20}, 11, kCream,
         level ? "Your prize for the level:" : "The fairy queen grants you coins:");
  for (int i = 0; i < 3; ++i) {
    // The tiles stand at x = -100, 0 and 100; at 84 wide they leave gaps of 16.
    GameObject& tile = ui::rect(panel, "Reward" + std::to_string(i + 1), kCentre,
                                {float(i - 1) * 100.f, 22}, {84, 66});
    ui::frame(tile, "panel");
    GameObject& icon = ui::rect(tile, "Icon", kCentre, {0, 10}, {24, 24});
    // The icon is decoration and must not catch pointer hits.
    ui::image(icon, ui::uiSprite("icon_coin")).raycastTarget = false;
    w.rewardTexts[size_t(i)] = &textAt(tile, "Amount", {0, -16}, {80, 20}, 13, kInk, "+ 0", false);
    w.rewardTexts[size_t(i)]->bold = true;
    GameObject& border = ui::stretched(tile, "Border");
    // On a stretched rect the size is added to the parent's, so the 84 x 66 tile gets a 94 x 76
    // border that shows around its edge. Neighbouring borders still stay 6 apart.
    ui::rectOf(border).sizeDelta = {10, 10};
    ui::frame(border, "reward_highlight_frame");
    border.setActive(false);
    w.borderImages[size_t(i)] = &border;
    w.tiles[size_t(i)] = &tile;
  }
  if (level) {
    // The info and success lines share one place, so they are meant to be shown in turn. The fairy
    // queen's window gets neither, nor the tutorial tip below, and the controller has to cope
    // without them.
    GameObject& info = ui::rect(panel, "MoreRewardInfo", kCentre, {0, -24}, {340, 18});
    w.moreRewardInfoText = &ui::text(info, "", 10, kGold);
    w.moreRewardInfoObject = &info;
    GameObject& success = ui::rect(panel, "MoreRewardSuccess", kCentre, {0, -24}, {340, 18});
    w.moreRewardSuccessText = &ui::text(success, "", 12, kGold);
    w.moreRewardSuccessText->bold = true;
    w.moreRewardSuccessObject = &success;
  }
  GameObject& buttons = ui::rect(panel, "Buttons", kCentre, {0, -66}, {360, 40});
  w.buttonsObject = &buttons;
  w.tripleButton = &ui::button(buttons, "Triple", kCentre, {70, 0}, {130, 32}, "+0",
                               "button_orange", "icon_video");
  // The result of findChild is used unchecked: ui::button has to name its text child "label".
  w.rewardButtonText =
      w.tripleButton->gameObject().findChild("label")->getComponent<engine::Text>();
  w.takeButton =
      &ui::button(buttons, "Take", kCentre, {-70, 0}, {130, 32}, "TAKE", "button", "icon_coin");
  w.takeButtonText = w.takeButton->gameObject().findChild("label")->getComponent<engine::Text>();
  // The handlers hold the controller by reference, so it must keep its address when MenuFocus is
  // added to the same root below.
  w.tripleButton->onClick([&w] { w.tripleButtonClicked(); });
  w.takeButton->onClick([&w] { w.takeButtonClicked(); });
  if (level) {
    // Centred under the triple button, at the same x of 70; its top edge at -87 clears the
    // button's bottom edge at -82.
    GameObject& tip = ui::rect(panel, "Tutorial", kCentre, {70, -96}, {200, 18});
    ui::text(tip, "Watch a video for 3x the coins!", 9, kGold);
    tip.addComponent<TutorialScaleAnimation>();
    w.tutorial = &tip;
  }
  auto& focus = root.addComponent<MenuFocus>();
  // Listed from left to right as on the screen: take at -70, triple at 70.
  focus.buttons = {w.takeButton, w.tripleButton};
  focus.frame = &focusFrame(root);
  w.focus = &focus;
  root.setActive(false);
  if (level)
    c.randomRewardGUI = &root;
  else
    c.randomRewardPrincessGUI = &root;
}

void buildRevive(GameMenusController& c, GameObject& guis) {
  engine::Text* title = nullptr;
  GameObject& panel = ui::window(guis, "ReviveGUI", {300, 190}, &title);
  title->setText("CONTINUE?");
  GameObject& root = *panel.parent();
  // Enabled too early, the revive controller would also write the tutorial preference and so use
  // up the one offer that waits for the player.
  root.setActive(false);  // its controller starts the count-down when the flow opens it
  auto& r = root.addComponent<ReviveGUIController>();
  textAt(panel, "Body", {0, 50}, {280, 20}, 11, kCream, "Back to the checkpoint for a video");
  GameObject& clock = ui::rect(panel, "Clock", kCentre, {0, 8}, {60, 50});
  ui::frame(clock, "panel");
  // The "5" is only a first text: onEnable() writes currentTime over it each time the window
  // opens.
  r.timeText = &textAt(clock, "Time", {0, 0}, {60, 50}, 26, kInk, "5", false);
  r.timeText->bold = true;
  r.reviveButton = &ui::button(panel, "Revive", kCentre, {60, -46}, {120, 32}, "REVIVE",
                               "button_orange", "icon_video");
  r.declineButton = &ui::button(panel, "Decline", kCentre, {-66, -46}, {108, 32}, "NO THANKS");
  r.reviveButton->onClick([&r] { r.reviveButtonClick(); });
  r.declineButton->onClick([&r] { r.disable(); });
  GameObject& tip = ui::rect(panel, "Tutorial", kCentre, {0, -74}, {280, 16});
  ui::text(tip, "Take your time: the offer waits this once.", 9, kGold);
  r.tutorial = &tip;
  auto& focus = root.addComponent<MenuFocus>();
  focus.buttons = {r.declineButton, r.reviveButton};
  focus.frame = &focusFrame(root);
  // Back does the same as NO THANKS. The reward windows set no onBack here, so they have no such
  // way out from this code.
  focus.onBack = [&r] { r.disable(); };
  r.focus = &focus;
  root.setActive(false);
  c.reviveGUI = &root;
}

}  // namespace

void buildRewardWindows(GameMenusController& c, GameObject& guis) {
  buildRewardWindow(c, guis, GetRewardGUIController::Kind::LevelReward);
  buildRewardWindow(c, guis, GetRewardGUIController::Kind::FairyQueen);
  buildRevive(c, guis);
}

}  // namespace teko
