#pragma once
// Calls a level binds to an event of one of its objects: each an operation of another object,
// written in the map as "ObjectName.operation", several separated by ';' (for example
// "Gate.openGratings; Lift.enableMovement"). The target is found by name when the event fires.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace teko {

class LevelActions {
 public:
  struct Call {
    std::string object, operation;
  };
  std::vector<Call> calls;

  // Reads the map's text; an entry without a '.' is skipped with one warning naming `owner`.
  static LevelActions parse(std::string_view text, std::string_view owner);
  // Sends every call; a target that is missing or lacks the operation gives one warning.
  void fire(engine::Scene& scene) const;
};

}  // namespace teko
