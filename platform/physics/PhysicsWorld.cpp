#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/WalkingMotion.h"

namespace engine {
namespace {

// A pose change of a kinematic body faster than this is a teleport, not a motion to carry riders.
constexpr float kTeleportSpeed = 400.f;  // units per second
constexpr float kGeometryTolerance = 1e-4f;
constexpr float kPoseTolerance = 1e-6f;

float wrapRadians(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

PairKey keyOf(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }
bool keyBefore(const PairRec* p, const PairKey& k) { return p->key < k; }

// Rotation and translation only: the frame of a Box2D body.
Affine poseAffine(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, p.x, p.y};
}

struct BodyShape {
  ColliderShape::Kind kind;
  std::vector<b2Vec2> points;
  float radius = 0;
  bool oneWay = false;
};

}  // namespace

// Geometry of one collider in its body's frame.
struct BodyGeometry {
  std::vector<BodyShape> shapes;
  std::vector<float> key;
};

namespace {

float polygonArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

// Drops points closer than Box2D accepts (keeps loops valid after scaling).
void weld(std::vector<b2Vec2>& pts, bool closed) {
  const float minDist = 2.f * b2_linearSlop;
  std::vector<b2Vec2> out;
  for (auto& p : pts)
    if (out.empty() || b2DistanceSquared(out.back(), p) > minDist * minDist) out.push_back(p);
  if (closed)
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= minDist * minDist)
      out.pop_back();
  pts.swap(out);
}

// Box2D puts a skin of b2_polygonRadius around polygons, edges and chains, and resting bodies
// sink b2_linearSlop into each other's skins. Moving the edges of a shape towards its solid side
// by the skin less the slop puts resting surfaces within a hundredth of a unit of where we gave
// them (a box rests on the tiles, not on a cushion above them), and one placed on them is
// already touching.
constexpr float kSkin = b2_polygonRadius - b2_linearSlop;

// Insets a closed outline whose solid lies on the left of its edges; empty if it would vanish.
std::vector<b2Vec2> insetLeft(const std::vector<b2Vec2>& pts, float d) {
  size_t n = pts.size();
  std::vector<b2Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    b2Vec2 e1 = pts[i] - pts[(i + n - 1) % n];
    b2Vec2 e2 = pts[(i + 1) % n] - pts[i];
    if (e1.Normalize() < 3 * d || e2.Normalize() < 3 * d) return {};
    b2Vec2 n1(-e1.y, e1.x), n2(-e2.y, e2.x);
    float k = std::max(0.1f, 1.f + b2Dot(n1, n2));
    out[i] = pts[i] + (d / k) * (n1 + n2);
  }
  return out;
}

BodyGeometry makeGeometry(const std::vector<ColliderShape>& local, const Affine& rel,
                          bool trigger) {
  BodyGeometry g;
  bool mirrored = rel.mirrored();
  Vec2 sc = rel.scale();
  float radiusScale = std::min(sc.x, sc.y);
  g.key.push_back(trigger ? 1.f : 0.f);
  for (const ColliderShape& s : local) {
    BodyShape b;
    b.kind = s.kind;
    b.radius = s.radius * radiusScale * kB2Scale;
    b.oneWay = s.oneWay;
    for (Vec2 p : s.points) b.points.push_back(toB2(rel.apply(p)));
    if (s.kind == ColliderShape::Kind::Loop && mirrored)
      std::reverse(b.points.begin(), b.points.end());
    if (s.kind == ColliderShape::Kind::Polygon) {
      if (mirrored) std::reverse(b.points.begin(), b.points.end());
      // A fixed starting point, so that a mirrored box compares equal to itself.
      auto first = std::min_element(b.points.begin(), b.points.end(), [](auto& u, auto& v) {
        return u.x < v.x - 1e-6f || (std::abs(u.x - v.x) <= 1e-6f && u.y < v.y);
      });
      std::rotate(b.points.begin(), first, b.points.end());
    }
    g.key.push_back(static_cast<float>(s.kind) + (s.oneWay ? 10.f : 0.f));
    g.key.push_back(b.radius);
    g.key.push_back(static_cast<float>(b.points.size()));
    for (auto& p : b.points) {
      g.key.push_back(p.x);
      g.key.push_back(p.y);
    }
    g.shapes.push_back(std::move(b));
  }
  return g;
}

bool sameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > kGeometryTolerance * std::max(1.f, std::abs(a[i]))) return false;
  return true;
}

bool finite(b2Vec2 p, float angle) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { impl_->step(dt); }
void PhysicsWorld::syncTransforms() { impl_->sync(false); }

void PhysicsWorld::onComponentDestroyed(Component& component) {
  Impl& m = *impl_;
  if (auto* c = dynamic_cast<Collider2D*>(&component)) {
    m.forgetCollider(*c, true);
  } else if (auto* b = dynamic_cast<Rigidbody2D*>(&component)) {
    m.forgetBody(*b);
  } else if (auto* j = dynamic_cast<HingeJoint2D*>(&component)) {
    m.removeJoint(*j);
  }
}

