/*
 * Reads a Tiled JSON map and its tile sets into plain structs and refuses malformed or oversized
 * input with a one-line error. loadMap reads the text and hands it to parseMap, which takes the
 * map fields, then the tile sets, then the layer tree, and last checks that the tile ids in use
 * belong to a tile set. The readers report trouble by throwing Fault, which the public loaders
 * turn into an error string and an empty optional. One Budget travels through the whole layer
 * tree, so its limits apply to the map's total. The lookups work on the finished structs.
 */
#include "core/level/TiledMap.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Resources.h"

namespace teko::level {

namespace {

using nlohmann::json;

// What a level file may hold. Far above any level (level 1 is 84 KB, 200 x 16 tiles, 60 objects),
// low enough that a hostile file is refused before it costs the game its memory or its physics.
constexpr size_t kMaxFileBytes = size_t(64) << 20;  // a map or tile set file
// Also the last depth accepted: top-level members start at depth 1, so depth 32 still passes and
// 33 is refused.
constexpr int kMaxPropertyDepth = 32;               // class properties inside class properties
constexpr double kMaxCoordinate = 1'000'000;        // pixels: positions, sizes, offsets
constexpr double kMaxRotation = 1'000'000;          // degrees
constexpr int kMaxTileSize = 4096;                  // pixels
constexpr int kMaxTiles = 100'000;                  // a map's sides and tile positions, in tiles
constexpr int64_t kMaxLayerCells = 16'000'000;      // one tile layer
constexpr int64_t kMaxMapCells = 16'000'000;        // all tile layers together
constexpr size_t kMaxObjects = 10'000;              // placed objects of all object layers
constexpr size_t kMaxLayers = 1'000;                // layers and groups of all depths

// A fault in the file; `what` is the part of the log line after the file name.
struct Fault {
  std::string what;
};

// Being noreturn, it lets a reader end in fail() without a return value. Fault does not derive
// from std::exception, so whoever calls these readers needs a catch of its own for it.
[[noreturn]] void fail(std::string what) { throw Fault{std::move(what)}; }

// The order of the tests matters: is_number() is also true for integers, so those are tested
// first, and "object" is what remains at the end.
std::string kindOf(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "bool";
  if (v.is_number_integer() || v.is_number_unsigned()) return "int";
  if (v.is_number()) return "float";
  if (v.is_string()) return "string";
  if (v.is_array()) return "array";
  return "object";
}

// Field readers: a missing optional field gives the fallback, a field of the wrong kind is a fault.
const json* field(const json& obj, const char* key) {
  // An explicit null counts as a missing field, so the readers built on this give their fallback
  // for both and test the kind of real values only.
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

int64_t getInt(const json& obj, const char* key, int64_t fallback, const std::string& where) {
  const json* v = field(obj, key);
  if (!v) return fallback;
  if (v->is_number_integer() || v->is_number_unsigned()) return v->get<int64_t>();
  // A whole number written with a decimal point is accepted: 16.0 reads as 16, while 16.5 falls
  // through to the fault below.
  if (v->is_number_float()) {
    double d = v->get<double>();
    if (d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
  }
  fail(where + ": '" + key + "' should be an integer, not " + kindOf(*v));
}

int getSmallInt(const json& obj, const char* key, int fallback, const std::string& where) {
  int64_t v = getInt(obj, key, fallback, where);
  // A quarter of the int range leaves room for later sums. For example, readTilesetBody adds 1 to
  // a tile id, which would overflow if INT_MAX were let through.
  if (v < INT_MIN / 4 || v > INT_MAX / 4)
    fail(where + ": '" + key + "' is out of range (" + std::to_string(v) + ")");
  return static_cast<int>(v);
}

// A size or position in tiles.
int getTileCount(const json& obj, const char* key, int fallback, const std::string& where) {
  int64_t v = getInt(obj, key, fallback, where);
  // Negative values pass because this also reads positions, and infinite maps extend left of and
  // above the origin. Callers that read a size must refuse negatives themselves, as readTileLayer
  // does.
  if (v < -kMaxTiles || v > kMaxTiles)
    fail(where + ": '" + key + "' is " + std::to_string(v) + ", beyond +-" +
         std::to_string(kMaxTiles) + " tiles");
  return static_cast<int>(v);
}

double getDouble(const json& obj, const char* key, double fallback, const std::string& where) {
  const json* v = field(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) fail(where + ": '" + key + "' should be a number, not " + kindOf(*v));
  return v->get<double>();
}

// A number the game turns into a position, a size or an angle: finite and within `limit` either
// way, so that it stays a usable float all the way into the physics.
double getBounded(const json& obj, const char* key, double fallback, double limit,
                  const std::string& where) {
  double d = getDouble(obj, key, fallback, where);
  if (!std::isfinite(d) || std::abs(d) > limit) {
    // A stream prints the double in short form, where std::to_string would write six decimals.
    std::ostringstream s;
    s << where << ": '" << key << "' is " << d << ", beyond +-" << limit;
    fail(s.str());
  }
  return d;
}

bool getBool(const json& obj, const char* key, bool fallback, const std::string& where) {
  const json* v = field(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) fail(where + ": '" + key + "' should be true or false, not " + kindOf(*v));
  return v->get<bool>();
}

std::string getString(const json& obj, const char* key, const std::string& where) {
  const json* v = field(obj, key);
  if (!v) return {};
  if (!v->is_string()) fail(where + ": '" + key + "' should be a string, not " + kindOf(*v));
  return v->get<std::string>();
}

const json& getArray(const json& obj, const char* key, const std::string& where) {
  // The function returns a reference, so the empty array must outlive the call; a local one would
  // dangle. Thanks to it, callers can loop over a missing field without a test.
  static const json empty = json::array();
  const json* v = field(obj, key);
  if (!v) return empty;
  if (!v->is_array()) fail(where + ": '" + key + "' should be an array, not " + kindOf(*v));
  return *v;
}

// "#RRGGBB" or "#AARRGGBB", as the editor writes colours.
std::optional<TiledColor> parseColor(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  uint32_t v = 0;
  // from_chars stops at the first character that is no hex digit, so the end must be compared too:
  // "12G456" would otherwise be taken as 0x12.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  TiledColor c;
  // With eight digits the alpha comes first: "#80FF0000" gives v = 0x80FF0000, so a = 128, r =
  // 255, g = 0 and b = 0. With six digits the alpha keeps TiledColor's default.
  if (s.size() == 8) c.a = uint8_t(v >> 24);
  c.r = uint8_t(v >> 16);
  c.g = uint8_t(v >> 8);
  c.b = uint8_t(v);
  return c;
}

// Float properties become the game's floats: one beyond their range would arrive as infinity.
double checkedFloat(double d, const std::string& where) {
  // The test is made on the double, before anything narrows it; getFloat casts later without
  // looking.
  if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) {
    std::ostringstream s;
    s << where << ": " << d << " is beyond the range of a float";
    fail(s.str());
  }
  return d;
}

// Class members come as bare JSON values without a declared type, so the type is taken from the
// value's kind. A colour inside a class therefore arrives as a String and an object reference as
// an Int, unlike the same properties at the top level.
TiledProperty inferMember(const std::string& name, const json& v, int depth,
                          const std::string& where) {
  // Members are read recursively: a bound keeps a hostile file from exhausting the stack.
  if (depth > kMaxPropertyDepth)
    fail(where + ": properties nest deeper than " + std::to_string(kMaxPropertyDepth) + " levels");
  TiledProperty p;
  p.name = name;
  if (v.is_boolean()) {
    p.type = TiledProperty::Type::Bool;
    p.boolValue = v.get<bool>();
  } else if (v.is_number_integer() || v.is_number_unsigned()) {
    p.type = TiledProperty::Type::Int;
    p.intValue = v.get<int64_t>();
    // Kept in both forms because TiledProperties::getFloat accepts Int properties and reads
    // floatValue.
    p.floatValue = double(p.intValue);
  } else if (v.is_number()) {
    p.type = TiledProperty::Type::Float;
    p.floatValue = checkedFloat(v.get<double>(), where + ", property '" + name + "'");
  } else if (v.is_object()) {
    p.type = TiledProperty::Type::Class;
    for (auto it = v.begin(); it != v.end(); ++it)
      p.members.push_back(inferMember(it.key(), *it, depth + 1, where));
  } else {
    // Whatever is left, null and arrays included, becomes a String; without text in the file it
    // stays empty instead of being a fault.
    p.type = TiledProperty::Type::String;
    if (v.is_string()) p.stringValue = v.get<std::string>();
  }
  return p;
}

// Reads the custom properties of a map, layer, object, tile set or tile. The list keeps the file's
// order and duplicates, and TiledProperties::find then returns the first match.
TiledProperties readProperties(const json& owner, const std::string& where) {
  TiledProperties out;
  const json* v = field(owner, "properties");
  if (!v) return out;
  // Very old files wrote properties as a plain object of strings.
  if (v->is_object()) {
    for (auto it = v->begin(); it != v->end(); ++it)
      out.list.push_back(inferMember(it.key(), *it, 1, where));
    return out;
  }
  if (!v->is_array()) fail(where + ": 'properties' should be an array, not " + kindOf(*v));
  for (const json& pj : *v) {
    if (!pj.is_object()) fail(where + ": a property should be an object, not " + kindOf(pj));
    TiledProperty p;
    p.name = getString(pj, "name", where);
    std::string at = where + ", property '" + p.name + "'";
    std::string type = getString(pj, "type", at);
    // The format leaves the type out for plain strings.
    if (type.empty()) type = "string";
    // A missing value and a null one both give a null pointer here, and the property then keeps
    // its type with the default value. The val reference exists so that the tests and messages
    // below can be written without dereferencing that pointer.
    const json* value = field(pj, "value");
    static const json nullValue;
    const json& val = value ? *value : nullValue;
    // Throws through fail(), so the code after a call to it does not run and the val.get calls
    // below see the right kind.
    auto wrong = [&](const char* expected) {
      fail(at + ": " + expected + " value expected for type '" + type + "', got " + kindOf(val));
    };
    if (type == "string" || type == "file") {
      p.type = type == "string" ? TiledProperty::Type::String : TiledProperty::Type::File;
      if (value && !val.is_string()) wrong("a string");
      if (value) p.stringValue = val.get<std::string>();
    } else if (type == "int" || type == "object") {
      p.type = type == "int" ? TiledProperty::Type::Int : TiledProperty::Type::Object;
      if (value) {
        if (val.is_number_integer() || val.is_number_unsigned())
          p.intValue = val.get<int64_t>();
        else if (val.is_number_float() && val.get<double>() == double(int64_t(val.get<double>())))
          p.intValue = int64_t(val.get<double>());
        else
          wrong("an integer");
      }
      p.floatValue = double(p.intValue);
    } else if (type == "float") {
      p.type = TiledProperty::Type::Float;
      if (value && !val.is_number()) wrong("a number");
      if (value) p.floatValue = checkedFloat(val.get<double>(), at);
    } else if (type == "bool") {
      p.type = TiledProperty::Type::Bool;
      if (value && !val.is_boolean()) wrong("a true/false");
      if (value) p.boolValue = val.get<bool>();
    } else if (type == "color") {
      p.type = TiledProperty::Type::Color;
      if (value && !val.is_string()) wrong("a colour string");
      if (value) {
        std::string s = val.get<std::string>();
        // An empty string has to be caught before parseColor, which would refuse it for its
        // length.
        if (s.empty()) {
          p.colorValue = TiledColor{0, 0, 0, 0};  // the editor's "no colour"
        } else if (auto c = parseColor(s)) {
          p.colorValue = *c;
        } else {
          fail(at + ": '" + s + "' is not a colour (#RRGGBB or #AARRGGBB)");
        }
      }
    } else if (type == "class") {
      p.type = TiledProperty::Type::Class;
      p.propertyType = getString(pj, "propertytype", at);
      if (value && !val.is_object()) wrong("an object");
      // Members start at depth 1, as in the old object form above, so the nesting limit is the
      // same for both.
      if (value)
        for (auto it = val.begin(); it != val.end(); ++it)
          p.members.push_back(inferMember(it.key(), *it, 1, at));
    } else {
      fail(at + ": unknown property type '" + type + "'");
    }
    out.list.push_back(std::move(p));
  }
  return out;
}

// Cells of a tile layer or chunk: an array of ids, or a CSV or base64 string.
std::vector<uint32_t> readCells(const json& owner, const std::string& encoding,
                                const std::string& compression, size_t expected,
                                const std::string& where) {
  const json* data = field(owner, "data");
  if (!data) fail(where + ": no 'data'");
  std::vector<uint32_t> out;
  auto checkId = [&](int64_t v) {
    // The range goes up to the full 32 bits because flip flags occupy the top ones. A flipped tile
    // is a large number here, not a fault.
    if (v < 0 || v > int64_t(UINT32_MAX))
      fail(where + ": tile id " + std::to_string(v) + " is not valid");
    out.push_back(uint32_t(v));
  };
  if (data->is_array()) {
    // An array needs no decoding, so an encoding such as base64 beside it means that the file
    // contradicts itself.
    if (!encoding.empty() && encoding != "csv")
      fail(where + ": encoding '" + encoding + "' but the data is an array");
    out.reserve(data->size());
    for (const json& v : *data) {
      if (!v.is_number_integer() && !v.is_number_unsigned())
        fail(where + ": tile data holds " + kindOf(v) + ", integers expected");
      checkId(v.get<int64_t>());
    }
  } else if (data->is_string()) {
    const std::string& text = data->get_ref<const std::string&>();
    if (encoding == "base64") {
      auto bytes = decodeBase64(text);
      if (!bytes) fail(where + ": the base64 data is damaged");
      if (!compression.empty()) {
        if (compression != "zlib" && compression != "gzip")
          fail(where + ": compression '" + compression +
               "' is not supported (use zlib, gzip or none)");
        // The compressed bytes are replaced by the unpacked ones, so the code below treats
        // compressed and plain base64 alike.
        bytes = inflate(*bytes, compression);
        if (!bytes) fail(where + ": the " + compression + " data is damaged");
      }
      if (bytes->size() % 4 != 0)
        fail(where + ": " + std::to_string(bytes->size()) +
             " bytes of tile data is not a whole number of ids");
      out.reserve(bytes->size() / 4);
      for (size_t i = 0; i < bytes->size(); i += 4) {
        auto b = [&](size_t k) { return uint32_t(uint8_t((*bytes)[i + k])); };
        // The ids are stored little-endian and are put together by hand, so the result does not
        // depend on the machine's byte order. Bytes 05 00 00 80 give 0x80000005. The detour
        // through uint8_t in b() keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        out.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
      }
    } else if (encoding.empty() || encoding == "csv") {
      std::string token;
      std::istringstream in(text);
      while (std::getline(in, token, ',')) {
        auto first = token.find_first_not_of(" \t\r\n");
        // Blank pieces are skipped, which allows a comma at the end of the data. An id missing in
        // the middle is skipped too, but then shows up in the count at the end.
        if (first == std::string::npos) continue;
        auto last = token.find_last_not_of(" \t\r\n");
        std::string_view t(token.data() + first, last - first + 1);
        uint32_t v = 0;
        // Parsing into an unsigned 32-bit value makes from_chars refuse a minus sign and report
        // numbers that are too large, so this path does not need checkId.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size())
          fail(where + ": '" + std::string(t) + "' in the CSV data is not a tile id");
        out.push_back(v);
      }
    } else {
      fail(where + ": unknown encoding '" + encoding + "'");
    }
  } else {
    fail(where + ": 'data' should be an array or a string, not " + kindOf(*data));
  }
  // The last guard for the three forms of data: a short or long list would otherwise shift rows or
  // make callers read past the end.
  if (out.size() != expected)
    fail(where + ": " + std::to_string(out.size()) + " tiles of data, " + std::to_string(expected) +
         " expected");
  return out;
}

// What the map holds so far, against the limits above: counted while reading, so that a hostile
// file is refused before it is all in memory.
struct Budget {
  int64_t cells = 0;
  size_t objects = 0;
  size_t layers = 0;

  // Called before the cells are read, so that the limit stops the allocation and not just its
  // result.
  void addCells(int64_t n, const std::string& where) {
    cells += n;
    if (cells > kMaxMapCells)
      fail(where + ": the map holds more than " + std::to_string(kMaxMapCells) + " tile cells");
  }
  void addObject(const std::string& where) {
    if (++objects > kMaxObjects)
      fail(where + ": the map holds more than " + std::to_string(kMaxObjects) + " objects");
  }
  void addLayer(const std::string& where) {
    if (++layers > kMaxLayers)
      fail(where + ": the map holds more than " + std::to_string(kMaxLayers) + " layers");
  }
};

// One block of an infinite layer. x and y are tile positions and may be negative; cells holds
// width * height raw ids, row by row, with their flags.
struct Chunk {
  int x, y, width, height;
  std::vector<uint32_t> cells;
};

// Splits raw ids into two arrays of equal length that share their index. 0x80000005 becomes gid 5
// and flips 8, the top four bits moved down. A cell of 0 stays empty in both.
void splitFlags(const std::vector<uint32_t>& raw, TiledLayer& layer) {
  layer.gids.resize(raw.size());
  layer.flips.resize(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    layer.gids[i] = raw[i] & ~kFlagMask;
    layer.flips[i] = uint8_t(raw[i] >> 28);
  }
}

void readTileLayer(const json& lj, TiledLayer& layer, bool infinite, Budget& budget,
                   const std::string& where) {
  std::string encoding = getString(lj, "encoding", where);
  std::string compression = getString(lj, "compression", where);
  const json* chunks = field(lj, "chunks");
  // An infinite map whose layer has no chunks is read like a finite one, from 'data' with the
  // layer's own size.
  if (infinite && chunks) {
    if (!chunks->is_array()) fail(where + ": 'chunks' should be an array");
    std::vector<Chunk> parts;
    // Sums the chunk areas, so that the joined rectangle is later charged to the budget only for
    // what it adds.
    int64_t chunkCells = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const json& cj : *chunks) {
      if (!cj.is_object()) fail(where + ": a chunk should be an object");
      Chunk c;
      c.x = getTileCount(cj, "x", 0, where);
      c.y = getTileCount(cj, "y", 0, where);
      c.width = getSmallInt(cj, "width", 0, where);
      c.height = getSmallInt(cj, "height", 0, where);
      // Also guarantees positive sizes, which the casts to size_t below depend on, since a
      // negative number would turn into a huge one.
      if (c.width <= 0 || c.height <= 0 || c.width > 4096 || c.height > 4096)
        fail(where + ": chunk at " + std::to_string(c.x) + "," + std::to_string(c.y) +
             " has a bad size");
      std::string at = where + ", chunk at " + std::to_string(c.x) + "," + std::to_string(c.y);
      budget.addCells(int64_t(c.width) * c.height, at);
      chunkCells += int64_t(c.width) * c.height;
      c.cells = readCells(cj, encoding, compression, size_t(c.width) * size_t(c.height), at);
      // The smallest and largest edges grow into the rectangle around the chunks. The max values
      // are exclusive, so max - min is the size: chunks 16 wide at x = -16 and x = 0 give minX =
      // -16, maxX = 16 and a width of 32.
      minX = std::min(minX, c.x);
      minY = std::min(minY, c.y);
      maxX = std::max(maxX, c.x + c.width);
      maxY = std::max(maxY, c.y + c.height);
      parts.push_back(std::move(c));
    }
    // Must come before the span is computed, because without chunks the four bounds still hold
    // their INT_MAX and INT_MIN start values.
    if (parts.empty()) return;
    // Two tiny chunks far apart pass the cell budget yet span a huge rectangle, so the span is
    // checked before raw is allocated. The arithmetic is 64-bit because two sides of 100,000 tiles
    // make 10,000,000,000 cells, more than an int holds.
    if (int64_t(maxX) - minX > kMaxTiles || int64_t(maxY) - minY > kMaxTiles ||
        (int64_t(maxX) - minX) * (int64_t(maxY) - minY) > kMaxLayerCells)
      fail(where + ": the chunks span more than " + std::to_string(kMaxLayerCells) + " cells");
    // The joined rectangle is what stays: counted where it is larger than its chunks.
    budget.addCells(
        std::max<int64_t>(0, (int64_t(maxX) - minX) * (int64_t(maxY) - minY) - chunkCells), where);
    layer.startX = minX;
    layer.startY = minY;
    layer.width = maxX - minX;
    layer.height = maxY - minY;
    // Filled with zeros, so that the gaps between chunks read as empty cells.
    std::vector<uint32_t> raw(size_t(layer.width) * size_t(layer.height), 0);
    // Copies the chunks into the joined grid, moved by the rectangle's corner. With minX = -16,
    // minY = 0 and a layer width of 32, row 1, column 0 of the chunk at (0, 0) lands at 1 * 32 +
    // 16 = 48. Where chunks overlap, the later one wins, its empty cells included.
    for (const Chunk& c : parts)
      for (int r = 0; r < c.height; ++r)
        for (int q = 0; q < c.width; ++q)
          raw[size_t(c.y - minY + r) * size_t(layer.width) + size_t(c.x - minX + q)] =
              c.cells[size_t(r) * size_t(c.width) + size_t(q)];
    splitFlags(raw, layer);
    return;
  }
  layer.width = getTileCount(lj, "width", 0, where);
  layer.height = getTileCount(lj, "height", 0, where);
  layer.startX = getTileCount(lj, "startx", 0, where);
  layer.startY = getTileCount(lj, "starty", 0, where);
  // The negative tests come first so that the product is taken of real sizes; two negative sides
  // would multiply to a positive number.
  if (layer.width < 0 || layer.height < 0 || int64_t(layer.width) * layer.height > kMaxLayerCells)
    fail(where + ": bad layer size " + std::to_string(layer.width) + " x " +
         std::to_string(layer.height));
  // A layer without area returns before its data is looked at, so 'data' may be missing here and
  // only here.
  if (layer.width == 0 || layer.height == 0) return;
  budget.addCells(int64_t(layer.width) * layer.height, where);
  splitFlags(
      readCells(lj, encoding, compression, size_t(layer.width) * size_t(layer.height), where),
      layer);
}

TiledObject readObject(const json& oj, const std::string& layerWhere) {
  if (!oj.is_object()) fail(layerWhere + ": an object entry should be an object");
  TiledObject o;
  o.id = getInt(oj, "id", 0, layerWhere);
  // The location text grows as fields are read, first by the id and then by the name, so later
  // faults point at the object as closely as possible.
  std::string where = layerWhere + ", object " + std::to_string(o.id);
  o.name = getString(oj, "name", where);
  if (!o.name.empty()) where += " '" + o.name + "'";
  o.type = getString(oj, "type", where);
  // The same value may be stored under either key; 'class' is consulted when 'type' is missing or
  // empty.
  if (o.type.empty()) o.type = getString(oj, "class", where);
  // An object that uses a template stores just what differs from it, so reading on would silently
  // turn the inherited fields into defaults.
  if (field(oj, "template"))
    fail(where + ": object templates files (.tx) are not supported; detach the template");
  o.x = getBounded(oj, "x", 0, kMaxCoordinate, where);
  o.y = getBounded(oj, "y", 0, kMaxCoordinate, where);
  o.width = getBounded(oj, "width", 0, kMaxCoordinate, where);
  o.height = getBounded(oj, "height", 0, kMaxCoordinate, where);
  o.rotation = getBounded(oj, "rotation", 0, kMaxRotation, where);
  o.visible = getBool(oj, "visible", true, where);
  int64_t gid = getInt(oj, "gid", 0, where);
  // Checked while still 64 bits wide, because the casts below would cut off the upper half and
  // turn a bad id into a plausible one.
  if (gid < 0 || gid > int64_t(UINT32_MAX)) fail(where + ": bad gid");
  // The id and its flip flags are kept apart; a gid of 0 marks an object that shows no tile.
  o.gid = uint32_t(gid) & ~kFlagMask;
  o.flags = uint32_t(gid) & kFlagMask;
  o.point = getBool(oj, "point", false, where);
  o.ellipse = getBool(oj, "ellipse", false, where);
  // Fills the list from an array of x/y objects. A missing key leaves it empty, so both shapes can
  // be read without asking which one the object has.
  auto points = [&](const char* key, std::vector<std::pair<double, double>>& out) {
    for (const json& pj : getArray(oj, key, where)) {
      if (!pj.is_object()) fail(where + ": a point of '" + key + "' should be an object");
      out.emplace_back(getBounded(pj, "x", 0, kMaxCoordinate, where),
                       getBounded(pj, "y", 0, kMaxCoordinate, where));
    }
  };
  points("polygon", o.polygon);
  points("polyline", o.polyline);
  o.properties = readProperties(oj, where);
  return o;
}

// Reads one layer and, for a group, its children by calling itself. The budget is passed by
// reference, so nested layers count towards the same totals as the outer ones.
TiledLayer readLayer(const json& lj, bool infinite, Budget& budget, const std::string& parentWhere,
                     int depth) {
  if (!lj.is_object()) fail(parentWhere + ": a layer should be an object");
  // Bounds the recursion and with it the stack, separately from the layer count: top-level layers
  // have depth 0, so 32 groups may enclose a layer.
  if (depth > 32) fail(parentWhere + ": groups nested too deep");
  budget.addLayer(parentWhere);
  TiledLayer layer;
  layer.id = getSmallInt(lj, "id", 0, parentWhere);
  layer.name = getString(lj, "name", parentWhere);
  std::string where = "layer '" + layer.name + "'";
  std::string type = getString(lj, "type", where);
  layer.className = getString(lj, "class", where);
  layer.visible = getBool(lj, "visible", true, where);
  layer.opacity = getBounded(lj, "opacity", 1, 1, where);
  // getBounded has already limited the value to -1 to 1; what remains to be refused is the
  // negative half.
  if (layer.opacity < 0) fail(where + ": 'opacity' should be between 0 and 1");
  layer.offsetX = getBounded(lj, "offsetx", 0, kMaxCoordinate, where);
  layer.offsetY = getBounded(lj, "offsety", 0, kMaxCoordinate, where);
  layer.properties = readProperties(lj, where);
  if (type == "tilelayer") {
    layer.type = TiledLayer::Type::Tile;
    readTileLayer(lj, layer, infinite, budget, where);
  } else if (type == "objectgroup") {
    layer.type = TiledLayer::Type::Object;
    for (const json& oj : getArray(lj, "objects", where)) {
      // Counted before the object is parsed, so that the one over the limit is not built first.
      budget.addObject(where);
      layer.objects.push_back(readObject(oj, where));
    }
  } else if (type == "group") {
    layer.type = TiledLayer::Type::Group;
    for (const json& cj : getArray(lj, "layers", where))
      layer.layers.push_back(readLayer(cj, infinite, budget, where, depth + 1));
  } else if (type == "imagelayer") {
    layer.type = TiledLayer::Type::Image;
    layer.image = getString(lj, "image", where);
  } else {
    fail(where + ": unknown layer type '" + type + "'");
  }
  return layer;
}

// Fills in what an embedded tile set and a tile set file have in common. firstGid, source and
// directory are left to the caller, since they depend on where the tile set was found.
void readTilesetBody(const json& tj, TiledTileset& ts, const std::string& where) {
  if (!tj.is_object()) fail(where + ": should be an object");
  ts.name = getString(tj, "name", where);
  ts.image = getString(tj, "image", where);
  ts.tileWidth = getSmallInt(tj, "tilewidth", 0, where);
  ts.tileHeight = getSmallInt(tj, "tileheight", 0, where);
  ts.columns = getSmallInt(tj, "columns", 0, where);
  ts.tileCount = getSmallInt(tj, "tilecount", 0, where);
  ts.imageWidth = getSmallInt(tj, "imagewidth", 0, where);
  ts.imageHeight = getSmallInt(tj, "imageheight", 0, where);
  ts.margin = getSmallInt(tj, "margin", 0, where);
  ts.spacing = getSmallInt(tj, "spacing", 0, where);
  // The count takes part in unsigned sums when parseMap compares the id ranges, where a negative
  // one would wrap.
  if (ts.tileCount < 0 || ts.columns < 0) fail(where + ": negative tile count or columns");
  ts.properties = readProperties(tj, where);
  for (const json& tile : getArray(tj, "tiles", where)) {
    if (!tile.is_object()) fail(where + ": a tile entry should be an object");
    TiledTile t;
    t.id = getSmallInt(tile, "id", 0, where);
    std::string at = where + ", tile " + std::to_string(t.id);
    if (t.id < 0) fail(at + ": negative id");
    t.type = getString(tile, "type", at);
    if (t.type.empty()) t.type = getString(tile, "class", at);
    t.properties = readProperties(tile, at);
    // Image collections name their own ids; the count must cover them.
    ts.tileCount = std::max(ts.tileCount, t.id + 1);
    // A repeated id replaces the earlier entry. The map holds only tiles the file lists, which are
    // usually those with a type or properties.
    ts.tiles[t.id] = std::move(t);
  }
}

json parseJson(std::string_view text) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // a syntax fault, or a number beyond a double
    // The library's text names the byte and what was expected; keep it short.
    std::string msg = e.what();
    // The library's messages start with a bracketed error name, as in "[json.exception...] parse
    // error"; the text after "] " is what the player of the log needs.
    if (auto p = msg.find("] "); p != std::string::npos) msg = msg.substr(p + 2);
    // Comes after the shortening, as it replaces the message altogether when the text is blank.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) msg = "the file is empty";
    fail("not valid JSON: " + msg);
  }
}

