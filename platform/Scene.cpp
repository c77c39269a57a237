/*
 * Holds a scene's object tree and drives its components through awake, onEnable, start, the
 * per-frame calls, onDisable and onDestroy. Roots own their children through unique_ptr, while an
 * id map and a flat component registry index the same objects by raw pointer, so creation,
 * destruction and moves must keep them in step. Destruction has two stages: destroy() marks and
 * queues, and flushDestroyed() later runs the callbacks and frees. Game callbacks can re-enter
 * this code at almost any step, which is why the loops work on swapped-out batches, ids or
 * snapshots.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), scheduler_(engine.time()), tweens_(engine.time()) {}

// Runs in the body, while the scheduler, tweens and extensions that teardown calls into are still
// alive as members.
Scene::~Scene() { clear(); }

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  // Scopes nest and only the outermost one wakes objects: a template that instantiates another
  // goes to depth 2, and the inner close, back at 1, does nothing.
  if (--scene_.buildDepth_ > 0) return;
  // Objects made inside the scope come alive now, parents before children.
  while (!scene_.pendingLive_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(scene_.pendingLive_);
    // Ids are taken before the first awake runs, because an awake may change the tree and a stored
    // pointer could go stale. The live_ test then skips children that makeLive already reached
    // through their parent.
    std::vector<uint64_t> ids;
    for (auto* o : batch) ids.push_back(o->id());
    for (uint64_t id : ids)
      if (auto* o = scene_.findById(id); o && !o->live_) scene_.makeLive(*o);
  }
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  // A parent from another scene is dropped and the object becomes a root here, since a tree must
  // belong to a single scene.
  if (parent && &parent->scene() != this) parent = nullptr;
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& obj = *owned;
  byId_[obj.id()] = &obj;
  if (parent) {
    obj.parent_ = parent;
    // Copied from the parent so that an object made under an inactive parent starts inactive in
    // the hierarchy too.
    obj.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  // Outside a build scope the flag is set directly: the object has no components yet, so there is
  // nothing to wake.
  if (buildDepth_ > 0)
    pendingLive_.push_back(&obj);
  else
    obj.live_ = true;
  return obj;
}

GameObject* Scene::instantiate(std::string_view templateName, Vec3 position, GameObject* parent) {
  const Engine::TemplateBuilder* builder = engine_.findTemplate(templateName);
  if (!builder) {
    log::warn("no object template '", templateName, "'");
    return nullptr;
  }
  BuildScope scope(*this);
  GameObject& obj = createObject(std::string(templateName), parent);
  uint64_t id = obj.id();
  (*builder)(obj);
  // The builder is free to run any code, so the object is looked up again by id. Its position is
  // set after the builder, overriding a root position set there, and before the scope closes, so
  // awake already sees the final place.
  if (GameObject* o = findById(id)) {
    o->setLocalPosition(position);
    return o;
  }
  return nullptr;
}

void Scene::registerComponent(Component& c) {
  c.registryIndex_ = registry_.size();
  registry_.push_back(&c);
}

// Wakes the object's own components before descending, so a parent's awake precedes its
// children's. An inactive object still becomes live, but its components are left for a later
// activate().
void Scene::makeLive(GameObject& object) {
  object.live_ = true;
  if (object.activeInHierarchy_ && !object.destroyed_) {
    for (auto* c : object.componentSnapshot())
      if (!c->destroyed_) activate(*c);
  }
  std::vector<uint64_t> kids;
  for (auto& ch : object.children_) kids.push_back(ch->id());
  for (uint64_t id : kids)
    if (auto* ch = findById(id); ch && !ch->live_) makeLive(*ch);
}

// Safe to call repeatedly: awoken_ limits awake to once per component, and enableCalled_ pairs
// each onEnable with one onDisable. Both flags are set before their callback, so a nested call
// can't deliver it twice.
void Scene::activate(Component& c) {
  GameObject& o = *c.object_;
  if (c.destroyed_ || !o.live_ || !o.activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    o.forgetStayListeners();
    c.awake();
  }
  // Checked afresh because awake may have disabled or destroyed the component, or deactivated its
  // object.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && o.activeInHierarchy_) {
    c.enableCalled_ = true;
    c.onEnable();
    queueStart(c);
  }
}

void Scene::deactivate(Component& c) {
  // A component that never got onEnable gets no onDisable. A queued start stays in the queue,
  // where runStarts() drops it unless the component is enabled again by then.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.onDisable();
}

void Scene::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

// Repeats until the queue is empty, so components enabled by a start() get their own start in the
// same call. Clearing startQueued_ before the checks lets a skipped component queue again when it
// is next enabled.
void Scene::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (auto* c : batch) {
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->enableCalled_ || c->object_->destroyed_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Scene::runFixedUpdate(float dt) {
  // The count is fixed up front, so components registered during the loop wait for the next pass.
  // Access goes by index because registering may reallocate the vector, and entries can turn null
  // when a component is unregistered midway.
  size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->enableCalled_ && c->started_ && !c->destroyed_ && !c->object_->destroyed_)
      c->fixedUpdate();
  }
  for (auto* ext : extensionsSnapshot()) ext->afterFixedUpdate(dt);
}

void Scene::runUpdate() {
  size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->enableCalled_ && c->started_ && !c->destroyed_ && !c->object_->destroyed_)
      c->update();
  }
  // Delayed calls and tweens advance after every update() of this pass, so they act on what those
  // updates left behind.
  scheduler_.tick();
  tweens_.tick();
}

void Scene::runLateUpdate() {
  size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->enableCalled_ && c->started_ && !c->destroyed_ && !c->object_->destroyed_)
      c->lateUpdate();
  }
  for (auto* ext : extensionsSnapshot()) ext->afterLateUpdate();
}

void Scene::runEndOfFrame() { scheduler_.tickEndOfFrame(); }

void Scene::notifyApplicationPause(bool paused) {
  size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->awoken_ && !c->destroyed_)
      c->onApplicationPause(paused);
}

void Scene::notifyApplicationQuit() {
  size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->awoken_ && !c->destroyed_) c->onApplicationQuit();
}

void Scene::destroy(GameObject& object, float delay) {
  if (&object.scene() != this) {
    object.scene().destroy(object, delay);
    return;
  }
  if (object.destroyed_) return;
  if (delay > 0) {
    // Nothing is marked yet, so the object stays findable and keeps updating until it is due: at
    // time 10 with a delay of 2 it is stored as due at 12. The id is kept, not a pointer, as the
    // object may be gone by then.
    delayedDestroy_.push_back({object.id(), engine_.time().time + delay});
    return;
  }
  // Marked at once (finds skip it, frame steps stop), removed at the end of the frame.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  pendingDestroy_.push_back(object.id());
}

void Scene::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  component.object_->forgetStayListeners();
  pendingComponentDestroy_.push_back(&component);
}

// Extensions are told while the component is still registered and allocated, so their hooks may
// read it.
void Scene::forgetComponent(Component& c, const std::vector<SceneExtension*>& exts) {
  scheduler_.forget(c);
  for (auto* ext : exts) ext->onComponentDestroyed(c);
  unregisterComponent(c);
  std::erase(pendingStart_, &c);
}

void Scene::unregisterComponent(Component& c) {
  // The slot is nulled, not erased, so a frame loop in progress keeps its indices;
  // flushDestroyed() closes the holes. Comparing the pointer guards against an index that no
  // longer refers to this component.
  if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
    registry_[c.registryIndex_] = nullptr;
    ++registryHoles_;
  }
}

void Scene::destroyComponentNow(Component& c) {
  // Taken first, because the erase below frees the component and c can't be used after it.
  GameObject& o = *c.object_;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
  forgetComponent(c, extensionsSnapshot());
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
  o.forgetStayListeners();
}

void Scene::destroyNow(const std::vector<GameObject*>& batch) {
  // Objects whose ancestor is in the batch go with that ancestor.
  std::vector<GameObject*> tops;
  // Keeps one entry per separate subtree. For a batch of A, its child B and A again, B is covered
  // by A and the repeat is dropped, leaving just A, so no tree is freed twice.
  for (GameObject* o : batch) {
    bool covered = false;
    for (GameObject* p = o->parent_; p && !covered; p = p->parent_)
      covered = std::find(batch.begin(), batch.end(), p) != batch.end();
    if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
  }
  std::vector<GameObject*> all;
  for (GameObject* top : tops) {
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      o->destroyed_ = true;
      // Children are pushed in reverse so that they pop in their natural order, giving parents
      // first and siblings in list order.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
        stack.push_back(it->get());
    }
  }
  // Every onDisable of the batch runs before any onDestroy, and nothing is freed until both
  // are over: behaviours that link to each other may still read their partners.
  std::vector<Component*> comps;
  for (auto* o : all)
    for (auto* c : o->componentSnapshot()) comps.push_back(c);
  for (auto* c : comps)
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
  for (auto* c : comps) {
    // A component that was never awoken, for instance on an object that stayed inactive, gets no
    // onDestroy.
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
    c->object_->forgetStayListeners();
  }
  const auto exts = extensionsSnapshot();
  for (auto* o : all) {
    for (auto& c : o->components_) {
      forgetComponent(*c, exts);
      // An object's component may also have been queued for its own destruction; leaving it there
      // would hand flushDestroyed() a freed pointer.
      std::erase(pendingComponentDestroy_, c.get());
    }
    tweens_.forget(*o);
    for (auto* ext : exts) ext->onObjectDestroyed(*o);
    byId_.erase(o->id());
    std::erase(pendingLive_, o);
  }
  for (GameObject* top : tops) {
    auto& list = top->parent_ ? top->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == top; });
    if (it != list.end()) list.erase(it);  // frees the tree
  }
}

void Scene::flushDestroyed() {
  double now = engine_.time().time;
  for (size_t i = 0; i < delayedDestroy_.size();) {
    // The tiny slack lets a due time that lies a rounding error above the present count as
    // reached.
    if (delayedDestroy_[i].at <= now + 1e-9) {
      uint64_t id = delayedDestroy_[i].object;
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
      // Expired entries go through the normal path into pendingDestroy_, so the loop below removes
      // them in this same flush.
      if (GameObject* o = findById(id)) destroy(*o);
    } else {
      ++i;
    }
  }
  // Loops because onDisable and onDestroy may destroy more things, which are then removed in this
  // flush too. Components go before objects, while their owners still exist.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (auto* c : comps) destroyComponentNow(*c);
    std::vector<uint64_t> ids;
    ids.swap(pendingDestroy_);
    std::vector<GameObject*> batch;
    for (uint64_t id : ids)
      if (GameObject* o = findById(id)) batch.push_back(o);
    if (!batch.empty()) destroyNow(batch);
  }
  if (registryHoles_ > 0) {
    // Closing the holes shifts later entries, so the stored indices must be rewritten: in A, null,
    // B the component B moves from 2 to 1.
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    registryHoles_ = 0;
  }
}

void Scene::clear() {
  // Stops a callback that calls clear() during teardown from starting a second pass over the same
  // roots.
  if (clearing_) return;
  clearing_ = true;
  // One batch: every behaviour of the scene hears onDisable, then onDestroy, then all is freed.
  while (!roots_.empty()) {
    std::vector<GameObject*> batch;
    for (auto& r : roots_) batch.push_back(r.get());
    destroyNow(batch);
  }
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  delayedDestroy_.clear();
  registry_.clear();
  registryHoles_ = 0;
  clearing_ = false;
}

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping a node also skips its whole subtree, as its children are not pushed.
    if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    // The walk is depth first in list order, so with duplicate names the first one in that order
    // wins.
    if (o->name_ == name) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  // Gathers every match before taking the first, so it costs a full walk of the active objects.
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    if (o->tag_ == tag) out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return out;
}

std::vector<SceneExtension*> Scene::extensionsSnapshot() const {
  // A copy: a hook may make a new extension (which then joins from the next call).
  return orderedExtensions_;
}

void Scene::addExtension(std::type_index key, std::unique_ptr<SceneExtension> ext) {
  orderedExtensions_.push_back(ext.get());
  // The stable sort keeps extensions of equal order() in the order they were added: with orders 0
  // and 10 present, a new 0 lands between them.
  std::stable_sort(orderedExtensions_.begin(), orderedExtensions_.end(),
                   [](auto* a, auto* b) { return a->order() < b->order(); });
  extensions_[key] = std::move(ext);
  lastExtensionType_ = nullptr;  // it may have replaced the one kept at hand
  lastExtension_ = nullptr;
}

// Removes a root from this scene's indexes without running onDisable or onDestroy, and hands
// ownership to the caller. Returns null when the object is not a root here.
std::unique_ptr<GameObject> Scene::detachRoot(GameObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    byId_.erase(o->id());
    for (auto& c : o->components_) {
      unregisterComponent(*c);
      std::erase(pendingStart_, c.get());
      // Without this reset, queueStart() in the receiving scene would take the component for
      // already queued and its start would never run.
      c->startQueued_ = false;
    }
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  return owned;
}

void Scene::adopt(GameObject& object) {
  object.scene_ = this;
  byId_[object.id()] = &object;
  for (auto& c : object.components_) {
    // Appended to this scene's registry, so moved components update after those already here.
    registerComponent(*c);
    if (c->enableCalled_ && !c->started_) queueStart(*c);
  }
  for (auto& ch : object.children_) adopt(*ch);
}

void Scene::moveRootTo(GameObject& root, Scene& other) {
  if (&other == this || root.parent_) return;
  auto owned = detachRoot(root);
  if (!owned) return;
  // The receiving scene owns the tree before adopt() indexes it. The root reference stays valid,
  // since only the unique_ptr moves, not the object.
  other.roots_.push_back(std::move(owned));
  other.adopt(root);
}

}  // namespace engine
