#!/usr/bin/env python3
"""Assembles the levels from the kit's pieces and writes them as Tiled maps.

    generate.py [--runner PATH | --templates FILE] [--only N[,N...]] [--out DIR] [--kit DIR]

Writes assets/Levels_Short/Level<n>.tmj for n = 2 … 120 (level 1 is drawn by hand). The plan —
world, theme, length, which enemy a level brings in and how hard its pieces may be — is
`plan()` below; the pieces come from assets/src/levels. A piece that places a template the game
does not register is kept out (the templates are asked of the game: `tekos-world
--list-templates`, or read one per line from --templates).
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devices  # noqa: E402
import castle  # noqa: E402
import kit  # noqa: E402
import timer  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TILE = 32
ROWS = kit.MAP_ROWS
SCREEN_COLUMNS = 20
FIRST_LEVEL, LAST_LEVEL = 2, 120
LEVELS_PER_WORLD = 20
ROOM_GAP = 12  # columns between the main area and its bonus room
DUNGEON_FIRST_GID = 97

# The enemy each world brings in, at the level that shows it alone first.
# A saw is brought in the same way: it stands still, and the hero learns to jump over it.
ENEMY_INTRODUCED = {"Walker": 4, "ShellWalker": 12, "RedWalker": 23, "SawSmall": 27,
                    "Crawler": 33, "Cannon": 44, "EnemyBee": 53, "EnemyFrog": 64}
ENEMY_CHARS = {"W": "Walker", "S": "ShellWalker", "R": "RedWalker", "C": "Crawler",
               "N": "Cannon", "z": "SawSmall", "v": "EnemyBee", "g": "EnemyFrog"}
# The rest of the cast and the moving or timed hazards, each shown alone first at its level.
ENEMY_INTRODUCED.update({"EnemyMole": 14, "EnemyBird": 18, "EnemyCactus": 21, "EnemySpider": 26,
                         "FireJet": 31, "EnemyShootingPlant": 36, "EnemyGravitedToObstacle": 41,
                         "ElectricBarrier": 48, "FallingBlock": 55, "EnemyFireball": 59,
                         "Saw": 66, "RollingStone": 72, "PunchingGlove": 78, "EnemyGhost": 83,
                         "Chain": 88, "SpikeBall": 95, "SawPath": 102})
ENEMY_CHARS.update({"M": "EnemyMole", "D": "EnemyBird", "y": "EnemyCactus", "p": "EnemySpider",
                    "f": "FireJet", "P": "EnemyShootingPlant", "O": "EnemyGravitedToObstacle",
                    "e": "ElectricBarrier", "k": "FallingBlock", "l": "EnemyFireball",
                    "A": "Saw", "r": "RollingStone", "u": "PunchingGlove", "U": "EnemyGhost",
                    "j": "Chain", "q": "SpikeBall", "a": "SawPath", "Z": "SawPath"})
HAZARD_CHARS = set("^L")
# Kinds of the outdoor levels: the castles keep to their own cast.
OUTDOOR_ONLY = {"EnemyMole", "EnemyBird", "EnemyCactus", "EnemySpider", "FireJet",
                "EnemyShootingPlant", "EnemyGravitedToObstacle", "ElectricBarrier",
                "FallingBlock", "EnemyFireball", "Saw", "RollingStone", "PunchingGlove",
                "EnemyGhost", "Chain", "SpikeBall", "SawPath"}
HIDDEN_BLOCK_CHAR = "i"  # legend.txt: a hidden coin block, a secret

# Tile ids of the shared layout (assets/tiles/layout.json).
T = {"top": 0, "top_left": 1, "top_right": 2, "fill": 3, "left": 4, "right": 5,
     "pillar_top": 13, "pillar": 14, "slope_up": 16, "slope_down": 17, "fill_alt": 22,
     "back": 27, "plat_left": 28, "plat_mid": 29, "plat_right": 30, "plat_single": 31,
     "ladder": 51, "ladder_top": 52, "water_top": 60, "water": 61,
     "brick": 32, "hard": 35, "pipe_tl": 38, "pipe_tr": 39, "pipe_l": 40, "pipe_r": 41,
     "crate": 46, "spikes": 56, "lava_top": 62, "lava": 63, "plant": 64, "flower": 65,
     "bush_l": 66, "bush_m": 67, "bush_r": 68, "rock": 69, "sign": 70, "fence": 71,
     "torch": 76, "banner": 77, "wall_back": 78, "cloud": 84, "pebbles": 85, "skull": 89}

BACKGROUND = {"Castle_World": "#1c1018", "Dungeon_World": "#20242c",
              "Underwater_World": "#1e5a8c"}
OUTDOOR_COLOURS = ["#5c94fc", "#78b4f0", "#f0b070", "#9cd0f8", "#4868a8", "#f8d8a0",
                   "#88c8a8", "#c890e0", "#6c9cd8", "#e8e0f8", "#f09070", "#304878"]


class Level:
    """What the plan says about one level."""

    def __init__(self, number):
        self.number = number
        self.world = (number - 1) // LEVELS_PER_WORLD + 1
        self.in_world = (number - 1) % LEVELS_PER_WORLD + 1
        self.castle = number % 10 == 0
        if self.castle:
            self.theme = "Castle_World"
        else:
            self.theme = f"World_{2 * self.world - 1 + (1 if self.in_world > 10 else 0)}"
        # About 6 screens at the start to about 16 at the end.
        self.screens = 6 + round(10 * (number - FIRST_LEVEL) / (LAST_LEVEL - FIRST_LEVEL))
        self.max_tier = 1 if number <= 10 else 2 if number <= 40 else 3 if number <= 70 else 4
        self.enemies = {e for e, at in ENEMY_INTRODUCED.items() if at <= number}
        self.introduces = [e for e, at in ENEMY_INTRODUCED.items() if at == number]
        self.introduces_devices = devices.introduced_at(number)
        self.safe_start = number <= 10
        self.secret = number % 5 != 3  # four levels in five hide something
        self.banned = set()  # pieces bans.txt keeps out of this level


def plan():
    return [Level(n) for n in range(FIRST_LEVEL, LAST_LEVEL + 1)]


def piece_enemies(piece):
    return {ENEMY_CHARS[c] for c in piece.chars() if c in ENEMY_CHARS}


def outdoor_only(piece):
    """Pieces and rooms of the devices' file stay out of the castles, which keep to their own."""
    return os.path.basename(piece.source.rsplit(":", 1)[0]) == "pieces_devices.txt"


