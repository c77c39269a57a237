#pragma once
// Engine-internal: shows the composed 640x360 view in a window surface. A whole-number scale
// between 32-bit surfaces with the same colour layout repeats each pixel into a block (several
// times cheaper than a general scaled blit); anything else takes the platform's scaled blit.
#include <SDL.h>

namespace engine {

// Scales all of `view` into `dst` of `out`; false (SDL_GetError) when the blit fails.
bool upscaleView(SDL_Surface* view, SDL_Surface* out, const SDL_Rect& dst);

}  // namespace engine
