/*
 * Centres the trigger on the object and drops the post by half the height, to y -2 for a box 4
 * high; without a positive size both stay unchanged.
 */
#include "objects/CheckpointPost.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void CheckpointPost::configureFromLevel(const LevelObjectData& data) {
  if (data.size.x <= 0 || data.size.y <= 0) return;
  if (auto* box = getComponent<engine::BoxCollider2D>()) {
    box->setSize(data.size);
    box->setOffset({});
  }
  if (engine::GameObject* post = gameObject().findChild("Post"))
    post->setLocalPosition({0, -data.size.y / 2, 0});
}

}  // namespace teko
