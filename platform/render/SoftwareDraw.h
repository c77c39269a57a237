#pragma once
// Engine-internal: draws a frame's draw list straight into the software view's pixels. Copies,
// blends, tints, mirrors and fills are the engine's own loops over whole rows; only what is rare
// (a turned sprite, triangles) goes through the software renderer. Each of SDL's blits costs a
// few microseconds before it touches a pixel, which for a frame of a few hundred small tiles and
// sprites was most of the frame.
#include <SDL.h>

namespace engine {

class DrawList;

// Draws every command of the list in order into `view` (the renderer's target, in the view's
// pixel format). `renderer` draws what the blitter does not.
void drawInSoftware(const DrawList& list, SDL_Renderer* renderer, SDL_Surface* view);

}  // namespace engine
