"""Theme tile sets: one 16-column grid of 32x32 tiles per theme, the same
layout (index -> shape and collision) in every theme, plus layout.json and a
Tiled tile-set file (.tsj) per theme."""
import json
import math
import os

import pal
from img import Image, Rng, seed_of, paint, ellipse, circle, polygon, rect, line, dilate

T = 32
COLS = 16
INF = 10 ** 6
P = pal.P
OUT = P["outline"]

THEMES = ["Castle_World", "Dungeon_World", "Underwater_World"] + ["World_%d" % i for i in range(1, 13)]

# id, name, collision. The index of a tile is its place in this list.
LAYOUT = [
    ("ground_top", "solid"), ("ground_top_left", "solid"), ("ground_top_right", "solid"),
    ("ground_fill", "solid"), ("ground_left", "solid"), ("ground_right", "solid"),
    ("ground_bottom", "solid"), ("ground_bottom_left", "solid"), ("ground_bottom_right", "solid"),
    ("ground_inner_top_left", "solid"), ("ground_inner_top_right", "solid"),
    ("ground_inner_bottom_left", "solid"), ("ground_inner_bottom_right", "solid"),
    ("ground_pillar_top", "solid"), ("ground_pillar", "solid"), ("ground_single", "solid"),
    # row 1
    ("slope45_up", "slope45_up"), ("slope45_down", "slope45_down"),
    ("slope22_up_low", "slope22_up_low"), ("slope22_up_high", "slope22_up_high"),
    ("slope22_down_high", "slope22_down_high"), ("slope22_down_low", "slope22_down_low"),
    ("ground_fill_alt", "solid"), ("ground_pillar_bottom", "solid"),
    ("ground_ledge", "solid"), ("ground_ledge_left", "solid"), ("ground_ledge_right", "solid"),
    ("ground_back", "none"),
    ("platform_left", "oneway"), ("platform_middle", "oneway"), ("platform_right", "oneway"),
    ("platform_single", "oneway"),
    # row 2
    ("brick", "solid"), ("bonus_block", "solid"), ("bonus_block_empty", "solid"),
    ("hard_block", "solid"), ("crumbling_block", "solid"), ("crumbling_block_cracked", "solid"),
    ("pipe_top_left", "solid"), ("pipe_top_right", "solid"),
    ("pipe_left", "solid"), ("pipe_right", "solid"),
    ("pipe_side_mouth_top", "solid"), ("pipe_side_mouth_bottom", "solid"),
    ("pipe_side_top", "solid"), ("pipe_side_bottom", "solid"),
    ("crate", "solid"), ("ice_block", "solid"),
    # row 3
    ("bridge_left", "oneway"), ("bridge_middle", "oneway"), ("bridge_right", "oneway"),
    ("ladder", "ladder"), ("ladder_top", "ladder"),
    ("grating", "solid"), ("grating_back", "none"), ("chain", "none"),
    ("spikes_up", "spikes"), ("spikes_down", "spikes"), ("spikes_left", "spikes"), ("spikes_right", "spikes"),
    ("water_top", "water"), ("water", "water"), ("lava_top", "lava"), ("lava", "lava"),
    # row 4: decoration
    ("deco_plant", "none"), ("deco_flower", "none"), ("deco_bush_left", "none"),
    ("deco_bush_middle", "none"), ("deco_bush_right", "none"), ("deco_rock", "none"),
    ("deco_sign_arrow", "none"), ("deco_fence", "none"), ("deco_tree_trunk", "none"),
    ("deco_tree_crown_bottom_left", "none"), ("deco_tree_crown_bottom_right", "none"),
    ("deco_window", "none"), ("deco_torch", "none"), ("deco_banner", "none"),
    ("wall_back", "none"), ("wall_back_dark", "none"),
    # row 5
    ("deco_tree_crown_top_left", "none"), ("deco_tree_crown_top_right", "none"),
    ("deco_plant_tall", "none"), ("deco_vine", "none"), ("deco_cloud", "none"),
    ("deco_pebbles", "none"), ("spikes_floor_trap", "spikes"), ("lava_fall", "lava"),
    ("waterfall", "none"), ("deco_skull", "none"), ("deco_arrow_up", "none"),
    ("deco_exit_sign", "none"), ("one_way_thin", "oneway"), ("hard_block_small_top", "solid"),
    ("deco_grass_edge", "none"), ("deco_hanging_moss", "none"),
]
NAMES = [n for n, _ in LAYOUT]
INDEX = {n: i for i, n in enumerate(NAMES)}


def load_themes():
    with open(os.path.join(pal.SRC, "themes.json")) as f:
        d = json.load(f)
    d.pop("_comment", None)
    return d


def C(name):
    return P[name]


class Theme:
    def __init__(self, name, look):
        self.name = name
        self.s = look
        self.top = [C(c) for c in look["top"]]
        self.fill = [C(c) for c in look["fill"]]
        self.brick = [C(c) for c in look["brick"]]
        self.plat = [C(c) for c in look["plat"]]
        self.pipe = [C(c) for c in look["pipe"]]
        self.bush = [C(c) for c in look["bush"]]
        self.rock = [C(c) for c in look["rock"]]
        self.tree = [C(c) for c in look["treeCols"]]
        self.wall = [C(c) for c in look["wall"]]
        self.speck = C(look["speck"])
        self.flower = C(look["flower"])
        self.top_style = look["topStyle"]
        self.fill_style = look["fillStyle"]


# ---------------------------------------------------------------- textures

def _h(x, y, k=0):
    """Hash of a pixel position, periodic over the 32 px tile."""
    x %= T
    y %= T
    v = (x * 374761393 + y * 668265263 + k * 2246822519) & 0xFFFFFFFF
    v = ((v ^ (v >> 13)) * 1274126177) & 0xFFFFFFFF
    return (v ^ (v >> 16)) / 4294967296.0


