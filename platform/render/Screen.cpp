#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::setSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

float Screen::viewScale() {
  float fit = std::min(static_cast<float>(g_width) / kViewWidth,
                       static_cast<float>(g_height) / kViewHeight);
  // Whole-number scales keep every art pixel the same size; only a window smaller than the view
  // gets a fractional one.
  return fit >= 1.f ? static_cast<float>(static_cast<int>(fit)) : fit;
}

Rect Screen::viewport() {
  float s = viewScale();
  float w = kViewWidth * s, h = kViewHeight * s;
  // Whole pixels for the offset as well, so that the scaled view lands on the pixel grid.
  float x = static_cast<float>(static_cast<int>((static_cast<float>(g_width) - w) / 2));
  float y = static_cast<float>(static_cast<int>((static_cast<float>(g_height) - h) / 2));
  return {x, y, w, h};
}

Vec2 Screen::screenToView(Vec2 screen) {
  Rect v = viewport();
  float s = viewScale();
  return {(screen.x - v.x) / s, (screen.y - v.y) / s};
}

Vec2 Screen::viewToScreen(Vec2 view) {
  Rect v = viewport();
  float s = viewScale();
  return {v.x + view.x * s, v.y + view.y * s};
}

}  // namespace engine
