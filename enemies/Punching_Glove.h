#pragma once
// A punching glove on a spring: the first frame its picture is on screen its animator starts
// the punch ("Punching_Glove", looping); the punch frame calls playSound, which is heard only
// while the glove is on screen. Its box covers the whole picture (spring and fist).
#include "platform/Component.h"

namespace teko {

class Punching_Glove : public engine::Component {
 public:
  static constexpr float kLength = 4, kHeight = 1.6f;  // the picture, 64 x 32 pixels

  bool started = false;

  void awake() override;
  void update() override;
  void playSound();

 private:
  bool visible() const;
};

}  // namespace teko
