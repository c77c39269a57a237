#!/usr/bin/env python3
"""Writes the devices-and-water showcase map and the small maps the device tests play. Run it from
any folder after changing it; it writes beside itself and into assets/Levels_Showcase.

assets/Levels_Showcase/devices_water.tmj (World_1, 130 x 18 tiles, the ground's top at world y 12,
the map's lower-left corner at world (9, 0), a tile is 2 units), left to right: a push button that
opens a grating under a ceiling, a trampoline before a 5-tile wall, a portal pair on both sides of
a wall up to the sky, a ladder up to a one-way ledge beside a 7-tile wall, a rope over a 10-tile
pit, a pool drawn with water tiles, a water area down into a flooded cave (the underwater
stretch), a shaft with a bubble whirl that lifts the hero out, and the finish flag.

pool.tmj: flat ground (top at y 12) with a pool of water tiles at columns 10-21, 4 tiles deep, a
water area object over columns 30-39 (world y 4-12) and a column of ladder tiles at column 45, 4
tiles up from the ground; the hero starts at column 3.

ladder.tmj: flat ground with a ladder object at column 10, 8 tiles high, up to a one-way ledge 7
tiles up (columns 9-14); a rope at column 24 hanging 7 segments from y 26 over flat ground; a
trampoline at column 34 and a push button at column 40 that opens the grating "Gate" at column 44;
portals at column 50 (to the marker "PortalExit" at column 60) and 64 (back to column 48).
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
SHOWCASE = HERE.parents[2] / "assets" / "Levels_Showcase"

H = 18
G = 12  # the ground's top row (rows from the top); world y of the ground's top: (H - G) * 2 = 12
T = 32
TEST_TILES = "../../../assets/tiles/World_1.tsj"
TOP, FILL, ONEWAY, WATER_TOP, WATER, HARD, LADDER = 1, 4, 30, 61, 62, 36, 52


class Grid:
    def __init__(self, width):
        self.w = width
        self.cells = [[0] * width for _ in range(H)]

    def fill(self, c0, c1, r0, r1, gid):
        """Columns [c0, c1), rows [r0, r1) (rows from the top)."""
        for r in range(max(r0, 0), min(r1, H)):
            for c in range(max(c0, 0), min(c1, self.w)):
                self.cells[r][c] = gid

    def ground(self, c0, c1, top=G):
        self.fill(c0, c1, top, top + 1, TOP)
        self.fill(c0, c1, top + 1, H, FILL)

    def data(self):
        return [g for row in self.cells for g in row]


def px_y(world_y):
    return (H * 2 - world_y) * 16


def obj(oid, kind, x, y, w=0, h=0, name="", props=()):
    """x, y: the box's top-left corner in map pixels (a point: the point)."""
    o = {"id": oid, "name": name, "type": kind, "x": x, "y": y, "width": w, "height": h,
         "rotation": 0, "visible": True}
    if w == 0 and h == 0:
        o["point"] = True
    if props:
        o["properties"] = [dict(p) for p in props]
    return o


def box(oid, kind, c, world_bottom, w_tiles, h_units, name="", props=()):
    """A box standing on world_bottom, its left edge at column c."""
    return obj(oid, kind, c * T, px_y(world_bottom + h_units), w_tiles * T, h_units * 16, name,
               props)


def area(oid, kind, c0, c1, y0, y1, name="", props=()):
    """A box over columns [c0, c1) and world y [y0, y1)."""
    return obj(oid, kind, c0 * T, px_y(y1), (c1 - c0) * T, (y1 - y0) * 16, name, props)


def point(oid, kind, c, world_y, name="", props=()):
    return obj(oid, kind, c * T + 16, px_y(world_y), name=name, props=props)


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def level(grid, objects, tiles="../tiles/World_1.tsj"):
    bounds = [0] * (grid.w * H)
    bounds[0] = bounds[-1] = FILL

    def layer(lid, name, role, data):
        return {"id": lid, "name": name, "class": role, "type": "tilelayer", "x": 0, "y": 0,
                "width": grid.w, "height": H, "opacity": 1, "visible": True,
                "properties": [prop("role", "string", role)], "data": data}

    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": grid.w, "height": H, "tilewidth": T,
        "tileheight": T, "infinite": False, "nextlayerid": 4,
        "nextobjectid": max(o["id"] for o in objects) + 1, "compressionlevel": -1,
        "backgroundcolor": "#5c94fc",
        "properties": [prop("levelType", "string", "World_1")],
        "tilesets": [{"firstgid": 1, "source": tiles}],
        "layers": [
            layer(1, "Terrain", "Terrain", grid.data()),
            layer(3, "BoundsTilemap", "BoundsTilemap", bounds),
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": objects},
        ],
    }


