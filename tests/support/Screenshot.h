#pragma once
// A PNG written by the runner's --screenshot, read back for pixel checks.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>

namespace testsupport {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
      img_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Screenshot() {
    if (img_) SDL_FreeSurface(img_);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;
  bool ok() const { return img_ != nullptr; }
  int width() const { return img_->w; }
  int height() const { return img_->h; }
  // x, y in view pixels from the top-left, as the file stores them.
  Rgb at(int x, int y) const {
    auto* p = static_cast<uint8_t*>(img_->pixels) + y * img_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* img_ = nullptr;
};

}  // namespace testsupport
