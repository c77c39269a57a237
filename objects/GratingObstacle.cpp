#include "objects/GratingObstacle.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
constexpr float kWidth = 2;
constexpr int kOrder = 15;
constexpr const char* kCloseTween = "closeGratings";

void playSound() {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayGratingsOpenSound();
}
}  // namespace

void GratingObstacle::awake() {
  defineOperation("openGratings", [this] { openGratings(); });
  defineOperation("closeGratings", [this] { closeGratings(); });
  defineOperation("resetGrating", [this] { resetGrating(); });
  boxCollider = getComponent<engine::BoxCollider2D>();
  if (engine::GameObject* bars = gameObject().findChild("Bars"))
    spriteRenderer = bars->getComponent<engine::SpriteRenderer>();
}

void GratingObstacle::configureFromLevel(const LevelObjectData& data) {
  initHeight = std::max(0.f, data.getFloat("height", initHeight));
}

void GratingObstacle::start() { setHeight(initHeight); }

float GratingObstacle::height() const { return spriteRenderer ? spriteRenderer->size.y : 0; }

void GratingObstacle::setHeight(float h) {
  if (spriteRenderer) {
    spriteRenderer->size = {kWidth, h};
    spriteRenderer->gameObject().setLocalPosition({0, -h / 2, 0});
  }
  if (boxCollider) {
    boxCollider->setSize({kWidth, std::max(h, 0.01f)});
    boxCollider->setOffset({0, -h / 2});
  }
}

void GratingObstacle::openGratings() {
  playSound();
  const float h = height();
  scene()
      .tweens()
      .value(
          h, kOpenHeight, std::abs(h - kOpenHeight) / kOpenSpeed, [this](float v) { setHeight(v); },
          &gameObject())
      .ease(engine::Ease::OutExpo);
}

void GratingObstacle::closeGratings() {
  playSound();
  scene()
      .tweens()
      .value(
          height(), kClosedHeight, kCloseTime, [this](float v) { setHeight(v); }, &gameObject())
      .ease(engine::Ease::OutExpo)
      .name(kCloseTween);
  closed = true;
}

void GratingObstacle::resetGrating() {
  if (!closed) return;
  scene().tweens().stop(kCloseTween);
  closed = false;
  scene()
      .tweens()
      .value(
          height(), initHeight, kCloseTime, [this](float v) { setHeight(v); }, &gameObject())
      .ease(engine::Ease::OutExpo);
}

namespace {
void buildGrating(engine::GameObject& root) {
  root.setTag(std::string(Tags::Physics));  // ground and wall for the hero and the enemies
  root.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  root.addComponent<engine::BoxCollider2D>(engine::Vec2{kWidth, 2}, engine::Vec2{0, -1});
  engine::GameObject& bars = root.scene().createObject("Bars", &root);
  auto& r = bars.addComponent<engine::SpriteRenderer>(engine::findSprite("devices/grating"));
  r.drawMode = engine::SpriteDrawMode::Tiled;
  r.size = {kWidth, 2};
  r.sortingOrder = kOrder;
  root.addComponent<GratingObstacle>();
}
}  // namespace

void registerGratings(engine::Engine& engine) {
  engine.registerTemplate("GratingObstacle", buildGrating);
}

}  // namespace teko
