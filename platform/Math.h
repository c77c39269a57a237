/*
 * Supplies the float arithmetic for positions, colours, areas and transforms, passed by value and
 * with no shared state. Equality, where defined, is exact, so results of rounded calculations may
 * differ by a last bit. Transforms compose like matrices, with the right-hand one applied first.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles and a 2D affine
// transform. World units: one tile is 2 units; y points up.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  Vec2 normalized() const {
    // A zero vector stays zero instead of dividing by zero.
    float l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

// Channels are fractions, with 1 as full intensity; a default Color is opaque white.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Maps 0..255 to 0..1 without clamping.
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner in world units
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  // Edges count as inside, so a point on the border shared by two rectangles is in both.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  // Strict comparisons: rectangles that only touch do not overlap. For x ranges 0..2 and 2..4 the
  // test 2 < 2 fails.
  constexpr bool overlaps(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;

// t is not clamped: from 0 to 10, t = 1.5 gives 15. Use clamp01 first where overshoot is unwanted.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Zero counts as positive, so the result is never 0.
inline float sign(float v) { return v >= 0 ? 1.f : -1.f; }

// 2D affine transform: maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  // The defaults form the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets.
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The product applies o first, then this. Scaling by 2 times a shift of 3 gives tx = 6; the
  // other order gives tx = 3.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned, and callers
    // get no other sign of it.
    if (det == 0) return {};
    float id = 1.f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is computed last because it needs r's finished linear part. For scale 2 and
    // tx = 6, r.a is 0.5 and r.tx is -3, so 8 maps back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Angle of the image of the y axis, in degrees; unaffected by a mirror in x.
  float rotationDegrees() const { return std::atan2(-c, d) * kRadToDeg; }
  // Lengths of the images of the two axes, so never negative; a flip shows in mirrored() instead.
  Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  // A flip of both axes is a half turn, has a positive determinant and does not count as mirrored.
  bool mirrored() const { return a * d - b * c < 0; }
};

}  // namespace engine
