/*
 * Waits for the first visible frame to start the looping state, then leaves the sound's timing to
 * the animation, which calls back by operation name.
 */
#include "enemies/Punching_Glove.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void Punching_Glove::awake() {
  // The name must match the event the glove's template adds to its punch state.
  defineOperation("playSound", [this] { playSound(); });
}

bool Punching_Glove::visible() const {
  auto* r = getComponent<engine::SpriteRenderer>();
  return r && r->isVisible();
}

void Punching_Glove::update() {
  auto* anim = getComponent<engine::Animator>();
  if (!started && visible() && anim) {
    started = true;
    anim->play("Punching_Glove");
  }
}

void Punching_Glove::playSound() {
  if (!visible()) return;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayPunchingGloveSound();
}

}  // namespace teko
