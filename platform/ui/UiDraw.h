#pragma once
// Engine-internal: the walk over the interface trees shared by drawing and hit testing.
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace engine {

class DrawContext;
class Engine;
class GameObject;
class RectTransform;
class PointerHandler;

namespace ui {
// Draws every visible canvas of both scenes, in order, into the view.
void drawCanvases(DrawContext& context, Engine& engine);
// Frees the renderer's text textures (the renderer is going away).
void releaseTextTextures();
// Calls fn for every laid-out object of every visible canvas, in draw order, with the clip box
// (canvas units) that holds for it.
void forEachWidget(Engine& engine,
                   const std::function<void(GameObject&, RectTransform&, const Rect& clip)>& fn);
// The first enabled pointer handler on the object, or nullptr.
PointerHandler* handlerOn(GameObject& object);
}  // namespace ui

}  // namespace engine
