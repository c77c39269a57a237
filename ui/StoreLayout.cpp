/*
 * Builds the store's widgets in code and wires them to a StoreGUIController. The heroes, the coin
 * video and the close button are made for both places; the items, the bullet count and the item
 * videos only for a level, which leaves those pointers null in the menu. Each button is stored in
 * the controller where it must change later, given its click action and added to the focus list.
 */
#include "ui/StoreLayout.h"

#include <string>

#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameMenusController.h"
#include "ui/HeroRoster.h"
#include "ui/MenuFocus.h"
#include "ui/StoreGUIController.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using SS = StaticStrings;
constexpr Vec2 kCentre{0.5f, 0.5f};
const Color kInk = Color::rgba8(72, 44, 24);
const Color kCream = Color::rgba8(255, 244, 214);

// Works only on a button that has a "label" child with a text, as both lookups are used unchecked.
engine::Text* labelOf(engine::Button& b) {
  return b.gameObject().findChild("label")->getComponent<engine::Text>();
}

}  // namespace

StoreGUIController& buildStorePanel(GameObject& panel, bool inLevel,
                                    std::function<void()> onClose) {
  // The controller and the focus go on the panel's parent, so the panel has to be attached to one
  // before this call.
  GameObject& root = *panel.parent();
  auto& s = root.addComponent<StoreGUIController>();
  s.ownKeys = inLevel;
  GameObject& coins = ui::rect(panel, "Coins", kCentre, {-215, 126}, {150, 20});
  GameObject& coinIcon = ui::rect(coins, "Icon", {0, 0.5f}, {8, 0}, {16, 16});
  ui::image(coinIcon, ui::uiSprite("icon_coin")).raycastTarget = false;
  GameObject& coinText = ui::stretched(coins, "Text");
  s.Coins = &ui::text(coinText, "Coins: 0", 11, kCream);
  auto& focus = root.addComponent<MenuFocus>();
  // Buttons join the focus list in the order they are built: heroes, items, item videos, coin
  // video, close.
  for (int h = 0; h < heroes::kCount; ++h) {
    // Four columns 120 apart, centred on the panel: hero 0 at -180, hero 3 at 180.
    const float x = -180.f + 120.f * float(h);
    GameObject& card = ui::rect(panel, "Hero" + std::string(heroes::kNames[size_t(h)]), kCentre,
                                {x, 64}, {72, 88});
    ui::image(card, ui::uiSprite("hero_card_" + std::string(heroes::kArtNames[size_t(h)])))
        .raycastTarget = false;
    GameObject& name = ui::rect(card, "Name", {0.5f, 0}, {0, 12}, {70, 16});
    ui::text(name, heroes::kNames[size_t(h)], 10, kInk, false).bold = true;
    // The label starts empty; the controller's refresh writes the price or state into it.
    engine::Button& b = ui::button(panel, "Button" + std::to_string(h), kCentre, {x, 4}, {96, 26},
                                   "", "button_orange", "icon_coin");
    s.heroButtons[size_t(h)] = &b;
    s.charactersPrice[size_t(h)] = labelOf(b);
    s.charactersButtonCoin[size_t(h)] = b.gameObject().findChild("icon");
    // h is captured by value because the loop goes on changing it; s is a reference to the
    // component and stays valid as long as the root keeps it.
    b.onClick([&s, h] { s.buyCharacter(h); });
    focus.buttons.push_back(&b);
  }
  // The last row stands at -70 in the menu; in a level it moves to -132, below the items at -56
  // and the videos at -98.
  float bottom = -70;
  if (inLevel) {
    // Must follow the order of StoreGUIController::Item, since i picks both the icon and the item.
    const char* icons[] = {"icon_strawberry", "icon_lollipop", "icon_shield", "icon_time",
                           "icon_show_hidden_blocks"};
    for (int i = 0; i < StoreGUIController::kItems; ++i) {
      const auto item = StoreGUIController::Item(i);
      const std::string text = std::string(StoreGUIController::title(item)) + "\n" +
                               std::to_string(StoreGUIController::price(item)) + " coins";
      // Five columns 116 apart, from -232 to 232; at 108 wide they leave gaps of 8.
      engine::Button& b =
          ui::button(panel, "Item" + std::to_string(i), kCentre, {-232.f + 116.f * float(i), -56},
                     {108, 40}, text, "button", icons[i]);
      labelOf(b)->fontSize = 9;
      b.onClick([&s, item] { s.buy(item); });
      s.itemButtons[size_t(i)] = &b;
      focus.buttons.push_back(&b);
    }
    GameObject& bullets = ui::rect(panel, "Bullets", kCentre, {215, 126}, {120, 20});
    GameObject& bulletIcon = ui::rect(bullets, "Icon", {0, 0.5f}, {8, 0}, {16, 16});
    ui::image(bulletIcon, ui::uiSprite("icon_bullet")).raycastTarget = false;
    GameObject& bt = ui::stretched(bullets, "Text");
    s.bulletsCountText = &ui::text(bt, "0", 11, kCream);
    // The same helps for a video each.
    struct VideoItem {
      const char* name;
      const char* label;
      const char* icon;
      // A pointer to the method to call, so one loop can build all four buttons.
      void (GameMenusController::*show)();
    };
    const VideoItem videos[] = {
        {"VideoPotion", "Potion", "icon_potion", &GameMenusController::showRewardedAdGamePotion},
        {"VideoBullets", "5 Bullets", "icon_bullet",
         &GameMenusController::showRewardedAdGameBullet},
        {"VideoDynamite", "Dynamite", "icon_dynamite",
         &GameMenusController::showRewardedAdGameDynamite},
        {"VideoShield", "Shield", "icon_shield", &GameMenusController::showRewardedAdGameShield}};
    // The array in the controller has four places as well, so another video means enlarging both.
    for (int i = 0; i < 4; ++i) {
      engine::Button& b = ui::button(
          panel, videos[i].name, kCentre, {-210.f + 140.f * float(i), -98}, {128, 24},
          std::string(videos[i].label) + " for a video", "button_orange", videos[i].icon);
      labelOf(b)->fontSize = 8;
      // Copied out because the videos array is gone by the time a click comes.
      auto show = videos[i].show;
      b.onClick([show] {
        // The menus controller is looked up at the click and not at build time; with none present
        // the click does nothing.
        if (GameMenusController* m = GameMenusController::current()) (m->*show)();
      });
      s.videoItemButtons[size_t(i)] = &b;
      focus.buttons.push_back(&b);
    }
    bottom = -132;
  }
  // The label joins the reward, the coins text and the configured price text, in that order.
  s.watchVideoButton = &ui::button(panel, "WatchVideoCoins", kCentre, {-90, bottom}, {170, 30},
                                   std::to_string(SS::StorePriceCoinsRewardForWatchVideo) + " " +
                                       std::string(SS::StoreCoinsText) + ": " +
                                       std::string(SS::StorePriceWatchVideo),
                                   "button_orange", "icon_video");
  s.watchVideoButton->onClick([&s] { s.ShowVideoAd(); });
  engine::Button& close =
      ui::button(panel, "Close", kCentre, {90, bottom}, {130, 30}, "BACK", "button", "icon_play");
  // The caller decides what closing means; the function is moved into the button, so onClose is
  // not to be used after this.
  close.onClick(std::move(onClose));
  focus.buttons.push_back(s.watchVideoButton);
  focus.buttons.push_back(&close);
  // One frame serves every button in the list; its place and size here are only a start.
  GameObject& f = ui::rect(root, "Focus", {0, 0}, {0, 0}, {10, 10});
  ui::frame(f, "reward_highlight_frame");
  focus.frame = &f;
  // The controller handles keys through this only when ownKeys is set; in the menu StartGame calls
  // the focus instead.
  s.focus = &focus;
  return s;
}

}  // namespace teko
