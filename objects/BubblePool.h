#pragma once
// The bubbles one owner keeps: free ones wait switched off, used ones rise. A bubble is made only
// when none is free, and never destroyed while its owner lives (they are its children).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {
class GameObject;
}

namespace teko {

class BubbleOwner;
class SwimBubble;

class BubblePool {
 public:
  std::vector<SwimBubble*> freeBubbles, usedBubbles;

  // Releases a bubble at `at`: a free one if there is one, else a new one from `bubbleTemplate`.
  void add(engine::GameObject& holder, const std::string& bubbleTemplate, engine::Vec2 at,
           BubbleOwner& owner);
  // Back to the free list (a bubble already free stays as it is).
  void release(SwimBubble& bubble);
  // Every used bubble switched off and freed.
  void releaseAll();
};

}  // namespace teko
