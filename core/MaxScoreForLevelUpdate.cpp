/*
 * Raises GameManager's running maxScore once, when the component starts.
 */
#include "core/MaxScoreForLevelUpdate.h"

#include "core/GameManager.h"

namespace teko {

void MaxScoreForLevelUpdate::start() { GameManager::instance().maxScore += scoreUpdate; }

}  // namespace teko
