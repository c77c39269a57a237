"""A level map as the tools see it: the main area's cells and what they are, and its objects.

Reads the editor's JSON maps as the shipped levels are written (tile data as arrays, external
or embedded tile sets); the game's own reader is the authority on everything else.
"""
import json
import os

ORIGIN_X = 9.0      # world x of the map's left edge
UNITS_PER_TILE = 2.0
ENEMY_TYPES = {"Walker", "RedWalker", "ShellWalker", "Crawler", "Cannon", "SawSmall", "EnemyBee",
               "EnemyFrog", "EnemyMole", "EnemyBird", "EnemyCactus", "EnemySpider", "FireJet",
               "EnemyShootingPlant", "EnemyGravitedToObstacle", "ElectricBarrier", "FallingBlock",
               "EnemyFireball", "Saw", "RollingStone", "PunchingGlove", "EnemyGhost", "Chain",
               "SpikeBall", "SawPath"}
GROUND = {"solid", "slope45_up", "slope45_down", "slope22_up_low", "slope22_up_high",
          "slope22_down_high", "slope22_down_low"}
SLOPES = GROUND - {"solid"}
HAZARDS = {"spikes", "lava"}


class TiledMap:
    def __init__(self, data, folder):
        self.data = data
        self.width = data["width"]
        self.height = data["height"]
        self.tile = data["tilewidth"]
        self.collision = {}  # gid -> collision kind
        self.names = {}      # gid -> tile name
        self.tilesets = []   # (firstgid, name, image path, columns)
        for ts in data["tilesets"]:
            first = ts["firstgid"]
            if "source" in ts:
                path = os.path.normpath(os.path.join(folder, ts["source"]))
                with open(path, encoding="utf-8") as f:
                    body = json.load(f)
                base = os.path.dirname(path)
            else:
                body, base = ts, folder
            self.tilesets.append((first, body.get("name", ""),
                                  os.path.join(base, body.get("image", "")),
                                  body.get("columns", 16)))
            for t in body.get("tiles", []):
                props = {p["name"]: p["value"] for p in t.get("properties", [])}
                self.collision[first + t["id"]] = props.get("collision", "none")
                self.names[first + t["id"]] = props.get("name", t.get("type", ""))
        self.layers = list(self._walk(data["layers"], None))
        self.terrain = self._layer("Terrain")
        bounds = self._layer("BoundsTilemap")
        used = [i % self.width for i, v in enumerate(bounds or []) if v]
        self.main_columns = max(used) + 1 if used else self.width

    @classmethod
    def load(cls, path):
        with open(path, encoding="utf-8") as f:
            return cls(json.load(f), os.path.dirname(os.path.abspath(path)))

    def _walk(self, layers, group):
        for layer in layers:
            if layer["type"] == "group":
                yield from self._walk(layer.get("layers", []), layer["name"])
            else:
                yield group, layer

    def _layer(self, name):
        for group, layer in self.layers:
            if group is None and layer["name"] == name and layer["type"] == "tilelayer":
                return layer["data"]
        return None

    def role(self, layer):
        for p in layer.get("properties", []):
            if p["name"] == "role":
                return p["value"]
        return layer.get("class") or {"Terrain": "Terrain", "Ground": "Terrain",
                                      "HiddenPlace": "HiddenPlace"}.get(layer["name"],
                                                                        "Decoration")

    def kind(self, col, row):
        """The collision of the main terrain's cell (row 0 at the top)."""
        if not self.terrain or not (0 <= col < self.width and 0 <= row < self.height):
            return "none"
        gid = self.terrain[row * self.width + col] & 0x0FFFFFFF
        return self.collision.get(gid, "none") if gid else "none"

    def ground_height(self, col):
        """Cells of ground standing on the map's bottom in a column (0: a pit or a hazard)."""
        n = 0
        while n < self.height and self.kind(col, self.height - 1 - n) in GROUND:
            n += 1
        return n

    def slope_at(self, col, height_index):
        return self.kind(col, self.height - 1 - height_index) in SLOPES

    def world_x(self, col):
        return ORIGIN_X + col * UNITS_PER_TILE

    def objects(self):
        for group, layer in self.layers:
            if layer["type"] == "objectgroup":
                for o in layer.get("objects", []):
                    yield group, o

    def enemy_columns(self):
        cols = []
        for group, o in self.objects():
            if group is None and o.get("type", o.get("class")) in ENEMY_TYPES:
                c = int((o["x"] + o.get("width", 0) / 2) // self.tile)
                if c < self.main_columns:
                    cols.append(c)
        return sorted(cols)

    def bonus_way(self):
        """(entrance pipe's left x, the room's left x, its exit pipe's left x, the main area's
        right x) in world units, for a map with one bonus pipe; None without one."""
        enter = leave = None
        for group, o in self.objects():
            if o.get("type") in ("BonusEnter", "BonusEnterObject"):
                is_exit = any(p["name"] == "isBonusExit" and p["value"]
                              for p in o.get("properties", []))
                if is_exit:
                    leave = o
                else:
                    enter = o
        if not enter or not leave:
            return None
        main_right = self.world_x(self.main_columns)
        room_left = main_right + 2.0
        return (ORIGIN_X + enter["x"] / self.tile * UNITS_PER_TILE, room_left,
                ORIGIN_X + leave["x"] / self.tile * UNITS_PER_TILE, main_right)
