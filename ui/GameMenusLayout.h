#pragma once
// The object template "GameMenusController": the in-level interface on one canvas (640x360
// units): the HUD along the top, the windows in the middle, the intro banner, the hurry-up
// banner, the tutorial card, the black fade and the loading cover, wired into the controller.
namespace engine {
class GameObject;
}

namespace teko {

inline constexpr const char* kGameMenusTemplate = "GameMenusController";
inline constexpr int kGameMenusCanvasOrder = 10;

void buildGameMenus(engine::GameObject& root);

}  // namespace teko
