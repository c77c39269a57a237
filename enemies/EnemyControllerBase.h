#pragma once
// The component every enemy and harmful hazard carries: lives and the ways of losing them,
// activation near the hero or on screen, walking with turns at walls, ledges, traps, obstacle
// markers and other enemies, slope following, the frame animations (walk, shot, death), shooting
// between walk loops, the shell (stunned, kicked, sliding), the death variants and the kill score.
// Concrete enemy kinds are components of their own beside it on the same object.
//
// The class is split over several files by concern:
//   EnemyControllerBase.cpp  start-up, activation, dynamite, contacts, the hero's touch
//   EnemyMovement.cpp        walking, turning, ledges, slopes, stopping, the shell's slide
//   EnemyAnimation.cpp       the walk, idle and shot frame animations and the projectile
//   EnemyDeath.cpp           losing lives, the stun, every death variant and the kill score
//   EnemyLevelFields.cpp     the fields a map object may set
//
// The object's origin is at the enemy's feet; its box collider stands on it. Rays and nearness
// use the box's centre.
#include <string>
#include <vector>

#include "core/level/LevelObjectData.h"
#include "enemies/EnemyContact.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
enum class BodyType;
}  // namespace engine

namespace teko {

class EnemyControllerBase : public engine::Component,
                            public EnemyContact,
                            public LevelConfigurable {
 public:
  using Sprites = std::vector<const engine::Sprite*>;

  // Points for a kill (through the floating score).
  static constexpr int kKillScore = 100;
  static constexpr int kBossKillScore = 7000;
  // Nearness to the hero that activates an enemy, in camera widths.
  static constexpr float kActivationWidths = 0.65f;

  EnemyControllerBase();
  ~EnemyControllerBase() override;

  // ---- Fields, in declaration order -------------------------------------------------------
  bool flipToPlayer = true;
  bool canBeKilledByBlock = false;
  float movementVelocity = 3.5f;
  bool destroyWhenInvisibleAfterDie = true;
  float animationSpeed = 0.05f;
  float waitSecondsToAnimateDie = 1;
  float dieFadeOutDuration = 1;
  float movemeneDelay = 0;
  int lifes = 1;
  bool collidesWithOtherEnemies = true;
  bool animateWhenDecreaseLife = false;
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool dontDestroyWhenDie = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableByBullet = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool isKillableByDynamite = false;
  bool isBoss = false;
  bool canFallDownFromGround = false;
  bool enableBodyRotationOnSlope = true;
  bool firstBulletKill = true;
  bool flipAfterDieByBullet = true;
  bool DestroyImmediatelyAfterDie = false;
  bool canSlide = false;
  bool walkingOnGround = true;
  bool canMoveAroundTheObstacle = false;
  int pauseEnemyWhenLifesCount = 0;
  bool isKinematic = false;
  bool canShot = false;
  bool pauseMovementWhenShot = false;
  float shotDelay = 0;
  int shotCount = 1;
  int shotOnFrame = -1;
  bool fallDownAfterDie = false;
  int shotEveryLoopCount = -1;
  engine::Vec2 spawnBulletAtPosition;  // for the left-facing enemy
  bool setBodyTypeStaticAfterTouchGround = false;
  bool destroyAfterOneWalkLoopFinish = false;
  Sprites walkSprites;
  Sprites dieSprites;  // with exactly one frame it is also the shell
  Sprites ShotSprites;
  Sprites hurtSprites;         // in place of the walk and shot frames while it blinks after a hit
  std::string BulletTemplate;  // object template of the projectile
  bool isWalkable = false;
  int walkLoopsCount = 0;
  bool started = false;
  float slideVelocity = 19;
  float slideVelocityWater = 9;
  float slideVelocityNormal = 19;
  float increaseLifeTime = 5;
  int currentFrame = 0;
  bool isSliding = false;
  bool paused = false;
  bool isProtected = false;
  int shotCountDone = 0;
  float colliderWidth = 0, colliderHeight = 0;
  // Named operations of the object's components, called when a shooting turn starts, when it
  // ends and when a projectile is made (empty: none).
  std::string shotStartEvent, shotFinishEvent, bulletInstantiateEvent;
  engine::BodyType rigidTypeInit;
  bool firstShootDone = false;
  int slopeDirection = 0;
  int slopeContact = 1;
  bool isOnSlope = false;
  // The knocked-out pose the knock-out death shows (turned upside down); null keeps the frame
  // shown at that moment.
  const engine::Sprite* flipDieSprite = nullptr;

  // ---- Engine callbacks -------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onBecameInvisible() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;

  // ---- What other code calls --------------------------------------------------------------
  void DecreaseLife();
  void DecreaseLifeToZero();
  void IncreaseLife() { ++lifes; }
  void Die();
  void DieFlipVertical();
  void DisableEnemy();
  bool isDead() const { return lifes <= 0; }
  void StopMovement(bool setBodyKinematic, bool setGravityToZero);
  void ResumeMovementInvoke();
  void ResumeMovement();
  void resumeMovementWithoutLifeIncrease();
  void ResetRigid();
  void StartWalk();
  void BeginWalk();
  void beginWalkStartInvoke();
  void Slide(bool left);
  void changeSlideVelocity(bool slow);
  void Flip();
  void Flip(bool GoLeft);
  bool isFlipped() const { return mirrored_; }
  void setFlipped(bool mirrored);
  engine::Vec2 GetVelocity(bool flip) const;
  void WalkAnimation();
  void IdleAnimation();
  void ShotAnimation();
  void InstatiateBullet();
  void DieAnimation(bool fadeOut);
  void DieAnimationFallDown();
  void DecreaseLifeAnimation(int i);
  void setPaused(bool p) { paused = p; }
  bool isPaused() const { return paused; }
  void setProtected(bool p) { isProtected = p; }
  bool GetProtected() const { return isProtected; }
  void setStarted() { started = true; }
  void setStartedFalse() { started = false; }
  bool Started() const { return started; }
  bool GetSliding() const { return isSliding; }
  engine::SpriteRenderer* GetRenderer() const { return render_; }
  void changeAllComponentsState(bool state);
  bool isCloseToPlayer() const;
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerStay2D(engine::Collider2D& other);
  void TriggerExit2D(engine::Collider2D& other);
  // Inside water (its surface segments, tag "Water"): a sliding shell slides at
  // slideVelocityWater there.
  bool inWater() const { return waterContacts_ > 0; }

  // EnemyContact: the hero touches this enemy.
  TouchOutcome touchedByHero(const HeroTouch& touch) override;
  // LevelConfigurable: the fields a map object sets (EnemyLevelFields.cpp).
  void configureFromLevel(const LevelObjectData& data) override;

  // The centre of the box collider (the object's position without one).
  engine::Vec2 centre() const;
  // A death has begun: every further death or loss of a life is ignored.
  bool dying() const { return dying_; }

 private:
  int waterContacts_ = 0;  // water segments the trigger overlaps
  void defineOperations();
  void physicsStep();
  // Both take the box's centre at this step.
  void checkIfShouldChangeDirection(engine::Vec2 c);
  void NormalizeSlope(engine::Vec2 c);
  void showSprite(const engine::Sprite* sprite);
  void applyFacing();
  void hurtOnContact();
  void awardKill();
  void dieAnimationStep();
  bool visible() const;
  engine::Vec2 velocity() const;
  void setVelocity(engine::Vec2 v);
  bool bodyIs(engine::BodyType type) const;
  // Moved by the walking motion now (which then tells what is under the box's ends).
  bool walks() const;
  void keepHeroBodyApart();
  // A boss's lives reached 0, by whichever death: the hero stops being hurt at once.
  void bossKilled();

  engine::Rigidbody2D* rigid_ = nullptr;
  engine::BoxCollider2D* box_ = nullptr;
  engine::SpriteRenderer* render_ = nullptr;
  bool mirrored_ = false;  // moving right (positive x); not mirrored: moving left
  bool dying_ = false;
  bool blinking_ = false;
  bool killAwarded_ = false;
  bool heroBodyApart_ = false;
  bool bossKilled_ = false;
  size_t dieFrame_ = 0;
};

}  // namespace teko
