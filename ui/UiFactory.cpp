/*
 * Builds interface objects under a given parent, each with a RectTransform and, where something is
 * drawn, an Image, a Text or a Button. The larger builders are put together from the smaller ones:
 * a window is a stretched root, a panel and a ribbon drawn by frame(), and a title text. Calls
 * share two function-local tables: the border widths, which decide whether frame() cuts a sprite,
 * and the cut pieces, kept so that equal frames reuse the same sprites.
 */
#include "ui/UiFactory.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace teko::ui {
namespace {

using engine::GameObject;
using engine::Vec2;

// Border widths (left, top, right, bottom, in pixels) of the bordered interface art.
struct Border {
  int l, t, r, b;
};
// Keys are names without the "ui/" prefix; the transparent std::less<> lets a string_view search
// without building a string.
const std::map<std::string, Border, std::less<>>& borders() {
  static const std::map<std::string, Border, std::less<>> table = {
      {"window_frame", {24, 24, 24, 24}}, {"window_frame_dark", {24, 24, 24, 24}},
      {"panel", {12, 12, 12, 12}},        {"hud_panel", {10, 10, 10, 10}},
      {"title_ribbon", {20, 8, 20, 8}},   {"toast_background", {14, 14, 14, 14}},
      {"price_badge", {9, 8, 9, 8}},      {"reward_highlight_frame", {10, 10, 10, 10}},
  };
  return table;
}

// Cut pieces live for the whole run, like the atlas sprites they are cut from.
const engine::Sprite* piece(const engine::Sprite& whole, int x, int y, int w, int h) {
  // A deque, because push_back leaves its existing elements in place: the index and the images
  // point at them, and a growing vector would invalidate those pointers.
  static std::deque<engine::Sprite> pieces;
  static std::map<std::tuple<const engine::Sprite*, int, int, int, int>, const engine::Sprite*>
      index;
  // The source is told apart by its address, so each cut of a sprite is made once: a second
  // window_frame panel adds no pieces.
  auto key = std::make_tuple(&whole, x, y, w, h);
  if (auto it = index.find(key); it != index.end()) return it->second;
  engine::Sprite s = whole;
  // x and y count from the source sprite's own corner, so its position is added.
  s.x = whole.x + x;
  s.y = whole.y + y;
  s.w = w;
  s.h = h;
  s.pivot = {0.5f, 0.5f};
  pieces.push_back(s);
  index[key] = &pieces.back();
  return &pieces.back();
}

}  // namespace

GameObject& rect(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& o = parent.scene().createObject(std::move(name), &parent);
  auto& r = o.addComponent<engine::RectTransform>();
  r.setAnchor(anchor);
  r.sizeDelta = size;
  r.setAnchoredPosition(position);
  return o;
}

GameObject& stretched(GameObject& parent, std::string name) {
  GameObject& o = parent.scene().createObject(std::move(name), &parent);
  o.addComponent<engine::RectTransform>().stretch();
  return o;
}

engine::RectTransform& rectOf(GameObject& object) {
  auto* r = object.getComponent<engine::RectTransform>();
  return r ? *r : object.addComponent<engine::RectTransform>();
}

const engine::Sprite* uiSprite(std::string_view name) {
  return engine::findSprite(std::string("ui/") + std::string(name));
}

engine::Image& image(GameObject& object, const engine::Sprite* sprite, engine::Color color) {
  auto& img = object.addComponent<engine::Image>(sprite);
  img.setColor(color);
  return img;
}

