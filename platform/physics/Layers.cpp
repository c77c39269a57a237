#include "platform/physics/Layers.h"

#include <array>
#include <string>

#include "platform/Log.h"

namespace engine {
namespace {

struct LayerInfo {
  int index;
  std::string_view name;
};
constexpr std::array<LayerInfo, 10> kLayers{{
    {layer::Default, "Default"},
    {layer::Default2, "Default2"},
    {layer::IgnoreRaycast, "Ignore Raycast"},
    {layer::Water, "Water"},
    {layer::UI, "UI"},
    {layer::Bullet, "Bullet"},
    {layer::Player, "Player"},
    {layer::Enemy, "Enemy"},
    {layer::Pickup, "Pickup"},
    {layer::Debris, "Debris"},
}};

constexpr LayerMask bit(int l) { return layerBit(l); }
constexpr LayerMask kTerrain = bit(layer::Default) | bit(layer::Default2);

// The collision matrix: row i is the set of layers that layer i touches. It must be symmetric;
// collisionMask() reads it, and the table test checks the symmetry.
//  - UI touches nothing.
//  - Shots and dropping coins ("Bullet") do not hit each other.
//  - Debris touches terrain only.
//  - Enemies' bodies pass through one another: they turn or fight when their sensors meet
//    (sensors sit on "Ignore Raycast"), so a crowd never jams into one pushing heap.
//  - Unnamed layers touch everything but UI and Debris.
constexpr LayerMask kEverything = kAllLayers & ~bit(layer::UI) & ~bit(layer::Debris);
constexpr std::array<LayerMask, layer::Count> makeMatrix() {
  std::array<LayerMask, layer::Count> m{};
  for (int i = 0; i < layer::Count; ++i) m[static_cast<size_t>(i)] = kEverything;
  m[layer::Default] |= bit(layer::Debris);
  m[layer::Default2] |= bit(layer::Debris);
  m[layer::UI] = 0;
  m[layer::Bullet] &= ~bit(layer::Bullet);
  m[layer::Enemy] &= ~bit(layer::Enemy);
  m[layer::Debris] = kTerrain;
  return m;
}
constexpr std::array<LayerMask, layer::Count> kMatrix = makeMatrix();

}  // namespace

int Layers::nameToLayer(std::string_view name) {
  for (auto& l : kLayers)
    if (l.name == name) return l.index;
  return -1;
}

std::string_view Layers::layerToName(int layer) {
  for (auto& l : kLayers)
    if (l.index == layer) return l.name;
  return "";
}

bool Layers::collides(int a, int b) {
  if (a < 0 || b < 0 || a >= layer::Count || b >= layer::Count) return false;
  return (kMatrix[static_cast<size_t>(a)] & bit(b)) != 0;
}

LayerMask Layers::collisionMask(int layer) {
  if (layer < 0 || layer >= layer::Count) return 0;
  return kMatrix[static_cast<size_t>(layer)];
}

LayerMask layerMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  for (auto n : names) {
    int l = Layers::nameToLayer(n);
    if (l < 0)
      log::warn("unknown physics layer '", n, "' left out of a layer mask");
    else
      m |= layerBit(l);
  }
  return m;
}

}  // namespace engine
