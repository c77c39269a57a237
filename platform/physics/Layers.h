#pragma once
// Physics layers: every object carries one layer (GameObject::layer(), 0..31). The names below are
// the ones the game's code and templates use; the collision matrix that says which layers touch
// which is kept in Layers.cpp, in one table, and nowhere else.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

namespace layer {
inline constexpr int Default = 0;        // terrain: tiles, blocks, platforms; slope rays test it
inline constexpr int Default2 = 1;       // second terrain layer that enemies also ray-cast against
inline constexpr int IgnoreRaycast = 2;  // collides as usual, left out of default ray casts
inline constexpr int Water = 3;          // generated water volumes
inline constexpr int UI = 4;             // never collides with anything
inline constexpr int Bullet = 5;         // shots and dropping coins; they do not hit each other
inline constexpr int Player = 6;         // the hero's body and sensors
inline constexpr int Enemy = 7;          // enemies and their sensors
inline constexpr int Pickup = 8;         // collectibles
inline constexpr int Debris = 9;         // flecks and effects with bodies: they touch terrain only
inline constexpr int Count = 32;
}  // namespace layer

inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < layer::Count ? LayerMask{1} << layer : 0;
}
// What a ray cast or overlap test sees when no mask is given.
inline constexpr LayerMask kDefaultRaycastLayers =
    kAllLayers & ~layerBit(layer::IgnoreRaycast) & ~layerBit(layer::UI);

class Layers {
 public:
  // Index of a named layer ("Default", "Default2", "Ignore Raycast", "Water", "UI", "Bullet",
  // "Player", "Enemy", "Pickup", "Debris"); -1 for an unknown name.
  static int nameToLayer(std::string_view name);
  // "" for an unnamed index.
  static std::string_view layerToName(int layer);
  // Whether colliders on these two layers touch (collide or trigger). Symmetric.
  static bool collides(int a, int b);
  // The layers that `layer` touches.
  static LayerMask collisionMask(int layer);
};

// Mask of named layers; unknown names are left out with one warning each.
LayerMask layerMask(std::initializer_list<std::string_view> names);

}  // namespace engine
