#pragma once
// The one seeded random source of the game. Same seed, same sequence, on every machine:
// the generator (xoshiro128**) and the range mappings are our own, not the standard
// library's distributions, whose results differ between implementations.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint32_t next();
  // Integer in [min, maxExclusive); returns min when the range is empty.
  int range(int min, int maxExclusive);
  // Float in [min, max].
  float range(float min, float max);
  // Float in [0, 1].
  float value();
  uint64_t seed() const { return seed_; }

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4] = {};
};

}  // namespace engine
