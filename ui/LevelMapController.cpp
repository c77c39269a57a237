/*
 * Shows one page object of a hand-laid level map at a time and hides the arrow that would lead
 * past either end.
 */
#include "ui/LevelMapController.h"

#include <algorithm>

#include "core/PrefsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/WorldPages.h"

namespace teko {

void LevelMapController::onEnable() {
  engine::time().timeScale = 1;
  const int pages = int(worldsObjects.size());
  // The furthest level's page may lie beyond the pages laid out, so it is cut to the last one:
  // page index 7 with 5 objects gives 4. With no pages the index stays 0.
  currentWorld =
      std::min(worldpages::pageFor(prefs::maxUnlockedLevel().get(), worldpages::kMapPageSize),
               std::max(pages - 1, 0));
  show();
}

void LevelMapController::loadNextWorld(int increase) {
  const int last = int(worldsObjects.size()) - 1;
  currentWorld = std::clamp(currentWorld + increase, 0, std::max(last, 0));
  show();
}

void LevelMapController::show() {
  for (size_t i = 0; i < worldsObjects.size(); ++i)
    if (worldsObjects[i]) worldsObjects[i]->setActive(int(i) == currentWorld);
  if (prevWorldButton) prevWorldButton->setActive(currentWorld != 0);
  if (nextWorldButton) nextWorldButton->setActive(currentWorld + 1 < int(worldsObjects.size()));
}

void LevelMapController::loadMenuScene() {
  if (loadingCanvas) loadingCanvas->setActive(true);
  engine().loadScene("MenuScene");
}

}  // namespace teko
