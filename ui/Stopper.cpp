#include "ui/Stopper.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/FortuneWheel.h"
#include "ui/UiFactory.h"

namespace teko {

bool Stopper::pinUnder(float discAngle) {
  // The pins sit halfway between the pieces, whose rest angles are whole multiples of 45.
  float d = std::fmod(discAngle + 22.5f, 45.f);
  if (d < 0) d += 45.f;
  return d < kPinHalfWidth || d > 45.f - kPinHalfWidth;
}

void Stopper::update() {
  if (!wheel || !wheel->wheelParent || !image) return;
  const bool play = wheel->isStarted && pinUnder(wheel->wheelParent->localRotation());
  if (play == isPlay) return;
  isPlay = play;
  image->setSprite(ui::uiSprite(play ? "wheel_pointer_1" : "wheel_pointer_0"));
}

}  // namespace teko
