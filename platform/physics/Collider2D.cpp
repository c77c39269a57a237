/*
 * Holds the settings and geometry queries shared by colliders, and the box collider. Enabling a
 * collider registers it with the scene's PhysicsWorld; from then on a setter stores its value and
 * tells the world, while before that it only stores. Geometry comes from the subclass in local
 * space through shapes() or the cheaper corners(). bounds() carries it into world space, whereas
 * overlapPoint() brings the world point into local space. isTouching() computes nothing and reads
 * the pairs the world has recorded.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return other->gameObject(); }

Collider2D::~Collider2D() {
  // The derived part is already gone here, so nothing reached from this call may rely on the
  // virtual shapes() or corners().
  if (world_) world_->impl().forgetCollider(*this, false);
}

void Collider2D::onEnable() { scene().extension<PhysicsWorld>().addCollider(*this); }

void Collider2D::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider2D::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider2D::skipContacts(std::string staticSolids, std::string triggers) {
  if (skipStaticSolids_ == staticSolids && skipTriggers_ == triggers) return;
  skipStaticSolids_ = std::move(staticSolids);
  skipTriggers_ = std::move(triggers);
  // Tags change which contacts are made but not the geometry, so the world is told through
  // filterChanged.
  if (world_) world_->filterChanged(*this);
}

void Collider2D::setOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setFriction(float friction) {
  friction_ = std::max(0.f, friction);
  shapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
  bounciness_ = std::clamp(bounciness, 0.f, 1.f);
  shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().getComponentInParent<Rigidbody2D>();
}

Rect Collider2D::bounds() const {
  const Affine& m = gameObject().worldMatrix();
  Vec2 sc = m.scale();
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  bool any = false;
  auto take = [&](const Vec2* points, size_t n, float radius) {
    // The rounding grows by the smaller of the two scales: a radius of 0.1 under a scale of (2, 3)
    // adds 0.2 on each side.
    float r = radius * std::min(sc.x, sc.y);
    for (size_t i = 0; i < n; ++i) {
      Vec2 w = m.apply(points[i]);
      lo[0] = std::min(lo[0], w.x - r);
      lo[1] = std::min(lo[1], w.y - r);
      hi[0] = std::max(hi[0], w.x + r);
      hi[1] = std::max(hi[1], w.y + r);
      any = true;
    }
  };
  Vec2 box[4];
  float radius = 0;
  if (corners(box, radius)) {
    take(box, 4, radius);
  } else {
    std::vector<ColliderShape> local;
    shapes(local);
    for (auto& s : local) take(s.points.data(), s.points.size(), s.radius);
  }
  // Without points, lo and hi still hold their huge start values, so the result is an empty
  // rectangle at the offset's world position.
  if (!any) {
    Vec2 c = m.apply(offset_);
    return {c.x, c.y, 0, 0};
  }
  return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

namespace {
// Counts the edges crossed by a ray from p towards +x; an odd count means inside. For a square
// from 0 to 2 and p at (1, 1), only the edge at x = 2 counts.
bool insidePolygon(const std::vector<Vec2>& pts, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2& u = pts[i];
    const Vec2& v = pts[j];
    // The first test passes only when the ends lie on different sides of p.y, so a horizontal edge
    // is skipped and the division never meets a zero.
    if ((u.y > p.y) != (v.y > p.y) && p.x < u.x + (v.x - u.x) * (p.y - u.y) / (v.y - u.y))
      inside = !inside;
  }
  return inside;
}
}  // namespace

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  if (!isActiveAndEnabled()) return false;
  std::vector<ColliderShape> local;
  shapes(local);
  Vec2 p = gameObject().inverseTransformPoint(worldPoint);
  for (auto& s : local) {
    // An edge or a shape with fewer than three points encloses no area and can't contain a point.
    if (s.kind == ColliderShape::Kind::Edge || s.points.size() < 3) continue;
    if (insidePolygon(s.points, p)) return true;
    if (s.radius > 0) {
      // Within the rounded rim.
      for (size_t i = 0; i < s.points.size(); ++i) {
        Vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        Vec2 ab = b - a;
        // t is the nearest place on the edge, held to its ends: for an edge from (0, 0) to (4, 0)
        // and p at (5, 0), 1.25 becomes 1. The tiny minimum avoids dividing by zero when both ends
        // coincide.
        float t = std::clamp(Vec2::dot(p - a, ab) / std::max(1e-12f, Vec2::dot(ab, ab)), 0.f, 1.f);
        if (Vec2::distance(a + ab * t, p) <= s.radius) return true;
      }
    }
  }
  return false;
}

bool Collider2D::isTouching(const Collider2D& other) const {
  if (!world_ || world_ != other.world_) return false;
  const PhysicsWorld::Impl& m = world_->impl();
  ColliderRec* a = m.find(*this);
  ColliderRec* b = m.find(other);
  if (!a || !b) return false;
  // Pairs are keyed with the smaller serial first, so 7 and 3 are looked up as {3, 7} whichever
  // collider asks. A pair marked orphan does not count as touching.
  auto it = m.pairs.find(a->serial < b->serial ? PairKey{a->serial, b->serial}
                                               : PairKey{b->serial, a->serial});
  return it != m.pairs.end() && !it->second.orphan;
}

// ---------------------------------------------------------------------------------------------

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool trigger) : size_(size) {
  // No world is set during construction, so these setters only store their values.
  setOffset(offset);
  setIsTrigger(trigger);
}

void BoxCollider2D::setSize(Vec2 size) {
  // Clamped before the comparison, so a negative size on a side that is already 0 is no change.
  size = {std::max(0.f, size.x), std::max(0.f, size.y)};
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float radius) {
  radius = std::max(0.f, radius);
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  shapeChanged();
}

void BoxCollider2D::setOneWay(bool oneWay) {
  if (oneWay == oneWay_) return;
  oneWay_ = oneWay;
  shapeChanged();
}

void BoxCollider2D::shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  Vec2 c[4];
  // The points come from corners(), as they do in bounds(), so the two agree on the box.
  corners(c, s.radius);
  s.points.assign(c, c + 4);
  s.oneWay = oneWay_;
  out.push_back(std::move(s));
}

bool BoxCollider2D::corners(Vec2 (&out)[4], float& radius) const {
  // The corners move in by the radius, so that the rounded box keeps its size. The 45% cap leaves
  // a core with some extent: size 2 x 1 with radius 0.6 gives r = 0.45 and half extents of 0.55
  // and 0.05.
  const float r = std::min({edgeRadius_, size_.x * 0.45f, size_.y * 0.45f});
  const float hx = size_.x / 2 - r, hy = size_.y / 2 - r;
  const Vec2 o = offset();
  out[0] = o + Vec2{-hx, -hy};
  out[1] = o + Vec2{hx, -hy};
  out[2] = o + Vec2{hx, hy};
  out[3] = o + Vec2{-hx, hy};
  radius = r;
  return true;
}

}  // namespace engine
