// The templates of the blocks and the collectibles. A placed object's origin is the centre of its
// box in the level file; every block is one tile (2 x 2 units).
//   "Block_Bonus"          a bonus block: solid (tag "Physics"), its picture "Bonus_Block_Object",
//                          the head area under it ("HeadTrigger") and the bump strip on top
//                          ("BlockTrigger", on only while the block is freshly hit).
//   "Block_Bonus_Hidden"   the same, invisible; its solid part is the child "Edges", its near
//                          detectors "NearDetectors" (with an enemy obstacle each side).
//   "DestroyBlock"         a breakable block: picture "Block_Object", solid part "Edges".
//   "Stand_Destroy_Block"  a crumbling block: picture "Sprite", solid part "Solid", the top area
//                          "Top" and eight debris flecks.
//   "Block_Exploding_Obstacle"      one block of an exploding group (tag "ExplodingObstacleBlock").
//   "ExplodingObstaclePushButton"   the group's controller (an invisible point).
//   Items released by blocks: "Coin_Bonus_Block", "Diamond_Bonus_Block", "MushroomBonus",
//   "Flower_Bonus_Block", "Star_Bonus_Block", "Magnet_Bonus_Block", "Dynamite_Bonus_Block",
//   "Weight_Bonus_Block", "Time_Bonus_Block", "Baloon_Bonus_Block". The same items placed in a
//   map, lying still: "Diamond", "Mushroom", "Flower", "Star", "Magnet", "Dynamite", "Weight",
//   "Time". "Coin" (the level coin), "TreasureBox", "TreasureCoin", "FairyQueen".
#include "objects/BlocksRegistry.h"

#include <string>

#include "core/Tags.h"
#include "objects/BalloonBonusBlock.h"
#include "objects/BlockColliderActiveState.h"
#include "objects/BlockHeadTrigger.h"
#include "objects/BlockNearDetector.h"
#include "objects/BonusBlock.h"
#include "objects/CoinBonusBlock.h"
#include "objects/CoinTreasureBox.h"
#include "objects/DestroyBlock.h"
#include "objects/DestroyBlockTile.h"
#include "objects/DiamondBonusBlock.h"
#include "objects/ExplodingObstacle.h"
#include "objects/ExplodingObstaclePushButton.h"
#include "objects/FairyQueen.h"
#include "objects/FlowerBonusBlock.h"
#include "objects/HiddenBonusBlock.h"
#include "objects/LevelCoin.h"
#include "objects/MushroomBonus.h"
#include "objects/MushroomTrigger.h"
#include "objects/ObjectFollowPlayer.h"
#include "objects/StandDestroyBlock.h"
#include "objects/StandDestroyBlockTop.h"
#include "objects/TreasureBox.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kTile = 2.f;
constexpr int kBlockOrder = 4;
constexpr int kItemOrder = 5;
// Reaching half a unit under the block: the physics reports a trigger a step after it starts to
// touch, and by then a head that met the block inside its edge is already falling back.
constexpr Vec2 kHeadArea{1.4f, 0.6f};
constexpr float kHeadAreaY = -1.2f;
constexpr Vec2 kBumpStrip{1.8f, 0.5f};
constexpr float kBumpStripY = 1.25f;  // on the block's top, where whatever stands on it is
constexpr Vec2 kCrumbleTop{1.8f, 0.3f};
constexpr float kObstacleOut = 1.3f;  // a hidden block's enemy obstacles, just off its sides
constexpr float kDetectorOut = 2.8f;  // and its near detectors, further out
constexpr int kDebrisFlecks = 8;
constexpr Vec2 kItemBox{1.4f, 1.4f};
constexpr Vec2 kMushroomBox{1.4f, 1.4f};
constexpr float kBalloonWidth = 2.f;
constexpr float kBasketBelow = 3.5f;  // the hero rides with its feet this far under the balloon
constexpr Vec2 kChestBox{2.f, 1.75f};
constexpr Vec2 kQueenBox{5.f, 4.f};
constexpr Vec2 kRewardButtonSize{36, 36};
constexpr int kQueenCanvasOrder = 5;

