#include "platform/render/MotionSmoothing.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace engine {
namespace {
// A move longer than this in one step is a jump (a respawn, a pipe, a portal), not motion.
constexpr float kJumpDistance = 6.f;  // world units; the fastest fall covers 4 a step
}  // namespace

void MotionSmoothing::onEnable() {
  snap();
  scene().extension<MotionSmoothingSteps>().add(*this);
}

void MotionSmoothing::onDisable() {
  if (auto* steps = scene().findExtension<MotionSmoothingSteps>()) steps->remove(*this);
}

void MotionSmoothing::snap() {
  current_ = previous_ = gameObject().position().xy();
  sampled_ = true;
}

void MotionSmoothing::sample() {
  Vec2 now = gameObject().position().xy();
  previous_ = (now - current_).length() > kJumpDistance ? now : current_;
  current_ = now;
}

Vec2 MotionSmoothing::drawOffset(float alpha) const {
  if (!sampled_) return {};
  Vec2 now = gameObject().position().xy();
  // Moved since the last step by something else than physics (a script, a teleport): no offset.
  if ((now - current_).length() > 1e-4f) return {};
  return (previous_ - current_) * (1.f - std::clamp(alpha, 0.f, 1.f));
}

void MotionSmoothingSteps::afterFixedUpdate(float) {
  for (MotionSmoothing* m : items_) m->sample();
}

void MotionSmoothingSteps::add(MotionSmoothing& m) {
  if (std::find(items_.begin(), items_.end(), &m) == items_.end()) items_.push_back(&m);
}

void MotionSmoothingSteps::remove(MotionSmoothing& m) { std::erase(items_, &m); }

void MotionSmoothingSteps::offsets(float alpha,
                                   std::vector<std::pair<const GameObject*, Vec2>>& out) const {
  for (const MotionSmoothing* m : items_) {
    Vec2 off = m->drawOffset(alpha);
    if (off.x != 0 || off.y != 0) out.emplace_back(&m->gameObject(), off);
  }
}

}  // namespace engine
