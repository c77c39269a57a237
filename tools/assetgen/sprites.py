"""Builds the sprite atlases (assets/sprites/<group>.png + .json) and their
contact sheets. Each group's sprites come from its own generator module."""
import os

import atlas


def groups():
    import heroes
    out = {"heroes": heroes.hero_sprites()}
    try:
        import objects
        out.update(objects.groups())
    except ImportError:
        pass
    try:
        import enemies
        out["enemies"] = enemies.enemy_sprites()
    except ImportError:
        pass
    return out


def _build_group(args):
    name, outdir, sheetdir = args
    sprites = groups()[name]
    width = 1024 if sum(s.image.w * s.image.h for s in sprites) > 200000 else 512
    atlas.write_atlas(name, sprites, outdir, width)
    scale = 3 if max(s.image.h for s in sprites) <= 64 else 2
    atlas.contact_sheet(name, sprites, os.path.join(sheetdir, name + ".png"), scale=scale)
    return name


def build(outdir, sheetdir, pool=None):
    os.makedirs(outdir, exist_ok=True)
    os.makedirs(sheetdir, exist_ok=True)
    jobs = [(n, outdir, sheetdir) for n in sorted(groups())]
    if pool:
        list(pool.map(_build_group, jobs))
    else:
        for j in jobs:
            _build_group(j)
