#!/usr/bin/env python3
"""Writes the small maps the block and item tests play. Run it from this folder after changing it.

revive.tmj: the flat World_1 ground of tests/support/ground_maps.py, 50 columns. The hero starts
at column 3 (world x 16); a coin at column 4; a checkpoint at column 6; after it three coins on the ground (columns
10-12), a diamond (column 13), a coin bonus block (column 15, its bottom 3 tiles over the ground)
and a chest (column 17); a pit at columns 22-25; the finish flag at column 40.

themes.tmj: a World_5 level with breakable and crumbling blocks dressed in other themes.

It also writes the showcase map (see below)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from ground_maps import GROUND_PX, GROUND_ROW, level, obj, player_start, write  # noqa: E402


def tile(oid, kind, col, row, props=()):
    return obj(oid, kind, col * 32, row * 32, 32, 32, props=props)


revive = level(50, [
    player_start(),
    tile(10, "Coin", 4, GROUND_ROW - 1),
    obj(2, "Checkpoint", 6 * 32, GROUND_PX - 64, 32, 64, name="checkpoint"),
    tile(3, "Coin", 10, GROUND_ROW - 1), tile(4, "Coin", 11, GROUND_ROW - 1),
    tile(5, "Coin", 12, GROUND_ROW - 1),
    tile(6, "Diamond", 13, GROUND_ROW - 1),
    tile(7, "Block_Bonus", 15, GROUND_ROW - 4, props=[{"name": "type", "type": "string",
                                                        "value": "Coin"}]),
    obj(8, "TreasureBox", 17 * 32, GROUND_PX - 28, 32, 28, name="chest",
        props=[{"name": "coinsCount", "type": "int", "value": 5}]),
    obj(9, "LevelFinishFlag", 40 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
], gaps=[(22, 26)])

# themes.tmj: a World_5 level with a breakable block dressed World_1, one dressed Dungeon_World and
# a crumbling block, in the air over the ground at columns 8, 10 and 12.
themes = level(20, [
    player_start(),
    tile(2, "DestroyBlock", 8, GROUND_ROW - 4, props=[{"name": "spriteType", "type": "string",
                                                       "value": "World_1"}]),
    tile(3, "DestroyBlock", 10, GROUND_ROW - 4, props=[{"name": "spriteType", "type": "string",
                                                        "value": "Dungeon_World"}]),
    tile(4, "Stand_Destroy_Block", 12, GROUND_ROW - 4,
         props=[{"name": "spriteType", "type": "string", "value": "World_1"}]),
])
themes["properties"] = [{"name": "levelType", "type": "string", "value": "World_5"}]

write({"revive.tmj": revive, "themes.tmj": themes})


# ---- The showcase map -------------------------------------------------------------------------
#
# assets/Levels_Showcase/blocks_items.tmj: every block and item in a row, each reachable from the
# ground. Bonus blocks float two tiles over the ground (their tops 3 tiles up); the hero hits each
# from below, then jumps up beside it and lands on it to take what came out. Then a hidden block,
# a breakable coin block and two plain breakable blocks (the mushroom made the hero big by then),
# placed coins over a raised stretch for the magnet and the weight, crumbling blocks over a pit,
# an exploding group (a wall without its button), a chest, the fairy queen and the flag.
SHOWCASE_W = 80
ROW = GROUND_ROW - 3  # the floating blocks' row


def bonus(oid, col, kind="Block_Bonus", bonus_type=None, props=()):
    p = list(props)
    if bonus_type:
        p.append({"name": "type", "type": "string", "value": bonus_type})
    return tile(oid, kind, col, ROW, props=p)


BLOCK_COLUMNS = [(7, "Coin"), (11, "Bullet"), (15, "Shield"), (19, "Magnet"), (23, "Weight"),
                 (27, "Time"), (31, "Dynamite"), (35, "Potion"), (39, "Diamond")]
objects = [player_start()]
oid = 10
for col, kind in BLOCK_COLUMNS:
    objects.append(bonus(oid, col, bonus_type=kind))
    oid += 1
objects += [
    bonus(30, 43, "Block_Bonus_Hidden", "Coin"),
    bonus(31, 47, "DestroyBlock", "Coin", [{"name": "hasBonus", "type": "bool", "value": True},
                                          {"name": "spriteType", "type": "string",
                                           "value": "World_1"}]),
    bonus(32, 51, "DestroyBlock", props=[{"name": "spriteType", "type": "string",
                                          "value": "World_1"}]),
    # Coins high over the path before the magnet block: the magnet draws them in.
    tile(40, "Coin", 17, GROUND_ROW - 6), tile(41, "Coin", 18, GROUND_ROW - 6),
    # And over the path after the weight block: the weight drops them.
    tile(42, "Coin", 25, GROUND_ROW - 6), tile(43, "Coin", 26, GROUND_ROW - 6),
]
# Crumbling blocks bridge the pit at columns 55-58.
for i, col in enumerate(range(55, 59)):
    objects.append(tile(50 + i, "Stand_Destroy_Block", col, GROUND_ROW - 1,
                        props=[{"name": "spriteType", "type": "string", "value": "World_1"}]))
# The exploding group: its controller and two blocks on top of each other, in one object layer.
objects += [
    obj(60, "ExplodingObstaclePushButton", 62 * 32 + 16, GROUND_PX - 16, name="explodingGroup"),
    tile(61, "Block_Exploding_Obstacle", 62, GROUND_ROW - 1),
    tile(62, "Block_Exploding_Obstacle", 62, GROUND_ROW - 2),
    obj(70, "TreasureBox", 66 * 32, GROUND_PX - 28, 32, 28, name="chest",
        props=[{"name": "coinsCount", "type": "int", "value": 10}]),
    obj(71, "FairyQueen", 70 * 32, GROUND_PX - 56, 40, 56, name="fairyQueen"),
    obj(72, "LevelFinishFlag", 75 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
]
showcase = level(SHOWCASE_W, objects, gaps=[(55, 59)])
showcase["tilesets"][0]["source"] = "../tiles/World_1.tsj"
for layer in showcase["layers"]:
    role = {"Terrain": "Terrain", "BoundsTilemap": "BoundsTilemap"}.get(layer["name"])
    if role:
        layer["properties"] = [{"name": "role", "type": "string", "value": role}]

showcase_dir = pathlib.Path(__file__).resolve().parents[3] / "assets" / "Levels_Showcase"
with open(showcase_dir / "blocks_items.tmj", "w") as f:
    import json
    json.dump(showcase, f, indent=1)
    f.write("\n")
