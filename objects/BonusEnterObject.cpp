/*
 * Fills an entrance from the map: each property falls back to the field's present value, so
 * whatever the map leaves out stays as it was. setThemeLook works differently and replaces both
 * backgrounds and the music outright, with empty names or null too.
 */
#include "objects/BonusEnterObject.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void BonusEnterObject::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* t = data.link("bonusTilemap")) bonusTilemap = t;
  isBonusExit = data.getBool("isBonusExit", isBonusExit);
  background1 = data.getString("background1", background1);
  background2 = data.getString("background2", background2);
  if (data.properties.has("music")) music = engine::AudioClip::load(data.getString("music"));
  if (data.size.x > 0 && data.size.y > 0)
    if (auto* box = gameObject().getComponent<engine::BoxCollider2D>()) {
      box->setSize(data.size);
      box->setOffset({});
    }
  // The spawn object gives a world position, and exitX and exitY are applied after it in local
  // space. With only exitX given, y stays where spawn put it.
  if (engine::GameObject* spawn = data.link("spawn"))
    if (engine::GameObject* marker = gameObject().child(0)) marker->setPosition(spawn->position());
  if (data.properties.has("exitX") || data.properties.has("exitY"))
    if (engine::GameObject* marker = gameObject().child(0)) {
      engine::Vec3 p = marker->localPosition();
      marker->setLocalPosition({data.getFloat("exitX", p.x), data.getFloat("exitY", p.y), p.z});
    }
}

void BonusEnterObject::setThemeLook(const std::string& back1, const std::string& back2,
                                    const engine::AudioClip* clip) {
  background1 = back1;
  background2 = back2;
  music = clip;
}

}  // namespace teko
