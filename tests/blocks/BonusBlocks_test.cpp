// Bonus, hidden and breakable blocks hit by the hero from below: what each releases and how
// often, how they look and feel afterwards, what they add to the level's attainable score, and
// the bump that knocks out the enemy standing on a block.
#include <gtest/gtest.h>

#include "objects/BalloonBonusBlock.h"
#include "objects/BlockColliderActiveState.h"
#include "objects/DestroyBlock.h"
#include "objects/DestroyBlockTile.h"
#include "objects/HiddenBonusBlock.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

using BT = Enums::BonusType;
// The usual place for a block. The hero starts ten units to its left, so the tests bring it here
// with teleport, hitFromBelow or jumpUnder.
constexpr float kBlockX = kHeroStartX + 10;

// Returns the sprite now set on the block's child called `picture`. The child and its renderer
// must both exist, as neither lookup is checked.
const engine::Sprite* shown(engine::GameObject& block, const char* picture) {
  auto* r = block.findChild(picture)->getComponent<engine::SpriteRenderer>();
  return r->sprite();
}

TEST(BonusBlock, GivesItsItemOnceAndThenShowsEmpty) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  BonusBlock& b = w.bonusBlock(kBlockX, BT::Coin);
  w.frames(2);
  const int coins = w.gm().coins();
  w.jumpUnder(kBlockX);
  EXPECT_FALSE(b.active);
  EXPECT_EQ(w.gm().coins(), coins + 1);  // a block's coin is credited as it appears
  EXPECT_EQ(shown(b.gameObject(), "Bonus_Block_Object"),
            engine::findSprite("blocks/block_bonus_empty"));
  // The block is spent by now, so the same jump again must leave the coin count where it was.
  w.jumpUnder(kBlockX);
  EXPECT_EQ(w.gm().coins(), coins + 1);
  // The hero's head met the block: it did not jump through it.
  EXPECT_LT(w.hero()->gameObject().position().y, kBlockCentreY);
}

TEST(BonusBlock, ReleasesTheItemOfItsType) {
  struct Case {
    BT type;
    const char* item;
  } cases[] = {{BT::Diamond, "Diamond_Bonus_Block"}, {BT::Shield, "Star_Bonus_Block"},
               {BT::Potion, "MushroomBonus"},        {BT::Bullet, "Flower_Bonus_Block"},
               {BT::Magnet, "Magnet_Bonus_Block"},   {BT::Time, "Time_Bonus_Block"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A new world for each case keeps the items of earlier cases out of the count.
    BlockWorld w;
    ASSERT_TRUE(w.ready());
    w.bonusBlock(kBlockX, c.type);
    w.frames(2);
    w.hitFromBelow(kBlockX);
    EXPECT_EQ(w.count(c.item), 1);
  }
}

TEST(BonusBlock, AHeadComingDownIsNoHit) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  BonusBlock& b = w.bonusBlock(kBlockX, BT::Diamond);
  w.frames(2);
  // The position is the hero's feet, so a hero two units high has its head 0.05 inside the block's
  // underside. The head is in reach, and only the downward speed set next keeps this from being a
  // hit.
  w.teleport({kBlockX, kBlockCentreY - 1 - 1.95f});
  w.hero()->setVelocity({0, -3});
  w.frames(1);
  EXPECT_TRUE(b.active);
  EXPECT_EQ(w.count("Diamond_Bonus_Block"), 0);
}