const engine::Sprite* sprite(const char* atlas, const std::string& name) {
  return engine::findSprite(std::string(atlas) + "/" + name);
}

engine::SpriteRenderer& draw(GameObject& o, const engine::Sprite* s, int order) {
  auto& r = o.addComponent<engine::SpriteRenderer>(s);
  r.sortingOrder = order;
  return r;
}

void area(GameObject& o, std::string_view tag, Vec2 size, Vec2 offset = {}) {
  if (!tag.empty()) o.setTag(std::string(tag));
  o.setLayer(engine::layer::IgnoreRaycast);
  o.addComponent<engine::BoxCollider2D>(size, offset, true);
}

void solid(GameObject& o, Vec2 size = {kTile, kTile}) {
  o.setTag(std::string(Tags::Physics));
  o.setLayer(engine::layer::Default);
  o.addComponent<engine::BoxCollider2D>(size);
}

void headArea(GameObject& root) {
  GameObject& head = root.createChild("HeadTrigger", {0, kHeadAreaY});
  area(head, {}, kHeadArea);
  head.addComponent<BlockHeadTrigger>();
}

void bumpStrip(GameObject& root) {
  GameObject& strip = root.createChild("BlockTrigger", {0, kBumpStripY});
  area(strip, Tags::BlockTrigger, kBumpStrip);
  // Kinematic bodies never sleep: the strip must reach an enemy that has stood still long
  // enough to fall asleep on the block.
  strip.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
}

void bonusPicture(GameObject& root) {
  GameObject& pic = root.createChild("Bonus_Block_Object");
  draw(pic, sprite("blocks", "block_bonus_0"), kBlockOrder);
  pic.addComponent<engine::Animator>().addState("Shine", "blocks", "block_bonus", 0.15f, true);
}

void buildBonusBlock(GameObject& root) {
  solid(root);
  bonusPicture(root);
  headArea(root);
  bumpStrip(root);
  root.addComponent<BlockColliderActiveState>();
  root.addComponent<BonusBlock>().emptySprite = sprite("blocks", "block_bonus_empty");
}

void buildHiddenBonusBlock(GameObject& root) {
  root.setTag(std::string(Tags::Bonus_Block_Hidden));
  bonusPicture(root);
  solid(root.createChild("Edges"));
  GameObject& near = root.createChild("NearDetectors");
  BlockNearDetector* sides[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.f : 1.f;
    // The detector lies beyond its side's obstacle: an enemy that came in over one detector
    // meets the far obstacle before the far detector.
    GameObject& d = near.createChild(i == 0 ? "Left" : "Right", {side * kDetectorOut, 0});
    area(d, {}, {1, kTile});
    sides[i] = &d.addComponent<BlockNearDetector>();
    GameObject& obstacle =
        near.createChild(i == 0 ? "LeftObstacle" : "RightObstacle", {side * kObstacleOut, 0});
    area(obstacle, Tags::EnemyObstacle, {0.4f, kTile});
    obstacle.setActive(false);
    sides[i]->enemyObstacle = &obstacle;
  }
  sides[0]->otherTrigger = sides[1];
  sides[1]->otherTrigger = sides[0];
  headArea(root);
  bumpStrip(root);
  root.addComponent<BlockColliderActiveState>();
  root.addComponent<HiddenBonusBlock>().emptySprite = sprite("blocks", "block_bonus_empty");
}

void buildDestroyBlock(GameObject& root) {
  solid(root.createChild("Edges"));
  GameObject& pic = root.createChild("Block_Object");
  draw(pic, sprite("blocks", "World_1_destroy_block_normal"), kBlockOrder);
  headArea(root);
  bumpStrip(root);
  root.addComponent<BlockColliderActiveState>();
  auto& b = root.addComponent<DestroyBlock>();
  b.child = &pic;
  b.edges.push_back(root.findChild("Edges"));
}

