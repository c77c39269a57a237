#pragma once
// Colliders for a tile map: given a grid of tile shapes (platform/TileShape.h) in the object's
// local space, it builds merged geometry. Solid tiles and slopes become closed outlines (chains),
// so that walking or sliding along a row of tiles never catches on a seam; slopes of 45 and 22.5
// degrees are part of the outline and report their true normals; one-way tiles become a surface
// along the top of each run that is solid only for things coming from above. As a trigger, the
// tiles become merged boxes (and slope polygons) instead, so that anything inside them overlaps.
#include <vector>

#include "platform/TileShape.h"
#include "platform/physics/Collider2D.h"

namespace engine {

class TilemapCollider2D : public Collider2D {
 public:
  TilemapCollider2D() = default;
  explicit TilemapCollider2D(TileGrid grid);

  const TileGrid& grid() const { return grid_; }
  void setGrid(TileGrid grid);
  // One tile changed (a block broke): the geometry is rebuilt.
  void setTile(int x, int y, TileShape shape);
  // Which shapes make geometry: tileShapeIsSolid() unless set (e.g. {Water} for a water trigger).
  void setIncludedShapes(std::vector<TileShape> shapes);
  bool includes(TileShape shape) const;

  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  TileGrid grid_;
  std::vector<TileShape> included_;  // empty: the solid shapes
  mutable std::vector<ColliderShape> cache_;
  mutable bool cacheValid_ = false;
  mutable bool cacheForTrigger_ = false;
};

}  // namespace engine
