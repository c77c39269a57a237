#!/usr/bin/env python3
"""Writes the hero's fixture maps (Tiled JSON) from the pictures below. Run it from anywhere."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TILESET = "../../../assets/tiles/World_1.tsj"
# Tile ids of the shared layout (assets/tiles/layout.json), plus 1 for the map's first gid.
GIDS = {"#": 3 + 1, "/": 16 + 1, "\\": 17 + 1, ".": 0}

# A flat run, a 45-degree hill and a ledge down to a lower floor; the hero starts at 'S'.
FIELD = [
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..............................................",
    "..................####........................",
    ".................######.......................",
    "................########......................",
    "..S............##########.....................",
    "###########################################...",
    "###########################################...",
    "##############################################",
]


def tile_map(rows):
    height, width = len(rows), len(rows[0])
    data, start = [], None
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "S":
                start = (c, r)
                ch = "."
            data.append(GIDS[ch])
    # Slopes on the hill's sides (the picture's stair edges).
    def put(c, r, ch):
        data[r * width + c] = GIDS[ch]
    for i, (c, r) in enumerate([(15, 16), (16, 15), (17, 14), (18, 13)]):
        put(c, r, "/")
    for i, (c, r) in enumerate([(21, 13), (22, 14), (23, 15), (24, 16)]):
        put(c, r, "\\")
    sx, sy = start
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": height, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "nextlayerid": 4, "nextobjectid": 2,
        "tilesets": [{"firstgid": 1, "source": TILESET}],
        "properties": [{"name": "levelType", "type": "string", "value": "World_1"}],
        "layers": [
            {"id": 1, "name": "Terrain", "class": "Terrain", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": height, "opacity": 1, "visible": True, "data": data},
            # Every cell: the camera may show the whole map (the terrain alone ends lower).
            {"id": 3, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": height, "opacity": 1, "visible": True,
             "data": [GIDS["#"]] * (width * height)},
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": [
                 {"id": 1, "name": "start", "type": "PlayerStart", "point": True,
                  "x": sx * 32 + 16, "y": (sy + 1) * 32, "width": 0, "height": 0,
                  "rotation": 0, "visible": True}]},
        ],
    }


def main():
    with open(os.path.join(HERE, "field.tmj"), "w") as f:
        json.dump(tile_map(FIELD), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
