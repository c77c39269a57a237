#pragma once
// The hero's controller: the single owner of the hero's state. The class is split over several
// files by concern; this header holds all of its fields and every operation other code calls.
//
//   PlayerController.cpp    start-up, frame sets, facing, the frame and physics steps
//   PlayerMovement.cpp      walking, running, jumping, slopes, ground contacts, walk animation
//   PlayerInput.cpp         the keyboard
//   PlayerContacts.cpp      trigger handlers, pickups, bonus areas, portals, balloon
//   PlayerDeathAndFinish.cpp  timer, dying, checkpoint, revive, the finish
//   PlayerLadderAndRope.cpp   climbing, getting off, letting go of a rope
//   PlayerSwimming.cpp        the swimming state, water count, bubbles, swim strokes
//   PlayerStarProtection.cpp  star and shield protection
//   PlayerLife.cpp            the size state, the grow and shrink flicker, the blinking after a hit
//   PlayerPowerUps.cpp        bullets and shooting, the magnet, dynamite and weight power-ups
//
// What other folders ask of the hero that lives below player/ (the enemies, the level's objects)
// goes through interfaces those folders declare; see docs/architecture.md.
#include <string>
#include <vector>

#include "core/Hero.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
class Tilemap;
struct Sprite;
class AudioClip;
}  // namespace engine

namespace teko {

class LevelFinishFlag;

class PlayerController : public engine::Component, public Hero {
 public:
  // One sprite array: the frames of one animation kind in one colour variant.
  struct ArraySprite2D {
    std::vector<const engine::Sprite*> array;
  };
  // A frame set: one ArraySprite2D per colour variant (index = playerColor).
  using FrameSet = std::vector<ArraySprite2D>;
  using FrameSetList = std::vector<FrameSet>;

  PlayerController();
  ~PlayerController() override;

  // Gravity scale of the body while swimming.
  static constexpr float kSwimGravityScale = 0.7f;

  // ---- Fields, in declaration order -------------------------------------------------------
  // (isDead, lifes, levelFinished, the power-ups' flags and dynamiteEnemyDieParticle are Hero's.)

  // Frame sets in use.
  FrameSet idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames,
      climbFrames;
  // Per-hero frame sets, hero by hero.
  FrameSet idleFrames_1, jumpFrames_1, squatFrames_1, shotFrames_1, dieFrames_1, walkFrames_1,
      swimFrames_1, climbFrames_1;
  FrameSet idleFrames_2, jumpFrames_2, squatFrames_2, shotFrames_2, dieFrames_2, walkFrames_2,
      swimFrames_2, climbFrames_2;
  FrameSet idleFrames_3, jumpFrames_3, squatFrames_3, shotFrames_3, dieFrames_3, walkFrames_3,
      swimFrames_3, climbFrames_3;
  FrameSet idleFrames_4, jumpFrames_4, squatFrames_4, shotFrames_4, dieFrames_4, walkFrames_4,
      swimFrames_4, climbFrames_4;
  // The per-hero sets collected at start: entry i is hero i.
  FrameSetList idleFramesArray, jumpFramesArray, squatFramesArray, shotFramesArray, dieFramesArray,
      walkFramesArray, swimFramesArray, climbFramesArray;

