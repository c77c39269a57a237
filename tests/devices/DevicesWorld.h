#pragma once
// The whole game in the test's own process on one of the device test maps (tests/devices/maps),
// with helpers to move the hero and find the level's objects.
#include <cmath>
#include <string>
#include <vector>

#include "core/CameraFollowPlayer.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "tests/flow/FlowWorld.h"

namespace teko::devicetest {

inline const std::filesystem::path kDeviceMaps =
    std::filesystem::path(TEKO_TEST_DIR) / "devices" / "maps";

constexpr float kGroundY = 12;  // the top of the maps' ground
// Frames from a death (thrown up, falling off the screen) to the revive window.
constexpr int kUntilReviveOffer = 3 * 60 + 10;

// World x of the middle of map column c (the map's lower-left corner is at world x 9).
constexpr float columnX(int c) { return 9.f + 2.f * float(c) + 1.f; }

class DevicesWorld : public flowtest::FlowWorld {
 public:
  explicit DevicesWorld(const std::string& map) : FlowWorld((kDeviceMaps / map).string()) {}

  // Past the banner, the hero standing still at its start.
  bool ready() {
    if (!playing()) return false;
    return until(
        [&] {
          auto* h = hero();
          return h && h->feetContact > 0 && std::abs(h->velocity().y) < 0.01f;
        },
        200);
  }

  void teleport(engine::Vec2 to) {
    hero()->gameObject().setPosition({to.x, to.y, 0});
    hero()->setVelocity({0, 0});
    if (CameraFollowPlayer* c = gm().cameraFollowPlayer.get()) c->fixedCameraFollow();
  }

  engine::Vec2 heroAt() { return hero()->position2(); }
  float gravityScale() { return hero()->rigid->gravityScale(); }

  // Also those switched off (water segments off screen).
  template <typename T>
  std::vector<T*> all() {
    return engine().scene().findAllComponents<T>(true);
  }
  // A revive ends in the start banner: back in play once it has closed.
  bool revive() {
    hero()->reinstantiatePlayer();
    frames(3);
    return playing();
  }
  template <typename T>
  T* first() {
    auto v = all<T>();
    return v.empty() ? nullptr : v.front();
  }
};

}  // namespace teko::devicetest
