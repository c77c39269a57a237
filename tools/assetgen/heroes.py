"""The four heroes, drawn as little puppets: body parts (masks) placed by a
pose, each painted with its own dark outline so overlapping parts stay
readable. Every hero has a small (about one tile) and a big (about 1.4 tiles)
build and the eight frame sets the hero controller animates: idle, jump,
squat, shot, die, walk, swim and climb. All frames face right; the game
mirrors them for the left."""
import json
import math
import os

import pal
from img import Image, paint, ellipse, circle, polygon, rect, line, dilate, erode
from atlas import Sprite

P = pal.P
OUT = P["outline"]
HEROES = ["teko", "zerer", "davi", "vaz"]

BUILDS = {
    # frame size, leg length, torso height/width, head radii, limb width, arm length
    "small": dict(W=32, H=32, leg=4, torso_h=7, torso_w=10, hrx=8.0, hry=7.0, limb=3, arm=6, shoe=2, hand=1.6, eye_h=3),
    "big": dict(W=32, H=48, leg=9, torso_h=13, torso_w=12, hrx=9.0, hry=8.0, limb=4, arm=10, shoe=2, hand=2.0, eye_h=4),
}


def load_looks():
    with open(os.path.join(pal.SRC, "heroes.json")) as f:
        d = json.load(f)
    d.pop("_comment", None)
    return {k: {kk: ([P[c] for c in vv] if isinstance(vv, list) else vv) for kk, vv in v.items()} for k, v in d.items()}


class Pose:
    def __init__(self, **kw):
        self.bob = 0          # body raised (negative = up)
        self.legs = [(-2, 0), (2, 0)]   # (foot dx from hip, foot lift) for back, front leg
        self.arms = [(-15, 0), (15, 0)]  # (angle deg: 0 down, + forward; bend deg) back, front
        self.eyes = "open"
        self.mouth = "smile"
        self.back = False     # seen from behind (climbing)
        self.squat = 0        # hip lowered by this many px
        self.lean = 0         # head pushed forward px
        self.__dict__.update(kw)


def arm_points(sx, sy, ang, bend, ln):
    a = math.radians(ang)
    ex = sx + math.sin(a) * ln * 0.55
    ey = sy + math.cos(a) * ln * 0.55
    b = math.radians(ang + bend)
    hx = ex + math.sin(b) * ln * 0.5
    hy = ey + math.cos(b) * ln * 0.5
    return (ex, ey), (hx, hy)


