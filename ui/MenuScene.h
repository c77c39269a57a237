#pragma once
// The menu scene "MenuScene": the title, the level map (the world strip), the store, the fortune
// wheel, the quit question, the splash and the loading cover, with StartGame in charge.
namespace engine {
class Engine;
}

namespace teko {

void registerMenuScene(engine::Engine& engine);

}  // namespace teko