void buildDestroyBlockTile(GameObject& o) {
  o.setLayer(engine::layer::Debris);
  auto& body = o.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setSleepingAllowed(false);
  o.addComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.7f}, Vec2{}, true);
  draw(o, sprite("blocks", "World_1_destroy_block_destroyed"), kBlockOrder + 1);
  o.addComponent<DestroyBlockTile>();
}

void buildStandDestroyBlock(GameObject& root) {
  auto& b = root.addComponent<StandDestroyBlock>();
  GameObject& solidPart = root.createChild("Solid");
  solid(solidPart);
  GameObject& pic = root.createChild("Sprite");
  draw(pic, sprite("blocks", "World_1_stand_destroy_block_0"), kBlockOrder);
  GameObject& top = root.createChild("Top", {0, kTile / 2 + kCrumbleTop.y / 2});
  area(top, {}, kCrumbleTop);
  top.addComponent<StandDestroyBlockTop>().parent = &b;
  b.spriteObject = &pic;
  b.objectsToDisableImmediately = {&solidPart, &pic, &top};
  for (int i = 0; i < kDebrisFlecks; ++i) {
    const float x = -0.8f + 1.6f * static_cast<float>(i) / (kDebrisFlecks - 1);
    GameObject& f = root.createChild("Debris", {x, -kTile / 2});
    f.setLayer(engine::layer::Debris);
    f.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    f.addComponent<engine::BoxCollider2D>(Vec2{0.2f, 0.2f}, Vec2{}, true);
    draw(f, sprite("blocks", "World_1_stand_destroy_block_3"), kBlockOrder - 1);
    f.setActive(false);
    b.freeFallingObjects.push_back(&f);
  }
}

void buildExplodingObstacle(GameObject& root) {
  root.setTag(std::string(Tags::ExplodingObstacleBlock));
  GameObject& block = root.createChild("Block");
  solid(block);
  draw(block, sprite("blocks", "exploding_obstacle"), kBlockOrder);
  block.addComponent<ExplodingObstacle>();
  root.addComponent<ExplodingObstacleParent>();
}

void buildBlockExplosion(GameObject& o) {
  draw(o, sprite("effects", "bullet_explosion_0"), 40);
  o.setLocalScale({3, 3, 1});
  o.addComponent<engine::Animator>().addState("Boom", "effects", "bullet_explosion", 0.06f, false);
  o.scene().destroy(o, 0.3f);
}

// ---- Items ----------------------------------------------------------------------------------

GameObject& pickup(GameObject& root, std::string_view tag, const engine::Sprite* s,
                   Vec2 box = kItemBox, Vec2 offset = {}) {
  root.setTag(std::string(tag));
  root.setLayer(engine::layer::Pickup);
  root.addComponent<engine::BoxCollider2D>(box, offset, true);
  draw(root, s, kItemOrder);
  return root;
}

void buildLevelCoin(GameObject& root) {
  pickup(root, Tags::Coin, sprite("items", "coin_0"), {1.2f, 1.2f});
  root.addComponent<engine::Animator>().addState("Spin", "items", "coin", 0.1f, true);
  root.addComponent<LevelCoin>();
  root.addComponent<ObjectFollowPlayer>();
}

void buildBlockCoin(GameObject& root) {
  draw(root, sprite("items", "coin_0"), kItemOrder);
  root.addComponent<engine::Animator>().addState("Spin", "items", "coin", 0.05f, true);
  root.addComponent<CoinBonusBlock>();
}

void buildTreasureCoin(GameObject& root) {
  pickup(root, Tags::Untagged, sprite("items", "coin_0"), {1.2f, 1.2f});
  root.addComponent<engine::Animator>().addState("Spin", "items", "coin", 0.1f, true);
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setFreezeRotation(true);
  // The coin's feet: they land on terrain only, so coins pass through the hero and one another.
  GameObject& feet = root.createChild("Feet");
  feet.setLayer(engine::layer::Debris);
  // Frictionless: a landing that stopped it dead would leave it sliding as a body; it is held
  // where it lands only while it still moves sideways.
  feet.addComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.8f}).setFriction(0);
  feet.addComponent<CoinTreasureBox>();
}

