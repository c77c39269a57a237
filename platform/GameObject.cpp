/*
 * Keeps the object tree, its poses and its active state, and passes messages and contacts on to
 * components. Transform setters only mark a subtree dirty; worldMatrix() recomputes on demand,
 * going up through dirty parents. Active state is cached per object and pushed down the tree,
 * waking or stopping components through the scene on the way. Callbacks may change the lists being
 * walked, so the walks that call them go over copies.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {
namespace {
uint64_t nextObjectId() {
  // Ids start at 1 and are shared by all scenes of the process. The counter is not atomic, so
  // objects must be created on one thread.
  static uint64_t id = 0;
  return ++id;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), id_(nextObjectId()), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  forgetStayListeners();
  scene_->registerComponent(c);
  // While a template is still being built the object is not live, and its components are
  // registered but not activated yet.
  if (live_ && activeInHierarchy_ && !destroyed_) scene_->activate(c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent this changes nothing but activeSelf_; the object follows once the
  // parent becomes active.
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Ends the descent where nothing changes: a child switched off by its own flag stays off, with
  // its whole subtree, when the parent comes back.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (live_ && !destroyed_) {
    for (auto* c : componentSnapshot()) {
      if (c->destroyed_) continue;
      if (now) {
        scene_->activate(*c);
      } else {
        scene_->deactivate(*c);
        // Coroutines end here for good; activating the object again does not resume them.
        scene_->scheduler().stopAll(*c);
      }
    }
  }
  // The callbacks above and below may add or move children, which would break a direct walk over
  // children_.
  std::vector<GameObject*> kids;
  for (auto& ch : children_) kids.push_back(ch.get());
  // Passes the member and not `now`, because a callback may have switched this object again in the
  // meantime.
  for (auto* ch : kids) ch->updateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::markTransformDirty() {
  worldDirty_ = true;
  ++transformVersion_;
  // Goes on into children that are already dirty, since their transformVersion_ has to rise on
  // every change.
  for (auto& ch : children_) ch->markTransformDirty();
}

GameObject& GameObject::createChild(std::string name, Vec2 localPosition) {
  GameObject& o = scene().createObject(std::move(name), this);
  o.setLocalPosition({localPosition.x, localPosition.y, 0});
  return o;
}

void GameObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markTransformDirty();
}
void GameObject::setLocalEulerAngles(Vec3 degrees) {
  localEuler_ = degrees;
  markTransformDirty();
}
void GameObject::setLocalRotation(float degreesZ) {
  localEuler_.z = degreesZ;
  markTransformDirty();
}
void GameObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markTransformDirty();
}

const Affine& GameObject::worldMatrix() const {
  if (worldDirty_) {
    float rz = localEuler_.z * kDegToRad;
    float cz = std::cos(rz), sz = std::sin(rz);
    // The half turn about y mirrors x (cos of the yaw: +1 facing right, -1 facing left).
    float cy = std::cos(localEuler_.y * kDegToRad);
    // A yaw of 90 degrees would flatten x to nothing and leave a matrix without an inverse, which
    // setPosition() needs for children.
    if (std::abs(cy) < 1e-6f) cy = 1e-6f;
    // local = T * Ry * Rz * S
    Affine local{cy * cz * localScale_.x, sz * localScale_.x, -cy * sz * localScale_.y,
                 cz * localScale_.y,      localPosition_.x,   localPosition_.y};
    world_ = parent_ ? parent_->worldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 GameObject::position() const {
  const Affine& m = worldMatrix();
  float z = localPosition_.z;
  // Depth is a plain sum up the tree, untouched by the ancestors' scale or rotation. setPosition()
  // undoes it: under parents adding up to 2, a world z of 5 is stored as 3.
  for (auto* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {m.tx, m.ty, z};
}

void GameObject::setPosition(Vec3 world) {
  float parentZ = 0;
  for (auto* p = parent_; p; p = p->parent_) parentZ += p->localPosition_.z;
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  Vec2 local = parent_->worldMatrix().inverse().apply(world.xy());
  setLocalPosition({local.x, local.y, world.z - parentZ});
}

float GameObject::rotation() const { return worldMatrix().rotationDegrees(); }

void GameObject::setRotation(float worldDegreesZ) {
  float parentRot = parent_ ? parent_->rotation() : 0.f;
  setLocalRotation(worldDegreesZ - parentRot);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isDescendantOf(*this)) return;  // would make a cycle
  if (parent && &parent->scene() != scene_) return;
  // The world pose has to be read before the move, as it depends on the old parents.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  bool mirrored = worldMatrix().mirrored();

  std::unique_ptr<GameObject> self;
  auto& fromList = parent_ ? parent_->children_ : scene_->roots_;
  auto it =
      std::find_if(fromList.begin(), fromList.end(), [&](auto& p) { return p.get() == this; });
  if (it == fromList.end()) return;
  // Holds ownership between the two lists; erasing the entry while it still owned the object would
  // delete it.
  self = std::move(*it);
  fromList.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));

  if (worldPositionStays) {
    Vec2 parentScale = parent ? parent->lossyScale() : Vec2{1, 1};
    bool parentMirrored = parent ? parent->worldMatrix().mirrored() : false;
    // World scale 2 under a parent of scale 4 becomes local 0.5. A parent scale of 0 cannot be
    // divided out, so the world scale is taken as it is.
    float sx = parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x;
    float sy = parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y;
    localScale_ = {sx, sy, localScale_.z};
    // Two half turns cancel out, so a mirrored object under a mirrored parent needs none of its
    // own.
    localEuler_.y = (mirrored != parentMirrored) ? 180.f : 0.f;
    worldDirty_ = true;
    setRotation(worldRot);
    setPosition(worldPos);
  } else {
    markTransformDirty();
  }
  // The new parent may differ in active state, so the move itself can wake or stop the components
  // of the subtree.
  updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // For "a/b" the first round finds a and the second looks for b inside it. The first match by
    // name is final: a second child called a is not tried if the first has no b. Inactive children
    // are found too.
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
  for (auto* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

GameObject& GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return *r;
}

std::vector<Component*> GameObject::componentSnapshot() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (auto& c : components_) out.push_back(c.get());
  return out;
}

bool GameObject::sendMessage(std::string_view operation) {
  bool any = false;
  for (auto* c : componentSnapshot())
    if (!c->destroyed_ && c->hasOperation(operation)) {
      c->callOperation(operation);
      any = true;
    }
  return any;
}

bool GameObject::hearsStay(bool trigger) const {
  int8_t& known = stayListeners_[trigger ? 1 : 0];
  if (known >= 0) return known != 0;
  // Components that have not woken yet do not count, so the stored answer must be forgotten when
  // one wakes.
  known = 0;
  for (auto& c : components_)
    if (!c->destroyed_ && c->awoken_ && (trigger ? c->hearsTriggerStay_ : c->hearsCollisionStay_))
      known = 1;
  return known != 0;
}

void GameObject::sendTrigger(ContactPhase phase, Collider2D& other) {
  // Leaves before the component list is copied, which keeps lasting contacts cheap for objects
  // that do not listen.
  if (phase == ContactPhase::Stay && !hearsStay(true)) return;
  forEachAwakeComponent([&](Component& c) {
    switch (phase) {
      case ContactPhase::Enter:
        c.onTriggerEnter(other);
        break;
      case ContactPhase::Stay:
        if (c.hearsTriggerStay_) c.onTriggerStay(other);  // the others have said they do not
        break;
      case ContactPhase::Exit:
        c.onTriggerExit(other);
        break;
    }
  });
}

void GameObject::sendCollision(ContactPhase phase, const Collision2D& collision) {
  if (phase == ContactPhase::Stay && !hearsStay(false)) return;
  forEachAwakeComponent([&](Component& c) {
    switch (phase) {
      case ContactPhase::Enter:
        c.onCollisionEnter(collision);
        break;
      case ContactPhase::Stay:
        // hearsStay() answered for the object as a whole, so each component's own flag still
        // decides.
        if (c.hearsCollisionStay_) c.onCollisionStay(collision);
        break;
      case ContactPhase::Exit:
        c.onCollisionExit(collision);
        break;
    }
  });
}

}  // namespace engine
