// A layer's role: from its `role` property, else its class, else its name; faults of the
// property; and the builder's warning when the property and the class disagree.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/LevelLoader.h"
#include "core/level/LayerRole.h"
#include "core/level/LevelBuilder.h"
#include "core/level/TiledMap.h"
#include "platform/Engine.h"
#include "platform/physics/TilemapCollider2D.h"

using namespace teko;
using namespace teko::level;

namespace {

// TEKO_TEST_DIR has to be defined by the build as the root of the tests. The map fixtures are
// looked up below it.
const std::filesystem::path kMaps = std::filesystem::path(TEKO_TEST_DIR) / "level" / "maps";

// One row of the table below. A row with a `fault` is checked for its message alone, so its `role`
// and `conflict` values are fillers (None and false).
struct RoleCase {
  const char* what;
  TiledLayer::Type type;
  const char* name;
  const char* className;
  const char* property;  // the `role` property; nullptr: none
  LayerRole role;
  const char* fault;  // part of the fault; nullptr: none
  // True when the property and the class name different roles and resolveRole must say so.
  // Overruling a mere name is no conflict: "Terrain" with the property "Decoration" expects false.
  bool conflict;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its description
// instead of raw bytes. It stands in the namespace of RoleCase, where argument-dependent lookup
// finds it.
std::ostream& operator<<(std::ostream& os, const RoleCase& c) { return os << c.what; }

// Builds the layer in memory, so the rows test resolveRole without a map file or the reader. The
// property keeps its default type, which has to count as text; otherwise the rows with a valid
// `role` would end in a fault.
TiledLayer layerOf(const RoleCase& c) {
  TiledLayer l;
  l.type = c.type;
  l.name = c.name;
  l.className = c.className;
  // A null pointer leaves the property out altogether, which is not the same as a `role` property
  // holding an empty string.
  if (c.property) {
    TiledProperty p;
    p.name = "role";
    p.stringValue = c.property;
    l.properties.list.push_back(p);
  }
  return l;
}

constexpr auto Tile = TiledLayer::Type::Tile;
constexpr auto Group = TiledLayer::Type::Group;
constexpr auto Objects = TiledLayer::Type::Object;

// The rows go from the strongest source to the weakest, then to the special cases. A class that is
// no role still hides the name: "Terrain" with the class "Scenery" is Decoration, not Terrain. The
// name BoundsTilemap works the other way round: it beats the class "Terrain", and a property that
// contradicts it is a fault. Groups know only BonusArea, and an object layer has no role whatever
// its name or class.
const RoleCase kCases[] = {
    {"the property alone", Tile, "Hill", "", "HiddenPlace", LayerRole::HiddenPlace, nullptr, false},
    {"the property over the class", Tile, "Hill", "Decoration", "Terrain", LayerRole::Terrain,
     nullptr, true},
    {"the property over the name", Tile, "Terrain", "", "Decoration", LayerRole::Decoration,
     nullptr, false},
    {"property and class agree", Tile, "Hill", "HiddenPlace", "HiddenPlace", LayerRole::HiddenPlace,
     nullptr, false},
    {"the class alone", Tile, "Hill", "HiddenPlace", nullptr, LayerRole::HiddenPlace, nullptr,
     false},
    {"the class over the name", Tile, "Terrain", "Decoration", nullptr, LayerRole::Decoration,
     nullptr, false},
    {"an old Ground class", Tile, "Hill", "Ground", nullptr, LayerRole::Terrain, nullptr, false},
    {"a class that is no role", Tile, "Terrain", "Scenery", nullptr, LayerRole::Decoration, nullptr,
     false},
    {"the name Terrain", Tile, "Terrain", "", nullptr, LayerRole::Terrain, nullptr, false},
    {"the name Ground", Tile, "Ground", "", nullptr, LayerRole::Terrain, nullptr, false},
    {"the name HiddenPlace", Tile, "HiddenPlace", "", nullptr, LayerRole::HiddenPlace, nullptr,
     false},
    {"any other name", Tile, "Hill", "", nullptr, LayerRole::Decoration, nullptr, false},
    {"BoundsTilemap by name", Tile, "BoundsTilemap", "Terrain", nullptr, LayerRole::Bounds, nullptr,
     false},
    {"BoundsTilemap by property", Tile, "BoundsTilemap", "", "BoundsTilemap", LayerRole::Bounds,
     nullptr, false},
    {"a BoundsTilemap told to be terrain", Tile, "BoundsTilemap", "", "Terrain", LayerRole::None,
     "is the bounds", false},
    {"a bonus area group by property", Group, "Bonus1", "", "BonusArea", LayerRole::BonusArea,
     nullptr, false},
    {"a bonus area group by class", Group, "Bonus1", "BonusArea", nullptr, LayerRole::BonusArea,
     nullptr, false},
    {"a plain group", Group, "Bonus1", "", nullptr, LayerRole::None, nullptr, false},
    {"an object layer", Objects, "Terrain", "Terrain", nullptr, LayerRole::None, nullptr, false},
    {"an unknown role", Tile, "Hill", "", "Terain", LayerRole::None, "'Terain' is not a layer role",
     false},
    {"a tile role on a group", Group, "Bonus1", "", "Terrain", LayerRole::None,
     "is for tile layers", false},
    {"a group role on a tile layer", Tile, "Hill", "", "BonusArea", LayerRole::None,
     "is for group layers", false},
    {"a role on an object layer", Objects, "Things", "", "Decoration", LayerRole::None,
     "is for tile layers", false},
};

class RoleOrder : public ::testing::TestWithParam<RoleCase> {};

}  // namespace

// Each row is resolved on its own, with no state carried between rows.
TEST_P(RoleOrder, PropertyThenClassThenName) {
  const RoleCase& c = GetParam();
  ResolvedRole r = resolveRole(layerOf(c));
  // A refused layer is judged by its message alone. It must hold the expected part and the layer's
  // name, so that a level designer can find the layer in the editor.
  if (c.fault) {
    EXPECT_NE(r.fault.find(c.fault), std::string::npos) << r.fault;
    EXPECT_NE(r.fault.find(c.name), std::string::npos) << "names the layer: " << r.fault;
    return;
  }
  EXPECT_EQ(r.fault, "");
  EXPECT_EQ(r.role, c.role);
  // The conflict is a text, empty when there is none. Only its presence is compared here; the
  // wording of the warning is checked on a real file further down.
  EXPECT_EQ(!r.conflict.empty(), c.conflict) << r.conflict;
}

INSTANTIATE_TEST_SUITE_P(LayerRole, RoleOrder, ::testing::ValuesIn(kCases));

// The type alone makes the fault: an Int property named `role` is refused before any role is
// looked up by its text.
TEST(LayerRole, RoleThatIsNotTextIsAFault) {
  TiledLayer l;
  l.name = "Land";
  TiledProperty p;
  p.name = "role";
  p.type = TiledProperty::Type::Int;
  l.properties.list.push_back(p);
  EXPECT_NE(resolveRole(l).fault.find("'role' should be a string"), std::string::npos);
}

// roleName and roleNamed must stay inverse to each other, so a new role needs its text in both.
// LayerRole::None is not in the list, and an empty text reads back as no value rather than as
// None.
TEST(LayerRole, WrittenNamesReadBack) {
  for (LayerRole r : {LayerRole::Terrain, LayerRole::Decoration, LayerRole::Bounds,
                      LayerRole::HiddenPlace, LayerRole::BonusArea})
    EXPECT_EQ(roleNamed(roleName(r)), r);
  EXPECT_EQ(roleNamed(""), std::nullopt);
  EXPECT_EQ(roleNamed("terrain"), std::nullopt);  // names are exact, as the editor shows them
}

// The map files: a bad role is a fault of the file (the level-1 fallback applies, with one line
// naming the file); a disagreement builds what the property says, with one warning.
TEST(LayerRole, BadRolesInFilesAreFaultsNamingTheFile) {
  // The three files carry the same kinds of fault as the table, but go through the whole reader.
  // This shows that a fault of one layer rejects the map and that the message gains the file's
  // name on the way.
  for (const char* file : {"role_unknown.tmj", "role_not_text.tmj", "role_wrong_kind.tmj"}) {
    SCOPED_TRACE(file);
    std::string error;
    auto map = LevelLoader::readLevel((kMaps / file).string(), error);
    EXPECT_FALSE(map.has_value());
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find("layer 'Land'"), std::string::npos) << error;
  }
}

TEST(LayerRole, PropertyAgainstClassBuildsThePropertysRoleWithOneWarning) {
  std::vector<std::string> warnings;
  // The sink goes in before the file is read, so warnings from both reading and building are
  // counted. Each line arrives as a view and is stored as a string of its own, since the text is
  // checked after the call that logged it.
  auto previous = engine::log::setSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  std::string error;
  auto map = LevelLoader::readLevel((kMaps / "role_against_class.tmj").string(), error);
  ASSERT_TRUE(map.has_value()) << error;
  engine::Engine engine;
  engine::GameObject& level = buildLevel(engine.scene(), *map);
  engine::log::setSink(previous);
  engine::GameObject* land = level.findChild("Land");
  ASSERT_NE(land, nullptr);
  // The collider is the visible mark of the terrain role: the property asked for terrain, and the
  // class for something else.
  EXPECT_NE(land->getComponent<engine::TilemapCollider2D>(), nullptr) << "built as terrain";
  // This has to be an ASSERT, because the lines after it read warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("role_against_class.tmj"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("the role property counts"), std::string::npos) << warnings[0];
}
