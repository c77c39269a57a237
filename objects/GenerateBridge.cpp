/*
 * Builds a chain of hinged bodies between two child anchors. Level data may first spread the
 * anchors over the map box; start then measures the gap, lays the pieces and links each to the
 * body before it, closing the chain at the second anchor. The objectsAdded flag keeps it from
 * being built twice.
 */
#include "objects/GenerateBridge.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

// Distance 10 gives 9 pieces, 2.5 rounds to 2 and gives 1; under 0.5 the result is -1, which
// start's loop treats as none.
int GenerateBridge::piecesFor(float distance) {
  // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
  return int(std::nearbyint(distance)) - 1;
}

void GenerateBridge::awake() {
  begin = gameObject().findChild("Begin");
  end = gameObject().findChild("End");
}

void GenerateBridge::configureFromLevel(const LevelObjectData& data) {
  awake();  // the map configures an object before it wakes up
  // A box without width leaves the anchors where they were.
  if (data.size.x <= 0 || !begin || !end) return;
  begin->setLocalPosition({-data.size.x / 2, 0, 0});
  end->setLocalPosition({data.size.x / 2, 0, 0});
}

void GenerateBridge::start() {
  if (objectsAdded || !begin || !end) return;
  objectsAdded = true;
  const engine::Vec2 from = begin->position().xy();
  const int n = piecesFor(engine::Vec2::distance(from, end->position().xy()));
  // With 9 pieces each one weighs 3 + 0.9 = 3.9.
  if (n > kPiecesBeforeHeavier) initMass += float(n) * kHeavierPerPiece;
  engine::Rigidbody2D* last = begin->getComponent<engine::Rigidbody2D>();
  for (int i = 0; i < n; ++i) {
    engine::GameObject* piece =
        scene().instantiate("BridgePiece", {from.x + float(i) + 1, from.y, 0});
    if (!piece) break;
    piece->setParent(&gameObject(), true);
    piece->setLocalScale({1, 1, 1});
    if (auto* joint = piece->getComponent<engine::HingeJoint2D>()) {
      // The hinge sits on the piece's left edge, half a unit from its centre, facing the previous
      // body.
      joint->setAnchor({-0.5f, 0});
      joint->setConnectedBody(last);
    }
    auto* body = piece->getComponent<engine::Rigidbody2D>();
    if (body) {
      body->setMass(initMass);
      last = body;
    }
    pieces_.push_back(piece);
  }
  // Without pieces (anchors under 1.5 units apart) the end is tied to nothing.
  if (pieces_.empty()) return;
  auto& joint = end->getComponent<engine::HingeJoint2D>()
                    ? *end->getComponent<engine::HingeJoint2D>()
                    : end->addComponent<engine::HingeJoint2D>();
  joint.setConnectedBody(last);
}

}  // namespace teko
