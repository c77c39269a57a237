#pragma once
// A pulsing hint: the object's scale grows to 1.1 times its own and back, 0.5 s each way, for as
// long as the object is shown.
#include "platform/Component.h"

namespace teko {

class TutorialScaleAnimation : public engine::Component {
 public:
  static constexpr float kGrowth = 1.1f;
  static constexpr float kHalfPeriod = 0.5f;

  float startScaleX = 1;
  float bigScaleX = 1;
  bool bigScale = false;  // growing now

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void pulse();
  bool started_ = false;
};

}  // namespace teko