def pool_rows(grid, c0, c1, depth):
    grid.fill(c0, c1, G, G + 1, WATER_TOP)
    grid.fill(c0, c1, G + 1, G + depth, WATER)
    grid.fill(c0, c1, G + depth, H, FILL)


def showcase():
    g = Grid(130)
    g.ground(0, 58)
    # The gate's ceiling: nothing passes over the grating.
    g.fill(13, 16, 0, G - 4, HARD)
    # The wall the trampoline throws the hero over.
    g.fill(23, 29, G - 5, G, FILL)
    g.fill(23, 29, G - 5, G - 4, TOP)
    # The wall between the portals, up to the sky.
    g.fill(36, 38, 0, G, HARD)
    # The ledge the ladder leads to, and the wall beside it.
    g.fill(45, 51, G - 7, G - 6, ONEWAY)
    g.fill(51, 53, G - 7, G, FILL)
    g.fill(51, 53, G - 7, G - 6, TOP)
    # The rope's beam over the pit (columns 58-67 have no ground).
    g.fill(61, 62, 4, 5, HARD)
    g.ground(68, 130)
    # The pool of water tiles.
    g.fill(76, 88, G, H - 1, 0)
    pool_rows(g, 76, 88, 4)
    # The water area down to the flooded cave, the cave, the shaft out.
    g.fill(94, 116, G, H - 1, 0)
    g.fill(98, 112, G, G + 2, FILL)
    objects = [
        point(1, "PlayerStart", 3, 12, name="start"),
        box(2, "PushButton", 8, 12, 1, 1, name="button",
            props=[prop("onPushButton", "string", "Gate.openGratings")]),
        box(3, "GratingObstacle", 14, 12, 1, 8, name="Gate"),
        box(4, "Trampoline", 20, 12, 1, 1.5, name="trampoline"),
        box(5, "Portal", 32, 12, 1, 3, name="portal_a", props=[prop("moveToPosition", "object", 6)]),
        point(6, "", 41, 13, name="PortalAExit"),
        box(7, "Portal", 39, 12, 1, 3, name="portal_b", props=[prop("moveToPosition", "object", 8)]),
        point(8, "", 30, 13, name="PortalBExit"),
        box(9, "Ladder", 46, 12, 1, 16, name="ladder"),
        point(10, "Rope", 61, 26, name="rope", props=[prop("ropeLength", "int", 7)]),
        area(11, "WaterInstantiate", 94, 98, 2, 12, name="cave_entrance"),
        area(12, "UnderwaterForeground", 98, 112, 2, 8, name="cave"),
        area(13, "WaterInstantiate", 112, 116, 2, 12, name="shaft"),
        area(14, "BubblesWhirl", 112, 116, 2, 17, name="whirl"),
        box(15, "LevelFinishFlag", 122, 12, 0.5, 7.8, name="WavingFlag"),
        # A fish patrolling the floor of the pool, under the hero's strokes.
        point(16, "EnemyFish", 80, 5, name="fish"),
    ]
    return level(g, objects)


def pool():
    g = Grid(50)
    g.ground(0, 50)
    g.fill(10, 22, G, H - 1, 0)
    pool_rows(g, 10, 22, 4)
    g.fill(30, 40, G, H - 1, 0)
    # A ladder drawn with ladder tiles, 4 tiles up from the ground at column 45.
    g.fill(45, 46, G - 4, G, LADDER)
    return level(g, [point(1, "PlayerStart", 3, 12, name="start"),
                     area(2, "WaterInstantiate", 30, 40, 4, 12, name="area")], TEST_TILES)


def ladder():
    g = Grid(70)
    g.ground(0, 70)
    g.fill(9, 15, G - 7, G - 6, ONEWAY)
    g.fill(24, 25, 4, 5, HARD)
    objects = [
        point(1, "PlayerStart", 3, 12, name="start"),
        box(2, "Ladder", 10, 12, 1, 16, name="ladder"),
        point(3, "Rope", 24, 26, name="rope", props=[prop("ropeLength", "int", 7)]),
        box(4, "Trampoline", 34, 12, 1, 1.5, name="trampoline"),
        box(5, "PushButton", 40, 12, 1, 1, name="button",
            props=[prop("onPushButton", "string", "Gate.openGratings")]),
        box(6, "GratingObstacle", 44, 12, 1, 8, name="Gate"),
        box(7, "Portal", 50, 12, 1, 3, name="portal_a", props=[prop("moveToPosition", "object", 8)]),
        point(8, "", 60, 13, name="PortalExit"),
        box(9, "Portal", 64, 12, 1, 3, name="portal_b", props=[prop("moveToPosition", "object", 10)]),
        point(10, "", 48, 13, name="PortalBackExit"),
    ]
    return level(g, objects, TEST_TILES)


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(SHOWCASE / "devices_water.tmj", showcase())
    write(HERE / "pool.tmj", pool())
    write(HERE / "ladder.tmj", ladder())
