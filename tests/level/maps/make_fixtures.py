#!/usr/bin/env python3
"""Writes the small map files the level tests read. Run it from this folder after changing it.

The maps are what the map editor writes (JSON maps and tile sets); each covers one feature of the
reader or one kind of broken file."""
import base64
import gzip
import json
import zlib

W, H = 6, 4
# Ground of the basic map, row by row from the top: ids 1-4 are the embedded tile set, 5-8 the
# external one (mini.tsj).
GROUND = [
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 6, 5,
    0, 0, 0, 6, 5, 5,
    1, 1, 1, 1, 1, 1,
]
H_FLIP, V_FLIP, D_FLIP, HEX = 0x80000000, 0x40000000, 0x20000000, 0x10000000
DECO = [0] * (W * H)
DECO[0] = 3 | H_FLIP
DECO[1] = 3 | V_FLIP
DECO[2] = 3 | D_FLIP
DECO[3] = 3 | HEX
DECO[4] = 3 | H_FLIP | V_FLIP | D_FLIP | HEX

EMBEDDED = {
    "firstgid": 1, "name": "inline", "tilewidth": 32, "tileheight": 32, "columns": 2,
    "tilecount": 4, "image": "inline.png", "imagewidth": 64, "imageheight": 64,
    "margin": 0, "spacing": 0,
    "tiles": [
        {"id": 0, "type": "ground_top",
         "properties": [{"name": "collision", "type": "string", "value": "solid"}]},
        {"id": 2, "class": "deco_plant",
         "properties": [{"name": "collision", "type": "string", "value": "none"}]},
    ],
}
MINI = {
    "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": "mini",
    "tilewidth": 32, "tileheight": 32, "columns": 2, "tilecount": 4, "image": "mini.png",
    "imagewidth": 64, "imageheight": 64, "margin": 0, "spacing": 0,
    "tiles": [
        {"id": 0, "type": "ground_fill",
         "properties": [{"name": "collision", "type": "string", "value": "solid"}]},
        {"id": 1, "type": "slope45_up",
         "properties": [{"name": "collision", "type": "string", "value": "slope45_up"}]},
    ],
}


def tile_layer(lid, name, cells, **extra):
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W,
             "height": H, "opacity": 1, "visible": True, "data": cells}
    layer.update(extra)
    return layer


def b64(cells, compress=None):
    raw = b"".join(c.to_bytes(4, "little") for c in cells)
    if compress == "zlib":
        raw = zlib.compress(raw)
    elif compress == "gzip":
        raw = gzip.compress(raw, mtime=0)
    return base64.b64encode(raw).decode()


def map_doc(layers, tilesets=None, properties=None, **extra):
    doc = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": W, "height": H, "tilewidth": 32, "tileheight": 32,
        "infinite": False, "nextlayerid": 20, "nextobjectid": 20,
        "tilesets": tilesets if tilesets is not None else [EMBEDDED, {"firstgid": 5, "source": "mini.tsj"}],
        "layers": layers,
    }
    if properties is not None:
        doc["properties"] = properties
    doc.update(extra)
    return doc


OBJECTS = {
    "id": 3, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": True, "x": 0, "y": 0,
    "objects": [
        {"id": 1, "name": "start", "type": "PlayerStart", "point": True, "x": 48, "y": 96,
         "width": 0, "height": 0, "rotation": 0, "visible": True},
        {"id": 2, "name": "portal", "type": "TestPortal", "x": 96, "y": 64, "width": 32,
         "height": 32, "rotation": 0, "visible": True,
         "properties": [
             {"name": "count", "type": "int", "value": 3},
             {"name": "speed", "type": "float", "value": 2.5},
             {"name": "open", "type": "bool", "value": True},
             {"name": "label", "type": "string", "value": "to the cave"},
             {"name": "tint", "type": "color", "value": "#80ff0000"},
             {"name": "target", "type": "object", "value": 4},
             {"name": "sound", "type": "file", "value": "../sounds/door.wav"},
             {"name": "extra", "type": "class", "propertytype": "Range",
              "value": {"min": 1, "max": 2.5}},
         ]},
        {"id": 4, "name": "exit", "class": "TestPortal", "gid": 7 | H_FLIP, "x": 160,
         "y": 128, "width": 32, "height": 32, "rotation": 0, "visible": True},
    ],
}
GROUP = {
    "id": 4, "name": "Bonus1", "type": "group", "opacity": 1, "visible": True, "x": 0, "y": 0,
    "properties": [{"name": "bonusArea", "type": "bool", "value": True}],
    "layers": [
        tile_layer(5, "BonusGround", [0] * (W * (H - 1)) + [5] * W),
        {"id": 6, "name": "Inner", "type": "group", "visible": False, "opacity": 1, "x": 0, "y": 0,
         "layers": [tile_layer(7, "Deep", [0] * (W * H))]},
    ],
}
BASIC_PROPS = [
    {"name": "levelType", "type": "string", "value": "World_3"},
    {"name": "scoreUpdate", "type": "int", "value": 250},
]


