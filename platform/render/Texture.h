#pragma once
// Engine-internal: images decoded and uploaded to the renderer on first use. Included only by
// platform .cpp files. Once uploaded, the decoded pixels of an image file are freed (the renderer
// holds its own copy); a later renderer decodes the file again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

struct Texture {
  std::string file;
  // Decoded pixels: of a file until they are uploaded; of an in-memory picture for good.
  SDL_Surface* surface = nullptr;
  // What the renderer `owner` draws from: a texture of a GPU renderer, or, for a software one, the
  // pixels in the view's format, which the engine blits itself (render/SoftwareDraw.h).
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;
  SDL_Renderer* owner = nullptr;
  uint64_t version = 0;  // changes with every upload (see DrawCommand::textureVersion)
  int width = 0, height = 0;
  bool loaded = false, failed = false;
  bool fromMemory = false;
  bool opaque = false;  // no pixel lets anything through: drawn untinted it is copied, not blended
  // Of a picture that is not opaque as a whole (an atlas, a tile set): which blocks of
  // kSolidBlock x kSolidBlock pixels are, row by row, so that a cell of it can still be copied.
  static constexpr int kSolidBlock = 8;
  std::vector<uint8_t> solidBlocks;
  int blocksWide = 0, blocksHigh = 0;
};

// True when every pixel of the cell (x, y, w, h) of the texture is opaque.
bool opaqueCell(const Texture& texture, int x, int y, int w, int h);

// The pixel format of the view the renderer draws into (SDL_PIXELFORMAT_ARGB8888); a software
// renderer's textures are converted to it at upload.
extern const uint32_t kViewPixelFormat;

// A new value for Texture::version.
uint64_t nextTextureVersion();

// The texture of an image file, shared by every user; never null. Decoding happens on first use.
Texture* textureFromFile(const std::string& file);
// A texture made from pixels already in memory (takes the surface).
Texture* textureFromSurface(std::string name, SDL_Surface* surface);
// Decodes the image if not yet done; false (one log line) when it cannot be read.
bool ensureDecoded(Texture& texture);
// Makes the picture drawable by the renderer (its texture or its pixels), uploading as needed;
// false when the image is unreadable.
bool upload(Texture& texture, SDL_Renderer* renderer);
// Frees what upload made (the decoded or in-memory surface stays).
void releaseUpload(Texture& texture);
// The renderer that draws now (textures of any other are stale), set by the Renderer.
void setLiveRenderer(SDL_Renderer* renderer);
SDL_Renderer* liveRenderer();
// Frees every uploaded texture (the renderer is going away).
void releaseAllTextures();

}  // namespace engine
