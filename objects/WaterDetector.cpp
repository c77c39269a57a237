/*
 * Turns contacts with one surface segment into pushes on the shared Water and into the hero's
 * count of touched segments.
 */
#include "objects/WaterDetector.h"

#include "core/GameManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "objects/Water.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {
namespace {
bool isHero(const engine::Collider2D& c) { return c.gameObject().compareTag(Tags::Player); }
}  // namespace

void WaterDetector::onTriggerEnter(engine::Collider2D& other) {
  Hero* hero = GameManager::instance().hero();
  const bool heroEnters = isHero(other) && hero;
  // Only the object that carries the body splashes (not each of its sensors).
  if (auto* body = other.gameObject().getComponent<engine::Rigidbody2D>()) {
    // The hero's count is read before this segment is added to it: with 4 already counted the hero
    // still splashes, with 5 no longer. The push lands at the segment's own x, and its sign
    // follows the body's: mass 2 at vertical speed -10 gives -0.5.
    if (water && (!heroEnters || hero->waterColliderCount() <= kMaxSplashContacts))
      water->bodySplash(gameObject().position().x,
                        body->velocity().y * body->mass() / kSplashDivisor);
  }
  if (heroEnters && !touchKillPlayer) {
    hero->setSwimming(true);
    hero->increaseWaterColliders();
  }
}

void WaterDetector::onTriggerExit(engine::Collider2D& other) {
  Hero* hero = GameManager::instance().hero();
  if (isHero(other) && hero && !touchKillPlayer) hero->decreaseWaterColliders();
}

}  // namespace teko