void buildDiamond(GameObject& root, bool released) {
  pickup(root, Tags::Diamond, sprite("items", "diamond_0"));
  root.addComponent<engine::Animator>().addState("Shine", "items", "diamond", 0.12f, true);
  if (released) root.addComponent<DiamondBonusBlock>();
}

void buildMushroom(GameObject& root, bool released) {
  pickup(root, Tags::Mushroom, sprite("items", "mushroom"), kMushroomBox, {0, kMushroomBox.y / 2});
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setFreezeRotation(true);
  // The body that stands on the ground and meets walls; the trigger above is the pickup.
  GameObject& feet = root.createChild("Body");
  feet.setLayer(engine::layer::Debris);
  feet.addComponent<engine::BoxCollider2D>(kMushroomBox, Vec2{0, kMushroomBox.y / 2})
      .setFriction(0);
  GameObject& sense = root.createChild("Trigger");
  area(sense, {}, kMushroomBox);
  auto& m = root.addComponent<MushroomBonus>();
  m.child = &feet;
  sense.addComponent<MushroomTrigger>().parent = &m;
  if (!released) {
    m.riseFromBlock = false;
    m.velocity = 0;
  }
}

void buildRisingPickup(GameObject& root, std::string_view tag, const char* look, bool released,
                       bool sound) {
  pickup(root, tag, sprite("items", look));
  if (released) root.addComponent<FlowerBonusBlock>().appearSound = sound;
}

void buildFlower(GameObject& root, bool released) {
  pickup(root, Tags::BulletBonus, sprite("items", "flower_0"), kItemBox, {0, kItemBox.y / 2});
  root.addComponent<engine::Animator>().addState("Sway", "items", "flower", 0.3f, true);
  if (released) root.addComponent<FlowerBonusBlock>();
}

void buildStar(GameObject& root, bool released) {
  pickup(root, Tags::Shield, sprite("items", "star_0"));
  root.addComponent<engine::Animator>().addState("Shine", "items", "star", 0.2f, true);
  if (released) root.addComponent<FlowerBonusBlock>().appearSound = false;
}

void buildBalloon(GameObject& root) {
  // The first child marks the ride's end (set with the balloon's ride end); the basket, where the
  // hero stands during the ride, hangs under the balloon.
  root.createChild("RideEnd");
  GameObject& basket = root.createChild("Basket", {0, -kBasketBelow});
  draw(basket, sprite("items", "baloon_0"), kItemOrder);
  basket.addComponent<engine::Animator>().addState("Float", "items", "baloon", 0.2f, true);
  root.setTag(std::string(Tags::BonusBaloon));
  root.setLayer(engine::layer::Pickup);
  // Boarded from above: the hero comes down onto the balloon's top.
  auto& box =
      root.addComponent<engine::BoxCollider2D>(Vec2{kBalloonWidth, 1.f}, Vec2{0, -1.f}, true);
  auto& b = root.addComponent<BalloonBonusBlock>();
  b.collider = &box;
  b.ballonBasket = &basket;
}

void buildTreasureBox(GameObject& root) {
  root.setLayer(engine::layer::Pickup);
  root.addComponent<engine::BoxCollider2D>(kChestBox, Vec2{0, kChestBox.y / 2}, true);
  draw(root, sprite("items", "treasure_box_closed"), kItemOrder);
  GameObject& glow = root.createChild("Glow", {0, 1});
  draw(glow, sprite("effects", "sparkle_0"), kItemOrder + 1);
  glow.addComponent<engine::Animator>().addState("Glow", "effects", "sparkle", 0.15f, true);
  GameObject& burst = root.createChild("Particle", {0, 1});
  draw(burst, sprite("effects", "confetti_0"), kItemOrder - 1);
  burst.addComponent<engine::Animator>().addState("Burst", "effects", "confetti", 0.08f, false);
  auto& chest = root.addComponent<TreasureBox>();
  chest.openSprite = sprite("items", "treasure_box_open");
}

