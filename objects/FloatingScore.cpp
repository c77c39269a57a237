#include "objects/FloatingScore.h"

#include <string>

#include "objects/WorldText.h"
#include "platform/Engine.h"

namespace teko {
namespace {
constexpr float kRiseTime = 0.5f;
constexpr float kRiseTo = 0.25f;  // the last step of the rise, world units per frame
constexpr float kShowTime = 0.5f;
}  // namespace

void FloatingScore::awake() {
  if (!text) text = getComponent<WorldText>();
}

void FloatingScore::start() {
  // Each update adds the tweened value to the lift, so the label climbs faster and faster.
  scene()
      .tweens()
      .value(
          0, kRiseTo, kRiseTime,
          [this](float v) {
            if (text) text->offset.y += v;
          },
          &gameObject())
      .onComplete([this] { startCoroutine(vanishLater()); });
}

engine::Coroutine FloatingScore::vanishLater() {
  co_await engine::waitSeconds(kShowTime);
  scene().destroy(gameObject());
}

void FloatingScore::updateText(int score) {
  if (text) text->setText(std::to_string(score));
}

}  // namespace teko