// Applies the size cap to map and tile set files alike. When it returns nothing, `why` gives the
// reason, and callers put the file name in front.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& why) {
  return engine::Resources::readRegularFile(file, kMaxFileBytes, why);
}

}  // namespace

const TiledProperty* TiledProperties::find(std::string_view name) const {
  // A linear search that returns the first match. The pointer refers into the list, so it is valid
  // until the list changes or is destroyed.
  for (const auto& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

std::string TiledProperties::getString(std::string_view name, std::string fallback) const {
  const TiledProperty* p = find(name);
  if (!p || (p->type != TiledProperty::Type::String && p->type != TiledProperty::Type::File))
    return fallback;
  return p->stringValue;
}

int TiledProperties::getInt(std::string_view name, int fallback) const {
  const TiledProperty* p = find(name);
  if (!p || p->type != TiledProperty::Type::Int) return fallback;
  // The file holds 64-bit integers, so values outside int are clamped, not wrapped: 3000000000
  // reads as 2147483647.
  return static_cast<int>(std::clamp<int64_t>(p->intValue, INT_MIN, INT_MAX));
}

float TiledProperties::getFloat(std::string_view name, float fallback) const {
  const TiledProperty* p = find(name);
  // Int properties are accepted as well, since a whole number is often entered where a float is
  // meant. The reverse does not hold: getInt gives its fallback for a Float.
  if (!p || (p->type != TiledProperty::Type::Float && p->type != TiledProperty::Type::Int))
    return fallback;
  return static_cast<float>(p->floatValue);
}

bool TiledProperties::getBool(std::string_view name, bool fallback) const {
  const TiledProperty* p = find(name);
  if (!p || p->type != TiledProperty::Type::Bool) return fallback;
  return p->boolValue;
}

TiledColor TiledProperties::getColor(std::string_view name, TiledColor fallback) const {
  const TiledProperty* p = find(name);
  if (!p || p->type != TiledProperty::Type::Color) return fallback;
  return p->colorValue;
}

int64_t TiledProperties::getObject(std::string_view name) const {
  const TiledProperty* p = find(name);
  // 0 stands for both a missing link and one left unset, as the format uses 0 for "no object".
  if (!p || p->type != TiledProperty::Type::Object) return 0;
  return p->intValue;
}

const TiledTile* TiledTileset::tile(int localId) const {
  // Null means that the file lists nothing extra for this tile, not that the id is invalid.
  auto it = tiles.find(localId);
  return it == tiles.end() ? nullptr : &it->second;
}

const TiledTileset* TiledMap::tilesetFor(uint32_t gid) const {
  // Accepts raw ids too, by clearing the flip flags before the comparison.
  gid &= ~kFlagMask;
  if (gid == 0) return nullptr;
  // Tile sets are sorted by firstGid: the owner is the last one starting at or below the id.
  const TiledTileset* owner = nullptr;
  for (const auto& ts : tilesets)
    if (ts.firstGid <= gid) owner = &ts;
  // The last tile set that starts early enough may still end before the id, so it has to confirm
  // that it contains it. With a single set of ids 1 to 256, id 300 finds an owner in the loop but
  // still returns null.
  return owner && owner->contains(gid) ? owner : nullptr;
}

TiledMap::TileRect TiledMap::tileBounds() const {
  // A finite map is described by its header, whatever its layers cover. For an infinite map the
  // rectangle is the union of the tile layers, and its corner may be negative.
  if (!infinite) return {0, 0, width, height};
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  forEachLayer(layers, [&](const TiledLayer& l) {
    if (l.type != TiledLayer::Type::Tile || l.width == 0 || l.height == 0) return;
    minX = std::min(minX, l.startX);
    minY = std::min(minY, l.startY);
    maxX = std::max(maxX, l.startX + l.width);
    maxY = std::max(maxY, l.startY + l.height);
  });
  // Without a tile layer that has cells the bounds are still at their start values, and
  // subtracting them would overflow.
  if (minX > maxX) return {0, 0, 0, 0};
  return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<std::string> decodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() * 3 / 4);
  // Each character adds 6 bits to acc, and 8 are taken out as soon as they are there. "TWE="
  // brings in 18 bits, gives the bytes 77 and 97 ("Ma") and leaves 2 spare bits. Older bits drop
  // off the top of acc after they have been written out.
  uint32_t acc = 0;
  int bits = 0, pad = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++pad;
      continue;
    }
    int v = value(c);
    if (v < 0 || pad > 0) return std::nullopt;  // a stray character, or data after the padding
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xFF));
    }
  }
  // The leftover can be 0, 2, 4 or 6 bits. Six means that a single character stands alone in the
  // last group, too little for a byte, so the text was cut. Padding that is left out altogether is
  // accepted.
  if (pad > 2 || bits >= 6) return std::nullopt;
  return out;
}

