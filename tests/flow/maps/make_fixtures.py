#!/usr/bin/env python3
"""Writes the small level maps the level-flow tests play. Run it from this folder after changing it.

Both maps use the World_1 tile set, 10 rows high, with bounds over the whole map; the ground's top is at world y 4 (the map's
lower-left corner stands at world (9, 0), a tile is 2 units, 32 pixels).

checkpoint.tmj: start, three coins, a checkpoint, two more coins, then a pit the hero walks into.
finish.tmj: start, four coins, the finish flag; flat all the way.
first_map.tmj: a map as one first draws it: flat ground two tiles deep with nothing above it and
no bounds layer, so the map's bounds are lower than the view; the finish flag at the end."""
import json

H = 10
GROUND_ROW = 8  # top row of the ground (rows from the top)
TOP, FILL = 1, 4  # World_1: grass top, earth


def terrain(width, gaps=()):
    cells = []
    for r in range(H):
        for c in range(width):
            solid = r >= GROUND_ROW and not any(a <= c < b for a, b in gaps)
            cells.append((TOP if r == GROUND_ROW else FILL) if solid else 0)
    return cells


def bounds(width):
    """The map bounds: two corner cells, so the camera may show the whole map."""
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


def coin(oid, col):
    return obj(oid, "Coin", col * 32, (GROUND_ROW - 1) * 32, 32, 32)


def level(width, gaps, objects):
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": H, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "nextlayerid": 4, "nextobjectid": 100,
        "properties": [{"name": "levelType", "type": "string", "value": "World_1"}],
        "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"}],
        "layers": [
            {"id": 1, "name": "Terrain", "class": "Terrain", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": H, "opacity": 1, "visible": True,
             "data": terrain(width, gaps)},
            {"id": 3, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": H, "opacity": 1, "visible": True, "data": bounds(width)},
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": objects},
        ],
    }


GROUND_PX = GROUND_ROW * 32
start = obj(1, "PlayerStart", 3 * 32 + 16, GROUND_PX, name="start")

checkpoint = level(48, [(26, 30)], [
    start,
    coin(2, 6), coin(3, 7), coin(4, 8),
    obj(5, "Checkpoint", 12 * 32, GROUND_PX - 64, 32, 64, name="checkpoint"),
    coin(6, 16), coin(7, 17),
    obj(8, "LevelFinishFlag", 40 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
])

finish = level(40, [], [
    start,
    coin(2, 6), coin(3, 7), coin(4, 8), coin(5, 9),
    obj(6, "LevelFinishFlag", 20 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
])

first_map = level(40, [], [
    start,
    obj(6, "LevelFinishFlag", 30 * 32, 0, 32, GROUND_PX, name="WavingFlag"),
])
first_map["layers"] = [layer for layer in first_map["layers"] if layer["name"] != "BoundsTilemap"]

for name, doc in (("checkpoint.tmj", checkpoint), ("finish.tmj", finish),
                  ("first_map.tmj", first_map)):
    with open(name, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
