#pragma once
// Particle effects: bursts and steady emitters. Each particle lives `lifetime` seconds, starts at
// the emitter with a velocity drawn from the ranges below (through the engine's seeded random
// source), falls with `gravity` and blends its colour and size from start to end over its life.
#include <vector>

#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderable {
 public:
  struct Settings {
    float duration = 1.f;  // emitter cycle, seconds
    bool looping = false;
    bool playOnAwake = true;   // starts playing before its first frame
    float rateOverTime = 0.f;  // particles a second while playing
    int burstCount = 0;        // particles emitted at once when the cycle starts
    int maxParticles = 500;
    float lifetimeMin = 1.f, lifetimeMax = 1.f;
    float speedMin = 1.f, speedMax = 3.f;
    float angleMin = 0.f, angleMax = 360.f;    // direction in degrees, 0 = right, 90 = up
    float gravity = 0.f;                       // world units per second squared, downwards
    float sizeStart = 0.25f, sizeEnd = 0.25f;  // world units (a square, or the sprite's width)
    Color colorStart = Color::white();
    Color colorEnd = {1, 1, 1, 0};
    float spawnRadius = 0.f;  // particles start anywhere within this distance of the emitter
    bool unscaledTime = false;
  };
  Settings settings;
  const Sprite* sprite = nullptr;  // nullptr: plain squares

  void play();
  void stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }

  void start() override;
  void update() override;
  Rect worldBounds() const override;
  void draw(DrawContext& context) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0, emitDebt_ = 0;
};

}  // namespace engine
