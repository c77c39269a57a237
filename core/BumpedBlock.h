#pragma once
// A block the hero bumps from below as the enemy standing on it sees it: the bump's trigger
// (tag "BlockTrigger") is a child of the block, and the block says whether it is still active.
// An enemy that walks around obstacles is killed by a bump only then. The blocks of objects/
// implement it.
namespace teko {

class BumpedBlock {
 public:
  virtual ~BumpedBlock() = default;
  virtual bool bumpActive() const = 0;
};

}  // namespace teko
