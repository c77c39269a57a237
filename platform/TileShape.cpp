/*
 * Maps tile shapes to names and back by scanning one table, and sorts shapes into slopes and solid
 * ones.
 */
#include "platform/TileShape.h"

#include <array>
#include <utility>

namespace engine {
namespace {
// Both lookups read this table: a shape without a row would be read and written as none. The array
// length has to grow with it.
constexpr std::array<std::pair<TileShape, std::string_view>, 13> kNames{{
    {TileShape::None, "none"},
    {TileShape::Solid, "solid"},
    {TileShape::OneWay, "oneway"},
    {TileShape::Slope45Up, "slope45_up"},
    {TileShape::Slope45Down, "slope45_down"},
    {TileShape::Slope22UpLow, "slope22_up_low"},
    {TileShape::Slope22UpHigh, "slope22_up_high"},
    {TileShape::Slope22DownHigh, "slope22_down_high"},
    {TileShape::Slope22DownLow, "slope22_down_low"},
    {TileShape::Ladder, "ladder"},
    {TileShape::Water, "water"},
    {TileShape::Lava, "lava"},
    {TileShape::Spikes, "spikes"},
}};
}  // namespace

TileShape tileShapeFromName(std::string_view name) {
  for (auto& [shape, n] : kNames)
    if (n == name) return shape;
  return TileShape::None;
}

std::string_view tileShapeName(TileShape shape) {
  for (auto& [s, n] : kNames)
    if (s == shape) return n;
  return "none";
}

bool tileShapeIsSlope(TileShape shape) {
  switch (shape) {
    case TileShape::Slope45Up:
    case TileShape::Slope45Down:
    case TileShape::Slope22UpLow:
    case TileShape::Slope22UpHigh:
    case TileShape::Slope22DownHigh:
    case TileShape::Slope22DownLow:
      return true;
    default:
      return false;
  }
}

bool tileShapeIsSolid(TileShape shape) {
  // A slope counts as solid, so a shape added to the slope switch gets this too; ladders, water,
  // lava and spikes do not count.
  return shape == TileShape::Solid || shape == TileShape::OneWay || tileShapeIsSlope(shape);
}

}  // namespace engine
