"""Builds the sprite atlases (assets/sprites/<group>.png + .json) and their
contact sheets. Each group's sprites come from its own generator module."""
import importlib
import os

import atlas

# group -> (module, function returning the list of Sprites)
GROUPS = {
    "heroes": ("heroes", "hero_sprites"),
    "enemies": ("enemies", "enemy_sprites"),
    "items": ("objects", "items_group"),
    "blocks": ("objects", "blocks_group"),
    "devices": ("objects", "devices_group"),
    "effects": ("objects", "effects_group"),
    "ui": ("ui", "ui_sprites"),
}


def group_sprites(name):
    mod, fn = GROUPS[name]
    return getattr(importlib.import_module(mod), fn)()


def _build_group(args):
    name, outdir, sheetdir = args
    sprites = group_sprites(name)
    atlas.write_atlas(name, sprites, outdir)
    scale = 3 if max(s.image.h for s in sprites) <= 64 else 2
    atlas.contact_sheet(name, sprites, os.path.join(sheetdir, name + ".png"), scale=scale)
    return name


def build(outdir, sheetdir, pool=None, only=None):
    os.makedirs(outdir, exist_ok=True)
    os.makedirs(sheetdir, exist_ok=True)
    names = []
    for n, (mod, _) in GROUPS.items():
        try:
            importlib.import_module(mod)
        except ImportError:
            continue
        names.append(n)
    jobs = [(n, outdir, sheetdir) for n in names if not only or n in only]
    if pool:
        list(pool.map(_build_group, jobs))
    else:
        for j in jobs:
            _build_group(j)
