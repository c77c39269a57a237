/*
 * Turns the hero's feet on the button into messages to its platforms and its one target. feet_
 * counts the feet inside the trigger, and only the changes from 0 to 1 and from 1 to 0 act.
 * Platforms add themselves through drives.
 */
#include "objects/PlatformButton.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void PlatformButton::configureFromLevel(const LevelObjectData& data) {
  latch = data.getBool("latch", latch);
  onPress = data.getString("onPress", onPress);
  if (engine::GameObject* t = data.link("target")) target_ = t->id();
}

void PlatformButton::drives(engine::GameObject& platform) { platforms_.push_back(platform.id()); }

void PlatformButton::send(const char* operation) {
  // Objects are kept by id and looked up at each press, so one that has been destroyed since is
  // skipped.
  for (uint64_t id : platforms_)
    if (engine::GameObject* p = scene().findById(id); p && !p->isDestroyed())
      p->sendMessage(operation);
}

void PlatformButton::show() {
  if (auto* r = gameObject().getComponentInChildren<engine::SpriteRenderer>())
    r->setSprite(engine::findSprite(pressed() ? "devices/push_button_2" : "devices/push_button_0"));
}

void PlatformButton::onTriggerEnter(engine::Collider2D& other) {
  if (!isHeroFeet(other)) return;
  // With two feet the first makes the count 1 and presses; the second makes it 2 and does nothing.
  if (++feet_ != 1) return;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayPushButtonSound();
  show();
  send("enableMovement");
  if (engine::GameObject* t = target_ ? scene().findById(target_) : nullptr;
      t && !t->isDestroyed() && !onPress.empty())
    t->sendMessage(onPress);
}

void PlatformButton::onTriggerExit(engine::Collider2D& other) {
  // The test for 0 keeps an exit without a matching entry from taking the count below zero.
  if (!isHeroFeet(other) || feet_ == 0) return;
  if (--feet_ != 0) return;
  show();
  if (!latch) send("disableMovement");
}

}  // namespace teko
