#!/usr/bin/env python3
"""Writes the showcase maps of the enemy kinds and the bosses. Run it from this folder after
changing it; the recorded routes (<map>.input) are made by tools/find_route.py.

enemies_all.tmj: a corridor for the hero under a long shelf (World_1 ground); every kind lives in
its setting on the shelf, out of the hero's reach: the frog, the mole, the cactus, the bird, the
bee and the seed plant on the ground; the fish, the flying fish, the octopus and the sea mine in a
pool; the fireball in lava; the crawler round a floating block; the spider on its thread from
the ceiling; the ghost past the finish flag (it wakes when the hero is at the flag).

boss_1.tmj .. boss_4.tmj: a raised run-up with the arena gate over it, then the arena floor, 4
units lower (level with it for the swooper), where the boss waits (1: the walking, shooting boss; 2: the jumper; 3: the swooper;
4: the caster, the game's last boss, with three spots). The hero stands at the drop and comes
down on the boss."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "support"))
from ground_maps import obj  # noqa: E402

TOP, FILL = 1, 4
WATER_TOP, WATER, LAVA_TOP = 61, 62, 63


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cells = [0] * (w * h)

    def fill(self, c0, c1, r0, r1, gid=FILL):
        """Columns [c0, c1), rows [r0, r1) (rows from the top); the top row gets grass."""
        for r in range(r0, r1):
            for c in range(c0, c1):
                self.cells[r * self.w + c] = (TOP if r == r0 and gid == FILL else gid)

    def bounds(self):
        cells = [0] * (self.w * self.h)
        cells[0] = FILL
        cells[-1] = FILL
        return cells


def px(col):
    return col * 32 + 16  # the middle of a column


def level(grid, objects, props=()):
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": grid.w, "height": grid.h, "tilewidth": 32,
        "tileheight": 32, "infinite": False, "nextlayerid": 4, "nextobjectid": 200,
        "properties": [{"name": "levelType", "type": "string", "value": "World_1"}] + list(props),
        "tilesets": [{"firstgid": 1, "source": "../tiles/World_1.tsj"}],
        "layers": [
            {"id": 1, "name": "Terrain", "class": "Terrain", "type": "tilelayer", "x": 0, "y": 0,
             "width": grid.w, "height": grid.h, "opacity": 1, "visible": True,
             "data": grid.cells},
            {"id": 3, "name": "BoundsTilemap", "type": "tilelayer", "x": 0, "y": 0,
             "width": grid.w, "height": grid.h, "opacity": 1, "visible": True,
             "data": grid.bounds()},
            {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "objects": objects},
        ],
    }


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def enemies_all():
    w, h = 84, 12
    g = Grid(w, h)
    g.fill(0, w, 10, 12)           # the hero's floor, top at row 10
    g.fill(8, 72, 5, 6)            # the shelf, its top at row 5
    g.fill(8, 9, 2, 5)             # the shelf's end walls
    g.fill(71, 72, 2, 5)
    g.fill(36, 37, 2, 5)           # the pool's walls
    g.fill(47, 48, 2, 5)
    g.fill(37, 47, 3, 4, WATER_TOP)
    g.fill(37, 47, 4, 5, WATER)
    g.fill(49, 50, 3, 5)           # the lava pit's walls
    g.fill(53, 54, 3, 5)
    g.fill(50, 53, 4, 5, LAVA_TOP)
    g.fill(57, 60, 1, 2)           # the crawler's block
    shelf = 5 * 32                 # the shelf's top, in pixels from the map's top
    objs = [obj(1, "PlayerStart", px(3), 10 * 32, name="start")]
    n = [10]

    def add(kind, col, y, name, props=(), x=None):
        n[0] += 1
        objs.append(obj(n[0], kind, px(col) if x is None else x, y, name=name, props=props))
        return n[0]

    add("EnemyFrog", 12, shelf, "frog")
    add("EnemyMole", 16, shelf, "mole")
    add("EnemyCactus", 20, shelf + 40, "cactus")
    add("EnemyBird", 27, shelf - 96, "bird")
    add("EnemyBee", 31, shelf - 80, "bee")
    add("EnemyShootingPlant", 34, shelf, "seed_plant")
    leap = add("", 39, 0 * 32 + 16, "flying_fish_top")
    add("EnemyFlyingFish", 39, shelf - 16, "flying_fish",
        [prop("moveToObject", "object", leap)])
    add("EnemyFish", 41, shelf - 40, "fish")
    add("EnemyOctopus", 43, shelf - 24, "octopus")
    add("EnemySeaBomb", 45, shelf - 48, "sea_bomb")
    top = add("", 51, 16, "fireball_top")
    add("EnemyFireball", 51, shelf - 8, "fireball", [prop("moveToObject", "object", top)])
    add("EnemyGravitedToObstacle", 58, 32, "crawler")
    anchor = add("", 64, 4, "spider_anchor")
    add("EnemySpider", 64, shelf - 80, "spider", [prop("moveToObject", "object", anchor)])
    add("LevelFinishFlag", 0, 0, "WavingFlag", x=(w - 12) * 32)
    objs[-1].update({"width": 32, "height": h * 32, "point": False})
    objs[-1].pop("point")
    add("EnemyGhost", w - 1, 2 * 32, "ghost")
    return level(g, objs)


BOSSES = {
    1: ("Boss", 36, 8 * 32, []),
    2: ("EnemyBoss2", 31, 8 * 32, []),
    3: ("EnemyBoss6", 0, 0, []),
    4: ("Boss_9", 34, 8 * 32, []),
}


def boss_map(n):
    w, h = 64, 10
    g = Grid(w, h)
    run_up = 8 if n == 3 else 5  # the swooper's arena is flat: the hero jumps at it
    g.fill(0, 26, run_up, 10)  # the run-up, 6 units above the arena (over the boss's head)
    g.fill(26, w, 8, 10)       # the arena floor
    # The jumper walks off to the far side between its jumps: a short arena keeps it turning at the
    # run-up's wall, under the hero's drop.
    far = 38 if n == 2 else w - 1
    g.fill(far, w, 0, 8)       # the arena's far wall
    objs = [obj(1, "PlayerStart", px(3), run_up * 32, name="start"),
            obj(2, "GratingObstacle", px(18), 0, name="gate")]
    kind, col, y, extra = BOSSES[n]
    props = [prop("gratingBlockade", "object", 2), prop("lifes", "int", 1)]
    if n == 3:
        # Its whole swoop over the arena, its lowest point 1 unit over the hero's head: 7.8 units
        # below its hover, 9.4 to the left of where it hovers.
        x, y = int((82 - 9) * 16), 10 * 32 - int(15.6 * 16)
    elif n == 4:
        for i, c in enumerate((27, 36, 48)):
            objs.append(obj(10 + i, "", px(c), 8 * 32, name=f"spot{i}"))
            props.append(prop(f"movePosition{i}", "object", 10 + i))
        x = px(col)
    else:
        x = px(col)
    objs.append(obj(3, kind, x, y, name="boss", props=props))
    return level(g, objs)


def write(maps):
    for name, doc in maps.items():
        with open(name, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    maps = {"enemies_all.tmj": enemies_all()}
    for n in BOSSES:
        maps[f"boss_{n}.tmj"] = boss_map(n)
    write(maps)
