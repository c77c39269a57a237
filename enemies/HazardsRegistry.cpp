// The hazards' and traps' object templates. Each hurting part is tagged "Enemy" and finds an
// EnemyControllerBase on itself or above it, set up as a hazard: it cannot be killed (stomps,
// shots, shells and the star do nothing to it; landing on it hurts), does not walk and counts
// nothing to the level's score; it wakes, as enemies do, near the hero or on screen. The origin of
// each is the centre of the box the map draws for it.
//   "Saw", "SawSmall"    a spinning saw (3 or 2 units across)
//   "SawPath"            saws running along the path drawn for it (a polyline or a polygon)
//   "SawPathSegment"     one drawn piece of such a path
//   "Chain"              a mace on a chain turning about its top
//   "ElectricBarrier"    a beam between two posts, live and off by turns
//   "FireJet"            a jet of fire growing out of its emitter and dying down by turns
//   "FallingBlock"       drops when the hero passes below, then is ground
//   "FallingBlockSmoke"  the dust where it lands
//   "RollingStone"       held until it wakes, then rolls
//   "SpikeBall"          a spiked ball that only hurts
//   "TrapGroup"          starts the traps it links all at once
//   "ObstacleSpikes"     spikes that sink while an "EnemyObstacle" is over them
//   "PunchingGlove"      a glove punching out and back while on screen
//   "KnifeGate"          two hanging knives that swing open when told (openKnifes)
#include "enemies/HazardsRegistry.h"

#include <string>
#include <vector>

#include "core/Tags.h"
#include "enemies/EnemyChain.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyElectricObstacle.h"
#include "enemies/EnemyFallingBlock.h"
#include "enemies/EnemyFireEmitterController.h"
#include "enemies/EnemyObstacle.h"
#include "enemies/EnemyRollingStone.h"
#include "enemies/EnemySaw.h"
#include "enemies/EnemySawPath.h"
#include "enemies/EnemySpike.h"
#include "enemies/EnemyTrapGrouped.h"
#include "enemies/Punching_Glove.h"
#include "enemies/RoundKnifeObstacle.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kHazardOrder = 18;  // under the enemies, over the platforms

const engine::Sprite* sprite(const std::string& name) {
  return engine::findSprite("enemies/" + name);
}

std::vector<const engine::Sprite*> frames(const std::string& prefix) {
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::load("enemies");
  return atlas ? atlas->frames(prefix) : std::vector<const engine::Sprite*>{};
}

engine::SpriteRenderer& picture(GameObject& o, const engine::Sprite* s, int order = kHazardOrder) {
  auto& r = o.addComponent<engine::SpriteRenderer>(s);
  r.sortingOrder = order;
  return r;
}

// An enemy controller that only hurts.
EnemyControllerBase& hazardController(GameObject& o) {
  auto& e = o.addComponent<EnemyControllerBase>();
  e.isKillable = false;
  e.isKillableByStomp = false;
  e.isKillableByBullet = false;
  e.isKillableWhenPlayerProtectedByStar = false;
  e.flipToPlayer = false;
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.collidesWithOtherEnemies = false;
  e.flipAfterDieByBullet = false;
  return e;
}

// A hurting part: tag "Enemy", its box (a trigger unless `solid`).
void hurting(GameObject& o, Vec2 box, Vec2 offset = {}, bool solid = false) {
  o.setTag(std::string(Tags::Enemy));
  o.setLayer(engine::layer::Enemy);
  o.addComponent<engine::BoxCollider2D>(box, offset, !solid);
}

EnemyControllerBase& kinematicHazard(GameObject& root, Vec2 box) {
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  body.setFreezeRotation(true);
  hurting(root, box);
  auto& e = hazardController(root);
  e.isKinematic = true;
  return e;
}

template <int Size>
void buildSaw(GameObject& root) {
  constexpr float kSpinPerFrame = 6;
  constexpr float size = float(Size);
  kinematicHazard(root, {size * 0.85f, size * 0.85f});
  root.getComponent<engine::BoxCollider2D>()->setEdgeRadius(size * 0.4f);  // round, as the blade is
  GameObject& look = root.createChild("Look", {});
  picture(look, sprite(Size == 3 ? "saw_0" : "saw_small_0"));
  look.addComponent<EnemySaw>().rotateAngle = kSpinPerFrame;
}