def draw_hero(look, build, pose):
    B = BUILDS[build]
    W, H = B["W"], B["H"]
    img = Image(W, H)
    ground = H - 1
    hx = 15.5
    foot_y = ground - B["shoe"]
    hip_y = foot_y - B["leg"] + pose.squat + pose.bob
    torso_top = hip_y - B["torso_h"]
    hcy = torso_top - B["hry"] + 2.5
    hcx = hx + 1 + pose.lean
    skin, hair, shirt, pants, shoes, acc = (look["skin"], look["hair"], look["shirt"],
                                            look["pants"], look["shoes"], look["accent"])
    lw = B["limb"]
    half = 2 if build == "small" else 3

    def leg(i):
        dx, lift = pose.legs[i]
        side = -half + 1 if i == 0 else half - 1
        x0 = hx + side
        fx = hx + side + dx
        fy = foot_y - lift
        m = line(x0 - 1, hip_y - 1, fx - 1, fy - 1, lw)
        paint(img, m, pants[1], pants[0], pants[2], OUT)
        toe = 1 if not pose.back else 0
        shoe = ellipse(fx + toe, fy + 0.5, B["shoe"] + 1, B["shoe"] * 0.75 + 0.3)
        shoe |= rect(int(fx) - 2, int(fy), 4 + toe, B["shoe"])
        shoe = {(x, y) for (x, y) in shoe if y <= fy + B["shoe"] - (0 if lift else 0)}
        paint(img, shoe, shoes[1], shoes[0], shoes[2], OUT)

    def arm(i):
        ang, bend = pose.arms[i]
        sx = hx + (-1 if i == 0 else 1)
        sy = torso_top + 2
        (ex, ey), (px, py) = arm_points(sx, sy, ang, bend, B["arm"])
        m = line(sx - 1, sy - 1, ex - 1, ey - 1, lw) | line(ex - 1, ey - 1, px - 1, py - 1, lw - 1)
        paint(img, m, shirt[1] if i else shirt[0], shirt[0], shirt[2] if i else None, OUT)
        paint(img, circle(px, py, B["hand"]), skin[1], skin[0], skin[2] if i else None, OUT)

    def torso():
        tw = B["torso_w"]
        x0 = int(hx - tw / 2 + 1)
        m = rect(x0, torso_top, tw, B["torso_h"] + 2)
        m |= ellipse(hx + 0.5, torso_top + 2, tw / 2, 2.5)
        m -= {(x0, torso_top), (x0 + tw - 1, torso_top)}
        paint(img, m, shirt[1], shirt[0], shirt[2], OUT)
        # trousers / belt
        by = hip_y - (1 if build == "small" else 3)
        for (x, y) in m:
            if y >= by and img.get(x, y) != OUT:
                img.set(x, y, pants[1] if y > by else pants[0])
        if look["style"] == "spiky":
            # a scarf knot at the neck
            paint(img, ellipse(hx + 3, torso_top + 1, 3, 1.5), acc[1], acc[0], acc[2], OUT)
        elif look["style"] == "helmet":
            # a tool belt buckle
            img.rect(int(hx) + 1, by, 3, 1 if build == "small" else 2, P["yellow1"])
        elif look["style"] == "ponytail":
            for (x, y) in m:
                if y == torso_top + 3 and img.get(x, y) != OUT:
                    img.set(x, y, acc[1])
        elif look["style"] == "cathood":
            img.rect(int(hx) + 1, torso_top + 3, 2, 2, acc[1])

    def head():
        rx, ry = B["hrx"], B["hry"]
        hm = ellipse(hcx, hcy, rx, ry)
        st = look["style"]
        if pose.back:
            # all hair / hood / helmet seen from behind
            extra = set()
            if st == "spiky":
                for k in range(4):
                    bx = hcx - rx + 2 + k * rx * 0.5
                    extra |= polygon([(bx - 2, hcy - ry + 3), (bx + 0.5, hcy - ry - 3), (bx + 3, hcy - ry + 3)])
            elif st == "cathood":
                extra |= polygon([(hcx - rx + 1, hcy - ry + 4), (hcx - rx + 2, hcy - ry - 3), (hcx - 1, hcy - ry + 1)])
                extra |= polygon([(hcx + rx - 1, hcy - ry + 4), (hcx + rx - 2, hcy - ry - 3), (hcx + 1, hcy - ry + 1)])
            elif st == "ponytail":
                extra |= ellipse(hcx, hcy + ry - 1, 3, 5)
            paint(img, hm | extra, hair[1], hair[0], hair[2], OUT)
            if st == "spiky":
                for (x, y) in hm:
                    if abs(y - (hcy - 2)) < 1.0 and img.get(x, y) != OUT:
                        img.set(x, y, acc[1])
            if st == "helmet":
                for (x, y) in hm:
                    if abs(y - (hcy - 1)) < 1.0 and img.get(x, y) != OUT:
                        img.set(x, y, OUT)
            return
        extra = set()
        back_hair = set()
        if st == "spiky":
            k = ry / 7.0
            for (bx, by, tx, ty) in ((-5, -4, -10, -9), (-1, -6, -4, -11), (3, -6, 1, -10.5), (-8, 0, -12.5, -3)):
                back_hair |= polygon([(hcx + bx - 4, hcy + (by + 3) * k), (hcx + tx, hcy + ty * k),
                                      (hcx + bx + 4, hcy + (by + 1) * k)])
        elif st == "ponytail":
            back_hair |= ellipse(hcx - rx - 1, hcy + 1, 3, ry * 0.8)
            back_hair |= ellipse(hcx - rx - 2, hcy + ry * 0.7, 2.5, 3)
        elif st == "cathood":
            extra |= polygon([(hcx - rx + 1, hcy - ry + 4), (hcx - rx + 1, hcy - ry - 3.5), (hcx - 2, hcy - ry + 1)])
            extra |= polygon([(hcx + 1, hcy - ry + 1), (hcx + rx - 2, hcy - ry - 3.5), (hcx + rx - 1, hcy - ry + 4)])
        if back_hair:
            paint(img, back_hair, hair[1], hair[0], hair[2], OUT)
            if st == "ponytail":
                paint(img, ellipse(hcx - rx, hcy - 1, 1.5, 1.5), acc[1], acc[0], acc[2], OUT)
        # face
        paint(img, hm, skin[1], skin[0], skin[2], OUT)
        # hair cover
        if st in ("spiky", "ponytail"):
            cover = {(x, y) for (x, y) in hm if y < hcy - ry * 0.35 - (0.6 if x > hcx + 2 else 0)
                     or x < hcx - rx * 0.35}
            # a fringe falling over the forehead
            for k in range(3):
                fx = hcx + k * 2.5
                cover |= polygon([(fx - 1, hcy - ry * 0.4), (fx + 1.5, hcy - ry * 0.4), (fx + 0.5, hcy - ry * 0.05)])
            cover &= hm
            for (x, y) in cover:
                img.set(x, y, hair[1] if (x + 1, y + 1) in cover else hair[0])
            for (x, y) in cover:
                if (x, y - 1) not in cover and (x, y - 1) in hm or (x - 1, y) not in hm:
                    pass
            # light streak
            for (x, y) in cover:
                if abs((x - hcx) + (y - hcy) * 0.6 + 3) < 0.8 and y < hcy - 2:
                    img.set(x, y, hair[2])
            if st == "spiky":
                # headband across the forehead with tails behind
                bandy = hcy - ry * 0.35
                for (x, y) in hm:
                    if bandy - 1.5 <= y < bandy + 0.5 and img.get(x, y) != OUT:
                        img.set(x, y, acc[1] if y >= bandy - 0.5 else acc[2])
                tails = line(hcx - rx - 0.5, bandy - 1, hcx - rx - 4, bandy + 2, 2) | line(hcx - rx - 0.5, bandy, hcx - rx - 3, bandy + 4, 2)
                tails -= hm
                paint(img, tails, acc[1], acc[0], None, OUT)
        elif st == "cathood":
            hood = dilate(hm) | extra
            opening = ellipse(hcx + 2.5, hcy + 1.2, rx * 0.68, ry * 0.66)
            hood -= opening
            paint(img, hood, hair[1], hair[0], hair[2], None)
            for (x, y) in dilate(hood) - hood - opening:
                img.set(x, y, OUT)
            for (x, y) in dilate(opening) & hood:
                if img.get(x, y) != OUT:
                    img.set(x, y, hair[0])
            # inner ear colour
            for ex in (hcx - rx + 2, hcx + rx - 3):
                img.set(int(ex), int(hcy - ry), acc[2])
        elif st == "helmet":
            dome = {(x, y) for (x, y) in dilate(hm) if y < hcy - ry * 0.38} | rect(int(hcx - rx), int(hcy - ry * 0.4), int(rx * 0.9), 5)
            dome &= dilate(hm)
            paint(img, dome, hair[1], hair[0], hair[2], OUT)
            # goggles on the front of the helmet
            gy = hcy - ry * 0.72
            for (x, y) in dome:
                if abs(y - gy) < 1.0 and img.get(x, y) != OUT:
                    img.set(x, y, OUT)
            paint(img, circle(hcx + rx * 0.35, gy, 2.2 if build == "small" else 2.6), acc[2], acc[1], P["white"], OUT)
        # eyes
        eh = B["eye_h"]
        ex0 = int(round(hcx + 1.5))
        ey0 = int(round(hcy - 1))
        for k, ex in enumerate((ex0, ex0 + 4)):
            if ex > hcx + rx - 1:
                ex = int(hcx + rx - 2)
            if pose.eyes == "open":
                img.rect(ex, ey0, 2 if k else 2, eh, look_eye(look))
                img.set(ex, ey0, P["white"])
            elif pose.eyes == "blink":
                img.hline(ex, ex + 1, ey0 + eh - 1, OUT)
            elif pose.eyes == "x":
                img.set(ex - 1 + 1, ey0, OUT); img.set(ex + 1, ey0 + 2, OUT); img.set(ex + 1, ey0, OUT); img.set(ex, ey0 + 2, OUT); img.set(ex + 0, ey0 + 1, OUT); img.set(ex + 1, ey0 + 1, OUT)
            elif pose.eyes == "focus":
                img.rect(ex, ey0 + 1, 2, eh - 1, look_eye(look))
                img.hline(ex - 1, ex + 1, ey0, OUT)
        # blush and mouth
        img.set(int(hcx + rx - 2), ey0 + eh + 1, P["pink2"])
        my = ey0 + eh + 2
        mx = int(hcx + 3)
        if pose.mouth == "smile":
            img.hline(mx, mx + 1, my, OUT)
        elif pose.mouth == "open":
            img.rect(mx, my - 1, 2, 2, P["red1"])
            img.hline(mx, mx + 1, my - 1, OUT)
        elif pose.mouth == "o":
            img.rect(mx, my - 1, 2, 2, OUT)

    if pose.back:
        arm(1); leg(1)
        torso()
        leg(0)
        head()
        arm(0)
    else:
        arm(0); leg(0)
        torso()
        leg(1)
        if abs(pose.arms[1][0]) > 115:
            # a raised front arm goes behind the head so the face stays visible
            arm(1)
            head()
        else:
            head()
            arm(1)
    return img


