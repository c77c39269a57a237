"""Items, blocks, devices (with platforms) and effects sprite groups."""
import math

import pal
import tiles
from img import Image, paint, paint_flat, ellipse, circle, polygon, rect, line, dilate, Rng
from atlas import Sprite

P = pal.P
OUT = P["outline"]
CENTER = (0.5, 0.5)
BOTTOM = (0.5, 0.0)


def ramp3(a, b, c):
    return [P[a], P[b], P[c]]


GOLD = ramp3("orange1", "yellow1", "yellow2")


# ------------------------------------------------------------------ items

def coin_frames(n=6, size=20):
    out = []
    for i in range(n):
        img = Image(size, size)
        w = abs(math.cos(math.pi * i / n))
        rx = max(1.0, 8 * w)
        c = ellipse(size / 2, size / 2, rx, 8.5)
        if rx > 2:
            paint(img, c, GOLD[1], GOLD[0], GOLD[2], OUT)
            inner = ellipse(size / 2, size / 2, max(0.5, rx - 3), 5.5)
            for (x, y) in inner:
                if img.get(x, y) != OUT:
                    img.set(x, y, GOLD[1] if (x, y + 1) in inner else GOLD[0])
            if rx > 5:
                img.vline(size // 2, 7, 12, GOLD[0])
                img.vline(size // 2 - 1, 7, 12, P["yellow2"])
        else:
            paint(img, rect(size // 2 - 1, 2, 2, 16), GOLD[0], None, GOLD[2], OUT)
        out.append(img)
    return out


def diamond_frames():
    out = []
    for i in range(4):
        img = Image(20, 20)
        gem = polygon([(4, 7), (7, 3), (13, 3), (16, 7), (10, 17)])
        paint(img, gem, P["teal2"], P["teal1"], P["teal3"], OUT)
        for (x, y) in polygon([(4.5, 7), (15.5, 7), (10, 16)]):
            if img.get(x, y) != OUT and x < 10:
                img.set(x, y, P["teal1"])
        img.hline(5, 14, 7, P["teal3"])
        img.set(8, 5, P["white"]); img.set(9, 4, P["white"])
        # travelling sparkle
        sx, sy = [(6, 5), (13, 6), (11, 11), (8, 9)][i]
        for (dx, dy) in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            img.set(sx + dx, sy + dy, P["white"])
        out.append(img)
    return out


def mushroom():
    img = Image(24, 24)
    stem = rect(7, 12, 10, 10) | ellipse(12, 21, 5, 2)
    paint(img, stem, P["sand3"], P["sand2"], P["white"], OUT)
    cap = {(x, y) for (x, y) in ellipse(12, 12, 11, 10) if y < 14}
    paint(img, cap, P["orange1"], P["orange0"], P["orange2"], OUT)
    for (cx, cy, r) in ((7, 7, 2), (15, 5, 2.5), (18, 10, 1.6), (11, 11, 1.5)):
        paint_flat(img, circle(cx, cy, r), P["sand3"])
    img.rect(9, 15, 2, 3, OUT); img.rect(13, 15, 2, 3, OUT)
    img.set(9, 15, P["white"]); img.set(13, 15, P["white"])
    return img


def fire_flower(frame):
    img = Image(24, 24)
    paint(img, line(12, 22, 12, 12, 2), P["green2"], P["green1"], None, OUT)
    paint(img, ellipse(7, 18, 4, 2) | ellipse(17, 18, 4, 2), P["green3"], P["green2"], None, OUT)
    pet = [P["red2"], P["orange2"]][frame % 2]
    pet2 = [P["orange2"], P["red2"]][frame % 2]
    petals = ellipse(12, 8, 9, 6)
    paint(img, petals, pet, P["red1"], P["orange3"], OUT)
    paint(img, ellipse(12, 8, 6, 4), pet2, None, None, None)
    paint(img, ellipse(12, 8, 3, 2), P["yellow2"], None, None, None)
    img.set(10, 8, OUT); img.set(14, 8, OUT)
    return img


def star(frame, size=24):
    img = Image(size, size)
    c = size / 2
    pts = []
    for k in range(10):
        r = 11 if k % 2 == 0 else 4.8
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((c + r * math.cos(a), c + 1 + r * math.sin(a)))
    st = polygon(pts)
    cols = [ramp3("orange1", "yellow1", "yellow2"), ramp3("orange1", "orange2", "yellow2")][frame % 2]
    paint(img, st, cols[1], cols[0], cols[2], OUT)
    img.rect(int(c) - 3, int(c), 2, 3, OUT)
    img.rect(int(c) + 2, int(c), 2, 3, OUT)
    return img


def magnet():
    img = Image(24, 24)
    u = (ellipse(12, 11, 9, 8) - ellipse(12, 11, 4, 3.5))
    u = {(x, y) for (x, y) in u if y <= 13} | rect(3, 13, 6, 6) | rect(15, 13, 6, 6)
    paint(img, u, P["red2"], P["red1"], P["red3"], OUT)
    paint(img, rect(3, 17, 6, 4) | rect(15, 17, 6, 4), P["grey4"], P["grey3"], P["white"], OUT)
    return img


def dynamite():
    img = Image(24, 24)
    for x in (5, 10, 15):
        paint(img, rect(x, 7, 5, 15), P["red2"], P["red1"], P["red3"], OUT)
    paint(img, rect(4, 12, 17, 3), P["brown3"], P["brown2"], None, OUT)
    paint(img, line(12, 7, 15, 3, 1), P["grey3"], None, None, None)
    paint(img, circle(16, 3, 1.8), P["yellow2"], P["orange2"], P["white"], None)
    return img


def weight():
    img = Image(24, 24)
    handle = ellipse(12, 7, 6, 5) - ellipse(12, 7, 3, 2.5)
    paint(img, handle, P["grey2"], P["grey1"], P["grey3"], OUT)
    body = polygon([(5, 10), (19, 10), (22, 22), (2, 22)])
    paint(img, body, P["grey2"], P["grey1"], P["grey3"], OUT)
    # "kg" mark made of blocks
    img.rect(8, 14, 2, 5, P["grey0"]); img.rect(10, 16, 1, 1, P["grey0"]); img.rect(11, 14, 1, 2, P["grey0"]); img.rect(11, 17, 1, 2, P["grey0"])
    img.rect(13, 14, 3, 5, P["grey0"]); img.rect(14, 15, 2, 1, P["grey2"]); img.rect(14, 16, 1, 2, P["grey2"])
    return img


def time_bonus():
    img = Image(24, 24)
    paint(img, circle(12, 13, 10), P["white"], P["grey4"], None, OUT)
    paint(img, rect(9, 1, 6, 3), P["red2"], P["red1"], None, OUT)
    paint(img, circle(12, 13, 8), P["white"], P["grey4"], None, None)
    for k in range(12):
        a = k * math.pi / 6
        img.set(int(round(12 + 7 * math.cos(a))), int(round(13 + 7 * math.sin(a))), P["grey2"])
    for (x, y) in line(12, 13, 12, 7) | line(12, 13, 16, 13):
        img.set(x, y, OUT)
    img.set(12, 13, P["red2"])
    return img


def bullets_bonus():
    img = Image(24, 24)
    box = rect(2, 10, 20, 12)
    paint(img, box, P["green1"], P["green0"], P["green2"], OUT)
    for x in (5, 10, 15):
        b = rect(x, 3, 4, 8) | ellipse(x + 2, 4, 2, 2.5)
        paint(img, b, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    img.rect(6, 14, 12, 4, P["sand2"])
    img.hline(6, 17, 14, P["sand3"])
    return img


def balloon(frame):
    img = Image(32, 48)
    # basket hanging under a round balloon
    bal = ellipse(16, 13, 11, 12.5) | polygon([(12, 22), (20, 22), (17, 27), (15, 27)])
    paint(img, bal, P["red2"], P["red1"], P["red3"], OUT)
    for (x, y) in ellipse(16, 13, 5, 12):
        if img.get(x, y) == P["red2"]:
            img.set(x, y, P["yellow1"])
    img.rect(10, 6, 2, 3, P["white"])
    sway = (0, 1, 0, -1)[frame % 4]
    for (x, y) in line(14, 27, 11 + sway, 37) | line(18, 27, 21 + sway, 37):
        img.set(x, y, P["brown1"])
    basket = rect(9 + sway, 37, 14, 9)
    paint(img, basket, P["brown3"], P["brown2"], P["brown4"], OUT)
    for x in range(11 + sway, 22 + sway, 3):
        img.vline(x, 39, 44, P["brown2"])
    return img


def treasure_chest(open_):
    img = Image(32, 28)
    body = rect(3, 13, 26, 14)
    paint(img, body, P["brown2"], P["brown1"], P["brown3"], OUT)
    if open_:
        lid = rect(3, 2, 26, 7)
        paint(img, rect(4, 9, 24, 5), P["yellow1"], P["orange1"], P["yellow2"], OUT)
        for x in (7, 12, 18, 23):
            paint(img, circle(x, 10, 2.5), P["yellow1"], P["orange1"], P["yellow2"], OUT)
        paint(img, lid, P["brown2"], P["brown1"], P["brown3"], OUT)
        img.rect(3, 7, 26, 2, P["yellow1"])
    else:
        lid = {(x, y) for (x, y) in ellipse(16, 13, 13, 9) if y <= 13} | rect(3, 9, 26, 5)
        paint(img, lid, P["brown2"], P["brown1"], P["brown3"], OUT)
        img.hline(3, 28, 13, OUT)
    for x in (3, 28):
        img.vline(x + (1 if x == 3 else -1), 14, 26, P["yellow1"])
    paint(img, rect(13, 13, 6, 6), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    img.set(16, 15, OUT); img.set(16, 16, OUT)
    return img


def fairy_queen(frame):
    img = Image(40, 56)
    bob = (3, 2, 1, 2)[frame % 4]
    # wings
    wing_open = frame % 2 == 0
    wl = ellipse(10, 20 + bob, 9 if wing_open else 6, 11)
    wr = ellipse(30, 20 + bob, 9 if wing_open else 6, 11)
    paint(img, wl | wr, P["blue4"], P["blue3"], P["white"], OUT)
    # dress
    dress = polygon([(20, 22 + bob), (30, 50 + bob), (10, 50 + bob)])
    paint(img, dress, P["pink2"], P["pink1"], P["pink3"], OUT)
    for x in range(12, 29, 4):
        img.set(x, 48 + bob, P["white"])
    # head, hair, crown
    hair = ellipse(20, 13 + bob, 8, 9)
    paint(img, hair, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    face = ellipse(20, 14 + bob, 6, 6)
    paint(img, face, P["skin2"], P["skin1"], P["skin3"], None)
    img.rect(17, 13 + bob, 2, 3, OUT); img.rect(22, 13 + bob, 2, 3, OUT)
    img.set(17, 13 + bob, P["white"]); img.set(22, 13 + bob, P["white"])
    img.hline(19, 21, 18 + bob, P["red1"])
    img.set(16, 17 + bob, P["pink2"]); img.set(24, 17 + bob, P["pink2"])
    crown = polygon([(14, 6 + bob), (16, 1 + bob), (18, 5 + bob), (20, 0 + bob), (22, 5 + bob), (24, 1 + bob), (26, 6 + bob)])
    paint(img, crown, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    # wand with a star
    paint(img, line(30, 34 + bob, 35, 24 + bob, 1), P["brown3"], None, None, OUT)
    paint(img, circle(35.5, 22.5 + bob, 2.5), P["yellow2"], P["yellow1"], P["white"], OUT)
    return img


def items_group():
    s = []
    for i, im in enumerate(coin_frames()):
        s.append(Sprite("coin_%d" % i, im, CENTER))
    for i, im in enumerate(diamond_frames()):
        s.append(Sprite("diamond_%d" % i, im, CENTER))
    s.append(Sprite("mushroom", mushroom(), BOTTOM))
    for i in range(2):
        s.append(Sprite("flower_%d" % i, fire_flower(i), BOTTOM))
        s.append(Sprite("star_%d" % i, star(i), CENTER))
    s.append(Sprite("magnet", magnet(), CENTER))
    s.append(Sprite("dynamite", dynamite(), CENTER))
    s.append(Sprite("weight", weight(), CENTER))
    s.append(Sprite("time", time_bonus(), CENTER))
    s.append(Sprite("bullets", bullets_bonus(), CENTER))
    for i in range(4):
        s.append(Sprite("baloon_%d" % i, balloon(i), BOTTOM))
    s.append(Sprite("treasure_box_closed", treasure_chest(False), BOTTOM))
    s.append(Sprite("treasure_box_open", treasure_chest(True), BOTTOM))
    for i in range(4):
        s.append(Sprite("fairy_queen_%d" % i, fairy_queen(i), BOTTOM))
    return s


# ------------------------------------------------------------------ blocks

def theme_objs():
    looks = tiles.load_themes()
    return [tiles.Theme(t, looks[t]) for t in tiles.THEMES]


def fragment(th, k):
    img = Image(12, 12)
    b = tiles.brick_tile(th)
    sub = b.sub(2 + (k % 2) * 16, 2 + (k // 2) * 16, 12, 12)
    m = {(x, y) for x in range(12) for y in range(12) if (x - 6) ** 2 + (y - 6) ** 2 < 40 + ((x * 7 + y * 3 + k) % 5) * 4}
    for (x, y) in m:
        img.set(x, y, sub.get(x, y))
    img.outline(OUT)
    img = img.sub(0, 0, 12, 12)
    return img


def crumble_step(th, step):
    img = tiles.crumbling_tile(th, cracked=step >= 1)
    cracks = [[], [], [(4, 20, 14, 31), (28, 8, 22, 20)], [(4, 20, 14, 31), (28, 8, 22, 20), (16, 0, 14, 12), (0, 10, 10, 6)]][step]
    for (a, b, c, d) in cracks:
        for (x, y) in line(a, b, c, d):
            img.set(x, y, OUT)
    if step == 3:
        # chunks missing at the corners
        for (x, y) in list(circle(0, 31, 6)) + list(circle(31, 31, 5)):
            img.set(x, y, (0, 0, 0, 0))
    return img


def bonus_block_frames():
    out = []
    for i in range(4):
        img = tiles.bonus_tile(None)
        # a shine that sweeps across
        if i < 3:
            x0 = 4 + i * 9
            for (x, y) in line(x0, 28, x0 + 8, 3, 2):
                if 1 < x < 30 and 1 < y < 30 and img.get(x, y) not in (OUT, P["white"]):
                    img.set(x, y, P["yellow2"])
        out.append(img)
    return out


def hidden_block():
    img = Image(32, 32)
    for i in range(0, 32, 4):
        for (x, y) in ((i, 0), (i, 31), (0, i), (31, i)):
            img.rect(x, y, 2, 1 if y in (0, 31) else 2, P["white"])
    return img


def debris(k):
    img = Image(6, 6)
    m = [rect(1, 1, 4, 4), polygon([(0, 5), (3, 0), (6, 5)]), rect(1, 2, 4, 3)][k]
    paint(img, m, P["grey3"], P["grey2"], P["grey4"], OUT)
    return img


def blocks_group():
    s = []
    for i, im in enumerate(bonus_block_frames()):
        s.append(Sprite("block_bonus_%d" % i, im, CENTER))
    s.append(Sprite("block_bonus_empty", tiles.bonus_tile(None, True), CENTER))
    s.append(Sprite("block_bonus_hidden", hidden_block(), CENTER))
    for th in theme_objs():
        n = th.name
        normal = tiles.brick_tile(th)
        # what the block shows once its bonus is out, and what flies when it breaks: the game
        # hands these to the block as its emptied sprite and its fragment sprite
        emptied = tiles.bonus_tile(th, True)
        s.append(Sprite(n + "_destroy_block_normal", normal, CENTER))
        s.append(Sprite(n + "_destroy_block_bonus", emptied, CENTER))
        s.append(Sprite(n + "_destroy_block_destroyed", fragment(th, 0), CENTER))
        for k in range(4):
            s.append(Sprite("%s_destroy_block_fragment_%d" % (n, k), fragment(th, k), CENTER))
        for k in range(4):
            s.append(Sprite("%s_stand_destroy_block_%d" % (n, k), crumble_step(th, k), CENTER))
    ex = tiles.hard_tile(theme_objs()[0])
    paint(ex, circle(16, 16, 5), P["red2"], P["red1"], P["red3"], OUT)
    s.append(Sprite("exploding_obstacle", ex, CENTER))
    for k in range(3):
        s.append(Sprite("crumble_debris_%d" % k, debris(k), CENTER))
    return s


# ------------------------------------------------------------------ devices and platforms

def push_button(frame):
    img = Image(32, 16)
    h = [7, 5, 3][frame]
    paint(img, rect(2, 11, 28, 5), P["grey2"], P["grey1"], P["grey3"], OUT)
    cap = rect(7, 11 - h, 18, h + 1) | ellipse(16, 11 - h, 9, 2)
    cap = {(x, y) for (x, y) in cap if y <= 11}
    paint(img, cap, P["red2"], P["red1"], P["red3"], OUT)
    return img


def trampoline(frame):
    img = Image(32, 24)
    sq = [0, 4, 8][frame]
    top = 8 + sq
    for x in (4, 26):
        paint(img, rect(x, top, 3, 24 - top - 2), P["grey2"], P["grey1"], P["grey3"], OUT)
    # spring
    for y in range(top + 3, 21, 3):
        img.hline(9, 23, y, P["grey3"])
        img.hline(9, 23, y + 1, P["grey1"])
    paint(img, rect(2, top - 4, 28, 5), P["red2"], P["red1"], P["red3"], OUT)
    for x in range(4, 28, 6):
        img.rect(x, top - 3, 3, 2, P["white"])
    paint(img, rect(1, 21, 30, 2), P["grey1"], P["grey0"], P["grey2"], OUT)
    return img


def portal(frame):
    img = Image(32, 48)
    ring = ellipse(16, 24, 13, 21) - ellipse(16, 24, 9, 17)
    paint(img, ring, P["purple2"], P["purple1"], P["purple3"], OUT)
    inner = ellipse(16, 24, 9, 17)
    for (x, y) in inner:
        a = math.atan2((y - 24) / 17.0, (x - 16) / 9.0)
        r = math.hypot((y - 24) / 17.0, (x - 16) / 9.0)
        v = (a / (2 * math.pi) * 3 + r * 2 - frame * 0.25) % 1.0
        img.set(x, y, [P["purple4"], P["pink2"], P["purple3"], P["white"]][int(v * 4) % 4] if r > 0.15 else P["white"])
    for k in range(3):
        a = frame * 0.8 + k * 2.1
        x = int(16 + 13 * math.cos(a)); y = int(24 + 21 * math.sin(a))
        img.set(x, y, P["white"])
    return img


def checkpoint(on):
    img = Image(24, 56)
    paint(img, rect(3, 6, 3, 48), P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, circle(4.5, 5, 3), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    paint(img, rect(1, 52, 9, 3), P["grey2"], P["grey1"], P["grey3"], OUT)
    if on:
        flag = polygon([(6, 8), (23, 13), (6, 20)])
        paint(img, flag, P["green3"], P["green2"], P["green4"], OUT)
    else:
        flag = polygon([(6, 36), (18, 40), (6, 46)])
        paint(img, flag, P["red2"], P["red1"], P["red3"], OUT)
    return img


def finish_pole():
    img = Image(16, 192)
    paint(img, rect(6, 10, 4, 174), P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, circle(8, 7, 5), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    paint(img, rect(1, 182, 14, 10), P["grey2"], P["grey1"], P["grey3"], OUT)
    return img


def finish_flag(frame):
    img = Image(40, 32)
    pts = []
    for i in range(0, 41, 4):
        pts.append((i, 4 + 2.5 * math.sin(i / 7.0 + frame * math.pi / 2) * (i / 40.0)))
    bottom = [(x, y + 22) for (x, y) in reversed(pts)]
    fl = polygon(pts + bottom)
    fl = {(x, y) for (x, y) in fl if 0 <= x < 39}
    paint(img, fl, P["green2"], P["green1"], P["green3"], OUT)
    # emblem: a white star
    for (x, y) in star(0, 14).opaque_mask():
        c = star(0, 14).get(x, y)
        off = int(2.5 * math.sin((x + 14) / 7.0 + frame * math.pi / 2) * 0.5)
        img.set(x + 13, y + 8 + off, P["white"] if c != OUT else P["green0"])
    return img


def castle():
    img = Image(160, 160)
    stone = ramp3("grey1", "grey2", "grey3")
    body = rect(16, 64, 128, 96)
    paint(img, body, stone[1], stone[0], stone[2], OUT)
    for x in range(16, 144, 16):
        paint(img, rect(x + 2, 54, 12, 11), stone[1], stone[0], stone[2], OUT)
    tower = rect(56, 24, 48, 42)
    paint(img, tower, stone[1], stone[0], stone[2], OUT)
    for x in range(56, 104, 12):
        paint(img, rect(x + 1, 15, 10, 10), stone[1], stone[0], stone[2], OUT)
    # bricks
    for y in range(68, 158, 8):
        off = 8 if (y // 8) % 2 else 0
        for x in range(18, 142):
            if (x + off) % 16 == 0 and img.get(x, y) != OUT:
                img.vline(x, y, y + 6, stone[0])
        img.hline(18, 141, y + 7, stone[0])
    # door
    door = rect(64, 112, 32, 48) | ellipse(80, 112, 16, 14)
    door = {(x, y) for (x, y) in door if y < 160}
    paint(img, door, P["outline"], P["outline"], None, OUT)
    for x in (28, 116):
        w = rect(x, 84, 14, 18) | ellipse(x + 7, 84, 7, 6)
        paint(img, w, P["night1"], P["night0"], None, OUT)
        img.rect(x + 3, 82, 3, 4, P["yellow1"])
    w = rect(73, 34, 14, 18) | ellipse(80, 34, 7, 6)
    paint(img, w, P["night1"], P["night0"], None, OUT)
    # banner flag on the top
    paint(img, rect(79, 1, 2, 15), P["grey3"], None, None, OUT)
    paint(img, polygon([(81, 1), (96, 5), (81, 10)]), P["red2"], P["red1"], P["red3"], OUT)
    return img


def rope_piece(last=False):
    img = Image(8, 16)
    paint(img, rect(2, 0, 4, 16), P["sand1"], P["sand0"], P["sand2"], OUT)
    for y in range(0, 16, 4):
        img.set(3, y + 1, P["sand0"]); img.set(4, y + 2, P["sand0"])
    if last:
        paint(img, rect(1, 11, 6, 5), P["brown2"], P["brown1"], P["brown3"], OUT)
    return img


def platform(w, kind="metal"):
    img = Image(w, 16)
    cols = {"metal": ramp3("grey1", "grey2", "grey4"), "wood": ramp3("brown1", "brown2", "brown3"),
            "falling": ramp3("red0", "red1", "red2"), "stone": ramp3("purple1", "purple2", "purple3")}[kind]
    body = rect(1, 1, w - 2, 13)
    paint(img, body, cols[1], cols[0], cols[2], OUT)
    for x in range(8, w - 4, 16):
        img.rect(x, 5, 2, 2, cols[0])
        img.set(x, 5, cols[2])
    if kind == "falling":
        for x in range(4, w - 4, 8):
            for (px, py) in polygon([(x, 3), (x + 4, 3), (x + 2, 10)]):
                img.set(px, py, P["yellow1"])
    if kind == "wood":
        for x in range(16, w, 16):
            img.vline(x, 1, 12, cols[0])
    return img


def bridge_piece():
    img = Image(16, 10)
    paint(img, rect(0, 1, 16, 8), P["brown2"], P["brown1"], P["brown3"], OUT)
    img.vline(8, 2, 7, P["brown1"])
    return img


def pulley():
    img = Image(32, 32)
    paint(img, circle(16, 16, 12), P["grey2"], P["grey1"], P["grey3"], OUT)
    paint(img, circle(16, 16, 4), P["grey1"], P["grey0"], None, OUT)
    return img


def anchor():
    img = Image(16, 16)
    paint(img, circle(8, 8, 6), P["grey2"], P["grey1"], P["grey4"], OUT)
    paint(img, circle(8, 8, 2), P["grey0"], None, None, None)
    return img


def grating_obstacle():
    img = Image(32, 32)
    bars = set()
    for x in (3, 13, 23):
        bars |= rect(x, 0, 6, 32)
    paint(img, rect(0, 12, 32, 5), P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, bars, P["grey2"], P["grey1"], P["grey3"], OUT)
    return img


def grating_bottom():
    img = Image(32, 16)
    for x in (3, 13, 23):
        paint(img, polygon([(x, 0), (x + 6, 0), (x + 6, 10), (x + 3, 15), (x, 10)]), P["grey2"], P["grey1"], P["grey3"], OUT)
    return img


def bonus_enter():
    img = Image(32, 48)
    door = rect(4, 14, 24, 34) | ellipse(16, 14, 12, 11)
    paint(img, door, P["brown2"], P["brown1"], P["brown3"], OUT)
    inner = rect(8, 16, 16, 32) | ellipse(16, 16, 8, 8)
    paint(img, inner, P["outline"], P["outline"], None, None)
    paint(img, polygon([(16, 22), (21, 28), (18, 28), (18, 34), (14, 34), (14, 28), (11, 28)]), P["yellow1"], P["orange1"], None, None)
    return img


def whirl(frame):
    img = Image(32, 32)
    for k in range(6):
        a = frame * 0.9 + k * math.pi / 3
        r = 4 + k * 2
        x = 16 + r * math.cos(a)
        y = 30 - k * 5
        paint(img, circle(x, y, 2 + k * 0.3), P["blue4"], P["blue3"], P["white"], P["blue1"])
    return img


def devices_group():
    s = []
    for i in range(3):
        s.append(Sprite("push_button_%d" % i, push_button(i), BOTTOM))
        s.append(Sprite("trampoline_%d" % i, trampoline(i), BOTTOM))
    for i in range(4):
        s.append(Sprite("portal_%d" % i, portal(i), BOTTOM))
    s.append(Sprite("checkpoint_off", checkpoint(False), BOTTOM))
    s.append(Sprite("checkpoint_on", checkpoint(True), BOTTOM))
    s.append(Sprite("finish_flag_pole", finish_pole(), BOTTOM))
    for i in range(4):
        s.append(Sprite("finish_flag_%d" % i, finish_flag(i), (0.0, 1.0)))
    s.append(Sprite("castle", castle(), BOTTOM))
    for th in theme_objs():
        s.append(Sprite(th.name + "_ladder", tiles.ladder_tile(th), (0.5, 0.5)))
    s.append(Sprite("grating", grating_obstacle(), (0.5, 0.5)))
    s.append(Sprite("grating_bottom", grating_bottom(), (0.5, 1.0)))
    s.append(Sprite("rope_piece", rope_piece(), (0.5, 1.0)))
    s.append(Sprite("rope_last_piece", rope_piece(True), (0.5, 1.0)))
    s.append(Sprite("rope_anchor", anchor(), CENTER))
    s.append(Sprite("bonus_enter", bonus_enter(), BOTTOM))
    for i in range(3):
        s.append(Sprite("bubbles_whirl_%d" % i, whirl(i), BOTTOM))
    for w, n in ((96, "platform_moving"), (64, "platform_moving_small"), (128, "platform_moving_long")):
        s.append(Sprite(n, platform(w), (0.5, 1.0)))
    s.append(Sprite("platform_gravity", platform(64, "falling"), (0.5, 1.0)))
    s.append(Sprite("platform_wood", platform(96, "wood"), (0.5, 1.0)))
    s.append(Sprite("platform_quad", platform(64, "stone"), (0.5, 1.0)))
    s.append(Sprite("platform_button_activated", platform(96, "metal"), (0.5, 1.0)))
    s.append(Sprite("platform_pulley", pulley(), CENTER))
    s.append(Sprite("bridge_piece", bridge_piece(), CENTER))
    return s


# ------------------------------------------------------------------ effects

def bullet(frame):
    img = Image(16, 16)
    core = circle(8, 8, 5)
    paint(img, core, P["orange2"], P["red2"], P["yellow2"], OUT)
    a = frame * math.pi / 2
    for k in range(2):
        x = 8 + 4 * math.cos(a + k * math.pi); y = 8 + 4 * math.sin(a + k * math.pi)
        img.rect(int(x), int(y), 2, 2, P["white"])
    return img


def burst(frame, n, cols, size=32, rmax=13, blobs=8, seed=1):
    img = Image(size, size)
    t = (frame + 1) / n
    r = 2 + rmax * t
    rng = Rng(seed)
    for k in range(blobs):
        a = k * 2 * math.pi / blobs + rng.rand() * 0.5
        rr = r * (0.7 + 0.3 * rng.rand())
        br = max(0.8, (1 - t) * 5 + 1)
        x = size / 2 + rr * math.cos(a); y = size / 2 + rr * math.sin(a)
        paint(img, circle(x, y, br), cols[1], cols[0], cols[2], OUT if t < 0.9 else None)
    if t < 0.5:
        paint(img, circle(size / 2, size / 2, 6 * (1 - t)), cols[2], cols[1], P["white"], None)
    return img


def puff(frame, n=4, size=20, col=None):
    img = Image(size, size)
    col = col or ramp3("grey3", "grey4", "white")
    t = frame / (n - 1)
    for (dx, dy) in ((-3, 1), (3, 1), (0, -2)):
        r = 2.5 + 2 * t
        paint(img, circle(size / 2 + dx * (1 + t), size / 2 + dy * (1 + t) + 2, r * (1 - 0.5 * t)), col[1], col[0], col[2], OUT)
    return img


def splash(frame):
    img = Image(40, 24)
    t = frame / 3
    for k, dx in enumerate((-9, -4, 0, 4, 9)):
        h = [6, 12, 16, 12, 6][k] * (1 - abs(t - 0.4))
        x = 20 + dx * (1 + t)
        y = 22 - h
        paint(img, circle(x, y, 2.2 - t), P["blue3"], P["blue2"], P["white"], P["blue1"])
    paint(img, ellipse(20, 22, 10 + 4 * t, 2), P["blue3"], P["blue2"], P["white"], P["blue1"])
    return img


def bubble(size):
    img = Image(size, size)
    r = size / 2 - 1
    ringm = circle(size / 2, size / 2, r) - circle(size / 2, size / 2, r - 1)
    paint_flat(img, ringm, P["blue4"])
    img.set(int(size / 2 - r / 2), int(size / 2 - r / 2), P["white"])
    return img


def sparkle(frame):
    img = Image(16, 16)
    ln = [2, 5, 6, 3][frame]
    for (x, y) in line(8, 8 - ln, 8, 8 + ln) | line(8 - ln, 8, 8 + ln, 8):
        img.set(x, y, P["yellow2"])
    for (x, y) in line(8 - ln // 2, 8 - ln // 2, 8 + ln // 2, 8 + ln // 2) | line(8 - ln // 2, 8 + ln // 2, 8 + ln // 2, 8 - ln // 2):
        img.set(x, y, P["white"])
    img.set(8, 8, P["white"])
    return img


def shield(frame):
    img = Image(64, 72)
    ringm = ellipse(32, 36, 22, 26) - ellipse(32, 36, 20, 24)
    for (x, y) in ringm:
        a = math.atan2(y - 36, x - 32)
        if int((a + frame * 0.6) * 3) % 2 == 0:
            img.set(x, y, P["yellow2"])
        else:
            img.set(x, y, P["white"])
    for k in range(4):
        a = frame * 0.6 + k * math.pi / 2
        x = 32 + 21 * math.cos(a); y = 36 + 25 * math.sin(a)
        paint(img, star(0, 10), P["yellow1"], None, None, None) if False else None
        sp = sparkle(2)
        img.blit(sp, int(x) - 8, int(y) - 8)
    return img


def confetti(k):
    img = Image(6, 6)
    col = [P["red2"], P["yellow1"], P["teal2"], P["pink2"], P["blue3"], P["green3"]][k]
    paint(img, rect(1, 2, 4, 2), col, None, None, OUT)
    return img


def effects_group():
    s = []
    for i in range(4):
        s.append(Sprite("bullet_%d" % i, bullet(i), CENTER))
    for i in range(5):
        s.append(Sprite("bullet_explosion_%d" % i, burst(i, 5, ramp3("red2", "orange2", "yellow2"), seed=2), CENTER))
    for i in range(4):
        s.append(Sprite("dust_puff_%d" % i, puff(i), BOTTOM))
    for i in range(4):
        s.append(Sprite("splash_%d" % i, splash(i), BOTTOM))
    s.append(Sprite("bubble_small", bubble(6), CENTER))
    s.append(Sprite("bubble_big", bubble(10), CENTER))
    for i in range(4):
        s.append(Sprite("sparkle_%d" % i, sparkle(i), CENTER))
    for c, cols in (("red", ramp3("red1", "red2", "red3")), ("yellow", ramp3("orange1", "yellow1", "yellow2")),
                    ("teal", ramp3("teal1", "teal2", "teal3")), ("pink", ramp3("pink1", "pink2", "pink3"))):
        for i in range(6):
            s.append(Sprite("firework_%s_%d" % (c, i), burst(i, 6, cols, size=48, rmax=20, blobs=12, seed=7), CENTER))
    for i in range(4):
        s.append(Sprite("player_shield_%d" % i, shield(i), (0.5, 0.5)))
    for i in range(5):
        s.append(Sprite("enemy_die_smoke_%d" % i, puff(min(i, 3), 4, 24), CENTER))
    for k in range(6):
        s.append(Sprite("confetti_%d" % k, confetti(k), CENTER))
    return s


def groups():
    return {"items": items_group(), "blocks": blocks_group(), "devices": devices_group(), "effects": effects_group()}
