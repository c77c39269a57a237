#pragma once
// A line (or lines, split at '\n') of text in the widget's rectangle: DejaVu Sans from the
// system's fonts (SDL2_ttf), size in canvas units, aligned in the rectangle. Texts do not catch
// pointers by default, so a button's label passes its clicks to the button.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text();
  explicit Text(std::string text) : Text() { text_ = std::move(text); }
  ~Text() override;

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  int fontSize = 16;
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  // A one-pixel dark outline, for texts over busy backgrounds.
  bool outline = false;
  Color outlineColor = Color::black();

  // Width and height the text needs, in canvas units (0 without fonts).
  Vec2 preferredSize() const;

  void drawWidget(DrawContext& context, const RectTransform& rect, float alpha) override;
  // Engine-internal: frees the rendered text (the renderer is going away).
  void releaseTexture();

 private:
  std::string text_;
  // The rendered text, made again when text, size, boldness or outline change.
  struct Cache;
  Cache* cache_ = nullptr;
};

}  // namespace engine
