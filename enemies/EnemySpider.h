#pragma once
// A spider that hangs on its web from an anchor (`moveToObject`) and climbs up and lowers itself
// again and again. It needs two lives to move: when it has fewer (a stomp, or its web cut: see
// EnemySpiderWeb) the web is gone and it falls.
#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemySpider : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kClimb = 2.5f;       // below the anchor at the top of its climb
  static constexpr float kDefaultAnchor = 6;  // above the spider, without an anchor object
  static constexpr float kSpeed = 20;

  float delay = 3;
  float time = 2;
  ObjectLink spiderWeb;
  ObjectLink moveToObject;
  float initY = 0, moveTo = 0, delayInit = 0;
  bool disabledWeb = false;
  float moveToObjectY = 0;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void moveUp();
  void moveDown();
  void dropOffWeb();
  void fitWeb();
  bool hangsStill_ = false;
};

}  // namespace teko
