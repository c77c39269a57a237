#include "enemies/Punching_Glove.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void Punching_Glove::awake() {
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
  if (!started || !anim) return;
  // The box reaches from the glove's base to the fist of the frame shown.
  const float reach = kReach[std::clamp(anim->currentFrame(), 0, kFrames - 1)];
  if (auto* box = getComponent<engine::BoxCollider2D>(); box && box->size().x != reach) {
    box->setSize({reach, kHeight});
    box->setOffset({reach / 2, 0});
  }
}

void Punching_Glove::playSound() {
  if (!visible()) return;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayPunchingGloveSound();
}

}  // namespace teko
