#pragma once
// Sprites cut from texture atlases. An atlas is assets/sprites/<group>.png with
// assets/sprites/<group>.json:
//   {"image": "<group>.png", "pixelsPerUnit": 16,
//    "sprites": {"name": {"x": .., "y": .., "w": .., "h": .., "pivot": [px, py]}}}
// x, y are the top-left pixel of the cell in the image; the pivot is 0..1 of the cell with y from
// the bottom. Animation frames are named <name>_0, <name>_1...
// Atlases are loaded once and kept for the whole run: sprite pointers never dangle.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct Texture;  // an image the renderer can draw (see render/Texture.h, engine-internal)

struct Sprite {
  std::string name;
  Texture* texture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // pixel cell in the texture, top-left origin
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of the cell, y from the bottom
  float pixelsPerUnit = 16.f;

  // Size in world units.
  Vec2 size() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
  // The sprite's rectangle around its pivot, in the object's local units.
  Rect bounds() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
};

class SpriteAtlas {
 public:
  // The atlas of a group ("heroes", "enemies"...). Never null: a missing or broken atlas is empty
  // and logs one line.
  static const SpriteAtlas* load(std::string_view group);
  // A sprite by name, or nullptr (one log line per missing name).
  const Sprite* find(std::string_view name) const;
  // The frames <prefix>_0, <prefix>_1... in order, up to the first missing number.
  std::vector<const Sprite*> frames(std::string_view prefix) const;
  const std::string& group() const { return group_; }
  bool empty() const { return sprites_.empty(); }
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }

  // Frees every atlas texture of the renderer (at renderer shutdown); sprites stay valid.
  static void releaseTextures();

 private:
  friend struct AtlasCache;
  std::string group_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

// "group/name" -> sprite, e.g. findSprite("heroes/teko_small_idle_0"); nullptr when missing.
const Sprite* findSprite(std::string_view groupAndName);

// A plain white 1x1 sprite of 1 unit (tinted by colour); for fades, bars and tests.
const Sprite* whiteSprite();

}  // namespace engine
