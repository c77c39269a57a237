// The engine's own software blitter against the software renderer it stands in for: each kind of
// draw, on the same picture over the same background, gives the same pixels (blends within a
// step of rounding).
#include "platform/render/SoftwareDraw.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// Builds a list of draw commands and runs each one twice, through drawInSoftware on one surface
// and through DrawList::replay on an SDL software renderer on another. Both surfaces start with
// the same painted background, and the largest channel difference decides the result. Each command
// is also tried inside a clip box, where the expected image is the unclipped one with the
// background put back outside the box.
constexpr int kW = 64, kH = 48;

SDL_Surface* surface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kViewPixelFormat);
}

Uint32& at(SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and may exceed the row's width, so it is divided by 4 to step in whole
  // pixels.
  return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// 16 x 12: an opaque left half in a gradient, a right half whose alpha runs 0 … 255 by column,
// and one clear corner, so that mirrors, scales and blends all show.
SDL_Surface* picture() {
  SDL_Surface* s = surface(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // Column 8 gets alpha 0 and column 15 gets 252, so the products stay within a byte.
      Uint8 a = x < 8 ? 255 : static_cast<Uint8>((x - 8) * 36);
      if (x == 15 && y == 0) a = 0;
      at(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 16), static_cast<Uint8>(y * 20),
                                static_cast<Uint8>(200 - x * 8), a);
    }
  return s;
}

void paintBackground(SDL_Surface* view) {
  // The gradients differ by column and row, so a blend at the wrong place shows up. At the far
  // corner red is 252 and green 20, still within a byte.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      at(view, x, y) = SDL_MapRGBA(view->format, static_cast<Uint8>(x * 4),
                                   static_cast<Uint8>(255 - y * 5), 90, 255);
}

struct Case {
  std::string name;
  DrawCommand command;
};

// White at full alpha is the neutral tint; cases change the fields they are about.
DrawCommand copy(std::array<int, 4> src, std::array<float, 4> dst) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.color = {255, 255, 255, 255};
  c.src = src;
  c.dst = dst;
  return c;
}

std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"plain blend", copy({0, 0, 16, 12}, {5, 6, 16, 12})});
  // Takes just the left eight columns, whose alpha is 255, so the opaque flag is true of these
  // pixels.
  DrawCommand solid = copy({0, 0, 8, 12}, {20, 3, 8, 12});
  solid.opaque = true;
  out.push_back({"opaque copy", solid});
  DrawCommand tinted = copy({0, 0, 16, 12}, {3, 20, 16, 12});
  tinted.color = {255, 128, 40, 255};
  out.push_back({"colour tint", tinted});
  DrawCommand faded = copy({0, 0, 16, 12}, {30, 30, 16, 12});
  faded.color = {255, 255, 255, 100};
  out.push_back({"faded", faded});
  // The picture is still marked opaque, but the tint's alpha of 100 must win: a plain copy here
  // would lose the fade.
  DrawCommand fadedSolid = solid;
  fadedSolid.color = {255, 255, 255, 100};
  out.push_back({"faded opaque picture blends", fadedSolid});
  // SDL numbers a horizontal flip 1 and a vertical one 2, so 3 is both.
  for (int flip : {1, 2, 3}) {
    DrawCommand m = copy({0, 0, 16, 12}, {10, 10, 16, 12});
    m.transformed = true;
    m.flip = static_cast<uint8_t>(flip);
    out.push_back({"mirrored " + std::to_string(flip), m});
  }
  // Twice the width but three times the height, so mixing up the two scales would show.
  out.push_back({"scaled up", copy({0, 0, 16, 12}, {4, 4, 32, 36})});
  out.push_back({"scaled down", copy({0, 0, 16, 12}, {40, 2, 8, 6})});
  out.push_back({"part of the picture", copy({4, 2, 10, 8}, {2, 30, 10, 8})});
  // Six columns and five rows fall outside, leaving 10 x 7 pixels that must come from the
  // picture's lower right part.
  out.push_back({"off the view's edges", copy({0, 0, 16, 12}, {-6, -5, 16, 12})});
  out.push_back({"past the right and bottom", copy({0, 0, 16, 12}, {56, 42, 16, 12})});
  // The source cell reaches to (26, 18) in a 16 x 12 picture, so just 6 x 6 of its pixels exist.
  out.push_back({"cell past the picture", copy({10, 6, 16, 12}, {20, 20, 16, 12})});
  DrawCommand turned = copy({0, 0, 16, 12}, {20, 16, 16, 12});
  turned.transformed = true;
  turned.angle = 30;
  out.push_back({"turned", turned});
  DrawCommand fill;
  fill.kind = DrawCommand::Kind::Fill;
  fill.color = {250, 10, 60, 140};
  fill.dst = {8, 8, 30, 20};
  out.push_back({"see-through fill", fill});
  // The list already holds its own copy of the see-through fill, so changing the alpha here
  // affects the next case alone.
  fill.color[3] = 255;
  out.push_back({"solid fill", fill});
  return out;
}

