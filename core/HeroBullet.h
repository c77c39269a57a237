#pragma once
// One of the hero's shots (tag "Bullet") as what it hits sees it: enemies and blocks ask whether
// it still flies and switch it off, which starts its explosion. player's BulletController is the
// one implementation; it is found on the touched collider's object.
namespace teko {

class HeroBullet {
 public:
  virtual ~HeroBullet() = default;
  virtual bool flying() const = 0;
  virtual void Disable() = 0;
};

}  // namespace teko
