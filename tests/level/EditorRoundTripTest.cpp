// Every shipped map must build the same level after a save in the map editor Debian 12 packages
// (1.8.2), which drops what it does not know: the Class of layers, maps, tile sets and objects, a
// custom property's type name, and the order of properties. The test strips those from each map
// and compares the built levels object by object; where that editor is installed it also saves
// each map through it for real.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/level/LayerRole.h"
#include "core/level/LevelBuilder.h"
#include "core/level/LevelObjectData.h"
#include "core/level/TiledMap.h"
#include "objects/ObjectsRegistry.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TileSet.h"
#include "platform/render/Tilemap.h"

using namespace teko;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kTests = fs::path(TEKO_TEST_DIR);
const fs::path kAssets = kTests.parent_path() / "assets";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped maps, plus a fixture that uses every kind of layer, role and property the game
// reads (tests/level/maps/roles.tmj).
std::vector<fs::path> mapsToCheck() {
  std::vector<fs::path> out;
  for (const char* folder : {"Levels_Short", "Levels_Showcase"}) {
    fs::path dir = kAssets / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".tmj") out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  out.push_back(kTests / "level" / "maps" / "roles.tmj");
  return out;
}

// What the 1.8.2 editor keeps of a map on save (found by saving maps through it): no `class`
// anywhere (it has no Class field), no `propertytype` on properties whose type it does not know,
// no repeat flags on image layers, and properties sorted by name.
void stripLike182(json& j) {
  if (j.is_array()) {
    for (json& e : j) stripLike182(e);
    return;
  }
  if (!j.is_object()) return;
  j.erase("class");
  j.erase("propertytype");
  j.erase("repeatx");
  j.erase("repeaty");
  for (auto it = j.begin(); it != j.end(); ++it) stripLike182(*it);
  if (auto p = j.find("properties"); p != j.end() && p->is_array())
    std::stable_sort(p->begin(), p->end(), [](const json& a, const json& b) {
      return a.value("name", std::string()) < b.value("name", std::string());
    });
}

std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", double(v));
  return buf;
}

// A file property is a path relative to the map, which the editor rewrites when it saves
// elsewhere: it is compared as the file it names.
std::string describeProperty(const level::TiledProperty& p, const fs::path& mapDir) {
  std::ostringstream s;
  s << p.name << ":" << int(p.type) << "=";
  switch (p.type) {
    case level::TiledProperty::Type::String:
      s << p.stringValue;
      break;
    case level::TiledProperty::Type::File:
      s << (mapDir / p.stringValue).lexically_normal().string();
      break;
    case level::TiledProperty::Type::Int:
    case level::TiledProperty::Type::Object:
      s << p.intValue;
      break;
    case level::TiledProperty::Type::Float:
      s << p.floatValue;
      break;
    case level::TiledProperty::Type::Bool:
      s << p.boolValue;
      break;
    case level::TiledProperty::Type::Color:
      s << int(p.colorValue.r) << "," << int(p.colorValue.g) << "," << int(p.colorValue.b) << ","
        << int(p.colorValue.a);
      break;
    case level::TiledProperty::Type::Class: {
      std::vector<std::string> members;
      for (const auto& m : p.members) members.push_back(describeProperty(m, mapDir));
      std::sort(members.begin(), members.end());
      s << "{";
      for (const auto& m : members) s << m << ";";
      s << "}";
      break;
    }
  }
  return s.str();
}

// One line per object of the built level, depth first in creation order (which is also the
// drawing order within a sorting layer): what it is, where, and what its components hold.
void describe(const engine::GameObject& o, const std::string& path, const fs::path& mapDir,
              std::vector<std::string>& out) {
  std::ostringstream s;
  engine::Vec3 p = o.localPosition();
  s << path << " tag=" << o.tag() << " layer=" << o.layer() << " active=" << o.activeSelf()
    << " at=" << fmt(p.x) << "," << fmt(p.y) << " rot=" << fmt(o.localRotation());
  for (const auto& c : o.components()) {
    s << " [" << typeid(*c).name() << " on=" << c->enabled();
    if (auto* tm = dynamic_cast<const engine::Tilemap*>(c.get())) {
      s << " set=" << (tm->tileSet() ? tm->tileSet()->name() : "-") << " " << tm->width() << "x"
        << tm->height() << " origin=" << fmt(tm->origin.x) << "," << fmt(tm->origin.y)
        << " sort=" << tm->sortingLayer << "/" << tm->sortingOrder
        << " alpha=" << fmt(tm->color().a) << " cells=";
      for (int y = 0; y < tm->height(); ++y)
        for (int x = 0; x < tm->width(); ++x)
          if (tm->tile(x, y) >= 0)
            s << x << "," << y << ":" << tm->tile(x, y) << "/" << int(tm->tileFlip(x, y)) << ";";
    }
    if (auto* col = dynamic_cast<const engine::Collider2D*>(c.get()))
      s << " trigger=" << col->isTrigger();
    if (auto* data = dynamic_cast<const LevelObjectData*>(c.get())) {
      std::vector<std::string> props;
      for (const auto& prop : data->properties.list)
        props.push_back(describeProperty(prop, mapDir));
      std::sort(props.begin(), props.end());  // the editor sorts them by name on save
      s << " id=" << data->mapObjectId << " size=" << fmt(data->size.x) << "," << fmt(data->size.y)
        << " props=";
      for (const auto& prop : props) s << prop << ";";
      for (const auto& [name, id] : data->links) {
        const engine::GameObject* target = o.scene().findById(id);
        s << " link " << name << "->" << (target ? target->name() : "?");
      }
    }
    s << "]";
  }
  out.push_back(s.str());
  for (const auto& child : o.children()) describe(*child, path + "/" + child->name(), mapDir, out);
}

