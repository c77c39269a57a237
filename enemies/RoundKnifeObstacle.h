#pragma once
// A gate of two hanging knives ("Knife1" and "Knife2" children) that hurt until something opens
// it: openKnifes (a named operation, for a button or any device) plays the gratings sound and
// swings the knives up about their hinges, half a turn each in opposite directions over
// `rotationTime`; once they are up they are plain ground ("Physics") and no longer hurt.
#include "platform/Component.h"

namespace teko {

class RoundKnifeObstacle : public engine::Component {
 public:
  engine::GameObject* knife1 = nullptr;
  engine::GameObject* knife2 = nullptr;
  float rotationTime = 2;

  void awake() override;
  void openKnifes();
  bool opened() const { return opened_; }

 private:
  void knifesOpened();
  bool opening_ = false;
  bool opened_ = false;
};

}  // namespace teko
