#pragma once
// The root of an interface tree, drawn over the world. Its rectangle is the whole view: 640x360
// canvas units (view pixels), which the window shows integer-scaled and letterboxed, so the
// interface scales with the window exactly as the world does. Canvases draw by `sortingOrder`
// (then creation order); within a canvas, parents before children, children in order. Objects
// under a canvas need a RectTransform to be laid out, drawn or hit; graphics go on the canvas
// object's children, not on the canvas object itself. A canvas inside another canvas's tree is
// simply part of that tree.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  int sortingOrder = 0;
  // False: nothing under it is drawn or hit (the canvas stays set up).
  bool visible = true;

  static constexpr Vec2 kReferenceSize{640, 360};
  Vec2 size() const { return kReferenceSize; }
  uint64_t creationIndex() const { return creation_; }

  // Every live canvas, in creation order (engine-internal).
  static std::vector<Canvas*>& all();

 private:
  uint64_t creation_;
};

}  // namespace engine
