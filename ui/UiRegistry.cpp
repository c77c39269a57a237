// Registers this folder's scenes, object templates and trace writers with the engine.
#include "ui/UiRegistry.h"

#include <string>
#include <vector>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/TraceLine.h"
#include "player/FinishRules.h"
#include "player/PlayerController.h"
#include "services/AdsController.h"
#include "services/Services.h"
#include "ui/GameMenusController.h"
#include "ui/GameMenusLayout.h"
#include "ui/GameRewards.h"
#include "ui/MenuScene.h"
#include "ui/SaveProblemNotice.h"
#include "ui/StartGame.h"

namespace teko {
namespace {

engine::GameObject* activeOf(engine::GameObject* o) {
  return o && o->activeInHierarchy() ? o : nullptr;
}

// The level flow's part of the trace: score, time left, the open window and the level's end.
void writeTrace(engine::TraceLine& line) {
  GameManager& gm = GameManager::instance();
  line.set("score", gm.score);
  PlayerController* p = gm.playerController.get();
  if (p)
    line.set("timer", p->time);
  else
    line.set("timer", nullptr);
  line.set("mapBounds", std::vector<double>{engine::TraceLine::round4(gm.mapBoundsMin),
                                            engine::TraceLine::round4(gm.mapBoundsMax),
                                            engine::TraceLine::round4(gm.mapBoundsBottom),
                                            engine::TraceLine::round4(gm.mapBoundsTop)});
  std::string window;
  if (GameMenusController* m = GameMenusController::current()) {
    if (activeOf(m->GetReadyGUI)) window = "GetReady";
    if (engine::GameObject* w = m->activeWindow()) window = w->name();
  }
  if (window.empty())
    line.set("window", nullptr);
  else
    line.set("window", window);
  // The menu's screen in front (the quit question over the title counts as the question).
  if (auto* menu = engine::Engine::get().scene().findComponent<StartGame>()) {
    std::string screen;
    for (engine::GameObject* o :
         {menu->MenuGUI, menu->LevelSelectGUI, menu->StoreGUI, menu->WheelGUI, menu->QuitGUI})
      if (activeOf(o)) screen = o->name();
    line.set("screen", screen);
  }
  if (auto* end = engine::Engine::get().scene().findExtension<LevelEndRecord>()) {
    if (end->flagBonus >= 0) line.set("flagBonus", end->flagBonus);
    if (end->stars > 0) line.set("stars", end->stars);
  }
}

}  // namespace

void registerUi(engine::Engine& engine) {
  // The advert controller pays rewards through the game and reports the chance of an advert on
  // a return to the game.
  if (AdsController* ads = Services::of(engine).ads()) {
    ads->grants = &GameRewards::of(engine);
    ads->splash = [&engine]() -> SplashScreen* {
      return engine.scene().findComponent<StartGame>();
    };
    ads->reportInterstitialChance = [](std::string_view scenario) {
      AnalyticsEventTracker::Instance().trackWatchInterstitialAd(scenario);
    };
  }
  engine.registerTemplate(kGameMenusTemplate, buildGameMenus);
  registerMenuScene(engine);
  engine.addTraceWriter(writeTrace);
  addSaveProblemNotice(engine);
}

}  // namespace teko
