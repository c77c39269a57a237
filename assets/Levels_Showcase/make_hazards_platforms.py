#!/usr/bin/env python3
"""Writes the showcase maps of the hazards (hazards.tmj) and of the platforms (platforms.tmj).
Run it from this folder after changing it; the routes beside the maps (hazards.input,
platforms.input) are recorded against these layouts, so a change of a layout needs its route
recorded again.

Both are World_1 maps 12 rows high, the ground's top at row 9 (world y 6), the hero starting at
column 3. Columns are map columns (a tile is 2 world units; world x = 9 + 2 * column)."""
import json

H = 12
G = 9  # the ground's top row (rows from the top)
TOP, FILL = 1, 4  # World_1: grass top, earth
PX = 32


def terrain(width, pits=(), walls=(), ledges=()):
    """Ground with pits ((first column, end column, depth in tiles)), walls ((column, height)) and
    ledges ((first column, end column, height above the ground): solid from the ground up)."""
    cells = [0] * (width * H)

    def put(c, r, tile):
        if 0 <= c < width and 0 <= r < H:
            cells[r * width + c] = tile

    for c in range(width):
        depth = next((d for a, b, d in pits if a <= c < b), 0)
        top = G + depth if depth < H - G else H
        for r in range(top, H):
            put(c, r, TOP if r == top else FILL)
        for col, h in walls:
            if c == col:
                for r in range(G - h, G):
                    put(c, r, TOP if r == G - h else FILL)
        for a, b, h in ledges:
            if a <= c < b:
                for r in range(G - h, G):
                    put(c, r, TOP if r == G - h else FILL)
    return cells


def bounds(width):
    cells = [0] * (width * H)
    cells[0] = FILL
    cells[-1] = FILL
    return cells


class Objects:
    def __init__(self):
        self.list = []

    def add(self, kind, col, above, w=0, h=0, name="", props=(), visible=True, **shape):
        """An object whose box is w x h tiles, its bottom `above` tiles over the ground's top at
        the left edge of column `col` (a point object when w and h are 0)."""
        oid = len(self.list) + 1
        x = col * PX
        y = (G - above) * PX - h * PX
        o = {"id": oid, "name": name, "type": kind, "x": x, "y": y, "width": w * PX,
             "height": h * PX, "rotation": 0, "visible": visible}
        if w == 0 and h == 0 and not shape:
            o["point"] = True
        for key, points in shape.items():
            o[key] = [{"x": px * PX, "y": -py * PX} for px, py in points]
        if props:
            o["properties"] = [dict(p) for p in props]
        self.list.append(o)
        return oid


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def level(width, objects, **ground):
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": H, "tilewidth": PX,
        "tileheight": PX, "infinite": False, "nextlayerid": 4,
        "nextobjectid": len(objects.list) + 1, "compressionlevel": -1,
        "backgroundcolor": "#5c94fc",
        "properties": [prop("levelType", "string", "World_1")],
        "tilesets": [{"firstgid": 1, "source": "../tiles/World_1.tsj"}],
        "layers": [
            {"id": 1, "name": "Terrain", "type": "tilelayer", "x": 0, "y": 0, "width": width,
             "height": H, "opacity": 1, "visible": True, "data": terrain(width, **ground),
             "properties": [prop("role", "string", "Terrain")], "class": "Terrain"},
            {"id": 2, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": H, "opacity": 1, "visible": True, "data": bounds(width),
             "properties": [prop("role", "string", "BoundsTilemap")]},
            {"id": 3, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": objects.list},
        ],
    }


def finish(o, col, above=0):
    o.add("LevelFinishFlag", col, above, 1, 10, name="WavingFlag")