struct Built {
  std::string error;
  std::vector<std::string> roles;    // every layer's resolved role, depth first
  std::vector<std::string> objects;  // describe() of the built level
};

Built buildFrom(const std::string& text, const fs::path& file) {
  Built b;
  auto map = level::parseMap(text, file, b.error);
  if (!map) return b;
  if (std::string fault = level::checkLevel(*map); !fault.empty()) {
    b.error = fault;
    return b;
  }
  level::forEachLayer(map->layers, [&](const level::TiledLayer& l) {
    b.roles.push_back(l.name + "=" + std::string(level::roleName(level::resolveRole(l).role)));
  });
  engine::Engine engine;
  registerObjects(engine);
  engine::GameObject& root = level::buildLevel(engine.scene(), *map);
  describe(root, root.name(), file.parent_path(), b.objects);
  return b;
}

// The first line where two descriptions part, for the failure message.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "(nothing)";
    std::string y = i < b.size() ? b[i] : "(nothing)";
    if (x != y) return "before: " + x.substr(0, 300) + "\nafter:  " + y.substr(0, 300);
  }
  return {};
}

void expectSameLevel(const Built& original, const Built& saved, const std::string& what) {
  ASSERT_TRUE(original.error.empty()) << original.error;
  ASSERT_TRUE(saved.error.empty()) << what << ": " << saved.error;
  EXPECT_EQ(original.roles, saved.roles) << what;
  EXPECT_EQ(original.objects, saved.objects) << what << "\n"
                                             << firstDifference(original.objects, saved.objects);
}

bool hasEditor() { return std::system("command -v tiled > /dev/null 2>&1") == 0; }

class EditorRoundTrip : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override { engine::log::setQuiet(true); }
};

}  // namespace

TEST_P(EditorRoundTrip, MapStrippedOfWhatTheOldEditorDropsBuildsTheSameLevel) {
  const fs::path& file = GetParam();
  std::string text = readAll(file);
  json j = json::parse(text);
  stripLike182(j);
  expectSameLevel(buildFrom(text, file), buildFrom(j.dump(1), file), "stripped");
}

TEST_P(EditorRoundTrip, MapSavedByThePackagedEditorBuildsTheSameLevel) {
  if (!hasEditor()) GTEST_SKIP() << "the map editor (tiled) is not installed";
  const fs::path& file = GetParam();
  // The editor rewrites the tile set paths relative to where it saves.
  fs::path dir = fs::temp_directory_path() / ("teko_roundtrip_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path saved = dir / file.filename();
  std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + file.string() + "' '" +
                    saved.string() + "' > /dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  std::string text = readAll(saved);
  Built built = buildFrom(text, saved);
  std::error_code ec;
  fs::remove_all(dir, ec);
  ASSERT_EQ(rc, 0) << cmd;
  ASSERT_FALSE(text.empty()) << cmd;
  expectSameLevel(buildFrom(readAll(file), file), built, "saved by the editor");
}

INSTANTIATE_TEST_SUITE_P(Maps, EditorRoundTrip, ::testing::ValuesIn(mapsToCheck()),
                         [](const ::testing::TestParamInfo<fs::path>& param) {
                           std::string name = param.param.parent_path().filename().string() + "_" +
                                              param.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The comparison sees what a save in the old editor used to lose: level 1 with its roles only in
// the layers' classes no longer has a hidden place after the strip.
TEST(EditorRoundTripCheck, RolesKeptOnlyInClassesAreLostAndSeen) {
  engine::log::setQuiet(true);
  fs::path file = kAssets / "Levels_Short" / "Level1.tmj";
  json j = json::parse(readAll(file));
  std::function<void(json&)> dropRoles = [&](json& layers) {
    for (json& l : layers) {
      if (auto p = l.find("properties"); p != l.end())
        p->erase(std::remove_if(p->begin(), p->end(),
                                [](const json& prop) { return prop.value("name", "") == "role"; }),
                 p->end());
      if (l.contains("layers")) dropRoles(l["layers"]);
    }
  };
  dropRoles(j["layers"]);
  Built classesOnly = buildFrom(j.dump(1), file);
  stripLike182(j);
  Built stripped = buildFrom(j.dump(1), file);
  ASSERT_TRUE(classesOnly.error.empty()) << classesOnly.error;
  ASSERT_TRUE(stripped.error.empty()) << stripped.error;
  EXPECT_NE(std::find(classesOnly.roles.begin(), classesOnly.roles.end(), "HiddenHill=HiddenPlace"),
            classesOnly.roles.end());
  EXPECT_NE(std::find(stripped.roles.begin(), stripped.roles.end(), "HiddenHill=Decoration"),
            stripped.roles.end());
  EXPECT_NE(classesOnly.objects, stripped.objects);
}