void buildFairyQueen(GameObject& root) {
  root.setTag("FairyQueen");
  root.setLayer(engine::layer::IgnoreRaycast);
  root.addComponent<engine::BoxCollider2D>(kQueenBox, Vec2{0, kQueenBox.y / 2}, true);
  draw(root, sprite("items", "fairy_queen_0"), kItemOrder);
  root.addComponent<engine::Animator>().addState("Idle", "items", "fairy_queen", 0.15f, true);
  GameObject& bubble = root.createChild("Bubble", {0, 4.5f});
  draw(bubble, sprite("ui", "toast_background"), kItemOrder + 1);
  auto& queen = root.addComponent<FairyQueen>();
  queen.bubble = &bubble;
  GameObject& canvasObject = root.createChild("RewardCanvas");
  canvasObject.addComponent<engine::Canvas>().sortingOrder = kQueenCanvasOrder;
  canvasObject.addComponent<engine::RectTransform>().stretch();
  GameObject& button = canvasObject.createChild("RewardButton");
  auto& rect = button.addComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.sizeDelta = kRewardButtonSize;
  button.addComponent<engine::Image>(sprite("ui", "icon_video"));
  button.addComponent<engine::Button>().onClick([&queen] { queen.getRewardButtonClick(); });
  queen.rewardButton = &button;
}

}  // namespace

void registerBlocks(engine::Engine& engine) {
  engine.registerTemplate("Block_Bonus", buildBonusBlock);
  engine.registerTemplate("Block_Bonus_Hidden", buildHiddenBonusBlock);
  engine.registerTemplate("DestroyBlock", buildDestroyBlock);
  engine.registerTemplate("DestroyBlockTile", buildDestroyBlockTile);
  engine.registerTemplate("Stand_Destroy_Block", buildStandDestroyBlock);
  engine.registerTemplate("Block_Exploding_Obstacle", buildExplodingObstacle);
  engine.registerTemplate("ExplodingObstaclePushButton",
                          [](GameObject& o) { o.addComponent<ExplodingObstaclePushButton>(); });
  engine.registerTemplate("BlockExplosion", buildBlockExplosion);

  engine.registerTemplate("Coin", buildLevelCoin);
  engine.registerTemplate("Coin_Bonus_Block", buildBlockCoin);
  engine.registerTemplate("TreasureCoin", buildTreasureCoin);
  for (bool released : {true, false}) {
    auto name = [released](const char* placed, const char* fromBlock) {
      return std::string(released ? fromBlock : placed);
    };
    engine.registerTemplate(name("Diamond", "Diamond_Bonus_Block"),
                            [released](GameObject& o) { buildDiamond(o, released); });
    engine.registerTemplate(name("Mushroom", "MushroomBonus"),
                            [released](GameObject& o) { buildMushroom(o, released); });
    engine.registerTemplate(name("Flower", "Flower_Bonus_Block"),
                            [released](GameObject& o) { buildFlower(o, released); });
    engine.registerTemplate(name("Star", "Star_Bonus_Block"),
                            [released](GameObject& o) { buildStar(o, released); });
    engine.registerTemplate(name("Magnet", "Magnet_Bonus_Block"), [released](GameObject& o) {
      buildRisingPickup(o, Tags::Magnet, "magnet", released, false);
    });
    engine.registerTemplate(name("Dynamite", "Dynamite_Bonus_Block"), [released](GameObject& o) {
      buildRisingPickup(o, Tags::Dynamite, "dynamite", released, false);
    });
    engine.registerTemplate(name("Weight", "Weight_Bonus_Block"), [released](GameObject& o) {
      buildRisingPickup(o, Tags::WeightBonus, "weight", released, false);
    });
    engine.registerTemplate(name("Time", "Time_Bonus_Block"), [released](GameObject& o) {
      buildRisingPickup(o, Tags::TimeBonus, "time", released, false);
    });
  }
  engine.registerTemplate("Baloon_Bonus_Block", buildBalloon);
  engine.registerTemplate("TreasureBox", buildTreasureBox);
  engine.registerTemplate("FairyQueen", buildFairyQueen);
}

}  // namespace teko