void PhysicsWorld::Impl::forgetCollider(Collider2D& c, bool deliverExits) {
  if (find(c)) removeCollider(c, true);
  // Exits (and anything else) still queued for it go to the other side now: it is about to go.
  std::vector<ContactEvent> mine;
  for (size_t i = 0; i < events.size();) {
    if (events[i].a == &c || events[i].b == &c) {
      mine.push_back(std::move(events[i]));
      events.erase(events.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (deliverExits)
    for (auto& e : mine) {
      Collider2D* other = e.a == &c ? e.b : e.a;
      if (other == &c || other->gameObject().isDestroyed()) continue;
      if (e.trigger) {
        other->gameObject().sendTrigger(e.phase, c);
      } else {
        Collision2D col;
        fillCollision(col, e, other == e.a);
        other->gameObject().sendCollision(e.phase, col);
      }
    }
  // Its ignore pairs and its serial go with it (another collider may get its address).
  auto it = serialOf.find(&c);
  if (it != serialOf.end()) {
    uint64_t id = it->second;
    std::erase_if(ignored, [&](const PairKey& k) { return k.first == id || k.second == id; });
    serialOf.erase(it);
  }
}

void PhysicsWorld::Impl::forgetBody(Rigidbody2D& b) {
  if (find(b)) removeBody(b);
  for (auto& [id, jr] : joints)
    if (jr.joint->connected_ == &b) {
      jr.joint->connected_ = nullptr;
      jr.dirty = true;
    }
  ownershipDirty = true;
}

void PhysicsWorld::addCollider(Collider2D& c) { impl_->addCollider(c); }
void PhysicsWorld::removeCollider(Collider2D& c) { impl_->removeCollider(c, false); }
void PhysicsWorld::colliderChanged(Collider2D& c) {
  ++impl_->walkingVersion;
  if (ColliderRec* r = impl_->find(c)) {
    r->shapeDirty = true;
    if (r->fixtures.size() && r->fixtures.front().fixture->IsSensor() != c.isTrigger())
      r->keepPairsOnRebuild = false;
    impl_->stale = true;
  }
}
void PhysicsWorld::filterChanged(Collider2D& c) {
  ++impl_->walkingVersion;
  if (ColliderRec* r = impl_->find(c)) {
    for (auto& f : r->fixtures) f.fixture->Refilter();
    impl_->stale = true;
  }
}
void PhysicsWorld::addBody(Rigidbody2D& b) { impl_->addBody(b); }
void PhysicsWorld::removeBody(Rigidbody2D& b) { impl_->removeBody(b); }
void PhysicsWorld::bodyChanged(Rigidbody2D& b) {
  if (BodyRec* br = impl_->find(b)) impl_->applyBodySettings(*br);
}
void PhysicsWorld::addJoint(HingeJoint2D& j) { impl_->addJoint(j); }
void PhysicsWorld::removeJoint(HingeJoint2D& j) { impl_->removeJoint(j); }
void PhysicsWorld::jointChanged(HingeJoint2D& j) {
  auto it = impl_->jointIndex.find(&j);
  if (it != impl_->jointIndex.end()) {
    impl_->joints[it->second].dirty = true;
    impl_->stale = true;
  }
}

size_t PhysicsWorld::bodyCount() const {
  return static_cast<size_t>(impl_->world->GetBodyCount() + impl_->triggerWorld->GetBodyCount());
}
size_t PhysicsWorld::touchingPairCount() const {
  size_t n = 0;
  for (auto& [k, p] : impl_->pairs)
    if (!p.orphan) ++n;
  return n;
}

bool PhysicsWorld::isIgnored(const Collider2D& a, const Collider2D& b) const {
  auto sa = impl_->serialOf.find(&a);
  auto sb = impl_->serialOf.find(&b);
  if (sa == impl_->serialOf.end() || sb == impl_->serialOf.end()) return false;
  return impl_->ignored.count(keyOf(sa->second, sb->second)) > 0;
}

void PhysicsWorld::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  Impl& m = *impl_;
  ++m.walkingVersion;
  auto serial = [&](Collider2D& c) {
    auto [it, fresh] = m.serialOf.try_emplace(&c, m.nextSerial);
    if (fresh) ++m.nextSerial;
    return it->second;
  };
  PairKey k = keyOf(serial(a), serial(b));
  bool changed = ignore ? m.ignored.insert(k).second : m.ignored.erase(k) > 0;
  if (!changed) return;
  // Existing contacts are filtered again at the next step: they end with exits.
  for (Collider2D* c : {&a, &b})
    if (ColliderRec* r = m.find(*c))
      for (auto& f : r->fixtures) f.fixture->Refilter();
  if (ignore) {
    eraseKey(m.manualPairs, k);
    auto it = m.pairs.find(k);
    if (it != m.pairs.end()) it->second.manual = false;
  }
  m.stale = true;
}

// ---------------------------------------------------------------------------------------------
// Impl: set-up

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : outer(o), scene(o.scene()) {
  const PhysicsSettings& s = Physics2D::settings();
  world = std::make_unique<b2World>(toB2(s.gravity));
  world->SetContactListener(this);
  world->SetContactFilter(this);
  world->SetDestructionListener(this);
  world->SetAllowSleeping(s.allowSleeping);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground = world->CreateBody(&def);
  triggerWorld = std::make_unique<b2World>(b2Vec2(0, 0));
  triggerWorld->SetDestructionListener(this);
}

PhysicsWorld::Impl::~Impl() {
  // Components that outlive the world (the scene is going) forget it.
  for (auto& [id, r] : colliders) r->collider->world_ = nullptr;
  for (auto& [id, b] : bodies) b->rb->world_ = nullptr;
  for (auto& [id, j] : joints) j.joint->world_ = nullptr;
  world->SetContactListener(nullptr);
  world->SetDestructionListener(nullptr);
  world.reset();
  triggerWorld->SetDestructionListener(nullptr);
  triggerWorld.reset();
}

ColliderRec* PhysicsWorld::Impl::find(const Collider2D& c) const {
  auto it = colliderIndex.find(&c);
  return it == colliderIndex.end() ? nullptr : it->second;
}

BodyRec* PhysicsWorld::Impl::find(const Rigidbody2D& b) const {
  auto it = bodyIndex.find(&b);
  return it == bodyIndex.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::addCollider(Collider2D& c) {
  if (find(c)) return;
  ++walkingVersion;
  auto [sit, fresh] = serialOf.try_emplace(&c, nextSerial);
  if (fresh) ++nextSerial;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->serial = sit->second;
  rec->layer = c.gameObject().layer();
  colliderIndex[&c] = rec.get();
  colliders[rec->serial] = std::move(rec);
  c.world_ = &outer;
  ownershipDirty = true;
  stale = true;
}

void PhysicsWorld::Impl::removeCollider(Collider2D& c, bool /*forget*/) {
  ColliderRec* r = find(c);
  if (!r) return;
  ++walkingVersion;
  destroyFixtures(*r, false);
  dropPairsOf(*r);
  if (r->implicitBody) {
    r->implicitBody->body->GetWorld()->DestroyBody(r->implicitBody->body);
    r->implicitBody.reset();
  }
  c.world_ = nullptr;
  colliderIndex.erase(&c);
  colliders.erase(r->serial);
  stale = true;
}

void PhysicsWorld::Impl::addBody(Rigidbody2D& rb) {
  if (find(rb)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->serial = nextSerial++;
  GameObject& o = rb.gameObject();
  b2BodyDef def;
  def.type = b2TypeOf(rb);
  rec->walking = rb.walking_ && rb.type_ == BodyType::Dynamic;
  def.position = toB2(o.position().xy());
  def.angle = o.rotation() * kDegToRad;
  def.linearVelocity = rec->walking ? b2Vec2_zero : toB2(rb.velocity_);
  def.angularVelocity = rec->walking ? 0.f : rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.detection_ == CollisionDetection::Continuous;
  def.allowSleep = rb.sleepingAllowed_ && rb.type_ != BodyType::Kinematic;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = world->CreateBody(&def);
  rec->version = o.transformVersion();
  updateMass(*rec);  // a body has its mass before its colliders are taken up
  bodyIndex[&rb] = rec.get();
  bodies[rec->serial] = std::move(rec);
  rb.world_ = &outer;
  ownershipDirty = true;
  stale = true;
}

void PhysicsWorld::Impl::removeBody(Rigidbody2D& rb) {
  BodyRec* br = find(rb);
  if (!br) return;
  for (auto& [id, r] : colliders)
    if (r->body == br) {
      destroyFixtures(*r, false);
      r->body = nullptr;
      r->owner = nullptr;
      r->shapeDirty = true;
    }
  wakeAround(br->body);
  if (!br->walking) {
    rb.velocity_ = fromB2(br->body->GetLinearVelocity());  // kept for when it comes back
    rb.angularVelocity_ = br->body->GetAngularVelocity() * kRadToDeg;
  }
  world->DestroyBody(br->body);  // its joints say goodbye
  rb.world_ = nullptr;
  bodyIndex.erase(&rb);
  bodies.erase(br->serial);
  ownershipDirty = true;
  stale = true;
}

void PhysicsWorld::Impl::applyBodySettings(BodyRec& br) {
  Rigidbody2D& rb = *br.rb;
  b2Body* b = br.body;
  b2BodyType want = b2TypeOf(rb);
  const bool walking = rb.walking_ && rb.type_ == BodyType::Dynamic;
  const bool wasWalking = br.walking;
  br.walking = walking;
  // Only a new type or switching the simulation on or off changes what the colliders are
  // (their contacts, their world): the other settings leave nothing for a sync to take up.
  bool retyped = false;
  if (b->GetType() != want) {
    retyped = true;
    // Contacts are rebuilt for the new type; the pairs that still touch after the next step stay
    // silent, the others exit then.
    for (auto& [id, r] : colliders)
      if (r->body == &br) releaseStaticTriggerPairs(*r, true);
    bool prev = rebuilding;
    rebuilding = true;
    b->SetType(want);
    rebuilding = prev;
    // Box2D finds the new contacts at the start of the next step only after a pose change.
    b->SetTransform(b->GetPosition(), b->GetAngle());
    if (br.tracking) {
      // A velocity made from a tween's moves is not the body's own.
      b->SetLinearVelocity({0, 0});
      b->SetAngularVelocity(0);
    }
    br.massDirty = true;
    br.tracking = false;
  }
  if (wasWalking && !walking) {
    b->SetLinearVelocity(toB2(rb.velocity_));  // its own velocity goes on in Box2D
  } else if (walking && !wasWalking) {
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
  }
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.drag_);
  b->SetAngularDamping(rb.angularDrag_);
  if (b->IsFixedRotation() != rb.freezeRotation_) b->SetFixedRotation(rb.freezeRotation_);
  b->SetBullet(rb.detection_ == CollisionDetection::Continuous);
  b->SetSleepingAllowed(rb.sleepingAllowed_ && rb.type_ != BodyType::Kinematic);
  if (b->IsEnabled() != rb.simulated_) {
    retyped = true;
    // Box2D ends a disabled body's contacts at once; its overlaps with static triggers too.
    if (!rb.simulated_)
      for (auto& [id, r] : colliders)
        if (r->body == &br) releaseStaticTriggerPairs(*r, false);
    b->SetEnabled(rb.simulated_);
  }
  if (b->GetType() == b2_dynamicBody) {
    br.massDirty = true;
    updateMass(br);
  }
  b->SetAwake(true);
  if (retyped) {
    stale = true;
    ++walkingVersion;
  }
}

void PhysicsWorld::Impl::updateMass(BodyRec& br) {
  br.massDirty = false;
  b2Body* b = br.body;
  if (b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float want = br.rb ? std::max(br.rb->mass_, 1e-4f) : 1.f;
  if (md.mass > 0) {
    md.I *= want / md.mass;
  } else {
    // No solid area (no colliders yet, or triggers only): a point mass that does not turn.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = want;
  b->SetMassData(&md);
}

void PhysicsWorld::Impl::addJoint(HingeJoint2D& j) {
  if (jointIndex.count(&j)) return;
  uint64_t id = nextSerial++;
  joints[id] = JointRec{&j, nullptr, true};
  jointIndex[&j] = id;
  j.world_ = &outer;
  stale = true;
}

void PhysicsWorld::Impl::removeJoint(HingeJoint2D& j) {
  auto it = jointIndex.find(&j);
  if (it == jointIndex.end()) return;
  JointRec& jr = joints[it->second];
  if (jr.b2joint) world->DestroyJoint(jr.b2joint);
  joints.erase(it->second);
  jointIndex.erase(it);
  j.world_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Impl: Box2D callbacks

namespace {
// Whether trigger t has said it wants no contacts with o (Collider2D::skipContacts).
bool skips(const ColliderRec& t, const ColliderRec& o) {
  const Collider2D& tc = *t.collider;
  if (!tc.isTrigger()) return false;
  const Collider2D& oc = *o.collider;
  const std::string& tag = oc.isTrigger() ? tc.skippedTriggersTag() : tc.skippedStaticSolidsTag();
  if (tag.empty() || oc.gameObject().tag() != tag) return false;
  return oc.isTrigger() || !o.body || o.body->body->GetType() == b2_staticBody;
}
}  // namespace

bool PhysicsWorld::Impl::filterPair(const ColliderRec& a, const ColliderRec& b) const {
  if (&a == &b) return false;
  if (!Layers::collides(a.layer, b.layer)) return false;
  if (skips(a, b) || skips(b, a)) return false;
  if (!ignored.empty() && ignored.count(keyOf(a.serial, b.serial))) return false;
  return true;
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  ColliderRec* a = recOf(fa);
  ColliderRec* b = recOf(fb);
  return a && b && filterPair(*a, *b);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  for (auto& [id, jr] : joints)
    if (jr.b2joint == joint) {
      jr.b2joint = nullptr;
      jr.dirty = true;
    }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
  ++walkingVersion;
  if (ColliderRec* r = recOf(fixture)) {
    std::erase_if(r->fixtures, [&](const FixtureInfo& f) { return f.fixture == fixture; });
    std::erase_if(r->treeProxies, [&](const std::unique_ptr<TreeProxy>& t) {
      if (t->fixture != fixture) return false;
      triggerTree.DestroyProxy(t->id);
      --treeProxyCount;
      return true;
    });
    terrainTree.forget(r->terrain, fixture);
    staticTree.forget(r->statics, fixture);
  }
}

namespace {
bool isOneWay(const ColliderRec* r, const b2Fixture* f) {
  if (!r->hasOneWay) return false;
  for (auto& fi : r->fixtures)
    if (fi.fixture == f) return fi.oneWay;
  return false;
}
}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderRec* ra = recOf(fa);
  ColliderRec* rb = recOf(fb);
  if (!ra || !rb) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  if (!trigger) {
    bool owA = isOneWay(ra, fa), owB = isOneWay(rb, fb);
    if (owA || owB) {
      // Solid only for what comes down onto the surface from above; the rest passes for as long as
      // this contact lasts.
      b2Fixture* plat = owA ? fa : fb;
      b2Fixture* other = owA ? fb : fa;
      b2Vec2 vRel = other->GetBody()->GetLinearVelocity() - plat->GetBody()->GetLinearVelocity();
      float top = -1e30f;
      for (int i = 0; i < plat->GetShape()->GetChildCount(); ++i)
        top = std::max(top, plat->GetAABB(i).upperBound.y);
      float bottom = 1e30f;
      for (int i = 0; i < other->GetShape()->GetChildCount(); ++i)
        bottom = std::min(bottom, other->GetAABB(i).lowerBound.y);
      float tolerance = kOneWayTolerance * kB2Scale + std::max(0.f, -vRel.y) * dt;
      bool fromAbove = vRel.y <= kOneWayRiseSpeed * kB2Scale && bottom >= top - tolerance;
      if (!fromAbove || (owA && owB)) {
        passing.insert(contact);
        return;
      }
    }
  }
  bool created = false;
  PairRec& p = pairFor(ra, rb, trigger, contact, created);
  ++p.boxCount;
  p.contacts.push_back(contact);
  p.orphan = false;
  (void)created;
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
  if (!passing.empty() && passing.count(contact)) contact->SetEnabled(false);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  if (passing.erase(contact)) return;
  ColliderRec* ra = recOf(contact->GetFixtureA());
  ColliderRec* rb = recOf(contact->GetFixtureB());
  if (!ra || !rb) return;
  auto it = pairs.find(keyOf(ra->serial, rb->serial));
  if (it == pairs.end()) return;
  PairRec& p = it->second;
  auto c = std::find(p.contacts.begin(), p.contacts.end(), contact);
  if (c == p.contacts.end()) return;
  p.contacts.erase(c);
  --p.boxCount;
  if (p.boxCount > 0 || p.manual || p.staticTrigger) return;
  if (rebuilding) {
    p.orphan = true;
    anyOrphans = true;
  } else {
    erasePair(it, true);
  }
}

PairRec& PhysicsWorld::Impl::pairFor(ColliderRec* x, ColliderRec* y, bool trigger,
                                     b2Contact* contact, bool& created) {
  PairKey k = keyOf(x->serial, y->serial);
  auto it = pairs.find(k);
  created = it == pairs.end();
  if (!created) return it->second;
  PairRec& p = pairs[k];
  p.key = k;
  pairOrder.insert(std::lower_bound(pairOrder.begin(), pairOrder.end(), k, keyBefore), &p);
  p.a = x->serial < y->serial ? x : y;
  p.b = x->serial < y->serial ? y : x;
  p.trigger = trigger;
  p.enteredStep = stepIndex;
  ++p.a->pairCount;
  ++p.b->pairCount;
  queuePairEvent(GameObject::ContactPhase::Enter, p, contact);
  return p;
}

Vec2 PhysicsWorld::Impl::velocityOf(const ColliderRec& r) const {
  if (r.body && r.body->walking) return r.body->rb->velocity_;
  return r.body ? fromB2(r.body->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::Impl::queuePairEvent(GameObject::ContactPhase phase, const PairRec& p,
                                        b2Contact* contact) {
  ContactEvent e;
  e.phase = phase;
  e.trigger = p.trigger;
  e.a = p.a->collider;
  e.b = p.b->collider;
  e.ownerA = p.a->owner;
  e.ownerB = p.b->owner;
  e.relVelA = velocityOf(*p.b) - velocityOf(*p.a);
  if (contact && !p.trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; a's view wants it from b towards a.
    bool aIsA = recOf(contact->GetFixtureA()) == p.a;
    Vec2 n = dirFromB2(wm.normal) * (aIsA ? -1.f : 1.f);
    const b2Manifold* man = contact->GetManifold();
    for (int i = 0; i < man->pointCount; ++i)
      e.points.push_back({fromB2(wm.points[i]), n, wm.separations[i] / kB2Scale,
                          man->points[i].normalImpulse / kB2Scale});
  }
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::erasePair(std::map<PairKey, PairRec>::iterator it, bool exit) {
  PairRec& p = it->second;
  if (exit) queuePairEvent(GameObject::ContactPhase::Exit, p, nullptr);
  ++pairRemovals;
  --p.a->pairCount;
  --p.b->pairCount;
  auto at = std::lower_bound(pairOrder.begin(), pairOrder.end(), it->first, keyBefore);
  if (at != pairOrder.end() && *at == &p) pairOrder.erase(at);
  pairs.erase(it);
}

std::vector<PairKey> PhysicsWorld::Impl::pairKeysOf(const ColliderRec& r) const {
  // In key order. The pairs where it has the lower serial are one run of the map; the others are
  // looked for only when that run does not hold them all (a coin made before the hero has all its
  // pairs in its run, so thousands of coins go without a pass over every pair each).
  std::vector<PairKey> out;
  if (r.pairCount <= 0) return out;
  auto run = pairs.lower_bound({r.serial, 0});
  auto runEnd = pairs.lower_bound({r.serial + 1, 0});
  int inRun = 0;
  for (auto it = run; it != runEnd; ++it) ++inRun;
  if (inRun < r.pairCount)
    for (auto it = pairs.begin(); it != run; ++it)
      if (it->first.second == r.serial) out.push_back(it->first);
  for (auto it = run; it != runEnd; ++it) out.push_back(it->first);
  return out;
}

void PhysicsWorld::Impl::dropPairsOf(ColliderRec& r) {
  for (const PairKey& k : pairKeysOf(r)) {
    auto it = pairs.find(k);
    if (it == pairs.end()) continue;
    eraseKey(manualPairs, k);
    staticTriggerPairs.erase(k);
    erasePair(it, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Impl: fixtures

Rigidbody2D* PhysicsWorld::Impl::findOwner(Collider2D& c) const {
  return c.gameObject().getComponentInParent<Rigidbody2D>();
}

BodyRec* PhysicsWorld::Impl::targetBody(ColliderRec& r) {
  if (r.owner) {
    BodyRec* br = find(*r.owner);
    return br;  // null while the body is not registered (disabled)
  }
  if (!r.implicitBody) {
    GameObject& o = r.collider->gameObject();
    auto br = std::make_unique<BodyRec>();
    br->implicitOf = &r;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(o.position().xy());
    def.angle = o.rotation() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(br.get());
    if (r.collider->isTrigger()) {
      def.enabled = false;  // no broad-phase proxies: the trigger tree holds its boxes
      br->body = triggerWorld->CreateBody(&def);
    } else {
      br->body = world->CreateBody(&def);
    }
    br->version = o.transformVersion();
    r.implicitBody = std::move(br);
  }
  return r.implicitBody.get();
}

void PhysicsWorld::Impl::wakeAround(b2Body* body) {
  if (inTriggerWorld(body)) {
    // Box2D would wake the bodies in contact with it: the dynamic ones whose boxes overlap its
    // boxes and that may touch it.
    auto* br = reinterpret_cast<BodyRec*>(body->GetUserData().pointer);
    ColliderRec* r = br ? br->implicitOf : nullptr;
    if (!r) return;
    struct Waker : b2QueryCallback {
      const Impl* m;
      const ColliderRec* r;
      bool ReportFixture(b2Fixture* f) override {
        ColliderRec* other = recOf(f);
        if (f->GetBody()->GetType() == b2_dynamicBody && other && m->filterPair(*r, *other))
          f->GetBody()->SetAwake(true);
        return true;
      }
    } waker;
    waker.m = this;
    waker.r = r;
    for (auto& t : r->treeProxies) world->QueryAABB(&waker, triggerTree.GetFatAABB(t->id));
    return;
  }
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

b2AABB PhysicsWorld::Impl::fixtureBox(const b2Fixture* f, int child) const {
  if (!inTriggerWorld(f->GetBody())) return f->GetAABB(child);
  b2AABB box;  // no proxy to keep it: computed
  f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
  return box;
}

void PhysicsWorld::Impl::addTreeProxies(ColliderRec& r) {
  for (auto& fi : r.fixtures)
    for (int i = 0; i < fi.fixture->GetShape()->GetChildCount(); ++i) {
      auto t = std::make_unique<TreeProxy>();
      t->fixture = fi.fixture;
      t->child = i;
      t->id = triggerTree.CreateProxy(fixtureBox(fi.fixture, i), t.get());
      ++treeProxyCount;
      r.treeProxies.push_back(std::move(t));
    }
}

void PhysicsWorld::Impl::moveTreeProxies(ColliderRec& r, b2Vec2 displacement) {
  for (auto& t : r.treeProxies)
    triggerTree.MoveProxy(t->id, fixtureBox(t->fixture, t->child), displacement);
}

void PhysicsWorld::Impl::removeTreeProxies(ColliderRec& r) {
  for (auto& t : r.treeProxies) triggerTree.DestroyProxy(t->id);
  treeProxyCount -= r.treeProxies.size();
  r.treeProxies.clear();
}

void FixtureTree::add(TreeSlot& slot, const std::vector<FixtureInfo>& fixtures) {
  for (auto& fi : fixtures)
    for (int i = 0; i < fi.fixture->GetShape()->GetChildCount(); ++i) {
      auto t = std::make_unique<TreeProxy>();
      t->fixture = fi.fixture;
      t->child = i;
      b2AABB box;  // computed: a disabled body's fixtures have no broad-phase boxes to copy
      fi.fixture->GetShape()->ComputeAABB(&box, fi.fixture->GetBody()->GetTransform(), i);
      t->id = tree.CreateProxy(box, t.get());
      ++count;
      slot.proxies.push_back(std::move(t));
    }
  slot.pose = fixtures.front().fixture->GetBody()->GetTransform();
}

void FixtureTree::remove(TreeSlot& slot) {
  for (auto& t : slot.proxies) tree.DestroyProxy(t->id);
  count -= slot.proxies.size();
  slot.proxies.clear();
}

bool FixtureTree::follow(TreeSlot& slot) {
  const b2Transform& xf = slot.proxies.front()->fixture->GetBody()->GetTransform();
  if (xf.p == slot.pose.p && xf.q.s == slot.pose.q.s && xf.q.c == slot.pose.q.c) return false;
  const b2Vec2 displacement = xf.p - slot.pose.p;
  for (auto& t : slot.proxies) {
    b2AABB box;
    t->fixture->GetShape()->ComputeAABB(&box, xf, t->child);
    tree.MoveProxy(t->id, box, displacement);
  }
  slot.pose = xf;
  return true;
}

void FixtureTree::forget(TreeSlot& slot, const b2Fixture* fixture) {
  std::erase_if(slot.proxies, [&](const std::unique_ptr<TreeProxy>& t) {
    if (t->fixture != fixture) return false;
    tree.DestroyProxy(t->id);
    --count;
    return true;
  });
}

void PhysicsWorld::Impl::refreshTerrain() {
  terrainStale = false;
  staticSensors = 0;
  staticSolidsTag.clear();
  bool firstStaticSolid = true;
  for (auto& [id, rp] : colliders) {
    ColliderRec& r = *rp;
    const bool stepped = !r.fixtures.empty() && r.body && !inTriggerWorld(r.body->body);
    const bool wantTerrain = stepped && (layerBit(r.layer) & kTerrainLayers) != 0;
    const bool wantStatic = stepped && r.body->body->GetType() == b2_staticBody;
    if (wantStatic && r.collider->isTrigger()) {
      ++staticSensors;
    } else if (wantStatic) {
      const std::string& tag = r.collider->gameObject().tag();
      if (firstStaticSolid)
        staticSolidsTag = tag;
      else if (staticSolidsTag != tag)
        staticSolidsTag.clear();
      firstStaticSolid = false;
    }
    for (auto [want, tree, slot] : {std::tuple{wantTerrain, &terrainTree, &r.terrain},
                                    std::tuple{wantStatic, &staticTree, &r.statics}}) {
      bool changed = true;
      if (!want) {
        changed = !slot->proxies.empty();
        if (changed) tree->remove(*slot);
      } else if (slot->proxies.empty()) {
        tree->add(*slot, r.fixtures);
      } else {
        changed = tree->follow(*slot);
      }
      if (changed && tree == &terrainTree) ++walkingVersion;
    }
  }
}

void PhysicsWorld::Impl::releaseStaticTriggerPairs(ColliderRec& r, bool keepPairs) {
  // What Box2D does to the sensor contacts of a fixture it destroys: they end now, or, while
  // they are being rebuilt, wait for the next step to confirm them.
  if (r.pairCount <= 0 || staticTriggerPairs.empty()) return;
  for (const PairKey& k : pairKeysOf(r)) {
    auto it = pairs.find(k);
    if (it == pairs.end() || !it->second.staticTrigger) continue;
    staticTriggerPairs.erase(k);
    PairRec& p = it->second;
    p.staticTrigger = false;
    if (p.boxCount > 0 || p.manual) continue;
    if (keepPairs) {
      p.orphan = true;
      anyOrphans = true;
    } else {
      erasePair(it, true);
    }
  }
}

void PhysicsWorld::Impl::destroyFixtures(ColliderRec& r, bool keepPairs) {
  if (r.fixtures.empty()) return;
  ++walkingVersion;
  b2Body* body = r.fixtures.front().fixture->GetBody();
  wakeAround(body);
  removeTreeProxies(r);
  terrainTree.remove(r.terrain);
  staticTree.remove(r.statics);
  terrainStale = true;
  releaseStaticTriggerPairs(r, keepPairs);
  bool prev = rebuilding;
  rebuilding = keepPairs;
  std::vector<FixtureInfo> fx;
  fx.swap(r.fixtures);
  for (auto& f : fx) body->DestroyFixture(f.fixture);
  rebuilding = prev;
  r.geometryKey.clear();
  r.hasOneWay = false;
  r.hasLoop = false;
  if (BodyRec* br = reinterpret_cast<BodyRec*>(body->GetUserData().pointer)) br->massDirty = true;
}

void PhysicsWorld::Impl::buildFixtures(ColliderRec& r, BodyRec& target, const BodyGeometry& g) {
  Collider2D& c = *r.collider;
  b2FixtureDef fd;
  fd.friction = c.friction();
  fd.restitution = c.bounciness();
  fd.isSensor = c.isTrigger();
  fd.density = c.isTrigger() ? 0.f : 1.f;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  for (const BodyShape& s : g.shapes) {
    b2Fixture* f = nullptr;
    std::vector<b2Vec2> pts = s.points;
    switch (s.kind) {
      case ColliderShape::Kind::Polygon: {
        weld(pts, true);
        if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices ||
            std::abs(polygonArea(pts)) < 1e-6f)
          break;
        if (s.radius <= 0) {
          if (polygonArea(pts) < 0) std::reverse(pts.begin(), pts.end());
          std::vector<b2Vec2> inset = insetLeft(pts, kSkin);
          if (!inset.empty() && polygonArea(inset) > 1e-6f) pts.swap(inset);
        }
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(pts.size()));
        if (poly.m_count < 3) break;
        if (s.radius > 0) poly.m_radius = s.radius;  // the rounding is the skin
        fd.shape = &poly;
        f = target.body->CreateFixture(&fd);
        break;
      }
      case ColliderShape::Kind::Loop: {
        weld(pts, true);
        if (pts.size() < 3) break;
        if (std::vector<b2Vec2> inset = insetLeft(pts, kSkin); !inset.empty()) pts.swap(inset);
        b2ChainShape chain;
        chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        fd.shape = &chain;
        f = target.body->CreateFixture(&fd);
        break;
      }
      case ColliderShape::Kind::Edge: {
        if (pts.size() != 2 ||
            b2DistanceSquared(pts[0], pts[1]) < 4 * b2_linearSlop * b2_linearSlop)
          break;
        // The skin above a one-way surface is the surface.
        b2Vec2 e = pts[1] - pts[0];
        e.Normalize();
        b2Vec2 up(-e.y, e.x);
        b2EdgeShape edge;
        edge.SetTwoSided(pts[0] - kSkin * up, pts[1] - kSkin * up);
        fd.shape = &edge;
        f = target.body->CreateFixture(&fd);
        break;
      }
    }
    if (f) {
      r.fixtures.push_back({f, s.oneWay});
      r.hasOneWay = r.hasOneWay || s.oneWay;
      r.hasLoop = r.hasLoop || s.kind == ColliderShape::Kind::Loop;
    }
  }
  if (inTriggerWorld(target.body)) addTreeProxies(r);
  r.geometryKey = g.key;
  r.body = &target;
  target.massDirty = true;
  target.body->SetAwake(true);
}

void PhysicsWorld::Impl::syncCollider(ColliderRec& r) {
  Collider2D& c = *r.collider;
  GameObject& o = c.gameObject();
  bool moved = o.transformVersion() != r.version;
  if (moved || ownershipDirty) {
    Rigidbody2D* owner = findOwner(c);
    if (owner != r.owner) {
      r.owner = owner;
      r.shapeDirty = true;
      if (owner && r.implicitBody) {
        destroyFixtures(r, true);
        r.implicitBody->body->GetWorld()->DestroyBody(r.implicitBody->body);
        r.implicitBody.reset();
        r.body = nullptr;
      }
    }
  }
  if (o.layer() != r.layer) {
    ++walkingVersion;
    r.layer = o.layer();
    for (auto& f : r.fixtures) f.fixture->Refilter();
  }
  if (r.implicitBody && inTriggerWorld(r.implicitBody->body) != c.isTrigger()) {
    // Turned into a trigger or out of one: its body moves to the other world.
    destroyFixtures(r, r.keepPairsOnRebuild);
    r.implicitBody->body->GetWorld()->DestroyBody(r.implicitBody->body);
    r.implicitBody.reset();
    r.body = nullptr;
    r.shapeDirty = true;
  }
  BodyRec* target = targetBody(r);
  if (!target || !(inTriggerWorld(target->body) || target->body->IsEnabled()) ||
      !c.isActiveAndEnabled()) {
    if (!r.fixtures.empty()) destroyFixtures(r, false);
    r.body = nullptr;
    r.version = o.transformVersion();
    return;
  }
  if (target != r.body && !r.fixtures.empty()) destroyFixtures(r, true);
  bool implicit = target == r.implicitBody.get();
  if (implicit && moved) {
    b2Vec2 p = toB2(o.position().xy());
    float angle = o.rotation() * kDegToRad;
    const b2Transform& xf = target->body->GetTransform();
    if (!finite(p, angle)) {
      log::warn("physics: object '", o.name(), "' has a position that is not a number; ignored");
    } else if (b2DistanceSquared(p, xf.p) > kPoseTolerance ||
               std::abs(angle - xf.q.GetAngle()) > 1e-6f) {
      wakeAround(target->body);
      b2Vec2 displacement = p - xf.p;
      target->body->SetTransform(p, angle);
      moveTreeProxies(r, displacement);
      // Whatever it now overlaps wakes up.
      for (auto& f : r.fixtures)
        for (int i = 0; i < f.fixture->GetShape()->GetChildCount(); ++i) {
          struct Waker : b2QueryCallback {
            bool ReportFixture(b2Fixture* fx) override {
              fx->GetBody()->SetAwake(true);
              return true;
            }
          } waker;
          world->QueryAABB(&waker, fixtureBox(f.fixture, i));
        }
    }
  }
  if (moved || r.shapeDirty || r.body != target) {
    GameObject& frameObj = implicit ? o : target->rb->gameObject();
    Affine frame = poseAffine(frameObj.position().xy(), frameObj.rotation() * kDegToRad);
    Affine rel = frame.inverse() * o.worldMatrix();
    std::vector<ColliderShape> local;
    c.shapes(local);
    BodyGeometry g = makeGeometry(local, rel, c.isTrigger());
    if (r.body != target || r.shapeDirty || !sameKey(g.key, r.geometryKey)) {
      destroyFixtures(r, r.keepPairsOnRebuild);
      buildFixtures(r, *target, g);
    }
  }
  r.shapeDirty = false;
  r.keepPairsOnRebuild = true;
  r.version = o.transformVersion();
}

void PhysicsWorld::Impl::syncJoints() {
  for (auto& [id, jr] : joints) {
    HingeJoint2D& j = *jr.joint;
    bool want = j.isActiveAndEnabled() && !j.isDestroyed();
    if (!jr.dirty && (jr.b2joint != nullptr) == want) continue;
    if (jr.b2joint) {
      world->DestroyJoint(jr.b2joint);
      jr.b2joint = nullptr;
    }
    if (!want) {
      jr.dirty = false;
      continue;
    }
    Rigidbody2D* own = j.gameObject().getComponent<Rigidbody2D>();
    BodyRec* a = own ? find(*own) : nullptr;
    BodyRec* b = j.connected_ ? find(*j.connected_) : nullptr;
    if (!a || (j.connected_ && !b)) continue;  // stays dirty: made once both bodies exist
    b2Body* bodyB = b ? b->body : ground;
    if (bodyB == a->body) {
      jr.dirty = false;
      continue;
    }
    Vec2 worldAnchor = j.gameObject().transformPoint(j.anchor_);
    if (j.autoConnectedAnchor_)
      j.connectedAnchor_ =
          b ? j.connected_->gameObject().inverseTransformPoint(worldAnchor) : worldAnchor;
    Vec2 worldB =
        b ? j.connected_->gameObject().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
    b2RevoluteJointDef def;
    def.bodyA = a->body;
    def.bodyB = bodyB;
    def.localAnchorA = a->body->GetLocalPoint(toB2(worldAnchor));
    def.localAnchorB = bodyB->GetLocalPoint(toB2(worldB));
    def.referenceAngle = bodyB->GetAngle() - a->body->GetAngle();
    def.collideConnected = j.enableCollision_;
    def.enableLimit = j.useLimits_;
    def.lowerAngle = std::min(j.lowerAngle_, j.upperAngle_) * kDegToRad;
    def.upperAngle = std::max(j.lowerAngle_, j.upperAngle_) * kDegToRad;
    def.enableMotor = j.useMotor_;
    def.motorSpeed = j.motorSpeed_ * kDegToRad;
    def.maxMotorTorque = j.maxMotorTorque_ * kB2Scale * kB2Scale;
    jr.b2joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
    a->body->SetAwake(true);
    bodyB->SetAwake(true);
    jr.dirty = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Impl: the step

void PhysicsWorld::Impl::sync(bool forStep) {
  stale = false;
  // Components that left for another scene or are being destroyed.
  std::vector<Collider2D*> goneColliders;
  std::vector<Collider2D*> movedColliders;
  for (auto& [id, r] : colliders) {
    Collider2D& c = *r->collider;
    if (c.isDestroyed() || c.gameObject().isDestroyed())
      goneColliders.push_back(&c);
    else if (&c.gameObject().scene() != &scene)
      movedColliders.push_back(&c);
  }
  std::vector<Rigidbody2D*> goneBodies, movedBodies;
  for (auto& [id, b] : bodies) {
    Rigidbody2D& rb = *b->rb;
    if (rb.isDestroyed() || rb.gameObject().isDestroyed())
      goneBodies.push_back(&rb);
    else if (&rb.gameObject().scene() != &scene)
      movedBodies.push_back(&rb);
  }
  for (auto* c : goneColliders) removeCollider(*c, false);
  for (auto* b : goneBodies) removeBody(*b);
  for (auto* c : movedColliders) {
    removeCollider(*c, false);
    if (c->isActiveAndEnabled()) c->scene().extension<PhysicsWorld>().addCollider(*c);
  }
  for (auto* b : movedBodies) {
    removeBody(*b);
    if (b->isActiveAndEnabled()) b->scene().extension<PhysicsWorld>().addBody(*b);
  }

  if (ownershipDirty) {
    writeOrder.clear();
    for (auto& [id, b] : bodies) {
      b->depth = 0;
      for (GameObject* p = b->rb->gameObject().parent(); p; p = p->parent()) ++b->depth;
      writeOrder.push_back(b.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](BodyRec* x, BodyRec* y) { return x->depth < y->depth; });
  }

  // Bodies whose object was moved from outside the simulation.
  for (BodyRec* br : writeOrder) {
    GameObject& o = br->rb->gameObject();
    b2Body* b = br->body;
    bool changed = o.transformVersion() != br->version;
    if (b->GetType() == b2_kinematicBody && !br->walking) {
      if (forStep) trackTransform(*br, changed);  // queries leave the move to the step
      continue;
    }
    if (!changed) continue;
    b2Vec2 p = toB2(o.position().xy());
    float angle = o.rotation() * kDegToRad;
    br->version = o.transformVersion();
    if (!finite(p, angle)) {
      log::warn("physics: object '", o.name(), "' has a position that is not a number; ignored");
      b->SetAwake(true);  // a dynamic body then writes its good pose back
      continue;
    }
    if (b->GetType() == b2_dynamicBody || br->walking) {
      b->SetTransform(p, angle);
      b->SetAwake(true);
    } else {
      wakeAround(b);
      b->SetTransform(p, angle);
    }
    br->version = o.transformVersion();
  }

  for (auto& [id, r] : colliders) syncCollider(*r);
  ownershipDirty = false;
  for (auto& [id, b] : bodies)
    if (b->massDirty) updateMass(*b);
  syncJoints();
  terrainStale = true;
}

void PhysicsWorld::Impl::trackTransform(BodyRec& br, bool changed) {
  // The pose seen now was set by the last frame's update (tweens run after the physics steps),
  // at that frame's game time. The step aims at where the motion will be at its end, so that
  // a tween at 60 frames a second gives a steady velocity over steps at 50 a second.
  GameObject& o = br.rb->gameObject();
  b2Body* b = br.body;
  const Time& t = scene.engine().time();
  double frameDt = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * std::max(0.f, t.timeScale);
  double seenAt = t.time - frameDt;
  if (changed && !finite(toB2(o.position().xy()), o.rotation())) {
    log::warn("physics: object '", o.name(), "' has a position that is not a number; ignored");
    br.version = o.transformVersion();
    changed = false;
  }
  if (changed) {
    Vec2 p = o.position().xy();
    float a = o.rotation() * kDegToRad;
    if (br.tracking && seenAt > br.seenTime + 1e-9) {
      float span = static_cast<float>(seenAt - br.seenTime);
      br.rate = (p - br.seenPos) / span;
      br.angularRate = wrapRadians(a - br.seenAngle) / span;
    } else if (!br.tracking) {
      br.rate = {};
      br.angularRate = 0;
    }
    br.seenPos = p;
    br.seenAngle = a;
    br.seenTime = seenAt;
    br.tracking = true;
    br.version = o.transformVersion();
  } else if (br.tracking && seenAt > br.seenTime + 1e-9) {
    br.rate = {};  // a frame went by without a move: it has stopped
    br.angularRate = 0;
    br.seenTime = seenAt;
  }
  if (!br.tracking) return;
  float ahead = static_cast<float>(std::clamp(t.fixedTime + dt - br.seenTime, 0.0, 0.1));
  b2Vec2 target = toB2(br.seenPos + br.rate * ahead);
  float targetAngle = br.seenAngle + br.angularRate * ahead;
  b2Vec2 d = target - b->GetPosition();
  float da = wrapRadians(targetAngle - b->GetAngle());
  if (d.Length() / dt > kTeleportSpeed * kB2Scale) {
    b->SetTransform(toB2(br.seenPos), br.seenAngle);
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
    br.rate = {};
    br.angularRate = 0;
    return;
  }
  if (br.rate == Vec2{} && br.angularRate == 0 && d.LengthSquared() < 1e-6f &&
      std::abs(da) < 1e-5f) {
    b->SetTransform(toB2(br.seenPos), br.seenAngle);
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
    br.tracking = false;  // arrived and still: its own velocity rules again
    return;
  }
  b->SetLinearVelocity((1.f / dt) * d);
  b->SetAngularVelocity(da / dt);
}

void PhysicsWorld::Impl::writeBack() {
  for (BodyRec* br : writeOrder) {
    b2Body* b = br->body;
    if (br->tracking) continue;  // its object leads
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    if (b->GetType() == b2_dynamicBody && !b->IsAwake()) continue;
    GameObject& o = br->rb->gameObject();
    Vec3 cur = o.position();
    Vec2 p = fromB2(b->GetPosition());
    // Written as "not close" so that a pose that is not a number is replaced too.
    bool posChanged =
        !(std::abs(p.x - cur.x) <= kPoseTolerance && std::abs(p.y - cur.y) <= kPoseTolerance);
    float angleDeg = b->GetAngle() * kRadToDeg;
    float curRot = o.rotation();
    float dRot = std::remainder(angleDeg - curRot, 360.f);
    if (posChanged) o.setPosition({p.x, p.y, cur.z});
    if (std::abs(dRot) > 1e-4f) {
      // A mirrored object turns the other way for the same change of its local angle.
      float s = o.worldMatrix().mirrored() ? -1.f : 1.f;
      o.setLocalRotation(o.localRotation() + s * dRot);
    }
    br->version = o.transformVersion();
  }
  // Colliders on written bodies (and their children) moved with them.
  for (auto& [id, r] : colliders)
    if (r->body && r->body->rb && !r->shapeDirty) {
      GameObject& bo = r->body->rb->gameObject();
      if (bo.transformVersion() == r->body->version)
        r->version = r->collider->gameObject().transformVersion();
    }
}

namespace {

// A box shape of a body that does not turn: its core's bounds.
bool uprightBox(const b2Fixture& f, const b2Transform& xf, b2AABB& core) {
  if (xf.q.s != 0 || xf.q.c != 1 || f.GetType() != b2Shape::e_polygon) return false;
  const auto& poly = static_cast<const b2PolygonShape&>(*f.GetShape());
  if (poly.m_count != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (poly.m_normals[i].x != 0 && poly.m_normals[i].y != 0) return false;
  core.lowerBound = core.upperBound = poly.m_vertices[0];
  for (int i = 1; i < 4; ++i) {
    core.lowerBound = b2Min(core.lowerBound, poly.m_vertices[i]);
    core.upperBound = b2Max(core.upperBound, poly.m_vertices[i]);
  }
  core.lowerBound += xf.p;
  core.upperBound += xf.p;
  return true;
}

// Box2D's overlap test (the shapes with their skins touch), worked out directly for two upright
// boxes, the usual case of the walkers' bodies and sensors.
bool coresOverlap(const b2AABB& ca, float ra, const b2AABB& cb, float rb) {
  const float gx =
      std::max({0.f, ca.lowerBound.x - cb.upperBound.x, cb.lowerBound.x - ca.upperBound.x});
  const float gy =
      std::max({0.f, ca.lowerBound.y - cb.upperBound.y, cb.lowerBound.y - ca.upperBound.y});
  const float reach = ra + rb + 10.f * b2_epsilon;
  return gx * gx + gy * gy < reach * reach;
}

bool shapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
  const b2Transform& xa = a.GetBody()->GetTransform();
  const b2Transform& xb = b.GetBody()->GetTransform();
  b2AABB ca, cb;
  if (uprightBox(a, xa, ca) && uprightBox(b, xb, cb))
    return coresOverlap(ca, a.GetShape()->m_radius, cb, b.GetShape()->m_radius);
  return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, xa, xb);
}

}  // namespace

void PhysicsWorld::Impl::detectManualPairs() {
  // Box2D makes contacts only where a dynamic body takes part; triggers on kinematic bodies
  // against static or kinematic colliders are found here: kinematic against kinematic by a sweep
  // along x over their boxes, kinematic against static through the trees of static fixtures and
  // static triggers.
  if (terrainStale) refreshTerrain();
  kinematicBoxes.clear();
  overlapsNow.clear();
  for (auto& [id, br] : bodies) {
    b2Body* body = br->body;
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderRec* rf = recOf(f);
      if (!rf) continue;
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        const b2AABB& box = f->GetAABB(i);
        KinematicBox k{box.lowerBound.x, box.upperBound.x, box, f, i, rf, false, {}};
        k.upright = uprightBox(*f, body->GetTransform(), k.core);
        kinematicBoxes.push_back(k);
      }
    }
  }
  if (kinematicBoxes.empty() && manualPairs.empty()) return;
  // Bodies keep their order from step to step and move little: the list is nearly sorted, which
  // an insertion sort takes in one pass; one that has to move too much leaves it to std::sort.
  auto before = [](const KinematicBox& x, const KinematicBox& y) {
    return x.lowerX < y.lowerX || (x.lowerX == y.lowerX && x.rec->serial < y.rec->serial);
  };
  size_t shifts = 0;
  const size_t shiftLimit = 8 * kinematicBoxes.size();
  for (size_t i = 1; i < kinematicBoxes.size() && shifts <= shiftLimit; ++i) {
    KinematicBox k = kinematicBoxes[i];
    size_t j = i;
    for (; j > 0 && before(k, kinematicBoxes[j - 1]) && shifts <= shiftLimit; --j, ++shifts)
      kinematicBoxes[j] = kinematicBoxes[j - 1];
    kinematicBoxes[j] = k;
  }
  if (shifts > shiftLimit) std::sort(kinematicBoxes.begin(), kinematicBoxes.end(), before);
  // A pair enters the list when one side is a sensor, their filters let them meet and their
  // shapes overlap (worked out from the cores of two upright kinematic boxes).
  auto consider = [&](const KinematicBox& k, const b2Fixture& g, int j, ColliderRec* rg,
                      const KinematicBox* o) {
    if (!k.fixture->IsSensor() && !g.IsSensor()) return;
    if (!rg || !filterPair(*k.rec, *rg)) return;
    const bool overlap =
        o && k.upright && o->upright
            ? coresOverlap(k.core, k.fixture->GetShape()->m_radius, o->core, g.GetShape()->m_radius)
            : shapesOverlap(*k.fixture, k.child, g, j);
    if (overlap) overlapsNow.push_back(keyOf(k.rec->serial, rg->serial));
  };
  for (size_t i = 0; i < kinematicBoxes.size(); ++i) {
    const KinematicBox& k = kinematicBoxes[i];
    for (size_t j = i + 1; j < kinematicBoxes.size() && kinematicBoxes[j].lowerX <= k.upperX; ++j) {
      const KinematicBox& o = kinematicBoxes[j];
      if (o.fixture->GetBody() == k.fixture->GetBody()) continue;
      if (o.box.lowerBound.y > k.box.upperBound.y || k.box.lowerBound.y > o.box.upperBound.y)
        continue;
      consider(k, *o.fixture, o.child, o.rec, &o);
    }
    const auto meetStatic = [&](const TreeProxy& t) {
      consider(k, *t.fixture, t.child, recOf(t.fixture), nullptr);
      return true;
    };
    // A solid fixture meets only the static triggers among the static fixtures, and a sensor
    // that skips the static solids' one tag only those triggers.
    const std::string& skipped = k.rec->collider->skippedStaticSolidsTag();
    const bool skipsStaticSolids = !skipped.empty() && skipped == staticSolidsTag;
    if (staticSensors > 0 || (k.fixture->IsSensor() && !skipsStaticSolids))
      staticTree.query(k.box, meetStatic);
    queryTriggerTree(k.box, meetStatic);
  }
  std::sort(overlapsNow.begin(), overlapsNow.end());
  overlapsNow.erase(std::unique(overlapsNow.begin(), overlapsNow.end()), overlapsNow.end());
  // Both lists in key order: what is new enters, what is gone exits.
  auto was = manualPairs.begin();
  for (const PairKey& k : overlapsNow) {
    while (was != manualPairs.end() && *was < k) ++was;
    if (was != manualPairs.end() && *was == k) continue;
    auto ita = colliders.find(k.first);
    auto itb = colliders.find(k.second);
    if (ita == colliders.end() || itb == colliders.end()) continue;
    bool created = false;
    PairRec& p = pairFor(ita->second.get(), itb->second.get(), true, nullptr, created);
    p.manual = true;
    p.orphan = false;
  }
  auto now = overlapsNow.begin();
  for (const PairKey& k : manualPairs) {
    while (now != overlapsNow.end() && *now < k) ++now;
    if (now != overlapsNow.end() && *now == k) continue;
    auto it = pairs.find(k);
    if (it == pairs.end()) continue;
    it->second.manual = false;
    if (it->second.boxCount == 0 && !it->second.orphan && !it->second.staticTrigger)
      erasePair(it, true);
  }
  manualPairs.swap(overlapsNow);
}

void PhysicsWorld::Impl::detectStaticTriggerPairs() {
  if (treeProxyCount == 0 && staticTriggerPairs.empty()) return;
  // As Box2D's sensor contacts: at the start of the step, an awake dynamic body touches a static
  // trigger when their shapes overlap and the pair may collide; a sleeping one keeps what it
  // touched.
  std::set<PairKey> now;
  for (auto& [id, br] : bodies) {
    b2Body* body = br->body;
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderRec* rf = recOf(f);
      if (!rf) continue;
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
        queryTriggerTree(box, [&](const TreeProxy& t) {
          ColliderRec* rg = recOf(t.fixture);
          if (rg && filterPair(*rf, *rg) &&
              b2TestOverlap(f->GetShape(), i, t.fixture->GetShape(), t.child, body->GetTransform(),
                            t.fixture->GetBody()->GetTransform()))
            now.insert(keyOf(rf->serial, rg->serial));
          return true;
        });
      }
    }
  }
  // Box2D goes through its contacts newest first: a trigger just reached begins before the one
  // being left ends.
  for (const PairKey& k : now) {
    if (staticTriggerPairs.count(k)) continue;
    auto ita = colliders.find(k.first);
    auto itb = colliders.find(k.second);
    if (ita == colliders.end() || itb == colliders.end()) continue;
    bool created = false;
    PairRec& p = pairFor(ita->second.get(), itb->second.get(), true, nullptr, created);
    p.staticTrigger = true;
    p.orphan = false;
  }
  std::vector<PairKey> asleep;
  for (const PairKey& k : staticTriggerPairs) {
    if (now.count(k)) continue;
    auto it = pairs.find(k);
    if (it == pairs.end()) continue;
    PairRec& p = it->second;
    // The side on a body of the stepped world is the dynamic one.
    ColliderRec* mover = p.a->body && !inTriggerWorld(p.a->body->body) ? p.a : p.b;
    b2Body* body = mover->body ? mover->body->body : nullptr;
    if (body && body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->IsAwake() &&
        filterPair(*p.a, *p.b)) {
      asleep.push_back(k);  // Box2D does not look at a sleeping body's contacts
      continue;
    }
    p.staticTrigger = false;
    if (p.boxCount == 0 && !p.manual && !p.orphan) erasePair(it, true);
  }
  for (const PairKey& k : asleep) now.insert(k);
  staticTriggerPairs.swap(now);
}

void PhysicsWorld::Impl::resolveOrphans() {
  if (!anyOrphans) return;
  anyOrphans = false;
  for (auto it = pairs.begin(); it != pairs.end();) {
    auto next = std::next(it);
    PairRec& p = it->second;
    if (p.orphan) {
      if (p.boxCount > 0 || p.manual || p.staticTrigger)
        p.orphan = false;
      else
        erasePair(it, true);
    }
    it = next;
  }
}

void PhysicsWorld::Impl::fillCollision(Collision2D& out, const ContactEvent& e, bool sideA) {
  out.own = sideA ? e.a : e.b;
  out.other = sideA ? e.b : e.a;
  out.otherRigidbody = sideA ? e.ownerB : e.ownerA;
  float s = sideA ? 1.f : -1.f;
  out.relativeVelocity = e.relVelA * s;
  out.contacts.clear();
  for (auto pt : e.points) {
    pt.normal = pt.normal * s;
    out.contacts.push_back(pt);
  }
  out.normal = out.contacts.empty() ? Vec2{} : out.contacts.front().normal;
}

void PhysicsWorld::Impl::fillStay(Collision2D& out, const PairRec& p) {
  // From a's side; flipped for b's.
  out.own = p.a->collider;
  out.other = p.b->collider;
  out.otherRigidbody = p.b->owner;
  out.relativeVelocity = velocityOf(*p.b) - velocityOf(*p.a);
  out.contacts.clear();
  for (b2Contact* c : p.contacts) {
    const b2Manifold* man = c->GetManifold();
    if (man->pointCount == 0) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    bool aIsA = recOf(c->GetFixtureA()) == p.a;
    Vec2 n = dirFromB2(wm.normal) * (aIsA ? -1.f : 1.f);
    for (int i = 0; i < man->pointCount; ++i)
      out.contacts.push_back({fromB2(wm.points[i]), n, wm.separations[i] / kB2Scale,
                              man->points[i].normalImpulse / kB2Scale});
  }
  out.normal = out.contacts.empty() ? Vec2{} : out.contacts.front().normal;
}

void PhysicsWorld::Impl::deliverEvent(const ContactEvent& e) {
  Collision2D& col = scratch;
  for (int side = 0; side < 2; ++side) {
    Collider2D* own = side == 0 ? e.a : e.b;
    Collider2D* other = side == 0 ? e.b : e.a;
    if (own->gameObject().isDestroyed()) continue;
    if (e.trigger) {
      own->gameObject().sendTrigger(e.phase, *other);
    } else {
      fillCollision(col, e, side == 0);
      own->gameObject().sendCollision(e.phase, col);
    }
  }
}

void PhysicsWorld::Impl::deliver() {
  // Callbacks may queue more (exits of what they disable): those follow in the same pass.
  for (size_t i = 0; i < events.size(); ++i) {
    ContactEvent e = events[i];
    deliverEvent(e);
  }
  events.clear();
}

void PhysicsWorld::Impl::deliverStays() {
  // The pairs to visit, gathered in one pass in key order; a pair reached through its record
  // unless a callback has ended some pair since (then it is looked up again). Pairs neither of
  // whose objects listens to stays are left out: most pairs of a crowd (bodies on the ground).
  stayList.clear();
  for (PairRec* p : pairOrder) {
    if (p->orphan || p->enteredStep == stepIndex) continue;
    const bool trigger = p->trigger;
    if (!p->a->collider->gameObject().hearsStay(trigger) &&
        !p->b->collider->gameObject().hearsStay(trigger))
      continue;
    stayList.push_back({p->key, p});
  }
  const uint64_t gathered = pairRemovals;
  Collision2D& col = scratch;
  for (auto [k, rec] : stayList) {
    PairRec* p = rec;
    if (pairRemovals != gathered) {
      auto it = pairs.find(k);
      if (it == pairs.end() || it->second.orphan) continue;  // ended in an earlier callback
      p = &it->second;
    } else if (p->orphan) {
      continue;
    }
    uint64_t removals = pairRemovals;
    Collider2D* a = p->a->collider;
    Collider2D* b = p->b->collider;
    bool trigger = p->trigger;
    bool filled = false;
    if (!a->gameObject().isDestroyed() && a->gameObject().hearsStay(trigger)) {
      if (trigger) {
        a->gameObject().sendTrigger(GameObject::ContactPhase::Stay, *b);
      } else {
        fillStay(col, *p);
        filled = true;
        a->gameObject().sendCollision(GameObject::ContactPhase::Stay, col);
      }
    }
    if (removals != pairRemovals) {
      auto it = pairs.find(k);
      if (it == pairs.end() || it->second.orphan) continue;
      p = &it->second;
      filled = false;
    }
    if (b->gameObject().isDestroyed() || !b->gameObject().hearsStay(trigger)) continue;
    if (trigger) {
      b->gameObject().sendTrigger(GameObject::ContactPhase::Stay, *a);
    } else {
      if (!filled) fillStay(col, *p);
      // b's view: the same contact turned around.
      col.own = b;
      col.other = a;
      col.otherRigidbody = p->a->owner;
      col.relativeVelocity = col.relativeVelocity * -1.f;
      for (auto& pt : col.contacts) pt.normal = pt.normal * -1.f;
      col.normal = col.normal * -1.f;
      b->gameObject().sendCollision(GameObject::ContactPhase::Stay, col);
    }
  }
}

void PhysicsWorld::Impl::moveWalkers() {
  for (auto& [id, br] : bodies)
    if (br->walking) WalkingMotion::step(*this, *br, dt);
}

void PhysicsWorld::Impl::step(float stepDt) {
  if (stepDt <= 0) return;
  dt = stepDt;
  ++stepIndex;
  const PhysicsSettings& s = Physics2D::settings();
  world->SetGravity(toB2(s.gravity));
  world->SetAllowSleeping(s.allowSleeping);
  sync(true);

  // Frozen axes keep their coordinate through the simulation.
  struct Frozen {
    b2Body* body;
    bool x, y;
    b2Vec2 p;
  };
  std::vector<Frozen> frozen;
  for (auto& [id, br] : bodies) {
    Rigidbody2D& rb = *br->rb;
    if ((rb.freezeX_ || rb.freezeY_) && br->body->GetType() == b2_dynamicBody) {
      b2Vec2 v = br->body->GetLinearVelocity();
      if (rb.freezeX_) v.x = 0;
      if (rb.freezeY_) v.y = 0;
      br->body->SetLinearVelocity(v);
      frozen.push_back({br->body, rb.freezeX_, rb.freezeY_, br->body->GetPosition()});
    }
  }

  moveWalkers();
  detectStaticTriggerPairs();
  inStep = true;
  world->Step(dt, std::max(1, s.velocityIterations), std::max(1, s.positionIterations));
  inStep = false;
  terrainStale = true;

  for (auto& f : frozen) {
    b2Vec2 p = f.body->GetPosition();
    b2Vec2 v = f.body->GetLinearVelocity();
    if (f.x) p.x = f.p.x, v.x = 0;
    if (f.y) p.y = f.p.y, v.y = 0;
    if (p != f.body->GetPosition()) f.body->SetTransform(p, f.body->GetAngle());
    f.body->SetLinearVelocity(v);
  }

  writeBack();
  detectManualPairs();
  resolveOrphans();
  stale = true;
  deliver();
  deliverStays();
  while (!events.empty()) deliver();  // exits of what stay callbacks switched off
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {
struct RayCollector : b2RayCastCallback {
  LayerMask mask;
  bool all;
  bool hitTriggers;
  float length;                         // ours
  float b2Length;                       // Box2D's
  b2Vec2 dir;                           // unit
  std::vector<RaycastHit2D> hits;       // every hit (all)
  std::optional<RaycastHit2D> nearest;  // the closest so far (not all)
  float bestFraction = 1;               // Box2D's fraction of the closest hit so far
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    ColliderRec* r = PhysicsWorld::Impl::recOf(f);
    if (!r) return -1;
    if (f->IsSensor() && !hitTriggers) return -1;
    if (!(mask & layerBit(r->collider->gameObject().layer()))) return -1;
    // Box2D hits the core of a shape; its surface is the skin around it (see kSkin).
    float cosine = std::max(0.05f, -b2Dot(dir, n));
    float back = std::min(fraction * b2Length, kSkin / cosine);
    RaycastHit2D h;
    h.collider = r->collider;
    h.rigidbody = r->owner;
    h.point = fromB2(p - back * dir);
    h.normal = dirFromB2(n);
    h.fraction = fraction - back / b2Length;
    h.distance = h.fraction * length;
    if (all) {
      hits.push_back(h);
      return 1;
    }
    nearest = h;
    bestFraction = fraction;
    return fraction;
  }
};
}  // namespace

namespace {

// Whether a ray of this collector would drop what it hit of this fixture anyway: such fixtures
// are passed before their shapes are cast (the ray goes on unclipped either way, so the answer
// is the same).
bool rayPasses(const RayCollector& cb, const b2Fixture* f) {
  const ColliderRec* r = PhysicsWorld::Impl::recOf(f);
  if (!r) return true;
  if (f->IsSensor() && !cb.hitTriggers) return true;
  return !(cb.mask & layerBit(r->collider->gameObject().layer()));
}

// One fixture child met by a tree's ray cast, as Box2D's world cast reports it.
float castChild(RayCollector& cb, b2Fixture* f, int child, const b2RayCastInput& input) {
  if (rayPasses(cb, f)) return input.maxFraction;
  b2RayCastOutput out;
  if (!f->RayCast(&out, input, child)) return input.maxFraction;
  b2Vec2 point = (1.f - out.fraction) * input.p1 + out.fraction * input.p2;
  return cb.ReportFixture(f, point, out.normal, out.fraction);
}

// A tree of TreeProxy boxes (the static triggers' or the terrain's), cast through as Box2D casts
// through its own: each hit reported to the collector, which clips the ray (or not, when it
// wants every hit).
void rayCastTree(const b2DynamicTree& tree, RayCollector& cb, b2Vec2 p1, b2Vec2 p2,
                 bool enabledOnly) {
  struct Wrapper {
    const b2DynamicTree* tree;
    RayCollector* cb;
    bool enabledOnly;
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
      const auto* t = static_cast<const TreeProxy*>(tree->GetUserData(id));
      // A disabled body keeps its fixtures but has left the broad phase.
      if (enabledOnly && !t->fixture->GetBody()->IsEnabled()) return input.maxFraction;
      return castChild(*cb, t->fixture, t->child, input);
    }
  } wrapper{&tree, &cb, enabledOnly};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  // A closest-hit cast only looks for what is nearer than what an earlier cast found.
  input.maxFraction = !cb.all && cb.nearest ? cb.bestFraction : 1.f;
  tree.RayCast(&wrapper, input);
}

// The stepped world: its terrain tree when the ray looks at nothing but terrain, else the broad
// phase (the traversal b2World::RayCast makes), then the static triggers.
void rayCastWorld(PhysicsWorld::Impl& m, RayCollector& cb, b2Vec2 p1, b2Vec2 p2) {
  if ((cb.mask & ~kTerrainLayers) == 0) {
    if (m.terrainStale) m.refreshTerrain();
    if (m.terrainTree.count > 0) rayCastTree(m.terrainTree.tree, cb, p1, p2, true);
  } else {
    const b2BroadPhase& bp = m.world->GetContactManager().m_broadPhase;
    struct Wrapper {
      const b2BroadPhase* bp;
      RayCollector* cb;
      float RayCastCallback(const b2RayCastInput& input, int32 id) {
        auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
        return castChild(*cb, proxy->fixture, proxy->childIndex, input);
      }
    } wrapper{&bp, &cb};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.f;
    bp.RayCast(&wrapper, input);
  }
  if (m.treeProxyCount > 0 && cb.hitTriggers) rayCastTree(m.triggerTree, cb, p1, p2, false);
}

}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  LayerMask mask) {
  Impl& m = *impl_;
  m.syncIfStale();
  Vec2 d = direction.normalized();
  if (d == Vec2{} || !(distance > 0)) return std::nullopt;
  distance = std::min(distance, 1e5f);
  RayCollector cb;
  cb.mask = mask;
  cb.all = false;
  cb.hitTriggers = Physics2D::settings().queriesHitTriggers;
  cb.length = distance;
  cb.b2Length = distance * kB2Scale;
  cb.dir = b2Vec2(d.x, d.y);
  rayCastWorld(m, cb, toB2(origin), toB2(origin + d * distance));
  return cb.nearest;
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask mask) {
  Impl& m = *impl_;
  m.syncIfStale();
  Vec2 d = direction.normalized();
  if (d == Vec2{} || !(distance > 0)) return {};
  distance = std::min(distance, 1e5f);
  RayCollector cb;
  cb.mask = mask;
  cb.all = true;
  cb.hitTriggers = Physics2D::settings().queriesHitTriggers;
  cb.length = distance;
  cb.b2Length = distance * kB2Scale;
  cb.dir = b2Vec2(d.x, d.y);
  rayCastWorld(m, cb, toB2(origin), toB2(origin + d * distance));
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](auto& x, auto& y) { return x.fraction < y.fraction; });
  return cb.hits;
}

bool PhysicsWorld::Impl::pointInLoops(const b2Fixture* f, b2Vec2 worldPoint) const {
  if (f->GetType() != b2Shape::e_chain) return false;
  auto* ch = static_cast<const b2ChainShape*>(f->GetShape());
  b2Vec2 p = b2MulT(f->GetBody()->GetTransform(), worldPoint);
  bool inside = false;
  for (int i = 0; i + 1 < ch->m_count; ++i) {
    const b2Vec2& u = ch->m_vertices[i];
    const b2Vec2& v = ch->m_vertices[i + 1];
    if ((u.y > p.y) != (v.y > p.y) && p.x < u.x + (v.x - u.x) * (p.y - u.y) / (v.y - u.y))
      inside = !inside;
  }
  return inside;
}

namespace {
struct OverlapCollector : b2QueryCallback {
  const PhysicsWorld::Impl* m;
  LayerMask mask;
  bool hitTriggers;
  const b2Shape* shape = nullptr;  // null: a point test
  b2Transform xf;
  b2Vec2 point;
  std::map<uint64_t, Collider2D*> found;  // by serial: a fixed order
  bool ReportFixture(b2Fixture* f) override {
    ColliderRec* r = PhysicsWorld::Impl::recOf(f);
    if (!r || found.count(r->serial)) return true;
    if (f->IsSensor() && !hitTriggers) return true;
    if (!(mask & layerBit(r->collider->gameObject().layer()))) return true;
    bool hit = false;
    if (!shape) {
      hit = f->TestPoint(point);
    } else {
      for (int i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
        hit = b2TestOverlap(shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform());
    }
    if (hit) found[r->serial] = r->collider;
    return true;
  }
  // The static triggers, which are not in the world's broad phase.
  void triggers(const b2AABB& box) {
    if (!hitTriggers) return;
    m->queryTriggerTree(box, [&](const TreeProxy& t) { return ReportFixture(t.fixture); });
  }
  // The inside of a solid outline is far from its edges, where the broad phase looks: those few
  // colliders are tested directly.
  void interiors() {
    for (auto& [id, r] : m->colliders) {
      if (!r->hasLoop || found.count(id)) continue;
      if (!(mask & layerBit(r->collider->gameObject().layer()))) continue;
      for (auto& fi : r->fixtures) {
        if (fi.fixture->IsSensor() && !hitTriggers) continue;
        if (m->pointInLoops(fi.fixture, shape ? xf.p : point)) {
          found[id] = r->collider;
          break;
        }
      }
    }
  }
};
}  // namespace

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) {
  Impl& m = *impl_;
  m.syncIfStale();
  OverlapCollector cb;
  cb.m = &m;
  cb.mask = mask;
  cb.hitTriggers = Physics2D::settings().queriesHitTriggers;
  cb.point = toB2(point);
  b2AABB box;
  box.lowerBound = toB2(point - Vec2{1e-3f, 1e-3f});
  box.upperBound = toB2(point + Vec2{1e-3f, 1e-3f});
  m.world->QueryAABB(&cb, box);
  cb.triggers(box);
  cb.interiors();
  return cb.found.empty() ? nullptr : cb.found.begin()->second;
}

namespace {
std::vector<Collider2D*> overlapShape(PhysicsWorld::Impl& m, const b2Shape& shape,
                                      const b2Transform& xf, LayerMask mask) {
  m.syncIfStale();
  OverlapCollector cb;
  cb.m = &m;
  cb.mask = mask;
  cb.hitTriggers = Physics2D::settings().queriesHitTriggers;
  cb.shape = &shape;
  cb.xf = xf;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  m.world->QueryAABB(&cb, box);
  cb.triggers(box);
  cb.interiors();
  std::vector<Collider2D*> out;
  for (auto& [id, c] : cb.found) out.push_back(c);
  return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angle,
                                                  LayerMask mask) {
  if (size.x <= 0 || size.y <= 0) return {};
  b2PolygonShape box;
  // Less the skin Box2D puts around the query box.
  box.SetAsBox(std::max(size.x / 2 * kB2Scale - kSkin, kSkin),
               std::max(size.y / 2 * kB2Scale - kSkin, kSkin));
  b2Transform xf(toB2(center), b2Rot(angle * kDegToRad));
  return overlapShape(*impl_, box, xf, mask);
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  if (radius <= 0) return {};
  b2CircleShape circle;
  circle.m_radius = radius * kB2Scale;
  b2Transform xf(toB2(center), b2Rot(0));
  return overlapShape(*impl_, circle, xf, mask);
}

}  // namespace engine
