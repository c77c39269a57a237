#pragma once
// One of the two sprites of a background layer: shows the sprite GameBackground names for its
// layer, is stretched to the screen width, and leapfrogs over its partner when the camera has
// moved more than one sprite width away, so that the pair tiles an endless strip.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace teko {

class GameBackground;

class BackgroundSpriteMove : public engine::Component {
 public:
  engine::Camera* cam = nullptr;
  ObjectLink secondBack;
  ObjectLink BackgroundObject;
  bool isForeground = false;
  bool isOnLeftInitial = false;
  bool callUpdate = true;
  engine::SpriteRenderer* render = nullptr;
  GameBackground* gameBack = nullptr;
  float sizeX = 0;
  float sizeXSecond = 0;
  bool initDone = false;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  // The sprite GameBackground names for this layer; nullptr when it names none or a missing one.
  const engine::Sprite* wantedSprite() const;
  static float widthOf(const engine::GameObject& object);
  void separateFromPartner();
};

}  // namespace teko
