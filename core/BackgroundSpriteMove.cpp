#include "core/BackgroundSpriteMove.h"

#include <cmath>

#include "core/GameBackground.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
constexpr float kSeamOverlap = 0.0625f;  // one pixel at 16 per unit hides the seam
}

float BackgroundSpriteMove::widthOf(const engine::GameObject& object) {
  auto* r = object.getComponent<engine::SpriteRenderer>();
  if (!r || !r->sprite()) return 0;
  return r->sprite()->bounds().w * object.localScale().x;
}

const engine::Sprite* BackgroundSpriteMove::wantedSprite() const {
  if (!gameBack) return nullptr;
  const std::string& name = isForeground ? gameBack->Foreground : gameBack->Background;
  return name.empty() ? nullptr : engine::findSprite(name);
}

void BackgroundSpriteMove::separateFromPartner() {
  // The level scene builds both sprites of a layer at the layer's origin and leaves their
  // placement to the sprites: lay the partner one width to the left, as a designer would place
  // it by hand, or the pair never tiles (both would leapfrog together and leave a gap).
  engine::GameObject* partner = secondBack.get();
  if (isOnLeftInitial || !partner || sizeXSecond <= 0) return;
  engine::Vec3 p = gameObject().position();
  engine::Vec3 q = partner->position();
  if (std::fabs(q.x - p.x) < 1e-3f)
    partner->setPosition({p.x + kSeamOverlap - sizeXSecond, q.y, q.z});
}

void BackgroundSpriteMove::awake() {
  // The level's theme is applied before the layers wake up; show it now so that a sprite
  // narrower than the screen is measured and stretched.
  if (engine::GameObject* owner = BackgroundObject.get())
    gameBack = owner->getComponent<GameBackground>();
  if (auto* r = getComponent<engine::SpriteRenderer>(); r && !r->sprite())
    r->setSprite(wantedSprite());
  engine::GameObject* partner = secondBack.get();
  if (auto* r = partner ? partner->getComponent<engine::SpriteRenderer>() : nullptr;
      r && !r->sprite())
    r->setSprite(wantedSprite());  // the partner shows the same layer
  sizeX = widthOf(gameObject());
  sizeXSecond = partner ? widthOf(*partner) : 0;
  if (isOnLeftInitial) return;
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  float screen = 2 * main->orthographicSize * main->aspect();
  // A sprite not yet shown has no width: nothing to stretch (the first leapfrog step measures).
  if (sizeX <= 0) return;
  if (sizeX >= screen) {
    separateFromPartner();
    return;
  }
  float f = screen / sizeX;
  engine::Vec3 s = gameObject().localScale();
  engine::Vec3 scaled{s.x * f, s.y * f, s.z};
  gameObject().setLocalScale(scaled);
  sizeX *= f;
  sizeXSecond *= f;
  if (partner) {
    partner->setLocalScale(scaled);
    engine::Vec3 p = gameObject().position();
    partner->setPosition({kSeamOverlap - sizeXSecond, p.y, p.z});
  }
}

void BackgroundSpriteMove::start() {
  render = getComponent<engine::SpriteRenderer>();
  if (engine::GameObject* owner = BackgroundObject.get())
    gameBack = owner->getComponent<GameBackground>();
  if (render && gameBack) render->setSprite(wantedSprite());
  cam = engine::Camera::main();
}

void BackgroundSpriteMove::update() {
  if (engine::time().timeScale == 0 || !render || !gameBack) return;
  const engine::Sprite* wanted = wantedSprite();
  if (render->sprite() != wanted) render->setSprite(wanted);
}

void BackgroundSpriteMove::lateUpdate() {
  if (!callUpdate) return;
  engine::GameObject* partner = secondBack.get();
  if (!initDone) {
    initDone = true;
    sizeX = widthOf(gameObject());
    sizeXSecond = partner ? widthOf(*partner) : 0;
    separateFromPartner();
  }
  if (engine::time().timeScale == 0 || !partner) return;
  if (!cam) cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 own = gameObject().position();
  float d = cam->gameObject().position().x - own.x;
  // A layer without a sprite has no width; moving it would only chase the camera each frame.
  if (sizeX <= 0 || std::fabs(d) <= sizeX) return;
  float px = partner->position().x;
  float x = d > 0 ? px + sizeXSecond - kSeamOverlap : px - sizeXSecond + kSeamOverlap;
  gameObject().setPosition({x, own.y, own.z});
}

}  // namespace teko
