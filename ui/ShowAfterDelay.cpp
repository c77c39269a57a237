/*
 * On each enable, makes the text transparent and starts a tween that raises its alpha to 1.
 */
#include "ui/ShowAfterDelay.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/Text.h"

namespace teko {

void ShowAfterDelay::onEnable() {
  if (!image) image = getComponent<engine::Text>();
  if (!image) return;
  engine::Color c = image->color();
  c.a = 0;
  image->setColor(c);
  scene()
      .tweens()
      .value(
          0, 1, kFadeSeconds,
          [this](float a) {
            // The colour is read anew at each step, so only the alpha is overwritten.
            engine::Color k = image->color();
            k.a = a;
            image->setColor(k);
          },
          &gameObject())
      .delay(delay)
      .realTime();
}

}  // namespace teko
