#pragma once
// The interface's engine module: each frame, right after the input module, it delivers the
// pointer events of the frame (see PointerHandler.h) to the widgets of both scenes.
#include <map>

#include "platform/EngineModule.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Engine;
class GameObject;

class UiSystem : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem* get();

  int order() const override { return -40; }
  void beginFrame() override;
  void sceneUnloading(Scene& scene) override;

  // The topmost hit object at a canvas point, or nullptr (tests, tools).
  GameObject* hitTest(Vec2 canvasPoint) const;
  // Moved farther than this (canvas units) a press becomes a drag.
  float dragThreshold = 5.f;

 private:
  struct PointerState {
    bool down = false;
    bool dragging = false;
    Vec2 position, pressPosition;
    uint64_t pressed = 0;  // object ids: handlers are looked up again, objects may be gone
    uint64_t dragged = 0;
    uint64_t hovered = 0;
  };
  void dispatch(int pointer, int action, Vec2 position, Vec2 scroll);
  Engine& engine_;
  std::map<int, PointerState> pointers_;
};

}  // namespace engine
