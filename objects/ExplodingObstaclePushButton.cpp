#include "objects/ExplodingObstaclePushButton.h"

#include "core/SceneLink.h"
#include "core/Tags.h"
#include "objects/ExplodingObstacle.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace teko {

void ExplodingObstaclePushButton::configureFromLevel(const LevelObjectData& data) {
  delay = data.getFloat("delay", delay);
}

void ExplodingObstaclePushButton::awake() {
  defineOperation("explodeBlocks", [this] { explodeBlocks(); });
}

void ExplodingObstaclePushButton::collect(engine::GameObject& holder) {
  for (auto& c : holder.children()) {
    if (!c->compareTag(Tags::ExplodingObstacleBlock)) continue;
    auto* p = c->getComponent<ExplodingObstacleParent>();
    if (!p || !p->explodingChild) continue;
    blocks.push_back(p->explodingChild);
    blocksIndexList.push_back(static_cast<int>(blocks.size()) - 1);
  }
}

void ExplodingObstaclePushButton::explodeBlocks() {
  // Once per group: a second press would pick from an empty list and blow up blocks already gone.
  if (fired_) return;
  fired_ = true;
  collect(gameObject());
  if (blocks.empty())
    if (engine::GameObject* layer = gameObject().parent()) collect(*layer);
  auto& rnd = engine::random();
  for (size_t delayI = 0; delayI < blocks.size() && !blocksIndexList.empty(); ++delayI) {
    const int pick = rnd.range(0, static_cast<int>(blocksIndexList.size()));
    const int index = blocksIndexList[static_cast<size_t>(pick)];
    blocksIndexList.erase(blocksIndexList.begin() + pick);
    startCoroutine(
        explodeAfter(blocks[static_cast<size_t>(index)], delay * static_cast<float>(delayI)));
  }
}

engine::Coroutine ExplodingObstaclePushButton::explodeAfter(ExplodingObstacle* block,
                                                            float seconds) {
  // The block may have gone meanwhile (another group, the end of the level): look it up again.
  SceneLink<ExplodingObstacle> link(block);
  if (seconds > 0) co_await engine::waitSeconds(seconds);
  if (ExplodingObstacle* b = link.get()) b->Explode();
}

}  // namespace teko
