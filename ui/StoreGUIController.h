#pragma once
// The coin store: in a level it sells a potion, five bullets, a protection, extra time and the
// sight of hidden blocks to the hero; in the level and in the menu it sells and switches the four
// heroes and pays 100 coins for a video. Prices and labels come from the configuration. Not
// enough coins: a toast, and nothing changes. Every purchase is saved at once; the balance on
// screen follows (CoinWallet).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class MenuFocus;

class StoreGUIController : public engine::Component {
 public:
  enum class Item { Potion, Bullets, Shield, Time, HiddenBlocks };
  static constexpr int kItems = 5;
  static constexpr std::string_view kInUseText = "In use";

  engine::Text* Coins = nullptr;
  engine::Text* bulletsCountText = nullptr;
  std::array<engine::Button*, kItems> itemButtons{};
  std::array<engine::Button*, 4> heroButtons{};
  std::array<engine::Text*, 4> charactersPrice{};
  std::array<engine::GameObject*, 4> charactersButtonCoin{};
  engine::Button* watchVideoButton = nullptr;
  std::array<engine::Button*, 4> videoItemButtons{};  // potion, bullets, dynamite, shield
  MenuFocus* focus = nullptr;
  bool ownKeys = false;  // in a level the store takes its keys itself; the menu routes them
  int usedCharacter = 0;
  std::vector<int> ownedcharacters;

  void awake() override;
  void onEnable() override;
  void update() override;

  // An item purchase. False (a toast, nothing changed) with too few coins or nothing to act on.
  bool buy(Item item);
  void ShowVideoAd();
  // A hero's button: choose an owned hero, buy another. False when refused.
  bool buyCharacter(int character);
  void setPlayer(int character);
  bool checkIfOwnCharacter(int index) const;
  void refresh();

  static int price(Item item);
  static std::string_view title(Item item);
  // Whether the item has something to act on now (a hero; hidden blocks not yet shown).
  bool available(Item item) const;
  static bool hiddenBlocksLeft(engine::Scene& scene);

 private:
  void apply(Item item);
  void toast(std::string_view text);
};

}  // namespace teko
