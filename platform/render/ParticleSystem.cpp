/*
 * Simulates and draws short-lived particles in world space, so those already emitted do not follow
 * the emitter. Each update ages and moves the live ones, removes the expired, then emits new ones
 * while playing; stopping ends only the emission. Size and colour are not stored but worked out
 * from age at drawing.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/DrawContext.h"

namespace engine {

// In start, not awake: settings made right after adding the component must count.
void ParticleSystem::start() {
  // An effect already started, or given particles by hand, is left alone, so it gets no second
  // burst.
  if (settings.playOnAwake && !playing_ && particles_.empty()) play();
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  if (settings.burstCount > 0) emit(settings.burstCount);
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::emit(int count) {
  Random& rnd = engine().random();
  Vec2 origin = gameObject().position().xy();
  // At the particle limit the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    Particle p;
    float angle = rnd.range(settings.angleMin, settings.angleMax) * kDegToRad;
    float speed = rnd.range(settings.speedMin, settings.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin;
    if (settings.spawnRadius > 0) {
      float a = rnd.range(0.f, 2 * kPi);
      // The square root spreads particles evenly over the disc's area: a random value of 0.25
      // gives half the radius, which encloses a quarter of the area.
      float r = settings.spawnRadius * std::sqrt(rnd.value());
      p.position += Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // The lower limit keeps the division by lifetime in draw() away from zero.
    p.lifetime = std::max(0.001f, rnd.range(settings.lifetimeMin, settings.lifetimeMax));
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  Time& t = engine().time();
  float dt = settings.unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so new particles start at age 0 and are not moved until the
  // next update.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  emitDebt_ += settings.rateOverTime * dt;
  // Fractions carry over between frames: 30 particles a second at 1/60 s adds 0.5 a frame, so one
  // appears every second frame.
  int whole = static_cast<int>(emitDebt_);
  if (whole > 0) {
    emit(whole);
    emitDebt_ -= static_cast<float>(whole);
  }
  if (cycleTime_ >= settings.duration) {
    if (settings.looping) {
      // Keeping the remainder stops the cycle from drifting: 1.02 s into a 1 s cycle, the next
      // starts at 0.02.
      cycleTime_ -= settings.duration;
      if (settings.burstCount > 0) emit(settings.burstCount);
    } else {
      playing_ = false;
    }
  }
}

Rect ParticleSystem::worldBounds() const {
  Vec2 o = gameObject().position().xy();
  if (particles_.empty()) return {o.x, o.y, 0, 0};
  float x0 = o.x, x1 = o.x, y0 = o.y, y1 = o.y;
  for (auto& p : particles_) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  float pad = std::max(settings.sizeStart, settings.sizeEnd);
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void ParticleSystem::draw(DrawContext& ctx) {
  for (auto& p : particles_) {
    float k = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    Color c = lerp(settings.colorStart, settings.colorEnd, k);
    float size = lerp(settings.sizeStart, settings.sizeEnd, k);
    if (size <= 0 || c.a <= 0) continue;
    if (sprite) {
      // The size is the drawn width: size 0.5 with a sprite 2 units wide gives scale 0.25, and the
      // height follows in proportion.
      float s = size / std::max(0.001f, sprite->size().x);
      Affine m{s, 0, 0, s, p.position.x, p.position.y};
      ctx.drawSprite(*sprite, m, c, false, false);
    } else {
      ctx.fillRect({p.position.x - size / 2, p.position.y - size / 2, size, size}, c);
    }
  }
}

}  // namespace engine
