#pragma once
// The privacy (cookies) dialog of the menu: shown while "COOKIES_DISPLAYED" is 0; "OK" closes
// it and records it as seen, "Read more" opens the privacy-policy page (an http(s) address of
// the settings) in the browser.
#include "platform/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace teko {

class CookiesGUIController : public engine::Component {
 public:
  engine::GameObject* gui = nullptr;

  // Builds the dialog under `parent` when it is still to be shown; nullptr otherwise.
  static CookiesGUIController* showIfNeeded(engine::GameObject& parent);
  bool open() const;
  void OpenBrowserAndReadMore();
  void CloseDialog();
};

}  // namespace teko
