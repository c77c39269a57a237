#pragma once
// A boss's shot maker: when it is made it creates one `bullet` at `position` (its own place
// unless set).
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class Boss_8_Bullet_controller : public engine::Component {
 public:
  std::string bullet;
  std::optional<engine::Vec2> position;

  void start() override;
};

}  // namespace teko
