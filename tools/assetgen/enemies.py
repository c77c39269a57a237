"""Enemies, hazards and bosses. Frame names follow the enemy controller's
sprite sets: <kind>_walk_<i> (walk and idle), <kind>_shot_<i>, <kind>_die_<i>;
kinds with their own sets (frog jump, mole rise, octopus spr1/spr2, ...) name
them after the field."""
import math

import pal
from img import Image, paint, paint_flat, ellipse, circle, polygon, rect, line, dilate
from atlas import Sprite

P = pal.P
OUT = P["outline"]
B = (0.5, 0.0)
C = (0.5, 0.5)


def R(a, b, c):
    return [P[a], P[b], P[c]]


def eyes(img, x, y, angry=True, big=False, look=1, white=True, gap=5):
    h = 4 if big else 3
    for ex in (x, x + gap):
        if white:
            paint(img, rect(ex - 1, y - 1, 4, h + 2), P["white"], None, None, OUT)
        img.rect(ex + look, y, 2, h, OUT)
    if angry:
        for (a, b) in ((x - 1, y - 3), (x + gap + 2, y - 3)):
            pass
        for i in range(4):
            img.set(x - 1 + i, y - 3 + i // 2, OUT)
            img.set(x + gap + 2 - i, y - 3 + i // 2, OUT)


def feet(img, y, xs, cols, lift=(0, 0)):
    for k, x in enumerate(xs):
        paint(img, ellipse(x, y - lift[k], 3.5, 2.2), cols[1], cols[0], cols[2], OUT)


def knocked(img):
    """Die frame: the enemy flipped upside down."""
    return img.flipped_v()


def x_eye(img, x, y, size=3):
    """A knocked-out eye: an X on white."""
    paint(img, rect(x - 1, y - 1, size + 3, size + 3), P["white"], None, None, OUT)
    for i in range(size + 1):
        img.set(x + i, y + i, OUT)
        img.set(x + size - i, y + i, OUT)


def gasp(img, cx, y, w=4, h=3):
    """An open, wobbly mouth with the tongue out."""
    paint(img, ellipse(cx, y, w, h), P["red0"], None, None, OUT)
    paint(img, ellipse(cx + 1, y + h - 1, 2, 1.5), P["pink2"], P["pink1"], None, None)


def squash(img, h):
    """Die frame: squashed flat to h pixels (kept at the bottom)."""
    out = Image(img.w, img.h)
    bb = img.bbox()
    src_h = bb[3] - bb[1]
    for y in range(h):
        sy = bb[1] + int(y * src_h / h)
        for x in range(img.w):
            c = img.get(x, sy)
            if c[3]:
                out.set(x, img.h - h + y, c)
    return out


# ------------------------------------------------------------------ walkers

def walker(frame, cols=None):
    img = Image(32, 32)
    cols = cols or R("purple1", "purple2", "purple3")
    step = frame % 2
    feet(img, 29, (10, 22), R("outline", "ink", "grey0"), lift=(step * 2, (1 - step) * 2))
    body = ellipse(16, 18, 12, 10) | rect(6, 18, 20, 8)
    paint(img, body, cols[1], cols[0], cols[2], OUT)
    # two little horns
    for (x, d) in ((9, -1), (23, 1)):
        paint(img, polygon([(x - 2, 11), (x + d * 3, 3), (x + 2, 10)]), P["sand3"], P["sand2"], None, OUT)
    eyes(img, 12, 15, angry=True)
    # fangs
    img.hline(12, 20, 23, OUT)
    img.set(13, 24, P["white"]); img.set(19, 24, P["white"])
    return img


def walker_knockout(cols=None):
    """Knocked out, drawn upright (the game turns it upside down): feet kicked apart, eyes
    crossed out, mouth open, horns bent."""
    img = Image(32, 32)
    cols = cols or R("purple1", "purple2", "purple3")
    for (x, d) in ((5, -1), (27, 1)):
        paint(img, ellipse(x, 27, 3.5, 2.2), P["ink"], P["outline"], P["grey0"], OUT)
    body = ellipse(16, 19, 12, 9) | rect(6, 19, 20, 6)
    paint(img, body, cols[1], cols[0], cols[2], OUT)
    for (x, d) in ((9, -1), (23, 1)):
        paint(img, polygon([(x - 2, 12), (x + d * 6, 7), (x + 2, 11)]), P["sand3"], P["sand2"], None, OUT)
    x_eye(img, 10, 14)
    x_eye(img, 18, 14)
    gasp(img, 16, 22)
    return img


def shell_walker(frame):
    img = Image(32, 32)
    step = frame % 2
    skin = R("orange1", "yellow1", "yellow2")
    # head in front (right)
    paint(img, ellipse(25, 15, 5, 5), skin[1], skin[0], skin[2], OUT)
    img.rect(26, 13, 2, 3, OUT)
    feet(img, 29, (9 + step, 21 - step), skin)
    shell = {(x, y) for (x, y) in ellipse(15, 22, 12, 11) if y <= 26}
    paint(img, shell, P["teal2"], P["teal1"], P["teal3"], OUT)
    for (x, y) in shell:
        if (abs((x - 15) % 8 - 4) + abs((y - 18) % 8 - 4)) == 4 and img.get(x, y) != OUT:
            img.set(x, y, P["teal1"])
    for x in (9, 15, 21):
        paint(img, polygon([(x - 2, 14 - (x == 15) * 3 + 1), (x, 8 - (x == 15) * 3), (x + 2, 14 - (x == 15) * 3 + 1)]), P["sand3"], P["sand2"], None, OUT)
    paint(img, rect(4, 25, 23, 3), P["sand2"], P["sand1"], P["sand3"], OUT)
    return img


def shell(frame):
    img = Image(32, 32)
    sh = {(x, y) for (x, y) in ellipse(16, 22, 12, 11) if y <= 27}
    paint(img, sh, P["teal2"], P["teal1"], P["teal3"], OUT)
    for (x, y) in sh:
        if (abs((x - 16 + frame * 3) % 8 - 4) + abs((y - 18) % 8 - 4)) == 4 and img.get(x, y) != OUT:
            img.set(x, y, P["teal1"])
    paint(img, rect(5, 26, 23, 3), P["sand2"], P["sand1"], P["sand3"], OUT)
    return img


def bee(frame):
    img = Image(32, 32)
    wing = ellipse(14, 9 - frame * 2, 5, 4 - frame)
    paint(img, wing | ellipse(20, 9 - frame * 2, 4, 3 - frame * 0.5), P["white"], P["blue4"], None, OUT)
    body = ellipse(15, 18, 10, 7)
    paint(img, body, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    for x in (11, 16):
        for (px, py) in body:
            if px in (x, x + 1) and img.get(px, py) != OUT:
                img.set(px, py, OUT)
    paint(img, polygon([(4, 18), (7, 16), (7, 20)]), P["outline"], None, None, None)
    eyes(img, 20, 15, angry=True, gap=3)
    return img


def bird(frame):
    img = Image(32, 32)
    body = ellipse(15, 17, 10, 7)
    paint(img, body, P["blue2"], P["blue1"], P["blue3"], OUT)
    paint(img, ellipse(15, 20, 6, 3), P["white"], P["grey4"], None, None)
    beak = polygon([(24, 14), (31, 17), (24, 19)])
    paint(img, beak, P["orange2"], P["orange1"], None, OUT)
    wy = [4, 12, 20][frame % 3]
    wing = polygon([(10, 15), (18, 15), (6, wy)])
    paint(img, wing, P["blue1"], P["blue0"], P["blue2"], OUT)
    paint(img, polygon([(5, 14), (1, 11), (2, 19)]), P["blue1"], P["blue0"], None, OUT)
    eyes(img, 19, 12, angry=True, gap=0)
    return img


def cactus(frame):
    img = Image(32, 48)
    sway = frame % 2
    body = rect(9, 10, 14, 38) | ellipse(16, 10, 7, 6)
    arms = rect(2 + sway, 20, 5, 12) | rect(2 + sway, 28, 8, 4) | rect(25 - sway, 16, 5, 12) | rect(22, 24, 8 - sway, 4)
    paint(img, body | arms, P["green2"], P["green1"], P["green3"], OUT)
    for y in range(14, 46, 5):
        for x in (12, 19):
            img.set(x, y, P["green4"])
    eyes(img, 12, 13, angry=True, gap=5)
    img.hline(12, 19, 20, OUT)
    paint(img, circle(16, 4, 3), P["pink2"], P["pink1"], P["pink3"], OUT)
    return img


def fireball(frame):
    img = Image(24, 32)
    flick = frame % 2
    flame = polygon([(12, 1 + flick * 2), (20, 14), (21, 22), (12, 31), (3, 22), (4, 14)])
    paint(img, flame, P["orange2"], P["red2"], P["yellow2"], OUT)
    paint(img, ellipse(12, 21, 6, 7), P["yellow2"], P["yellow1"], P["white"], None)
    eyes(img, 8, 19, angry=True, gap=5, white=False)
    return img


def fish(frame):
    img = Image(32, 24)
    tail = polygon([(2, 4 + frame * 2), (10, 12), (2, 20 - frame * 2)])
    paint(img, tail, P["orange1"], P["orange0"], P["orange2"], OUT)
    body = ellipse(17, 12, 12, 8)
    paint(img, body, P["orange2"], P["orange1"], P["orange3"], OUT)
    paint(img, polygon([(14, 6), (20, 1), (22, 6)]), P["orange1"], P["orange0"], None, OUT)
    eyes(img, 21, 8, angry=True, gap=0)
    img.hline(24, 27, 15, OUT)
    return img


def flying_fish(frame):
    img = Image(32, 32)
    f = fish(frame)
    img.blit(f, 0, 6)
    fin = polygon([(12, 16), (20, 16), (8, 4 + frame * 6)])
    paint(img, fin, P["blue3"], P["blue2"], P["blue4"], OUT)
    return img


def frog(frame, jump=False):
    img = Image(32, 32)
    skin = R("green1", "green3", "green4")
    if jump:
        legs = line(8, 20, 2, 30, 3) | line(22, 20, 28, 30, 3)
        paint(img, legs, skin[1], skin[0], None, OUT)
        body = ellipse(16, 15, 10, 9)
    else:
        paint(img, ellipse(7, 27, 6, 4) | ellipse(25, 27, 6, 4), skin[1], skin[0], skin[2], OUT)
        body = ellipse(16, 21, 11, 9)
    paint(img, body, skin[1], skin[0], skin[2], OUT)
    cy = 12 if not jump else 6
    for ex in (10, 22):
        paint(img, circle(ex, cy, 4), P["white"], P["grey4"], None, OUT)
        img.rect(ex, cy - 1, 2, 3, OUT)
    img.hline(10, 22, cy + 10, OUT)
    paint(img, ellipse(16, (21 if not jump else 15) + 4, 6, 3), P["yellow2"], None, None, None)
    return img


def ghost(frame, attack=False):
    img = Image(32, 32)
    body = ellipse(16, 13, 12, 11) | rect(4, 13, 24, 12)
    wav = frame % 2
    for i in range(4):
        body |= circle(7 + i * 6 + wav * 3 - 1, 25, 3)
    body = {(x, y) for (x, y) in body if 0 <= x < 32}
    paint(img, body, P["white"], P["grey4"], None, OUT)
    if attack:
        img.rect(10, 10, 4, 5, OUT); img.rect(18, 10, 4, 5, OUT)
        paint(img, ellipse(16, 20, 4, 3), P["red1"], None, None, OUT)
    else:
        img.rect(10, 11, 3, 4, OUT); img.rect(19, 11, 3, 4, OUT)
        img.set(14, 18, OUT); img.set(15, 19, OUT); img.set(16, 18, OUT); img.set(17, 19, OUT)
    img.set(7, 15, P["pink2"]); img.set(25, 15, P["pink2"])
    return img


def crawler(frame):
    img = Image(32, 24)
    body = {(x, y) for (x, y) in ellipse(16, 18, 13, 10) if y <= 20}
    paint(img, body, P["purple2"], P["purple1"], P["purple3"], OUT)
    for x in range(6, 27, 5):
        if img.get(x, 10) != (0, 0, 0, 0):
            paint(img, polygon([(x - 2, 11), (x, 4 + (x + frame) % 2 * 2), (x + 2, 11)]), P["yellow2"], P["yellow1"], None, OUT)
    for k, x in enumerate((7, 13, 19, 25)):
        lift = ((k + frame) % 2) * 2
        paint(img, rect(x, 20 - lift, 3, 3), P["purple1"], P["purple0"], None, OUT)
    eyes(img, 19, 13, angry=True, gap=4)
    return img


def crawler_knockout():
    """Knocked out: spikes drooping, legs splayed, eyes crossed out."""
    img = Image(32, 24)
    body = {(x, y) for (x, y) in ellipse(16, 17, 13, 9) if y <= 20}
    paint(img, body, P["purple2"], P["purple1"], P["purple3"], OUT)
    for x in range(6, 27, 5):
        if img.get(x, 10) != (0, 0, 0, 0):
            paint(img, polygon([(x - 2, 11), (x + 3, 7), (x + 2, 11)]), P["yellow2"], P["yellow1"], None, OUT)
    for k, x in enumerate((4, 11, 19, 26)):
        paint(img, rect(x, 20 + (k % 2), 3, 2), P["purple1"], P["purple0"], None, OUT)
    x_eye(img, 17, 12, 2)
    x_eye(img, 23, 12, 2)
    gasp(img, 21, 18, 3, 2)
    return img


def mole(step, total=4):
    """Rising frames: 0 = just the mound, total-1 = fully out."""
    img = Image(32, 32)
    h = int(22 * step / (total - 1))
    body = {(x, y) for (x, y) in (ellipse(16, 30 - h + 10, 10, 12)) if y < 28}
    if h > 0:
        paint(img, body, P["brown2"], P["brown1"], P["brown3"], OUT)
        if h > 8:
            paint(img, ellipse(16, 30 - h + 8, 4, 3), P["pink2"], P["pink1"], None, OUT)
            eyes(img, 11, 30 - h + 3, angry=True, gap=7, white=False)
            paint(img, ellipse(9, 28 - h + 14, 3, 2) | ellipse(23, 28 - h + 14, 3, 2), P["pink3"], P["pink2"], None, OUT)
    mound = {(x, y) for (x, y) in ellipse(16, 31, 15, 6) if y < 32}
    paint(img, mound, P["brown1"], P["brown0"], P["brown2"], OUT)
    return img


def octopus(frame):
    img = Image(32, 32)
    head = ellipse(16, 11, 11, 10)
    tent = set()
    for i in range(5):
        x = 6 + i * 5
        sway = (2 if frame else -2) * (1 if i % 2 else -1)
        tent |= line(x, 16, x + sway, 29, 3)
    paint(img, tent, P["pink1"], P["pink0"], P["pink2"], OUT)
    paint(img, head, P["pink2"], P["pink1"], P["pink3"], OUT)
    eyes(img, 11, 9, angry=True, gap=7)
    return img


def sea_bomb(frame):
    img = Image(32, 32)
    paint(img, circle(16, 16, 11), P["grey1"], P["grey0"], P["grey2"], OUT)
    for k in range(8):
        a = k * math.pi / 4
        paint(img, circle(16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 2.2), P["grey2"], P["grey1"], None, OUT)
    paint(img, circle(12, 12, 2), P["grey3"], None, None, None)
    lamp = P["red2"] if frame == 0 else P["yellow2"]
    paint(img, circle(16, 16, 3), lamp, None, P["white"], OUT)
    return img


def spider(frame):
    img = Image(32, 32)
    legs = set()
    for k in range(4):
        a = 0.4 + k * 0.35
        lift = 2 if (k + frame) % 2 else 0
        for s in (-1, 1):
            ex = 16 + s * (5 + k * 2)
            legs |= line(16, 14, ex, 10 - k + lift, 1) | line(ex, 10 - k + lift, ex + s * 3, 20 + k * 2 - lift, 1)
    paint(img, legs, P["ink"], None, None, OUT)
    paint(img, ellipse(16, 14, 8, 7), P["purple1"], P["purple0"], P["purple2"], OUT)
    paint(img, ellipse(16, 7, 5, 4), P["purple1"], P["purple0"], P["purple2"], OUT)
    eyes(img, 12, 12, angry=True, gap=5)
    img.set(16, 5, P["red2"])
    return img


def spider_web():
    img = Image(8, 32)
    for y in range(32):
        img.set(3 + (1 if (y // 4) % 2 else 0), y, P["white"])
    return img


def cannon(frame):
    img = Image(32, 32)
    recoil = [0, 2, 1][frame]
    barrel = rect(10 - recoil, 8, 20, 12)
    paint(img, barrel, P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, rect(27 - recoil, 6, 4, 16), P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, rect(2, 20, 28, 12), P["brown2"], P["brown1"], P["brown3"], OUT)
    paint(img, circle(10, 26, 4), P["grey2"], P["grey1"], None, OUT)
    paint(img, circle(22, 26, 4), P["grey2"], P["grey1"], None, OUT)
    eyes(img, 14 - recoil, 11, angry=True, gap=5)
    if frame == 1:
        paint(img, circle(29, 14, 2.5), P["yellow2"], P["orange2"], P["white"], None)
    return img


def cannon_knockout():
    """Knocked out: the barrel drooping, a wheel off, eyes crossed out."""
    img = Image(32, 32)
    barrel = polygon([(10, 9), (29, 13), (27, 24), (9, 20)])
    paint(img, barrel, P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, rect(2, 20, 28, 12), P["brown2"], P["brown1"], P["brown3"], OUT)
    paint(img, circle(10, 26, 4), P["grey2"], P["grey1"], None, OUT)
    paint(img, circle(25, 29, 3), P["grey2"], P["grey1"], None, OUT)
    x_eye(img, 12, 11, 2)
    x_eye(img, 18, 12, 2)
    paint(img, circle(29, 19, 1.5), P["grey3"], None, None, None)
    return img


def cannon_ball():
    img = Image(16, 16)
    paint(img, circle(8, 8, 6.5), P["grey0"], P["outline"], P["grey1"], OUT)
    img.rect(5, 5, 2, 2, P["grey2"])
    return img


def stone(big=False):
    s = 24 if not big else 32
    img = Image(s, s)
    m = polygon([(2, s * 0.4), (s * 0.3, 2), (s * 0.75, 3), (s - 2, s * 0.45), (s * 0.8, s - 2), (s * 0.25, s - 3)])
    paint(img, m, P["grey2"], P["grey1"], P["grey3"], OUT)
    img.set(s // 2, s // 2, P["grey1"]); img.set(s // 2 + 1, s // 2 + 1, P["grey1"])
    return img


def seed_plant(frame):
    img = Image(32, 40)
    paint(img, line(16, 39, 16, 20, 3), P["green2"], P["green1"], None, OUT)
    paint(img, ellipse(9, 32, 6, 3) | ellipse(23, 30, 6, 3), P["green3"], P["green2"], None, OUT)
    open_ = [0, 4, 2][frame]
    head = circle(16, 14, 10)
    paint(img, head, P["purple2"], P["purple1"], P["purple3"], OUT)
    for (x, y) in head:
        if (x + y) % 5 == 0 and img.get(x, y) != OUT:
            img.set(x, y, P["white"])
    mouth = ellipse(16, 6, 4 + open_ * 0.5, 1 + open_)
    paint(img, mouth, P["red1"], P["red0"], None, OUT)
    eyes(img, 10, 14, angry=True, gap=9, white=True)
    return img


def seed():
    img = Image(12, 12)
    paint(img, ellipse(6, 6, 4, 5), P["brown3"], P["brown2"], P["brown4"], OUT)
    return img


def saw(frame, size=48):
    img = Image(size, size)
    c = size / 2
    pts = []
    n = 12
    for k in range(n * 2):
        r = c - 1 if k % 2 == 0 else c - 6
        a = k * math.pi / n + frame * math.pi / (n * 2)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    paint(img, polygon(pts), P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, circle(c, c, c * 0.35), P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, circle(c, c, 3), P["red2"], None, None, OUT)
    return img


def path_dot():
    img = Image(8, 8)
    paint(img, circle(4, 4, 2.5), P["grey3"], P["grey2"], None, OUT)
    return img


def electric_post():
    img = Image(16, 32)
    paint(img, rect(4, 6, 8, 26), P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, circle(8, 6, 5), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    for y in (14, 20, 26):
        img.hline(5, 10, y, P["grey2"])
    return img


def electric_beam(frame, idle=False):
    img = Image(32, 16)
    if idle:
        for x in range(0, 32, 4):
            img.set(x, 8, P["grey2"])
        return img
    pts = []
    for x in range(0, 33, 4):
        y = 8 + (((x // 4) * 7 + frame * 3) % 5 - 2) * 1.5
        pts.append((x, y))
    m = set()
    for a, b in zip(pts, pts[1:]):
        m |= line(a[0], a[1], b[0], b[1], 2)
    m = {(x, y) for (x, y) in m if 0 <= x < 32}
    glow = dilate(m, True)
    paint_flat(img, glow, P["blue3"])
    paint_flat(img, m, P["white"])
    return img


def fire_jet_emitter():
    img = Image(32, 16)
    paint(img, rect(2, 2, 28, 14), P["grey1"], P["grey0"], P["grey2"], OUT)
    paint(img, rect(10, 1, 12, 4), P["grey0"], P["outline"], None, OUT)
    return img


def fire_jet(frame, height=64):
    img = Image(24, height)
    g = [0.35, 0.7, 1.0, 0.85][frame]
    h = int(height * g)
    flame = set()
    for y in range(height - h, height):
        t = (y - (height - h)) / max(1, h)
        w = 3 + 7 * math.sin(min(1.0, t * 1.2) * math.pi / 2) + ((y + frame * 3) % 6 < 3)
        flame |= rect(int(12 - w), y, int(2 * w), 1)
    paint(img, flame, P["orange2"], P["red2"], P["yellow2"], OUT)
    core = {(x, y) for (x, y) in flame if abs(x - 12) < 4 and y > height - h + 6}
    paint_flat(img, core, P["yellow2"])
    return img


def falling_block(landed=False):
    img = Image(32, 32)
    paint(img, rect(1, 1, 30, 30), P["grey2"], P["grey1"], P["grey3"], OUT)
    for (x, y) in ((4, 4), (26, 4), (4, 26), (26, 26)):
        img.rect(x, y, 2, 2, P["grey0"])
    if landed:
        eyes(img, 10, 12, angry=False, gap=9)
        img.hline(12, 20, 23, OUT)
    else:
        eyes(img, 10, 12, angry=True, gap=9)
        img.rect(11, 21, 10, 4, OUT)
        img.hline(12, 20, 22, P["white"])
    return img


def chain_link():
    img = Image(12, 12)
    ring = ellipse(6, 6, 5, 5) - ellipse(6, 6, 2.5, 2.5)
    paint(img, ring, P["grey2"], P["grey1"], P["grey3"], OUT)
    return img


def spike_ball(size=32):
    img = Image(size, size)
    c = size / 2
    spikes = set()
    for k in range(8):
        a = k * math.pi / 4
        spikes |= polygon([(c + (c - 1) * math.cos(a), c + (c - 1) * math.sin(a)),
                           (c + 8 * math.cos(a + 0.5), c + 8 * math.sin(a + 0.5)),
                           (c + 8 * math.cos(a - 0.5), c + 8 * math.sin(a - 0.5))])
    paint(img, spikes, P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, circle(c, c, c * 0.55), P["grey1"], P["grey0"], P["grey2"], OUT)
    img.rect(int(c) - 4, int(c) - 4, 2, 2, P["grey3"])
    return img


def rolling_stone(frame):
    img = Image(48, 48)
    paint(img, circle(24, 24, 22), P["brown2"], P["brown1"], P["brown3"], OUT)
    a = frame * math.pi / 4
    for k in range(3):
        aa = a + k * 2.1
        paint(img, circle(24 + 11 * math.cos(aa), 24 + 11 * math.sin(aa), 3.5), P["brown1"], P["brown0"], None, None)
    return img


def punching_glove(frame):
    ext = [0, 10, 22, 12][frame]
    img = Image(64, 32)
    paint(img, rect(1, 4, 11, 24), P["grey1"], P["grey0"], P["grey2"], OUT)
    if ext:
        spring = set()
        for x in range(12, 12 + ext, 4):
            spring |= line(x, 10, x + 2, 22, 1) | line(x + 2, 22, x + 4, 10, 1)
        paint_flat(img, spring, P["grey3"])
    gx = 12 + ext
    glove = ellipse(gx + 12, 16, 12, 11) | ellipse(gx + 8, 24, 5, 4)
    paint(img, glove, P["red2"], P["red1"], P["red3"], OUT)
    paint(img, rect(gx, 9, 5, 14), P["white"], P["grey4"], None, OUT)
    img.vline(gx + 18, 8, 14, P["red1"])
    return img


def round_knife():
    img = Image(48, 48)
    blade = (ellipse(24, 24, 22, 22) - ellipse(24, 24, 10, 10))
    blade = {(x, y) for (x, y) in blade if not (abs(x - 24) < 4)}
    paint(img, blade, P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, circle(24, 24, 6), P["grey1"], P["grey0"], P["grey2"], OUT)
    return img


def knife_blade():
    img = Image(16, 64)
    b = polygon([(3, 4), (13, 4), (13, 54), (8, 63), (3, 54)])
    paint(img, b, P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, rect(1, 1, 14, 5), P["brown2"], P["brown1"], P["brown3"], OUT)
    return img


# ------------------------------------------------------------------ bosses

def boss_king(frame, shot=False):
    """The walking, shooting boss: a crowned giant of the walker kind."""
    img = Image(64, 64)
    step = frame % 2
    feet(img, 60, (20, 44), R("outline", "ink", "grey0"), lift=(step * 3, (1 - step) * 3))
    paint(img, ellipse(20, 60 - step * 3, 7, 4) | ellipse(44, 60 - (1 - step) * 3, 7, 4), P["ink"], P["outline"], P["grey0"], OUT)
    body = ellipse(32, 36, 26, 22) | rect(8, 36, 48, 18)
    paint(img, body, P["purple2"], P["purple1"], P["purple3"], OUT)
    crown = polygon([(18, 18), (20, 4), (26, 12), (32, 2), (38, 12), (44, 4), (46, 18)])
    paint(img, crown, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    paint(img, circle(32, 11, 2.5), P["red2"], None, P["red3"], OUT)
    for ex in (22, 38):
        paint(img, rect(ex - 2, 26, 8, 8), P["white"], None, None, OUT)
        img.rect(ex + 2, 28, 3, 5, OUT)
    for i in range(7):
        img.set(19 + i, 22 + i // 2, OUT); img.set(45 - i, 22 + i // 2, OUT)
    if shot:
        paint(img, ellipse(32, 45, 9, 6), P["red1"], P["red0"], None, OUT)
        img.hline(26, 38, 41, P["white"])
    else:
        img.hline(22, 42, 44, OUT)
        for x in (24, 40):
            paint(img, polygon([(x - 2, 44), (x + 2, 44), (x, 48)]), P["white"], None, None, OUT)
    return img


def boss_jumper(frame, jump=False):
    """EnemyBoss2: a giant toad."""
    f = frog(frame, jump)
    img = f.scaled(2)
    crown = polygon([(22, 10 if jump else 20), (26, 2 if jump else 12), (32, 8 if jump else 18), (38, 2 if jump else 12), (42, 10 if jump else 20)])
    paint(img, crown, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    return img


def boss_swooper(frame):
    """EnemyBoss6: a great bat that swoops along a curve."""
    img = Image(80, 56)
    up = frame % 2 == 0
    wy = 6 if up else 40
    wing_l = polygon([(36, 24), (4, wy), (10, 30), (2, 38), (18, 36), (24, 44), (36, 34)])
    wing_r = polygon([(44, 24), (76, wy), (70, 30), (78, 38), (62, 36), (56, 44), (44, 34)])
    paint(img, wing_l | wing_r, P["purple1"], P["purple0"], P["purple2"], OUT)
    body = ellipse(40, 30, 11, 13)
    paint(img, body, P["purple2"], P["purple1"], P["purple3"], OUT)
    paint(img, polygon([(31, 20), (33, 10), (37, 18)]) | polygon([(49, 20), (47, 10), (43, 18)]), P["purple2"], P["purple1"], None, OUT)
    for ex in (35, 43):
        paint(img, rect(ex - 1, 25, 4, 4), P["yellow2"], None, None, OUT)
        img.rect(ex, 26, 2, 2, OUT)
    for x in (37, 43):
        paint(img, polygon([(x - 1, 35), (x + 2, 35), (x + 0.5, 39)]), P["white"], None, None, OUT)
    return img


def boss_caster(frame, shot=False):
    """Boss_9: a hooded caster that vanishes and reappears."""
    img = Image(48, 64)
    robe = polygon([(24, 14), (42, 62), (6, 62)])
    paint(img, robe, P["teal1"], P["teal0"], P["teal2"], OUT)
    for x in range(8, 42, 6):
        img.set(x, 60, P["yellow1"])
    hood = ellipse(24, 16, 12, 12) | polygon([(14, 10), (24, 2), (34, 10)])
    paint(img, hood, P["teal1"], P["teal0"], P["teal2"], OUT)
    paint(img, ellipse(24, 18, 7, 7), P["outline"], None, None, None)
    glow = P["yellow2"] if not shot else P["red3"]
    img.rect(20, 17, 2, 2, glow); img.rect(26, 17, 2, 2, glow)
    # staff with an orb
    arm_y = 30 if not shot else 24
    paint(img, line(36, 62, 40, 18, 2), P["brown2"], P["brown1"], None, OUT)
    orb = circle(40, 15, 4 + (1 if frame % 2 else 0) + (2 if shot else 0))
    paint(img, orb, P["purple3"], P["purple2"], P["white"], OUT)
    paint(img, ellipse(36, arm_y, 3, 3), P["teal2"], P["teal1"], None, OUT)
    return img


def boss_bullet_rock(frame):
    """Boss_7 projectiles: falling rocks."""
    return stone(True) if frame == 0 else stone(True).flipped()


def boss_bullet_orb(frame):
    """Boss_8 / caster projectile: a magic orb."""
    img = Image(20, 20)
    paint(img, circle(10, 10, 7 + frame % 2), P["purple3"], P["purple2"], P["white"], OUT)
    paint(img, circle(10, 10, 3), P["white"], None, None, None)
    return img


def hurt(img):
    """The frame a boss shows while it blinks after a hit: every colour turned into the red ramp
    shade of its brightness, the outline and the whites kept so that it reads as the same figure."""
    reds = pal.ramp("red")
    out = img.copy()
    for y in range(img.h):
        for x in range(img.w):
            r, g, b, a = img.get(x, y)
            if a == 0 or r + g + b < 120 or min(r, g, b) > 220:
                continue
            light = (3 * r + 6 * g + b) / 2550
            out.set(x, y, reds[min(len(reds) - 1, int(light * len(reds) * 1.2))][:3] + (a,))
    return out


def enemy_sprites():
    s = []

    def add(name, img, pivot=B):
        s.append(Sprite(name, img, pivot))

    def kind(name, frames, die=None, shot=None, pivot=B):
        for i, im in enumerate(frames):
            add("%s_walk_%d" % (name, i), im, pivot)
        for i, im in enumerate(shot or []):
            add("%s_shot_%d" % (name, i), im, pivot)
        for i, im in enumerate(die or [knocked(frames[0])]):
            add("%s_die_%d" % (name, i), im, pivot)

    # The plain enemies are centred on their picture (the game places them by their box centre);
    # <kind>_knockout_0 is the pose of the knock-out death.
    red = R("red0", "red1", "red2")
    w = [walker(i) for i in range(2)]
    kind("walker", w, die=[squash(w[0], 12), knocked(w[0])], pivot=C)
    add("walker_knockout_0", walker_knockout(), C)
    kind("walker_red", [walker(i, red) for i in range(2)],
         die=[squash(walker(0, red), 12), knocked(walker(0, red))], pivot=C)
    add("walker_red_knockout_0", walker_knockout(red), C)
    kind("shell_walker", [shell_walker(i) for i in range(2)], die=[shell(0), knocked(shell(0))], pivot=C)
    for i in range(4):
        add("shell_walker_slide_%d" % i, shell(i), C)
    kind("bee", [bee(i) for i in range(2)], pivot=C)
    kind("bird", [bird(i) for i in range(3)], pivot=C)
    kind("cactus", [cactus(i) for i in range(2)])
    kind("fireball", [fireball(i) for i in range(2)], pivot=C)
    kind("fish", [fish(i) for i in range(2)], pivot=C)
    kind("flying_fish", [flying_fish(i) for i in range(2)], pivot=C)
    kind("frog", [frog(0), frog(1)])
    add("frog_jump_0", frog(0, True))
    kind("ghost", [ghost(i) for i in range(2)], shot=[ghost(0, True), ghost(1, True)], pivot=C)
    kind("crawler", [crawler(i) for i in range(2)], pivot=C)
    add("crawler_knockout_0", crawler_knockout(), C)
    for i in range(4):
        add("mole_fade_in_%d" % i, mole(i))
    add("mole_idle", mole(3))
    add("mole_die_0", knocked(mole(3)))
    add("octopus_spr1", octopus(0), C)
    add("octopus_spr2", octopus(1), C)
    add("octopus_die_0", knocked(octopus(0)), C)
    kind("sea_bomb", [sea_bomb(i) for i in range(2)], pivot=C)
    kind("spider", [spider(i) for i in range(2)], pivot=C)
    add("spider_web", spider_web(), (0.5, 1.0))
    kind("cannon", [cannon(0)], shot=[cannon(i) for i in range(3)], pivot=C)
    add("cannon_knockout_0", cannon_knockout(), C)
    add("cannon_ball", cannon_ball(), C)
    add("stone", stone(), C)
    add("stone_big", stone(True), C)
    kind("seed_plant", [seed_plant(0)], shot=[seed_plant(i) for i in range(3)])
    add("seed_plant_seed", seed(), C)
    for i in range(2):
        add("saw_%d" % i, saw(i), C)
        add("saw_small_%d" % i, saw(i, 32), C)
    add("saw_path_segment", path_dot(), C)
    add("electric_post", electric_post())
    for i in range(3):
        add("electric_barrier_%d" % i, electric_beam(i), C)
    add("electric_barrier_idle", electric_beam(0, True), C)
    add("fire_jet_emitter", fire_jet_emitter())
    for i in range(4):
        add("fire_jet_%d" % i, fire_jet(i))
    add("falling_block", falling_block(), C)
    add("falling_block_landed", falling_block(True), C)
    add("chain_link", chain_link(), C)
    add("chain_ball", spike_ball(), C)
    add("spike_ball", spike_ball(24), C)
    for i in range(2):
        add("rolling_stone_%d" % i, rolling_stone(i), C)
    for i in range(4):
        add("punching_glove_%d" % i, punching_glove(i), (0.0, 0.5))
    add("round_knife", round_knife(), C)
    add("knife_gate_blade", knife_blade(), (0.5, 1.0))
    # bosses
    kind("boss", [boss_king(i) for i in range(2)], shot=[boss_king(0, True), boss_king(1, True)],
         die=[knocked(boss_king(0)), squash(boss_king(0), 30), squash(boss_king(0), 16)])
    kind("boss2", [boss_jumper(i) for i in range(2)], die=[knocked(boss_jumper(0))])
    add("boss2_jump_0", boss_jumper(0, True))
    kind("boss6", [boss_swooper(i) for i in range(2)], die=[knocked(boss_swooper(0))], pivot=C)
    kind("boss9", [boss_caster(i) for i in range(2)], shot=[boss_caster(0, True), boss_caster(1, True)],
         die=[knocked(boss_caster(0))])
    for i in range(2):
        add("boss7_bullet_%d" % i, boss_bullet_rock(i), C)
        add("boss8_bullet_%d" % i, boss_bullet_orb(i), C)
    # the bosses' hurt frames, shown through the blink after a hit
    for i in range(2):
        add("boss_hurt_%d" % i, hurt(boss_king(i)))
        add("boss2_hurt_%d" % i, hurt(boss_jumper(i)))
        add("boss6_hurt_%d" % i, hurt(boss_swooper(i)), C)
        add("boss9_hurt_%d" % i, hurt(boss_caster(i)))
    return s
