/*
 * Text is parsed once into pairs of object and operation names, and firing sends each pair as a
 * message to the object found by that name. Malformed entries are dropped while parsing, whereas a
 * name that matches nothing shows up only on firing. Neither stops the entries after it.
 */
#include "objects/LevelActions.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace teko {
namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

LevelActions LevelActions::parse(std::string_view text, std::string_view owner) {
  LevelActions out;
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view entry = trim(text.substr(0, end));
    // The last entry has no ';' after it, so the rest becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A blank entry, as after a trailing ';', is passed over without a warning.
    if (entry.empty()) continue;
    // Splits at the last '.', so an object name may itself contain dots: "A.B.open" gives object
    // "A.B" and operation "open".
    size_t dot = entry.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == entry.size()) {
      engine::log::warn("'", owner, "': action '", entry, "' is not ObjectName.operation; skipped");
      continue;
    }
    // Copied into strings, because the views point into the caller's text.
    out.calls.push_back(
        {std::string(trim(entry.substr(0, dot))), std::string(trim(entry.substr(dot + 1)))});
  }
  return out;
}

void LevelActions::fire(engine::Scene& scene) const {
  for (const Call& c : calls) {
    engine::GameObject* target = scene.find(c.object, true);
    if (!target || !target->sendMessage(c.operation))
      engine::log::warn("level action ", c.object, ".", c.operation, ": no such ",
                        target ? "operation" : "object");
  }
}

}  // namespace teko
