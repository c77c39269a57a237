#include "core/FadeOutAndDestroyObject.h"

#include "platform/Scene.h"

namespace teko {

void FadeOutAndDestroyObject::start() {
  // The tween belongs to the object, so it ends with it if something else removes it first; it
  // holds the object, not this component, which may be removed on its own.
  engine::GameObject* self = &gameObject();
  scene().tweens().fadeTo(*self, 0.f, fadeDuration).onComplete([self] {
    if (!self->isDestroyed()) self->scene().destroy(*self);
  });
}

}  // namespace teko