TEST(BonusBlock, EachKindAddsItsValueToTheAttainableScoreOnce) {
  struct Case {
    BT type;
    // `bonus` is what a plain or a hidden bonus block adds, `breakable` what a DestroyBlock adds.
    // They differ only for coins: the breakable block hands out a coin per hit for a while and
    // counts ten times as much, 500 against 50.
    int bonus, breakable;
  } cases[] = {{BT::Coin, 50, 500},      {BT::Diamond, 350, 350}, {BT::Shield, 250, 250},
               {BT::Potion, 100, 100},   {BT::Baloon, 0, 0},      {BT::Magnet, 100, 100},
               {BT::Dynamite, 100, 100}, {BT::Weight, 100, 100},  {BT::Time, 0, 0},
               {BT::Bullet, 100, 100}};
  // One world serves all cases, so the score keeps growing and `before` is read again ahead of
  // each block. The coin row, for example, adds 50, then 50, then 500, which makes 600 in all.
  // Blocks of earlier rows stay in place, so one that counted itself again would upset a later
  // row.
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    int before = w.gm().maxScore;
    w.bonusBlock(kBlockX, c.type);
    w.frames(1);
    EXPECT_EQ(w.gm().maxScore, before + c.bonus);
    before = w.gm().maxScore;
    w.bonusBlock(kBlockX + 4, c.type, "Block_Bonus_Hidden");
    w.frames(1);
    EXPECT_EQ(w.gm().maxScore, before + c.bonus);
    before = w.gm().maxScore;
    auto* d = w.place("DestroyBlock", {kBlockX + 8, kBlockCentreY}).getComponent<DestroyBlock>();
    // The content is set after the block is placed but before its first frame, and the score must
    // reflect it. A block that counted itself while being instantiated would miss these values.
    d->hasBonus = true;
    d->type = c.type;
    w.frames(1);
    EXPECT_EQ(w.gm().maxScore, before + c.breakable);
    // Hitting them adds nothing more.
    before = w.gm().maxScore;
    w.frames(30);
    EXPECT_EQ(w.gm().maxScore, before);
  }
}

TEST(HiddenBonusBlock, IsPassedThroughFromTheSideAndFromAboveUntilHitFromBelow) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  // One standing on the ground, walked through; one in the air, fallen through.
  auto* onGround =
      w.place("Block_Bonus_Hidden", {kBlockX, kGroundY + 1}).getComponent<HiddenBonusBlock>();
  BonusBlock& inAir = w.bonusBlock(kBlockX + 12, BT::Diamond, "Block_Bonus_Hidden");
  w.frames(2);
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.hero()->gameObject().position().x > kBlockX + 3; }, 300));
  w.key(engine::key::Right, false);
  EXPECT_TRUE(onGround->active);
  // Three units over the block's centre, so the hero has to fall through the whole block to reach
  // the ground.
  w.teleport({kBlockX + 12, kBlockCentreY + 3});
  // It lands on the ground, not on the block.
  ASSERT_TRUE(w.until([&] { return w.hero()->gameObject().position().y < kGroundY + 0.1f; }, 200));
  EXPECT_TRUE(inAir.active);
  auto* r = inAir.child->getComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(r->enabled());

  // From below: it shows itself empty, without a bump, becomes solid and gives its diamond.
  const float restY = inAir.child->position().y;
  w.teleport({kBlockX + 12, kGroundY + 0.05f});
  w.frames(5);
  // Space stays down until the block reports the hit, so the jump is not cut short on the way up;
  // the limit is one second.
  w.key(engine::key::Space, true);
  ASSERT_TRUE(w.until([&] { return !inAir.active; }, 60));
  w.key(engine::key::Space, false);
  EXPECT_TRUE(r->enabled());
  EXPECT_EQ(r->sprite(), engine::findSprite("blocks/block_bonus_empty"));
  // Three frames give a bump time to show. The picture must still be at the height noted before
  // the hit.
  w.frames(3);
  EXPECT_FLOAT_EQ(inAir.child->position().y, restY);
  EXPECT_TRUE(inAir.gameObject().findChild("Edges")->activeSelf());
  EXPECT_EQ(w.count("Diamond_Bonus_Block"), 1);
  w.frames(60);
  EXPECT_LT(w.hero()->gameObject().position().y, kBlockCentreY);  // the edges stopped it
}

