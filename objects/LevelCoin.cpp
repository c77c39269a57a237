/*
 * Adds the coin's value to the manager's maxScore when the coin starts.
 */
#include "objects/LevelCoin.h"

#include "core/GameManager.h"

namespace teko {

void LevelCoin::start() { GameManager::instance().maxScore += kValue; }

}  // namespace teko