def usable(piece, level, legend, registered):
    if not piece.templates(legend) <= registered or piece.name in level.banned:
        return False
    if piece.tier > level.max_tier or not piece_enemies(piece) <= level.enemies:
        return False
    if "castle" in piece.tags and not level.castle:
        return False
    if level.castle and (piece_enemies(piece) & OUTDOOR_ONLY or outdoor_only(piece)):
        return False
    return devices.allowed(piece, level)


def choose_pieces(level, pieces, legend, registered):
    """The pieces of a level, left to right."""
    rng = random.Random(level.number * 7919)
    usable_pieces = [p for p in pieces if p.kind == "piece" and usable(p, level, legend,
                                                                       registered)]

    def tagged(tag):
        return [p for p in usable_pieces if tag in p.tags]

    special = {"start", "finish", "checkpoint", "arena", "intro", "hidden", "bonus"}
    body = [p for p in usable_pieces if not (p.tags & special)]
    calm = [p for p in body if not piece_enemies(p) and not (p.chars() & HAZARD_CHARS) and
            not devices.piece_kinds(p)]
    if not tagged("start") or not (tagged("finish") or tagged("arena")) or not body:
        raise kit.KitError(f"level {level.number}: the kit has no start, finish or body pieces "
                           "the game can build")
    start = rng.choice(tagged("start"))
    arena = castle.arena_piece(level.number, tagged("arena")) if level.castle else None
    finish = arena or rng.choice(tagged("finish"))
    target = level.screens * SCREEN_COLUMNS
    middle = []
    # A new enemy comes alone, on open ground, after a calm piece.
    intros = [p for p in tagged("intro") if piece_enemies(p) & set(level.introduces) or
              devices.is_intro_for(p, level)]
    if level.safe_start or intros:
        middle.append(rng.choice(calm))
    middle.extend(intros[:1])
    # A castle's newest kind is among its own cast (the outdoor kinds never come in).
    known = level.enemies - OUTDOOR_ONLY if level.castle else level.enemies
    newest = max(known, key=lambda e: ENEMY_INTRODUCED[e]) if known else None
    newest_device = devices.newest(level)

    def weight(p):
        w = 1.0 + p.tier * 0.5 * (level.number / LAST_LEVEL)
        if newest and newest in piece_enemies(p):
            w += 2.0
        if newest_device and newest_device in devices.piece_kinds(p):
            w += 2.0
        if "castle" in p.tags:
            w += 3.0
        return w

    used = start.width + finish.width + sum(p.width for p in middle)
    secret = None
    if level.secret:
        kinds = tagged("bonus") if level.number % 2 == 0 else tagged("hidden")
        secret = rng.choice(kinds or tagged("hidden") or tagged("bonus") or [None])
        if secret:
            used += secret.width
    checkpoint = tagged("checkpoint")
    if checkpoint:
        used += checkpoint[0].width
    rest = []
    last = None
    while used < target:
        options = [p for p in body if p is not last]
        p = rng.choices(options, weights=[weight(o) for o in options])[0]
        rest.append(p)
        used += p.width
        last = p
    if secret:
        rest.insert(rng.randrange(len(rest) + 1), secret)
    if checkpoint:
        rest.insert((len(rest) + 1) // 2, checkpoint[0])
    return [start] + middle + rest + [finish]


class Grid:
    def __init__(self, width):
        self.width = width
        self.cells = [["."] * width for _ in range(ROWS)]

    def put(self, piece, at_col, bottom_row=ROWS - 1):
        top = bottom_row - piece.height + 1
        for r, row in enumerate(piece.rows):
            for c, ch in enumerate(row):
                if ch != ".":
                    self.cells[top + r][at_col + c] = ch

    def get(self, col, row):
        if row < 0 or row >= ROWS or col < 0 or col >= self.width:
            return "."
        return self.cells[row][col]


def ground_tile(grid, col, row, chars, fill_seed):
    def solid(c, r, side):
        ch = grid.get(c, r)
        if side and (c < 0 or c >= grid.width):
            return True
        return ch in chars or (ch in "/\\" and "#" in chars)

    above = solid(col, row - 1, False) or grid.get(col, row - 1) in "/\\"
    left, right = solid(col - 1, row, True), solid(col + 1, row, True)
    if not above:
        if not left and not right:
            return T["pillar_top"]
        return T["top_left"] if not left else T["top_right"] if not right else T["top"]
    if not left and not right:
        return T["pillar"]
    if not left:
        return T["left"]
    if not right:
        return T["right"]
    return T["fill_alt"] if (col * 7 + row * 3 + fill_seed) % 11 == 0 else T["fill"]


def terrain_tiles(grid, seed):
    """Terrain and hidden-place tile ids (layout ids, no first gid) from the characters."""
    terrain = [[None] * grid.width for _ in range(ROWS)]
    hidden = [[None] * grid.width for _ in range(ROWS)]
    simple = {"/": T["slope_up"], "\\": T["slope_down"], "B": T["brick"], "X": T["hard"],
              "K": T["crate"], "[": T["pipe_tl"], "]": T["pipe_tr"], "E": T["pipe_tl"],
              "x": T["pipe_tl"], "{": T["pipe_l"], "}": T["pipe_r"], "^": T["spikes"]}
    # Water and ladders: the top tile where the run of them starts.
    runs = {"~": (T["water_top"], T["water"]), "H": (T["ladder_top"], T["ladder"])}
    for r in range(ROWS):
        for c in range(grid.width):
            ch = grid.get(c, r)
            if ch == "#":
                terrain[r][c] = ground_tile(grid, c, r, "#", seed)
            elif ch == "h":
                hidden[r][c] = ground_tile(grid, c, r, "h#", seed)
            elif ch in simple:
                terrain[r][c] = simple[ch]
            elif ch in runs:
                terrain[r][c] = runs[ch][0] if grid.get(c, r - 1) != ch else runs[ch][1]
            elif ch == "L":
                terrain[r][c] = T["lava_top"] if grid.get(c, r - 1) != "L" else T["lava"]
            elif ch == "=":
                left, right = grid.get(c - 1, r) == "=", grid.get(c + 1, r) == "="
                terrain[r][c] = (T["plat_mid"] if left and right else T["plat_right"] if left
                                 else T["plat_left"] if right else T["plat_single"])
    return terrain, hidden


def tiles_under_objects(grid, legend):
    """The grid as the terrain sees it: an object that sits in a tile (a cactus in its pipe, a
    fireball in lava) leaves that tile in its cell."""
    under = {ch: e.tile for ch, e in legend.items() if e.tile}
    if not any(ch in under for row in grid.cells for ch in row):
        return grid
    copy = Grid(grid.width)
    copy.cells = [[under.get(ch, ch) for ch in row] for row in grid.cells]
    return copy


def dress(grid, terrain, hidden, level, rng, columns):
    """Decoration behind the terrain: plants on open ground, clouds or torches above."""
    deco = [[None] * grid.width for _ in range(ROWS)]

    def free(c, r):
        return (0 <= c < grid.width and terrain[r][c] is None and hidden[r][c] is None and
                grid.get(c, r) == ".")

    def ground_below(c, r):
        return r + 1 < ROWS and terrain[r + 1][c] in (T["top"], T["top_left"], T["top_right"])

    for c in range(columns):
        for r in range(1, ROWS):
            if not (free(c, r) and ground_below(c, r)):
                continue
            roll = rng.random()
            if level.castle:
                if roll < 0.06:
                    deco[r][c] = T["skull"]
                elif roll < 0.12:
                    deco[r][c] = T["pebbles"]
            elif roll < 0.07 and free(c + 1, r) and free(c + 2, r) and ground_below(c + 2, r):
                deco[r][c], deco[r][c + 1], deco[r][c + 2] = T["bush_l"], T["bush_m"], T["bush_r"]
            elif roll < 0.12:
                deco[r][c] = T["flower"]
            elif roll < 0.16:
                deco[r][c] = T["plant"]
            elif roll < 0.18:
                deco[r][c] = T["rock"]
    if level.castle:
        for c in range(2, columns, 9):
            for r in (5, 9):
                if free(c, r):
                    deco[r][c] = T["torch"] if r == 9 else T["banner"]
    else:
        for c in range(3, columns, 11):
            r = 1 + (c * 5) % 4
            if free(c, r):
                deco[r][c] = T["cloud"]
    if free(5, ROWS - 3):
        deco[ROWS - 3][5] = T["sign"]
    return deco


def layer_data(rows, first_gid, width):
    data = []
    for r in range(ROWS):
        for c in range(width):
            v = rows[r][c] if c < len(rows[r]) else None
            data.append(0 if v is None else v + first_gid)
    return data


def tile_layer(layer_id, name, role, data, width, visible=True, opacity=1):
    layer = {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": width,
             "height": ROWS, "opacity": opacity, "visible": visible}
    if role != "BoundsTilemap":
        layer["class"] = role
    layer["properties"] = [{"name": "role", "type": "string", "value": role}]
    layer["data"] = data
    return layer


class Objects:
    def __init__(self):
        self.next_id = 1
        self.items = []

    def add(self, kind, name, x, y, w, h, properties=None, point=False):
        o = {"id": self.next_id, "name": name, "type": kind, "x": x, "y": y, "width": w,
             "height": h, "rotation": 0, "visible": True}
        if point:
            o["point"] = True
        if properties:
            o["properties"] = properties
        self.items.append(o)
        self.next_id += 1
        return o["id"]


def typed(kind, text, theme):
    text = text.replace("{theme}", theme)
    if kind == "int":
        return int(text)
    if kind == "float":
        return float(text)
    if kind == "bool":
        return text == "true"
    return text


def place_legend_objects(grid, legend, objects, theme, col_range, layer_items=None):
    for r in range(ROWS):
        for c in col_range:
            ch = grid.get(c, r)
            if ch not in legend:
                continue
            e = legend[ch]
            x = c * TILE + (TILE - e.width) // 2
            y = r * TILE if e.anchor == "cell" else (r + 1) * TILE - e.height
            if e.anchor in kit.POINT_ANCHORS:
                x = (c + 1) * TILE if e.anchor == "pipe" else c * TILE + TILE // 2
                y = r * TILE + TILE // 2 if e.anchor == "middle" else (r + 1) * TILE
            props = [{"name": n, "type": k, "value": typed(k, v, theme)}
                     for n, k, v in e.properties]
            if e.path:
                objects.add(e.template, "", x, y, 0, 0, props or None)
                objects.items[-1][e.path[0]] = [{"x": px, "y": py} for px, py in e.path[1]]
                continue
            objects.add(e.template, "", x, y, e.width, e.height, props or None, point=e.point)


def build_map(level, chosen, rooms, legend, seed_offset=0):
    rng = random.Random(level.number * 104729 + seed_offset)
    main_width = sum(p.width for p in chosen)
    room = None
    if level.castle:
        rooms = [r for r in rooms if not outdoor_only(r)]
    if any("E" in p.chars() for p in chosen) and rooms:
        room = rng.choice(rooms)
    room_at = main_width + ROOM_GAP
    width = main_width + (ROOM_GAP + room.width + 2 + 4 if room else 0)
    grid = Grid(width)
    col = 0
    for p in chosen:
        grid.put(p, col)
        col += p.width
    terrain, hidden = terrain_tiles(tiles_under_objects(grid, legend), level.number)
    deco = dress(grid, terrain, hidden, level, rng, main_width)

    objects = Objects()
    objects.add("PlayerStart", "start", 3 * TILE + TILE // 2, (ROWS - 3) * TILE, 0, 0, point=True)
    place_legend_objects(grid, legend, objects, level.theme, range(main_width))
    devices.link_buttons(objects.items)
    if level.castle:
        castle.arm(level.number, LAST_LEVEL, objects, ROWS)

    layers = []
    layers.append(tile_layer(1, "Decoration", "Decoration", layer_data(deco, 1, width), width))
    layers.append(tile_layer(2, "Terrain", "Terrain", layer_data(terrain, 1, width), width))
    bounds = [[T["back"] if c < main_width else None for c in range(width)] for _ in range(ROWS)]
    layers.append(tile_layer(3, "BoundsTilemap", "BoundsTilemap", layer_data(bounds, 1, width),
                             width, visible=False, opacity=0.5))
    next_layer = 4
    if any(v is not None for row in hidden for v in row):
        layers.append(tile_layer(next_layer, "HiddenPlace", "HiddenPlace",
                                 layer_data(hidden, 1, width), width))
        next_layer += 1

    if room:
        room_objects = build_room(level, grid, room, room_at, width, legend, objects, layers,
                                  next_layer)
        next_layer += 5
    else:
        room_objects = None
    layers.append({"id": next_layer, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "objects": objects.items})
    if room_objects is not None:
        pass
    tilesets = [{"firstgid": 1, "source": f"../tiles/{level.theme}.tsj"}]
    if room:
        tilesets.append({"firstgid": DUNGEON_FIRST_GID,
                         "source": f"../tiles/{devices.room_theme(room)}.tsj"})
    theme_index = int(level.theme.split("_")[1]) - 1 if level.theme.startswith("World_") else 0
    colour = BACKGROUND.get(level.theme, OUTDOOR_COLOURS[theme_index % len(OUTDOOR_COLOURS)])
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2",
        "orientation": "orthogonal", "renderorder": "right-down", "width": width,
        "height": ROWS, "tilewidth": TILE, "tileheight": TILE, "infinite": False,
        "nextlayerid": next_layer + 1, "nextobjectid": objects.next_id,
        "compressionlevel": -1, "backgroundcolor": colour,
        "properties": [{"name": "levelType", "type": "string", "value": level.theme},
                       {"name": "scoreUpdate", "type": "int", "value": 0},
                       {"name": timer.PROPERTY, "type": "int",
                        "value": timer.planned(level.number, main_width / SCREEN_COLUMNS,
                                               level.castle, FIRST_LEVEL, LAST_LEVEL)}],
        "tilesets": tilesets, "layers": layers,
    }


def build_room(level, grid, room, room_at, width, legend, objects, layers, next_layer):
    """The bonus room right of the main area: its own group, dungeon tiles and bounds."""
    left, right = room_at, room_at + room.width + 1
    top = ROWS - room.height - 1
    rgrid = Grid(width)
    for r in range(top, ROWS):
        rgrid.cells[r][left] = "#"
        rgrid.cells[r][right] = "#"
    for c in range(left, right + 1):
        rgrid.cells[top][c] = "#"
    rgrid.put(room, left + 1)
    terrain, _ = terrain_tiles(rgrid, level.number)
    wall = [[T["wall_back"] if left < c < right and top < r < ROWS - 2 else None
             for c in range(width)] for r in range(ROWS)]
    bounds = [[T["back"] if left <= c <= right and r >= top else None for c in range(width)]
              for r in range(ROWS)]
    name = "Bonus1"
    room_items = Objects()
    room_items.next_id = 0  # ids are given from the main list below
    place_legend_objects(rgrid, legend, objects, devices.room_theme(room),
                         range(left, right + 1))
    # The coins of the room were added to the main list; move them into the room's layer.
    inside = [o for o in objects.items if left * TILE <= o["x"] < (right + 1) * TILE]
    objects.items = [o for o in objects.items if o not in inside]
    if devices.underwater(room):
        # A flooded room: the hero swims from the wall's top to the floor.
        objects.add("UnderwaterForeground", "Flood", (left + 1) * TILE, (top + 1) * TILE,
                    (right - left - 1) * TILE, (ROWS - 3 - top) * TILE)
        inside.append(objects.items.pop())

    def find(ch, g, cols):
        for r in range(ROWS):
            for c in cols:
                if g.get(c, r) == ch:
                    return c, r
        return None

    spawn_c, spawn_r = find("s", rgrid, range(left, right + 1))
    exit_c, exit_r = find("x", rgrid, range(left, right + 1))
    enter_c, enter_r = find("E", grid, range(room_at))
    spawn = objects.add("", "BonusSpawn", spawn_c * TILE + TILE // 2, spawn_r * TILE + TILE // 2,
                        0, 0, point=True)
    back = objects.add("", "BonusReturn", enter_c * TILE + TILE, enter_r * TILE, 0, 0, point=True)
    objects.add("BonusEnter", "pipe_in", enter_c * TILE, enter_r * TILE - TILE // 2, 2 * TILE,
                TILE // 2, [{"name": "bonusTilemap", "type": "string", "value": name},
                            {"name": "isBonusExit", "type": "bool", "value": False},
                            {"name": "spawn", "type": "object", "value": spawn}])
    # The way back is an entrance marked as the exit (as in level 1): it is what sets where the
    # hero comes out. An object of the "BonusExit" kind would send the hero back to the room's
    # own way in, as the entrance left it.
    objects.add("BonusEnter", "pipe_out", exit_c * TILE, exit_r * TILE - TILE // 2, 2 * TILE,
                TILE // 2, [{"name": "isBonusExit", "type": "bool", "value": True},
                            {"name": "spawn", "type": "object", "value": back}])
    g = DUNGEON_FIRST_GID
    layers.append({
        "id": next_layer, "name": name, "type": "group", "class": "BonusArea",
        "properties": [{"name": "role", "type": "string", "value": "BonusArea"}],
        "x": 0, "y": 0, "opacity": 1, "visible": True,
        "layers": [
            tile_layer(next_layer + 1, name + "Wall", "Decoration", layer_data(wall, g, width),
                       width),
            tile_layer(next_layer + 2, name + "Terrain", "Terrain", layer_data(terrain, g, width),
                       width),
            tile_layer(next_layer + 3, "BoundsTilemap", "BoundsTilemap",
                       layer_data(bounds, g, width), width, visible=False, opacity=0.5),
            {"id": next_layer + 4, "name": name + "Objects", "type": "objectgroup", "x": 0,
             "y": 0, "opacity": 1, "visible": True, "objects": inside},
        ]})
    return inside


