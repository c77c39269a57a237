#pragma once
// Coins won or spent outside the level's pickups (rewards, the store, the wheel): the balance, the
// saved balance and the counters on screen move together, and while a checkpoint is held its
// snapshot moves too, so a revive keeps what was bought or won after the checkpoint.
namespace teko::wallet {

// Adds `delta` (negative to spend). Returns the new balance. `intoCheckpoint` false leaves the
// checkpoint's snapshot as it is, for coins the revive adds back by itself.
int add(int delta, bool intoCheckpoint = true);
// Whether `price` can be paid now.
bool canPay(int price);

}  // namespace teko::wallet