TEST(HiddenBonusBlock, RevealedItTurnsAWalkerAtItsFarSide) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  const float x = kHeroStartX + 24;
  engine::GameObject& block = w.place("Block_Bonus_Hidden", {x, kGroundY + 1});
  block.findChild("NearDetectors")->setActive(true);  // as the store's reveal does
  // The walker starts six units left of the block and the hero stands fourteen right of it, so the
  // way to the hero leads through the block.
  w.teleport({x + 14, kGroundY + 0.05f});             // the walker heads for the hero
  auto& walker = w.spawn("Walker", x - 6);
  float furthest = walker.gameObject().position().x;
  ASSERT_TRUE(w.until(
      [&] {
        furthest = std::max(furthest, walker.gameObject().position().x);
        // A turn is recognised by the walker being more than one unit behind the furthest point it
        // reached. With a furthest x of 50 that is any position under 49, so small jitter does not
        // count as turning.
        return walker.gameObject().position().x < furthest - 1;
      },
      400))
      << furthest << " " << walker.gameObject().position().x << " "
      << block.findChild("NearDetectors/RightObstacle")->activeSelf();
  // Through the block (it has no edges yet), turned by the obstacle beyond it.
  EXPECT_GT(furthest, x);
  EXPECT_LT(furthest, x + 3);
  // Only the obstacle on the side away from the walker's approach comes on. With the left one on
  // as well, the walker would have something in its way on the near side.
  EXPECT_TRUE(block.findChild("NearDetectors/RightObstacle")->activeSelf());
  EXPECT_FALSE(block.findChild("NearDetectors/LeftObstacle")->activeSelf());
}

TEST(DestroyBlock, BreaksForABigHeroAndBumpsForASmallOne) {
  // One life means a small hero, two a big one. hitFromBelow measures the hero's collider, so the
  // same call fits both heights.
  for (int lifes : {1, 2}) {
    SCOPED_TRACE(lifes);
    BlockWorld w;
    ASSERT_TRUE(w.ready());
    if (lifes == 2) w.hero()->IncreaseLifeTo(2);
    w.frames(30);
    auto& block = w.place("DestroyBlock", {kBlockX, kBlockCentreY});
    // The id is taken while the block exists. In the big hero's case the block is destroyed, and
    // the reference must not be used after that; the id can still be asked about.
    const uint64_t id = block.id();
    w.frames(2);
    w.hitFromBelow(kBlockX);
    if (lifes == 2) {
      EXPECT_EQ(w.count("DestroyBlockTile"), DestroyBlock::kFragments);
      // Its pending calls (the end of the bump window) go with it: nothing runs on it later.
      w.frames(20);
      EXPECT_FALSE(w.alive(id));
    } else {
      EXPECT_EQ(w.count("DestroyBlockTile"), 0);
      w.frames(20);
      EXPECT_TRUE(w.alive(id));
      EXPECT_TRUE(block.getComponent<DestroyBlock>()->active);
    }
  }
}

TEST(DestroyBlock, ACoinBlockGivesACoinAHitForThreeSecondsThenALastOne) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  auto* d = w.place("DestroyBlock", {kBlockX, kBlockCentreY}).getComponent<DestroyBlock>();
  d->hasBonus = true;
  d->type = BT::Coin;
  w.frames(2);
  const int coins = w.gm().coins();
  for (int i = 0; i < 3; ++i) {
    // The hits are made directly, without the hero, so their times are exact: 0 s, 0.5 s and 1 s
    // after the first.
    d->Collision();
    w.frames(30);
  }
  EXPECT_EQ(w.gm().coins(), coins + 3);
  EXPECT_TRUE(d->active);
  // The loop ended at frame 90, so these 150 frames bring the next hit to 4 s after the first,
  // past the three seconds. That hit still pays one coin and then closes the block.
  w.frames(150);
  d->Collision();
  w.frames(5);
  EXPECT_EQ(w.gm().coins(), coins + 4);
  EXPECT_FALSE(d->active);
}

TEST(DestroyBlockTile, StartsItsRemovalOnceAndGoesFiveAndAHalfSecondsAfterLanding) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  auto& tile = w.place("DestroyBlockTile", {kHeroStartX + 20, kGroundY + 3});
  auto* t = tile.getComponent<DestroyBlockTile>();
  tile.getComponent<engine::Collider2D>()->setBounciness(0.6f);  // several landings
  t->begin({0, 6}, 70, nullptr);
  const uint64_t id = tile.id();
  // Fading begins with the first landing, and the count below starts there. The tile goes on
  // bouncing, so a removal timer restarted by later landings would make the count too long.
  ASSERT_TRUE(w.until([&] { return t->fading(); }, 200));
  int frames = 0;
  while (w.alive(id) && frames < 600) {
    w.frame();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.f, DestroyBlockTile::kLieTime + DestroyBlockTile::kFadeTime, 0.1f);
}

