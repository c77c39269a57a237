/*
 * Hides a group of bullets and fades them back in through one shared alpha value.
 */
#include "enemies/Boss_7_Bullet_Static_Controller.h"

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void Boss_7_Bullet_Static_Controller::awake() {
  defineOperation("invokeBullet", [this] { invokeBullet(); });
  // The children are gathered once, so bullets parented to the group after this would not fade
  // with the others.
  if (bullets.empty())
    for (auto& c : gameObject().children()) bullets.emplace_back(c.get());
}

void Boss_7_Bullet_Static_Controller::setAlpha(float a) {
  // Writes white at the given alpha, replacing whatever tint a bullet had.
  for (const ObjectLink& l : bullets)
    if (engine::GameObject* b = l.get())
      if (auto* r = b->getComponent<engine::SpriteRenderer>()) r->setColor({1, 1, 1, a});
}

void Boss_7_Bullet_Static_Controller::invokeBullet() {
  setAlpha(0);
  scene()
      .tweens()
      .value(
          0, 1, kFadeIn, [this](float a) { setAlpha(a); }, &gameObject())
      .delay(kWait);
}

}  // namespace teko
