#include "platform/physics/WalkingMotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Everything here is in Box2D's units (half of ours).
//
// Surfaces are taken where Box2D's resting contacts leave them: the core of a shape pushed out by
// its skin less the slop. The engine insets every shape by that much (see kSkin in
// PhysicsWorld.cpp), so these are the surfaces as the colliders give them, and a walking box rests
// where a simulated one would.
constexpr float kFloorNormal = 0.3f;   // a surface facing up at least this much is a floor
constexpr float kTopNormal = 0.999f;   // a one-way collider's top faces up at least this much
constexpr float kTouch = 1e-4f;        // closer than this counts as touching
constexpr float kSideOverlap = 0.01f;  // a wall must reach this far into the box's side
constexpr float kMaxLift = 0.3f;       // the most a floor that came up into the box lifts it
constexpr float kFloorReach = 1.f;     // how far below its ends the floors are reported (a tile)
constexpr size_t kMaxSegments = 96;
constexpr float kCacheRoom = 0.75f;  // gathered this far beyond what a step needs

using Segment = WalkSurface;

struct Box {
  float l, r, b, t;
};

float heightAt(const Segment& s, float x) {
  if (s.b.x - s.a.x <= kTouch) return std::max(s.a.y, s.b.y);
  return s.a.y + (x - s.a.x) * (s.b.y - s.a.y) / (s.b.x - s.a.x);
}

// Where a box over [l, r] meets the segment from above (its highest point there) or from below
// (its lowest); false when the spans do not overlap.
bool spanHeights(const Segment& s, float l, float r, float& high, float& low) {
  const float lo = std::max(l, s.a.x), hi = std::min(r, s.b.x);
  if (hi - lo <= kTouch) return false;
  const float y0 = heightAt(s, lo), y1 = heightAt(s, hi);
  high = std::max(y0, y1);
  low = std::min(y0, y1);
  return true;
}

// Gathers the surfaces of fixtures into a list.
class Surfaces {
 public:
  explicit Surfaces(std::vector<Segment>& out) : segments_(out) {}
  void add(b2Vec2 p, b2Vec2 q, b2Vec2 n, bool oneWay) {
    if (segments_.size() == kMaxSegments) return;
    if (q.x < p.x) std::swap(p, q);
    segments_.push_back({p, q, n, oneWay, collider_});
  }
  // A core edge p -> q whose outward side is on its right, pushed out by `out`.
  void addEdge(b2Vec2 p, b2Vec2 q, float out, bool oneWay) {
    b2Vec2 e = q - p;
    if (e.Normalize() < kTouch) return;
    const b2Vec2 n(e.y, -e.x);
    if (oneWay && n.y < kTopNormal) return;  // a one-way collider stops things on its top only
    add(p + out * n, q + out * n, n, oneWay);
  }
  void addFixture(const b2Fixture& f, int child, bool oneWay) {
    collider_ = PhysicsWorld::Impl::recOf(&f)->collider;
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape& shape = *f.GetShape();
    const float out = shape.m_radius - b2_linearSlop;
    switch (shape.GetType()) {
      case b2Shape::e_polygon: {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        // Counter-clockwise: the outside of each edge is on its right.
        for (int i = 0; i < poly.m_count; ++i) {
          const b2Vec2 p = b2Mul(xf, poly.m_vertices[i]);
          const b2Vec2 q = b2Mul(xf, poly.m_vertices[(i + 1) % poly.m_count]);
          addEdge(p, q, out, oneWay);
        }
        break;
      }
      case b2Shape::e_chain: {
        // The engine's outlines have their solid side on the left of each edge.
        b2EdgeShape edge;
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
        addEdge(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), out, oneWay);
        break;
      }
      case b2Shape::e_edge: {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        const b2Vec2 p = b2Mul(xf, edge.m_vertex1), q = b2Mul(xf, edge.m_vertex2);
        addEdge(p, q, out, oneWay);
        addEdge(q, p, out, oneWay);
        break;
      }
      case b2Shape::e_circle: {
        b2AABB box;
        shape.ComputeAABB(&box, xf, 0);
        const b2Vec2 lo = box.lowerBound, hi = box.upperBound;
        // Its bounds, counter-clockwise.
        addEdge({hi.x, hi.y}, {lo.x, hi.y}, -b2_linearSlop, oneWay);
        if (oneWay) break;
        addEdge({lo.x, lo.y}, {hi.x, lo.y}, -b2_linearSlop, false);
        addEdge({lo.x, hi.y}, {lo.x, lo.y}, -b2_linearSlop, false);
        addEdge({hi.x, lo.y}, {hi.x, hi.y}, -b2_linearSlop, false);
        break;
      }
      default:
        break;
    }
  }

 private:
  std::vector<Segment>& segments_;
  Collider2D* collider_ = nullptr;
};

