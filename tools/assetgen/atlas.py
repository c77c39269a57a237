"""Packs named sprites into an atlas PNG plus its sprite table (JSON), and
draws contact sheets for looking at a whole group at once."""
import json
import os

from img import Image
import pal
from tinyfont import draw_text, text_width

PAD = 2


class Sprite:
    def __init__(self, name, image, pivot=(0.5, 0.0)):
        self.name = name
        self.image = image
        self.pivot = pivot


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


def write_atlas(group, sprites, outdir, width=512):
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


def contact_sheet(title, sprites, path, scale=2, cols=None, label=True, bg=None):
    """Grid of sprites at `scale`, each over a checker, with its name under it."""
    maxw = max(s.image.w for s in sprites)
    maxh = max(s.image.h for s in sprites)
    lab_w = max(text_width(s.name) for s in sprites) if label else 0
    cw = max(maxw * scale, lab_w) + 6
    ch = maxh * scale + (10 if label else 4)
    if cols is None:
        cols = max(1, min(len(sprites), 1200 // cw))
    rows = (len(sprites) + cols - 1) // cols
    W = cols * cw + 8
    H = rows * ch + 20
    sheet = Image(W, H, bg or pal.P["grey1"])
    draw_text(sheet, 4, 4, title, pal.P["white"])
    for i, s in enumerate(sprites):
        cx = 4 + (i % cols) * cw
        cy = 14 + (i // cols) * ch
        im = s.image.scaled(scale)
        back = checker(im.w, im.h, size=4 * scale)
        ox = cx + (cw - 6 - im.w) // 2
        sheet.blit(back, ox, cy)
        sheet.blit(im, ox, cy)
        if label:
            draw_text(sheet, cx, cy + im.h + 2, s.name, pal.P["yellow2"])
    sheet.save(path)
    return sheet
