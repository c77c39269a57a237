#pragma once
// The level's reward windows in the in-level interface tree: the level reward, the fairy queen's
// reward and the revive offer (hidden until the flow opens them).
namespace engine {
class GameObject;
}

namespace teko {

class GameMenusController;

void buildRewardWindows(GameMenusController& c, engine::GameObject& guis);

}  // namespace teko
