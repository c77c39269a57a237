#pragma once
// The store's panel, for the level's store window and the menu's store screen: the four heroes,
// in a level the five items, the coins for a video, the balance and a way back.
#include <functional>

#include "platform/Math.h"

namespace engine {
class GameObject;
}

namespace teko {

class StoreGUIController;

inline constexpr engine::Vec2 kStorePanelSize{600, 318};

StoreGUIController& buildStorePanel(engine::GameObject& panel, bool inLevel,
                                    std::function<void()> onClose);

}  // namespace teko
