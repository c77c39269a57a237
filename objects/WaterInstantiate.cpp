/*
 * Turns the placed rectangle into a child Water object in start() and passes visibility changes on
 * to it. An invisible sprite of the same size is what receives those changes. The bubble stream is
 * set up once, at the first update() on screen, and from then on each tick decides for itself
 * whether to add a bubble.
 */
#include "objects/WaterInstantiate.h"

#include "objects/Water.h"
#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
void WaterInstantiate::configureFromLevel(const LevelObjectData& data) {
  // A box without a positive width and height leaves the size as it was.
  if (data.size.x > 0 && data.size.y > 0) size = data.size;
  touchKillPlayer = data.getBool("touchKillPlayer", touchKillPlayer);
  if (!data.getBool("bubbles", true)) bubbleTemplate.clear();
}

void WaterInstantiate::awake() {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = &gameObject().addComponent<engine::SpriteRenderer>();
}

void WaterInstantiate::start() {
  // Never drawn, still on the view's watch: it says when the area comes on screen.
  spriteRenderer->setSprite(engine::whiteSprite());
  spriteRenderer->drawMode = engine::SpriteDrawMode::Tiled;
  spriteRenderer->size = size;
  spriteRenderer->setColor({1, 1, 1, 0});
  const engine::Vec3 p = gameObject().position();
  width = size.x;
  height = size.y;
  // The object's position is the centre of the area: at (10, 5) with size 4 by 4, left is 8, top 7
  // and bottom 3.
  left = p.x - width / 2;
  top = p.y + height / 2;
  bottom = p.y - height / 2;
  engine::GameObject& w = scene().createObject("Water", &gameObject());
  w.setPosition(p);
  water = &w;
  waterScirpt = &w.addComponent<Water>();
  // The area may have come on screen before the Water existed, when onBecameVisible() could only
  // record it, so the state is handed over here, before init().
  waterScirpt->visible = isVisible;
  waterScirpt->init(left, width, top, bottom, touchKillPlayer);
}

void WaterInstantiate::update() {
  if (!isVisible || bubblesAdded) return;
  if (!bubbleTemplate.empty()) {
    if (!hasOperation("addBubble")) defineOperation("addBubble", [this] { addBubble(); });
    invokeRepeating("addBubble", kBubbleInterval, kBubbleInterval);
  }
  bubblesAdded = true;
}

void WaterInstantiate::addBubble() {
  // The repeating call is not cancelled off screen; its ticks just add nothing until the area is
  // visible again.
  if (!isVisible) return;
  const float x = engine::random().range(left, left + width);
  bubbles.add(gameObject(), bubbleTemplate, {x, bottom}, *this);
}

void WaterInstantiate::onBecameVisible() {
  isVisible = true;
  if (waterScirpt) waterScirpt->becameVisible();
}

void WaterInstantiate::onBecameInvisible() {
  isVisible = false;
  if (waterScirpt) waterScirpt->becameInvisible();
}

}  // namespace teko
