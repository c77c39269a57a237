#!/usr/bin/env python3
"""Regenerates every game asset from the sources in assets/src and the
generators in this folder:

    python3 tools/assetgen/build_all.py            # everything
    python3 tools/assetgen/build_all.py tiles ui   # only some groups

Output is deterministic: the same sources always give the same bytes."""
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pal  # noqa: E402

ASSETS = os.path.join(pal.ROOT, "assets")


def step_tiles(pool):
    import tiles
    tiles.build(os.path.join(ASSETS, "tiles"), pool)


def step_backgrounds(pool):
    import backgrounds
    backgrounds.build(os.path.join(ASSETS, "sprites", "backgrounds"), pool)


def step_sprites(pool):
    import sprites
    sprites.build(os.path.join(ASSETS, "sprites"), os.path.join(ASSETS, "contact_sheets"), pool,
                  only=set(sprites.GROUPS) - {"ui"})


def step_ui(pool):
    import ui
    ui.build(ASSETS, pool)


def step_sounds(pool):
    import sounds
    sounds.build(os.path.join(ASSETS, "sounds"), pool)


def step_music(pool):
    import music
    music.build(os.path.join(ASSETS, "music"), pool)


def step_sheets(pool):
    import sheets
    sheets.build(ASSETS, pool)


def step_docs(pool):
    import docs
    docs.build(pal.ROOT)


STEPS = [("tiles", step_tiles), ("backgrounds", step_backgrounds), ("sprites", step_sprites),
         ("ui", step_ui), ("sounds", step_sounds), ("music", step_music), ("sheets", step_sheets),
         ("docs", step_docs)]


def main(argv):
    wanted = set(argv) or {n for n, _ in STEPS}
    unknown = wanted - {n for n, _ in STEPS}
    if unknown:
        print("unknown steps:", ", ".join(sorted(unknown)), "; known:", ", ".join(n for n, _ in STEPS))
        return 2
    with multiprocessing.Pool(max(1, min(8, os.cpu_count() or 1))) as pool:
        for name, fn in STEPS:
            if name in wanted:
                t = time.time()
                fn(pool)
                print("%-12s %.1fs" % (name, time.time() - t))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