void buildSawPath(GameObject& root) { root.addComponent<EnemySawPath>(); }

void buildSawPathSegment(GameObject& o) {
  auto& r = picture(o, sprite("saw_path_segment"), kHazardOrder - 2);
  r.drawMode = engine::SpriteDrawMode::Tiled;
  r.size = {1, EnemySawPath::kSegmentWidth};
}

void buildChain(GameObject& root) {
  constexpr int kLinks = 5;
  constexpr float kLinkSpacing = 0.75f;
  picture(root, sprite("chain_link"), kHazardOrder + 1);
  hazardController(root);
  root.addComponent<EnemyChain>();
  for (int i = 1; i <= kLinks; ++i)
    picture(root.createChild("Link", {0, -kLinkSpacing * float(i)}), sprite("chain_link"));
  GameObject& ball = root.createChild("Ball", {0, -kLinkSpacing * (kLinks + 1) - 0.5f});
  picture(ball, sprite("chain_ball"), kHazardOrder + 1);
  hurting(ball, {1.6f, 1.6f});
}

void buildElectricBarrier(GameObject& root) {
  constexpr float kDefaultLength = 6;
  auto& e = kinematicHazard(root, {kDefaultLength - 1, 0.6f});
  auto& r = picture(root, sprite("electric_barrier_0"));
  r.drawMode = engine::SpriteDrawMode::Tiled;
  e.walkSprites = frames("electric_barrier");
  e.animationSpeed = 0.08f;
  for (const char* post : {"Begin", "End"}) {
    // The post's picture stands on its foot, one unit under the beam.
    picture(root.createChild(post).createChild("Look", {0, -1}), sprite("electric_post"),
            kHazardOrder + 1);
  }
  auto& barrier = root.addComponent<EnemyElectricObstacle>();
  barrier.idleSprite = sprite("electric_barrier_idle");
  barrier.setLength(kDefaultLength);
}

void buildFireJet(GameObject& root) {
  constexpr float kEmitterHeight = 1, kFlameWidth = 1, kFlameHeight = 3.6f;
  root.setTag(std::string(Tags::Physics));  // the emitter is ground
  root.addComponent<engine::BoxCollider2D>(Vec2{2, kEmitterHeight});
  picture(root.createChild("Emitter", {0, -kEmitterHeight / 2}), sprite("fire_jet_emitter"),
          kHazardOrder + 1);
  GameObject& jet = root.createChild("Jet", {0, kEmitterHeight / 2});
  auto& body = jet.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  body.setFreezeRotation(true);
  hurting(jet, {kFlameWidth, kFlameHeight}, {0, kFlameHeight / 2});
  picture(jet, sprite("fire_jet_0"));
  auto& e = hazardController(jet);
  e.isKinematic = true;
  e.walkSprites = frames("fire_jet");
  e.animationSpeed = 0.08f;
  jet.addComponent<EnemyFireEmitterController>();
}

void buildFallingBlock(GameObject& root) {
  constexpr float kSize = 2;
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  body.setFreezeRotation(true);
  hurting(root, {kSize * 0.95f, kSize * 0.95f}, {}, true);
  picture(root, sprite("falling_block_landed"));
  auto& e = hazardController(root);
  e.isKinematic = true;
  GameObject& trigger = root.createChild("Trigger", {});
  hurting(trigger, {kSize * 1.05f, kSize * 1.05f});
  trigger.setLayer(engine::layer::IgnoreRaycast);
  root.addComponent<EnemyFallingBlock>().fallDownSprite = sprite("falling_block");
}

void buildFallingBlockSmoke(GameObject& o) {
  picture(o, engine::findSprite("effects/dust_puff_0"), kHazardOrder + 2);
  o.addComponent<engine::Animator>().addState("Puff", "effects", "dust_puff", 0.08f, false);
  o.scene().destroy(o, 0.32f);
}

