#pragma once
// What the built-in advert service draws: a full-screen promo of one of the game's worlds or
// heroes (an animated band sweeping across a coloured backdrop), a count-down and a close / skip
// button; or the bottom banner strip. Built in the engine's persistent scene so it stays over
// scene changes; it is drawn over everything else.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
class Text;
class Button;
}  // namespace engine

namespace teko {

class HouseAdvertView {
 public:
  static constexpr int kCanvasOrder = 1000;  // above every game canvas

  // A full-screen promo; `onClose` for the button, `onClick` for a press on the promo itself.
  static HouseAdvertView fullScreen(engine::Engine& engine, std::string_view title,
                                    std::string_view subtitle, int promoIndex,
                                    std::function<void()> onClose, std::function<void()> onClick);
  // The bottom banner strip.
  static HouseAdvertView banner(engine::Engine& engine, std::string_view title,
                                std::function<void()> onClick);

  HouseAdvertView() = default;
  bool exists() const { return root_ != nullptr; }
  void setCountdown(std::string_view text);
  void setButtonLabel(std::string_view text);
  // Seconds since it appeared, for the animation.
  void animate(double seconds);
  void setVisible(bool on);
  void destroy();
  engine::Button* closeButton() const { return close_; }
  engine::Button* promoButton() const { return promo_; }

 private:
  engine::GameObject* root_ = nullptr;
  engine::GameObject* band_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* buttonLabel_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::Button* promo_ = nullptr;
};

}  // namespace teko
