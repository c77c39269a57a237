/*
 * Plays the "Burst" state on each enable and, when it finishes, switches off the renderer but not
 * the object.
 */
#include "objects/Firework.h"

#include "platform/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void Firework::awake() {
  animator_ = getComponent<engine::Animator>();
  renderer_ = getComponent<engine::SpriteRenderer>();
}

void Firework::onEnable() {
  // Needed because the end of the previous burst left the renderer off.
  if (renderer_) renderer_->setEnabled(true);
  if (animator_) animator_->play("Burst");
}

void Firework::update() {
  if (animator_ && renderer_ && renderer_->enabled() && animator_->finished())
    renderer_->setEnabled(false);
}

}  // namespace teko
