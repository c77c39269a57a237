#!/usr/bin/env python3
"""Writes the small maps the block and item tests play. Run it from this folder after changing it.

revive.tmj: the flat World_1 ground of tests/support/ground_maps.py, 50 columns. The hero starts
at column 3 (world x 16); a coin at column 4; a checkpoint at column 6; after it three coins on the ground (columns
10-12), a diamond (column 13), a coin bonus block (column 15, its bottom 3 tiles over the ground)
and a chest (column 17); a pit at columns 22-25; the finish flag at column 40."""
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

write({"revive.tmj": revive})
