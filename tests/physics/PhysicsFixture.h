#pragma once
// Shared set-up of the physics tests: a headless engine, tile floors and boxes built the way game
// code builds them, and a recorder of contact callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/TileShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

namespace physics_test {

using namespace engine;

// Records every contact callback of its object as "<phase> <other object's name>".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision2D> collisions;
  void onTriggerEnter(Collider2D& o) override { add("trigger-enter", o); }
  void onTriggerStay(Collider2D& o) override { add("trigger-stay", o); }
  void onTriggerExit(Collider2D& o) override { add("trigger-exit", o); }
  void onCollisionEnter(const Collision2D& c) override { addC("enter", c); }
  void onCollisionStay(const Collision2D& c) override { addC("stay", c); }
  void onCollisionExit(const Collision2D& c) override { addC("exit", c); }
  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  void clear() {
    lines.clear();
    collisions.clear();
  }

 private:
  void add(const char* what, Collider2D& o) {
    lines.push_back(std::string(what) + " " + o.gameObject().name());
  }
  void addC(const char* what, const Collision2D& c) {
    lines.push_back(std::string(what) + " " + c.gameObject().name());
    collisions.push_back(c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return scene().extension<PhysicsWorld>(); }

  // Physics steps, driven by frames of 1/50 s so that each frame runs exactly one step.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(0.02);
  }
  void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }

  // A tile map object whose cell (0, 0) has its lower-left corner at `origin`. Rows are given
  // top first, as they look: '#' solid, '/' slope45 up, '\\' slope45 down, '-' one-way,
  // 'a' 'b' slope22 up low/high, 'c' 'd' slope22 down high/low, '.' empty.
  GameObject& tiles(std::vector<std::string> rowsTopFirst, Vec2 origin = {0, 0},
                    const std::string& name = "Ground") {
    TileGrid g;
    g.height = static_cast<int>(rowsTopFirst.size());
    g.width = static_cast<int>(rowsTopFirst.front().size());
    g.cellSize = 2;
    g.originX = origin.x;
    g.originY = origin.y;
    g.cells.assign(static_cast<size_t>(g.width * g.height), TileShape::None);
    for (int r = 0; r < g.height; ++r) {
      int y = g.height - 1 - r;
      for (int x = 0; x < g.width; ++x) {
        TileShape s = TileShape::None;
        switch (rowsTopFirst[static_cast<size_t>(r)][static_cast<size_t>(x)]) {
          case '#':
            s = TileShape::Solid;
            break;
          case '/':
            s = TileShape::Slope45Up;
            break;
          case '\\':
            s = TileShape::Slope45Down;
            break;
          case '-':
            s = TileShape::OneWay;
            break;
          case 'a':
            s = TileShape::Slope22UpLow;
            break;
          case 'b':
            s = TileShape::Slope22UpHigh;
            break;
          case 'c':
            s = TileShape::Slope22DownHigh;
            break;
          case 'd':
            s = TileShape::Slope22DownLow;
            break;
          default:
            break;
        }
        g.cells[static_cast<size_t>(y * g.width + x)] = s;
      }
    }
    GameObject& o = scene().createObject(name);
    o.setTag("Physics");
    o.addComponent<TilemapCollider2D>(std::move(g));
    return o;
  }

  GameObject& box(const std::string& name, Vec2 pos, Vec2 size, BodyType type = BodyType::Dynamic,
                  GameObject* parent = nullptr) {
    GameObject& o = scene().createObject(name, parent);
    o.setPosition({pos.x, pos.y, 0});
    o.addComponent<Rigidbody2D>(type);
    o.addComponent<BoxCollider2D>(size);
    return o;
  }

  // A collider without a body: static, moved by its transform.
  GameObject& staticBox(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                        GameObject* parent = nullptr) {
    GameObject& o = scene().createObject(name, parent);
    o.setPosition({pos.x, pos.y, 0});
    o.addComponent<BoxCollider2D>(size, Vec2{}, trigger);
    return o;
  }
};

inline Rigidbody2D& body(GameObject& o) { return *o.getComponent<Rigidbody2D>(); }

}  // namespace physics_test
