#pragma once
// The game's view and the window it is shown in. Every frame is composed at a fixed logical
// size of 640x360 view pixels (16 pixels per world unit: 22.5 units tall, a 2-unit tile is 32
// pixels), then scaled by a whole factor into the window with black bars around it.
//
// Coordinates: "screen" points are window pixels with the origin at the lower-left corner and y
// up; "view" points are the same for the 640x360 view. The interface canvas uses view points.
#include "platform/Math.h"

namespace engine {

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 360;
inline constexpr float kPixelsPerUnit = 16.f;
inline constexpr float kViewAspect = static_cast<float>(kViewWidth) / kViewHeight;

class Screen {
 public:
  // Size of the window (or of the headless frame) in pixels; 1280x720 until a renderer sets it.
  static int width();
  static int height();
  static void setSize(int width, int height);
  // Where the view lies in the window, in screen points: a whole-number scale of 640x360 when it
  // fits (at least 1x), a fractional fit in a window smaller than the view.
  static Rect viewport();
  static float viewScale();
  static Vec2 screenToView(Vec2 screen);
  static Vec2 viewToScreen(Vec2 view);
};

}  // namespace engine
