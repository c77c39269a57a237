/*
 * Draws text widgets by rendering their lines with SDL_ttf into one surface, which is uploaded as
 * a texture and drawn as a single quad. drawWidget compares the widget's state with what its cache
 * was rendered from and renders again only when they differ, so an unchanged text costs one quad a
 * frame. Open fonts are shared by all texts, one per size and weight. Each text also stands in a
 * list of live texts, through which the textures can be freed before the renderer goes; the next
 * draw then makes them again.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {
constexpr int kMinSize = 4, kMaxSize = 200;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

// Starts SDL_ttf on the first request for a font and keeps each opened font until the program
// ends.
struct Fonts {
  bool started = false, failed = false;
  // The key is the clamped size with the weight. A null value records a font that could not be
  // opened.
  std::map<std::pair<int, bool>, TTF_Font*> open;
  ~Fonts() {
    // Fonts must be closed before TTF_Quit, which ends the library they belong to.
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    if (started) TTF_Quit();
  }
  std::string file(bool bold) const {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The game's own copy wins over the system's.
    std::filesystem::path own = (Engine::current() ? Engine::current()->resources().assetDir()
                                                   : Resources::defaultAssetDir()) /
                                "fonts" / name;
    // With an error code, a missing folder makes the test false instead of throwing, and the
    // system's path is used.
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec)) return own.string();
    return std::string(kSystemFonts) + name;
  }
  TTF_Font* get(int size, bool bold) {
    // A failed start is remembered, so it is tried and reported once, not on each draw.
    if (failed) return nullptr;
    if (!started) {
      if (TTF_Init() != 0) {
        failed = true;
        log::warn("text: cannot start the font renderer: ", TTF_GetError(), "; texts not drawn");
        return nullptr;
      }
      started = true;
    }
    // Clamped before the key is made, so sizes 200 and 300 share one font.
    size = std::clamp(size, kMinSize, kMaxSize);
    auto key = std::make_pair(size, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file(bold).c_str(), size);
    if (!f) {
      // One warning per weight, whatever the number of sizes asked for.
      static std::set<bool> reported;
      if (reported.insert(bold).second)
        log::warn("text: cannot open font ", file(bold), ": ", TTF_GetError(), "; texts not drawn");
    }
    // A null is stored as well, so a missing file is not looked for again on each draw.
    open[key] = f;
    return f;
  }
};
Fonts& fonts() {
  static Fonts f;
  return f;
}

std::vector<Text*>& liveTexts() {
  static std::vector<Text*> v;
  return v;
}

// Alpha stays 255 because opacity is applied by the tint at draw time; a fading text therefore
// needs no new rendering. A channel of 0.5 gives 127.5, rounded to 128.
SDL_Color rgb(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// Empty lines are kept: "a\n" gives "a" and "", and an empty text gives one empty line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

// What the picture was last rendered from, beside the picture itself; drawWidget compares the two
// states field by field.
struct Text::Cache {
  std::string text;
  int size = 0;
  bool bold = false, outline = false;
  SDL_Color color{}, outlineColor{};
  Texture picture;  // the rendered lines, drawn as a quad
  int w = 0, h = 0;

  // The null surface left here makes drawWidget's comparison fail, which is what brings the
  // picture back on the next draw.
  void release() {
    releaseUpload(picture);
    if (picture.surface) SDL_FreeSurface(picture.surface);
    picture.surface = nullptr;
  }
};

namespace ui {
void releaseTextTextures() {
  for (Text* t : liveTexts()) t->releaseTexture();
}
}  // namespace ui

Text::Text() {
  raycastTarget = false;
  liveTexts().push_back(this);
}

Text::~Text() {
  // Without this, releaseTextTextures would call into a destroyed text.
  std::erase(liveTexts(), this);
  if (cache_) {
    cache_->release();
    delete cache_;
  }
}

void Text::releaseTexture() {
  if (cache_) cache_->release();
}

void Text::setText(std::string_view text) { text_ = std::string(text); }

// The widest line gives the width, and the line skip times the number of lines the height, so
// empty lines add height only. Two lines with a skip of 19 and an outline need 2 * 19 + 2 = 40.
Vec2 Text::preferredSize() const {
  TTF_Font* f = fonts().get(fontSize, bold);
  if (!f || text_.empty()) return {};
  int w = 0;
  auto ls = lines(text_);
  for (auto& l : ls) {
    int lw = 0, lh = 0;
    if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &lw, &lh) == 0) w = std::max(w, lw);
  }
  float extra = outline ? 2.f : 0.f;
  return {w + extra, static_cast<float>(TTF_FontLineSkip(f) * ls.size()) + extra};
}

namespace {
// The text as one surface: lines stacked, each placed by the alignment, outline behind.
SDL_Surface* renderLines(TTF_Font* font, const std::vector<std::string>& ls, SDL_Color color,
                         bool outline, SDL_Color outlineColor, int hAlign) {
  // Room for the outline on each side; without it the edges of the outermost glyphs would be cut
  // off.
  int pad = outline ? 1 : 0;
  int skip = TTF_FontLineSkip(font);
  std::vector<SDL_Surface*> parts;
  int w = 0;
  // An empty line leaves a null part, so that index i still means line i when the rows are placed.
  for (auto& l : ls) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), color);
    parts.push_back(s);
    if (s) w = std::max(w, s->w);
  }
  int h = skip * static_cast<int>(ls.size());
  // At least one pixel each way: a text of line breaks alone has width 0.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, w + 2 * pad), std::max(1, h + 2 * pad), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    for (auto* s : parts) SDL_FreeSurface(s);
    return nullptr;
  }
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  for (size_t i = 0; i < parts.size(); ++i) {
    SDL_Surface* s = parts[i];
    if (!s) continue;
    // In a picture 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right, plus
    // the padding.
    int x = pad + (hAlign == 0 ? 0 : hAlign == 1 ? (w - s->w) / 2 : w - s->w);
    int y = pad + static_cast<int>(i) * skip;
    if (outline) {
      // The outline is the same line in the outline colour, drawn at the eight neighbouring
      // offsets before the fill goes on top.
      SDL_Surface* o = TTF_RenderUTF8_Blended(font, ls[i].c_str(), outlineColor);
      if (o) {
        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            // SDL writes the clipped area back into this rectangle, so each blit gets a fresh one.
            SDL_Rect d{x + dx, y + dy, 0, 0};
            SDL_BlitSurface(o, nullptr, out, &d);
          }
        SDL_FreeSurface(o);
      }
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect d{x, y, 0, 0};
    SDL_BlitSurface(s, nullptr, out, &d);
    SDL_FreeSurface(s);
  }
  return out;
}
}  // namespace

void Text::drawWidget(DrawContext& ctx, const RectTransform& rt, float alpha) {
  if (text_.empty() || color_.a * alpha <= 0) return;
  TTF_Font* font = fonts().get(fontSize, bold);
  if (!font) return;
  int align = static_cast<int>(alignment);
  // Relies on the order of TextAlign: LowerCenter is 7, so 7 % 3 = 1 (centre) and 7 / 3 = 2
  // (lower).
  int hAlign = align % 3, vAlign = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  SDL_Color c = rgb(color_), oc = rgb(outlineColor);
  if (!cache_) cache_ = new Cache;
  Cache& k = *cache_;
  // The outline colour counts only while the outline is on, and opacity not at all. A picture
  // uploaded for another renderer does not count as the same.
  bool same = k.text == text_ && k.size == fontSize && k.bold == bold && k.outline == outline &&
              std::tie(k.color.r, k.color.g, k.color.b) == std::tie(c.r, c.g, c.b) &&
              (!outline || std::tie(k.outlineColor.r, k.outlineColor.g, k.outlineColor.b) ==
                               std::tie(oc.r, oc.g, oc.b)) &&
              k.picture.surface && k.picture.owner == ctx.renderer;
  if (!same) {
    // Must come before the new surface is stored, or the old one would leak.
    k.release();
    k.text = text_;
    k.size = fontSize;
    k.bold = bold;
    k.outline = outline;
    k.color = c;
    k.outlineColor = oc;
    SDL_Surface* s = renderLines(font, lines(text_), c, outline, oc, hAlign);
    if (!s) return;
    k.w = s->w;
    k.h = s->h;
    // Kept: the lines are drawn again from it by the next renderer.
    k.picture.surface = s;
    k.picture.fromMemory = true;
    k.picture.loaded = true;
    k.picture.width = k.w;
    k.picture.height = k.h;
    if (!upload(k.picture, ctx.renderer)) return;
  }
  Rect r = rt.rect();
  // A picture 60 wide in a rectangle at x 10 and 200 wide is centred at 10 + 140 / 2 = 80. Y grows
  // upwards, so an upper text hangs from yMax.
  float x = hAlign == 0 ? r.x : hAlign == 1 ? r.x + (r.w - k.w) / 2 : r.xMax() - k.w;
  float y = vAlign == 0 ? r.yMax() - k.h : vAlign == 1 ? r.y + (r.h - k.h) / 2 : r.y;
  // The colour is already in the pixels; a tint other than white would apply it twice.
  Color tint{1, 1, 1, color_.a * alpha};
  // Flooring keeps the quad's corner on whole units; centring can give halves, such as 80.5.
  ctx.drawCanvasQuad(
      &k.picture, 0, 0, k.w, k.h, rt.localToCanvas(),
      {std::floor(x), std::floor(y), static_cast<float>(k.w), static_cast<float>(k.h)}, tint);
}

}  // namespace engine
