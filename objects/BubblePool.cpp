/*
 * Hands out bubbles from the free list before making new ones. Each bubble in the pool is in one
 * of the two lists: add moves it to the used one, release moves it back.
 */
#include "objects/BubblePool.h"

#include <algorithm>

#include "objects/SwimBubble.h"
#include "platform/Engine.h"

namespace teko {

void BubblePool::add(engine::GameObject& holder, const std::string& bubbleTemplate, engine::Vec2 at,
                     BubbleOwner& owner) {
  if (!freeBubbles.empty()) {
    SwimBubble* b = freeBubbles.front();
    freeBubbles.erase(freeBubbles.begin());
    usedBubbles.push_back(b);
    // A reused bubble keeps the parent and owner it was made with, so one pool must serve one
    // holder and owner.
    b->setPositionAndEnable(at);
    return;
  }
  engine::Scene& sc = holder.scene();
  if (!sc.engine().hasTemplate(bubbleTemplate)) return;
  engine::GameObject* o = sc.instantiate(bubbleTemplate, {at.x, at.y, 0}, &holder);
  auto* b = o ? o->getComponent<SwimBubble>() : nullptr;
  if (!b) return;
  o->setPosition({at.x, at.y, 0});
  b->owner = &owner;
  b->destroyWhenWaterTriggerExit = false;
  usedBubbles.push_back(b);
}

void BubblePool::release(SwimBubble& bubble) {
  // A bubble listed as free twice would be handed out twice.
  if (std::find(freeBubbles.begin(), freeBubbles.end(), &bubble) != freeBubbles.end()) return;
  usedBubbles.erase(std::remove(usedBubbles.begin(), usedBubbles.end(), &bubble),
                    usedBubbles.end());
  freeBubbles.push_back(&bubble);
}

void BubblePool::releaseAll() {
  // Works on a copy, because release erases from usedBubbles during the loop.
  std::vector<SwimBubble*> used = usedBubbles;
  for (SwimBubble* b : used) {
    b->scene().tweens().stop(b->gameObject());
    b->started = false;
    b->gameObject().setActive(false);
    release(*b);
  }
}

}  // namespace teko