def write(name, doc):
    with open(name, "w") as f:
        if isinstance(doc, str):
            f.write(doc)
        else:
            json.dump(doc, f, indent=1)
            f.write("\n")


write("mini.tsj", MINI)
write("basic.tmj", map_doc([tile_layer(1, "Ground", GROUND), tile_layer(2, "Deco", DECO), OBJECTS, GROUP],
                           properties=BASIC_PROPS, backgroundcolor="#5c94fc"))
write("csv_string.tmj", map_doc([tile_layer(1, "Ground", ",\n".join(str(c) for c in GROUND), encoding="csv")]))
write("base64.tmj", map_doc([tile_layer(1, "Ground", b64(GROUND), encoding="base64")]))
write("zlib.tmj", map_doc([tile_layer(1, "Ground", b64(GROUND, "zlib"), encoding="base64", compression="zlib")]))
write("gzip.tmj", map_doc([tile_layer(1, "Ground", b64(GROUND, "gzip"), encoding="base64", compression="gzip")]))


def chunk(x, y, cells, enc=None):
    c = {"x": x, "y": y, "width": 4, "height": 2, "data": cells}
    if enc:
        c["data"] = b64(cells, enc)
    return c


INF_LAYER = {
    "id": 1, "name": "Ground", "type": "tilelayer", "opacity": 1, "visible": True, "x": 0, "y": 0,
    "startx": -4, "starty": 0, "width": 8, "height": 4,
    "chunks": [chunk(-4, 0, [0, 0, 0, 0, 1, 1, 1, 1]), chunk(0, 2, [0, 0, 0, 6, 5, 5, 5, 5])],
}
INF_ZLIB = dict(INF_LAYER, id=2, name="Zipped", encoding="base64", compression="zlib",
                chunks=[chunk(-4, 0, [0, 0, 0, 0, 1, 1, 1, 1], "zlib")])
write("infinite.tmj", map_doc([INF_LAYER, INF_ZLIB], infinite=True, width=8, height=4))

