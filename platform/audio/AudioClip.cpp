/*
 * Opens and closes the one mixer of the process and keeps a cache of clips by name. On the first
 * request for a name the cache finds the file, opens the mixer if needed and measures the clip.
 * Short sounds are decoded into memory, while music is only opened for its length and is streamed
 * later by the source that plays it. Later requests for the name get the stored clip, silent or
 * not.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"

namespace engine {
namespace audio {
namespace {
// g_failed is set once the dummy driver has failed too, so that later clips do not try to open a
// device again.
bool g_open = false, g_failed = false;

bool tryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: the platform converts, and lengths stay machine-independent.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    // SDL picks its driver when the subsystem starts, so it is shut down here for the second
    // attempt to take up the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

bool ensureOpen() {
  if (g_open) return true;
  if (g_failed) return false;
  if (!tryOpen()) {
    log::warn("audio: no sound device (", Mix_GetError(), "); playing silent");
    // The silent device still mixes, so clips have their lengths and sources their timing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!tryOpen()) {
      log::warn("audio: cannot open even a silent device: ", Mix_GetError());
      g_failed = true;
      return false;
    }
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kMixChannels);
  g_open = true;
  return true;
}

bool isOpen() { return g_open; }
}  // namespace audio

struct ClipCache {
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  ~ClipCache() { freeAll(); }

  void freeAll() {
    for (auto& [n, c] : clips)
      if (c->chunk_) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(c->chunk_));
        c->chunk_ = nullptr;
      }
  }

  static std::filesystem::path locate(std::string_view name, bool& streamed) {
    std::filesystem::path assets = Engine::current() ? Engine::current()->resources().assetDir()
                                                     : Resources::defaultAssetDir();
    std::string n(name);
    std::error_code ec;
    // An empty name, a leading slash or ".." anywhere, even in "a..b", counts as no clip.
    if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') return {};
    bool hasExt = n.ends_with(".wav") || n.ends_with(".ogg");
    for (auto [dir, stream] : {std::pair{"sounds", false}, std::pair{"music", true}}) {
      for (const char* ext : {".wav", ".ogg", ""}) {
        // A name with an extension is tried only as it stands, a name without one only with an
        // extension added: "jump" tries jump.wav and jump.ogg in sounds, then both in music.
        if (hasExt != (*ext == 0)) continue;
        auto p = assets / dir / (n + ext);
        if (std::filesystem::is_regular_file(p, ec)) {
          streamed = stream;
          return p;
        }
      }
    }
    // A name with a folder may also be a path below the asset directory, such as
    // "music/theme.ogg"; it must then carry its extension.
    if (n.find('/') != std::string::npos && std::filesystem::is_regular_file(assets / n, ec)) {
      streamed = n.starts_with("music/");
      return assets / n;
    }
    return {};
  }

  void decode(AudioClip& c) {
    if (!audio::ensureOpen()) return;
    if (c.streamed_) {
      Mix_Music* m = Mix_LoadMUS(c.file_.c_str());
      if (!m) {
        log::warn("audio: cannot read clip '", c.name_, "' (", Mix_GetError(), "); silent");
        return;
      }
      double d = Mix_MusicDuration(m);
      Mix_FreeMusic(m);
      // A duration that cannot be read comes back negative and becomes 0; the clip still counts as
      // valid.
      c.length_ = d > 0 ? static_cast<float>(d) : 0.f;
      c.valid_ = true;
      return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(c.file_.c_str());
    if (!chunk) {
      log::warn("audio: cannot read clip '", c.name_, "' (", Mix_GetError(), "); silent");
      return;
    }
    c.chunk_ = chunk;
    // alen counts bytes, so 88200 bytes / (44100 * 2) is 1 second. This holds because the chunk is
    // already in the mixer's fixed format.
    c.length_ = static_cast<float>(chunk->alen) / (audio::kRate * audio::kBytesPerFrame);
    c.valid_ = true;
  }

  const AudioClip* load(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = std::string(name);
    bool streamed = false;
    auto file = locate(name, streamed);
    if (file.empty()) {
      log::warn("audio: no clip '", name, "' in sounds/ or music/; silent");
    } else {
      clip->file_ = file.string();
      clip->streamed_ = streamed;
      decode(*clip);
    }
    return (clips[std::string(name)] = std::move(clip)).get();
  }
};

namespace {
ClipCache& cache() {
  static ClipCache c;
  return c;
}
}  // namespace

namespace audio {
void close() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Decoded sounds stay: a reopened mixer has the same fixed format.
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}
}  // namespace audio

const AudioClip* AudioClip::load(std::string_view name) { return cache().load(name); }

}  // namespace engine
