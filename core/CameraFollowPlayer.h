#pragma once
// Keeps the hero in view on the level's main camera: glides towards the followed object, clamps
// the view to the map bounds of GameManager and shifts the two background layers by a share of
// the camera's horizontal movement (parallax). Publishes the visible world width.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace engine {
class Camera;
}

namespace teko {

class CameraFollowPlayer : public engine::Component {
 public:
  ObjectLink followedObject;
  ObjectLink background1;  // shifted by backgroundSpeed
  ObjectLink background2;  // shifted by foregroundSpeed
  float foregroundSpeed = 0.5f;
  float backgroundSpeed = 0.9f;
  bool followObject = false;
  float moveWhenDistance = 5.f;
  float screenWidth = 0;
  float lastXPos = 0;
  float orthographicSize = 0;
  float smoothSpeed = 0.1f;
  bool firstCameraMoveToPlayer = false;
  bool followOnlyXAxis = false;

  // The hero's pauseCameraFollow flag: the hero hands it over when it starts (the flag's owner is
  // checked alive on every read, so a destroyed hero never leaves a dangling read).
  void setPauseFlag(const engine::Component* owner, const bool* flag);

  void start() override;
  void lateUpdate() override;

  // The next follow step jumps straight onto the target.
  void fixedCameraFollow() { firstCameraMoveToPlayer = false; }
  void setBackgroundPosition();
  void updateCamera();
  void enableCameraFollow(bool enable) { followObject = enable; }
  void enableFollowOnlyXAxis(bool enable) { followOnlyXAxis = enable; }

 private:
  bool followPaused() const;
  engine::Camera* camera() const;

  uint64_t pauseOwnerObject_ = 0;
  const engine::Component* pauseOwner_ = nullptr;
  const bool* pauseFlag_ = nullptr;
};

}  // namespace teko