TEST(DestroyBlockTile, OneFallingOutOfTheLevelGoesAtOnce) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  // Over the arena's gap: nothing to land on.
  auto& tile = w.place("DestroyBlockTile", {72, -13.5f});
  const uint64_t id = tile.id();
  // A sixth of a second is far less than the time a landed tile lies and fades, so a tile gone by
  // now was removed for its height alone.
  w.frames(10);
  EXPECT_FALSE(w.alive(id));
}

TEST(BlockBump, KnocksOutTheEnemyOnTheBlockAndNotTheOneBeside) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  w.bonusBlock(kBlockX, BT::Coin);
  w.bonusBlock(kBlockX + 2, BT::Coin);
  auto& onIt = w.spawn("Walker", kBlockX);
  auto& beside = w.spawn("Walker", kBlockX + 2);
  for (auto* e : {&onIt, &beside}) {
    // Without speed of their own the walkers stay over their blocks. They are set one unit above
    // the block's top and get half a second to come to rest before the hit.
    e->movementVelocity = 0;
    e->gameObject().setPosition({e->gameObject().position().x, kBlockCentreY + 2, 0});
  }
  w.frames(30);
  ASSERT_FALSE(onIt.isDead());
  // The hit is made slightly left of centre, which keeps the hero further from the second block,
  // whose edge touches this one.
  w.hitFromBelow(kBlockX - 0.3f);
  EXPECT_TRUE(onIt.isDead());
  EXPECT_FALSE(beside.isDead());
}

TEST(BlockBump, TheBumpStripIsOnOnlyWhileTheBlockIsFreshlyHit) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  BonusBlock& b = w.bonusBlock(kBlockX, BT::Coin);
  w.frames(1);
  auto* strip = b.gameObject().findChild("BlockTrigger")->getComponent<engine::BoxCollider2D>();
  auto* state = b.getComponent<BlockColliderActiveState>();
  EXPECT_FALSE(strip->enabled());
  // The strip must be on as soon as the call returns, with no frame in between, and off again once
  // the bump window has passed.
  b.Collision();
  EXPECT_TRUE(state->bumpActive());
  EXPECT_TRUE(strip->enabled());
  w.frames(12);  // 0.2 s
  EXPECT_FALSE(state->bumpActive());
  EXPECT_FALSE(strip->enabled());
}

TEST(BlockBalloon, FloatsDownFromFourteenOverAnyBlockKind) {
  // Hidden and breakable blocks used to start it at y 14 whatever their height, so over a block
  // higher than 7 it rose instead.
  for (const char* kind : {"Block_Bonus", "Block_Bonus_Hidden", "DestroyBlock"}) {
    SCOPED_TRACE(kind);
    BlockWorld w;
    ASSERT_TRUE(w.ready());
    // Higher than 14, so a balloon starting at a fixed y of 14 would appear under the block and
    // fail the check for 34, which is 20 + 14.
    const float y = 20;
    auto& block = w.place(kind, {kBlockX, y});
    // Each kind carries one of the two components, so the null checks pick the branch that
    // applies, here for the content and below for the hit.
    if (auto* b = block.getComponent<BonusBlock>()) b->type = BT::Baloon;
    if (auto* d = block.getComponent<DestroyBlock>()) {
      d->hasBonus = true;
      d->type = BT::Baloon;
    }
    w.frames(1);
    if (auto* b = block.getComponent<BonusBlock>()) b->Collision();
    if (auto* d = block.getComponent<DestroyBlock>()) d->Collision();
    engine::GameObject* balloon = w.first("Baloon_Bonus_Block");
    ASSERT_NE(balloon, nullptr);
    EXPECT_FLOAT_EQ(balloon->position().y, y + 14);
    w.frames(150);
    EXPECT_NEAR(balloon->position().y, y + BalloonBonusBlock::kHoverAbove, 0.01f);
    EXPECT_TRUE(balloon->getComponent<BalloonBonusBlock>()->boardingCollider()->enabled());
  }
}

}  // namespace
}  // namespace teko::blocktest