std::optional<std::string> inflate(std::string_view data, std::string_view compression) {
  z_stream zs{};
  // For zlib, 15 is the largest window, and adding 16 tells it to expect a gzip header in place of
  // a zlib one.
  int windowBits = compression == "gzip" ? 15 + 16 : 15;
  if (inflateInit2(&zs, windowBits) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[16384];
  int rc = Z_OK;
  constexpr size_t kMaxOutput = 256u << 20;  // a bomb guard far above any level
  // Unpacks one buffer at a time until the stream reports its end. Errors leave the loop through
  // break, so that inflateEnd below runs on those paths as well.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = ::inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - zs.avail_out);
    // Checked after each buffer, so the output exceeds the limit by less than one buffer before it
    // is refused. The limit is about four times the 64,000,000 bytes that the largest allowed
    // layer needs.
    if (out.size() > kMaxOutput) {
      rc = Z_MEM_ERROR;
      break;
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the input ended before the stream did
      break;
    }
  }
  inflateEnd(&zs);
  // Only a stream that reached its own end counts; output gathered before an error is thrown away.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<TiledTileset> loadTileset(const std::filesystem::path& file, std::string& error) {
  std::string why;
  auto text = readWholeFile(file, why);
  if (!text) {
    error = file.string() + ": " + why;
    return std::nullopt;
  }
  try {
    json tj = parseJson(*text);
    TiledTileset ts;
    // The directory is that of the tile set file. firstGid keeps its default here, because it is
    // the map that assigns it.
    ts.directory = file.parent_path();
    readTilesetBody(tj, ts, "tile set");
    return ts;
  } catch (const Fault& f) {
    error = file.string() + ": " + f.what;
    return std::nullopt;
  }
}