def fill_color(th, x, y, alt=False):
    d, m, l = th.fill
    st = th.fill_style
    if st == "bricks":
        row = y // 8
        off = 8 if row % 2 else 0
        bx = (x + off) % 16
        if y % 8 == 7 or bx == 15:
            return d
        if y % 8 == 0 or bx == 0:
            return l if _h(x // 16, row, 3) > 0.5 else m
        return m if _h((x + off) // 16, row, 1) > 0.25 or alt else d
    if st == "sandstone":
        band = (y + (2 if (x // 8) % 2 else 0)) // 6
        col = [m, l, m, d][band % 4]
        if _h(x, y, 5) > 0.97:
            return th.speck
        return col
    if st == "cloud":
        if (x - 8) ** 2 + (y - 10) ** 2 < 30 or (x - 24) ** 2 + (y - 26) ** 2 < 30:
            return l
        if (x - 8) ** 2 + (y - 10) ** 2 < 44 or (x - 24) ** 2 + (y - 26) ** 2 < 44:
            return m
        return m if _h(x, y) > 0.2 else l
    if st == "chocolate":
        if x % 16 in (0, 15) or y % 16 in (0, 15):
            return d
        if x % 16 in (1,) or y % 16 in (1,):
            return l
        if _h(x, y, 7) > 0.985:
            return [P["pink2"], P["teal3"], P["yellow1"], P["white"]][int(_h(x, y, 8) * 4)]
        return m
    if st == "magma":
        # dark basalt with glowing cracks
        cx = (x + int(3 * math.sin(y * 0.4))) % 16
        cy = (y + int(3 * math.sin(x * 0.3))) % 16
        if cx == 0 or cy == 0:
            return P["orange1"] if _h(x, y, 2) > 0.3 else P["red1"]
        if cx == 1 or cy == 1:
            return P["red0"]
        return m if _h(x // 2, y // 2, 4) > 0.3 else d
    if st in ("rock", "roots"):
        # irregular stones: distance to a few jittered cell centres
        best = 9e9
        second = 9e9
        bi = 0
        for gx in range(-1, 3):
            for gy in range(-1, 3):
                px = gx * 16 + 4 + int(_h(gx, gy, 11) * 8)
                py = gy * 16 + 4 + int(_h(gx, gy, 12) * 8)
                dd = (x - px) ** 2 + (y - py) ** 2
                if dd < best:
                    second = best
                    best = dd
                    bi = (gx % 2) * 2 + (gy % 2)
                elif dd < second:
                    second = dd
        edge = math.sqrt(second) - math.sqrt(best)
        if st == "roots" and ((x + int(4 * math.sin(y * 0.35 + 1))) % 32 in (9, 10)):
            return P["brown2"] if th.fill[1] != P["brown2"] else P["brown3"]
        if edge < 1.2:
            return d
        if edge < 2.4 and (y % 2 == 0):
            return l if bi % 2 else m
        if _h(x, y, 9) > 0.985:
            return th.speck
        return m if bi != 3 or alt else d
    # dirt
    if _h(x // 2, y // 2, 1) > 0.93:
        return th.speck
    if _h(x // 2, y // 2, 2) > 0.9:
        return d
    if (_h(x // 4, y // 4, 3) > 0.8) and alt:
        return l
    return m


def fringe(th, x):
    """Extra depth of the surface layer under the top edge at column x."""
    st = th.top_style
    x %= T
    if st == "grass":
        return [0, 1, 3, 2, 1, 0, 0, 1, 2, 4, 3, 1, 0, 0, 1, 1, 0, 2, 3, 2, 0, 0, 1, 3, 4, 2, 1, 0, 1, 2, 1, 0][x] + 6
    if st == "moss":
        return [0, 1, 4, 6, 4, 1, 0, 0, 1, 1, 0, 2, 5, 7, 5, 2, 0, 0, 1, 0, 1, 3, 2, 0, 0, 2, 6, 8, 6, 2, 1, 0][x] + 4
    if st == "snow":
        return int(2.5 + 2.5 * math.cos(2 * math.pi * x / 16)) + (4 if 10 <= x <= 14 else 0) + 6
    if st == "sand":
        return 4 + (1 if (x // 4) % 3 == 0 else 0)
    if st == "stone":
        return 7
    if st == "ash":
        return 4 + (1 if x % 7 == 3 else 0)
    if st == "cloud":
        return int(4 + 4 * abs(math.sin(math.pi * (x + 4) / 16))) + 4
    if st == "crystal":
        return 5 + (4 - abs(x % 8 - 4))
    if st == "frosting":
        base = 6
        for cx, ln in ((5, 8), (18, 5), (26, 10)):
            if abs(x - cx) <= 2:
                return base + ln - (1 if abs(x - cx) == 2 else 0)
        return base
    return 6


def top_color(th, x, dt, thick):
    d, m, l = th.top
    st = th.top_style
    if dt >= thick - 1:
        return d
    if st == "stone":
        if x % 16 == 15:
            return d
        return l if dt < 2 else m
    if st == "crystal":
        if (x + int(dt)) % 8 == 0:
            return P["purple4"]
    if st == "cloud":
        return l if dt < thick - 3 else m
    if dt < 2:
        return l
    if st == "grass" and (x * 7 + int(dt)) % 11 == 0:
        return l
    return m


def ground_tile(th, surf=None, left=False, right=False, bottom=False, inner=(), alt=False):
    """A piece of ground. surf(x) gives the height of the top surface (pixels
    from the tile's top) or None when the top is covered by more ground."""
    img = Image(T, T)
    r = 4  # corner rounding
    for y in range(T):
        for x in range(T):
            if surf is not None:
                s = surf(x)
                dt = y - s
                if dt < 0:
                    continue
            else:
                dt = INF
            dl = x if left else INF
            dr = T - 1 - x if right else INF
            db = T - 1 - y if bottom else INF
            # round outer corners
            cut = False
            for (a, b) in ((dl, dt), (dr, dt), (dl, db), (dr, db)):
                if a < r and b < r and (r - a - 0.5) ** 2 + (r - b - 0.5) ** 2 > r * r:
                    cut = True
            if cut:
                continue
            side = min(dl, dr, db)
            edge = min(side, dt)
            if edge < 1:
                img.set(x, y, OUT)
                continue
            if surf is not None:
                thick = fringe(th, x)
                wrap = min(dl, dr)
                if dt < thick or (wrap < 3 and dt < thick + 5):
                    img.set(x, y, top_color(th, x, dt, thick) if wrap >= 2 or dt < 2 else th.top[0])
                    continue
            c = fill_color(th, x, y, alt)
            if side < 3:
                c = th.fill[0]
            img.set(x, y, c)
    for corner in inner:
        # concave corner: a little bit of surface where the air touches diagonally
        cx = 0 if "l" in corner else T - 1
        top = "t" in corner
        for y in range(6):
            for x in range(6):
                px = cx + (x if cx == 0 else -x)
                py = y if top else T - 1 - y
                d = x + y
                if d <= 1:
                    img.set(px, py, OUT)
                elif d <= 5 and top:
                    img.set(px, py, th.top[1] if d <= 3 else th.top[0])
                elif d <= 3:
                    img.set(px, py, th.fill[0])
    return img


def flat(x):
    return 0


# ---------------------------------------------------------------- blocks

def bevel_block(fill3, img=None, x0=0, y0=0, w=T, h=T):
    img = img or Image(T, T)
    d, m, l = fill3
    img.rect(x0, y0, w, h, m)
    img.rect(x0 + 1, y0 + 1, w - 2, 2, l)
    img.rect(x0 + 1, y0 + 1, 2, h - 2, l)
    img.rect(x0 + 1, y0 + h - 3, w - 2, 2, d)
    img.rect(x0 + w - 3, y0 + 1, 2, h - 2, d)
    for i in range(w):
        img.set(x0 + i, y0, OUT)
        img.set(x0 + i, y0 + h - 1, OUT)
    for i in range(h):
        img.set(x0, y0 + i, OUT)
        img.set(x0 + w - 1, y0 + i, OUT)
    return img


def brick_tile(th):
    d, m, l = th.brick
    img = Image(T, T, m)
    for y in range(T):
        row = y // 8
        off = 8 if row % 2 else 0
        for x in range(T):
            bx = (x + off) % 16
            if y % 8 == 7 or bx == 15:
                img.set(x, y, d)
            elif y % 8 == 0 or bx == 0:
                img.set(x, y, l)
    for i in range(T):
        img.set(i, 0, OUT); img.set(i, T - 1, OUT); img.set(0, i, OUT); img.set(T - 1, i, OUT)
    return img


def rivets(img, col, light):
    for (x, y) in ((4, 4), (26, 4), (4, 26), (26, 26)):
        img.rect(x, y, 2, 2, col)
        img.set(x, y, light)


def bonus_tile(th, empty=False):
    if empty:
        img = bevel_block([P["brown0"], P["brown1"], P["brown2"]])
        rivets(img, P["brown0"], P["brown3"])
        return img
    img = bevel_block([P["orange1"], P["yellow1"], P["yellow2"]])
    rivets(img, P["orange0"], P["yellow2"])
    # a bright four-point sparkle emblem in the middle
    star = polygon([(16, 7), (18.5, 13.5), (25, 16), (18.5, 18.5), (16, 25), (13.5, 18.5), (7, 16), (13.5, 13.5)])
    paint(img, star, P["white"], P["orange3"], None, OUT)
    return img


def hard_tile(th):
    img = bevel_block(th.rock)
    d, m, l = th.rock
    img.rect(8, 8, 16, 16, m)
    for i in range(8, 24):
        img.set(i, 8, d); img.set(8, i, d); img.set(i, 23, l); img.set(23, i, l)
    return img


def crumbling_tile(th, cracked=False):
    img = bevel_block(th.plat)
    d, m, l = th.plat
    for x in range(3, 29, 6):
        img.vline(x, 4, 27, d)
    if cracked:
        for m_ in (line(6, 2, 12, 14), line(12, 14, 9, 22), line(12, 14, 20, 18), line(20, 18, 26, 30), line(22, 3, 19, 10)):
            for (x, y) in m_:
                img.set(x, y, OUT)
    return img


def crate_tile(th):
    img = bevel_block([P["brown1"], P["brown2"], P["brown3"]])
    for (x, y) in line(4, 4, 27, 27, 3) | line(27, 4, 4, 27, 3):
        if 2 < x < 29 and 2 < y < 29:
            img.set(x, y, P["brown1"])
    img.rect(3, 14, 26, 4, P["brown3"])
    img.hline(3, 28, 17, P["brown1"])
    return img


def ice_tile(th):
    img = bevel_block([P["blue2"], P["blue3"], P["blue4"]])
    for (x, y) in line(6, 20, 14, 8) | line(12, 26, 24, 10):
        img.set(x, y, P["white"])
    return img


def pipe_tile(th, part):
    d, m, l = th.pipe
    img = Image(T, T)
    # vertical pipe: 2 tiles wide; horizontal: 2 tiles tall
    def vcol(x, xl):  # colour across the pipe (x from the pipe's left edge, of width xl)
        u = x / (xl - 1)
        if u < 0.12:
            return m
        if u < 0.32:
            return l
        if u < 0.7:
            return m
        return d
    if part in ("pipe_top_left", "pipe_top_right", "pipe_left", "pipe_right"):
        lip = part.startswith("pipe_top")
        ox = 0 if part.endswith("left") else -T
        for y in range(T):
            for x in range(T):
                gx = x - ox  # 0..63 across both tiles
                if lip:
                    if y < 14:
                        if gx == 0 or gx == 63 or y == 0 or y == 13:
                            img.set(x, y, OUT)
                        else:
                            img.set(x, y, vcol(gx, 64))
                        continue
                    x0, x1 = 3, 60
                else:
                    x0, x1 = 3, 60
                if x0 <= gx <= x1:
                    if gx in (x0, x1):
                        img.set(x, y, OUT)
                    else:
                        img.set(x, y, vcol(gx - x0, x1 - x0 + 1))
        return img
    # horizontal pipe (coming out of a wall, mouth on the left)
    vert = {"pipe_side_mouth_top": ("top", True), "pipe_side_mouth_bottom": ("bottom", True),
            "pipe_side_top": ("top", False), "pipe_side_bottom": ("bottom", False)}[part]
    oy = 0 if vert[0] == "top" else -T
    for y in range(T):
        for x in range(T):
            gy = y - oy
            if vert[1] and x < 14:
                if gy == 0 or gy == 63 or x == 0 or x == 13:
                    img.set(x, y, OUT)
                else:
                    img.set(x, y, vcol(gy, 64))
                continue
            if 3 <= gy <= 60:
                if gy in (3, 60):
                    img.set(x, y, OUT)
                else:
                    img.set(x, y, vcol(gy - 3, 58))
    return img


# ---------------------------------------------------------------- platforms

def platform_tile(th, kind):
    d, m, l = th.plat
    img = Image(T, T)
    st = th.s["platStyle"]
    x0 = 2 if kind in ("left", "single") else 0
    x1 = 29 if kind in ("right", "single") else 31
    h = 12
    for y in range(h):
        for x in range(x0, x1 + 1):
            if y == 0 or y == h - 1 or x == x0 and kind in ("left", "single") or x == x1 and kind in ("right", "single"):
                img.set(x, y, OUT)
            elif y < 3:
                img.set(x, y, l)
            elif y > h - 4:
                img.set(x, y, d)
            else:
                img.set(x, y, m)
    if st in ("wood", "log", "wafer"):
        for x in range(x0, x1 + 1):
            if x % 16 == 15:
                img.vline(x, 1, h - 2, d)
        if st == "log":
            for x in range(x0 + 2, x1, 5):
                img.set(x, 5, d)
        if st == "wafer":
            for x in range(x0 + 1, x1, 4):
                img.vline(x, 3, h - 3, d)
        # support struts under the planks
        if kind in ("left", "single"):
            for (x, y) in line(6, h, 6, h + 6, 2):
                img.set(x, y, d)
            img.set(5, h + 7, OUT); img.set(6, h + 7, OUT)
        if kind in ("right", "single"):
            for (x, y) in line(25, h, 25, h + 6, 2):
                img.set(x, y, d)
            img.set(25, h + 7, OUT); img.set(26, h + 7, OUT)
    elif st == "cloud":
        img = Image(T, T)
        m_ = set()
        for cx in range(4 if kind in ("left", "single") else -4, 32 if kind in ("right", "single") else 40, 8):
            m_ |= circle(cx + 4, 7, 6)
        m_ = {(x, y) for (x, y) in m_ if 0 <= x < T and y >= 0 and (x0 <= x <= x1)}
        paint(img, m_, P["white"], P["grey4"], None, OUT)
        for x in range(T):
            if img.alpha(x, 0):
                img.set(x, 0, OUT)
    elif st == "coral":
        for x in range(x0 + 2, x1, 6):
            img.set(x, 4, P["pink2"]); img.set(x + 1, 5, P["pink2"])
    elif st == "ice":
        for x in range(x0 + 3, x1, 9):
            img.set(x, 2, P["white"]); img.set(x + 1, 2, P["white"])
        for x in range(x0 + 4, x1, 7):
            for yy in range(h, h + 3 + (x % 3)):
                img.set(x, yy, l)
            img.set(x, h + 3 + (x % 3), OUT)
    return img


def thin_platform(th):
    img = Image(T, T)
    d, m, l = th.plat
    img.rect(0, 0, T, 6, m)
    img.hline(0, 31, 0, OUT)
    img.hline(0, 31, 5, OUT)
    img.hline(0, 31, 1, l)
    return img


def bridge_tile(th, kind):
    img = Image(T, T)
    plank = [P["brown1"], P["brown2"], P["brown3"]]
    for i in range(4):
        x0 = i * 8
        for y in range(2, 10):
            for x in range(x0, x0 + 7):
                c = plank[1]
                if y == 2 or y == 9 or x == x0 or x == x0 + 6:
                    c = OUT
                elif y == 3:
                    c = plank[2]
                elif y == 8:
                    c = plank[0]
                img.set(x, y, c)
    rope = P["sand1"]
    img.hline(0, 31, 5, rope)
    if kind != "middle":
        px = 2 if kind == "left" else 26
        paint(img, rect(px, 0, 4, 24), P["brown2"], P["brown1"], P["brown3"], OUT)
    return img


def ladder_tile(th, top=False):
    img = Image(T, T)
    wood = [P["brown1"], P["brown2"], P["brown3"]] if th.name != "Castle_World" else [P["grey1"], P["grey2"], P["grey3"]]
    rails = rect(6, 0 if not top else 4, 3, T if not top else T - 4) | rect(23, 0 if not top else 4, 3, T if not top else T - 4)
    rungs = set()
    for y in (6, 14, 22, 30):
        rungs |= rect(9, y, 14, 3)
    paint(img, rungs, wood[1], wood[0], wood[2], OUT)
    paint(img, rails, wood[1], wood[0], wood[2], OUT)
    if top:
        img.hline(5, 9, 3, OUT)
        img.hline(22, 26, 3, OUT)
    return img


def grating_tile(th, back=False):
    img = Image(T, T)
    metal = [P["grey0"], P["grey2"], P["grey3"]] if not back else [P["outline"], P["grey0"], P["grey1"]]
    bars = set()
    for x in (2, 10, 18, 26):
        bars |= rect(x, 0, 4, T)
    hbar = rect(0, 3, T, 3) | rect(0, 19, T, 3)
    paint(img, hbar, metal[1], metal[0], metal[2], OUT if not back else None)
    paint(img, bars, metal[1], metal[0], metal[2], OUT if not back else None)
    return img


def chain_tile(th):
    img = Image(T, T)
    col = [P["grey1"], P["grey2"], P["grey4"]]
    for y0 in (0, 16):
        ring = ellipse(16, y0 + 8, 4, 7) - ellipse(16, y0 + 8, 2, 5)
        paint(img, ring, col[1], col[0], col[2], OUT)
    return img


def spikes_tile(th):
    img = Image(T, T)
    metal = [P["grey1"], P["grey3"], P["white"]]
    base = rect(0, 24, T, 8)
    paint(img, base, P["grey1"], P["grey0"], P["grey2"], OUT)
    for i in range(4):
        x0 = i * 8
        tri = polygon([(x0 + 0.5, 25), (x0 + 4, 8), (x0 + 7.5, 25)])
        paint(img, tri, metal[1], metal[0], metal[2], OUT)
    return img


def floor_trap_tile(th):
    img = spikes_tile(th)
    img2 = Image(T, T)
    # retracted spikes poking out of a metal floor plate
    paint(img2, rect(0, 14, T, 18), P["grey1"], P["grey0"], P["grey2"], OUT)
    for i in range(4):
        x0 = i * 8 + 1
        tri = polygon([(x0 + 1, 15), (x0 + 3, 7), (x0 + 5, 15)])
        paint(img2, tri, P["grey3"], P["grey1"], P["white"], OUT)
    for x in range(3, 32, 8):
        img2.rect(x, 22, 2, 2, P["grey0"])
    return img2


def liquid_tile(th, kind, top):
    img = Image(T, T)
    if kind == "water":
        d, m, l = P["blue1"], P["blue2"], P["blue3"]
        a = 190
    else:
        d, m, l = P["red1"], P["orange1"], P["orange2"]
        a = 255
    for y in range(T):
        for x in range(T):
            if top:
                s = 6 + 2 * math.sin(2 * math.pi * x / 16)
                if y < s - 0.5:
                    continue
                if y < s + 1:
                    c = P["white"] if kind == "water" else P["yellow2"]
                elif y < s + 3:
                    c = l
                else:
                    c = m
            else:
                c = m
                if ((x + 2 * y) % 32) in (0, 1) and (y // 8) % 2 == 0:
                    c = l
                if kind == "lava" and _h(x // 3, y // 3, 13) > 0.9:
                    c = P["orange3"]
                if kind == "lava" and _h(x // 4, y // 4, 14) > 0.85:
                    c = d
            col = (c[0], c[1], c[2], a)
            img.set(x, y, col)
    if kind == "lava" and top:
        for cx, cy in ((9, 16), (23, 22)):
            paint(img, circle(cx, cy, 2.5), P["orange2"], None, P["yellow2"], P["red1"])
    return img


def fall_tile(th, kind):
    img = Image(T, T)
    cols = ([P["blue2"], P["blue3"], P["white"]], 200) if kind == "water" else ([P["orange1"], P["orange2"], P["yellow2"]], 255)
    (d, m, l), a = cols
    for y in range(T):
        for x in range(4, 28):
            c = m
            if (x + y // 2) % 7 == 0:
                c = l
            if x in (4, 27):
                c = d
            img.set(x, y, (c[0], c[1], c[2], a))
    return img


# ---------------------------------------------------------------- decoration

def deco_plant(th, tall=False):
    img = Image(T, T)
    st = th.s["plant"]
    g = th.bush
    if st in ("grass", "fern", "snowshrub", "deadbush", "cloudpuff"):
        blades = set()
        hgt = 22 if tall else 12
        for i, (x, lean) in enumerate(((9, -3), (13, -1), (16, 1), (19, 2), (23, 4))):
            hh = hgt - (i % 2) * 4
            blades |= line(x, 31, x + lean, 31 - hh, 2)
        if st == "cloudpuff":
            blades = circle(12, 26, 5) | circle(20, 25, 6) | circle(16, 22, 5)
            paint(img, blades, P["white"], P["grey4"], None, OUT)
            return img
        if st == "deadbush":
            blades = line(16, 31, 16, 18, 2) | line(16, 24, 10, 16) | line(16, 22, 23, 14) | line(11, 17, 8, 14)
            paint(img, blades, P["grey1"], P["grey0"], P["grey2"], OUT)
            return img
        col = g
        paint(img, blades, col[2], col[1], None, OUT)
        if st == "snowshrub":
            for (x, y) in ((8, 22), (15, 18), (22, 20)):
                paint(img, circle(x, y, 2), P["white"], None, None, None)
        return img
    if st == "cactus":
        h0 = 10 if tall else 20
        body = rect(13, h0, 7, 32 - h0)
        arm = rect(7, h0 + 6, 4, 6) | rect(7, h0 + 10, 8, 3) | rect(22, h0 + 3, 4, 7) | rect(18, h0 + 8, 8, 3)
        paint(img, body | arm, P["green2"], P["green1"], P["green3"], OUT)
        for y in range(h0 + 2, 30, 4):
            img.set(16, y, P["green4"])
        paint(img, circle(16.5, h0 - 0.5, 2), P["pink2"], None, P["pink3"], OUT)
        return img
    if st == "mushroom":
        stem = rect(13, 22 if not tall else 14, 6, 10 if not tall else 18)
        cap = ellipse(16, 22 if not tall else 14, 10 if tall else 8, 6 if tall else 5)
        cap = {(x, y) for (x, y) in cap if y <= (22 if not tall else 14)}
        paint(img, stem, P["sand2"], P["sand1"], P["sand3"], OUT)
        capc = [P["red1"], P["red2"], P["red3"]] if th.name != "Dungeon_World" else [P["teal1"], P["teal2"], P["teal3"]]
        paint(img, cap, capc[1], capc[0], capc[2], OUT)
        yy = 19 if not tall else 10
        for x in (11, 17, 20):
            img.rect(x, yy, 2, 2, P["white"])
        return img
    if st == "seaweed":
        w = set()
        for i, x in enumerate((11, 18)):
            hh = 26 if tall or i else 18
            for y in range(32 - hh, 32):
                xx = x + int(2.5 * math.sin(y * 0.45 + i))
                w |= rect(xx, y, 3, 1)
        paint(img, w, P["green2"], P["green1"], P["green3"], OUT)
        return img
    if st == "glowflower":
        stem = line(16, 31, 16, 16 if not tall else 6, 2)
        paint(img, stem, P["teal2"], P["teal1"], None, OUT)
        y = 14 if not tall else 5
        paint(img, circle(16, y, 4), P["yellow2"], P["yellow1"], P["white"], OUT)
        return img
    if st == "chain":
        c = chain_tile(th)
        return c
    if st == "shell":
        sh = {(x, y) for (x, y) in ellipse(16, 30, 9, 8) if y <= 30}
        paint(img, sh, P["pink3"], P["pink2"], P["white"], OUT)
        for x in (12, 16, 20):
            for (px, py) in line(16, 30, x, 23):
                img.set(px, py, P["pink1"])
        return img
    if st == "crystal":
        cr = polygon([(10, 31), (12, 18), (15, 14), (17, 31)]) | polygon([(16, 31), (19, 10 if tall else 20), (22, 8 if tall else 18), (24, 31)])
        paint(img, cr, P["teal2"], P["teal1"], P["teal3"], OUT)
        return img
    if st == "candycane":
        cane = line(18, 31, 18, 12, 4) | line(18, 12, 15, 8, 4) | line(15, 8, 11, 10, 4) | line(11, 10, 10, 14, 4)
        paint(img, cane, P["white"], P["grey4"], None, OUT)
        for (x, y) in cane:
            if (x + y) % 6 < 2 and img.get(x, y) != OUT:
                img.set(x, y, P["red2"])
        return img
    return img


def deco_flower(th):
    img = Image(T, T)
    stem = line(16, 31, 16, 20, 2)
    paint(img, stem, P["green2"], P["green1"], None, OUT)
    leaf = ellipse(20, 26, 3, 1.5)
    paint(img, leaf, P["green3"], P["green2"], None, OUT)
    petals = circle(13, 17, 3) | circle(19, 17, 3) | circle(16, 14, 3) | circle(16, 20, 3)
    paint(img, petals, th.flower, None, P["white"], OUT)
    paint(img, circle(16, 17, 2), P["yellow1"], P["orange1"], None, None)
    return img


def deco_bush(th, part):
    img = Image(T, T)
    d, m, l = th.bush
    m_ = set()
    if part == "left":
        m_ = circle(26, 22, 10) | circle(34, 16, 12) | rect(16, 22, 16, 10)
    elif part == "middle":
        m_ = circle(8, 16, 12) | circle(24, 14, 12) | rect(0, 20, 32, 12)
    else:
        m_ = circle(6, 22, 10) | circle(-2, 16, 12) | rect(0, 22, 16, 10)
    m_ = {(x, y) for (x, y) in m_ if 0 <= x < T and 0 <= y < T}
    paint(img, m_, m, d, l, OUT)
    for x in range(T):
        if img.alpha(x, 31):
            img.set(x, 31, OUT)
    # highlight blobs
    for (x, y) in ((10, 12), (22, 10), (6, 20)):
        if img.get(x, y) == m:
            img.rect(x, y, 3, 2, l)
    # outline only between tiles at the ground, not at shared edges
    if part != "right":
        for y in range(T):
            if img.get(T - 1, y) == OUT and img.get(T - 2, y) != OUT:
                img.set(T - 1, y, m)
    if part != "left":
        for y in range(T):
            if img.get(0, y) == OUT and img.get(1, y) != OUT:
                img.set(0, y, m)
    return img


def deco_rock(th):
    img = Image(T, T)
    r = {(x, y) for (x, y) in ellipse(16, 28, 11, 9) if y <= 30}
    paint(img, r, th.rock[1], th.rock[0], th.rock[2], OUT)
    paint(img, ellipse(24, 29, 5, 4) - r, th.rock[1], th.rock[0], th.rock[2], OUT)
    return img


def deco_sign(th, up=False, exit_=False):
    img = Image(T, T)
    wood = [P["brown1"], P["brown2"], P["brown3"]]
    paint(img, rect(14, 16, 4, 16), wood[1], wood[0], wood[2], OUT)
    board = rect(4, 6, 24, 12)
    paint(img, board, wood[2], wood[1], P["brown4"], OUT)
    col = OUT
    if exit_:
        # a little door
        paint(img, rect(13, 8, 6, 8), P["green2"], P["green1"], None, OUT)
        return img
    if up:
        for (x, y) in polygon([(16, 7), (21, 12), (18, 12), (18, 16), (14, 16), (14, 12), (11, 12)]):
            img.set(x, y, col)
    else:
        for (x, y) in polygon([(8, 10), (18, 10), (18, 8), (24, 12), (18, 16), (18, 14), (8, 14)]):
            img.set(x, y, col)
    return img


def deco_fence(th):
    img = Image(T, T)
    wood = [P["brown1"], P["brown2"], P["brown3"]] if th.name not in ("World_3", "World_8") else [P["grey2"], P["grey3"], P["white"]]
    rails = rect(0, 14, T, 3) | rect(0, 24, T, 3)
    paint(img, rails, wood[1], wood[0], wood[2], OUT)
    for x in (4, 20):
        post = rect(x, 8, 6, 24) | polygon([(x, 8), (x + 3, 4.5), (x + 6, 8)])
        paint(img, post, wood[1], wood[0], wood[2], OUT)
    return img


def tree_parts(th):
    """Returns the six tree tiles: trunk, crown bottom L/R, crown top L/R."""
    big = Image(64, 96)
    st = th.s["tree"]
    d, m, l = th.tree
    bark = [P["brown0"], P["brown1"], P["brown2"]]
    if st in ("round", "balloon", "lollipop"):
        trunk = rect(26, 58, 12, 38)
        if st == "lollipop":
            trunk = rect(29, 50, 6, 46)
            bark = [P["grey4"], P["white"], P["white"]]
        if st == "balloon":
            trunk = line(32, 95, 32, 50, 1)
            bark = [P["grey2"], P["grey3"], P["grey4"]]
        paint(big, trunk, bark[1], bark[0], bark[2], OUT)
        crown = circle(32, 34, 24) if st != "balloon" else ellipse(32, 30, 20, 24)
        crown = {(x, y) for (x, y) in crown if 0 <= x < 64 and 0 <= y < 64}
        paint(big, crown, m, d, l, OUT)
        if st == "lollipop":
            for (x, y) in crown:
                a = math.atan2(y - 34, x - 32) + math.hypot(x - 32, y - 34) * 0.18
                if int(a / (math.pi / 3)) % 2 == 0 and big.get(x, y) != OUT:
                    big.set(x, y, P["white"])
        elif st == "round":
            for (cx, cy, r) in ((20, 24, 5), (38, 18, 4), (44, 36, 5), (26, 44, 4)):
                for (x, y) in circle(cx, cy, r):
                    if big.get(x, y) == m:
                        big.set(x, y, l)
                for (x, y) in circle(cx + 1, cy + r, r - 1):
                    if big.get(x, y) == m and (x, y) not in circle(cx, cy, r):
                        big.set(x, y, d)
        else:
            for (x, y) in ellipse(24, 18, 5, 8):
                if big.get(x, y) == m:
                    big.set(x, y, l)
    elif st == "pine":
        paint(big, rect(27, 76, 10, 20), bark[1], bark[0], bark[2], OUT)
        tiers = set()
        for i, (y0, w) in enumerate(((4, 10), (22, 18), (42, 26), (58, 30))):
            tiers |= polygon([(32, y0), (32 + w, y0 + 22), (32 - w, y0 + 22)])
        tiers = {(x, y) for (x, y) in tiers if 0 <= x < 64}
        paint(big, tiers, m, d, l, OUT)
        if th.name == "World_3":
            for (y0, w) in ((4, 10), (22, 18), (42, 26), (58, 30)):
                for (x, y) in polygon([(32, y0 + 1), (32 + w * 0.45, y0 + 10), (32 - w * 0.45, y0 + 10)]):
                    if big.get(x, y) != OUT:
                        big.set(x, y, P["white"])
    elif st == "palm":
        trunk = set()
        for y in range(30, 96):
            xx = 32 + int(6 * math.sin((96 - y) / 40.0)) - 3
            trunk |= rect(xx, y, 7, 1)
        paint(big, trunk, P["brown2"], P["brown1"], P["brown3"], OUT)
        for y in range(34, 96, 6):
            xx = 32 + int(6 * math.sin((96 - y) / 40.0)) - 3
            big.hline(xx + 1, xx + 5, y, P["brown1"])
        fronds = set()
        for ang in (-2.6, -2.0, -1.2, -0.5, 0.2, 0.9, 1.6):
            for t in range(0, 28):
                fx = 34 + math.cos(ang - 1.5) * t
                fy = 30 + math.sin(ang - 1.5) * t * 0.6 + (t * t) / 40.0
                fronds |= ellipse(fx, fy, 3 - t / 14.0, 2)
        fronds = {(x, y) for (x, y) in fronds if 0 <= x < 64 and 0 <= y < 96}
        paint(big, fronds, m, d, l, OUT)
        paint(big, circle(30, 32, 3) | circle(36, 33, 3), P["brown1"], P["brown0"], P["brown2"], OUT)
    elif st in ("dead", "stalagmite", "pillar", "coral", "crystal"):
        if st == "pillar":
            col = rect(20, 16, 24, 80)
            paint(big, col, m, d, l, OUT)
            paint(big, rect(16, 8, 32, 10), l, m, P["white"], OUT)
            paint(big, rect(16, 86, 32, 10), m, d, l, OUT)
            for x in (26, 32, 38):
                big.vline(x, 20, 84, d)
        elif st == "stalagmite":
            sm = polygon([(18, 95), (30, 8), (34, 8), (46, 95)])
            paint(big, sm, m, d, l, OUT)
            for y in range(20, 90, 12):
                big.hline(26, 38, y, d)
        elif st == "crystal":
            cr = polygon([(14, 95), (20, 30), (28, 18), (34, 95)]) | polygon([(28, 95), (36, 10), (44, 2), (50, 95)])
            paint(big, cr, m, d, l, OUT)
            for (x, y) in line(38, 14, 40, 90):
                big.set(x, y, P["white"])
        elif st == "coral":
            br = line(32, 95, 32, 40, 6) | line(32, 60, 16, 40, 5) | line(16, 40, 14, 22, 4) | line(32, 55, 48, 34, 5) | line(48, 34, 50, 16, 4) | line(32, 42, 30, 20, 4)
            paint(big, br, m, d, l, OUT)
        else:  # dead tree
            br = line(32, 95, 32, 36, 7) | line(32, 56, 14, 36, 4) | line(14, 36, 10, 24, 3) | line(32, 50, 50, 30, 4) | line(50, 30, 54, 20, 3) | line(32, 38, 26, 18, 3)
            paint(big, br, m, d, l, OUT)
    parts = {
        "deco_tree_crown_top_left": big.sub(16, 0, 32, 32),
        "deco_tree_crown_top_right": big.sub(48, 0, 32, 32),
        "deco_tree_crown_bottom_left": big.sub(16, 32, 32, 32),
        "deco_tree_crown_bottom_right": big.sub(48, 32, 32, 32),
        "deco_tree_trunk": big.sub(16, 64, 32, 32),
    }
    # the crown is two tiles wide centred on the trunk: re-cut around x=32
    parts["deco_tree_crown_top_left"] = big.sub(0, 0, 32, 32)
    parts["deco_tree_crown_top_right"] = big.sub(32, 0, 32, 32)
    parts["deco_tree_crown_bottom_left"] = big.sub(0, 32, 32, 32)
    parts["deco_tree_crown_bottom_right"] = big.sub(32, 32, 32, 32)
    parts["deco_tree_trunk"] = big.sub(16, 64, 32, 32)
    return parts


def deco_window(th):
    img = Image(T, T)
    frame = rect(6, 4, 20, 26) | ellipse(16, 10, 10, 8)
    frame = {(x, y) for (x, y) in frame if y < 30}
    paint(img, frame, th.rock[1], th.rock[0], th.rock[2], OUT)
    glass = {(x, y) for (x, y) in (rect(9, 9, 14, 18) | ellipse(16, 11, 7, 6)) if y < 27}
    paint(img, glass, P["night1"], P["night0"], None, OUT)
    img.vline(16, 6, 26, OUT)
    img.hline(9, 22, 17, OUT)
    img.set(12, 12, P["blue3"]); img.set(13, 11, P["blue3"])
    return img


def deco_torch(th):
    img = Image(T, T)
    paint(img, rect(14, 14, 4, 14), P["brown2"], P["brown1"], P["brown3"], OUT)
    paint(img, rect(11, 13, 10, 4), P["grey2"], P["grey1"], P["grey3"], OUT)
    flame = polygon([(16, 2), (21, 9), (19, 13), (13, 13), (11, 9)])
    paint(img, flame, P["orange2"], P["red2"], P["yellow2"], OUT)
    paint(img, polygon([(16, 6), (18, 10), (16, 12), (14, 10)]), P["yellow2"], None, P["white"], None)
    return img


def deco_banner(th):
    img = Image(T, T)
    paint(img, rect(4, 1, 24, 3), P["brown2"], P["brown1"], P["brown3"], OUT)
    cloth = polygon([(7, 4), (25, 4), (25, 28), (16, 22), (7, 28)])
    col = th.brick
    paint(img, cloth, col[1], col[0], col[2], OUT)
    emb = polygon([(16, 8), (19, 12), (16, 16), (13, 12)])
    paint(img, emb, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    return img


def wall_tile(th, dark=False):
    a, b = th.wall
    img = Image(T, T, b if not dark else a)
    for y in range(T):
        for x in range(T):
            row = y // 8
            off = 8 if row % 2 else 0
            if y % 8 == 7 or (x + off) % 16 == 15:
                img.set(x, y, a if not dark else OUT)
    return img


def deco_vine(th):
    img = Image(T, T)
    v = set()
    for y in range(T):
        v |= rect(15 + int(2 * math.sin(y * 2 * math.pi / 32)), y, 3, 1)
    paint(img, v, th.bush[1], th.bush[0], th.bush[2], OUT)
    for y in (6, 20):
        leaf = ellipse(11 if y == 6 else 21, y, 3.5, 2)
        paint(img, leaf, th.bush[2], th.bush[1], None, OUT)
    return img


def deco_hanging_moss(th):
    img = Image(T, T)
    m_ = set()
    for x in range(T):
        ln = 4 + int(6 * abs(math.sin(x * 0.7))) + (6 if x % 9 == 4 else 0)
        m_ |= rect(x, 0, 1, ln)
    paint(img, m_, th.bush[1], th.bush[0], th.bush[2], OUT)
    return img


def deco_cloud(th):
    img = Image(T, T)
    m_ = circle(10, 20, 7) | circle(19, 16, 9) | circle(25, 22, 6) | rect(6, 20, 22, 8)
    m_ = {(x, y) for (x, y) in m_ if 0 < x < 31 and 0 < y < 30}
    paint(img, m_, P["white"], P["grey4"], None, OUT)
    return img


def deco_pebbles(th):
    img = Image(T, T)
    for (cx, cy, r) in ((8, 29, 3), (15, 30, 2), (22, 29, 3.5), (27, 30, 2)):
        paint(img, {(x, y) for (x, y) in circle(cx, cy, r) if y <= 30}, th.rock[2], th.rock[1], None, OUT)
    return img


def deco_skull(th):
    img = Image(T, T)
    head = circle(16, 22, 7) | rect(12, 25, 8, 5)
    paint(img, head, P["grey4"], P["grey3"], P["white"], OUT)
    img.rect(12, 21, 3, 3, OUT)
    img.rect(18, 21, 3, 3, OUT)
    img.set(16, 25, OUT)
    for x in (13, 15, 17, 19):
        img.set(x, 28, OUT)
    return img


def grass_edge(th):
    img = Image(T, T)
    m_ = set()
    for x in range(0, T, 3):
        hh = 3 + (x * 5) % 4
        m_ |= rect(x, 32 - hh, 2, hh)
    paint(img, m_, th.top[2], th.top[1], None, None)
    return img


def small_top_block(th):
    img = Image(T, T)
    bevel_block(th.rock, img, 0, 0, T, 16)
    return img


# ---------------------------------------------------------------- assembly

def make_tiles(th):
    tiles = {}
    tiles["ground_top"] = ground_tile(th, flat)
    tiles["ground_top_left"] = ground_tile(th, flat, left=True)
    tiles["ground_top_right"] = ground_tile(th, flat, right=True)
    tiles["ground_fill"] = ground_tile(th)
    tiles["ground_left"] = ground_tile(th, left=True)
    tiles["ground_right"] = ground_tile(th, right=True)
    tiles["ground_bottom"] = ground_tile(th, bottom=True)
    tiles["ground_bottom_left"] = ground_tile(th, left=True, bottom=True)
    tiles["ground_bottom_right"] = ground_tile(th, right=True, bottom=True)
    tiles["ground_inner_top_left"] = ground_tile(th, inner=("tl",))
    tiles["ground_inner_top_right"] = ground_tile(th, inner=("tr",))
    tiles["ground_inner_bottom_left"] = ground_tile(th, inner=("bl",))
    tiles["ground_inner_bottom_right"] = ground_tile(th, inner=("br",))
    tiles["ground_pillar_top"] = ground_tile(th, flat, left=True, right=True)
    tiles["ground_pillar"] = ground_tile(th, left=True, right=True)
    tiles["ground_single"] = ground_tile(th, flat, left=True, right=True, bottom=True)
    tiles["slope45_up"] = ground_tile(th, lambda x: T - 1 - x)
    tiles["slope45_down"] = ground_tile(th, lambda x: x)
    tiles["slope22_up_low"] = ground_tile(th, lambda x: T - 1 - x / 2.0)
    tiles["slope22_up_high"] = ground_tile(th, lambda x: T / 2.0 - 1 - x / 2.0)
    tiles["slope22_down_high"] = ground_tile(th, lambda x: x / 2.0)
    tiles["slope22_down_low"] = ground_tile(th, lambda x: T / 2.0 + x / 2.0)
    tiles["ground_fill_alt"] = ground_tile(th, alt=True)
    tiles["ground_pillar_bottom"] = ground_tile(th, left=True, right=True, bottom=True)
    tiles["ground_ledge"] = ground_tile(th, flat, bottom=True)
    tiles["ground_ledge_left"] = ground_tile(th, flat, left=True, bottom=True)
    tiles["ground_ledge_right"] = ground_tile(th, flat, right=True, bottom=True)
    back = ground_tile(th)
    for y in range(T):
        for x in range(T):
            c = back.get(x, y)
            # darker copy for caves and the space behind the ground
            back.set(x, y, th.fill[0] if c != th.fill[0] and (x + y) % 2 == 0 else (OUT if c == th.fill[0] else th.fill[0]))
    tiles["ground_back"] = back
    for k in ("left", "middle", "right", "single"):
        tiles["platform_" + k] = platform_tile(th, k)
    tiles["brick"] = brick_tile(th)
    tiles["bonus_block"] = bonus_tile(th)
    tiles["bonus_block_empty"] = bonus_tile(th, True)
    tiles["hard_block"] = hard_tile(th)
    tiles["crumbling_block"] = crumbling_tile(th)
    tiles["crumbling_block_cracked"] = crumbling_tile(th, True)
    for k in ("pipe_top_left", "pipe_top_right", "pipe_left", "pipe_right", "pipe_side_mouth_top",
              "pipe_side_mouth_bottom", "pipe_side_top", "pipe_side_bottom"):
        tiles[k] = pipe_tile(th, k)
    tiles["crate"] = crate_tile(th)
    tiles["ice_block"] = ice_tile(th)
    for k in ("left", "middle", "right"):
        tiles["bridge_" + k] = bridge_tile(th, k)
    tiles["ladder"] = ladder_tile(th)
    tiles["ladder_top"] = ladder_tile(th, True)
    tiles["grating"] = grating_tile(th)
    tiles["grating_back"] = grating_tile(th, True)
    tiles["chain"] = chain_tile(th)
    sp = spikes_tile(th)
    tiles["spikes_up"] = sp
    tiles["spikes_down"] = sp.flipped_v()
    tiles["spikes_right"] = sp.rotated90(1)
    tiles["spikes_left"] = sp.rotated90(3)
    tiles["water_top"] = liquid_tile(th, "water", True)
    tiles["water"] = liquid_tile(th, "water", False)
    tiles["lava_top"] = liquid_tile(th, "lava", True)
    tiles["lava"] = liquid_tile(th, "lava", False)
    tiles["deco_plant"] = deco_plant(th)
    tiles["deco_plant_tall"] = deco_plant(th, True)
    tiles["deco_flower"] = deco_flower(th)
    for k in ("left", "middle", "right"):
        tiles["deco_bush_" + k] = deco_bush(th, k)
    tiles["deco_rock"] = deco_rock(th)
    tiles["deco_sign_arrow"] = deco_sign(th)
    tiles["deco_arrow_up"] = deco_sign(th, up=True)
    tiles["deco_exit_sign"] = deco_sign(th, exit_=True)
    tiles["deco_fence"] = deco_fence(th)
    tiles.update(tree_parts(th))
    tiles["deco_window"] = deco_window(th)
    tiles["deco_torch"] = deco_torch(th)
    tiles["deco_banner"] = deco_banner(th)
    tiles["wall_back"] = wall_tile(th)
    tiles["wall_back_dark"] = wall_tile(th, True)
    tiles["deco_vine"] = deco_vine(th)
    tiles["deco_cloud"] = deco_cloud(th)
    tiles["deco_pebbles"] = deco_pebbles(th)
    tiles["spikes_floor_trap"] = floor_trap_tile(th)
    tiles["lava_fall"] = fall_tile(th, "lava")
    tiles["waterfall"] = fall_tile(th, "water")
    tiles["deco_skull"] = deco_skull(th)
    tiles["one_way_thin"] = thin_platform(th)
    tiles["hard_block_small_top"] = small_top_block(th)
    tiles["deco_grass_edge"] = grass_edge(th)
    tiles["deco_hanging_moss"] = deco_hanging_moss(th)
    missing = [n for n in NAMES if n not in tiles]
    assert not missing, missing
    return tiles


def sheet_image(tiles):
    rows = (len(NAMES) + COLS - 1) // COLS
    img = Image(COLS * T, rows * T)
    for i, n in enumerate(NAMES):
        img.blit(tiles[n], (i % COLS) * T, (i // COLS) * T)
    return img


def write_layout(outdir):
    layout = {"tileWidth": T, "tileHeight": T, "columns": COLS,
              "tiles": [{"id": i, "name": n, "collision": c} for i, (n, c) in enumerate(LAYOUT)]}
    with open(os.path.join(outdir, "layout.json"), "w") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


def write_tsj(outdir, theme, img):
    rows = img.h // T
    d = {"type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": theme,
         "image": theme + ".png", "imagewidth": img.w, "imageheight": img.h,
         "tilewidth": T, "tileheight": T, "columns": COLS, "tilecount": COLS * rows,
         "margin": 0, "spacing": 0,
         "tiles": [{"id": i, "type": n, "properties": [{"name": "collision", "type": "string", "value": c},
                                                      {"name": "name", "type": "string", "value": n}]}
                   for i, (n, c) in enumerate(LAYOUT)]}
    with open(os.path.join(outdir, theme + ".tsj"), "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


def build_theme(args):
    theme, look, outdir = args
    th = Theme(theme, look)
    tiles = make_tiles(th)
    img = sheet_image(tiles)
    img.save(os.path.join(outdir, theme + ".png"))
    write_tsj(outdir, theme, img)
    return theme


def build(outdir, pool=None):
    os.makedirs(outdir, exist_ok=True)
    themes = load_themes()
    write_layout(outdir)
    jobs = [(t, themes[t], outdir) for t in THEMES]
    if pool:
        list(pool.map(build_theme, jobs))
    else:
        for j in jobs:
            build_theme(j)
