#pragma once
// Engine-internal: one frame's drawing as a list of commands. Renderers record into it instead of
// drawing at once, so the renderer can compare a frame with the one on screen and spend nothing
// on pixels when they are the same (a still menu, a paused level).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct DrawCommand {
  enum class Kind : uint8_t { Clear, Copy, Fill, Geometry, Clip };
  Kind kind = Kind::Clear;
  uint8_t flip = 0;          // SDL_RendererFlip bits (Copy)
  bool transformed = false;  // Copy with a turn or flips
  bool hasCenter = false;    // transformed Copy about `center` (else the middle of `dst`)
  bool opaque = false;       // Copy of an opaque texture: copied without blending when untinted
  std::array<uint8_t, 4> color{};  // RGBA: the texture's tint, the fill or the clear colour
  SDL_Texture* texture = nullptr;  // drawn by a GPU renderer
  SDL_Surface* pixels = nullptr;   // or by the engine's own blitter (render/SoftwareDraw.h)
  // Bumped at every upload: a texture freed and another made at the same address never compares
  // equal to the old one.
  uint64_t textureVersion = 0;
  std::array<int, 4> src{};  // Copy: source cell; Clip: the box (w < 0: no clip)
  std::array<float, 4> dst{};
  float angle = 0;
  std::array<float, 2> center{};
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry

  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  void clear();
  void add(const DrawCommand& command) { commands_.push_back(command); }
  // A Geometry command over the given vertices and indices (indices count from the first vertex).
  void addGeometry(const SDL_Vertex* vertices, size_t count, const int* indices, size_t indexCount);
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  // Drops the opening Clear when the opaque copies right after it cover all of a w x h view (a
  // sky that fills the screen): clearing pixels about to be covered is wasted.
  void dropCoveredClear(int w, int h);
  // Draws every command in order onto the renderer's current target.
  void replay(SDL_Renderer* renderer) const;
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const SDL_Vertex* vertices() const { return vertices_.data(); }
  const int* indices() const { return indices_.data(); }
  bool operator==(const DrawList& other) const;

 private:
  std::vector<DrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
