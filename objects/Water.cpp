/*
 * Simulates a water surface as a row of points on springs and draws it as a line over a mesh. init
 * builds the points, the renderers and one trigger per segment, and has to run before the rest has
 * anything to work on. Splash adds velocity to the nearest point; fixedUpdate then lets simulate
 * pull points back to the rest height, pass motion to neighbours and redraw. Visibility gates the
 * simulation, the idle pokes and the triggers together.
 */
#include "objects/Water.h"

#include <algorithm>
#include <cmath>

#include "core/Tags.h"
#include "objects/WaterDetector.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace teko {
namespace {
// Drawn over what swims in it (the hero is at 50), so a body under the surface shows through
// the water's colour; the surface line over the mesh.
constexpr int kMeshOrder = 60;
constexpr int kLineOrder = 61;
constexpr float kSplashReduce = 10.f;
constexpr float kSplashBig = 0.15f;
// Drops thrown up only for a body that hits the water hard (not for the idle pokes).
constexpr float kSprayThreshold = 0.02f;
constexpr engine::Color kSurfaceColour{0.32f, 0.62f, 0.92f, 0.62f};
constexpr engine::Color kDeepColour{0.07f, 0.2f, 0.5f, 0.82f};
constexpr engine::Color kLineColour{0.82f, 0.94f, 1.f, 0.95f};
}  // namespace

int Water::edgeCount(float width) {
  // Half the nearest whole width (halves to even), toward zero; never zero segments.
  const int rounded = int(std::nearbyint(width));
  // A width of 7.6 rounds to 8 and gives 4 segments; 0.4 rounds to 0 and is raised to 1, because
  // init divides by this count.
  return std::max(1, rounded / 2);
}

// Every call adds a new line, mesh, set of triggers and spray without removing earlier ones. The
// top has to lie above b for the trigger boxes to have a positive height.
void Water::init(float l, float width, float top, float b, bool kills) {
  touchKillPlayer = kills;
  const int E = edgeCount(width);
  // Segments lie between points, so there is one point more: a width of 8 starting at 0 gives 4
  // segments and points at 0, 2, 4, 6 and 8.
  const int N = E + 1;
  edgeC = E;
  left = l;
  bottom = b;
  baseheight = top;
  xpositions.assign(size_t(N), 0);
  ypositions.assign(size_t(N), top);
  velocities.assign(size_t(N), 0);
  accelerations.assign(size_t(N), 0);
  for (int i = 0; i < N; ++i) xpositions[size_t(i)] = l + width * float(i) / float(E);

  engine::GameObject& self = gameObject();
  engine::Scene& sc = scene();
  Body = &self.addComponent<engine::LineRenderer>();
  Body->width = kLineWidth;
  Body->startColor = Body->endColor = kLineColour;
  Body->sortingOrder = kLineOrder;

  engine::GameObject& meshObject = sc.createObject("WaterMesh", &self);
  meshObject.setPosition({0, 0, 0});
  mesh = &meshObject.addComponent<engine::MeshRenderer>();
  mesh->sortingOrder = kMeshOrder;
  auto& m = mesh->mesh;
  m.clear();
  // Each segment owns four vertices, shared with no neighbour: top left, top right, bottom left,
  // bottom right. updateDrawing writes positions in this same order, so colours, triangles and
  // positions must change together.
  m.vertices.resize(size_t(E) * 4);
  m.colors.resize(size_t(E) * 4);
  for (int i = 0; i < E; ++i) {
    const int c = 4 * i;
    m.colors[size_t(c)] = m.colors[size_t(c + 1)] = kSurfaceColour;
    m.colors[size_t(c + 2)] = m.colors[size_t(c + 3)] = kDeepColour;
    m.triangles.insert(m.triangles.end(), {c, c + 1, c + 3, c + 3, c + 2, c});
  }

  const float segment = width / float(E);
  colliders.clear();
  for (int i = 0; i < E; ++i) {
    engine::GameObject& t = sc.createObject("Trigger", &self);
    t.setLayer(Layers::Water);
    t.setTag(std::string(Tags::Water));
    // Centred in the segment and halfway between top and bottom. The boxes keep this rest shape;
    // waves move only the drawing.
    t.setPosition({l + (float(i) + 0.5f) * segment, top - (top - b) / 2, 0});
    t.addComponent<engine::BoxCollider2D>(engine::Vec2{segment, top - b}, engine::Vec2{}, true);
    auto& d = t.addComponent<WaterDetector>();
    d.touchKillPlayer = kills;
    d.water = this;
    colliders.push_back(&t);
  }

  engine::GameObject& spray = sc.createObject("Splash", &self);
  splash = &spray.addComponent<engine::ParticleSystem>();
  auto& s = splash->settings;
  s.playOnAwake = false;
  s.angleMin = 60;
  s.angleMax = 120;
  s.gravity = 30;
  s.sizeStart = 0.3f;
  s.sizeEnd = 0.15f;
  s.colorStart = {0.85f, 0.95f, 1.f, 0.9f};
  s.colorEnd = {0.6f, 0.8f, 1.f, 0.f};
  s.spawnRadius = 0.4f;
  splash->sortingOrder = kLineOrder;

  // Needs the vertex array sized above, since it writes by index; it gives the water its flat
  // shape before the first simulation step.
  updateDrawing();
  // More points mean more frequent pokes: 5 points give one every 2 s, 20 points about one every
  // 0.5 s, so a single point is poked roughly every 10 s on average.
  simulationDelay = 10.f / float(N);
  if (animateIdle) startCoroutine(idleRipples());
  // Water that is not visible yet starts with its triggers off; becameVisible turns them on.
  if (!visible) changeCollidersState(false);
}

