#pragma once
// The orthographic camera: the view is centred on the object's position; `orthographicSize` is
// half the visible height in world units (11.25 shows exactly 360 pixels at 16 per unit).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Screen.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  float orthographicSize = 11.25f;
  Color backgroundColor = Color::rgba8(92, 148, 252);

  // The camera that draws the world: the first active camera tagged "MainCamera" in the active
  // scene, else any active camera there, else one in the persistent scene; nullptr when none.
  static Camera* main();

  // Width over height of the view (the view is always 16:9; the window is letterboxed).
  float aspect() const { return kViewAspect; }
  float halfWidth() const { return orthographicSize * kViewAspect; }
  // The visible world rectangle.
  Rect viewRect() const;
  // World point <-> screen point (window pixels, origin lower left, y up; see Screen.h).
  Vec2 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec2 screen) const;
  // World point <-> view point (640x360 view pixels, origin lower left, y up).
  Vec2 worldToViewPoint(Vec3 world) const;
  Vec3 viewToWorldPoint(Vec2 view) const;
};

}  // namespace engine