bool isOneWay(const ColliderRec& r, const b2Fixture* f) {
  if (!r.hasOneWay) return false;
  for (const FixtureInfo& fi : r.fixtures)
    if (fi.fixture == f) return fi.oneWay;
  return false;
}

// Whether the walker's solid colliders may collide with this fixture of the terrain tree.
bool stops(const PhysicsWorld::Impl& world, const ColliderRec* const* mine, size_t mineCount,
           const b2Fixture& g) {
  b2Body* gb = const_cast<b2Body*>(g.GetBody());
  if (g.IsSensor() || gb->GetType() == b2_dynamicBody) return false;
  if (const auto* rec = reinterpret_cast<const BodyRec*>(gb->GetUserData().pointer);
      rec && rec->walking)
    return false;  // walkers pass one another
  const ColliderRec* rg = PhysicsWorld::Impl::recOf(&g);
  if (!rg) return false;
  for (size_t i = 0; i < mineCount; ++i)
    if (world.filterPair(*mine[i], *rg)) return true;
  return false;
}

// The highest floor over x between the heights `bottom` and `top` that `accepts` takes (the
// flatter of two at the same height), its height in `height`.
template <typename Accept>
const Segment* highestFloor(const std::vector<Segment>& surfaces, float x, float top, float bottom,
                            float& height, Accept&& accepts) {
  const Segment* best = nullptr;
  for (const Segment& s : surfaces) {
    if (s.n.y < kFloorNormal || x < s.a.x || x > s.b.x) continue;
    const float h = heightAt(s, x);
    if (h > top || h < bottom || !accepts(s, h)) continue;
    if (!best || h > height || (h == height && s.n.y > best->n.y)) {
      best = &s;
      height = h;
    }
  }
  return best;
}

}  // namespace

const WalkSurface* WalkingMotion::floorBelow(const WalkCache& cache, b2Vec2 from, float depth,
                                             float& height) {
  return highestFloor(cache.surfaces, from.x, from.y, from.y - depth, height,
                      [](const Segment&, float) { return true; });
}