# Broken files.
full = json.dumps(map_doc([tile_layer(1, "Ground", GROUND)]), indent=1)
write("truncated.tmj", full[: len(full) // 2])
write("wrong_property_type.tmj", map_doc(
    [tile_layer(1, "Ground", GROUND)],
    properties=[{"name": "scoreUpdate", "type": "int", "value": "lots"}]))
stray = list(GROUND)
stray[7] = 42
write("stray_tile.tmj", map_doc([tile_layer(1, "Ground", stray)]))
write("missing_tileset.tmj", map_doc([tile_layer(1, "Ground", GROUND)],
                                     tilesets=[EMBEDDED, {"firstgid": 5, "source": "no_such_tileset.tsj"}]))
write("short_data.tmj", map_doc([tile_layer(1, "Ground", GROUND[:-3])]))
write("bad_zlib.tmj", map_doc([tile_layer(1, "Ground", b64(GROUND, "zlib")[:-8] + "AAAAAAAA",
                                          encoding="base64", compression="zlib")]))

# Small levels on the game's own tile sets, for the loader and the theme pass.
LW, LH = 30, 8
def level_layer(lid, name, rows, cls=None, **extra):
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": LW, "height": LH,
             "opacity": 1, "visible": True, "data": rows}
    if cls:
        layer["class"] = cls
    layer.update(extra)
    return layer

ground = [0] * (LW * LH)
for c in range(2, 28):          # ground from column 2 to 27, two rows deep
    ground[6 * LW + c] = 1      # World_1 ground_top
    ground[7 * LW + c] = 4      # ground_fill
ground[6 * LW + 20] = 57        # spikes_up in the ground's top row: a trap, not ground
bounds = [0] * (LW * LH)
bounds[0] = bounds[LW * LH - 1] = 28  # ground_back in both far corners: the whole map
dungeon = [0] * (LW * LH)
dungeon[5 * LW + 10] = 97 | H_FLIP  # one Dungeon_World tile, mirrored (kept by the theme pass)

def small_level(bounds_active, props):
    return {
        "type": "map", "orientation": "orthogonal", "width": LW, "height": LH, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "properties": props,
        "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"},
                     {"firstgid": 97, "source": "../../../assets/tiles/Dungeon_World.tsj"}],
        "layers": [
            level_layer(1, "Terrain", ground, "Terrain"),
            level_layer(2, "BoundsTilemap", bounds, visible=False,
                        properties=[{"name": "active", "type": "bool", "value": bounds_active}]),
            level_layer(3, "Cave", dungeon, "Decoration"),
            {"id": 4, "name": "Objects", "type": "objectgroup", "objects": [
                {"id": 1, "name": "", "type": "PlayerStart", "point": True, "x": 160, "y": 160},
                {"id": 2, "name": "thing", "type": "TestThing", "x": 320, "y": 128, "width": 64,
                 "height": 32, "properties": [{"name": "count", "type": "int", "value": 7},
                                              {"name": "target", "type": "object", "value": 3},
                                              {"name": "area", "type": "string", "value": "Cave"}]},
                {"id": 3, "name": "goal", "type": "", "point": True, "x": 800, "y": 160},
                {"id": 4, "name": "", "type": "NoSuchTemplate", "x": 400, "y": 160, "width": 32, "height": 32},
                {"id": 5, "name": "", "type": "NoSuchTemplate", "x": 440, "y": 160, "width": 32, "height": 32},
            ]},
        ],
    }

THEME = [{"name": "levelType", "type": "string", "value": "World_3"},
         {"name": "scoreUpdate", "type": "int", "value": 250}]
write("level_bounds_inactive.tmj", small_level(False, THEME))
write("level_bounds_active.tmj", small_level(True, THEME))
write("level_bad_theme.tmj", small_level(True, [{"name": "levelType", "type": "string", "value": "World_99"}]))
write("level_score_as_string.tmj", small_level(True, [{"name": "scoreUpdate", "type": "string", "value": "250"}]))

# Layer roles. roles.tmj names each role the way the game's maps do (the `role` property, and the
# class for newer editors), and uses every kind of property; the editor round-trip test saves it
# like the shipped maps. The others are faults or disagreements of the role property.
def role(name):
    return {"name": "role", "type": "string", "value": name}

hidden = [0] * (LW * LH)
for c in range(8, 12):
    hidden[5 * LW + c] = 1
deco = [0] * (LW * LH)
deco[5 * LW + 3] = 28 | H_FLIP
deco[5 * LW + 4] = 28 | V_FLIP | D_FLIP
bonus_ground = [0] * (LW * LH)
for c in range(20, 28):
    bonus_ground[7 * LW + c] = 97
