/*
 * Keeps a list of live canvases: the constructor appends to it, the destructor removes from it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t g_nextCanvas = 1;
}

std::vector<Canvas*>& Canvas::all() {
  static std::vector<Canvas*> list;
  return list;
}

Canvas::Canvas() : creation_(g_nextCanvas++) { all().push_back(this); }
Canvas::~Canvas() { std::erase(all(), this); }

}  // namespace engine
