/*
 * Builds the rope in start(): each segment is created under this object and hinged to the body
 * before it, the first to ropeBegin, and ropeEnd is hung on the last. ropePieces holds the
 * segments from top to bottom, and both lookups search it. configureFromLevel() has to come before
 * start(), which reads ropeLength once.
 */
#include "objects/RopeController.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
constexpr int kMaxLength = 64;
}

void RopeController::configureFromLevel(const LevelObjectData& data) {
  int n = data.getInt("ropeLength", ropeLength);
  if (n < 1 || n > kMaxLength) {
    // A length out of range is replaced by the nearest allowed one, so 0 gives 1 and 100 gives 64.
    engine::log::warn("rope '", data.mapObjectName, "': ropeLength ", n, " is not 1..", kMaxLength,
                      "; using ", std::clamp(n, 1, kMaxLength));
    n = std::clamp(n, 1, kMaxLength);
  }
  ropeLength = n;
}

bool RopeController::checkIfContainsPiece(const engine::GameObject* piece) const {
  return std::find(ropePieces.begin(), ropePieces.end(), piece) != ropePieces.end();
}

int RopeController::getPiecePosition(const engine::GameObject* piece) const {
  auto it = std::find(ropePieces.begin(), ropePieces.end(), piece);
  return it == ropePieces.end() ? -1 : int(it - ropePieces.begin()) + 1;
}

void RopeController::start() {
  engine::Scene& sc = scene();
  // With no anchor or template the rope stays unbuilt, and the lookups then answer false and -1.
  if (!ropeBegin || !sc.engine().hasTemplate(ropePiece)) return;
  if (auto* r = ropeBegin->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  const engine::Vec3 b = ropeBegin->position();
  engine::Rigidbody2D* previous = ropeBegin->getComponent<engine::Rigidbody2D>();
  for (int i = 0; i < ropeLength; ++i) {
    engine::Vec3 at{b.x, b.y - spriteHeight * float(i), 0};
    engine::GameObject* piece = sc.instantiate(ropePiece, at, &gameObject());
    if (!piece) return;
    // The first segment's sprite sets the spacing for the rest; its own place is unaffected, as
    // its index is 0. With a sprite 0.5 high the segments sit 0, 0.5 and 1 under the anchor, and
    // so on.
    if (i == 0) {
      if (auto* r = piece->getComponent<engine::SpriteRenderer>(); r && r->sprite())
        spriteHeight = r->sprite()->size().y;
    }
    piece->setPosition(at);
    piece->setLocalScale({1, 1, 1});
    if (auto* hinge = piece->getComponent<engine::HingeJoint2D>()) {
      // The top segment hangs from the anchor body's own origin, so its connected anchor is set by
      // hand instead of being derived.
      if (i == 0) {
        hinge->setAutoConfigureConnectedAnchor(false);
        hinge->setConnectedAnchor({0, 0});
      }
      hinge->setConnectedBody(previous);
    }
    ropePieces.push_back(piece);
    lastPiece = piece->getComponent<engine::Rigidbody2D>();
    previous = lastPiece;
  }
  if (ropeEnd) {
    // One step below the last segment: with 6 segments of height 1 the last sits 5 under the
    // anchor and the end 6 under it.
    ropeEnd->setPosition({b.x, b.y - spriteHeight * float(ropeLength), 0});
    if (auto* hinge = ropeEnd->getComponent<engine::HingeJoint2D>())
      hinge->setConnectedBody(lastPiece);
  }
  // back() needs at least one segment: the lower limit on ropeLength provides it, and a failed
  // instantiate has already returned above.
  engine::GameObject* last = ropePieces.back();
  if (auto* r = last->getComponent<engine::SpriteRenderer>(); r && lastNodeSprite)
    r->setSprite(lastNodeSprite);
  last->setTag(std::string(Tags::RopeLast));
}

}  // namespace teko
