"""Packs named sprites into an atlas PNG plus its sprite table (JSON), and
draws contact sheets for looking at a whole group at once."""
import json
import os

from img import Image
import pal
from tinyfont import draw_text, text_width

PAD = 2


class Sprite:
    def __init__(self, name, image, pivot=(0.5, 0.0), border=None):
        self.name = name
        self.image = image
        self.pivot = pivot
        self.border = border  # 9-slice insets [left, bottom, right, top] in pixels


def pack(sprites, width=512):
    """Shelf packer: tallest first (ties by name), deterministic."""
    order = sorted(sprites, key=lambda s: (-s.image.h, -s.image.w, s.name))
    x = y = PAD
    shelf_h = 0
    places = {}
    for s in order:
        w, h = s.image.w, s.image.h
        if x + w + PAD > width:
            x = PAD
            y += shelf_h + PAD
            shelf_h = 0
        places[s.name] = (x, y)
        x += w + PAD
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + PAD
    height = (height + 15) // 16 * 16
    return places, height


def atlas_width(sprites):
    area = sum((s.image.w + 2) * (s.image.h + 2) for s in sprites)
    return 1024 if area > 180000 else 512


def write_atlas(group, sprites, outdir, width=None):
    width = width or atlas_width(sprites)
    names = [s.name for s in sprites]
    assert len(names) == len(set(names)), "duplicate sprite names in %s" % group
    places, height = pack(sprites, width)
    img = Image(width, height)
    table = {}
    for s in sprites:  # table keeps the authoring order
        x, y = places[s.name]
        img.blit(s.image, x, y)
        table[s.name] = {"x": x, "y": y, "w": s.image.w, "h": s.image.h,
                         "pivot": [round(s.pivot[0], 4), round(s.pivot[1], 4)]}
        if s.border:
            table[s.name]["border"] = list(s.border)
    os.makedirs(outdir, exist_ok=True)
    img.save(os.path.join(outdir, group + ".png"))
    with open(os.path.join(outdir, group + ".json"), "w") as f:
        f.write('{"image": %s, "pixelsPerUnit": 16, "sprites": {\n' % json.dumps(group + ".png"))
        rows = ["  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in table.items()]
        f.write(",\n".join(rows))
        f.write("\n}}\n")
    return img


def checker(w, h, a=None, b=None, size=8):
    a = a or pal.P["grey3"]
    b = b or pal.P["grey4"]
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            img.set(x, y, a if ((x // size) + (y // size)) % 2 else b)
    return img


def contact_sheet(title, sprites, path, scale=2, cols=None, label=True, bg=None, width=1400):
    """Sprites at `scale` in reading order, each over a checker, with its name
    under it; rows wrap at `width` pixels."""
    cells = []
    for s in sprites:
        im = s.image.scaled(scale)
        lw = text_width(s.name) if label else 0
        cells.append((s, im, max(im.w, lw) + 8, im.h + (10 if label else 4)))
    rows = []
    cur = []
    x = 4
    for c in cells:
        if cur and (x + c[2] > width or (cols and len(cur) >= cols)):
            rows.append(cur)
            cur = []
            x = 4
        cur.append(c)
        x += c[2]
    if cur:
        rows.append(cur)
    W = min(width, max(sum(c[2] for c in r) for r in rows) + 8)
    H = 16 + sum(max(c[3] for c in r) + 4 for r in rows)
    sheet = Image(W, H, bg or pal.P["grey1"])
    draw_text(sheet, 4, 4, title, pal.P["white"])
    y = 14
    for r in rows:
        x = 4
        rh = max(c[3] for c in r)
        for (s, im, cw, ch) in r:
            back = checker(im.w, im.h, size=4 * scale)
            sheet.blit(back, x, y)
            sheet.blit(im, x, y)
            if label:
                draw_text(sheet, x, y + im.h + 2, s.name, pal.P["yellow2"])
            x += cw
        y += rh + 4
    sheet.save(path)
    return sheet