def registered_templates(args):
    if args.templates:
        with open(args.templates, encoding="utf-8") as f:
            return {line.strip() for line in f if line.strip()}
    try:
        run = subprocess.run([args.runner, "--headless", "--list-templates"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy",
                                      SDL_VIDEODRIVER="dummy"))
    except OSError as e:
        raise kit.KitError(f"cannot ask the game for its templates ({args.runner}: "
                           f"{e.strerror}); build it, or give --templates FILE")
    if run.returncode != 0:
        raise kit.KitError(f"{args.runner} --list-templates failed: {run.stderr.strip()}")
    # The log shares the output: template names are single words, log lines start with '['.
    return {line.strip() for line in run.stdout.splitlines()
            if line.strip() and re.fullmatch(r"\w+", line.strip())}


def write_map(path, data):
    text = json.dumps(data, indent=1)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    os.replace(path + ".tmp", path)


def read_bans(path):
    """bans.txt: '<level> <piece>' lines, pieces the solver found no way through there."""
    bans = {}
    if not os.path.exists(path):
        return bans
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 2 or not words[0].isdigit():
                raise kit.KitError(f"{path}:{number}: expected '<level> <piece>'")
            bans.setdefault(int(words[0]), set()).add(words[1])
    return bans


def write_layouts(path, written):
    """Which piece starts at which column, per level: what the solver and the docs read."""
    layouts = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            layouts = json.load(f)
    for level, chosen, _ in written:
        col, row = 0, []
        for p in chosen:
            row.append([p.name, col])
            col += p.width
        layouts[str(level.number)] = row
    ordered = {k: layouts[k] for k in sorted(layouts, key=int)}
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(f' "{k}": {json.dumps(v)}' for k, v in ordered.items()) +
                "\n}\n")
    os.replace(path + ".tmp", path)


