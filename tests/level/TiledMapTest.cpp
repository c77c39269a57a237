// The map reader against what the map editor writes: every data encoding, tile sets embedded and
// external, flip flags, groups, infinite maps, typed properties, and broken files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "core/level/TiledMap.h"

using namespace teko::level;

namespace {

// Reads small fixture maps through loadMap and hand-written text through parseMap, then compares
// the resulting TiledMap with literal ids, sizes and properties. Good fixtures go through
// mustLoad, which reports the reader's error, and layerNamed picks a layer out of the tree for the
// checks. Broken input must give an empty result and a message in the error string. The tests
// share constants but no loaded map, so their order does not matter. The expected numbers repeat
// what the fixtures hold, so a changed fixture needs its numbers changed here too.
const std::filesystem::path kMaps = std::filesystem::path(TEKO_TEST_DIR) / "level" / "maps";

// Ground of the fixture maps, row by row from the top (see maps/make_fixtures.py).
const std::vector<uint32_t> kGround = {
    0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 6, 5,  //
    0, 0, 0, 6, 5, 5,  //
    1, 1, 1, 1, 1, 1,
};

// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns a
// value. After a failure the caller gets an empty map, and its own ASSERT on a pointer or size
// ends the test.
TiledMap mustLoad(const std::string& name) {
  std::string error;
  auto map = loadMap(kMaps / name, error);
  EXPECT_TRUE(map.has_value()) << error;
  return map ? *map : TiledMap{};
}

// The result points into the vector passed in, so the map has to outlive it. It is nullptr when no
// layer has the name.
const TiledLayer* layerNamed(const std::vector<TiledLayer>& layers, std::string_view name) {
  const TiledLayer* found = nullptr;
  forEachLayer(layers, [&](const TiledLayer& l) {
    // Without the check on found, the last layer of that name would win instead of the first one
    // visited.
    if (!found && l.name == name) found = &l;
  });
  return found;
}

}  // namespace

class EncodingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EncodingTest, EveryEncodingGivesTheSameCells) {
  TiledMap map = mustLoad(GetParam());
  const TiledLayer* ground = layerNamed(map.layers, "Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->width, 6);
  EXPECT_EQ(ground->height, 4);
  // Cells lie row by row: the 6 in column 4 of row 1 is at index 1 * 6 + 4 = 10.
  EXPECT_EQ(ground->gids, kGround);
}

// The same ground is stored in a different way in each file, so another encoding needs just a
// fixture and its name here.
INSTANTIATE_TEST_SUITE_P(TiledMap, EncodingTest,
                         ::testing::Values("basic.tmj", "csv_string.tmj", "base64.tmj", "zlib.tmj",
                                           "gzip.tmj"));

TEST(TiledMap, EmbeddedAndExternalTileSetsOwnTheirIds) {
  TiledMap map = mustLoad("basic.tmj");
  ASSERT_EQ(map.tilesets.size(), 2u);
  EXPECT_EQ(map.tilesets[0].name, "inline");
  EXPECT_TRUE(map.tilesets[0].source.empty());
  EXPECT_EQ(map.tilesets[1].name, "mini");
  EXPECT_EQ(map.tilesets[1].source, "mini.tsj");
  EXPECT_EQ(map.tilesets[1].directory, kMaps);

  // Id 0 means an empty cell and belongs to no set. The first set owns 1 to 4 and the second 5 to
  // 8, so 4, 5 and 9 test the borders.
  EXPECT_EQ(map.tilesetFor(0), nullptr);
  EXPECT_EQ(map.tilesetFor(1), &map.tilesets[0]);
  EXPECT_EQ(map.tilesetFor(4), &map.tilesets[0]);
  EXPECT_EQ(map.tilesetFor(5), &map.tilesets[1]);
  EXPECT_EQ(map.tilesetFor(8), &map.tilesets[1]);
  EXPECT_EQ(map.tilesetFor(9), nullptr);
  // The id may still carry its flip bits: they have to be masked off before the ranges are
  // compared, or 6 would look far larger than 8.
  EXPECT_EQ(map.tilesetFor(6 | kFlipHorizontal), &map.tilesets[1]);

  // Per-tile data from both, whether the file says "type" or "class".
  const TiledTile* slope = map.tilesets[1].tile(1);
  // tile() takes an id local to its set. The second set starts at 5, so its tile 1 is the 6 of
  // kGround.
  ASSERT_NE(slope, nullptr);
  EXPECT_EQ(slope->type, "slope45_up");
  EXPECT_EQ(slope->properties.getString("collision"), "slope45_up");
  ASSERT_NE(map.tilesets[0].tile(2), nullptr);
  EXPECT_EQ(map.tilesets[0].tile(2)->type, "deco_plant");
  // Id 1 is inside the set's range, but a tile with no data of its own gives nullptr.
  EXPECT_EQ(map.tilesets[0].tile(1), nullptr);
}

TEST(TiledMap, FlipFlagsAreClearedFromIdsAndKept) {
  TiledMap map = mustLoad("basic.tmj");
  const TiledLayer* deco = layerNamed(map.layers, "Deco");
  ASSERT_NE(deco, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(deco->gids[size_t(i)], 3u) << "cell " << i;
  // The flags fill the top four bits of a stored id. Shifted down by 28 they become 8, 4, 2 and 1,
  // so a cell with all four holds 0xF.
  EXPECT_EQ(deco->flips[0], kFlipHorizontal >> 28);
  EXPECT_EQ(deco->flips[1], kFlipVertical >> 28);
  EXPECT_EQ(deco->flips[2], kFlipDiagonal >> 28);
  EXPECT_EQ(deco->flips[3], kRotateHex120 >> 28);
  EXPECT_EQ(deco->flips[4], 0xF);
  EXPECT_EQ(deco->gids[5], 0u);
}

TEST(TiledMap, GroupsNestAndKeepTheirProperties) {
  TiledMap map = mustLoad("basic.tmj");
  const TiledLayer* group = layerNamed(map.layers, "Bonus1");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, TiledLayer::Type::Group);
  EXPECT_TRUE(group->properties.getBool("bonusArea"));
  // Fatal, because the lines below index both children.
  ASSERT_EQ(group->layers.size(), 2u);
  EXPECT_EQ(group->layers[0].name, "BonusGround");
  EXPECT_EQ(group->layers[0].gidAt(2, 3), 5u);
  EXPECT_EQ(group->layers[1].type, TiledLayer::Type::Group);
  // A hidden group is loaded with its flag off, not dropped.
  EXPECT_FALSE(group->layers[1].visible);
  ASSERT_NE(layerNamed(map.layers, "Deep"), nullptr);
}

TEST(TiledMap, ObjectsCarryTypedProperties) {
  TiledMap map = mustLoad("basic.tmj");
  const TiledLayer* objects = layerNamed(map.layers, "Objects");
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(objects->objects.size(), 3u);
  const TiledObject& start = objects->objects[0];
  EXPECT_EQ(start.type, "PlayerStart");
  EXPECT_TRUE(start.point);
  EXPECT_DOUBLE_EQ(start.x, 48);
  EXPECT_DOUBLE_EQ(start.y, 96);

  const TiledProperties& p = objects->objects[1].properties;
  EXPECT_EQ(p.getInt("count"), 3);
  EXPECT_FLOAT_EQ(p.getFloat("speed"), 2.5f);
  EXPECT_FLOAT_EQ(p.getFloat("count"), 3.f);  // an int serves where a float is asked for
  EXPECT_TRUE(p.getBool("open"));
  EXPECT_EQ(p.getString("label"), "to the cave");
  // Alpha is the last member: this is red at about half opacity, while the map's background colour
  // below has 255.
  EXPECT_EQ(p.getColor("tint"), (TiledColor{255, 0, 0, 128}));
  // An object property holds the id of its target. It is no index: this layer has three objects.
  EXPECT_EQ(p.getObject("target"), 4);
  // A relative path comes back as text, not resolved against the map's folder.
  EXPECT_EQ(p.getString("sound"), "../sounds/door.wav");
  const TiledProperty* extra = p.find("extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->type, TiledProperty::Type::Class);
  EXPECT_EQ(extra->propertyType, "Range");
  ASSERT_EQ(extra->members.size(), 2u);
  // Asking for another type than the one written gives the fallback, never a reinterpretation.
  EXPECT_EQ(p.getInt("label", -1), -1);
  // Numbers are not turned into text either: "count" holds 3, yet the fallback is returned.
  EXPECT_EQ(p.getString("count", "none"), "none");
  EXPECT_FALSE(p.getBool("missing"));

  const TiledObject& exit = objects->objects[2];
  EXPECT_EQ(exit.type, "TestPortal");  // written as "class"
  EXPECT_EQ(exit.gid, 7u);
  // An object's flags stay in their high bits, unlike a layer's flips, which are shifted down by
  // 28.
  EXPECT_EQ(exit.flags, kFlipHorizontal);

  EXPECT_EQ(map.properties.getString("levelType"), "World_3");
  EXPECT_EQ(map.properties.getInt("scoreUpdate"), 250);
  EXPECT_TRUE(map.hasBackgroundColor);
  EXPECT_EQ(map.backgroundColor, (TiledColor{0x5c, 0x94, 0xfc, 255}));
}

TEST(TiledMap, InfiniteMapsJoinTheirChunks) {
  TiledMap map = mustLoad("infinite.tmj");
  EXPECT_TRUE(map.infinite);
  const TiledLayer& ground = map.layers[0];
  // The layer covers map columns -4 to 3. gidAt counts from the layer's own corner, so map column
  // -4 is its column 0 and map column 0 its column 4.
  EXPECT_EQ(ground.startX, -4);
  EXPECT_EQ(ground.startY, 0);
  EXPECT_EQ(ground.width, 8);
  EXPECT_EQ(ground.height, 4);
  // Chunk (-4, 0): its second row is solid.
  EXPECT_EQ(ground.gidAt(0, 1), 1u);
  EXPECT_EQ(ground.gidAt(3, 1), 1u);
  EXPECT_EQ(ground.gidAt(4, 1), 0u);  // between chunks
  // Chunk (0, 2) sits 4 columns and 2 rows further.
  EXPECT_EQ(ground.gidAt(7, 2), 6u);
  EXPECT_EQ(ground.gidAt(4, 3), 5u);
  // The zlib-compressed chunk layer decodes to the same first chunk.
  const TiledLayer& zipped = map.layers[1];
  EXPECT_EQ(zipped.width, 4);
  EXPECT_EQ(zipped.gidAt(2, 1), 1u);
  auto bounds = map.tileBounds();
  // The bounds are in map tiles and may start below zero; the second layer adds nothing outside
  // the first.
  EXPECT_EQ(bounds.x, -4);
  EXPECT_EQ(bounds.y, 0);
  EXPECT_EQ(bounds.width, 8);
  EXPECT_EQ(bounds.height, 4);
}

// Each broken file fails with one line that names the file and the fault.
struct BrokenCase {
  const char* file;
  const char* fault;  // a part of the message that says what is wrong
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BrokenCase's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file; }

// Test names from the fixture's file name ("truncated.tmj" -> "truncated_tmj").
std::string BrokenCaseName(const ::testing::TestParamInfo<BrokenCase>& info) {
  std::string name = info.param.file;
  // GoogleTest accepts only letters, digits and underscores in these names. The cast is needed
  // because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class BrokenMapTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMapTest, FailsWithAClearReason) {
  std::string error;
  auto map = loadMap(kMaps / GetParam().file, error);
  EXPECT_FALSE(map.has_value());
  // The map must be named even when the fault lies elsewhere, as with missing_tileset.tmj, whose
  // fault text is the tile set's name.
  EXPECT_NE(error.find(GetParam().file), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The second strings are matched as parts of the message, so rewording an error in the reader
// means updating them.
INSTANTIATE_TEST_SUITE_P(
    TiledMap, BrokenMapTest,
    ::testing::Values(BrokenCase{"truncated.tmj", "not valid JSON"},
                      BrokenCase{"wrong_property_type.tmj", "property 'scoreUpdate'"},
                      BrokenCase{"stray_tile.tmj", "tile id 42 is in no tile set"},
                      BrokenCase{"missing_tileset.tmj", "no_such_tileset.tsj"},
                      BrokenCase{"short_data.tmj", "21 tiles of data, 24 expected"},
                      BrokenCase{"bad_zlib.tmj", "zlib data is damaged"},
                      BrokenCase{"no_such_map.tmj", "does not exist"}),
    BrokenCaseName);

// Cases aimed at a later part, such as the "x" among the cells, carry valid tile sizes so that the
// sizes are not what fails. An exception out of parseMap would fail the test as well.
TEST(TiledMap, MalformedTextNeverThrows) {
  // Shapes that a careless hand edit produces: each must fail cleanly.
  const char* texts[] = {
      "",
      "[]",
      "{\"type\":\"tileset\"}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":{}}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":[{\"type\":\"tilelayer\",\"width\":2,"
      "\"height\":1,\"data\":[1,\"x\"]}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":[{\"type\":\"tilelayer\",\"width\":-5,"
      "\"height\":1,\"data\":[]}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":[{\"type\":\"tilelayer\",\"width\":1,"
      "\"height\":1,\"encoding\":\"base64\",\"data\":\"@@@\"}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":[{\"type\":\"tilelayer\",\"width\":1,"
      "\"height\":1,\"encoding\":\"base64\",\"compression\":\"zstd\",\"data\":\"AAAA\"}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"layers\":[{\"type\":\"wat\"}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"properties\":[{\"name\":\"c\",\"type\":\"color\","
      "\"value\":\"red\"}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"tilesets\":[{\"firstgid\":0}]}",
      "{\"tilewidth\":32,\"tileheight\":32,\"orientation\":\"isometric\"}",
      "{\"tilewidth\":\"32\",\"tileheight\":32}",
  };
  for (const char* text : texts) {
    std::string error;
    EXPECT_FALSE(parseMap(text, "hand.tmj", error).has_value()) << text;
    // rfind with position 0 is a starts-with test. "hand.tmj" is just the label passed to
    // parseMap, which gets the text itself.
    EXPECT_EQ(error.rfind("hand.tmj: ", 0), 0u) << error;
  }
}

TEST(TiledMap, Base64AndInflate) {
  // Eight characters stand for six bytes, less one for each "=", which leaves four.
  EXPECT_EQ(decodeBase64("AQIDBA=="), std::string("\x01\x02\x03\x04"));
  // A line break inside the text is skipped.
  EXPECT_EQ(decodeBase64("AQID\nBA=="), std::string("\x01\x02\x03\x04"));
  // Padding followed by more data is refused.
  EXPECT_FALSE(decodeBase64("AQ=D").has_value());
  EXPECT_FALSE(inflate("not compressed at all", "zlib").has_value());
  // Empty input counts as a failure, not as an empty result.
  EXPECT_FALSE(inflate("", "gzip").has_value());
}
