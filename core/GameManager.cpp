/*
 * Holds the one shared game state and mirrors each new coin or bullet total to analytics.
 */
#include "core/GameManager.h"

#include <string>

#include "core/Hero.h"
#include "services/AnalyticsUserProperties.h"

namespace teko {

GameManager& GameManager::instance() {
  static GameManager* manager = new GameManager();  // never destroyed: lives for the process
  return *manager;
}

// The cast yields null for an empty link and for a component that is not a Hero, so one null check
// covers both.
Hero* GameManager::hero() const { return dynamic_cast<Hero*>(playerController.component()); }

void GameManager::setCoins(int value) {
  coins_ = value;
  analyticsUserProperties().setUserProperty("total_coins", std::to_string(value));
}

void GameManager::setBulletsCount(int value) {
  bulletsCount_ = value;
  analyticsUserProperties().setUserProperty("total_bullet", std::to_string(value));
}

}  // namespace teko