// Works on text already in memory; `file` is used for messages, for map.file and as the base for
// tile set paths. `error` is written on failure only, so callers should test the returned
// optional.
std::optional<TiledMap> parseMap(std::string_view text, const std::filesystem::path& file,
                                 std::string& error) {
  try {
    json mj = parseJson(text);
    if (!mj.is_object()) fail("the top level should be a JSON object, not " + kindOf(mj));
    const std::string where = "map";
    std::string type = getString(mj, "type", where);
    // A missing type is let through, while a tile set file opened as a map is named as such
    // instead of failing later on some field.
    if (!type.empty() && type != "map") fail("this is a '" + type + "' file, not a map");
    TiledMap map;
    map.file = file;
    map.orientation = getString(mj, "orientation", where);
    if (map.orientation.empty()) map.orientation = "orthogonal";
    if (map.orientation != "orthogonal")
      fail("orientation '" + map.orientation + "' is not supported (orthogonal only)");
    map.className = getString(mj, "class", where);
    map.width = getTileCount(mj, "width", 0, where);
    map.height = getTileCount(mj, "height", 0, where);
    map.tileWidth = getSmallInt(mj, "tilewidth", 0, where);
    map.tileHeight = getSmallInt(mj, "tileheight", 0, where);
    // Tiles without a size are refused here, before the layers are read.
    if (map.tileWidth <= 0 || map.tileHeight <= 0) fail("the map has no tile size");
    if (map.tileWidth > kMaxTileSize || map.tileHeight > kMaxTileSize)
      fail("tiles of " + std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight) +
           " pixels are larger than " + std::to_string(kMaxTileSize));
    map.infinite = getBool(mj, "infinite", false, where);
    if (auto bg = getString(mj, "backgroundcolor", where); !bg.empty()) {
      auto c = parseColor(bg);
      if (!c) fail("backgroundcolor '" + bg + "' is not a colour");
      map.backgroundColor = *c;
      map.hasBackgroundColor = true;
    }
    map.properties = readProperties(mj, where);

    for (const json& tj : getArray(mj, "tilesets", where)) {
      if (!tj.is_object()) fail("a tile set entry should be an object");
      int64_t firstGid = getInt(tj, "firstgid", 0, "tile set");
      std::string source = getString(tj, "source", "tile set");
      std::string at = source.empty() ? "tile set '" + getString(tj, "name", "tile set") + "'"
                                      : "tile set '" + source + "'";
      // Id 0 means an empty cell, and ids from the flag bits upwards would lose part of their
      // value when the flags are masked off.
      if (firstGid <= 0 || firstGid >= int64_t(kRotateHex120))
        fail(at + ": 'firstgid' should be a positive tile id");
      TiledTileset ts;
      if (!source.empty()) {
        std::filesystem::path path = file.parent_path() / source;
        std::string why;
        auto tsText = readWholeFile(path, why);
        if (!tsText) fail(at + " (" + path.string() + ") " + why);
        // The inner catch adds the path of the tile set file, as the outer one names just the map.
        try {
          readTilesetBody(parseJson(*tsText), ts, at);
        } catch (const Fault& f) {
          fail(f.what + " (in " + path.string() + ")");
        }
        ts.directory = path.parent_path();
      } else {
        readTilesetBody(tj, ts, at);
        ts.directory = file.parent_path();
      }
      ts.firstGid = uint32_t(firstGid);
      ts.source = source;
      map.tilesets.push_back(std::move(ts));
    }
    // Must happen before the overlap check, which compares neighbours, and before the first call
    // of tilesetFor, which relies on this order.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    // A tile set at 1 with 256 tiles uses ids 1 to 256, so the next one may start at 257 but not
    // at 256. Gaps between tile sets are allowed.
    for (size_t i = 1; i < map.tilesets.size(); ++i)
      if (map.tilesets[i - 1].firstGid + uint32_t(map.tilesets[i - 1].tileCount) >
          map.tilesets[i].firstGid)
        fail("tile sets '" + map.tilesets[i - 1].name + "' and '" + map.tilesets[i].name +
             "' overlap in ids");

    Budget budget;
    for (const json& lj : getArray(mj, "layers", where))
      map.layers.push_back(readLayer(lj, map.infinite, budget, where, 0));

    // Every used id must belong to a tile set: a stray id would draw garbage or nothing.
    std::string stray;
    forEachLayer(map.layers, [&](const TiledLayer& l) {
      // Returning from the lambda ends one visit, not the walk, so the remaining layers are
      // skipped by this test and the first stray id is the one reported.
      if (!stray.empty()) return;
      if (l.type == TiledLayer::Type::Tile) {
        for (size_t i = 0; i < l.gids.size(); ++i)
          if (l.gids[i] != 0 && !map.tilesetFor(l.gids[i])) {
            // Turns the index back into map coordinates: with width 10 and startX = -5, index 23
            // is column 3 - 5 = -2, in the third row from startY.
            int col = int(i % size_t(l.width)) + l.startX,
                row = int(i / size_t(l.width)) + l.startY;
            stray = "layer '" + l.name + "', cell (" + std::to_string(col) + ", " +
                    std::to_string(row) + "): tile id " + std::to_string(l.gids[i]) +
                    " is in no tile set";
            return;
          }
      } else if (l.type == TiledLayer::Type::Object) {
        for (const auto& o : l.objects)
          if (o.gid != 0 && !map.tilesetFor(o.gid)) {
            stray = "layer '" + l.name + "', object " + std::to_string(o.id) + ": tile id " +
                    std::to_string(o.gid) + " is in no tile set";
            return;
          }
      }
    });
    if (!stray.empty()) fail(stray);

    // Done after the layers are read, since the size of an infinite map comes from them and
    // replaces the header's. The corner is not stored here; tileBounds gives it.
    if (map.infinite) {
      auto r = map.tileBounds();
      map.width = r.width;
      map.height = r.height;
    }
    return map;
  } catch (const Fault& f) {
    error = file.string() + ": " + f.what;
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<TiledMap> loadMap(const std::filesystem::path& file, std::string& error) {
  std::string why;
  auto text = readWholeFile(file, why);
  if (!text) {
    error = file.string() + ": " + why;
    return std::nullopt;
  }
  // parseMap puts the file name in front of its own faults, so its error is passed on unchanged.
  return parseMap(*text, file, error);
}

}  // namespace teko::level
