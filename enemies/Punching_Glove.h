#pragma once
// A punching glove on a spring: the first frame its picture is on screen its animator starts
// the punch ("Punching_Glove", looping); the punch frame calls playSound, which is heard only
// while the glove is on screen. The hurting box follows the glove out and back.
#include "platform/Component.h"

namespace teko {

class Punching_Glove : public engine::Component {
 public:
  static constexpr int kFrames = 4;
  static constexpr float kReach[kFrames] = {1.5f, 2.5f, 3.5f, 4};  // the fist's far edge
  static constexpr float kHeight = 1.6f;

  bool started = false;

  void awake() override;
  void update() override;
  void playSound();

 private:
  bool visible() const;
};

}  // namespace teko
