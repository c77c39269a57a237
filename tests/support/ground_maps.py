"""Small level maps of flat World_1 ground, as the map editor writes them, for the test folders'
map generators (tests/flow/maps, tests/enemies/maps).

The maps are 10 rows high with bounds over the whole map; the ground's top is at world y 4 (the
map's lower-left corner stands at world (9, 0), a tile is 2 units, 32 pixels)."""
import json

H = 10
GROUND_ROW = 8  # top row of the ground (rows from the top)
GROUND_PX = GROUND_ROW * 32
TOP, FILL = 1, 4  # World_1: grass top, earth


def terrain(width, gaps=(), walls=()):
    """Ground with gaps (column ranges [a, b)) and walls ((column, height in tiles))."""
    cells = []
    for r in range(H):
        for c in range(width):
            solid = r >= GROUND_ROW and not any(a <= c < b for a, b in gaps)
            wall = any(c == col and GROUND_ROW - h <= r < GROUND_ROW for col, h in walls)
            cells.append((TOP if r == GROUND_ROW else FILL) if solid or wall else 0)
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


def player_start():
    return obj(1, "PlayerStart", 3 * 32 + 16, GROUND_PX, name="start")


def level(width, objects, gaps=(), walls=()):
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": H, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "nextlayerid": 4, "nextobjectid": 100,
        "properties": [{"name": "levelType", "type": "string", "value": "World_1"}],
        "tilesets": [{"firstgid": 1, "source": "../../../assets/tiles/World_1.tsj"}],
        "layers": [
            {"id": 1, "name": "Terrain", "class": "Terrain", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": H, "opacity": 1, "visible": True,
             "data": terrain(width, gaps, walls)},
            {"id": 3, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": width, "height": H, "opacity": 1, "visible": True, "data": bounds(width)},
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": objects},
        ],
    }


def write(maps):
    """Writes {file name: map} into the current folder."""
    for name, doc in maps.items():
        with open(name, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
