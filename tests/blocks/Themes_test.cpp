// The theme pass dresses breakable and crumbling blocks in the level's theme, except a breakable
// block dressed as dungeon or underwater, which keeps that look; the empty and fragment sprites
// follow the same theme.
#include <gtest/gtest.h>

#include "objects/DestroyBlock.h"
#include "objects/StandDestroyBlock.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

const engine::Sprite* blocks(const std::string& name) {
  return engine::findSprite("blocks/" + name);
}

TEST(BlockThemes, BreakableAndCrumblingBlocksWearTheLevelsTheme) {
  BlockWorld w((kBlockMaps / "themes.tmj").string());
  ASSERT_TRUE(w.ready());
  std::vector<DestroyBlock*> breakable = w.engine().scene().findAllComponents<DestroyBlock>();
  ASSERT_EQ(breakable.size(), 2u);
  std::sort(breakable.begin(), breakable.end(), [](auto* a, auto* b) {
    return a->gameObject().position().x < b->gameObject().position().x;
  });
  auto look = [](DestroyBlock* b) {
    return b->child->getComponent<engine::SpriteRenderer>()->sprite();
  };
  EXPECT_EQ(look(breakable[0]), blocks("World_5_destroy_block_normal"));
  EXPECT_EQ(breakable[0]->emptySprite, blocks("World_5_destroy_block_bonus"));
  EXPECT_EQ(look(breakable[1]), blocks("Dungeon_World_destroy_block_normal"));
  EXPECT_EQ(breakable[1]->emptySprite, blocks("Dungeon_World_destroy_block_bonus"));

  auto crumbling = w.engine().scene().findAllComponents<StandDestroyBlock>();
  ASSERT_EQ(crumbling.size(), 1u);
  StandDestroyBlock* c = crumbling[0];
  EXPECT_EQ(c->spriteObject->getComponent<engine::SpriteRenderer>()->sprite(),
            blocks("World_5_stand_destroy_block_0"));
  ASSERT_FALSE(c->freeFallingObjects.empty());
  EXPECT_EQ(c->freeFallingObjects[0]->getComponent<engine::SpriteRenderer>()->sprite(),
            blocks("World_5_stand_destroy_block_3"));
}

}  // namespace
}  // namespace teko::blocktest
