#pragma once
// The level scene and what the level part of core/ registers with the engine.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace teko {

// Registers the scene "GameScene".
void registerLevelTemplates(engine::Engine& engine);

// Fills a fresh level scene: the main camera with its background layers, the music manager, the
// level (LevelLoader), the hero at the level's start point and the in-level controller. The last
// three come from the object templates "GameMusicManager", "Player" and "GameMenusController"
// when they are registered (one warning each when not).
void buildGameScene(engine::Scene& scene);

}  // namespace teko