bonus_bounds = [0] * (LW * LH)
bonus_bounds[4 * LW + 20] = bonus_bounds[7 * LW + 27] = 28
ALL_PROPS = [
    {"name": "count", "type": "int", "value": 3},
    {"name": "speed", "type": "float", "value": 2.5},
    {"name": "open", "type": "bool", "value": True},
    {"name": "label", "type": "string", "value": "to the cave"},
    {"name": "kind", "type": "string", "propertytype": "BonusKind", "value": "Coin"},
    {"name": "tint", "type": "color", "value": "#80ff0000"},
    {"name": "target", "type": "object", "value": 3},
    {"name": "sound", "type": "file", "value": "../sounds/door.wav"},
    {"name": "range", "type": "class", "propertytype": "Range", "value": {"min": 1, "max": 2.5}},
    {"name": "area", "type": "string", "value": "Bonus"},
]
roles = {
    "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
    "renderorder": "right-down", "width": LW, "height": LH, "tilewidth": 32, "tileheight": 32,
    "infinite": False, "nextlayerid": 20, "nextobjectid": 10,
    "properties": [{"name": "levelType", "type": "string", "value": "World_1"}],
    "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"},
                 {"firstgid": 97, "source": "../../../assets/tiles/Dungeon_World.tsj"}],
    "layers": [
        level_layer(1, "Backdrop", deco, "Decoration", offsetx=16, offsety=-8, opacity=0.5,
                    properties=[role("Decoration")]),
        level_layer(2, "Land", ground, "Terrain", properties=[role("Terrain")]),
        level_layer(3, "BoundsTilemap", bounds, visible=False, properties=[role("BoundsTilemap")]),
        level_layer(4, "Secret", hidden, "HiddenPlace",
                    properties=[role("HiddenPlace"),
                                {"name": "sortingOrder", "type": "int", "value": 12}]),
        level_layer(5, "Hidden", deco, "Decoration", visible=False, properties=[role("Decoration")]),
        {"id": 6, "name": "Bonus", "type": "group", "class": "BonusArea", "opacity": 1,
         "visible": True, "x": 0, "y": 0, "properties": [role("BonusArea")],
         "layers": [
             level_layer(7, "BonusLand", bonus_ground, properties=[role("Terrain")]),
             level_layer(8, "BoundsTilemap", bonus_bounds, visible=False),
             {"id": 9, "name": "BonusThings", "type": "objectgroup", "opacity": 1, "visible": True,
              "x": 0, "y": 0, "objects": [
                  {"id": 4, "name": "", "type": "Coin", "x": 672, "y": 192, "width": 32,
                   "height": 32, "rotation": 0, "visible": True},
              ]},
         ]},
        {"id": 10, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": True,
         "x": 0, "y": 0, "objects": [
             {"id": 1, "name": "start", "type": "PlayerStart", "point": True, "x": 160, "y": 160,
              "width": 0, "height": 0, "rotation": 0, "visible": True},
             {"id": 2, "name": "rich", "type": "Coin", "x": 320.5, "y": 128.25, "width": 32,
              "height": 32, "rotation": 90, "visible": False, "properties": ALL_PROPS},
             {"id": 3, "name": "goal", "type": "", "point": True, "x": 800, "y": 160,
              "width": 0, "height": 0, "rotation": 0, "visible": True},
         ]},
    ],
}
write("roles.tmj", roles)

def one_layer(layer):
    return {"type": "map", "orientation": "orthogonal", "width": LW, "height": LH,
            "tilewidth": 32, "tileheight": 32, "infinite": False,
            "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"}],
            "layers": [layer]}

write("role_unknown.tmj", one_layer(level_layer(1, "Land", ground, properties=[role("Terain")])))
write("role_not_text.tmj", one_layer(level_layer(
    1, "Land", ground, properties=[{"name": "role", "type": "int", "value": 1}])))
write("role_wrong_kind.tmj", one_layer(level_layer(1, "Land", ground, properties=[role("BonusArea")])))
write("role_against_class.tmj", one_layer(level_layer(1, "Land", ground, "Decoration",
                                                      properties=[role("Terrain")])))

# A coin placed beyond the range of a float: refused by the reader (it once reached the physics
# as infinity and stopped the game).
far = small_level(True, THEME)
far["layers"][3]["objects"].append({"id": 6, "name": "", "type": "Coin", "x": 1e39, "y": 160,
                                    "width": 32, "height": 32})
write("huge_position.tmj", far)

# The level's own timer (the map property "levelTime"): a plain level with 120 seconds, and two
# broken ones (the wrong type, a time the HUD cannot show).
def timed_level(value, kind="int"):
    doc = small_level(True, [{"name": "levelType", "type": "string", "value": "World_1"},
                             {"name": "levelTime", "type": kind, "value": value}])
    objects = doc["layers"][3]["objects"]
    doc["layers"][3]["objects"] = [o for o in objects if o["type"] == "PlayerStart"]
    return doc


write("level_time.tmj", timed_level(120))
write("level_time_as_string.tmj", timed_level("120", "string"))
write("level_time_zero.tmj", timed_level(0))
