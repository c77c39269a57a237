#pragma once
// Internal to platform/physics/*.cpp: the Box2D side of the physics world. Nothing outside this
// folder includes it (game code never sees Box2D).
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

struct BodyRec;

struct FixtureInfo {
  b2Fixture* fixture = nullptr;
  bool oneWay = false;
};

// One fixture child of a static trigger in the trigger tree.
struct TreeProxy {
  int32 id = b2_nullNode;
  b2Fixture* fixture = nullptr;
  int child = 0;
};

// Calls fn with each TreeProxy of the tree whose box overlaps `box`, while it returns true.
template <typename Fn>
void queryProxies(const b2DynamicTree& tree, const b2AABB& box, Fn& fn) {
  struct Cb {
    const b2DynamicTree* tree;
    Fn* fn;
    bool QueryCallback(int32 id) {
      return (*fn)(*static_cast<const TreeProxy*>(tree->GetUserData(id)));
    }
  } cb{&tree, &fn};
  tree.Query(&cb, box);
}

// A collider's boxes in one of the fixture trees, and the body's pose when they were placed.
struct TreeSlot {
  std::vector<std::unique_ptr<TreeProxy>> proxies;
  b2Transform pose;
};

// A tree of some of the stepped world's fixtures, following them after each step and each sync.
struct FixtureTree {
  b2DynamicTree tree;
  size_t count = 0;
  void add(TreeSlot& slot, const std::vector<FixtureInfo>& fixtures);
  void remove(TreeSlot& slot);
  bool follow(TreeSlot& slot);  // the fixtures' body moved (false: it had not)
  void forget(TreeSlot& slot, const b2Fixture* fixture);
  template <typename Fn>
  void query(const b2AABB& box, Fn&& fn) const {
    if (count > 0) queryProxies(tree, box, fn);
  }
};

struct ColliderRec {
  Collider2D* collider = nullptr;
  uint64_t serial = 0;
  BodyRec* body = nullptr;                // the body its fixtures are on, if any
  std::unique_ptr<BodyRec> implicitBody;  // static body of a collider without a Rigidbody2D
  Rigidbody2D* owner = nullptr;           // nearest body component on the object or an ancestor
  std::vector<FixtureInfo> fixtures;
  std::vector<std::unique_ptr<TreeProxy>> treeProxies;  // static triggers: their boxes
  TreeSlot terrain;                                     // terrain layers: the ray tree's boxes
  TreeSlot statics;                // fixtures of static bodies in the stepped world
  std::vector<float> geometryKey;  // body-local geometry the fixtures were made from
  uint64_t version = 0;            // the object's transform version when last taken up
  int layer = 0;
  bool shapeDirty = true;
  bool keepPairsOnRebuild = true;  // false when the rebuild changes what the collider is
  bool hasOneWay = false;
  bool hasLoop = false;  // solid outlines: their inside counts for overlap tests
  int pairCount = 0;
};

// A surface that stops a body with walking motion (WalkingMotion.cpp), in Box2D's units.
struct WalkSurface {
  b2Vec2 a, b;  // a.x <= b.x
  b2Vec2 n;     // outward: the side that stops things
  bool oneWay;
  Collider2D* collider;
};

// The surfaces around a walking body, kept while it stays inside the region they were gathered
// from and nothing they depend on has changed.
struct WalkCache {
  std::vector<WalkSurface> surfaces;
  b2AABB region;
  uint64_t version = 0;   // the world's walkingVersion they were gathered at (0: never)
  bool triggers = false;  // triggers on the terrain layers lie in the region
};

struct BodyRec {
  b2Body* body = nullptr;
  Rigidbody2D* rb = nullptr;  // null for an implicit static body
  ColliderRec* implicitOf = nullptr;
  uint64_t serial = 0;
  uint64_t version = 0;
  // A kinematic body following its object's transform (a tween, a script): the last pose seen,
  // the frame time it belongs to and the rate of change measured between such poses.
  bool tracking = false;
  Vec2 seenPos;
  float seenAngle = 0;
  double seenTime = 0;
  Vec2 rate;
  float angularRate = 0;
  bool massDirty = true;
  // Moved by the walking motion: kinematic in Box2D, its velocity its own.
  bool walking = false;
  WalkCache walkCache;
  int depth = 0;
};

struct JointRec {
  HingeJoint2D* joint = nullptr;
  b2RevoluteJoint* b2joint = nullptr;
  bool dirty = true;
};

using PairKey = std::pair<uint64_t, uint64_t>;

// Takes a key out of a list kept in key order.
inline void eraseKey(std::vector<PairKey>& keys, const PairKey& k) {
  auto it = std::lower_bound(keys.begin(), keys.end(), k);
  if (it != keys.end() && *it == k) keys.erase(it);
}

