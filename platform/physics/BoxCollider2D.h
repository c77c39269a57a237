#pragma once
// A box collider: `size` in the object's local units (scaled by its transform), centred on
// `offset`. An edge radius rounds the corners within the size, which helps a walker slide over
// the seams between separate boxes.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool trigger = false);

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float radius);
  // Solid only for things coming from above (moving down onto its top); anything else passes.
  bool oneWay() const { return oneWay_; }
  void setOneWay(bool oneWay);

  void shapes(std::vector<ColliderShape>& out) const override;
  bool corners(Vec2 (&out)[4], float& radius) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
  bool oneWay_ = false;
};

}  // namespace engine
