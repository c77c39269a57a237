#!/usr/bin/env python3
"""Writes the small maps the enemy tests play. Run it from this folder after changing it.

arena.tmj: World_1 tiles, 70 columns, 10 rows, bounds over the whole map; the ground's top is at
world y 4 (the map's lower-left corner stands at world (9, 0), a tile is 2 units). The hero starts
at column 3 (world x 16). A 3-tile gap at columns 30-32 (the ledge's edge at world x 69) and a
2-tile wall at column 50 (its left face at world x 109). No enemies: the tests place them.

properties.tmj: the same ground with one walker whose map properties have the wrong types."""
import json

H = 10
GROUND_ROW = 8
TOP, FILL = 1, 4  # World_1: grass top, earth
W = 70


def terrain(width, gaps=(), walls=()):
    cells = []
    for r in range(H):
        for c in range(width):
            solid = r >= GROUND_ROW and not any(a <= c < b for a, b in gaps)
            wall = any(c == col and GROUND_ROW - h <= r < GROUND_ROW for col, h in walls)
            cells.append((TOP if r == GROUND_ROW else FILL) if solid or wall else 0)
    return cells


def bounds(width):
    cells = [0] * (width * H)
    cells[0] = FILL
    cells[-1] = FILL
    return cells


def obj(oid, kind, x, y, w=0, h=0, name="", props=()):
    o = {"id": oid, "name": name, "type": kind, "x": x, "y": y, "width": w, "height": h,
         "rotation": 0, "visible": True}
    if w == 0 and h == 0:
        o["point"] = True
    if props:
        o["properties"] = [dict(p) for p in props]
    return o


def level(objects, gaps=(), walls=()):
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": W, "height": H, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "nextlayerid": 4, "nextobjectid": 100,
        "properties": [{"name": "levelType", "type": "string", "value": "World_1"}],
        "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"}],
        "layers": [
            {"id": 1, "name": "Terrain", "class": "Terrain", "type": "tilelayer", "x": 0, "y": 0,
             "width": W, "height": H, "opacity": 1, "visible": True,
             "data": terrain(W, gaps, walls)},
            {"id": 3, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": W, "height": H, "opacity": 1, "visible": True, "data": bounds(W)},
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": objects},
        ],
    }


GROUND_PX = GROUND_ROW * 32
start = obj(1, "PlayerStart", 3 * 32 + 16, GROUND_PX, name="start")

arena = level([start], gaps=[(30, 33)], walls=[(50, 2)])
properties = level([
    start,
    obj(2, "Walker", 20 * 32, GROUND_PX - 32, 32, 32, name="confused", props=[
        {"name": "lifes", "type": "string", "value": "three"},
        {"name": "movementVelocity", "type": "bool", "value": True},
        {"name": "isKillableByStomp", "type": "int", "value": 0},
        {"name": "animationSpeed", "type": "int", "value": 1},
        {"name": "canSlide", "type": "bool", "value": True},
    ]),
])

for name, m in (("arena.tmj", arena), ("properties.tmj", properties)):
    with open(name, "w") as f:
        json.dump(m, f, indent=1)
        f.write("\n")