  float animationSpeedSlow = 0.1f;
  float animationSpeedFast = 0.04f;
  float moveVelocitySlow = 11;
  float moveVelocityFast = 18;
  float moveVelocitySwimSlow = 8;
  float growAnimationDelay = 0.06f;
  float climbVelocity = 7;
  std::string BulletTemplate;          // object template names
  std::string cameraColliderTemplate;  // left-bound blocker placed at mapBoundsMin
  std::string bubble;
  engine::GameObject* spriteObject = nullptr;
  engine::GameObject* playerHead = nullptr;
  std::string playerShieldTemplate;  // the shield visual's template; its instance below
  engine::GameObject* playerShield = nullptr;
  engine::GameObject* swimWear = nullptr;
  const engine::AudioClip* DiamondClip = nullptr;
  std::string walkSmokeTemplate;
  engine::GameObject* playerTrigger = nullptr;
  std::string collectibleParticleTemplate;
  std::string waterSplashTemplate;
  engine::BoxCollider2D* playerTriggerCollider = nullptr;
  bool canShotNow = true;
  engine::GameObject* cameraCollider = nullptr;
  engine::GameObject* backgroundObject = nullptr;
  engine::GameObject* flagObject = nullptr;
  float jumpDistance = 20;
  float jumpDistanceSwim = 17;
  float animationSpeed = 0;
  float moveVelocity = 0;
  int playerColor = 0;
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* render = nullptr;
  engine::BoxCollider2D* coll = nullptr;
  bool canIncreaseJump = false;
  engine::BoxCollider2D* feetCollider = nullptr;
  engine::Vec3 smallScale{0.9f, 0.65f, 1};
  engine::Vec3 bigScale{0.9f, 0.9f, 1};
  engine::Vec3 smallScaleOnRope{4.5f, 3.25f, 1};
  engine::Vec3 bigScaleOnRope{4.5f, 4.5f, 1};
  engine::Vec3 smallSpriteScale{0.8f, 1, 1};
  engine::Vec3 bigSpriteScale{1, 1, 1};
  int currentFrame = 0;
  float jumpStart = 0;
  int feetContact = 0;
  bool isOnSlope = false;
  int slopeDirection = 0;
  bool growingUp = false;
  bool isProtected = false;
  bool isProtectedByStar = false;
  FrameSet* currentFrameArray = nullptr;  // points at one of the sets above
  int currentFrameIndex = 0;
  bool collidesWithTrap = false;
  bool collidesWithBonusEnter = false;
  bool collidesWithBonusExit = false;
  float bonusEnterXPos = 0;
  bool isEnteringBonus = false;
  bool isSwimming = false;
  bool swimAnimationinished = true;
  bool walkRight = false;
  engine::GameObject* ScoreText = nullptr;
  int time = 0;
  int slopeContact = 1;
  engine::Tilemap* currentHiddenPlace = nullptr;
  float hiddenPlaceAlpha = 0.3f;
  float hiddenPlaceFadeTime = 0.2f;
  int sortingOrder = 0;
  engine::GameObject* parent = nullptr;
  int waterCollidersContacts = 0;
  bool canCatchRope = true;
  bool isOnRope = false;
  int ropeLength = 0;
  bool isTouchingLadder = false;
  bool isOnLadder = false;
  bool ladderMoveEnabled = false;
  int ladderGoUp = 1;
  float ladderPositionX = 0;
  float ladderPositionY = 0;
  bool movedByPortal = false;
  bool isOnJointPlatform = false;
  engine::GameObject* ballonBasket = nullptr;
  float mapBoundsBonusLeft = 0;
  float mapBoundsBonusBottom = 0;
  float mapBoundsBonusRight = 0;
  float mapBoundsBonusTop = 0;
  std::string bonusBack1;  // "group/name" sprites, as the background keeps them
  std::string bonusBack2;
  const engine::AudioClip* bonusMusic = nullptr;
  bool pauseCameraFollow = false;
  bool collidesWithBubbleWhirl = false;
  LevelFinishFlag* levelFinishFlagScript = nullptr;
  int hiddenPlaceColliderCount = 0;
  bool collidedWithLadderPhysicsTerrain = false;
  bool gameActivated = true;
  float initFeetColliderSizeY = 0;
  bool isProtectedAfterLifeDecrease = false;
  bool gameCompleted = false;
  bool isPlayerImmortal = false;
  bool enableFastRun = false;
  int jumpCount = 0;
  bool canDoubleJump = false;
  float increaseJumpFirst = 7;
  float increaseJumpDouble = 2;
  float increaseJumpDistance = 0;
  float jumpButtonClickTimeStart = 0;
  bool JumpButtonClicked = false;
  float doubleJumpTime = 0.3f;
  std::string ropeJointObjectTemplate;
  engine::GameObject* ropeJointObject = nullptr;
  float lastWalkAnimationTime = 0;

  // ---- Engine callbacks (PlayerController.cpp) --------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  // The body's own trigger contacts: only "BubblesWhirl" matters there.
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void onApplicationQuit() override;

  // ---- Movement, physics, frames (PlayerController.cpp, PlayerMovement.cpp) ----------------
  void StartWalk(bool GoLeft);
  void CancelWalk();
  void RunFast();
  void CancelRunFast();
  void Jump();
  void cancelCanIncreaseJump();
  void JumpEnemy();
  void ChangeVelocity();
  void Flip(bool GoLeft);
  bool isFlipped() const;
  float GetYVelocity() const override;
  engine::BoxCollider2D* triggerCollider() const override { return playerTriggerCollider; }
  bool isFalling() const;
  void IncreaseFeetContact();
  void DecreaseFeetContact();
  void TriggerEnter2DPlayerFeet(engine::Collider2D& other);
  void TriggerStay2DPlayerFeet(engine::Collider2D& other);
  void TriggerExit2DPlayerFeet(engine::Collider2D& other);
  void NormalizeSlope();
  // Falling onto an up-slope while walking up it: the last step of the fall goes on level, so
  // the landing does not push the hero back down the slope (PlayerMovement.cpp).
  void softenSlopeLanding();
  // Lowers the sprite by `drop` world units below the body's feet line (0: on the feet line).
  void placeSpriteOnGround(float drop);
  void WalkAnimation();
  void CancelWalkAnimation();
  void ResumeWalkAnimation();
  void setRendererSprite(FrameSet& set, int index);
  void SetIdleFrame();
  void SetJumpFrame();
  void SetSquatFrame();
  bool checkIfSpriteIsSwimming() const;
  void setPlayerIndex(int index);
  // True when the shown sprite is sprite 0 of the jump set in the current colour.
  bool isShowingFirstJumpSprite() const;
  // Size: root scale (on a rope: the rope scales) and the feet box height that keeps its world
  // height. The sprite child's scale is separate (smallSpriteScale / bigSpriteScale).
  void applySmallScale();
  void applyBigScale();
  // The sprite shown for `index` of `set` in the current colour, or nullptr.
  const engine::Sprite* frameSprite(const FrameSet& set, int index) const;
  // The keyboard table, read every frame while alive and the game runs (PlayerInput.cpp).
  void readKeyboard();
  // Key changes made while the game stood still (intro, pause, timeout) or the hero was dead are
  // never seen as edges; the first read after such a stretch acts on the keys as they are held.
  void catchUpHeldKeys();
  bool keyEdgesMissed = false;
  bool walkKeyHeld = false;  // an arrow key held at the last keyboard read
  bool runKeyHeld = false;   // Z held then
  // Body helpers (safe without a body: zero / false).
  engine::Vec2 velocity() const;
  void setVelocity(engine::Vec2 v);
  engine::Vec2 position2() const;
  bool isKinematic() const;
  bool isDynamic() const;
  // The physics step's length in seconds.
  float physicsStepLength() const;

