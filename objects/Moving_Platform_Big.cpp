/*
 * Drives one platform round its octagon from a table with a row for each vertex: the test for
 * having passed it, the point to snap to and the velocity towards the next vertex. direction picks
 * the row to wait for and wraps after 7.
 */
#include "objects/Moving_Platform_Big.h"

#include "platform/GameObject.h"

namespace teko {

// index must be 0 to 3, since direction starts at its double: platform 1, at the top, waits for
// row 2, the vertex (d, d).
void Moving_Platform_Big::Init() {
  direction = index * 2;
  const float v = velocity;
  velX = {v / 3, 2 * v / 3, -v / 3, -2 * v / 3};
  velY = {2 * v / 3, -v / 3, -2 * v / 3, v / 3};
}

void Moving_Platform_Big::StartRotation() {
  // Before Init has run the speed tables are still zero, and the platform would be started without
  // moving.
  if (velX[0] == 0) Init();
  setVelocity({velX[size_t(index) % 4], velY[size_t(index) % 4]});
  sta = true;
}

void Moving_Platform_Big::stepUpdate() {
  if (!sta) return;
  const float D = distance, d = 2 * D / 3, v = velocity;
  const engine::Vec3 l = gameObject().localPosition();
  struct Row {
    bool when;
    engine::Vec2 snap, vel;
    bool rider;
  };
  const Row rows[8] = {
      {l.y > d && l.x > -d, {-d, d}, {2 * v / 3, v / 3}, true},
      {l.y > D && l.x > 0, {0, D}, {2 * v / 3, -v / 3}, true},
      {l.y < d && l.x > d, {d, d}, {v / 3, -2 * v / 3}, true},
      {l.y < 0 && l.x > D, {D, 0}, {-v / 3, -2 * v / 3}, true},
      {l.y < -d && l.x < d, {d, -d}, {-2 * v / 3, -v / 3}, true},
      {l.y < -D && l.x < 0, {0, -D}, {-2 * v / 3, v / 3}, false},
      {l.y > -d && l.x < -d, {-d, -d}, {-v / 3, 2 * v / 3}, true},
      {l.y > 0 && l.x < -D, {-D, 0}, {v / 3, 2 * v / 3}, false},
  };
  const Row& r = rows[direction];
  if (!r.when) return;
  const engine::GameObject* parent = gameObject().parent();
  // The rows are in the parent's space, so the point is transformed before snapping.
  snapTo(parent ? parent->transformPoint(r.snap) : r.snap);
  setVelocity(r.vel);
  if (r.rider) setPlayerVelocity(r.vel);
  direction = (direction + 1) % 8;
}

}  // namespace teko
