#pragma once
// Adds a level's fixed extra to the maximum score (the map property "scoreUpdate").
#include "platform/Component.h"

namespace teko {

class MaxScoreForLevelUpdate : public engine::Component {
 public:
  int scoreUpdate = 0;
  void start() override;
};

}  // namespace teko
