/*
 * Builds the privacy dialog out of UI factory parts when the settings and the saved flag call for
 * it, and wires its two buttons to the controller placed on the window's outer object. Closing
 * hides that object and saves the flag, so the next showIfNeeded() returns nullptr.
 */
#include "ui/CookiesGUIController.h"

#include <string>
#include <string_view>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {
using SS = StaticStrings;
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr size_t kLineChars = 58;  // what fits the panel at the message's size

// Breaks `text` into lines of at most `width` characters at spaces.
std::string wrapped(std::string_view text, size_t width) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // The 1 is the joining space. At width 58 a line of 50 characters still takes a word of 7 (50
    // + 1 + 7 = 58), but a word of 8 starts a new line. A word longer than the width is not split
    // and gets a line of its own.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    // After the last word `end` is the text's size, so `start` passes it and the loop stops.
    start = end + 1;
  }
  return out + line;
}
}  // namespace

CookiesGUIController* CookiesGUIController::showIfNeeded(engine::GameObject& parent) {
  if (!SS::showCookiesDialog || prefs::cookiesDialogDisplayed().get() != 0) return nullptr;
  engine::Text* title = nullptr;
  engine::GameObject& panel = ui::window(parent, "CookiesGUI", {360, 200}, &title);
  title->setText(SS::cookiesDialogTitle);
  engine::GameObject& body = ui::rect(panel, "Message", kCentre, {0, 18}, {320, 100});
  ui::text(body, wrapped(SS::cookiesDialogMessage, kLineChars), 9,
           engine::Color::rgba8(255, 244, 214));
  // The buttons' handlers refer to this component after the function has returned, so it has to
  // live as long as they do; it sits on the parent of the panel that holds them.
  auto& c = panel.parent()->addComponent<CookiesGUIController>();
  c.gui = panel.parent();
  ui::button(panel, "ReadMore", kCentre, {-70, -62}, {116, 30}, SS::cookiesReadMoreButton)
      .onClick([&c] { c.OpenBrowserAndReadMore(); });
  ui::button(panel, "Ok", kCentre, {70, -62}, {116, 30}, SS::cookiesOkButton, "button_orange")
      .onClick([&c] { c.CloseDialog(); });
  return &c;
}

bool CookiesGUIController::open() const { return gui && gui->activeInHierarchy(); }

void CookiesGUIController::OpenBrowserAndReadMore() {
  const std::string& page = SS::cookiesPolicyUrl();
  // A missing or unopened page is only logged. The dialog stays up either way and is not recorded
  // as seen.
  if (page.empty() || !engine().openUrl(page))
    engine::log::info("privacy dialog: the policy page could not be opened");
}

void CookiesGUIController::CloseDialog() {
  prefs::cookiesDialogDisplayed().set(1);
  if (gui) gui->setActive(false);
}

}  // namespace teko
