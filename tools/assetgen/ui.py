"""Interface art: window frames and buttons (9-slice friendly, insets in the
sprite table's "border"), the on-screen pad and A/B/up/down buttons, icons,
level buttons with star badges and castle marks, the fortune wheel and its
pointer, the title logo; plus full-screen pictures in assets/ui/ (world pages
of the level selection, the menu background)."""
import math
import os

import pal
import objects
import heroes
from img import Image, paint, paint_flat, ellipse, circle, polygon, rect, line, dilate, read_png
from atlas import Sprite

P = pal.P
OUT = P["outline"]
C = (0.5, 0.5)
TRANSP = (0, 0, 0, 0)


def rounded(x, y, w, h, r):
    m = rect(x + r, y, w - 2 * r, h) | rect(x, y + r, w, h - 2 * r)
    for (cx, cy) in ((x + r, y + r), (x + w - r - 1, y + r), (x + r, y + h - r - 1), (x + w - r - 1, y + h - r - 1)):
        m |= circle(cx + 0.5, cy + 0.5, r + 0.3)
    return {(a, b) for (a, b) in m if x <= a < x + w and y <= b < y + h}


def window_frame(w=96, h=96, dark=False):
    img = Image(w, h)
    outer = rounded(1, 1, w - 2, h - 2, 8)
    wood = [P["brown1"], P["brown2"], P["brown3"]] if not dark else [P["night0"], P["night1"], P["night2"]]
    paint(img, outer, wood[1], wood[0], wood[2], OUT)
    inner = rounded(9, 9, w - 18, h - 18, 4)
    paper = [P["sand1"], P["sand2"], P["sand3"]] if not dark else [P["blue0"], P["blue1"], P["blue1"]]
    paint(img, inner, paper[2], paper[1], None, wood[0])
    # corner studs
    for (x, y) in ((5, 5), (w - 6, 5), (5, h - 6), (w - 6, h - 6)):
        paint(img, circle(x + 0.5, y + 0.5, 2), P["yellow1"], P["orange1"], P["yellow2"], None)
    return img


def panel(w=48, h=48):
    img = Image(w, h)
    m = rounded(0, 0, w, h, 6)
    paint(img, m, P["sand2"], P["sand1"], P["sand3"], OUT)
    return img


def title_ribbon(w=96, h=32):
    img = Image(w, h)
    body = rect(10, 4, w - 20, h - 10)
    tails = polygon([(0, 10), (14, 10), (14, h - 2), (0, h - 2), (5, (10 + h - 2) / 2)]) | \
        polygon([(w, 10), (w - 14, 10), (w - 14, h - 2), (w, h - 2), (w - 5, (10 + h - 2) / 2)])
    paint(img, tails, P["red1"], P["red0"], P["red2"], OUT)
    paint(img, body, P["red2"], P["red1"], P["red3"], OUT)
    return img


def button(w, h, state, cols):
    img = Image(w, h)
    base, dark, light = cols
    if state == "disabled":
        base, dark, light = P["grey2"], P["grey1"], P["grey3"]
    down = 2 if state == "pressed" else 0
    shadow = rounded(0, 3, w, h - 3, 6)
    paint(img, shadow, P["ink"], None, None, OUT)
    face = rounded(0, down, w, h - 3, 6)
    paint(img, face, base, dark, light, OUT)
    if state != "pressed":
        for x in range(6, w - 6):
            img.set(x, 2, light)
    return img


def round_button(d, state, cols):
    img = Image(d, d + 3)
    base, dark, light = cols
    if state == "disabled":
        base, dark, light = P["grey2"], P["grey1"], P["grey3"]
    down = 2 if state == "pressed" else 0
    paint(img, circle(d / 2, d / 2 + 3, d / 2 - 1), P["ink"], None, None, OUT)
    paint(img, circle(d / 2, d / 2 + down, d / 2 - 1), base, dark, light, OUT)
    return img