  // ---- Contacts and pickups (PlayerContacts.cpp) -------------------------------------------
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerExit2D(engine::Collider2D& other);
  void TriggerStay2D(engine::Collider2D& other);
  void TriggerEnter2DHiddenPlaceTrigger(engine::Collider2D& other);
  void TriggerExit2DHiddenPlaceTrigger(engine::Collider2D& other);
  void Squat();
  void MoveToBonus();
  void ExitBonus();
  void ExitBonusFinish();
  void MoveByPortal();
  void MoveToClouds();

  // ---- Size, power-ups, shooting, protection (PlayerLife.cpp, PlayerPowerUps.cpp) ---------
  // Blink steps after a shrink: 16 fades of 0.1 s, about 1.6 s of protection.
  static constexpr int ProtectLoops = 16;
  void IncreaseLife() override;
  void IncreaseLifeTo(int life);
  void DecreaseLife() override;
  void ChangeFrames(bool normalState);
  void StartProtectedAnimation(int i);
  void setPlayerImmortal(bool state) override;
  void IncreaseBullet(int count);
  void Shot();
  void magnetBonus();
  void dynamiteBonus();
  void weightBonus();
  void setStateDependingOfLifes();
  void StartProtectedByStar(int i);
  void shieldBonus();
  void StartProtectedByStarForSeconds(float seconds);
  void DisableProtectedByStar();

  // ---- Swimming, ladders, ropes ------------------------------------------------------------
  void setSwimming(bool swim) override;
  void increaseWaterColliders() override;
  void decreaseWaterColliders() override;
  int waterColliderCount() const override { return waterCollidersContacts; }
  bool isJumpHeld() const override { return JumpButtonClicked; }
  void addSwimBubble();
  // Swimming off and the water count 0, then the water around the hero counted afresh (a revive,
  // a jump out of a bonus area).
  void recountWaterContacts();
  void setClimbingOnLadder(bool goUp);
  void pauseClimbing();
  void leaveLadder(bool goUp);
  void leaveLadderImmediately();
  // Leaving a "Ladder", "LadderTop" or "LadderBottom" trigger.
  void ladderTriggerExit(engine::Collider2D& other);
  void leaveRope();
  void changePositionOnRope();
  // The rope sensor touched something: a rope segment is caught.
  void TriggerEnter2DRopeTrigger(engine::Collider2D& other);
  // Off the ladder whatever the hero's place (a death, a revive, the ladder's trigger left).
  void endClimbing();

  // ---- Death, checkpoint, revive, finish (PlayerDeathAndFinish.cpp) ------------------------
  void startTimer();
  void StopTimer();
  void CountDown();
  void increaseTime(int increase);
  void Die(bool addForce);
  // `post` is the checkpoint's collider, or nullptr (the snapshot then uses the hero's position).
  void checkpointReached(engine::Collider2D* post);
  void reinstantiatePlayer();
  void onBossKilled() override;
  void LevelFinish(float x, float flagY);
  void LevelFinished(bool gameComplete);
  void bossLevelFinished(bool gameComplete) override;
  void levelFinishedShowCompleteGUI();

 private:
  void takeOff();
  void jumpHoldCheck();
  engine::Coroutine swimAnimation();
  engine::Coroutine growFlicker(bool growUp);
  void resumeAfterShot();
  void definePowerUpOperations();
  engine::Coroutine climbAnimation();
  void spawnWalkSmoke();

  engine::CoroutineId swimAnimationId_ = 0;
  engine::CoroutineId climbAnimationId_ = 0;
  int bodyColliderStepsOff_ = 0;  // physics steps until the body box comes back (recount)
  engine::Coroutine settleOnRope();
};

}  // namespace teko
