/*
 * Links a component to its scene: activation goes to the Scene, delayed calls and coroutines to
 * the scene's scheduler, and named operations are kept in a map here. Nearly everything goes
 * through object_, so these methods need a component already attached to an object.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

// Reached when a subclass does not override it, which proves that nobody listens. The flag is
// cleared before the object is told to forget what it knew of its listeners, and later calls do
// nothing.
void Component::onTriggerStay(Collider2D& /*other*/) {
  if (!hearsTriggerStay_) return;
  hearsTriggerStay_ = false;
  object_->forgetStayListeners();
}

void Component::onCollisionStay(const Collision2D& /*collision*/) {
  if (!hearsCollisionStay_) return;
  hearsCollisionStay_ = false;
  object_->forgetStayListeners();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is not live or not active only the flag changes, and no activation or
  // deactivation is requested.
  if (destroyed_ || !object_->live_ || !object_->activeInHierarchy_) return;
  if (enabled)
    scene().activate(*this);
  else
    scene().deactivate(*this);
}

// Follows the delivered callbacks, not the enabled flag: true from onEnable until onDisable.
bool Component::isActiveAndEnabled() const { return enableCalled_ && !destroyed_; }

void Component::defineOperation(std::string name, std::function<void()> fn) {
  // Defining a name again replaces its function.
  operations_[std::move(name)] = std::move(fn);
}

bool Component::hasOperation(std::string_view name) const {
  return operations_.find(std::string(name)) != operations_.end();
}

bool Component::callOperation(std::string_view name) {
  auto it = operations_.find(std::string(name));
  if (it == operations_.end()) {
    log::warn("no operation '", name, "' on object '", object_->name(), "'");
    return false;
  }
  auto fn = it->second;  // the call may redefine operations
  fn();
  return true;
}

void Component::invoke(std::string_view operation, float seconds) {
  // An interval of 0 marks a single call; invokeRepeating() passes its own interval through the
  // same scheduler method.
  scene().scheduler().invoke(*this, operation, seconds, 0);
}
void Component::invokeRepeating(std::string_view operation, float delay, float interval) {
  scene().scheduler().invoke(*this, operation, delay, interval);
}
void Component::cancelInvoke(std::string_view operation) {
  scene().scheduler().cancelInvoke(*this, operation);
}
void Component::cancelInvoke() { scene().scheduler().cancelAllInvokes(*this); }
bool Component::isInvoking(std::string_view operation) const {
  return scene().scheduler().isInvoking(*this, operation);
}

CoroutineId Component::startCoroutine(Coroutine coroutine) {
  // A destroyed component starts nothing and gets 0, the same id as a sequence that finished at
  // once.
  if (destroyed_) return 0;
  return scene().scheduler().start(*this, std::move(coroutine));
}
void Component::stopCoroutine(CoroutineId id) { scene().scheduler().stop(id); }
void Component::stopAllCoroutines() { scene().scheduler().stopAll(*this); }

}  // namespace engine
