#!/usr/bin/env python3
"""Writes the small level maps the level-flow tests play. Run it from this folder after changing it.

All use the flat World_1 ground of tests/support/ground_maps.py.

checkpoint.tmj: start, three coins, a checkpoint, two more coins, then a pit the hero walks into.
finish.tmj: start, four coins, the finish flag; flat all the way.
first_map.tmj: a map as one first draws it: flat ground two tiles deep with nothing above it and
no bounds layer, so the map's bounds are lower than the view; the finish flag at the end."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from ground_maps import GROUND_PX, GROUND_ROW, level, obj, player_start, write  # noqa: E402


def coin(oid, col):
    return obj(oid, "Coin", col * 32, (GROUND_ROW - 1) * 32, 32, 32)


start = player_start()

checkpoint = level(48, [
    start,
    coin(2, 6), coin(3, 7), coin(4, 8),
    obj(5, "Checkpoint", 12 * 32, GROUND_PX - 64, 32, 64, name="checkpoint"),
    coin(6, 16), coin(7, 17),
    obj(8, "LevelFinishFlag", 40 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
], gaps=[(26, 30)])

finish = level(40, [
    start,
    coin(2, 6), coin(3, 7), coin(4, 8), coin(5, 9),
    obj(6, "LevelFinishFlag", 20 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
])

first_map = level(40, [
    start,
    obj(6, "LevelFinishFlag", 30 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
])
first_map["layers"] = [layer for layer in first_map["layers"] if layer["name"] != "BoundsTilemap"]

write({"checkpoint.tmj": checkpoint, "finish.tmj": finish, "first_map.tmj": first_map})