def look_eye(look):
    return P[look["eyes"]] if isinstance(look["eyes"], str) else look["eyes"]


# Frame sets. Each entry: kind -> list of poses.
def frame_sets(build):
    s = 1 if build == "small" else 2
    L = 2 * s
    return {
        "idle": [Pose(), Pose(bob=0, eyes="blink"), Pose(arms=[(-10, 0), (10, 0)], bob=-0)],
        "jump": [Pose(bob=-1, legs=[(-3 * s, 1), (3, 4 * s)], arms=[(-60, 20), (105, -30)], mouth="open"),
                 Pose(bob=-1, legs=[(-2, 0), (2 * s, 2)], arms=[(-110, 0), (110, 0)], mouth="o")],
        "squat": [Pose(squat=3 * s, legs=[(-3 * s, 0), (3 * s, 0)], arms=[(20, 40), (40, 30)], eyes="focus")],
        "shot": [Pose(arms=[(-30, 0), (90, 0)], eyes="focus", mouth="open", lean=1),
                 Pose(arms=[(-30, 0), (80, 10)], eyes="focus", mouth="smile")],
        "die": [Pose(arms=[(-100, -30), (100, -30)], eyes="x", mouth="o", legs=[(-3, 0), (3, 0)]),
                Pose(bob=-1, arms=[(-112, -40), (110, -40)], eyes="x", mouth="o", legs=[(-2, 2), (2, 3)])],
        "walk": [Pose(legs=[(-3 * s, 0), (3 * s, 0)], arms=[(40, 0), (-40, 0)]),
                 Pose(bob=-1, legs=[(-1, 0), (1, L)], arms=[(5, 0), (-5, 0)]),
                 Pose(legs=[(3 * s, 0), (-3 * s, 0)], arms=[(-40, 0), (40, 0)]),
                 Pose(bob=-1, legs=[(1, L), (-1, 0)], arms=[(-5, 0), (5, 0)])],
        "swim": [Pose(bob=-1, lean=1, legs=[(-4 * s, 2), (2, 3)], arms=[(115, 0), (100, -10)], mouth="o"),
                 Pose(bob=-1, lean=1, legs=[(-2, 3), (-1, 1)], arms=[(70, 0), (55, 0)], mouth="o"),
                 Pose(bob=-1, lean=1, legs=[(-1, 1), (-4 * s, 3)], arms=[(-20, 0), (-45, 0)], mouth="o")],
        "climb": [Pose(back=True, legs=[(-2, 3 * s), (2, 0)], arms=[(170, 0), (150, 20)]),
                  Pose(back=True, legs=[(-2, 0), (2, 3 * s)], arms=[(150, -20), (170, 0)])],
    }


KINDS = ["idle", "jump", "squat", "shot", "die", "walk", "swim", "climb"]


def hero_sprites():
    looks = load_looks()
    out = []
    for hero in HEROES:
        for build in ("small", "big"):
            sets = frame_sets(build)
            for kind in KINDS:
                for i, pose in enumerate(sets[kind]):
                    out.append(Sprite("%s_%s_%s_%d" % (hero, build, kind, i), draw_hero(looks[hero], build, pose), (0.5, 0.0)))
        # store portrait: the hero's big idle frame, used on the hero cards
    return out
