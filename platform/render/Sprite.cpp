/*
 * Turns atlas JSON files into named sprites and hands out pointers to them. A lookup goes from
 * findSprite through SpriteAtlas::load to one process-wide AtlasCache, which reads and parses a
 * group's file on the first request and answers from memory afterwards. Each sprite points at a
 * Texture that is shared by image path and not yet decoded, so loading an atlas reads no picture.
 * The cache also remembers which missing names were logged, so a lookup repeated every frame does
 * not fill the log.
 */
#include "platform/render/Sprite.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/render/Texture.h"

namespace engine {

std::filesystem::path renderAssetDir() {
  if (Engine* e = Engine::current()) return e->resources().assetDir();
  return Resources::defaultAssetDir();
}

struct AtlasCache {
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
  std::set<std::string, std::less<>> reportedMissing;

  const SpriteAtlas* load(std::string_view group) {
    if (auto it = atlases.find(group); it != atlases.end()) return it->second.get();
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->group_ = std::string(group);
    fill(*atlas);
    // Stored even when fill gave up early, so a missing or broken atlas is read and logged once
    // and later calls get the same empty atlas.
    return (atlases[std::string(group)] = std::move(atlas)).get();
  }

  static void fill(SpriteAtlas& atlas) {
    const std::string& group = atlas.group_;
    if (group.empty() || group.find("..") != std::string::npos || group.front() == '/') {
      log::warn("render: no sprite atlas '", group, "'");
      return;
    }
    std::filesystem::path dir = renderAssetDir() / "sprites";
    std::string error;
    auto text = Resources::readFile(dir / (group + ".json"), &error);
    if (!text) {
      log::warn("render: no sprite atlas '", group, "' (", error, ")");
      return;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
      log::warn("render: sprite atlas '", group, "' is not a valid atlas file; drawn empty");
      return;
    }
    std::string image = doc.value("image", group + ".png");
    float ppu = doc.value("pixelsPerUnit", 16.f);
    // Sprite::size divides by this value, so zero or a negative number falls back to 16.
    if (!(ppu > 0)) ppu = 16.f;
    // This only names the file; an unreadable image shows up at the first upload, not here.
    Texture* texture = textureFromFile((dir / image).string());
    for (auto& [name, cell] : doc["sprites"].items()) {
      if (!cell.is_object()) continue;
      Sprite s;
      s.name = name;
      s.texture = texture;
      s.x = cell.value("x", 0);
      s.y = cell.value("y", 0);
      s.w = cell.value("w", 0);
      s.h = cell.value("h", 0);
      s.pixelsPerUnit = ppu;
      if (auto p = cell.find("pivot"); p != cell.end() && p->is_array() && p->size() == 2 &&
                                       (*p)[0].is_number() && (*p)[1].is_number())
        s.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
      // A cell without a positive width and height is dropped, so find later reports its name as
      // missing.
      if (s.w <= 0 || s.h <= 0) continue;
      atlas.sprites_.emplace(name, std::move(s));
    }
  }
};

namespace {
AtlasCache& cache() {
  static AtlasCache c;
  return c;
}
}  // namespace

const SpriteAtlas* SpriteAtlas::load(std::string_view group) { return cache().load(group); }

const Sprite* SpriteAtlas::find(std::string_view name) const {
  if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  std::string key = group_ + "/" + std::string(name);
  // insert reports true only the first time a key goes in, which limits the warning to one per
  // atlas and name.
  if (cache().reportedMissing.insert(key).second)
    log::warn("render: no sprite '", name, "' in atlas '", group_, "'");
  return nullptr;
}

std::vector<const Sprite*> SpriteAtlas::frames(std::string_view prefix) const {
  std::vector<const Sprite*> out;
  // Stops at the first gap: with run_0, run_1 and run_3 present, the result is run_0 and run_1.
  for (int i = 0;; ++i) {
    auto it = sprites_.find(std::string(prefix) + "_" + std::to_string(i));
    if (it == sprites_.end()) break;
    out.push_back(&it->second);
  }
  if (out.empty()) {
    std::string key = group_ + "/" + std::string(prefix) + "_*";
    if (cache().reportedMissing.insert(key).second)
      log::warn("render: no frames '", prefix, "_0...' in atlas '", group_, "'");
  }
  return out;
}

void SpriteAtlas::releaseTextures() { releaseAllTextures(); }

const Sprite* findSprite(std::string_view groupAndName) {
  auto slash = groupAndName.find('/');
  if (slash == std::string_view::npos) {
    log::warn("render: sprite '", groupAndName, "' needs the form group/name");
    return nullptr;
  }
  // Only the first slash splits, so "a/b/c" looks for "b/c" in group "a". The result of load can
  // be used directly because it is never null.
  return SpriteAtlas::load(groupAndName.substr(0, slash))->find(groupAndName.substr(slash + 1));
}

const Sprite* whiteSprite() {
  // Built on the first call and kept in a static, so the returned pointer stays valid. If the
  // surface could not be created, the texture is marked failed and the sprite still exists.
  static Sprite s = [] {
    Sprite w;
    w.name = "white";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    w.texture = textureFromSurface("<white>", surface);
    w.w = w.h = 1;
    w.pixelsPerUnit = 1;
    return w;
  }();
  return &s;
}

}  // namespace engine
