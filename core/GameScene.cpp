// The level scene "GameScene".
#include "core/BackgroundSpriteMove.h"
#include "core/CameraFollowPlayer.h"
#include "core/GameBackground.h"
#include "core/LevelLoader.h"
#include "core/level/LevelRegistry.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {

constexpr float kCameraZ = -10.f;
constexpr int kFarOrder = -20;   // the background sprite
constexpr int kNearOrder = -10;  // the foreground sprite, in front of it

engine::GameObject* findDescendant(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (auto& child : root.children())
    if (engine::GameObject* found = findDescendant(*child, name)) return found;
  return nullptr;
}

engine::GameObject* instantiateIfRegistered(engine::Scene& scene, std::string_view name,
                                            engine::Vec3 at = {}) {
  if (!scene.engine().hasTemplate(name)) {
    engine::log::warn("GameScene: no object template '", name, "' yet; the level runs without it");
    return nullptr;
  }
  return scene.instantiate(name, at);
}

// One parallax layer: two sprites that leapfrog each other, as a child of the camera.
engine::GameObject& makeLayer(engine::Scene& scene, engine::GameObject& camera, const char* name,
                              bool foreground, int order, float y) {
  engine::GameObject& layer = scene.createObject(name, &camera);
  layer.setLocalPosition({0, y, 0});
  engine::GameObject& left = scene.createObject(std::string(name) + "_A", &layer);
  engine::GameObject& right = scene.createObject(std::string(name) + "_B", &layer);
  for (engine::GameObject* sprite : {&left, &right}) {
    auto& r = sprite->addComponent<engine::SpriteRenderer>();
    r.setSortingLayer("Background");
    r.sortingOrder = order;
    auto& move = sprite->addComponent<BackgroundSpriteMove>();
    move.secondBack = sprite == &left ? &right : &left;
    move.BackgroundObject = &camera;
    move.isForeground = foreground;
    move.isOnLeftInitial = sprite == &left;
  }
  return layer;
}

}  // namespace

void buildGameScene(engine::Scene& scene) {
  engine::Scene::BuildScope scope(scene);

  engine::GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.addComponent<engine::Camera>();
  cameraObject.setPosition({0, camera.orthographicSize, kCameraZ});
  cameraObject.addComponent<GameBackground>();
  auto& follow = cameraObject.addComponent<CameraFollowPlayer>();
  follow.followObject = true;

  // Before the level, so that the theme finds it.
  instantiateIfRegistered(scene, "GameMusicManager");

  engine::GameObject& loaderObject = scene.createObject("LevelLoader");
  engine::GameObject* level = loaderObject.addComponent<LevelLoader>().load();

  // The far picture fills the view; the near one stands on the bottom edge of the view.
  follow.background1 = &makeLayer(scene, cameraObject, "BackgroundLayer", false, kFarOrder, 0);
  follow.background2 = &makeLayer(scene, cameraObject, "ForegroundLayer", true, kNearOrder,
                                  -camera.orthographicSize);

  engine::GameObject* start = level ? findDescendant(*level, "PlayerStart") : nullptr;
  engine::Vec3 startPos =
      start ? start->position() : engine::Vec3{level ? level->position().x + 4 : 13, 4, 0};
  if (!start)
    engine::log::warn("GameScene: the level has no PlayerStart; the hero starts at its left edge");
  engine::GameObject* hero = instantiateIfRegistered(scene, "Player", {startPos.x, startPos.y, 0});
  // Without a hero the camera frames the start point, so a level can be looked at on its own.
  if (!hero && start) follow.followedObject = start;
  if (hero) follow.followedObject = hero;

  instantiateIfRegistered(scene, "GameMenusController");
}

}  // namespace teko