void Water::Splash(float xpos, float velocity) {
  // Strong hits are cut to a tenth so they do not throw the surface far out: 0.5 becomes 0.05,
  // while 0.1 passes unchanged.
  if (std::abs(velocity) > kSplashBig) velocity /= kSplashReduce;
  if (xpositions.empty()) return;
  const float x0 = xpositions.front(), x1 = xpositions.back();
  if (xpos < x0 || xpos > x1) return;
  const int n = int(xpositions.size());
  // Maps the position to a fractional point index. With 5 points from 0 to 8, x = 4.6 gives 4.6 /
  // 8 * 4 = 2.3, so point 2 is hit.
  const float at = x1 > x0 ? (xpos - x0) / (x1 - x0) * float(n - 1) : 0.f;
  const int index = std::clamp(int(std::nearbyint(at)), 0, n - 1);
  // Added to the point's present motion, so splashes in quick succession combine.
  velocities[size_t(index)] += velocity;
  if (splash) {
    // Only prepares the particle settings; drops are emitted by bodySplash alone.
    const float speed = std::abs(velocity);
    splash->settings.speedMin = splash->settings.speedMax = 9 + 2 * std::sqrt(speed);
    splash->settings.lifetimeMin = splash->settings.lifetimeMax = 0.93f + 0.07f * speed;
  }
}

void Water::bodySplash(float xpos, float velocity) {
  Splash(xpos, velocity);
  // Splash took its velocity by value, so the same reduction is repeated here before comparing
  // with the spray threshold: 0.5 counts as 0.05 and sprays.
  float reduced = std::abs(velocity) > kSplashBig ? velocity / kSplashReduce : velocity;
  if (!splash || std::abs(reduced) < kSprayThreshold) return;
  // Splash leaves the particle settings untouched for these positions, so going on would scale
  // already scaled speeds a second time.
  if (xpositions.empty() || xpos < xpositions.front() || xpos > xpositions.back()) return;
  // A lower, shorter spray than the tuned speed would throw: the drops stay near the surface.
  auto& s = splash->settings;
  // Splash has just set both speeds afresh, so the factors do not pile up. A reduced velocity of
  // 0.05 gives about 9.45, which becomes a range of roughly 3.3 to 5.2.
  s.speedMin = s.speedMin * 0.35f;
  s.speedMax = s.speedMax * 0.55f;
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  splash->gameObject().setPosition({xpos, baseheight, 0});
  splash->emit(12);
}

void Water::becameVisible() {
  visible = true;
  changeCollidersState(true);
}