struct PairRec {
  PairKey key;
  ColliderRec* a = nullptr;  // lower serial
  ColliderRec* b = nullptr;
  int boxCount = 0;            // touching Box2D contacts
  bool manual = false;         // overlap found by the kinematic/static trigger pass
  bool staticTrigger = false;  // overlap of a dynamic body with a static trigger (their own pass)
  bool orphan = false;         // its contacts were rebuilt: kept until the next step confirms it
  bool trigger = false;
  uint64_t enteredStep = 0;
  std::vector<b2Contact*> contacts;
};

struct ContactEvent {
  GameObject::ContactPhase phase = GameObject::ContactPhase::Enter;
  bool trigger = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* ownerA = nullptr;
  Rigidbody2D* ownerB = nullptr;
  std::vector<ContactPoint2D> points;  // a's view: normals from b towards a
  Vec2 relVelA;                        // b's velocity minus a's
};

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(PhysicsWorld& outer);
  ~Impl() override;

  // b2 callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void step(float dt);
  void sync(bool forStep);
  void syncIfStale() {
    if (stale) sync(false);
  }

  // Components.
  ColliderRec* find(const Collider2D& c) const;
  BodyRec* find(const Rigidbody2D& b) const;
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c, bool forget);
  // The component is going: nothing may refer to it any more.
  void forgetCollider(Collider2D& c, bool deliverExits);
  void forgetBody(Rigidbody2D& b);
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void applyBodySettings(BodyRec& br);
  void setBodyType(BodyRec& br, BodyType type);
  void addJoint(HingeJoint2D& j);
  void removeJoint(HingeJoint2D& j);

  // Internals.
  static ColliderRec* recOf(const b2Fixture* cf) {
    auto* f = const_cast<b2Fixture*>(cf);
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
  }
  Rigidbody2D* findOwner(Collider2D& c) const;
  BodyRec* targetBody(ColliderRec& r);
  void destroyFixtures(ColliderRec& r, bool keepPairs);
  void buildFixtures(ColliderRec& r, BodyRec& target, const struct BodyGeometry& g);
  void syncCollider(ColliderRec& r);
  void syncJoints();
  void updateMass(BodyRec& br);
  void moveWalkers();
  void wakeAround(b2Body* body);
  void dropPairsOf(ColliderRec& r);
  std::vector<PairKey> pairKeysOf(const ColliderRec& r) const;
  void detectManualPairs();
  void detectStaticTriggerPairs();
  void releaseStaticTriggerPairs(ColliderRec& r, bool keepPairs);
  bool inTriggerWorld(const b2Body* b) const { return b->GetWorld() == triggerWorld.get(); }
  b2AABB fixtureBox(const b2Fixture* f, int child) const;
  void addTreeProxies(ColliderRec& r);
  void moveTreeProxies(ColliderRec& r, b2Vec2 displacement);
  void removeTreeProxies(ColliderRec& r);
  template <typename Fn>
  void queryTriggerTree(const b2AABB& box, Fn&& fn) const {
    if (treeProxyCount > 0) queryProxies(triggerTree, box, fn);
  }
  // The terrain tree follows the fixtures of the stepped world's terrain-layer colliders.
  // So does the tree of static bodies' fixtures (for the kinematic bodies' trigger pass).
  void refreshTerrain();
  void resolveOrphans();
  void deliverStays();
  void deliver();
  void deliverEvent(const ContactEvent& e);
  void writeBack();
  void trackTransform(BodyRec& br, bool changed);
  PairRec& pairFor(ColliderRec* x, ColliderRec* y, bool trigger, b2Contact* contact, bool& created);
  void queuePairEvent(GameObject::ContactPhase phase, const PairRec& p, b2Contact* contact);
  void erasePair(std::map<PairKey, PairRec>::iterator it, bool exit);
  bool filterPair(const ColliderRec& a, const ColliderRec& b) const;
  void fillCollision(Collision2D& out, const ContactEvent& e, bool sideA);
  void fillStay(Collision2D& out, const PairRec& p);
  Vec2 velocityOf(const ColliderRec& r) const;
  bool pointInLoops(const b2Fixture* f, b2Vec2 worldPoint) const;

  PhysicsWorld& outer;
  Scene& scene;
  std::unique_ptr<b2World> world;
  b2Body* ground = nullptr;
  // Static triggers (trigger colliders with no body component above them: coins, tile triggers)
  // stay out of Box2D's broad phase, which pairs every new proxy with every other it overlaps, so
  // that thousands stacked in one place cost the square of their number in time and memory. Their
  // bodies live, disabled, in a world that is never stepped, their boxes in a tree of their own,
  // and their overlaps with dynamic bodies are found by a pass before each step that gives the
  // same enters and exits, at the same steps, as Box2D's sensor contacts.
  std::unique_ptr<b2World> triggerWorld;
  b2DynamicTree triggerTree;
  size_t treeProxyCount = 0;
  std::set<PairKey> staticTriggerPairs;
  // Rays that look at the terrain layers only (the walkers' ground, ledge, slope and wall rays,
  // a thousand a frame in a crowded level) are cast through a tree that holds the terrain
  // fixtures alone: the broad phase's tree also holds every body and sensor of the crowd, and
  // going through those costs most of such a ray. Its boxes are placed again after each step
  // and each sync, when Box2D's own are.
  FixtureTree terrainTree;
  // Goes up with anything that may change the surfaces a walking body gathers: the terrain tree's
  // fixtures (added, removed, moved), and any collider's shape, filter or body.
  uint64_t walkingVersion = 1;
  // The fixtures of static bodies (not the static triggers, which have a tree of their own): what
  // the trigger pass of the kinematic bodies looks through, rather than the broad phase.
  FixtureTree staticTree;
  size_t staticSensors = 0;  // triggers among the static fixtures
  // The tag all the static solids share ("" when they differ): a sensor that skips it needs no
  // look through them.
  std::string staticSolidsTag;
  bool terrainStale = true;
  uint64_t nextSerial = 1;
  std::map<uint64_t, std::unique_ptr<ColliderRec>> colliders;  // by serial: a fixed order
  std::unordered_map<const Collider2D*, ColliderRec*> colliderIndex;
  std::map<uint64_t, std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const Rigidbody2D*, BodyRec*> bodyIndex;
  std::vector<BodyRec*> writeOrder;  // parents before children
  std::map<uint64_t, JointRec> joints;
  std::unordered_map<const HingeJoint2D*, uint64_t> jointIndex;
  std::unordered_map<const Collider2D*, uint64_t> serialOf;  // kept while ignore pairs refer to it
  std::map<PairKey, PairRec> pairs;
  // The same pairs in the same order, as a flat list for the pass over all of them each step
  // (the stays): walking a tree's nodes costs more than the pairs' own work.
  std::vector<PairRec*> pairOrder;
  std::vector<PairKey> manualPairs;  // in key order
  // The trigger pass's scratch: the kinematic bodies' fixtures, the overlaps found.
  struct KinematicBox {
    float lowerX, upperX;
    b2AABB box;
    b2Fixture* fixture;
    int child;
    ColliderRec* rec;
    bool upright;  // an upright box: `core` is its core's bounds
    b2AABB core;
  };
  std::vector<KinematicBox> kinematicBoxes;
  std::vector<PairKey> overlapsNow;
  std::unordered_set<b2Contact*> passing;  // one-way contacts let through
  std::set<PairKey> ignored;
  std::vector<ContactEvent> events;
  uint64_t pairRemovals = 0;  // a pair reference is still good while this is unchanged
  bool anyOrphans = false;    // some pair waits for the next step to confirm it
  std::vector<std::pair<PairKey, PairRec*>> stayList;  // deliverStays' pairs, kept for its capacity
  Collision2D scratch;
  bool rebuilding = false;
  bool stale = true;
  bool ownershipDirty = true;
  bool inStep = false;
  uint64_t stepIndex = 0;
  float dt = 0.02f;
};

