/*
 * Builds a rectangular swimming area and feeds it with bubbles. start settles the size, then
 * creates the tint and the trigger and stores the edges that addBubble spawns from. Visibility
 * callbacks only set isVisible; update compares it with bubblesAdded and starts or stops the
 * repeating spawn when the two differ. The trigger callbacks tell the hero about entering and
 * leaving.
 */
#include "objects/UnderwaterForeground.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
constexpr engine::Color kTint{0.12f, 0.34f, 0.7f, 0.64f};
constexpr int kOrder = 60;
}  // namespace

void UnderwaterForeground::configureFromLevel(const LevelObjectData& data) {
  // A box with a zero or negative side is ignored, leaving the size unset so that start falls back
  // to the map bounds.
  if (data.size.x > 0 && data.size.y > 0) size = data.size;
  // An empty template is the off switch: update then schedules no spawning.
  if (!data.getBool("bubbles", true)) bubbleTemplate.clear();
}

void UnderwaterForeground::start() {
  GameManager& gm = GameManager::instance();
  // For bounds from -10 to 90 the width is 100 and the centre 40. The minimum of 2 keeps an empty
  // or inverted map from giving a zero or negative size.
  if (size.x <= 0 || size.y <= 0) {
    // The whole map: centre on its bounds.
    size = {std::max(2.f, gm.mapBoundsMax - gm.mapBoundsMin),
            std::max(2.f, gm.mapBoundsTop - gm.mapBoundsBottom)};
    gameObject().setPosition(
        {(gm.mapBoundsMin + gm.mapBoundsMax) / 2, (gm.mapBoundsBottom + gm.mapBoundsTop) / 2, 0});
  }
  // SwimBubble looks for this tag to start rising and to notice that it has left the water.
  gameObject().setTag(std::string(Tags::Water));
  gameObject().setLayer(Layers::Water);
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = &gameObject().addComponent<engine::SpriteRenderer>();
  // The root's renderer is see-through and only tells when the stretch is on screen; the blue is
  // one stretched square on a child (one copy a frame, not one per unit of a tiled area).
  spriteRenderer->setSprite(engine::whiteSprite());
  spriteRenderer->drawMode = engine::SpriteDrawMode::Tiled;
  spriteRenderer->size = size;
  spriteRenderer->setColor({1, 1, 1, 0});
  engine::GameObject& tint = scene().createObject("Tint", &gameObject());
  tint.setLocalPosition({0, 0, 0});
  tint.setLocalScale({size.x, size.y, 1});
  auto& blue = tint.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
  blue.setColor(kTint);
  blue.sortingOrder = kOrder;
  if (!boxCollider) boxCollider = getComponent<engine::BoxCollider2D>();
  if (!boxCollider)
    boxCollider = &gameObject().addComponent<engine::BoxCollider2D>(size, engine::Vec2{}, true);
  // Applied to an existing collider as well, so the swimming area matches the tint whatever size
  // the collider had.
  boxCollider->setSize(size);
  boxCollider->setIsTrigger(true);
  boxCollider->setEnabled(true);
  // Read only now, because the map-bounds case above may have moved the object.
  const engine::Vec3 p = gameObject().position();
  width = size.x;
  height = size.y;
  left = p.x - width / 2;
  top = p.y + height / 2;
  bottom = p.y - height / 2;
}

void UnderwaterForeground::update() {
  // Off screen the repeat is cancelled before the pool is emptied, so no new bubble appears after
  // the clearing.
  if (bubblesAdded && !isVisible) {
    cancelInvoke("addBubble");
    disableAllBubbles();
    bubblesAdded = false;
  } else if (!bubblesAdded && isVisible) {
    if (!bubbleTemplate.empty() && width > 0) {
      if (!hasOperation("addBubble")) defineOperation("addBubble", [this] { addBubble(); });
      // Wider water spawns faster, which keeps the density even: a width of 50 gives one bubble
      // every 0.2 s, a width of 10 one per second. The width check above prevents a division by
      // zero.
      const float every = kBubblesPerUnitWidth / width;
      invokeRepeating("addBubble", every, every);
    }
    bubblesAdded = true;
  }
}

void UnderwaterForeground::addBubble() {
  const float x = engine::random().range(left, left + width);
  bubbles.add(gameObject(), bubbleTemplate, {x, bottom}, *this);
}

void UnderwaterForeground::onTriggerEnter(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::Player)) return;
  if (Hero* h = GameManager::instance().hero()) {
    // Entering sets swimming and raises the hero's count of water colliders; leaving only lowers
    // the count, so the swimming flag is not cleared from here.
    h->setSwimming(true);
    h->increaseWaterColliders();
  }
}

void UnderwaterForeground::onTriggerExit(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::Player)) return;
  if (Hero* h = GameManager::instance().hero()) h->decreaseWaterColliders();
}

}  // namespace teko
