#!/usr/bin/env python3
"""Draws each whole level small, from its map: docs/levels/Level<n>.png and one contact sheet
of all of them, docs/levels/contact_sheet.png, so that the curve shows at a glance.

    render.py [--out DIR] [LEVEL ...]

A tile is drawn 8 pixels a side from its tile set's picture (every fourth pixel); objects are
marks: coins yellow, enemies red (the crawler orange, the cannon grey), the checkpoint blue,
the finish green, the start white, bonus pipes purple, moving platforms light blue with a
line along their way, falling platforms tan, trampolines pink, crumbling blocks rust, diamonds
cyan, floor buttons red and the platforms they drive light blue on a line up their shaft, ropes
a brown line as long as they hang.
Hidden places are drawn see-through; water and ladders are their tiles.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "assetgen"))
import img  # noqa: E402
import tmjmap  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
STEP = 4            # every STEP-th pixel of a 32-pixel tile
CELL = 32 // STEP   # pixels a tile is drawn
SHEET_STEP = 2      # the contact sheet halves the pictures again
MARKS = {"Coin": (250, 210, 40), "Walker": (220, 40, 40), "RedWalker": (255, 90, 120),
         "ShellWalker": (60, 180, 70), "Crawler": (255, 140, 0), "Cannon": (120, 120, 120),
         "Checkpoint": (60, 110, 255), "LevelFinishFlag": (20, 220, 90),
         "PlayerStart": (255, 255, 255), "BonusEnter": (190, 80, 230),
         "BonusExit": (190, 80, 230), "Block_Bonus": (240, 150, 30),
         "DestroyBlock": (160, 90, 40), "SawSmall": (200, 200, 220), "EnemyBee": (255, 230, 0),
         "EnemyFrog": (40, 140, 40),
         # the rest of the cast: creatures in earthy and violet shades, hazards in hot ones
         "EnemyMole": (130, 90, 60), "EnemyBird": (90, 200, 255), "EnemyCactus": (120, 200, 60),
         "EnemySpider": (90, 40, 120), "EnemyShootingPlant": (0, 110, 90),
         "EnemyGravitedToObstacle": (200, 120, 200), "EnemyGhost": (235, 235, 255),
         "EnemyFireball": (255, 70, 0), "FireJet": (255, 110, 40),
         "ElectricBarrier": (80, 255, 255), "FallingBlock": (110, 80, 60),
         "Saw": (170, 170, 190), "RollingStone": (140, 130, 120),
         "PunchingGlove": (230, 30, 90), "Chain": (70, 70, 90), "SpikeBall": (150, 150, 160),
         "SawPath": (250, 250, 255),
         "MovingPlatformHorizontal": (120, 220, 255), "MovingPlatformVertical": (120, 220, 255),
         "Platform_Gravity": (230, 190, 140), "Trampoline": (255, 70, 200),
         "Stand_Destroy_Block": (200, 110, 60), "Diamond": (80, 240, 240),
         "PlatformButton": (255, 60, 60), "PlatformButtonActivated": (120, 220, 255),
         "Rope": (170, 120, 60), "GratingObstacle": (150, 150, 170),
         "Block_Bonus_Hidden": (255, 205, 140)}
PATH_MARK = (60, 150, 200)  # a moving platform's way, a thin line from where it starts
# The bosses, drawn as a big crimson box at their feet (their picture's size, in tiles).
BOSS_MARKS = {"Boss": (4, 4), "EnemyBoss2": (4, 4), "EnemyBoss6": (5, 3.5), "Boss_9": (3, 4)}
BOSS_COLOUR = (200, 0, 60)
OTHER_MARK = (255, 0, 255)

_tiles = {}


def tile_picture(path, columns, index):
    key = (path, index)
    if key not in _tiles:
        if path not in _tiles:
            _tiles[path] = img.read_png(path)
        sheet = _tiles[path]
        tx, ty = (index % columns) * 32, (index // columns) * 32
        px = []
        for y in range(0, 32, STEP):
            px.append([sheet.get(tx + x, ty + y) for x in range(0, 32, STEP)])
        _tiles[key] = px
    return _tiles[key]


def colour(hex_text):
    h = hex_text.lstrip("#")[-6:]
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def blend(under, over, alpha):
    return tuple(int(u + (o - u) * alpha) for u, o in zip(under[:3], over[:3]))


def render(path):
    m = tmjmap.TiledMap.load(path)
    w, h = m.width * CELL, m.height * CELL
    back = colour(m.data.get("backgroundcolor", "#000000")) + (255,)
    out = img.Image(w, h, back)
    sets = sorted(m.tilesets, key=lambda t: t[0])
    for group, layer in m.layers:
        if layer["type"] != "tilelayer" or not layer.get("visible", True):
            continue
        see_through = m.role(layer) == "HiddenPlace"
        data = layer["data"]
        for i, raw in enumerate(data):
            gid = raw & 0x0FFFFFFF
            if not gid:
                continue
            ts = [t for t in sets if t[0] <= gid][-1]
            pic = tile_picture(ts[2], ts[3], gid - ts[0])
            cx, cy = (i % m.width) * CELL, (i // m.width) * CELL
            for y, row in enumerate(pic):
                for x, p in enumerate(row):
                    if p[3] < 128:
                        continue
                    if see_through:
                        p = blend(out.get(cx + x, cy + y), p, 0.45)
                    out.set(cx + x, cy + y, p[:3])
    for group, o in m.objects():
        kind = o.get("type") or o.get("class") or ""
        if not kind:
            continue
        c = MARKS.get(kind, OTHER_MARK)
        x = int(o["x"] / STEP)
        y = int(o["y"] / STEP)
        ow, oh = max(2, int(o.get("width", 0) / STEP)), max(2, int(o.get("height", 0) / STEP))
        if kind == "Coin":
            out.rect(x + 2, y + 2, 4, 4, c)
        elif kind == "LevelFinishFlag":
            out.rect(x + ow // 2 - 1, y, 3, oh, c)
        elif kind == "PlayerStart":
            out.rect(x - 2, y - 6, 4, 6, c)
        elif kind in BOSS_MARKS:
            bw, bh = (int(v * CELL / 2) for v in BOSS_MARKS[kind])  # 2 units a tile
            top = y - bh if kind != "EnemyBoss6" else y - bh // 2  # the swooper: its middle
            out.rect(x - bw // 2, top, bw, bh, BOSS_COLOUR)
        elif kind == "GratingObstacle":
            out.rect(x - CELL // 2, y, CELL, 2 * CELL, c)  # the open gate's bars
        elif o.get("point") or o.get("polyline") or o.get("polygon"):
            out.rect(x - 2, y - 2, 4, 4, c)  # a kind placed by its origin: a mark round it
        elif kind == "Rope":
            props = {p["name"]: p["value"] for p in o.get("properties", [])}
            out.rect(x, y, 1, int(int(props.get("ropeLength", 6)) * 16 / STEP), c)
        else:
            if kind in ("MovingPlatformHorizontal", "MovingPlatformVertical"):
                props = {p["name"]: p["value"] for p in o.get("properties", [])}
                reach = int(float(props.get("distance", 10)) * 16 / STEP)
                if kind == "MovingPlatformHorizontal":
                    out.rect(x, y + oh // 2, ow + reach, 1, PATH_MARK)
                else:
                    out.rect(x + ow // 2, y - reach, 1, reach, PATH_MARK)
            if kind == "PlatformButtonActivated":
                # Its shaft as a line, the platform at the foot where it starts.
                out.rect(x + ow // 2, y, 1, oh, PATH_MARK)
                y, oh = y + oh - 4, 4
            out.rect(x, y, ow, oh, c)
    return out


def halve(picture, k):
    o = img.Image(picture.w // k, picture.h // k)
    for y in range(o.h):
        for x in range(o.w):
            o.set(x, y, picture.get(x * k, y * k))
    return o


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "levels"))
    ap.add_argument("--maps", default=os.path.join(ROOT, "assets", "Levels_Short"))
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    numbers = args.levels or list(range(1, 121))
    small = []
    for n in numbers:
        path = os.path.join(args.maps, f"Level{n}.tmj")
        if not os.path.exists(path):
            print(f"render.py: no {path}", file=sys.stderr)
            return 1
        picture = render(path)
        picture.save(os.path.join(args.out, f"Level{n}.png"))
        small.append((n, halve(picture, SHEET_STEP)))
    if not args.levels:
        gap = 3
        width = max(p.w for _, p in small)
        sheet = img.Image(width, sum(p.h + gap for _, p in small), (24, 24, 28, 255))
        y = 0
        for _, p in small:
            sheet.blit(p, 0, y)
            y += p.h + gap
        sheet.save(os.path.join(args.out, "contact_sheet.png"))
    print(f"render.py: {len(small)} pictures in {os.path.relpath(args.out, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
