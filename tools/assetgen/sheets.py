"""Contact sheets of the tile sets: every theme's tiles with their indices,
and a small test scene drawn with them over the theme's backgrounds."""
import os

import pal
import tiles
from img import Image, read_png
from tinyfont import draw_text

P = pal.P


def load_scene():
    legend = {}
    rows = []
    in_map = False
    with open(os.path.join(pal.SRC, "sample_scene.txt")) as f:
        for ln in f:
            ln = ln.rstrip("\n")
            if in_map:
                if ln:
                    rows.append(ln)
            elif ln == "map:":
                in_map = True
            elif ln and not ln.startswith("# ") and len(ln) > 2 and ln[1] == " ":
                legend[ln[0]] = ln[2:].strip()
    return legend, rows


def scene_image(theme, assets):
    legend, rows = load_scene()
    T = tiles.T
    W, H = len(rows[0]) * T, len(rows) * T
    img = Image(W, H, P["blue3"])
    bgdir = os.path.join(assets, "sprites", "backgrounds")
    back = os.path.join(bgdir, theme + "_back.png")
    front = os.path.join(bgdir, theme + "_front.png")
    if os.path.exists(back):
        b = read_png(back)
        for x0 in range(0, W, b.w):
            img.blit(b, x0, H - b.h)
    if os.path.exists(front):
        fr = read_png(front)
        for x0 in range(0, W, fr.w):
            img.blit(fr, x0, H - fr.h)
    sheet = read_png(os.path.join(assets, "tiles", theme + ".png"))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            name = legend.get(ch, "-")
            if name == "-":
                continue
            i = tiles.INDEX[name]
            t = sheet.sub((i % tiles.COLS) * T, (i // tiles.COLS) * T, T, T)
            img.blit(t, x * T, y * T)
    add_actors(img, assets)
    return img, sheet


ACTORS = [
    # group, sprite, x (px, bottom centre), y of the feet (px)
    ("heroes", "teko_small_walk_0", 150, 256), ("heroes", "vaz_big_jump_0", 400, 140),
    ("enemies", "walker_walk_0", 470, 256), ("enemies", "shell_walker_walk_0", 600, 256),
    ("enemies", "bee_walk_0", 250, 150), ("items", "coin_0", 160, 20), ("items", "coin_1", 192, 20),
    ("items", "coin_2", 224, 20), ("items", "mushroom", 688, 96), ("devices", "checkpoint_on", 60, 256),
    ("items", "diamond_0", 536, 170), ("effects", "dust_puff_1", 132, 256),
]


def add_actors(img, assets):
    import json
    cache = {}
    for g, name, x, y in ACTORS:
        if g not in cache:
            p = os.path.join(assets, "sprites", g + ".json")
            if not os.path.exists(p):
                return
            cache[g] = (json.load(open(p))["sprites"], read_png(os.path.join(assets, "sprites", g + ".png")))
        table, atlas_img = cache[g]
        if name not in table:
            continue
        s = table[name]
        spr = atlas_img.sub(s["x"], s["y"], s["w"], s["h"])
        px = int(x - s["pivot"][0] * s["w"])
        py = int(y - (1 - s["pivot"][1]) * s["h"])
        img.blit(spr, px, py)


def theme_sheet(args):
    theme, assets = args
    scene, sheet = scene_image(theme, assets)
    pad = 8
    W = max(scene.w, sheet.w * 2) + pad * 2
    H = 16 + scene.h + pad + sheet.h * 2 + pad
    out = Image(W, H, P["grey1"])
    draw_text(out, pad, 5, theme + " - test scene and tile set (indices as in layout.json)", P["white"])
    out.blit(scene, pad, 16)
    big = sheet.scaled(2)
    y0 = 16 + scene.h + pad
    from atlas import checker
    out.blit(checker(big.w, big.h, size=8), pad, y0)
    out.blit(big, pad, y0)
    for i in range(len(tiles.NAMES)):
        x = pad + (i % tiles.COLS) * 64
        y = y0 + (i // tiles.COLS) * 64
        draw_text(out, x + 1, y + 1, str(i), P["yellow2"])
    out.save(os.path.join(assets, "contact_sheets", "tiles_%s.png" % theme))
    return scene


def build(assets, pool=None):
    os.makedirs(os.path.join(assets, "contact_sheets"), exist_ok=True)
    jobs = [(t, assets) for t in tiles.THEMES]
    scenes = list(pool.map(theme_sheet, jobs)) if pool else [theme_sheet(j) for j in jobs]
    # overview: all fifteen test scenes at half size
    sw, sh = scenes[0].w // 2, scenes[0].h // 2
    cols = 3
    out = Image(cols * (sw + 8) + 8, 5 * (sh + 16) + 8, P["grey1"])
    for i, (theme, sc) in enumerate(zip(tiles.THEMES, scenes)):
        x = 8 + (i % cols) * (sw + 8)
        y = 8 + (i // cols) * (sh + 16)
        draw_text(out, x, y, theme, P["white"])
        half = Image(sw, sh)
        for yy in range(sh):
            for xx in range(sw):
                half.set(xx, yy, sc.get(xx * 2, yy * 2))
        out.blit(half, x, y + 8)
    out.save(os.path.join(assets, "contact_sheets", "tiles.png"))
    sound_sheet(assets)


def sound_sheet(assets):
    """Waveforms of every effect (and the first seconds of each music piece's WAV is not kept,
    so only effects): a quick look at envelopes, loudness and tails."""
    import glob
    import wave
    from array import array
    files = sorted(glob.glob(os.path.join(assets, "sounds", "*.wav")))
    bw, bh = 300, 36
    cols = 3
    rows = (len(files) + cols - 1) // cols
    out = Image(cols * (bw + 12) + 8, rows * (bh + 14) + 20, P["grey1"])
    draw_text(out, 4, 4, "sounds - waveforms at the same time scale (300 px = 2 s)", P["white"])
    for i, f in enumerate(files):
        with wave.open(f) as w:
            a = array("h")
            a.frombytes(w.readframes(w.getnframes()))
            rate = w.getframerate()
        x0 = 8 + (i % cols) * (bw + 12)
        y0 = 18 + (i // cols) * (bh + 14)
        out.rect(x0, y0, bw, bh, P["night0"])
        per = 2.0 * rate / bw
        for x in range(bw):
            seg = a[int(x * per):int((x + 1) * per)]
            if not seg:
                break
            hi = max(seg) / 32768.0
            lo = min(seg) / 32768.0
            ya = int(y0 + bh / 2 - hi * bh / 2)
            yb = int(y0 + bh / 2 - lo * bh / 2)
            for y in range(max(y0, ya), min(y0 + bh, yb + 1)):
                out.set(x0 + x, y, P["teal3"])
        draw_text(out, x0, y0 + bh + 2, os.path.basename(f)[:-4], P["yellow2"])
    out.save(os.path.join(assets, "contact_sheets", "sounds.png"))
