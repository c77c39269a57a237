#include "enemies/EnemySaw.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace teko {

void EnemySaw::update() {
  if (engine::time().timeScale == 0) return;
  // Kept within a turn: a saw spinning all level long keeps its precision.
  gameObject().setLocalRotation(std::fmod(gameObject().localRotation() + rotateAngle, 360.f));
}

}  // namespace teko
