/*
 * Opening starts two tweens and a delayed call of the same duration; that call, not the end of the
 * tweens, retags the knives as ground. Until then they keep the tag they were built with, so they
 * still hurt while swinging. Nothing resets opening_, so a gate opens only once.
 */
#include "enemies/RoundKnifeObstacle.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace teko {

namespace {
constexpr float kHalfTurn = 180;
}

void RoundKnifeObstacle::awake() {
  knife1 = gameObject().findChild("Knife1");
  knife2 = gameObject().findChild("Knife2");
  defineOperation("openKnifes", [this] { openKnifes(); });
  defineOperation("KnifesOpened", [this] { knifesOpened(); });
}

void RoundKnifeObstacle::openKnifes() {
  // A second press while it opens or after must not start the swing over again.
  if (opening_) return;
  opening_ = true;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayGratingsOpenSound();
  auto& tweens = scene().tweens();
  // Linear easing over a rotationTime of 2 puts each knife 90 degrees round at time 1.
  if (knife1) tweens.rotateTo(*knife1, -kHalfTurn, rotationTime).local().ease(engine::Ease::Linear);
  if (knife2) tweens.rotateTo(*knife2, kHalfTurn, rotationTime).local().ease(engine::Ease::Linear);
  invoke("KnifesOpened", rotationTime);
}

void RoundKnifeObstacle::knifesOpened() {
  opened_ = true;
  for (engine::GameObject* k : {knife1, knife2})
    if (k) k->setTag(std::string(Tags::Physics));
}

}  // namespace teko
