#pragma once
// The two on-screen action buttons: A shoots and runs, B jumps. It keeps which of the two the
// finger is on, so that sliding from one to the other switches action without lifting it.
#include <array>

#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace teko {

class ABButtonsController : public engine::Component {
 public:
  engine::GameObject* A_Button = nullptr;
  engine::GameObject* B_Button = nullptr;
  std::array<const engine::Sprite*, 2> A_Sprites{};  // [0] at rest, [1] pressed
  std::array<const engine::Sprite*, 2> B_Sprites{};
  engine::Image* A_Image = nullptr;
  engine::Image* B_Image = nullptr;
  bool A_Clicked = false;
  bool B_Clicked = false;
  bool Clicked = false;
  bool B_FirstClick = false;

  void awake() override;
  void start() override;
  void update() override;

  void setClicked();
  void setAClicked();
  void setBClicked();
  void cancelClicked();
  void A_ButtonCancel();
  void A_ButtonCancelInvoke();

 private:
  void showA(bool pressed);
  void showB(bool pressed);
};

}  // namespace teko