void Water::becameInvisible() {
  visible = false;
  changeCollidersState(false);
}

void Water::changeCollidersState(bool enabled) {
  for (engine::GameObject* c : colliders)
    if (c) c->setActive(enabled);
}

void Water::simulate() {
  const size_t N = xpositions.size();
  for (size_t i = 0; i < N; ++i) {
    // A point above the rest height gets a downward force and one below an upward force, while the
    // damping term opposes its motion. No time step enters, so velocities are in units per
    // simulated step and the behaviour depends on how often simulate runs.
    const float force = springconstant * (ypositions[i] - baseheight) + velocities[i] * damping;
    accelerations[i] = -force;
    // The height moves by the velocity from before this step's acceleration.
    ypositions[i] += velocities[i];
    velocities[i] += accelerations[i];
  }
  // Spreading: velocities change while walking, heights only afterwards, from the same deltas.
  thread_local std::vector<float> leftDeltas, rightDeltas;
  // The buffers are shared by all water simulated on this thread, so they are resized and cleared
  // for each step.
  leftDeltas.assign(N, 0);
  rightDeltas.assign(N, 0);
  for (int pass = 0; pass < kSpreadPasses; ++pass) {
    for (size_t j = 0; j < N; ++j) {
      // Each point pushes its neighbours towards its own height. For neighbours at 1 and 0, the
      // lower gains spread and, when its own turn comes, the higher loses the same amount, so the
      // exchange balances. The end points have one neighbour only.
      if (j > 0) {
        leftDeltas[j] = spread * (ypositions[j] - ypositions[j - 1]);
        velocities[j - 1] += leftDeltas[j];
      }
      if (j + 1 < N) {
        rightDeltas[j] = spread * (ypositions[j] - ypositions[j + 1]);
        velocities[j + 1] += rightDeltas[j];
      }
    }
    for (size_t j = 0; j < N; ++j) {
      if (j > 0) ypositions[j - 1] += leftDeltas[j];
      if (j + 1 < N) ypositions[j + 1] += rightDeltas[j];
    }
  }
  updateDrawing();
}

void Water::updateDrawing() {
  const size_t N = xpositions.size();
  if (Body) {
    Body->points.resize(N);
    for (size_t i = 0; i < N; ++i) Body->points[i] = {xpositions[i], ypositions[i]};
  }
  if (!mesh) return;
  // The mesh object sits at the world origin's place relative to its parents: vertices are kept
  // relative to where it actually is.
  const engine::Vec3 o = mesh->gameObject().position();
  // Mesh vertices are in the object's local space, hence the subtraction. Only the top pair
  // follows the waves; the lower pair stays at the bottom.
  auto& v = mesh->mesh.vertices;
  for (size_t i = 0; i + 1 < N; ++i) {
    const size_t c = 4 * i;
    v[c] = {xpositions[i] - o.x, ypositions[i] - o.y};
    v[c + 1] = {xpositions[i + 1] - o.x, ypositions[i + 1] - o.y};
    v[c + 2] = {xpositions[i] - o.x, bottom - o.y};
    v[c + 3] = {xpositions[i + 1] - o.x, bottom - o.y};
  }
}

void Water::fixedUpdate() {
  // With callEveryFrames at 3, the simulation runs on every third fixed step. The counter also
  // advances while hidden, and the minimum of 1 avoids a remainder by zero.
  if (visible && framesCounter == 0) simulate();
  framesCounter = (framesCounter + 1) % std::max(1, callEveryFrames);
}

engine::Coroutine Water::idleRipples() {
  while (true) {
    // The coroutine keeps waiting while the water is hidden and merely skips the poke, so ripples
    // resume without a restart.
    co_await engine::waitSeconds(simulationDelay);
    if (visible && !xpositions.empty()) {
      const int i = engine::random().range(0, int(xpositions.size()));
      // Passing a point's exact position makes Splash hit that very point; calling it directly
      // instead of bodySplash moves the surface without throwing drops.
      Splash(xpositions[size_t(i)], kIdleVelocity);
    }
  }
}

}  // namespace teko
