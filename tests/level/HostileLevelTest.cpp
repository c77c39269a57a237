// Level files made to break the game: properties nested tens of thousands deep, numbers beyond a
// float, more objects, cells or layers than any level, and "files" that are FIFOs, devices,
// folders or too large. Each must be refused by the reader with one line naming the file; none
// may crash, hang or exhaust memory. The loads run in a child process with a time and memory
// limit, so that a fault shows as a failed test rather than a crashed or stuck test binary.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "core/level/TiledMap.h"

using nlohmann::json;
using namespace teko::level;
namespace fs = std::filesystem;

namespace {

constexpr unsigned kChildSeconds = 20;
constexpr rlim_t kChildMemory = rlim_t(2) << 30;

// Runs `load` in a child process; "" when it returned true, else what went wrong (its message,
// a crash, or being stopped after kChildSeconds).
std::string isolated(const std::function<bool(std::string&)>& load) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(kChildSeconds);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit limit{kChildMemory, kChildMemory};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    std::string message;
    bool ok = load(message);
    if (::write(fds[1], message.data(), message.size()) < 0) ok = false;
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  std::string message;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM
               ? "still reading after " + std::to_string(kChildSeconds) + " s"
               : "killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return message.empty() ? "failed" : message;
  return "";
}

// The load must fail with one line that names the file and says `fault`.
std::string refusedWith(const fs::path& file, const std::string& fault) {
  return isolated([&](std::string& message) {
    std::string error;
    auto map = loadMap(file, error);
    if (map) {
      message = "the map was accepted";
      return false;
    }
    if (error.find(file.filename().string()) == std::string::npos ||
        error.find(fault) == std::string::npos || error.find('\n') != std::string::npos) {
      message = "unclear message: " + error;
      return false;
    }
    return true;
  });
}

const json kTileSet = {{"firstgid", 1},          {"name", "World_1"}, {"tilewidth", 32},
                       {"tileheight", 32},       {"tilecount", 96},   {"columns", 16},
                       {"image", "World_1.png"}, {"imagewidth", 512}, {"imageheight", 192}};

json tileLayer(int id, const std::string& name) {
  json data = json::array();
  for (int i = 0; i < 8; ++i) data.push_back(i < 4 ? 0 : 1);
  return {{"id", id},    {"name", name}, {"type", "tilelayer"}, {"width", 4},
          {"height", 2}, {"opacity", 1}, {"visible", true},     {"x", 0},
          {"y", 0},      {"data", data}};
}

// A small good level: terrain, a group, and one coin.
json goodMap() {
  json coin = {{"id", 1},     {"name", ""},   {"type", "Coin"}, {"x", 32},        {"y", 0},
               {"width", 32}, {"height", 32}, {"rotation", 0},  {"visible", true}};
  json objects = {
      {"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"x", 0},
      {"y", 0},  {"opacity", 1},      {"visible", true},       {"objects", json::array({coin})}};
  json group = {{"id", 3},         {"name", "Group"},
                {"type", "group"}, {"opacity", 1},
                {"visible", true}, {"layers", json::array({tileLayer(4, "Inner")})}};
  return {{"type", "map"},
          {"orientation", "orthogonal"},
          {"width", 4},
          {"height", 2},
          {"tilewidth", 32},
          {"tileheight", 32},
          {"infinite", false},
          {"tilesets", json::array({kTileSet})},
          {"layers", json::array({tileLayer(1, "Terrain"), objects, group})}};
}

// {"a": {"a": ... {"a": 1}}} `depth` objects deep, built as text (a JSON value that deep would
// itself be destroyed recursively).
std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  s += "1";
  s.append(size_t(depth), '}');
  return s;
}

std::string zlibBase64(const std::string& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  packed.resize(size);
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < packed.size(); i += 3) {
    uint32_t v = uint32_t(uint8_t(packed[i])) << 16;
    if (i + 1 < packed.size()) v |= uint32_t(uint8_t(packed[i + 1])) << 8;
    if (i + 2 < packed.size()) v |= uint32_t(uint8_t(packed[i + 2]));
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < packed.size() ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < packed.size() ? digits[v & 63] : '=';
  }
  return out;
}

