#pragma once
// One level of the level selection: its number (a castle on every tenth level), its best stars
// as a badge, or a lock. A press on an open level starts it; a press on a locked one shakes the
// button with a click, and nothing starts.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace teko {

class LevelButton : public engine::Component {
 public:
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeWidth = 4.f;

  engine::Text* text = nullptr;
  engine::GameObject* textObject = nullptr;
  engine::GameObject* castleImage = nullptr;
  engine::Image* stars = nullptr;  // the badge
  engine::Image* background = nullptr;
  const engine::Sprite* initSprite = nullptr;
  const engine::Sprite* lockedSprite = nullptr;
  bool locked = true;
  int lvl = 1;

  void InitButton(int level, engine::Vec2 position);
  void enableButton();
  // The press: starts the level when it is open.
  void LoadLevel();
  void update() override;

  // Best stars of a level as stored, kept to 0-3 (a damaged file may hold anything).
  static int storedStars(int level);
  static bool unlocked(int level);

 private:
  void lockButton();
  void shake();
  engine::Vec2 home_;
  bool shaking_ = false;
};

}  // namespace teko
