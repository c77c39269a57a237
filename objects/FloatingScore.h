#pragma once
// A score number that rises from where it was earned and goes away: over 0.5 s it climbs ever
// faster, stays 0.5 s, then its object is destroyed. Made by GameMenusController's
// instantiateFloatingText from the "FloatingScore" object template (which also carries the
// WorldText that draws it).
#include "platform/Component.h"

namespace teko {

class WorldText;

class FloatingScore : public engine::Component {
 public:
  WorldText* text = nullptr;  // on the same object, taken at awake when not set

  void awake() override;
  void start() override;
  void updateText(int score);

 private:
  engine::Coroutine vanishLater();
};

}  // namespace teko
