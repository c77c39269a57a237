#pragma once
// Engine-internal: what a renderer component needs to draw itself into the 640x360 view. Drawing
// is recorded into the frame's draw list (render/DrawList.h); the renderer replays it.
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

struct SDL_Renderer;

namespace engine {

class DrawList;
struct Sprite;
struct Texture;

// The axis-aligned box around a transformed rectangle.
Rect transformRect(const Affine& m, Rect r);

class DrawContext {
 public:
  SDL_Renderer* renderer = nullptr;  // textures are uploaded to it as they are first drawn
  DrawList* list = nullptr;          // where the drawing goes
  Rect view;                         // world rectangle shown
  Renderer::Stats* stats = nullptr;
  // Drawing offsets of smoothed moving objects (see MotionSmoothing.h); their children share them.
  std::vector<std::pair<const GameObject*, Vec2>> smoothing;
  Vec2 offsetFor(const GameObject& object) const {
    if (smoothing.empty()) return {};
    for (const GameObject* o = &object; o; o = o->parent())
      for (auto& [who, off] : smoothing)
        if (who == o) return off;
    return {};
  }

  // World point -> view pixel (x right, y down from the top-left).
  Vec2 toPixels(Vec2 world) const {
    return {(world.x - view.x) * kPixelsPerUnit, (view.yMax() - world.y) * kPixelsPerUnit};
  }
  // A sprite with its object's matrix: scale, rotation and mirror; flips are about the pivot.
  void drawSprite(const Sprite& sprite, const Affine& world, Color color, bool flipX, bool flipY);
  // A part of a sprite (source cell in pixels) placed at a world rectangle; no rotation.
  void drawSpritePart(const Sprite& sprite, int sx, int sy, int sw, int sh, Rect worldRect,
                      Color color, bool flipX, bool flipY);
  // A whole tile at a world rectangle, mirrored first, then turned a quarter clockwise on screen.
  void drawTile(const Sprite& sprite, Rect worldRect, Color color, bool flipX, bool flipY,
                bool quarterTurn);
  // Coloured triangles given in world units (colour per vertex).
  void drawTriangles(const Vec2* points, const Color* colors, size_t count, const int* indices,
                     size_t indexCount);
  void fillRect(Rect worldRect, Color color);

  // The same for canvas space (canvas units, origin lower left): the interface.
  static Vec2 canvasToPixels(Vec2 c) { return {c.x, kViewHeight - c.y}; }
  void drawCanvasQuad(Texture* texture, int sx, int sy, int sw, int sh, const Affine& toCanvas,
                      Rect localRect, Color color);
  // Limits what follows to a box of view pixels {x, y, w, h} (y down); nullptr: the whole view.
  void clip(const int* box);
};

}  // namespace engine