void buildRollingStone(GameObject& root) {
  constexpr float kSize = 2.8f;
  root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  hurting(root, {kSize, kSize}, {}, true);
  root.getComponent<engine::BoxCollider2D>()->setEdgeRadius(kSize * 0.45f);  // it rolls
  picture(root, sprite("rolling_stone_0"));
  hazardController(root);
  root.addComponent<EnemyRollingStone>();
}

void buildSpikeBall(GameObject& root) {
  kinematicHazard(root, {1.2f, 1.2f});
  picture(root, sprite("spike_ball"));
  root.addComponent<EnemySpike>();
}

void buildTrapGroup(GameObject& root) { root.addComponent<EnemyTrapGrouped>(); }

void buildObstacleSpikes(GameObject& root) {
  root.setLayer(engine::layer::IgnoreRaycast);
  root.addComponent<engine::BoxCollider2D>(Vec2{2, 1}, Vec2{}, true);
  root.addComponent<EnemyObstacle>();
  GameObject& spikes = root.createChild("Obstacle", {});
  spikes.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic).setFreezeRotation(true);
  hurting(spikes, {1.8f, 0.8f});
  picture(spikes, sprite("spike_ball"));
  hazardController(spikes).isKinematic = true;
}

void buildPunchingGlove(GameObject& root) {
  constexpr float kHalfReach = 2;
  GameObject& glove = root.createChild("Glove", {-kHalfReach, 0});
  glove.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic).setFreezeRotation(true);
  hurting(glove, {Punching_Glove::kLength, Punching_Glove::kHeight},
          {Punching_Glove::kLength / 2, 0});
  picture(glove, sprite("punching_glove_0"));
  auto& anim = glove.addComponent<engine::Animator>();
  anim.addState("Idle", {sprite("punching_glove_0")}, 0.1f, false);
  const auto f = frames("punching_glove");
  std::vector<const engine::Sprite*> punch = f;
  for (size_t i = f.size() > 1 ? f.size() - 1 : 0; i-- > 1;) punch.push_back(f[i]);
  anim.addState("Punching_Glove", punch, 0.12f, true);
  anim.addEvent("Punching_Glove", 3, "playSound");
  hazardController(glove).isKinematic = true;
  glove.addComponent<Punching_Glove>();
}

void buildKnifeGate(GameObject& root) {
  constexpr float kBladeLength = 4;
  hazardController(root);
  for (auto [name, x] : {std::pair{"Knife1", -0.5f}, std::pair{"Knife2", 0.5f}}) {
    GameObject& k = root.createChild(name, {x, kBladeLength / 2});
    hurting(k, {0.9f, kBladeLength}, {0, -kBladeLength / 2}, true);
    picture(k, sprite("knife_gate_blade"));
  }
  picture(root.createChild("Hinge", {0, kBladeLength / 2}), sprite("round_knife"),
          kHazardOrder + 1);
  root.addComponent<RoundKnifeObstacle>();
}

}  // namespace

void registerHazards(engine::Engine& engine) {
  engine.registerTemplate("Saw", buildSaw<3>);
  engine.registerTemplate("SawSmall", buildSaw<2>);
  engine.registerTemplate("SawPath", buildSawPath);
  engine.registerTemplate("SawPathSegment", buildSawPathSegment);
  engine.registerTemplate("Chain", buildChain);
  engine.registerTemplate("ElectricBarrier", buildElectricBarrier);
  engine.registerTemplate("FireJet", buildFireJet);
  engine.registerTemplate("FallingBlock", buildFallingBlock);
  engine.registerTemplate("FallingBlockSmoke", buildFallingBlockSmoke);
  engine.registerTemplate("RollingStone", buildRollingStone);
  engine.registerTemplate("SpikeBall", buildSpikeBall);
  engine.registerTemplate("TrapGroup", buildTrapGroup);
  engine.registerTemplate("ObstacleSpikes", buildObstacleSpikes);
  engine.registerTemplate("PunchingGlove", buildPunchingGlove);
  engine.registerTemplate("KnifeGate", buildKnifeGate);
}

}  // namespace teko