struct HostileTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("teko_hostile_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  fs::path write(const std::string& name, const json& doc) { return write(name, doc.dump()); }
  // The good map with its first tile set replaced by an external one at `source`.
  fs::path mapWithTileSet(const std::string& name, const std::string& source) {
    json m = goodMap();
    m["tilesets"] = json::array({{{"firstgid", 1}, {"source", source}}});
    return write(name, m);
  }
};

}  // namespace

TEST_F(HostileTest, TheGoodMapLoads) {
  EXPECT_EQ(isolated([&](std::string& message) {
              return loadMap(write("good.tmj", goodMap()), message).has_value();
            }),
            "");
}

TEST_F(HostileTest, PropertiesNestedThirtyThousandDeepAreRefused) {
  const std::string deep = nested(30'000);
  std::string map = goodMap().dump();
  map.pop_back();
  // A class property on the map, old-style plain properties on an object, and a class property
  // on a tile of an external tile set.
  write("class.tmj",
        map + ",\"properties\":[{\"name\":\"p\",\"type\":\"class\",\"value\":" + deep + "}]}");
  json m = goodMap();
  std::string withObject = m.dump();
  std::string coin = "\"type\":\"Coin\"";
  withObject.replace(withObject.find(coin), coin.size(), coin + ",\"properties\":" + deep);
  write("plain.tmj", withObject);
  json ts = kTileSet;
  ts.erase("firstgid");
  std::string tsText = ts.dump();
  tsText.pop_back();
  write("deep.tsj", tsText + ",\"tiles\":[{\"id\":0,\"properties\":[{\"name\":\"p\",\"type\":" +
                        "\"class\",\"value\":" + deep + "}]}]}");
  mapWithTileSet("tileset.tmj", "deep.tsj");
  for (const char* file : {"class.tmj", "plain.tmj", "tileset.tmj"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(refusedWith(dir / file, "nest deeper than"), "");
  }
  // Nesting as deep as the limit is still read.
  write("ok.tmj", map + ",\"properties\":[{\"name\":\"p\",\"type\":\"class\",\"value\":" +
                      nested(30) + "}]}");
  EXPECT_EQ(
      isolated([&](std::string& message) { return loadMap(dir / "ok.tmj", message).has_value(); }),
      "");
}

namespace {

struct NumberCase {
  const char* what;
  const char* pointer;  // where in the good map (a JSON pointer)
  const char* number;   // written as is into the file
  const char* fault;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.what; }

const NumberCase kNumbers[] = {
    {"an object's x beyond a float", "/layers/1/objects/0/x", "1e39", "'x' is 1e+39"},
    {"an object's y far below", "/layers/1/objects/0/y", "-1e39", "'y' is -1e+39"},
    {"an object's x too large for a double", "/layers/1/objects/0/x", "1e400",
     "not valid JSON: number overflow parsing '1e400'"},
    {"an absurd width", "/layers/1/objects/0/width", "5e6", "'width' is 5e+06"},
    {"an absurd rotation", "/layers/1/objects/0/rotation", "1e300", "'rotation'"},
    {"a layer offset", "/layers/0/offsetx", "1e308", "'offsetx' is 1e+308"},
    {"a group offset", "/layers/2/offsety", "1e308", "'offsety' is 1e+308"},
    {"an opacity", "/layers/0/opacity", "1e39", "'opacity'"},
    {"a negative opacity", "/layers/0/opacity", "-0.5", "'opacity'"},
    {"a float property", "/properties", "[{\"name\":\"speed\",\"type\":\"float\",\"value\":1e39}]",
     "beyond the range of a float"},
    {"a tile size", "/tilewidth", "1000000", "larger than 4096"},
    {"a map width", "/width", "200000", "'width' is 200000"},
    {"a layer far away", "/layers/0/startx", "500000", "'startx' is 500000"},
};

class HostileNumbers : public ::testing::TestWithParam<NumberCase> {
 protected:
  fs::path dir = fs::temp_directory_path() / ("teko_numbers_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_P(HostileNumbers, AreRefusedAtTheReader) {
  const NumberCase& c = GetParam();
  json m = goodMap();
  const std::string marker = "\"@@number@@\"";
  m[json::json_pointer(c.pointer)] = "@@number@@";
  std::string text = m.dump();
  text.replace(text.find(marker), marker.size(), c.number);
  fs::path file = dir / "numbers.tmj";
  std::ofstream(file) << text;
  EXPECT_EQ(refusedWith(file, c.fault), "");
}

INSTANTIATE_TEST_SUITE_P(Level, HostileNumbers, ::testing::ValuesIn(kNumbers));

TEST_F(HostileTest, MoreThanALevelHoldsIsRefused) {
  // 30,000 coins on one spot.
  json coins = goodMap();
  json& objects = coins["layers"][1]["objects"];
  json coin = objects[0];
  for (int i = 2; i <= 30'000; ++i) {
    coin["id"] = i;
    objects.push_back(coin);
  }
  write("coins.tmj", coins);
  EXPECT_EQ(refusedWith(dir / "coins.tmj", "more than 10000 objects"), "");
  // 10,000 are still a level.
  objects.erase(objects.begin() + 10'000, objects.end());
  write("coins_ok.tmj", coins);
  EXPECT_EQ(isolated([&](std::string& message) {
              return loadMap(dir / "coins_ok.tmj", message).has_value();
            }),
            "");

  // Layers of millions of empty cells, a few kilobytes compressed, costly to hold: 4 million
  // and 12 million cells are more than a map may hold (the second is refused before it is read).
  json cells = goodMap();
  for (auto [id, height] : {std::pair{10, 1000}, std::pair{11, 3000}}) {
    json big = tileLayer(id, "Big");
    big["width"] = 4000;
    big["height"] = height;
    big["encoding"] = "base64";
    big["compression"] = "zlib";
    big["data"] = zlibBase64(std::string(size_t(4000) * size_t(height) * 4, '\0'));
    cells["layers"].insert(cells["layers"].begin(), big);
  }
  write("cells.tmj", cells);
  EXPECT_EQ(refusedWith(dir / "cells.tmj", "more than 16000000 tile cells"), "");

  json layers = goodMap();
  for (int i = 0; i < 1'000; ++i) layers["layers"].push_back(tileLayer(100 + i, "Deco"));
  write("layers.tmj", layers);
  EXPECT_EQ(refusedWith(dir / "layers.tmj", "more than 1000 layers"), "");
}

TEST_F(HostileTest, TileSetsThatAreNoFilesAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir / "fifo.tsj").c_str(), 0600), 0);
  mapWithTileSet("fifo.tmj", "fifo.tsj");
  fs::create_symlink("/dev/zero", dir / "zero.tsj");
  mapWithTileSet("zero.tmj", "zero.tsj");
  fs::create_directory(dir / "folder.tsj");
  mapWithTileSet("folder.tmj", "folder.tsj");
  // A sparse file: large, but costs no disk.
  fs::path large = dir / "large.tsj";
  std::ofstream(large) << "{";
  fs::resize_file(large, (size_t(64) << 20) + 1);
  mapWithTileSet("large.tmj", "large.tsj");

  EXPECT_EQ(refusedWith(dir / "fifo.tmj", "fifo.tsj) is not a regular file"), "");
  EXPECT_EQ(refusedWith(dir / "zero.tmj", "zero.tsj) is not a regular file"), "");
  EXPECT_EQ(refusedWith(dir / "folder.tmj", "folder.tsj) is a folder"), "");
  EXPECT_EQ(refusedWith(dir / "large.tmj", "large.tsj) is larger than 64 MB"), "");
  EXPECT_EQ(isolated([&](std::string& message) {
              return !loadTileset(dir / "fifo.tsj", message) &&
                     message.find("fifo.tsj: is not a regular file") != std::string::npos;
            }),
            "");
}

TEST_F(HostileTest, MapsThatAreNoFilesAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir / "fifo.tmj").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.tmj");
  EXPECT_EQ(refusedWith(dir / "fifo.tmj", "is not a regular file"), "");
  EXPECT_EQ(refusedWith(dir / "zero.tmj", "is not a regular file"), "");
}
