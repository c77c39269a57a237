"""Parallax backgrounds per theme: <Theme>_back.png (opaque sky and far
shapes, 360 px tall) and <Theme>_front.png (640x180, near shapes over
transparency). Both tile horizontally: every shape is periodic over 640 px.
A back layer with a sun or a moon is two periods wide and has that body in
one of them only: the layer repeats side by side, and with one period as wide
as the 640 px view, a body in every period would show twice whenever the view
straddles two copies.
Background colours stay softer than the playfield (no black outlines) so the
hero, enemies and pickups stand out."""
import json
import math
import os

import pal
from img import Image, Rng, circle, ellipse, polygon, rect

P = pal.P
W = 640
VIEW_W = 640  # the view's width in art pixels
BH = 360
SINGLE = ("sun", "moon")  # bodies a sky has once
FH = 180


def load():
    with open(os.path.join(pal.SRC, "backgrounds.json")) as f:
        d = json.load(f)
    d.pop("_comment", None)
    return d


def wave(x, terms):
    """Periodic height: sum of (amplitude, cycles over W, phase)."""
    return sum(a * math.sin(2 * math.pi * k * x / W + ph) for (a, k, ph) in terms)


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def sky(img, cols, h):
    """Vertical gradient through the colour bands, ordered-dithered between them."""
    n = len(cols) - 1
    for y in range(h):
        t = y / (h - 1) * n
        i = min(int(t), n - 1)
        f = t - i
        for x in range(img.w):
            c = cols[i + 1] if f * 16 > BAYER[y % 4][x % 4] + 0.5 else cols[i]
            img.set(x, y, c)


def put(img, x, y, c):
    img.set(x % W, y, c)


def fill_mask_wrap(img, m, c):
    for (x, y) in m:
        if 0 <= y < img.h:
            img.set(x % W, y, c)


