/*
 * Builds promos out of UI objects: a full-screen one with a countdown, a moving band and a close
 * button, and a small strip for the banner. Both factories make a canvas root in the persistent
 * scene, hang the parts under it and return a view holding plain pointers into that tree. The
 * caller then updates it through setCountdown(), setButtonLabel() and animate(), and ends it with
 * destroy(). Parts that the banner lacks stay null, and those methods skip them.
 */
#include "services/HouseAdvertView.h"

#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace teko {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Backdrop colours of the promos, one per world or hero shown.
constexpr std::array<Color, 6> kBackdrops{Color::rgba8(40, 110, 200), Color::rgba8(46, 140, 70),
                                          Color::rgba8(120, 60, 150), Color::rgba8(190, 90, 30),
                                          Color::rgba8(20, 90, 120),  Color::rgba8(150, 40, 50)};
// Shared by fullScreen(), which sizes the band, and animate(), which keeps its travel inside the
// canvas.
constexpr float kBandWidth = 180;
constexpr float kCanvasWidth = engine::Canvas::kReferenceSize.x;

// Anchors are fractions of the parent: {0.5, 0.5} is its middle and {1, 1} its top right corner.
// The position is an offset from there, which is why Close uses negative values.
GameObject& child(GameObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = parent.scene().createObject(std::move(name), &parent);
  auto& r = o.addComponent<engine::RectTransform>();
  r.setAnchor(anchor);
  r.sizeDelta = size;
  r.setAnchoredPosition(pos);
  return o;
}

engine::Text& label(GameObject& o, std::string_view s, int size, Color c = Color::white()) {
  auto& t = o.addComponent<engine::Text>();
  t.setText(s);
  t.fontSize = size;
  t.setColor(c);
  t.outline = true;
  // Labels lie over buttons, so they must not take the press meant for the button below.
  t.raycastTarget = false;
  return t;
}

// A button tints its graphic by state: the panel's own colour is its rest state.
engine::Button& coloured(GameObject& o, Color c) {
  o.addComponent<engine::Image>().setColor(c);
  auto& b = o.addComponent<engine::Button>();
  b.normalColor = c;
  // Pressed is the same colour at 80 % of each channel, so a red of 200 drops to 160; alpha stays
  // as it is.
  b.pressedColor = Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
  b.setInteractable(true);  // shows the rest colour now
  return b;
}

GameObject& canvasRoot(engine::Engine& engine, std::string name) {
  GameObject& root = engine.persistentScene().createObject(std::move(name));
  root.addComponent<engine::Canvas>().sortingOrder = HouseAdvertView::kCanvasOrder;
  root.addComponent<engine::RectTransform>().stretch();
  return root;
}

}  // namespace

HouseAdvertView HouseAdvertView::fullScreen(engine::Engine& engine, std::string_view title,
                                            std::string_view subtitle, int promoIndex,
                                            std::function<void()> onClose,
                                            std::function<void()> onClick) {
  HouseAdvertView v;
  GameObject& root = canvasRoot(engine, "HouseAdvert");
  v.root_ = &root;
  GameObject& back = root.scene().createObject("Backdrop", &root);
  back.addComponent<engine::RectTransform>().stretch();
  // The remainder wraps the index into the six colours: 7 gives the second one, and even a
  // negative index lands inside the array.
  v.promo_ = &coloured(back, kBackdrops[static_cast<size_t>(promoIndex) % kBackdrops.size()]);
  // The backdrop fills the screen and is itself the advert's button, so a press outside Close
  // counts as a click on the promo.
  v.promo_->onClick(std::move(onClick));

  GameObject& band = child(root, "Band", {0, 0.5f}, {0, -60}, {kBandWidth, 70});
  auto& bandImage = band.addComponent<engine::Image>();
  bandImage.setColor(Color::rgba8(255, 214, 90, 200));
  bandImage.raycastTarget = false;
  v.band_ = &band;

  label(child(root, "Title", {0.5f, 0.5f}, {0, 70}, {600, 40}), title, 26).bold = true;
  label(child(root, "Subtitle", {0.5f, 0.5f}, {0, 34}, {600, 24}), subtitle, 14);
  v.countdown_ = &label(child(root, "Countdown", {0, 1}, {60, -20}, {100, 24}), "", 14);

  GameObject& close = child(root, "Close", {1, 1}, {-60, -22}, {96, 28});
  v.close_ = &coloured(close, Color::rgba8(20, 20, 30, 220));
  v.close_->onClick(std::move(onClose));
  // Kept so that setButtonLabel() can replace the starting text later.
  v.buttonLabel_ = &label(child(close, "Label", {0.5f, 0.5f}, {0, 0}, {96, 28}), "Close", 12);
  return v;
}

HouseAdvertView HouseAdvertView::banner(engine::Engine& engine, std::string_view title,
                                        std::function<void()> onClick) {
  HouseAdvertView v;
  GameObject& root = canvasRoot(engine, "HouseBanner");
  v.root_ = &root;
  GameObject& strip = child(root, "Strip", {0.5f, 0}, {0, 14}, {320, 28});
  v.promo_ = &coloured(strip, Color::rgba8(30, 60, 120, 230));
  v.promo_->onClick(std::move(onClick));
  label(child(strip, "Text", {0.5f, 0.5f}, {0, 0}, {320, 28}), title, 11);
  return v;
}

void HouseAdvertView::setCountdown(std::string_view text) {
  if (countdown_) countdown_->setText(text);
}

void HouseAdvertView::setButtonLabel(std::string_view text) {
  if (buttonLabel_) buttonLabel_->setText(text);
}

void HouseAdvertView::animate(double seconds) {
  if (!band_) return;
  // The band sweeps across and back, a promo's moving part.
  const double phase = std::fmod(seconds, 4.0) / 4.0;
  // The cosine eases the band at both ends. At 0 s x is 0 and the band's centre sits at 90; at 1 s
  // it is halfway, at 2 s the centre is 90 short of the right edge, and at 4 s it is back at the
  // start.
  const double x = (0.5 - 0.5 * std::cos(phase * 2 * M_PI)) * (kCanvasWidth - kBandWidth);
  if (auto* r = band_->getComponent<engine::RectTransform>())
    r->setAnchoredPosition({static_cast<float>(x + kBandWidth / 2), -60});
}

void HouseAdvertView::setVisible(bool on) {
  if (root_) root_->setActive(on);
}

// Resetting the view clears its pointers, so a later setter call or a second destroy() finds null
// and does nothing.
void HouseAdvertView::destroy() {
  if (root_ && !root_->isDestroyed()) root_->scene().destroy(*root_);
  *this = HouseAdvertView{};
}

}  // namespace teko
