// Registers this folder's scenes, object templates and trace writers with the engine.
#include "core/CoreRegistry.h"

#include "core/EnableObjectWhenVisible.h"
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/SoundsManager.h"
#include "core/level/LevelRegistry.h"
#include "platform/Engine.h"
#include "platform/TraceLine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

// Audio: the level's music manager and the menu's click.
void registerAudio(engine::Engine& engine) {
  engine.registerTemplate("GameMusicManager", [](engine::GameObject& o) {
    auto& channel = o.addComponent<engine::AudioSource>();
    channel.loop = true;
    o.addComponent<GameMusicManager>().loadClips();
  });
  engine.registerTemplate("SoundsManager", [](engine::GameObject& o) {
    auto& click = o.addComponent<engine::AudioSource>(engine::AudioClip::load("button_click"));
    o.addComponent<SoundsManager>().ButtonClick = &click;
  });
}

// Scene utilities: the probe that wakes objects placed with CreateEnableWhenVisibleObject. Its
// sprite is fully transparent: never seen by the player, but drawn as far as visibility goes.
void registerSceneUtilities(engine::Engine& engine) {
  engine.registerTemplate("EnableWhenVisibleProbe", [](engine::GameObject& o) {
    auto& sprite = o.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
    sprite.setColor(engine::Color::clear());
    o.addComponent<EnableObjectWhenVisible>();
  });
}

// The trace's level: the level being played (null outside the level scene).
void registerTrace(engine::Engine& engine) {
  engine.addTraceWriter([&engine](engine::TraceLine& line) {
    if (engine.scene().name() == "GameScene")
      line.set("level", GameManager::instance().CurrentLevel);
  });
}

}  // namespace

void registerCore(engine::Engine& engine) {
  registerTrace(engine);
  registerAudio(engine);
  registerSceneUtilities(engine);
  registerLevelTemplates(engine);
}

}  // namespace teko
