#pragma once
// A sound, loaded by name from assets/sounds/<name>.wav or assets/music/<name>.ogg (a ".wav" or
// ".ogg" in the name picks the file directly). Clips are decoded once and kept for the whole run,
// so clip pointers never dangle and compare equal for the same name. A missing or broken clip is a
// silent clip of length 0 and logs one line (once per name): playing it never fails.
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
 public:
  // Never null.
  static const AudioClip* load(std::string_view name);

  const std::string& name() const { return name_; }
  // Length in seconds (0 for a missing clip). The same on every machine: measured from the file.
  float length() const { return length_; }
  bool valid() const { return valid_; }

  // Engine-internal: long clips (assets/music) stream from their file on the one music channel;
  // others are decoded into memory (a Mix_Chunk), or nullptr when silent.
  bool streamed() const { return streamed_; }
  const std::string& file() const { return file_; }
  void* chunk() const { return chunk_; }

 private:
  friend struct ClipCache;
  std::string name_, file_;
  float length_ = 0;
  bool valid_ = false, streamed_ = false;
  void* chunk_ = nullptr;
};

}  // namespace engine
