"""Devices, platforms and water in the kit, the generator and the solver.

The solver's tests run the real game when TEKO_RUNNER names it (ctest sets it).
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import devices  # noqa: E402
import generate  # noqa: E402
import kit  # noqa: E402
import solve  # noqa: E402
import tmjmap  # noqa: E402
from test_levels import maps_folder  # noqa: E402

ROOT = generate.ROOT
KIT = os.path.join(ROOT, "assets", "src", "levels")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
REGISTERED = {"Coin", "Walker", "RedWalker", "ShellWalker", "Crawler", "Cannon", "Checkpoint",
              "LevelFinishFlag", "BonusEnter", "BonusExit", "Block_Bonus", "DestroyBlock",
              "Block_Bonus_Hidden", "SawSmall", "EnemyBee", "EnemyFrog", "Diamond",
              "MovingPlatformHorizontal", "MovingPlatformVertical", "Platform_Gravity",
              "Trampoline", "Stand_Destroy_Block", "PlatformButton", "PlatformButtonActivated",
              "Rope"}


class KitAndPlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.legend, cls.pieces = kit.load_kit(KIT)
        cls.by_name = {p.name: p for p in cls.pieces}

    def test_every_kind_has_an_intro_piece_and_harder_ones(self):
        for char, (name, at) in devices.KINDS.items():
            with self.subTest(kind=name):
                with_it = [p for p in self.pieces if char in p.chars()]
                intros = [p for p in with_it if "intro" in p.tags]
                self.assertEqual(len(intros), 1, name)
                self.assertTrue([p for p in with_it if "intro" not in p.tags], name)
                # The intro shows the device alone: no enemy, no hazard, no other device.
                intro = intros[0]
                self.assertFalse(generate.piece_enemies(intro), intro.name)
                self.assertFalse(intro.chars() & generate.HAZARD_CHARS, intro.name)
                self.assertEqual(devices.piece_kinds(intro), {char}, intro.name)
                self.assertLessEqual(intro.tier, generate.Level(at).max_tier, intro.name)

    def test_each_kind_first_comes_at_its_own_outdoor_level(self):
        levels = {lv.number: lv for lv in generate.plan()}
        ats = [at for _, at in devices.KINDS.values()]
        self.assertEqual(len(ats), len(set(ats)))
        enemy_levels = set(generate.ENEMY_INTRODUCED.values())
        for at in ats:
            self.assertFalse(levels[at].castle, at)
            self.assertNotIn(at, enemy_levels)

    def test_water_and_ladder_characters_become_their_tiles(self):
        piece = self.by_name["ladder_intro"]
        pool = self.by_name["pool_intro"]
        grid = generate.Grid(piece.width + pool.width)
        grid.put(piece, 0)
        grid.put(pool, piece.width)
        terrain, _ = generate.terrain_tiles(grid, 1)
        column = [terrain[r][4] for r in range(kit.MAP_ROWS) if grid.get(4, r) == "H"]
        self.assertEqual(column[0], generate.T["ladder_top"])
        self.assertEqual(set(column[1:]), {generate.T["ladder"]})
        water_col = piece.width + 12
        water = [terrain[r][water_col] for r in range(kit.MAP_ROWS)
                 if grid.get(water_col, r) == "~"]
        self.assertEqual(water[0], generate.T["water_top"])
        self.assertEqual(set(water[1:]), {generate.T["water"]})


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.legend, cls.pieces = kit.load_kit(KIT)
        out = tempfile.TemporaryDirectory()
        cls.addClassCleanup(out.cleanup)
        cls.written = generate.generate(generate.plan(), cls.legend, cls.pieces, REGISTERED,
                                        out.name, log=lambda *_: None)

    def test_a_device_waits_for_its_level_and_stays_out_of_castles(self):
        for level, chosen, path in self.written:
            kinds = set().union(*(devices.piece_kinds(p) for p in chosen))
            with self.subTest(level=level.number):
                self.assertLessEqual(kinds, devices.kinds_at(level.number), path)
                if level.castle:
                    self.assertFalse(kinds, path)

    def test_the_level_that_brings_a_kind_in_shows_it_after_a_calm_piece(self):
        by_level = {level.number: chosen for level, chosen, _ in self.written}
        for char, (name, at) in devices.KINDS.items():
            with self.subTest(kind=name):
                chosen = by_level[at]
                intro = [i for i, p in enumerate(chosen) if "intro" in p.tags and
                         char in p.chars()]
                self.assertEqual(len(intro), 1, [p.name for p in chosen])
                before = chosen[intro[0] - 1]
                self.assertFalse(generate.piece_enemies(before), before.name)
                self.assertFalse(devices.piece_kinds(before), before.name)
                # ... and it comes back in later levels.
                later = [n for n, c in by_level.items() if n > at and
                         any(char in p.chars() for p in c)]
                self.assertTrue(later, name)

    def test_without_the_templates_no_device_is_placed(self):
        bare = REGISTERED - {"MovingPlatformHorizontal", "Trampoline"}
        written = generate.generate([lv for lv in generate.plan() if lv.number in (6, 8, 9)],
                                    self.legend, self.pieces, bare, maps_folder(self),
                                    log=lambda *_: None)
        for _, chosen, path in written:
            self.assertFalse(any(set(">T") & p.chars() for p in chosen), path)

    def test_a_button_platform_is_linked_to_the_button_on_its_left(self):
        by_name = {p.name: p for p in self.pieces}
        level = [lv for lv in generate.plan() if lv.number == 42][0]
        chosen = [by_name["start_flat"], by_name["button_intro"], by_name["button_walker"],
                  by_name["finish_flag"]]
        data = generate.build_map(level, chosen, [], self.legend)
        objects = [o for layer in data["layers"] if layer["type"] == "objectgroup"
                   for o in layer["objects"]]
        buttons = {o["id"]: o for o in objects if o["type"] == "PlatformButton"}
        lifts = [o for o in objects if o["type"] == "PlatformButtonActivated"]
        self.assertEqual(len(lifts), 2)
        linked = []
        for lift in lifts:
            props = {p["name"]: p for p in lift["properties"]}
            self.assertEqual(props["button"]["type"], "object")
            button = buttons[props["button"]["value"]]
            self.assertLess(button["x"], lift["x"])
            self.assertLess(lift["x"] - button["x"], 10 * generate.TILE)
            linked.append(button["id"])
        self.assertEqual(len(set(linked)), 2)

    def test_a_flooded_room_is_drawn_with_the_underwater_tiles_and_filled_with_water(self):
        by_name = {p.name: p for p in self.pieces}
        level = [lv for lv in generate.plan() if lv.number == 42][0]
        chosen = [by_name["start_flat"], by_name["bonus_pipe"], by_name["finish_flag"]]
        for room, theme, flooded in (("sea_cave", "Underwater_World", True),
                                     ("coins_rows", "Dungeon_World", False)):
            with self.subTest(room=room):
                data = generate.build_map(level, chosen, [by_name[room]], self.legend)
                sources = [t["source"] for t in data["tilesets"]]
                self.assertEqual(sources[1], f"../tiles/{theme}.tsj")
                group = [layer for layer in data["layers"] if layer["name"] == "Bonus1"][0]
                objects = group["layers"][-1]["objects"]
                water = [o for o in objects if o["type"] == "UnderwaterForeground"]
                self.assertEqual(len(water), 1 if flooded else 0)
                main = [layer for layer in data["layers"] if layer["name"] == "Objects"][0]
                self.assertFalse([o for o in main["objects"]
                                  if o["type"] == "UnderwaterForeground"])
                if flooded:
                    # It fills the room inside its walls, from under the ceiling to the floor.
                    coins = [o for o in objects if o["type"] == "Coin"]
                    box = water[0]
                    for c in coins:
                        self.assertTrue(box["x"] <= c["x"] < box["x"] + box["width"], c)
                        self.assertTrue(box["y"] <= c["y"] < box["y"] + box["height"], c)
                    ids = [o["id"] for o in objects + main["objects"]]
                    self.assertEqual(len(ids), len(set(ids)))
                    self.assertEqual(data["nextobjectid"], max(ids) + 1)

    def test_maps_written_to_a_folder_not_there_yet_make_it(self):
        with tempfile.TemporaryDirectory() as d:
            kit_copy = os.path.join(d, "kit")
            os.makedirs(kit_copy)
            for name in os.listdir(KIT):
                with open(os.path.join(KIT, name), encoding="utf-8") as f:
                    text = f.read()
                with open(os.path.join(kit_copy, name), "w", encoding="utf-8") as f:
                    f.write(text)
            names = os.path.join(d, "templates.txt")
            with open(names, "w", encoding="utf-8") as f:
                f.write("\n".join(sorted(REGISTERED)) + "\n")
            out = os.path.join(d, "new", "maps")
            with open(os.devnull, "w") as quiet:
                saved, sys.stdout = sys.stdout, quiet
                try:
                    code = generate.main(["--templates", names, "--kit", kit_copy, "--out", out,
                                          "--only", "6"])
                finally:
                    sys.stdout = saved
            self.assertEqual(code, 0)
            self.assertTrue(os.path.isfile(os.path.join(out, "Level6.tmj")))


def tiny_map(rows, objects=()):
    """A map of ground ('#'), water ('~') and ladder ('H') cells, rows top down."""
    ids = {"#": 1, "~": 2, "H": 3}
    kinds = {1: "solid", 2: "water", 3: "ladder"}
    width = len(rows[0])
    return tmjmap.TiledMap({
        "width": width, "height": len(rows), "tilewidth": 32, "tileheight": 32,
        "tilesets": [{"firstgid": 1, "tiles": [
            {"id": i - 1, "properties": [{"name": "collision", "type": "string", "value": k}]}
            for i, k in kinds.items()]}],
        "layers": [{"type": "tilelayer", "name": "Terrain",
                    "data": [ids.get(ch, 0) for row in rows for ch in row]},
                   {"type": "objectgroup", "name": "Objects", "objects": list(objects)}]}, "/")


class SolverActionsTest(unittest.TestCase):
    def test_each_action_becomes_its_trigger_lines(self):
        cases = [
            (("ride", 30.0, (40, 33.0, "x", 52.0)),
             ["hero.x>=30.00 Right up", "+40 Right down", "hero.x>=33.00 Right up",
              "hero.x>=52.00 Right down"]),
            (("ride", 30.0, (0, 34.0, "y", 18.5)),
             ["hero.x>=30.00 Right up", "+0 Right down", "hero.x>=34.00 Right up",
              "hero.y>=18.50 Right down"]),
            (("spring", 33.0, (39.5, 20.5)),
             ["hero.x>=33.00 Space down", "+8 Space up", "hero.x>=39.50 Right up",
              "+1 Space down", "hero.y>=20.50 Right down", "+10 Space up"]),
            (("swim", 50.0, (3, 20)),
             ["hero.x>=50.00 Space down", "+3 Space up", "+17 Space down", "+3 Space up",
              "+17 Space down", "+3 Space up"]),
            (("swing", 64.0, 50),
             ["hero.x>=64.00 Space down", "+20 Space up", "+50 Space down", "+20 Space up"]),
            (("climb", 60.5, 19.5),
             ["hero.x>=60.50 Right up", "+1 Up down", "hero.y>=19.50 Right down",
              "+20 Up up"]),
        ]
        for action, expected in cases:
            with self.subTest(kind=action[0]):
                text = solve.triggers_text([action])
                self.assertEqual(text.splitlines()[2:], expected)

    def test_the_first_guess_reads_devices_off_the_map_in_place_of_jumps(self):
        # Ground, a pit with a platform, ground, a trampoline before a wall, a pool, a ladder.
        rows = ["......................................",
                ".........................######.......",
                "..........H..............######.......",
                "..........H....#..~~~~#..######.......",
                "##...........###..~~~~#..######.......",
                "##.......#########~~~~################",
                "##.......#############################"]
        platform = {"type": "MovingPlatformHorizontal", "x": 64, "y": 5 * 32, "width": 96,
                    "height": 16, "properties": [{"name": "distance", "type": "float",
                                                  "value": 8.0}]}
        trampoline = {"type": "Trampoline", "x": 25 * 32 - 32, "y": 4 * 32 - 16, "width": 64,
                      "height": 48}
        m = tiny_map(rows, [platform, trampoline])
        guess = solve.first_guess(m)
        kinds = [a[0] for a in guess]
        for kind in ("ride", "spring", "swim", "climb"):
            self.assertEqual(kinds.count(kind), 1, guess)
        ride = [a for a in guess if a[0] == "ride"][0]
        # It stops before the platform's pit and rides until the platform's far end.
        self.assertLess(ride[1], m.world_x(2))
        self.assertAlmostEqual(ride[2][3] - ride[2][1], 8.0 - 1.0)
        spring = [a for a in guess if a[0] == "spring"][0]
        # No plain jump is left where a device action does the work.
        for kind, x, _ in guess:
            if kind == "jump":
                self.assertFalse(m.world_x(1) - 6 <= x <= m.world_x(6), guess)
                self.assertFalse(spring[1] - 5 <= x <= spring[2][0] + 6, guess)
        climb = [a for a in guess if a[0] == "climb"][0]
        self.assertAlmostEqual(climb[1], m.world_x(10) - 0.5)

    def test_a_run_may_stand_still_as_long_as_a_platform_is_waited_for(self):
        self.assertEqual(devices.patience([("jump", 3.0, 20)]), 0)
        self.assertEqual(devices.patience([("ride", 3.0, (300, 5.0, "x", 9.0)),
                                           ("ride", 9.0, (40, 5.0, "y", 9.0))]), 550)

    def test_mending_near_a_platform_tries_every_wait(self):
        ride = ("ride", 30.0, (0, 33.0, "x", 52.0))
        cands = devices.variants([("jump", 10.0, 20), ride], fail_x=36.0)
        waits = {c[-1][2][0] for c in cands if c[-1][0] == "ride"}
        self.assertLessEqual(set(devices.RIDE_WAITS) - {0}, waits)
        # Far from the failure it is left alone.
        self.assertEqual(devices.variants([ride], fail_x=120.0), [])


PIECES = ["platform_intro", "trampoline_intro", "lift_intro", "falling_intro", "pool_intro",
          "ladder_intro", "crumble_intro", "button_intro", "rope_intro"]


@unittest.skipUnless(os.environ.get("TEKO_RUNNER"), "needs the game (TEKO_RUNNER)")
class SolverOnDevicesTest(unittest.TestCase):
    """Each device's intro piece, in a short level, is solved; the route replays to the flag and
    uses the device (carried by the platform, thrown by the trampoline, swimming, climbing)."""

    @classmethod
    def setUpClass(cls):
        cls.legend, pieces = kit.load_kit(KIT)
        cls.by_name = {p.name: p for p in pieces}

    def level_with(self, name):
        level = [lv for lv in generate.plan() if lv.number == 41][0]
        b = self.by_name
        chosen = [b["start_flat"], b["flat_coins"], b[name], b["flat_coins"], b["finish_flag"]]
        path = os.path.join(maps_folder(self), "Level41.tmj")
        generate.write_map(path, generate.build_map(level, chosen, [], self.legend))
        return path

    def replay(self, path):
        runner = os.environ["TEKO_RUNNER"]
        with tempfile.TemporaryDirectory() as tmp:
            trace = os.path.join(tmp, "trace.jsonl")
            subprocess.run([runner, "--headless", "--level-file", path, "--input",
                            os.path.splitext(path)[0] + ".input", "--until", "finish,death",
                            "--frames", "6000", "--trace", trace, "--data-dir",
                            os.path.join(tmp, "data")], env=ENV, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            with open(trace, encoding="utf-8") as f:
                return [json.loads(line) for line in f]

    def test_each_intro_is_solved_with_its_device(self):
        def highest(rows):
            return max(r["hero"]["y"] for r in rows)

        used = {
            "platform_intro": lambda rows, m: over_pit(rows, m) > 60,
            "trampoline_intro": lambda rows, m: highest(rows) > 21.0,
            "lift_intro": lambda rows, m: highest(rows) > 19.0,
            "falling_intro": lambda rows, m: over_pit(rows, m) > 0,
            "pool_intro": lambda rows, m: any(r["hero"]["isSwimming"] for r in rows),
            "ladder_intro": lambda rows, m: any(r["hero"]["isOnLadder"] for r in rows),
            "crumble_intro": lambda rows, m: over_pit(rows, m) > 0,
            "button_intro": lambda rows, m: highest(rows) > 20.5,
            "rope_intro": lambda rows, m: any(r["hero"]["isOnRope"] for r in rows),
        }
        for name in PIECES:
            with self.subTest(piece=name):
                path = self.level_with(name)
                result = solve.solve(os.environ["TEKO_RUNNER"], path, log=lambda *_: None,
                                     pool_size=4, bonus=False)
                self.assertTrue(result.finished, f"{name}: {result.why} at {result.fail_x}")
                rows = self.replay(path)
                self.assertIn("finish", rows[-1]["events"], name)
                self.assertTrue(used[name](rows, tmjmap.TiledMap.load(path)), name)

    def test_the_route_through_a_flooded_room_swims_and_comes_back(self):
        level = [lv for lv in generate.plan() if lv.number == 42][0]
        b = self.by_name
        chosen = [b["start_flat"], b["flat_coins"], b["bonus_pipe"], b["flat_coins"],
                  b["finish_flag"]]
        path = os.path.join(maps_folder(self), "Level42.tmj")
        generate.write_map(path, generate.build_map(level, chosen, [b["sea_cave"]], self.legend))
        result = solve.solve(os.environ["TEKO_RUNNER"], path, log=lambda *_: None, pool_size=4)
        self.assertTrue(result.finished)
        self.assertTrue(result.back, "the hero went into the room and came out again")
        rows = self.replay(path)
        right = tmjmap.TiledMap.load(path).bonus_way()[3]
        self.assertTrue(any(r["hero"]["isSwimming"] and r["hero"]["x"] > right for r in rows))
        self.assertIn("finish", rows[-1]["events"])


def over_pit(rows, m):
    """Frames the hero stood on something over a pit of the map (a platform, a block)."""
    def pit(x):
        col = int((x - tmjmap.ORIGIN_X) // tmjmap.UNITS_PER_TILE)
        return 0 <= col < m.main_columns and m.ground_height(col) == 0
    return sum(1 for r in rows if r["hero"]["feetContact"] and pit(r["hero"]["x"]))


if __name__ == "__main__":
    unittest.main()