TEST(SoftwareDraw, DrawsWhatTheSoftwareRendererDraws) {
  SDL_Surface* pic = picture();
  for (const Case& k : cases()) {
    for (bool clipped : {false, true}) {
      SDL_Surface* ours = surface(kW, kH);
      SDL_Surface* theirs = surface(kW, kH);
      paintBackground(ours);
      paintBackground(theirs);
      SDL_Renderer* oursR = SDL_CreateSoftwareRenderer(ours);
      SDL_Renderer* theirsR = SDL_CreateSoftwareRenderer(theirs);
      ASSERT_NE(oursR, nullptr);
      ASSERT_NE(theirsR, nullptr);
      SDL_Texture* tex = SDL_CreateTextureFromSurface(theirsR, pic);
      ASSERT_NE(tex, nullptr);
      // Clipped, a draw shows just what it shows unclipped inside the box, and nothing outside.
      DrawList list, reference;
      DrawCommand clip;
      clip.kind = DrawCommand::Kind::Clip;
      clip.src = {12, 9, 30, 25};
      if (clipped) list.add(clip);
      DrawCommand c = k.command;
      c.pixels = pic;
      c.texture = tex;
      list.add(c);
      // The reference gets no clip command; its clipped image is made by hand below, so the
      // expected result does not rest on the renderer's own clipping.
      reference.add(c);
      if (clipped) {
        clip.src = {0, 0, -1, -1};
        list.add(clip);
      }
      drawInSoftware(list, oursR, ours);
      reference.replay(theirsR);
      // SDL may queue draws, so they must be flushed before the surface's pixels are read.
      SDL_RenderFlush(theirsR);
      if (clipped) {
        SDL_Surface* background = surface(kW, kH);
        paintBackground(background);
        // The box starts at (12, 9) and is 30 x 25, so its first column outside is 42 and its
        // first row outside is 34.
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            if (x < 12 || x >= 42 || y < 9 || y >= 34) at(theirs, x, y) = at(background, x, y);
        SDL_FreeSurface(background);
      }
      int worst = 0, wx = 0, wy = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          Uint8 a[4], b[4];
          SDL_GetRGBA(at(ours, x, y), ours->format, &a[0], &a[1], &a[2], &a[3]);
          SDL_GetRGBA(at(theirs, x, y), theirs->format, &b[0], &b[1], &b[2], &b[3]);
          // Alpha is left out of the comparison; the position of the worst pixel is kept for the
          // failure message.
          for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > worst) {
              worst = std::abs(a[i] - b[i]);
              wx = x;
              wy = y;
            }
        }
      // A turned picture's edge pixels are sampled by the renderer in both; the rest is ours.
      EXPECT_LE(worst, 3) << k.name << (clipped ? " (clipped)" : "") << ": worst at " << wx << ","
                          << wy;
      // The texture goes before the renderer that made it, because destroying a renderer frees its
      // textures too. The surfaces go last, since the renderers draw into them.
      SDL_DestroyTexture(tex);
      SDL_DestroyRenderer(oursR);
      SDL_DestroyRenderer(theirsR);
      SDL_FreeSurface(ours);
      SDL_FreeSurface(theirs);
    }
  }
  SDL_FreeSurface(pic);
}

}  // namespace