def ridge_layer(img, top, cols, shade_depth=40):
    """Fills below top(x) with cols=(dark, mid, light): light rim, mid body,
    dithered darker towards the bottom."""
    d, m, l = cols
    for x in range(W):
        t = int(top(x))
        for y in range(max(0, t), img.h):
            dy = y - t
            if dy < 2:
                c = l
            elif dy > shade_depth and (BAYER[y % 4][x % 4] < min(15, (dy - shade_depth) // 4)):
                c = d
            else:
                c = m
            img.set(x, y, c)


def blob_row(img, centers, cols, rx, ry):
    d, m, l = cols
    for (cx, cy) in centers:
        e = ellipse(cx, cy, rx, ry)
        fill_mask_wrap(img, e, m)
        rim = {(x, y) for (x, y) in e if (x - 1, y - 1) not in e}
        fill_mask_wrap(img, rim, l)
        shade = {(x, y) for (x, y) in e if (x + 2, y + 2) not in e}
        fill_mask_wrap(img, shade, d)


def draw_shapes(img, kind, cols, base, rng, near=False):
    d, m, l = cols
    H = img.h
    if kind in ("hills", "dunes", "sea"):
        if kind == "hills":
            terms = [(22, 2, 0.3), (12, 5, 1.7), (5, 9, 0.4)]
        elif kind == "dunes":
            terms = [(18, 3, 1.0), (9, 7, 2.1)]
        else:
            terms = [(1.5, 40, 0.0)]
        ridge_layer(img, lambda x: base + wave(x, terms), cols)
        if kind == "sea":
            for y in range(int(base) + 4, H, 6):
                for x in range(W):
                    if (x + y * 3) % 32 < 7:
                        img.set(x, y, l)
        return
    if kind in ("mountains", "volcanoes"):
        peaks = [(rng.randint(0, W - 1), rng.randint(50, 110)) for _ in range(7)]
        def top(x):
            best = H
            for (px, ph) in peaks:
                dx = min(abs(x - px), W - abs(x - px))
                best = min(best, base - ph + dx * 0.9)
            return best + wave(x, [(3, 11, 0.2)])
        ridge_layer(img, top, cols)
        for (px, ph) in peaks:
            ty = base - ph
            if kind == "mountains":
                cap = polygon([(px - 18, ty + 16), (px, ty), (px + 18, ty + 16), (px + 8, ty + 12), (px, ty + 18), (px - 8, ty + 12)])
                fill_mask_wrap(img, cap, P["white"])
            else:
                glow = polygon([(px - 6, ty + 1), (px + 6, ty + 1), (px + 2, ty + 30), (px - 3, ty + 26)])
                fill_mask_wrap(img, glow, P["orange1"])
                fill_mask_wrap(img, ellipse(px, ty - 8, 10, 6), P["grey0"])
        return
    if kind in ("pines", "jungle"):
        step = 26 if near else 20
        for i, x0 in enumerate(range(0, W, step)):
            hgt = (110 if near else 80) + rng.randint(0, 50)
            x = x0 + rng.randint(0, step // 2)
            y0 = base - hgt
            if kind == "pines":
                tri = polygon([(x, y0), (x + 22, base + 10), (x - 22, base + 10)])
                fill_mask_wrap(img, tri, m)
                edge = {(a, b) for (a, b) in tri if (a + 1, b) not in tri}
                fill_mask_wrap(img, edge, d)
                rimm = {(a, b) for (a, b) in tri if (a - 1, b) not in tri}
                fill_mask_wrap(img, rimm, l)
            else:
                blob_row(img, [(x, y0 + 20), (x + 10, y0 + 35)], cols, 22, 18)
        for y in range(int(base), H):
            for x in range(W):
                img.set(x, y, m if BAYER[y % 4][x % 4] > 3 else d)
        return
    if kind in ("roundtrees", "bushes"):
        step = 70
        for x0 in range(0, W, step):
            x = x0 + rng.randint(0, 30)
            th = rng.randint(40, 80)
            trunk = rect(x - 4, base - th + 20, 8, th)
            fill_mask_wrap(img, trunk, d)
            blob_row(img, [(x, base - th), (x - 16, base - th + 14), (x + 16, base - th + 12)], cols, 22, 20)
        blob_row(img, [(x, base + 14) for x in range(0, W, 40)], cols, 30, 18)
        for y in range(int(base) + 20, H):
            for x in range(W):
                img.set(x, y, m if BAYER[y % 4][x % 4] > 5 else d)
        return
    if kind == "cacti":
        ridge_layer(img, lambda x: base + 20 + wave(x, [(6, 3, 0.5), (3, 8, 1.0)]), [P["sand0"], P["sand1"], P["sand2"]])
        for x0 in range(0, W, 110):
            x = x0 + rng.randint(0, 50)
            h = rng.randint(50, 90)
            body = rect(x - 6, base + 20 - h, 12, h) | ellipse(x, base + 20 - h, 6, 5)
            arm = rect(x - 18, base - h // 2, 6, 24) | rect(x - 18, base - h // 2 + 18, 14, 6) | rect(x + 12, base - h // 2 - 10, 6, 24) | rect(x + 4, base - h // 2 + 8, 14, 6)
            fill_mask_wrap(img, body | arm, m)
            fill_mask_wrap(img, {(a, b) for (a, b) in body | arm if (a - 1, b) not in body | arm}, l)
        return
    if kind == "palms":
        ridge_layer(img, lambda x: base + 26 + wave(x, [(5, 2, 0.5), (3, 7, 1.0)]), [P["sand0"], P["sand1"], P["sand2"]])
        for x0 in range(0, W, 160):
            x = x0 + rng.randint(0, 60)
            h = rng.randint(100, 140)
            for y in range(base + 26 - h, base + 28):
                xx = x + int(10 * math.sin((base + 28 - y) / 50.0))
                for k in range(-3, 4):
                    put(img, xx + k, y, P["brown1"] if k > 1 else P["brown2"])
            top_x = x + int(10 * math.sin(h / 50.0))
            top_y = base + 26 - h
            for ang in (-2.8, -2.2, -1.5, -0.9, -0.3, 0.3):
                for t in range(36):
                    fx = top_x + math.cos(ang) * t * 1.2
                    fy = top_y + math.sin(ang) * t * 0.4 + t * t / 60.0
                    fill_mask_wrap(img, ellipse(fx, fy, 3.5 - t / 14.0, 2.5), m if t % 7 else l)
        return
    if kind == "cloudbank":
        blob_row(img, [(x, base + 10 + wave(x, [(8, 3, 0.0)])) for x in range(0, W, 36)], cols, 34, 24)
        for y in range(int(base) + 20, H):
            for x in range(W):
                img.set(x, y, m)
        return
    if kind == "crystals":
        for x0 in range(0, W, 34 if near else 26):
            x = x0 + rng.randint(0, 12)
            h = rng.randint(40, 120 if not near else 90)
            w = rng.randint(8, 16)
            cr = polygon([(x - w, base + 30), (x - w, base - h + 14), (x, base - h), (x + w, base - h + 14), (x + w, base + 30)])
            fill_mask_wrap(img, cr, m)
            fill_mask_wrap(img, {(a, b) for (a, b) in cr if a < x - w + 3 or (a - 1, b - 1) not in cr}, l)
            fill_mask_wrap(img, {(a, b) for (a, b) in cr if a > x + w - 3}, d)
        for y in range(int(base) + 28, H):
            for x in range(W):
                img.set(x, y, d)
        return
    if kind == "lollipops":
        ridge_layer(img, lambda x: base + 30 + wave(x, [(6, 3, 0.5)]), [P["pink0"], P["pink1"], P["pink2"]])
        for x0 in range(0, W, 90):
            x = x0 + rng.randint(0, 40)
            h = rng.randint(60, 100)
            fill_mask_wrap(img, rect(x - 2, base + 30 - h, 4, h), P["white"])
            c = circle(x, base + 30 - h, 18)
            for (a, b) in c:
                ang = math.atan2(b - (base + 30 - h), a - x) + math.hypot(a - x, b - (base + 30 - h)) * 0.2
                put(img, a, b, l if int(ang / (math.pi / 3)) % 2 == 0 else m)
        return
    if kind == "towers":
        for x0 in range(0, W, 120):
            x = x0 + rng.randint(0, 40)
            h = rng.randint(120, 200)
            w = rng.randint(36, 56)
            body = rect(x, base - h, w, h + 200)
            for k in range(0, w, 12):
                body |= rect(x + k, base - h - 10, 8, 10)
            fill_mask_wrap(img, body, m)
            fill_mask_wrap(img, {(a, b) for (a, b) in body if (a - 1, b) not in body}, l)
            for wy in range(base - h + 20, base, 40):
                fill_mask_wrap(img, rect(x + w // 2 - 4, wy, 8, 14), P["yellow0"])
        for y in range(int(base), H):
            for x in range(W):
                img.set(x, y, d)
        return
    if kind == "pillars":
        for x0 in range(0, W, 160):
            x = x0 + 40
            col = rect(x, 0, 40, H)
            fill_mask_wrap(img, col, m)
            fill_mask_wrap(img, rect(x + 2, 0, 4, H), l)
            fill_mask_wrap(img, rect(x + 34, 0, 6, H), d)
            fill_mask_wrap(img, rect(x - 6, H - 24, 52, 24), m)
            fill_mask_wrap(img, rect(x - 6, H - 24, 52, 3), l)
            # hanging chain between pillars
            for t in range(0, 120):
                cx = x + 40 + t
                cy = 30 + int(30 * math.sin(math.pi * t / 120))
                if t % 6 < 4:
                    put(img, cx, cy, d)
        return
    if kind in ("cave", "stalagmites"):
        if kind == "cave":
            # rocky ceiling and floor
            ridge_layer(img, lambda x: base + wave(x, [(14, 4, 0.3), (8, 9, 1.1)]), cols)
            for x in range(W):
                t = int(40 + wave(x, [(16, 3, 2.0), (7, 11, 0.4)]))
                for y in range(0, t):
                    img.set(x, y, d if y < t - 2 else m)
            return
        for x0 in range(0, W, 48):
            x = x0 + rng.randint(0, 20)
            h = rng.randint(40, 110)
            sm = polygon([(x - 14, H), (x - 2, H - h), (x + 2, H - h), (x + 14, H)])
            fill_mask_wrap(img, sm, m)
            fill_mask_wrap(img, {(a, b) for (a, b) in sm if (a - 1, b) not in sm}, l)
        return
    if kind == "coral":
        ridge_layer(img, lambda x: base + 10 + wave(x, [(8, 3, 0.3), (4, 8, 1.2)]), cols)
        for x0 in range(0, W, 60):
            x = x0 + rng.randint(0, 20)
            h = rng.randint(30, 70)
            br = set()
            for k in (-1, 0, 1):
                for t in range(h):
                    br |= rect(int(x + k * t * 0.4), base + 10 - t, 4, 1)
            fill_mask_wrap(img, br, l)
        return
    if kind == "seaweed":
        for x0 in range(0, W, 22):
            x = x0 + rng.randint(0, 10)
            h = rng.randint(40, 130)
            for y in range(H - h, H):
                xx = x + int(5 * math.sin(y * 0.08 + x))
                for k in range(5):
                    put(img, xx + k, y, l if k == 0 else (d if k == 4 else m))
        return
    if kind == "rocks":
        ridge_layer(img, lambda x: base + 20 + wave(x, [(14, 4, 0.3), (8, 10, 1.5)]), cols)
        for x in range(0, W, 3):
            y = int(base + 20 + wave(x, [(14, 4, 0.3), (8, 10, 1.5)])) + 8
            if (x // 3) % 9 == 0:
                for k in range(12):
                    put(img, x, y + k, P["orange1"])
        return
    raise ValueError(kind)


def extras(img, names, rng, sky_h):
    for e in names:
        if e == "sun":
            c = circle(480, 70, 26)
            fill_mask_wrap(img, c, P["yellow2"])
            fill_mask_wrap(img, circle(480, 70, 22), P["white"])
        elif e == "moon":
            fill_mask_wrap(img, circle(500, 70, 22) - circle(510, 62, 18), P["yellow2"])
        elif e == "stars":
            for _ in range(90):
                x, y = rng.randint(0, W - 1), rng.randint(0, sky_h - 60)
                img.set(x, y, P["white"] if rng.rand() > 0.3 else P["yellow2"])
        elif e == "clouds":
            for _ in range(6):
                x, y = rng.randint(0, W - 1), rng.randint(20, 140)
                w = rng.randint(40, 80)
                m = set()
                for k in range(4):
                    m |= ellipse(x + k * w / 4, y - (8 if k in (1, 2) else 0), w / 3.5, 10 + (6 if k in (1, 2) else 0))
                fill_mask_wrap(img, m, P["white"])
                fill_mask_wrap(img, {(a, b) for (a, b) in m if (a, b + 2) not in m}, P["grey4"])
        elif e == "snow":
            for _ in range(160):
                x, y = rng.randint(0, W - 1), rng.randint(0, img.h - 1)
                img.set(x, y, P["white"])
        elif e == "bubbles":
            for _ in range(40):
                x, y, r = rng.randint(0, W - 1), rng.randint(0, img.h - 1), rng.randint(2, 5)
                ring = circle(x, y, r) - circle(x, y, r - 1)
                fill_mask_wrap(img, ring, P["blue4"])
        elif e == "embers":
            for _ in range(80):
                x, y = rng.randint(0, W - 1), rng.randint(0, img.h - 1)
                img.set(x, y, P["orange2"] if rng.rand() > 0.4 else P["yellow2"])
        elif e == "rays":
            for k in range(4):
                x0 = 60 + k * 160
                for y in range(0, sky_h - 120):
                    for dx in range(8):
                        x = x0 + dx + y // 3
                        if BAYER[y % 4][x % 4] < 1 and y < sky_h - 140 - dx * 4:
                            put(img, x, y, P["white"])
        elif e == "bricks":
            for y in range(0, img.h):
                for x in range(W):
                    off = 16 if (y // 16) % 2 else 0
                    if y % 16 == 0 or (x + off) % 32 == 0:
                        if img.get(x, y) == P["purple0"] or img.get(x, y) == P["night0"]:
                            img.set(x, y, P["outline"])
        elif e == "windows":
            pass
        elif e == "crystalsglow":
            for _ in range(30):
                x, y = rng.randint(0, W - 1), rng.randint(60, 300)
                fill_mask_wrap(img, polygon([(x, y - 6), (x + 3, y), (x, y + 6), (x - 3, y)]), P["purple2"])


def back_period(look, rng, single):
    """One 640 px period of the back layer; single: draw the sun or moon too."""
    back = Image(W, BH)
    sky(back, [P[c] for c in look["sky"]], BH)
    extras(back, [e for e in look["extras"] if e in ("stars", "clouds", "rays", "bricks", "crystalsglow")
                  or (single and e in SINGLE)], rng, BH)
    far = look["far"]
    draw_shapes(back, far[0], [P[c] for c in far[1:]], 250, rng)
    extras(back, [e for e in look["extras"] if e in ("snow", "bubbles", "embers")], rng, BH)
    return back


def build_back(theme, look):
    # the same seed for both periods: they differ only by the body, so the seam between them is
    # as clean as the wrap of one period (the body draws nothing random)
    """(the back layer, the random source as it left it for the front layer)."""
    rng = Rng(hash_name(theme))
    with_body = back_period(look, rng, True)
    if not any(e in SINGLE for e in look["extras"]):
        return with_body, rng
    rng = Rng(hash_name(theme))
    plain = back_period(look, rng, False)
    wide = Image(2 * W, BH)
    wide.blit(with_body, 0, 0)
    wide.blit(plain, W, 0)
    return wide, rng


def write_table(outdir, name, img, pivot):
    """The one-sprite table the game reads the layer through (sprites/backgrounds_<name>.json):
    it must span the whole picture, or the game repeats only a part of it."""
    d = {"image": "backgrounds/%s.png" % name, "pixelsPerUnit": 16,
         "sprites": {name: {"x": 0, "y": 0, "w": img.w, "h": img.h, "pivot": pivot}}}
    with open(os.path.join(os.path.dirname(outdir), "backgrounds_%s.json" % name), "w") as f:
        json.dump(d, f, indent=1)


def build_theme(args):
    theme, look, outdir = args
    back, rng = build_back(theme, look)
    back.save(os.path.join(outdir, theme + "_back.png"))
    write_table(outdir, theme + "_back", back, [0.5, 0.5])
    front = Image(W, FH)
    near = look["near"]
    draw_shapes(front, near[0], [P[c] for c in near[1:]], 120, rng, near=True)
    front.save(os.path.join(outdir, theme + "_front.png"))
    write_table(outdir, theme + "_front", front, [0.5, 0.0])  # stands on the view's bottom
    return theme


def hash_name(s):
    import zlib
    return zlib.crc32(s.encode()) & 0xFFFF


def build(outdir, pool=None):
    os.makedirs(outdir, exist_ok=True)
    d = load()
    jobs = [(t, d[t], outdir) for t in d]
    if pool:
        list(pool.map(build_theme, jobs))
    else:
        for j in jobs:
            build_theme(j)