// Box2D runs at half our scale (one tile is one Box2D metre): it moves a body at most 2 of its
// metres a step, which at our scale would cap speeds at 100 units/s; a long fall goes faster.
// Lengths, positions, velocities, forces and impulses scale by this; torques by its square;
// angles, masses and directions not at all.
inline constexpr float kB2Scale = 0.5f;
// How far below a one-way surface the bottom of a body may be at first touch and still land.
inline constexpr float kOneWayTolerance = 0.08f;
// Rising faster than this through a one-way surface passes through it.
inline constexpr float kOneWayRiseSpeed = 0.5f;
// The layers of the terrain: what the terrain tree holds (for rays that look at nothing else, and
// for the walking motion).
inline constexpr LayerMask kTerrainLayers = layerBit(layer::Default) | layerBit(layer::Default2);
inline b2Vec2 toB2(Vec2 v) { return {v.x * kB2Scale, v.y * kB2Scale}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x / kB2Scale, v.y / kB2Scale}; }
inline Vec2 dirFromB2(const b2Vec2& v) { return {v.x, v.y}; }

// A walking body is kinematic in Box2D (it makes contacts with dynamic bodies and triggers, not
// with what it walks on): the walking motion moves it.
inline b2BodyType b2TypeOf(const Rigidbody2D& rb) {
  if (rb.bodyType() == BodyType::Kinematic) return b2_kinematicBody;
  if (rb.bodyType() == BodyType::Static) return b2_staticBody;
  return rb.walkingMotion() ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace engine
