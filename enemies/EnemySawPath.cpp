/*
 * Builds a route from map data and keeps objects moving along it. configureFromLevel() makes the
 * nodes and saws and has to run before start(), which copies the nodes' world positions into a
 * list, draws the segments, picks a first target for each object and launches it. After that each
 * finished tween calls moveObjectsOnPath() again, so there is no update(). The per-object vectors
 * share the index of `movedObjects`.
 */
#include "enemies/EnemySawPath.h"

#include <cmath>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
constexpr std::string_view kPathPosition = "PathPosition";
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

void EnemySawPath::configureFromLevel(const LevelObjectData& data) {
  movementSpeed = data.getFloat("movementSpeed", movementSpeed);
  connectLastNodes = data.getBool("connectLastNodes", data.path.empty() || data.closedPath);
  engine::GameObject& self = gameObject();
  // The first drawn point is the path object itself; the others become its nodes.
  for (size_t k = 1; k < data.path.size(); ++k) {
    engine::GameObject& node = scene().createObject("PathPosition", &self);
    node.setTag(std::string(kPathPosition));
    node.setLocalPosition({data.path[k].x, data.path[k].y, 0});
  }
  // Saws at the drawn points listed (0 is the path object's own place).
  std::istringstream list(data.getString("saws", "0"));
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    const long k = std::strtol(item.c_str(), &end, 10);
    const size_t count = std::max<size_t>(data.path.size(), 1);
    // strtol leaves `end` at the start when it reads no number, so an empty or wordy item is
    // skipped. With no drawn points `count` is still 1, and only 0 passes.
    if (end == item.c_str() || k < 0 || size_t(k) >= count) {
      engine::log::warn("saw path '", data.mapObjectName, "' (map object ", data.mapObjectId,
                        "): saw point '", item, "' is not one of its ", count, " points; skipped");
      continue;
    }
    const engine::Vec2 at = data.path.empty() ? engine::Vec2{} : data.path[size_t(k)];
    // Children of the path: they and their motions go with it.
    if (engine::GameObject* saw = scene().instantiate(sawTemplate, {at.x, at.y, 0}, &self))
      movedObjects.push_back(saw);
  }
}

void EnemySawPath::getChildren() {
  listOfPathes.clear();
  // The path object's place comes first on an open path and last on a loop, where it makes the
  // closing segment.
  if (!connectLastNodes) listOfPathes.push_back({initPosition.x, initPosition.y, 0});
  for (const auto& c : gameObject().children())
    if (c->activeSelf() && c->compareTag(kPathPosition)) listOfPathes.push_back(c->position());
  if (connectLastNodes) listOfPathes.push_back({initPosition.x, initPosition.y, 0});
}

void EnemySawPath::drawPathes() {
  for (const engine::Vec3& node : listOfPathes) {
    currentPosition = node.xy();
    const engine::Vec2 back = lastPosition - currentPosition;
    const float length = back.length();
    // An open path's first node is the starting position itself: length 0, no segment.
    if (length > 0) {
      engine::Vec2 mid = (lastPosition + currentPosition) * 0.5f;
      if (engine::GameObject* seg = scene().instantiate(sawPath, {mid.x, mid.y, 0}, nullptr)) {
        seg->setParent(&gameObject(), true);
        seg->setRotation(std::atan2(back.y, back.x) * kRadToDeg);
        if (auto* r = seg->getComponent<engine::SpriteRenderer>())
          r->size = {length, kSegmentWidth};
      }
    }
    lastPosition = currentPosition;
  }
}

void EnemySawPath::start() {
  initPosition = lastPosition = gameObject().position().xy();
  moveForwards.assign(movedObjects.size(), true);
  lastMovedPathIndexes.assign(movedObjects.size(), 0);
  getChildren();
  drawPathes();
  const int n = int(listOfPathes.size());
  for (int k = 0; k < n; ++k) {
    for (size_t i = 0; i < movedObjects.size(); ++i) {
      const engine::Vec2 d = movedObjects[i]->position().xy() - listOfPathes[size_t(k)].xy();
      if (d.x * d.x + d.y * d.y >= kOnNodeSquared) continue;
      if (connectLastNodes) {
        // The first target is the node it already stands on; moveObjectsOnPath() then steps the
        // index to k + 1. An object on no node keeps index 0 and heads there first.
        lastMovedPathIndexes[i] = k;
      } else if (k == n - 1) {
        // With 4 nodes, an object on node 3 aims at node 2 and runs backwards.
        lastMovedPathIndexes[i] = k - 1;
        moveForwards[i] = false;
      } else {
        lastMovedPathIndexes[i] = k + 1;
      }
    }
  }
  for (size_t i = 0; i < movedObjects.size(); ++i) moveObjectsOnPath(i);
}

void EnemySawPath::moveObjectsOnPath(size_t i) {
  const int n = int(listOfPathes.size());
  // Returning here schedules nothing, so the object stays where it is.
  if (i >= movedObjects.size() || n < 2 || movementSpeed <= 0) return;
  engine::GameObject* o = movedObjects[i];
  if (!o || o->isDestroyed()) return;
  int& index = lastMovedPathIndexes[i];
  // % keeps the sign of a negative index, so n is added before the second %: -1 of 4 becomes 3.
  index = ((index % n) + n) % n;
  const engine::Vec3 to = listOfPathes[size_t(index)];
  scene()
      .tweens()
      .moveTo(*o, to, movementSpeed)
      .speed()
      .ease(engine::Ease::Linear)
      .onComplete([this, i] { moveObjectsOnPath(i); });
  // The index is stepped while the tween is still to run, so the callback finds the next target
  // ready. On an open path of 4 nodes, an object starting at node 0 visits 1, 2, 3, 2, 1, 0, 1.
  if (connectLastNodes) {
    index += 1;
  } else if (moveForwards[i]) {
    if (index == n - 1) {
      moveForwards[i] = false;
      index -= 1;
    } else {
      index += 1;
    }
  } else if (index == 0) {
    moveForwards[i] = true;
    index += 1;
  } else {
    index -= 1;
  }
  index = ((index % n) + n) % n;
}

}  // namespace teko