def generate(levels, legend, pieces, registered, out_dir, log=print):
    rooms = [p for p in pieces if p.kind == "room" and p.templates(legend) <= registered]
    left_out = sorted({p.name for p in pieces if not p.templates(legend) <= registered})
    if left_out:
        log("pieces left out (their templates are not registered): " + ", ".join(left_out))
    layouts = {}
    written = []
    for level in levels:
        chosen = choose_pieces(level, pieces, legend, registered)
        key = tuple(p.name for p in chosen)
        if key in layouts:
            raise kit.KitError(f"level {level.number} has the layout of level {layouts[key]}")
        layouts[key] = level.number
        data = build_map(level, chosen, rooms, legend)
        path = os.path.join(out_dir, f"Level{level.number}.tmj")
        write_map(path, data)
        written.append((level, chosen, path))
    return written


PLAN_BEGIN = "<!-- level plan: tools/levels/generate.py --docs -->"
PLAN_END = "<!-- end of the level plan -->"
ENEMY_NAMES = {"Walker": "the walker", "ShellWalker": "the shell walker",
               "RedWalker": "the red walker", "Crawler": "the crawler", "Cannon": "the cannon",
               "SawSmall": "the saw", "EnemyBee": "the bee", "EnemyFrog": "the frog",
               "EnemyMole": "the mole", "EnemyBird": "the bird", "EnemyCactus": "the cactus",
               "EnemySpider": "the spider", "FireJet": "the fire jet",
               "EnemyShootingPlant": "the seed plant",
               "EnemyGravitedToObstacle": "the block crawler",
               "ElectricBarrier": "the electric barrier", "FallingBlock": "the falling block",
               "EnemyFireball": "the fireball", "Saw": "the big saw",
               "RollingStone": "the rolling stone", "PunchingGlove": "the punching glove",
               "EnemyGhost": "the ghost", "Chain": "the mace on a chain",
               "SpikeBall": "the spike ball", "SawPath": "the saw path"}