void WalkingMotion::step(PhysicsWorld::Impl& world, BodyRec& br, float dt) {
  Rigidbody2D& rb = *br.rb;
  b2Body* body = br.body;
  if (!body->IsEnabled()) return;

  // The velocity as Box2D would integrate it, with its cap on a step's move.
  b2Vec2 v = toB2(rb.velocity_);
  v += dt * (rb.gravityScale_ * world.world->GetGravity() + (1.f / rb.mass_) * toB2(rb.force_));
  rb.force_ = {};
  v *= 1.f / (1.f + dt * rb.drag_);
  if (const float move = dt * v.Length(); move > b2_maxTranslation) v *= b2_maxTranslation / move;
  if (rb.freezeX_) v.x = 0;
  if (rb.freezeY_) v.y = 0;

  // The box: the solid colliders together, as their surfaces are.
  std::array<const ColliderRec*, 4> mine{};
  size_t mineCount = 0;
  b2AABB bounds;
  bool solid = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    const ColliderRec* r = PhysicsWorld::Impl::recOf(f);
    if (!r) continue;
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
      if (solid)
        bounds.Combine(a);
      else
        bounds = a;
      solid = true;
    }
    if (mineCount < mine.size() &&
        std::find(mine.begin(), mine.begin() + mineCount, r) == mine.begin() + mineCount)
      mine[mineCount++] = r;
  }

  b2Vec2 moved = dt * v;
  if (solid) {
    Box box{bounds.lowerBound.x + b2_linearSlop, bounds.upperBound.x - b2_linearSlop,
            bounds.lowerBound.y + b2_linearSlop, bounds.upperBound.y - b2_linearSlop};
    const float startBottom = box.b;
    b2AABB around;
    // What the move may meet (a lift rising into the box is inside it already) and the floors
    // reported under its ends.
    constexpr float kMargin = 0.05f;
    const float side = std::abs(moved.x) + kMargin;
    around.lowerBound = bounds.lowerBound - b2Vec2(side, std::abs(moved.y) + kFloorReach + kMargin);
    around.upperBound = bounds.upperBound + b2Vec2(side, std::max(0.f, moved.y) + kMargin);
    if (world.terrainStale) world.refreshTerrain();
    WalkCache& cache = br.walkCache;
    if (cache.version != world.walkingVersion || !cache.region.Contains(around)) {
      // Gathered with room to move, for the steps to come.
      cache.region.lowerBound = around.lowerBound - b2Vec2(kCacheRoom, kCacheRoom);
      cache.region.upperBound = around.upperBound + b2Vec2(kCacheRoom, kCacheRoom);
      cache.version = world.walkingVersion;
      cache.surfaces.clear();
      Surfaces gather(cache.surfaces);
      cache.triggers = false;
      world.terrainTree.query(cache.region, [&](const TreeProxy& t) {
        if (t.fixture->IsSensor())
          cache.triggers = true;
        else if (stops(world, mine.data(), mineCount, *t.fixture))
          gather.addFixture(*t.fixture, t.child,
                            isOneWay(*PhysicsWorld::Impl::recOf(t.fixture), t.fixture));
        return true;
      });
      world.queryTriggerTree(cache.region, [&](const TreeProxy& t) {
        const ColliderRec* r = PhysicsWorld::Impl::recOf(t.fixture);
        if (r && (layerBit(r->layer) & kTerrainLayers)) cache.triggers = true;
        return !cache.triggers;
      });
    }
    const std::vector<Segment>& surfaces = cache.surfaces;

    // The box stands on the highest floor under its middle, as a walker's feet do (on a slope
    // its middle touches the slope, where a box turned along it would, one end sunk in, the
    // other clear), at most kMaxLift above `from`; one-way floors only from above.
    auto floorUnder = [&](float l, float r, float from, float& height) {
      return highestFloor(surfaces, (l + r) / 2, from + kMaxLift, -1e30f, height,
                          [&](const Segment& s, float h) {
                            return !s.oneWay || (startBottom >= h - kOneWayTolerance * kB2Scale &&
                                                 v.y <= kOneWayRiseSpeed * kB2Scale);
                          });
    };

    // Along x: walls stop the box.
    float dx = moved.x;
    if (dx != 0) {
      for (const Segment& s : surfaces) {
        if (std::abs(s.n.y) >= kFloorNormal || s.oneWay) continue;
        const float top = std::max(s.a.y, s.b.y), bottom = std::min(s.a.y, s.b.y);
        if (top <= box.b + kSideOverlap || bottom >= box.t - kSideOverlap) continue;
        if (dx > 0 && s.n.x < 0) {
          const float x = s.a.x;
          if (x >= box.r - kTouch && x < box.r + dx) {
            dx = std::max(0.f, x - box.r);
            v.x = 0;
          }
        } else if (dx < 0 && s.n.x > 0) {
          const float x = s.b.x;
          if (x <= box.l + kTouch && x > box.l + dx) {
            dx = std::min(0.f, x - box.l);
            v.x = 0;
          }
        }
      }
      box.l += dx;
      box.r += dx;
    }

    // Along y: ceilings stop a rise; the floor passed (or come up into the box) holds it.
    float dy = dt * v.y;
    if (dy > 0) {
      for (const Segment& s : surfaces) {
        if (s.n.y > -kFloorNormal || s.oneWay) continue;
        float high, low;
        if (!spanHeights(s, box.l, box.r, high, low)) continue;
        if (low >= box.t - kTouch && low < box.t + dy) {
          dy = std::max(0.f, low - box.t);
          if (const float vn = b2Dot(v, s.n); vn < 0) v -= vn * s.n;
        }
      }
    }
    box.b += dy;
    box.t += dy;
    float height = 0;
    if (const Segment* floor = floorUnder(box.l, box.r, std::max(startBottom, box.b), height);
        floor && height >= box.b - kTouch) {
      const float lift = height - box.b;
      box.b += lift;
      box.t += lift;
      dy += lift;
      v.y = std::max(v.y, 0.f);  // the floor ends a fall; walking on keeps its speed along x
    }
    moved = {dx, dy};

    // The floors under the two ends of the bottom, as rays straight down would find them; on a
    // slope an end may be sunk in it (by up to half the box's width), the slope is its floor then.
    const float sink = (box.r - box.l) / 2 + kTouch;
    auto floorAt = [&](float x) -> std::optional<Rigidbody2D::Floor> {
      float h = 0;
      const Segment* under = floorBelow(cache, {x, box.b + sink}, sink + kFloorReach, h);
      if (!under) return std::nullopt;
      return Rigidbody2D::Floor{{under->n.x, under->n.y}, (box.b - h) / kB2Scale, under->collider};
    };
    rb.triggersAround_ = cache.triggers;
    rb.floorLeft_ = floorAt(box.l);
    rb.floorRight_ = floorAt(box.r);
  } else {
    rb.floorLeft_.reset();
    rb.floorRight_.reset();
    rb.triggersAround_ = true;
  }

  body->SetLinearVelocity((1.f / dt) * moved);
  body->SetAngularVelocity(0);
  rb.velocity_ = fromB2(v);
}

}  // namespace engine
