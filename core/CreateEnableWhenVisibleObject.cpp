/*
 * Hands the object over to its probe, switching it off only once the probe exists and links back
 * to it; both failure paths leave it active.
 */
#include "core/CreateEnableWhenVisibleObject.h"

#include "core/EnableObjectWhenVisible.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void CreateEnableWhenVisibleObject::start() {
  engine::GameObject& self = gameObject();
  engine::GameObject* probe = scene().instantiate(templateName, self.position());
  // Without a working probe nothing would ever switch the object back on: it stays on instead.
  if (!probe) {
    engine::log::warn("'", self.name(), "' stays active: no probe template '", templateName, "'");
    return;
  }
  auto* enabler = probe->getComponent<EnableObjectWhenVisible>();
  if (!enabler) {
    engine::log::warn("'", self.name(), "' stays active: probe template '", templateName,
                      "' has no EnableObjectWhenVisible");
    scene().destroy(*probe);
    return;
  }
  // The probe measures this object in its own start, so the link must be set by then.
  enabler->childObject = &self;
  auto* ownBox = getComponent<engine::BoxCollider2D>();
  auto* probeBox = probe->getComponent<engine::BoxCollider2D>();
  // Skipped for the default probe template, which has no box.
  if (ownBox && probeBox) probeBox->setSize(ownBox->size());
  self.setActive(false);
}

}  // namespace teko
