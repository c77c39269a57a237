#pragma once
// Building blocks of the game's interface: rectangles, images (with nine-slice frames for the
// bordered art), texts and buttons under a canvas, in canvas units (640x360, origin lower left).
#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;
struct Sprite;
enum class TextAlign;
}  // namespace engine

namespace teko::ui {

// A child rectangle anchored at `anchor` of its parent (0..1), its pivot at `position` from there.
engine::GameObject& rect(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
// A child rectangle filling its parent.
engine::GameObject& stretched(engine::GameObject& parent, std::string name);
engine::RectTransform& rectOf(engine::GameObject& object);

// "ui/<name>" from the interface atlas; nullptr (one log line) when missing.
const engine::Sprite* uiSprite(std::string_view name);

engine::Image& image(engine::GameObject& object, const engine::Sprite* sprite,
                     engine::Color color = engine::Color::white());
// A bordered sprite drawn as nine pieces, so its corners keep their pixels at any size. The
// pieces are children that take no pointers; the object itself gets no graphic.
void frame(engine::GameObject& object, std::string_view spriteName);
engine::Text& text(engine::GameObject& object, std::string_view content, int fontSize,
                   engine::Color color = engine::Color::white(), bool outline = true);
// A labelled button: a nine-slice background of `spriteName` ("button" or "button_orange"), its
// rest / pressed / disabled looks, an optional icon left of the label.
engine::Button& button(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, std::string_view label,
                       std::string_view spriteName = "button", std::string_view icon = {});
// A round icon button (pause, close).
engine::Button& iconButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, std::string_view icon, float size = 28.f);
// A window: a dimmed full-view backdrop that takes the pointers, and a framed panel of `size` in
// the middle with a title ribbon. Returns the panel; the window root is the panel's parent.
engine::GameObject& window(engine::GameObject& parent, std::string name, engine::Vec2 size,
                           engine::Text** title);

}  // namespace teko::ui
