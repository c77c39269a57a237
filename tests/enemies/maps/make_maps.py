#!/usr/bin/env python3
"""Writes the small maps the enemy tests play. Run it from this folder after changing it.

arena.tmj: the flat World_1 ground of tests/support/ground_maps.py, 70 columns. The hero starts
at column 3 (world x 16). A 3-tile gap at columns 30-32 (the ledge's edge at world x 69) and a
2-tile wall at column 50 (its left face at world x 109). No enemies: the tests place them.

boss.tmj, final_boss.tmj: the same ground; an arena gate ("gate", GratingObstacle) hangs from
the map's top at world x 50; the walking boss ("boss", feet at world x 91) links
it. final_boss.tmj's boss is the game's last (isFinalBoss).

properties.tmj: the same ground with one walker whose map properties have the wrong types."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from ground_maps import GROUND_PX, level, obj, player_start, write  # noqa: E402

W = 70
start = player_start()

arena = level(W, [start], gaps=[(30, 33)], walls=[(50, 2)])
properties = level(W, [
    start,
    obj(2, "Walker", 20 * 32, GROUND_PX - 32, 32, 32, name="confused", props=[
        {"name": "lifes", "type": "string", "value": "three"},
        {"name": "movementVelocity", "type": "bool", "value": True},
        {"name": "isKillableByStomp", "type": "int", "value": 0},
        {"name": "animationSpeed", "type": "int", "value": 1},
        {"name": "canSlide", "type": "bool", "value": True},
    ]),
])



def boss_arena(final):
    gate = obj(3, "GratingObstacle", 20 * 32 + 16, 0, name="gate")
    boss = obj(4, "Boss", 41 * 32, GROUND_PX, name="boss", props=[
        {"name": "gratingBlockade", "type": "object", "value": 3},
        {"name": "isFinalBoss", "type": "bool", "value": final},
    ])
    return level(W, [start, gate, boss])


write({"arena.tmj": arena, "properties.tmj": properties, "boss.tmj": boss_arena(False),
       "final_boss.tmj": boss_arena(True)})