void frame(GameObject& object, std::string_view spriteName) {
  const engine::Sprite* whole = uiSprite(spriteName);
  auto it = borders().find(spriteName);
  if (!whole || it == borders().end()) {
    // Without a sprite or an entry in borders(), the object gets a single image of its own and no
    // slices.
    image(object, whole).raycastTarget = false;
    return;
  }
  const Border b = it->second;
  // The pixels left between the borders: a sprite 64 wide with borders of 24 has a middle of 16.
  // The sprite must be larger than its opposite borders together, or the middle has no pixels.
  const int cw = whole->w - b.l - b.r, ch = whole->h - b.t - b.b;
  // Columns and rows of the cut: pixel start and size in the sprite, and the anchors they span.
  struct Span {
    int start, size;
    float aMin, aMax, offMin, offMax;
  };
  const Span cols[3] = {{0, b.l, 0, 0, 0, float(b.l)},
                        {b.l, cw, 0, 1, float(b.l), -float(b.r)},
                        {b.l + cw, b.r, 1, 1, -float(b.r), 0}};
  // Rows from the top of the sprite (pixel y down) to the top of the rectangle (anchor 1).
  const Span rows[3] = {{0, b.t, 1, 1, -float(b.t), 0},
                        {b.t, ch, 0, 1, float(b.b), -float(b.t)},
                        {b.t + ch, b.b, 0, 0, 0, float(b.b)}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      GameObject& p = object.scene().createObject("slice", &object);
      auto& rt = p.addComponent<engine::RectTransform>();
      rt.anchorMin = {cols[c].aMin, rows[r].aMin};
      rt.anchorMax = {cols[c].aMax, rows[r].aMax};
      // With the pivot in the lower left corner, the position is the piece's left and bottom edge,
      // measured from its lower anchors. On a panel 300 wide with borders of 24, the columns cover
      // 0 to 24, 24 to 276 and 276 to 300.
      rt.pivot = {0, 0};
      // Stretched anchors: the size is the span plus sizeDelta; the position offsets the pivot.
      float w = cols[c].aMin == cols[c].aMax ? float(cols[c].size) : -(float(b.l) + float(b.r));
      float h = rows[r].aMin == rows[r].aMax ? float(rows[r].size) : -(float(b.t) + float(b.b));
      rt.sizeDelta = {w, h};
      rt.setAnchoredPosition({cols[c].aMin == cols[c].aMax ? cols[c].offMin : float(b.l),
                              rows[r].aMin == rows[r].aMax ? rows[r].offMin : float(b.b)});
      auto& img = p.addComponent<engine::Image>(
          piece(*whole, cols[c].start, rows[r].start, cols[c].size, rows[r].size));
      img.raycastTarget = false;
    }
}

engine::Text& text(GameObject& object, std::string_view content, int fontSize, engine::Color color,
                   bool outline) {
  auto& t = object.addComponent<engine::Text>(std::string(content));
  t.fontSize = fontSize;
  t.setColor(color);
  t.outline = outline;
  // Texts take no pointers, so a press on a button's label reaches the button beneath.
  t.raycastTarget = false;
  return t;
}

engine::Button& button(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view label, std::string_view spriteName, std::string_view icon) {
  GameObject& o = rect(parent, std::move(name), anchor, position, size);
  std::string base(spriteName);
  // The three looks are found by suffix, so a new button style needs sprites ending in _rest,
  // _pressed and _disabled.
  image(o, uiSprite(base + "_rest"));
  auto& b = o.addComponent<engine::Button>();
  b.pressedSprite = uiSprite(base + "_pressed");
  b.disabledSprite = uiSprite(base + "_disabled");
  b.pressedColor = engine::Color::white();
  b.disabledColor = engine::Color::rgba8(255, 255, 255, 150);
  float textLeft = 0;
  if (!icon.empty()) {
    GameObject& i = rect(o, "icon", {0, 0.5f}, {14, 1}, {16, 16});
    image(i, uiSprite(icon)).raycastTarget = false;
    // Moves the whole label 10 units right to make room for the icon.
    textLeft = 10;
  }
  GameObject& l = stretched(o, "label");
  rectOf(l).setAnchoredPosition({textLeft, 1});
  text(l, label, 11, engine::Color::white(), true).bold = true;
  return b;
}

engine::Button& iconButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                           std::string_view icon, float size) {
  // The height follows the width at 43 to 40: the default size of 28 gives a button 28 wide and
  // 30.1 high.
  GameObject& o = rect(parent, std::move(name), anchor, position, {size, size * 43.f / 40.f});
  image(o, uiSprite("button_round_rest"));
  auto& b = o.addComponent<engine::Button>();
  b.pressedSprite = uiSprite("button_round_pressed");
  b.disabledSprite = uiSprite("button_round_disabled");
  b.pressedColor = engine::Color::white();
  GameObject& i = rect(o, "icon", {0.5f, 0.5f}, {0, 1}, {size * 0.6f, size * 0.6f});
  image(i, uiSprite(icon)).raycastTarget = false;
  return b;
}

GameObject& window(GameObject& parent, std::string name, Vec2 size, engine::Text** title) {
  GameObject& root = stretched(parent, std::move(name));
  // The backdrop dims the level and keeps pointers from the controls behind the window.
  image(root, nullptr, engine::Color{0, 0, 0, 0.55f});
  GameObject& panel = rect(root, "Panel", {0.5f, 0.5f}, {0, -6}, size);
  frame(panel, "window_frame");
  GameObject& ribbon =
      rect(panel, "Ribbon", {0.5f, 1}, {0, 2}, {std::max(170.f, size.x * 0.7f), 34});
  frame(ribbon, "title_ribbon");
  GameObject& t = stretched(ribbon, "Title");
  rectOf(t).setAnchoredPosition({0, 2});
  engine::Text& tt = text(t, "", 15, engine::Color::rgba8(255, 244, 214), true);
  tt.bold = true;
  // The title starts empty; the caller fills it through this pointer, or passes null when it needs
  // no access.
  if (title) *title = &tt;
  return panel;
}

}  // namespace teko::ui