def hazards():
    o = Objects()
    o.add("PlayerStart", 3, 0, name="start")
    o.add("Saw", 12, 3.5, 1.5, 1.5, name="saw")
    o.add("SpikeBall", 18, 0, 0.75, 0.75, name="spike_ball")
    o.add("ElectricBarrier", 24, 2, 3, 0.5, name="barrier")
    o.add("Chain", 34, 8, 0.5, 0.5, name="chain")
    o.add("FireJet", 42, 0, 1, 0.5, name="fire_jet")
    o.add("FallingBlock", 52, 4, 1, 1, name="falling_block")
    o.add("RollingStone", 61, -2, 1.5, 1.5, name="rolling_stone")
    o.add("PunchingGlove", 70, 2.5, 2, 1, name="glove")
    o.add("ObstacleSpikes", 78, 0, 1, 0.5, name="obstacle_spikes")
    near = o.add("FireJet", 90, 0, 1, 0.5, name="group_jet")
    far = o.add("FireJet", 122, 0, 1, 0.5, name="group_jet_far", visible=False)
    o.add("TrapGroup", 88, 3, name="trap_group",
          props=[prop("trap", "object", near), prop("trap2", "object", far)])
    o.add("SawPath", 96, 4, name="saw_path", props=[prop("saws", "string", "0,2")],
          polygon=[(0, 0), (4, 0), (4, 2), (0, 2)])
    gate = o.add("KnifeGate", 110, 0, 1, 2, name="knife_gate")
    o.add("PlatformButton", 105, 0, 1, 0.5, name="gate_button",
          props=[prop("target", "object", gate), prop("onPress", "string", "openKnifes")])
    finish(o, 132)
    return level(140, o, pits=[(60, 63, 2)])


def platforms():
    o = Objects()
    o.add("PlayerStart", 3, 0, name="start")
    # A wide pit crossed on a horizontal platform.
    end = o.add("", 28.5, 0, name="horizontal_end")
    o.add("MovingPlatformHorizontal", 10, -0.5, 3, 0.5, name="horizontal",
          props=[prop("moveTo", "object", end)])
    # A wall climbed on a vertical platform.
    top = o.add("", 40, 7, name="vertical_top")
    o.add("MovingPlatformVertical", 37, 0, 3, 0.5, name="vertical",
          props=[prop("moveTo", "object", top)])
    # A lift of platforms going down and a pair of platforms on a pulley over the start, four
    # platforms circling over the last wide pit, above the way, for the show.
    o.add("MovingPlatformVerticalMultiMain", 6, 2, 2, 7, name="lift",
          props=[prop("goUp", "bool", False)])
    o.add("PlatformQuad", 79, 7, 0.5, 0.5, name="quad")
    o.add("MovingPlatformDoubleRope", 1, 7, name="double_rope")
    # The zigzag platform over the first pit, above the rider, for the show.
    o.add("MovingPlatformZigZag", 20, 3, 3, 0.5, name="zigzag")
    # Down the steps to a falling platform over a shallow pit, a bridge and a platform on a path.
    o.add("Platform_Gravity", 57, -0.5, 2, 0.5, name="falling")
    o.add("GenerateBridge", 64, -0.25, 6, 0.25, name="bridge")
    o.add("Platform_On_Path", 72, -0.5, 3, 0.5, name="path_platform",
          props=[prop("speed", "float", 3)], polyline=[(0, 0), (6.5, 1), (13, 0)])
    # A button that brings a platform up a high wall.
    button = o.add("PlatformButton", 92, 0, 1, 0.5, name="button")
    o.add("PlatformButtonActivated", 94, 0, 3, 8.5, name="button_platform",
          props=[prop("button", "object", button), prop("moveDownFirstly", "bool", False),
                 prop("moveVelocity", "float", 2)])
    finish(o, 112, 8)
    return level(120, o,
                 pits=[(10, 30, 9), (56, 60, 2), (64, 70, 9), (72, 88, 9)],
                 ledges=[(40, 50, 7), (50, 52, 5), (52, 54, 3), (54, 56, 1), (97, 120, 8)])


for name, doc in {"hazards.tmj": hazards(), "platforms.tmj": platforms()}.items():
    with open(name, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
