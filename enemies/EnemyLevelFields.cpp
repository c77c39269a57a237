// EnemyControllerBase: the fields a map object may set through its custom properties. A property
// of the wrong type gives one warning naming the object and the field, and the field keeps its
// default (the template's value).
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "enemies/EnemyControllerBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace teko {

namespace {

using E = EnemyControllerBase;
using Member = std::variant<bool E::*, int E::*, float E::*, std::string E::*>;

// Ties a property name to the controller field it sets. The alternative held by the variant also
// fixes which property type is accepted, so a new entry in the table needs no further code as long
// as its field is a bool, int, float or string.
struct Field {
  std::string_view name;
  Member member;
};

// Every field a level may set, in declaration order. Sprites and the turning state come with the
// template or the running game.
const Field kFields[] = {
    {"flipToPlayer", &E::flipToPlayer},
    {"canBeKilledByBlock", &E::canBeKilledByBlock},
    {"movementVelocity", &E::movementVelocity},
    {"destroyWhenInvisibleAfterDie", &E::destroyWhenInvisibleAfterDie},
    {"animationSpeed", &E::animationSpeed},
    {"waitSecondsToAnimateDie", &E::waitSecondsToAnimateDie},
    {"dieFadeOutDuration", &E::dieFadeOutDuration},
    {"movemeneDelay", &E::movemeneDelay},
    {"lifes", &E::lifes},
    {"collidesWithOtherEnemies", &E::collidesWithOtherEnemies},
    {"animateWhenDecreaseLife", &E::animateWhenDecreaseLife},
    {"decreaseLifeWhenCollidedWithPlayer", &E::decreaseLifeWhenCollidedWithPlayer},
    {"dontDestroyWhenDie", &E::dontDestroyWhenDie},
    {"isKillable", &E::isKillable},
    {"isKillableByStomp", &E::isKillableByStomp},
    {"isKillableByBullet", &E::isKillableByBullet},
    {"isKillableWhenPlayerProtectedByStar", &E::isKillableWhenPlayerProtectedByStar},
    {"isKillableByDynamite", &E::isKillableByDynamite},
    {"isBoss", &E::isBoss},
    {"canFallDownFromGround", &E::canFallDownFromGround},
    {"enableBodyRotationOnSlope", &E::enableBodyRotationOnSlope},
    {"firstBulletKill", &E::firstBulletKill},
    {"flipAfterDieByBullet", &E::flipAfterDieByBullet},
    {"DestroyImmediatelyAfterDie", &E::DestroyImmediatelyAfterDie},
    {"canSlide", &E::canSlide},
    {"walkingOnGround", &E::walkingOnGround},
    {"canMoveAroundTheObstacle", &E::canMoveAroundTheObstacle},
    {"pauseEnemyWhenLifesCount", &E::pauseEnemyWhenLifesCount},
    {"isKinematic", &E::isKinematic},
    {"canShot", &E::canShot},
    {"pauseMovementWhenShot", &E::pauseMovementWhenShot},
    {"shotDelay", &E::shotDelay},
    {"shotCount", &E::shotCount},
    {"shotOnFrame", &E::shotOnFrame},
    {"fallDownAfterDie", &E::fallDownAfterDie},
    {"shotEveryLoopCount", &E::shotEveryLoopCount},
    {"setBodyTypeStaticAfterTouchGround", &E::setBodyTypeStaticAfterTouchGround},
    {"destroyAfterOneWalkLoopFinish", &E::destroyAfterOneWalkLoopFinish},
    {"BulletTemplate", &E::BulletTemplate},
    {"slideVelocity", &E::slideVelocity},
    {"slideVelocityWater", &E::slideVelocityWater},
    {"slideVelocityNormal", &E::slideVelocityNormal},
    {"increaseLifeTime", &E::increaseLifeTime},
    {"shotStartEvent", &E::shotStartEvent},
    {"shotFinishEvent", &E::shotFinishEvent},
    {"bulletInstantiateEvent", &E::bulletInstantiateEvent},
};

using Type = level::TiledProperty::Type;

// Used for the warning text only. The return after the switch covers a value that matches none of
// the cases.
std::string_view typeName(Type t) {
  switch (t) {
    case Type::String:
      return "string";
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::Bool:
      return "bool";
    case Type::Color:
      return "color";
    case Type::File:
      return "file";
    case Type::Object:
      return "object";
    case Type::Class:
      return "class";
  }
  return "?";
}

// Writes a field's value for the warning: bools as words instead of the 1 or 0 a stream would
// print, strings in quotes so that an empty one can still be seen, numbers as the stream formats
// them.
template <typename T>
std::string shown(const T& value) {
  if constexpr (std::is_same_v<T, bool>)
    return value ? "true" : "false";
  else if constexpr (std::is_same_v<T, std::string>)
    return "\"" + value + "\"";
  else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

}  // namespace

// Walks the table and looks each name up in the object's properties, not the other way round, so a
// property whose name is not in the table is passed over without a warning here. Each field is
// handled by itself: one of the wrong type does not keep the others from being set.
void EnemyControllerBase::configureFromLevel(const LevelObjectData& data) {
  for (const Field& f : kFields) {
    const level::TiledProperty* p = data.properties.find(f.name);
    if (!p) continue;
    // The visit calls the lambda with the member pointer the entry holds. It is compiled once for
    // each of the four pointer types, and if constexpr keeps only the branch for that type; with a
    // plain if, assigning a string to a bool field would not compile.
    std::visit(
        [&](auto member) {
          // This has to be a reference, so that the assignments below reach the controller's own
          // field and not a copy.
          auto& field = this->*member;
          using T = std::decay_t<decltype(field)>;
          bool ok = false;
          if constexpr (std::is_same_v<T, bool>) {
            ok = p->type == Type::Bool;
            if (ok) field = p->boolValue;
          } else if constexpr (std::is_same_v<T, int>) {
            // Int fields are strict: lifes given as a Float property is refused, even if its value
            // is whole.
            ok = p->type == Type::Int;
            if (ok) field = int(p->intValue);
          } else if constexpr (std::is_same_v<T, float>) {
            // A whole number typed Int, such as 3 for shotDelay, is accepted for a float field.
            // Both types are read from floatValue, so that member must hold the number for an Int
            // property too.
            ok = p->type == Type::Float || p->type == Type::Int;
            if (ok) field = float(p->floatValue);
          } else {
            // Only String will do: a File or Object property for BulletTemplate ends in the
            // warning.
            ok = p->type == Type::String;
            if (ok) field = p->stringValue;
          }
          // A refused property has not touched the field, so shown(field) prints the value that
          // stays in force. If lifes is 3 and its property is a String, the text ends "is of type
          // string, not int; keeping 3".
          if (!ok) {
            const std::string want = std::is_same_v<T, bool>    ? "bool"
                                     : std::is_same_v<T, int>   ? "int"
                                     : std::is_same_v<T, float> ? "float"
                                                                : "string";
            engine::log::warn("enemy '", gameObject().name(), "' (map object ", data.mapObjectId,
                              "): property '", f.name, "' is of type ", typeName(p->type), ", not ",
                              want, "; keeping ", shown(field));
          }
        },
        f.member);
  }
}

}  // namespace teko
