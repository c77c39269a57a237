/*
 * Chains real-time tweens that set x and y scale together, each one starting from the scale the
 * last left, between the size measured in start() and 1.1 times that.
 */
#include "ui/TutorialScaleAnimation.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace teko {

void TutorialScaleAnimation::start() {
  startScaleX = gameObject().localScale().x;
  bigScaleX = kGrowth * startScaleX;
  started_ = true;
  pulse();
}

void TutorialScaleAnimation::onEnable() {
  // Until start() has measured the scale there are no two sizes to pulse between.
  if (started_) pulse();
}

void TutorialScaleAnimation::onDisable() {
  scene().tweens().stop(gameObject());
  if (started_) gameObject().setLocalScale({startScaleX, startScaleX, 1});
}

void TutorialScaleAnimation::pulse() {
  bigScale = !bigScale;
  const float from = gameObject().localScale().x;
  const float to = bigScale ? bigScaleX : startScaleX;
  scene()
      .tweens()
      .value(
          from, to, kHalfPeriod,
          [this](float v) {
            gameObject().setLocalScale({v, v, 1});
          },
          &gameObject())
      .realTime()
      .onComplete([this] {
        if (isActiveAndEnabled()) pulse();
      });
}

}  // namespace teko
