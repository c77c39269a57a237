/*
 * Expands a 64-bit seed into four 32-bit state words and derives every integer and float from
 * next(), so one extra draw shifts all later results.
 */
#include "platform/Random.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must stay within 1 to 31: at 0 the right shift would be by 32, which is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int min, int maxExclusive) {
  // An empty range returns before next(), so it uses up no draw.
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the draw by multiply and shift: for range(2, 5), span is 3 and a draw of 0x80000000
  // gives 2 + 1 = 3.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

float Random::value() {
  // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