# ------------------------------------------------------------------ icons (24x24)

def icon(fn):
    img = Image(24, 24)
    fn(img)
    return img


def ic_coin(img):
    img.blit(objects.coin_frames()[0], 2, 2)


def ic_bullet(img):
    b = rect(9, 6, 6, 15) | ellipse(12, 7, 3, 4)
    paint(img, b, P["yellow1"], P["orange1"], P["yellow2"], OUT)
    paint(img, rect(8, 18, 8, 4), P["orange1"], P["orange0"], P["yellow1"], OUT)


def star_mask(cx, cy, R, r):
    pts = []
    for k in range(10):
        rr = R if k % 2 == 0 else r
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def ic_star(lit):
    def f(img):
        m = star_mask(12, 13, 11, 5)
        if lit:
            paint(img, m, P["yellow1"], P["orange1"], P["yellow2"], OUT)
        else:
            paint(img, m, P["grey1"], P["grey0"], P["grey2"], OUT)
    return f


def ic_lock(img):
    sh = ellipse(12, 9, 6, 6) - ellipse(12, 9, 3, 3)
    sh = {(x, y) for (x, y) in sh if y < 11}
    paint(img, sh, P["grey3"], P["grey2"], P["white"], OUT)
    paint(img, rect(4, 10, 16, 12), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    img.rect(11, 14, 2, 4, OUT)


def speaker(img):
    paint(img, rect(3, 9, 5, 7) | polygon([(7, 9), (13, 3), (13, 21), (7, 15)]), P["white"], P["grey3"], None, OUT)


def ic_sound_on(img):
    speaker(img)
    for r in (4, 7):
        arc = {(x, y) for (x, y) in (circle(13, 12, r + 1) - circle(13, 12, r)) if x > 14}
        paint_flat(img, arc, P["white"])
        for p in dilate(arc) - arc:
            if img.alpha(*p) == 0:
                img.set(p[0], p[1], OUT)


def ic_sound_off(img):
    speaker(img)
    x_ = line(15, 8, 21, 16, 2) | line(21, 8, 15, 16, 2)
    paint(img, x_, P["red2"], P["red1"], None, OUT)


def ic_pause(img):
    paint(img, rect(6, 4, 4, 16) | rect(14, 4, 4, 16), P["white"], P["grey3"], None, OUT)


def ic_play(img):
    paint(img, polygon([(7, 3), (20, 12), (7, 21)]), P["white"], P["grey3"], None, OUT)


def ic_next(img):
    paint(img, polygon([(4, 4), (13, 12), (4, 20)]) | polygon([(12, 4), (21, 12), (12, 20)]), P["white"], P["grey3"], None, OUT)


def ic_prev(img):
    ic_next(img)
    f = img.flipped()
    img.px = f.px


def ic_restart(img):
    ring = circle(12, 12, 8) - circle(12, 12, 5)
    ring = {(x, y) for (x, y) in ring if not (x > 12 and y < 10)}
    ring |= polygon([(12, 1), (19, 6), (12, 11)])
    paint(img, ring, P["white"], P["grey3"], None, OUT)


def ic_home(img):
    paint(img, rect(5, 11, 14, 10), P["white"], P["grey3"], None, OUT)
    paint(img, polygon([(2, 12), (12, 2), (22, 12)]), P["red2"], P["red1"], P["red3"], OUT)
    img.rect(10, 15, 4, 6, P["brown2"])


def ic_close(img):
    paint(img, line(5, 5, 18, 18, 4) | line(18, 5, 5, 18, 4), P["white"], P["grey3"], None, OUT)


def ic_video(img):
    paint(img, rounded(1, 5, 16, 14, 3), P["red2"], P["red1"], P["red3"], OUT)
    paint(img, polygon([(16, 12), (22, 7), (22, 17)]), P["red2"], P["red1"], None, OUT)
    paint(img, polygon([(6, 8), (12, 12), (6, 16)]), P["white"], None, None, None)


def ic_store(img):
    # a little shopping cart
    cart = polygon([(3, 6), (21, 6), (18, 15), (6, 15)])
    paint(img, cart, P["white"], P["grey3"], None, OUT)
    for (x, y) in line(1, 3, 4, 3) | line(4, 3, 6, 15):
        img.set(x, y, OUT)
    paint(img, circle(8, 19, 2) | circle(17, 19, 2), P["grey2"], P["grey1"], None, OUT)
    img.hline(6, 19, 10, P["grey3"])


def ic_heart(img):
    m = circle(8, 9, 5) | circle(16, 9, 5) | polygon([(3.5, 11), (20.5, 11), (12, 21)])
    paint(img, m, P["red2"], P["red1"], P["red3"], OUT)
    img.rect(6, 6, 2, 2, P["white"])


def ic_clock(img):
    img.blit(objects.time_bonus(), 0, 0)


def ic_energy(img):
    paint(img, polygon([(14, 1), (5, 13), (11, 13), (8, 23), (19, 9), (13, 9)]), P["yellow1"], P["orange1"], P["yellow2"], OUT)


def ic_gem(cols):
    def f(img):
        gem = polygon([(3, 9), (7, 4), (17, 4), (21, 9), (12, 21)])
        paint(img, gem, P[cols + "2"], P[cols + "1"], P[cols + "3"], OUT)
        img.hline(4, 19, 9, P[cols + "3"])
        img.set(9, 6, P["white"]); img.set(10, 6, P["white"])
    return f


def ic_money(img):
    for k, (x, y) in enumerate(((2, 10), (4, 7), (6, 4))):
        paint(img, rect(x, y, 16, 10), P["green3"], P["green2"], P["green4"], OUT)
        paint(img, circle(x + 8, y + 5, 2.5), P["green2"], None, None, None)


def ic_strawberry(img):
    berry = ellipse(12, 14, 8, 8) | polygon([(5, 15), (19, 15), (12, 23)])
    paint(img, berry, P["red2"], P["red1"], P["red3"], OUT)
    for (x, y) in ((8, 12), (12, 10), (16, 12), (10, 16), (14, 16), (12, 19)):
        img.set(x, y, P["yellow2"])
    paint(img, polygon([(6, 7), (12, 4), (18, 7), (12, 9)]), P["green3"], P["green2"], None, OUT)


def ic_lollipop(img):
    paint(img, line(12, 12, 12, 23, 2), P["white"], P["grey3"], None, OUT)
    c = circle(12, 9, 8)
    paint(img, c, P["pink2"], P["pink1"], P["pink3"], OUT)
    for (x, y) in c:
        a = math.atan2(y - 9, x - 12) + math.hypot(x - 12, y - 9) * 0.5
        if int(a / (math.pi / 2)) % 2 == 0 and img.get(x, y) != OUT:
            img.set(x, y, P["white"])


def ic_shield(img):
    sh = polygon([(3, 4), (12, 1), (21, 4), (20, 13), (12, 22), (4, 13)])
    paint(img, sh, P["blue2"], P["blue1"], P["blue3"], OUT)
    paint(img, star_mask(12, 11, 6, 2.6), P["yellow1"], P["orange1"], P["yellow2"], None)


def ic_eye(img):
    e = ellipse(12, 12, 10, 6)
    paint(img, e, P["white"], P["grey3"], None, OUT)
    paint(img, circle(12, 12, 4), P["teal2"], P["teal1"], None, OUT)
    img.rect(11, 11, 2, 2, OUT)
    img.set(10, 10, P["white"])


def ic_settings(img):
    g = circle(12, 12, 8)
    for k in range(8):
        a = k * math.pi / 4
        g |= circle(12 + 9 * math.cos(a), 12 + 9 * math.sin(a), 2.2)
    g -= circle(12, 12, 3)
    paint(img, g, P["grey3"], P["grey2"], P["white"], OUT)


def ic_gift(img):
    paint(img, rect(3, 10, 18, 12), P["red2"], P["red1"], P["red3"], OUT)
    paint(img, rect(2, 7, 20, 4), P["red2"], P["red1"], P["red3"], OUT)
    img.rect(11, 7, 3, 15, P["yellow1"])
    paint(img, ellipse(8, 5, 3.5, 2.5) | ellipse(16, 5, 3.5, 2.5), P["yellow1"], P["orange1"], None, OUT)


def ic_diamond(img):
    img.blit(objects.diamond_frames()[0], 2, 2)


def ic_rate(img):
    ic_star(True)(img)


def ic_document(img):
    paint(img, rect(5, 2, 14, 20), P["white"], P["grey3"], None, OUT)
    for y in (7, 10, 13, 16):
        img.hline(8, 15, y, P["grey2"])


def ic_potion(img):
    img.blit(objects.mushroom(), 0, 0)


def ic_dynamite(img):
    img.blit(objects.dynamite(), 0, 0)


ICONS = [
    ("icon_coin", ic_coin), ("icon_bullet", ic_bullet), ("icon_star_lit", ic_star(True)),
    ("icon_star_unlit", ic_star(False)), ("icon_lock", ic_lock), ("icon_sound_on", ic_sound_on),
    ("icon_sound_off", ic_sound_off), ("icon_pause", ic_pause), ("icon_play", ic_play),
    ("icon_store", ic_store), ("icon_next", ic_next), ("icon_prev", ic_prev), ("icon_restart", ic_restart),
    ("icon_home", ic_home), ("icon_close", ic_close), ("icon_video", ic_video), ("icon_heart", ic_heart),
    ("icon_time", ic_clock), ("icon_energy", ic_energy), ("icon_gem1", ic_gem("teal")), ("icon_gem2", ic_gem("pink")),
    ("icon_gem3", ic_gem("blue")), ("icon_gem4", ic_gem("purple")), ("icon_money", ic_money),
    ("icon_strawberry", ic_strawberry), ("icon_lollipop", ic_lollipop), ("icon_shield", ic_shield),
    ("icon_show_hidden_blocks", ic_eye), ("icon_settings", ic_settings), ("icon_gift", ic_gift),
    ("icon_diamond", ic_diamond), ("icon_rate", ic_rate), ("icon_privacy", ic_document),
    ("icon_potion", ic_potion), ("icon_dynamite", ic_dynamite),
]


# ------------------------------------------------------------------ on-screen controls

def dpad(pressed=None):
    img = Image(96, 96)
    base = circle(48, 48, 46)
    paint(img, base, P["grey1"], P["grey0"], P["grey2"], OUT)
    cross = rect(36, 12, 24, 72) | rect(12, 36, 72, 24)
    paint(img, cross, P["grey3"], P["grey2"], P["grey4"], OUT)
    arrows = {"up": [(48, 16), (57, 28), (39, 28)], "down": [(48, 80), (57, 68), (39, 68)],
              "left": [(16, 48), (28, 39), (28, 57)], "right": [(80, 48), (68, 39), (68, 57)]}
    boxes = {"up": rect(37, 13, 22, 23), "down": rect(37, 60, 22, 23), "left": rect(13, 37, 23, 22), "right": rect(60, 37, 23, 22)}
    for k, pts in arrows.items():
        if k == pressed:
            paint(img, boxes[k], P["yellow1"], P["orange1"], None, None)
        paint(img, polygon(pts), P["white"] if k != pressed else P["orange0"], None, None, OUT)
    return img


def action_button(letter, pressed, cols):
    d = 56
    img = Image(d, d + 3)
    down = 2 if pressed else 0
    paint(img, circle(d / 2, d / 2 + 3, d / 2 - 1), P["ink"], None, None, OUT)
    base, dark, light = cols if not pressed else (cols[1], cols[0], cols[1])
    paint(img, circle(d / 2, d / 2 + down, d / 2 - 1), base, dark, light, OUT)
    glyph = BIG[letter]
    s = 4
    gx = int(d / 2 - 5 * s / 2)
    gy = int(d / 2 + down - 7 * s / 2)
    m = set()
    for r, row in enumerate(glyph):
        for c, ch in enumerate(row):
            if ch == "#":
                m |= rect(gx + c * s, gy + r * s, s, s)
    paint(img, m, P["white"], P["grey4"], None, OUT)
    return img


def arrow_button(direction, pressed):
    d = 48
    img = Image(d, d + 3)
    down = 2 if pressed else 0
    paint(img, circle(d / 2, d / 2 + 3, d / 2 - 1), P["ink"], None, None, OUT)
    cols = (P["blue2"], P["blue1"], P["blue3"]) if not pressed else (P["blue1"], P["blue0"], P["blue1"])
    paint(img, circle(d / 2, d / 2 + down, d / 2 - 1), cols[0], cols[1], cols[2], OUT)
    if direction == "up":
        pts = [(24, 10 + down), (37, 27 + down), (29, 27 + down), (29, 37 + down), (19, 37 + down), (19, 27 + down), (11, 27 + down)]
    else:
        pts = [(24, 38 + down), (37, 21 + down), (29, 21 + down), (29, 11 + down), (19, 11 + down), (19, 21 + down), (11, 21 + down)]
    paint(img, polygon(pts), P["white"], P["grey4"], None, OUT)
    return img


# a 5x7 block font for the logo and the A/B letters
BIG = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "'": ["..#..", "..#..", ".#...", ".....", ".....", ".....", "....."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def logo():
    text = ["TEKO'S", "WORLD"]
    s = 5
    W = 6 * s * 6 + 24
    img = Image(W, 2 * 8 * s + 24)
    cols = [[P["orange1"], P["yellow1"], P["yellow2"]], [P["teal1"], P["teal2"], P["teal3"]]]
    for li, word in enumerate(text):
        width = len(word) * 6 * s - s
        x0 = (W - width) // 2
        y0 = 8 + li * (8 * s + 6)
        for k, ch in enumerate(word):
            m = set()
            for r, row in enumerate(BIG[ch]):
                for c, b in enumerate(row):
                    if b == "#":
                        m |= rect(x0 + k * 6 * s + c * s, y0 + r * s + (k % 2) * 2, s, s)
            shadow = {(x + 2, y + 3) for (x, y) in m}
            paint(img, shadow, P["ink"], None, None, OUT)
            cc = cols[li]
            paint(img, m, cc[1], cc[0], cc[2], OUT)
    return img


# ------------------------------------------------------------------ level selection

def level_button(locked=False):
    img = Image(48, 51)
    cols = (P["teal2"], P["teal1"], P["teal3"]) if not locked else (P["grey2"], P["grey1"], P["grey3"])
    paint(img, rounded(0, 3, 48, 48, 8), P["ink"], None, None, OUT)
    paint(img, rounded(0, 0, 48, 48, 8), cols[0], cols[1], cols[2], OUT)
    paint(img, rounded(5, 5, 38, 38, 5), cols[1], None, None, None)
    if locked:
        lk = icon(ic_lock)
        img.blit(lk, 12, 12)
    return img


def star_badge(n):
    img = Image(52, 20)
    for k in range(3):
        cx = 9 + k * 17
        cy = 10 - (3 if k == 1 else 0)
        m = star_mask(cx, cy + 1, 8.5, 3.8)
        if k < n:
            paint(img, m, P["yellow1"], P["orange1"], P["yellow2"], OUT)
        else:
            paint(img, m, P["grey1"], P["grey0"], P["grey2"], OUT)
    return img


def castle_mark():
    img = Image(28, 28)
    body = rect(3, 10, 22, 16)
    for x in (3, 10, 17):
        body |= rect(x, 6, 5, 5)
    paint(img, body, P["grey3"], P["grey2"], P["white"], OUT)
    door = rect(11, 17, 6, 9) | circle(14, 17, 3)
    paint(img, door, P["outline"], None, None, None)
    paint(img, rect(13, 0, 1, 7), P["grey2"], None, None, None)
    paint(img, polygon([(14, 0), (21, 2), (14, 4)]), P["red2"], P["red1"], None, OUT)
    return img


# ------------------------------------------------------------------ fortune wheel

WHEEL_COLS = ["red2", "yellow1", "teal2", "pink2", "blue2", "orange2", "green3", "purple3"]


def wheel(size=240):
    img = Image(size, size)
    c = size / 2
    R = c - 2
    rim = circle(c, c, R)
    paint(img, rim, P["brown2"], P["brown1"], P["brown3"], OUT)
    inner_r = R - 10
    for (x, y) in circle(c, c, inner_r):
        a = (math.degrees(math.atan2(x + 0.5 - c, -(y + 0.5 - c))) + 360 + 22.5) % 360  # 0 at the top, clockwise
        k = int(a // 45)
        col = P[WHEEL_COLS[k]]
        edge = abs(((a + 0.0) % 45)) < 1.2 * 45 / (2 * math.pi * max(1, math.hypot(x - c, y - c)) / 8)
        img.set(x, y, OUT if edge else col)
    for (x, y) in dilate(circle(c, c, inner_r)) - circle(c, c, inner_r):
        img.set(x, y, OUT)
    # pins between the pieces
    for k in range(8):
        a = math.radians(k * 45 - 22.5)
        px, py = c + math.sin(a) * (R - 5), c - math.cos(a) * (R - 5)
        paint(img, circle(px, py, 3), P["yellow2"], P["yellow1"], P["white"], OUT)
    return img


def wheel_piece():
    """One 45-degree piece (pointing up), for pieces coloured by the wheel code."""
    img = Image(96, 112)
    c = 48
    m = set()
    for (x, y) in circle(c, 110, 108):
        a = math.degrees(math.atan2(x + 0.5 - c, -(y + 0.5 - 110)))
        if abs(a) <= 22.5:
            m.add((x, y))
    paint(img, m, P["white"], P["grey4"], None, OUT)
    return img


def wheel_center():
    img = Image(48, 48)
    paint(img, circle(24, 24, 22), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    paint(img, circle(24, 24, 14), P["red2"], P["red1"], P["red3"], OUT)
    return img


def wheel_pointer(frame):
    img = Image(32, 44)
    tilt = [0, 3][frame]
    pin = polygon([(4 - tilt, 4), (28 - tilt, 4), (16 + tilt, 42)])
    paint(img, pin, P["red2"], P["red1"], P["red3"], OUT)
    paint(img, circle(16 - tilt / 2, 12, 5), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    return img


def hud_panel():
    img = Image(48, 24)
    paint(img, rounded(0, 0, 48, 24, 8), P["ink"], None, None, OUT)
    for x in range(3, 45):
        img.set(x, 2, P["grey0"])
    return img


def toast_bg():
    img = Image(48, 32)
    paint(img, rounded(0, 0, 48, 32, 12), P["night1"], P["night0"], P["night2"], OUT)
    return img


def price_badge():
    img = Image(40, 18)
    paint(img, rounded(0, 0, 40, 18, 8), P["yellow1"], P["orange1"], P["yellow2"], OUT)
    return img


def highlight_frame():
    img = Image(48, 48)
    m = rounded(0, 0, 48, 48, 8) - rounded(4, 4, 40, 40, 5)
    paint(img, m, P["yellow2"], P["yellow1"], P["white"], OUT)
    return img


def hero_card(hero):
    img = Image(72, 88)
    paint(img, rounded(0, 0, 72, 88, 8), P["sand3"], P["sand2"], None, OUT)
    paint(img, rounded(6, 6, 60, 60, 6), P["blue3"], P["blue2"], P["blue4"], OUT)
    look = heroes.load_looks()[hero]
    h = heroes.draw_hero(look, "big", heroes.Pose()).scaled(1)
    img.blit(h, 20, 14)
    return img


def ui_sprites():
    s = []
    s.append(Sprite("window_frame", window_frame(), C, border=[24, 24, 24, 24]))
    s.append(Sprite("window_frame_dark", window_frame(dark=True), C, border=[24, 24, 24, 24]))
    s.append(Sprite("panel", panel(), C, border=[12, 12, 12, 12]))
    s.append(Sprite("title_ribbon", title_ribbon(), C, border=[20, 8, 20, 8]))
    for st in ("rest", "pressed", "disabled"):
        s.append(Sprite("button_" + st, button(80, 32, st, (P["green2"], P["green1"], P["green3"])), C, border=[12, 12, 12, 12]))
        s.append(Sprite("button_orange_" + st, button(80, 32, st, (P["orange1"], P["orange0"], P["orange2"])), C, border=[12, 12, 12, 12]))
        s.append(Sprite("button_round_" + st, round_button(40, st, (P["blue2"], P["blue1"], P["blue3"])), C))
    s.append(Sprite("dpad_normal", dpad(), C))
    for k in ("left", "right", "up", "down"):
        s.append(Sprite("dpad_" + k, dpad(k), C))
    for letter, cols in (("A", (P["red2"], P["red1"], P["red3"])), ("B", (P["yellow1"], P["orange1"], P["yellow2"]))):
        s.append(Sprite("button_%s_rest" % letter.lower(), action_button(letter, False, cols), C))
        s.append(Sprite("button_%s_pressed" % letter.lower(), action_button(letter, True, cols), C))
    for d in ("up", "down"):
        s.append(Sprite("button_%s_rest" % d, arrow_button(d, False), C))
        s.append(Sprite("button_%s_pressed" % d, arrow_button(d, True), C))
    for name, fn in ICONS:
        s.append(Sprite(name, icon(fn), C))
    s.append(Sprite("level_button", level_button(), C))
    s.append(Sprite("level_button_locked", level_button(True), C))
    for n, name in ((1, "level_badge_1_star"), (2, "level_badge_2_stars"), (3, "level_badge_3_stars")):
        s.append(Sprite(name, star_badge(n), C))
    s.append(Sprite("level_castle", castle_mark(), C))
    s.append(Sprite("wheel", wheel(), C))
    s.append(Sprite("wheel_piece", wheel_piece(), (0.5, 0.0)))
    s.append(Sprite("wheel_center", wheel_center(), C))
    s.append(Sprite("wheel_pointer_0", wheel_pointer(0), (0.5, 0.0)))
    s.append(Sprite("wheel_pointer_1", wheel_pointer(1), (0.5, 0.0)))
    s.append(Sprite("hud_panel", hud_panel(), C, border=[10, 10, 10, 10]))
    s.append(Sprite("toast_background", toast_bg(), C, border=[14, 14, 14, 14]))
    s.append(Sprite("price_badge", price_badge(), C, border=[9, 8, 9, 8]))
    s.append(Sprite("reward_highlight_frame", highlight_frame(), C, border=[10, 10, 10, 10]))
    for h in heroes.HEROES:
        s.append(Sprite("hero_card_" + h, hero_card(h), C))
    s.append(Sprite("logo", logo(), C))
    return s


# ------------------------------------------------------------------ full-screen pictures

WORLD_PAGE_THEMES = ["World_1", "World_2", "World_3", "World_4", "World_7", "World_11"]


def world_page(args):
    index, theme, assets = args
    bg = os.path.join(assets, "sprites", "backgrounds")
    img = Image(640, 360, P["blue3"])
    for part in ("_back", "_front"):
        p = os.path.join(bg, theme + part + ".png")
        if os.path.exists(p):
            b = read_png(p)
            img.blit(b, 0, 360 - b.h)
    # a winding dotted path across the page for the 20 level buttons
    pts = []
    for i in range(200):
        t = i / 199.0
        pts.append((40 + t * 560, 200 + 70 * math.sin(t * math.pi * 2.5 + index)))
    for i, (x, y) in enumerate(pts):
        if i % 7 == 0:
            paint(img, circle(x, y, 2.5), P["sand3"], P["sand2"], None, OUT)
    # page title plate
    plate = window_frame(200, 40)
    img.blit(plate, 220, 8)
    return img, index


def build(assets, pool=None):
    import sprites as sp
    outdir = os.path.join(assets, "sprites")
    sheetdir = os.path.join(assets, "contact_sheets")
    sp.build(outdir, sheetdir, None, only={"ui"})
    uidir = os.path.join(assets, "ui")
    os.makedirs(uidir, exist_ok=True)
    jobs = [(i, t, assets) for i, t in enumerate(WORLD_PAGE_THEMES)]
    res = list(pool.map(world_page, jobs)) if pool else [world_page(j) for j in jobs]
    for img, i in res:
        img.save(os.path.join(uidir, "world_page_%d.png" % (i + 1)))
    menu, _ = world_page((0, "World_1", assets))
    menu = Image(640, 360, P["blue3"])
    bgp = os.path.join(assets, "sprites", "backgrounds", "World_1_back.png")
    if os.path.exists(bgp):
        menu.blit(read_png(bgp), 0, 0)
    fr = os.path.join(assets, "sprites", "backgrounds", "World_1_front.png")
    if os.path.exists(fr):
        f = read_png(fr)
        menu.blit(f, 0, 360 - f.h)
    lg = logo().scaled(2)
    menu.blit(lg, (640 - lg.w) // 2, 16)
    # the four heroes standing on the grass, with a few coins
    looks = heroes.load_looks()
    for k, h in enumerate(heroes.HEROES):
        pic = heroes.draw_hero(looks[h], "big", heroes.Pose()).scaled(2)
        if k >= 2:
            pic = pic.flipped()
        menu.blit(pic, [60, 140, 440, 520][k], 360 - 22 - pic.h)
    coin = objects.coin_frames()[0].scaled(2)
    for x in (250, 300, 350):
        menu.blit(coin, x, 250)
    menu.save(os.path.join(uidir, "menu_background.png"))
    # splash / loading cover: the logo on the night sky with a walking Teko
    splash = Image(640, 360, P["night0"])
    from backgrounds import sky
    sky(splash, [P["night0"], P["night1"], P["night2"], P["purple1"]], 360)
    splash.blit(lg, (640 - lg.w) // 2, 50)
    teko = heroes.draw_hero(heroes.load_looks()["teko"], "small", heroes.frame_sets("small")["walk"][0]).scaled(3)
    splash.blit(teko, (640 - teko.w) // 2, 360 - teko.h - 12)
    splash.save(os.path.join(uidir, "splash.png"))
    picture_tables(assets)


# ------------------------------------------------------------------ picture tables

PICTURES = ["menu_background", "splash"] + ["world_page_%d" % (i + 1) for i in range(len(WORLD_PAGE_THEMES))]


def picture_tables(assets):
    """One-sprite tables in assets/sprites/ for the full-screen pictures of assets/ui/, so the
    game finds each as "ui_picture_<name>/<name>" (the menu's backgrounds and the splash)."""
    import json
    for name in PICTURES:
        table = {"image": "../ui/%s.png" % name, "pixelsPerUnit": 16,
                 "sprites": {name: {"x": 0, "y": 0, "w": 640, "h": 360, "pivot": [0.5, 0.5]}}}
        with open(os.path.join(assets, "sprites", "ui_picture_%s.json" % name), "w") as f:
            json.dump(table, f, indent=1)