def secret_name(piece):
    """What a piece hides, as the plan says it ('' for nothing)."""
    if "bonus" in piece.tags:
        return "bonus room"
    if "hidden" in piece.tags:
        return "hidden place"
    if HIDDEN_BLOCK_CHAR in piece.chars():
        return "hidden block"
    return ""


def plan_text(legend, pieces, layouts):
    """The plan, world by world, from the plan and the layouts the generator wrote."""
    by_name = {p.name: p for p in pieces}
    levels = {lv.number: lv for lv in plan()}
    seen = set()
    out = []
    for world in range(1, LAST_LEVEL // LEVELS_PER_WORLD + 1):
        first = (world - 1) * LEVELS_PER_WORLD + 1
        last = first + LEVELS_PER_WORLD - 1
        a, b = f"World_{2 * world - 1}", f"World_{2 * world}"
        out.append(f"**World {world}** (levels {first}-{last}): `{a}` for {first}-{first + 8}, "
                   f"`{b}` for {first + 10}-{last - 1}, castles at {first + 9} and {last}.")
        out.append("")
        out.append("| Level | Theme | Screens | New here | Secret |")
        out.append("|---|---|---|---|---|")
        for n in range(first, last + 1):
            if n == 1:
                out.append("| 1 | World_1 | 8 | walking, jumping, gaps, steps, slopes, pipes, "
                           "one-way platforms (drawn by hand) | hidden hill, bonus room |")
                seen.update({"walking"})
                continue
            layout = layouts.get(str(n))
            if not layout:
                continue
            lv = levels[n]
            names = [name for name, _ in layout]
            new = [name for i, name in enumerate(names) if name not in seen and
                   name not in names[:i] and
                   not (by_name.get(name) and by_name[name].tags & {"start", "checkpoint"})]
            seen.update(names)
            intro = [ENEMY_NAMES[e] for e in lv.introduces] + devices.plan_names(n)
            what = ", ".join(([f"**{e}**, alone" for e in intro]) +
                             [f"`{x}`" for x in new]) or "-"
            if lv.castle:
                what = castle.describe(n, LAST_LEVEL) + ("; " + what if what != "-" else "")
            secrets = [secret_name(by_name[x]) for x in names if x in by_name and
                       secret_name(by_name[x])]
            columns = layout[-1][1] + by_name[layout[-1][0]].width if layout[-1][0] in by_name \
                else 0
            out.append(f"| {n} | {lv.theme} | {columns / SCREEN_COLUMNS:.1f} | {what} | "
                       f"{', '.join(secrets) or '-'} |")
        out.append("")
    return "\n".join(out)


def write_plan_docs(docs_path, text):
    with open(docs_path, encoding="utf-8") as f:
        doc = f.read()
    if PLAN_BEGIN not in doc or PLAN_END not in doc:
        raise kit.KitError(f"{docs_path} has no level plan markers")
    head, rest = doc.split(PLAN_BEGIN, 1)
    _, tail = rest.split(PLAN_END, 1)
    with open(docs_path, "w", encoding="utf-8") as f:
        f.write(head + PLAN_BEGIN + "\n" + text + "\n" + PLAN_END + tail)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "tekos-world"))
    ap.add_argument("--templates", help="registered template names, one a line")
    ap.add_argument("--kit", default=os.path.join(ROOT, "assets", "src", "levels"))
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Levels_Short"))
    ap.add_argument("--only", help="level numbers, comma separated")
    ap.add_argument("--docs", action="store_true",
                    help="also write the level plan into docs/levels.md")
    args = ap.parse_args(argv)
    try:
        legend, pieces = kit.load_kit(args.kit)
        registered = registered_templates(args)
        levels = plan()
        bans = read_bans(os.path.join(args.kit, "bans.txt"))
        for lv in levels:
            lv.banned = bans.get(lv.number, set())
        if args.only:
            wanted = {int(n) for n in args.only.split(",")}
            levels = [lv for lv in levels if lv.number in wanted]
        os.makedirs(args.out, exist_ok=True)  # a new folder for the maps, not a traceback
        written = generate(levels, legend, pieces, registered, args.out)
        write_layouts(os.path.join(args.kit, "layouts.json"), written)
        if args.docs:
            with open(os.path.join(args.kit, "layouts.json"), encoding="utf-8") as f:
                layouts = json.load(f)
            write_plan_docs(os.path.join(ROOT, "docs", "levels.md"),
                            plan_text(legend, pieces, layouts))
    except kit.KitError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    for level, chosen, path in written:
        print(f"{os.path.relpath(path, ROOT)}: {level.theme}, "
              f"{sum(p.width for p in chosen)} columns: " + " ".join(p.name for p in chosen))
    return 0


if __name__ == "__main__":
    sys.exit(main())
