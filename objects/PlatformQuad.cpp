/*
 * Measures the hero's distance each frame until it first falls within reach, then calls
 * StartRotation() on the child platforms in one pass, so that they set off in the same frame.
 * While time is paused nothing starts. With an orthographicSize of 5 the reach is 4 * 5 = 20
 * units.
 */
#include "objects/PlatformQuad.h"

#include "core/GameManager.h"
#include "objects/Moving_Platform_Big.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace teko {

void PlatformQuad::update() {
  if (started || engine::time().timeScale == 0) return;
  engine::GameObject* hero = GameManager::instance().player.get();
  const engine::Camera* cam = engine::Camera::main();
  if (!hero || !cam) return;
  const float reach = kStartHalfHeights * cam->orthographicSize;
  if (engine::Vec2::distance(hero->position().xy(), gameObject().position().xy()) > reach) return;
  started = true;
  for (auto* p : gameObject().getComponentsInChildren<Moving_Platform_Big>()) p->StartRotation();
}

}  // namespace teko
