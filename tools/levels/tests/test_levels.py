"""The level kit, the generator, the map reader of the tools and the solver.

The solver's test runs the real game when TEKO_RUNNER names it (ctest sets it).
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import generate  # noqa: E402
import kit  # noqa: E402
import solve  # noqa: E402
import tmjmap  # noqa: E402

ROOT = generate.ROOT
KIT = os.path.join(ROOT, "assets", "src", "levels")
TODAY = {"Coin", "Walker", "RedWalker", "ShellWalker", "Crawler", "Cannon", "Checkpoint",
         "LevelFinishFlag", "BonusEnter", "BonusExit"}


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


LEGEND = "o Coin 32x32 cell\nW Walker 32x32 cell\nF LevelFinishFlag 32x320 feet\n" \
         "? Block_Bonus 32x32 cell type:string=Coin\n"


def maps_folder(test):
    """A folder for maps beside the shipped tile sets ("../tiles/<Theme>.tsj")."""
    d = tempfile.TemporaryDirectory()
    test.addCleanup(d.cleanup)
    os.symlink(os.path.join(ROOT, "assets", "tiles"), os.path.join(d.name, "tiles"))
    os.makedirs(os.path.join(d.name, "maps"))
    return os.path.join(d.name, "maps")


class KitTest(unittest.TestCase):
    def parse(self, pieces_text):
        with tempfile.TemporaryDirectory() as d:
            write(d, "legend.txt", LEGEND)
            write(d, "pieces_a.txt", pieces_text)
            return kit.load_kit(d)

    def test_faults_in_a_piece_name_its_file_line_and_reason(self):
        cases = [
            ("piece a\n....\n###\n", "row of 3 characters"),
            ("piece a\n..Q.\n####\n####\n", "character 'Q'"),
            ("piece a\n....\n#..#\n###.\n", "column 3 does not stand on the ground line"),
            ("piece a\n....\n#...\n####\n####\n", "column 0 does not stand"),
            ("piece a\n.E..\n####\n####\n", "'E' must be a pipe's top left"),
            ("room r\n....\n####\n", "needs its exit pipe"),
            ("piece a\ntier x\n....\n", "tier must be a number"),
            ("....\n", "rows before any"),
            ("piece a\n" + "....\n" * 14 + "####\n####\n", "at most 15"),
            ("piece a\n....\n####\n####\npiece a\n....\n####\n####\n", "is also at"),
        ]
        for text, why in cases:
            with self.subTest(text=text):
                with self.assertRaises(kit.KitError) as caught:
                    self.parse(text)
                self.assertIn(why, str(caught.exception))
                self.assertIn("pieces_a.txt", str(caught.exception))

    def test_a_piece_knows_the_templates_it_places(self):
        _, pieces = self.parse("piece a\ntier 2\ntags intro,hidden\n.oW?\n####\n####\n"
                               "piece b\n..E]..\n..{}..\n######\n######\n")
        a, b = pieces
        legend = kit.parse_legend(os.path.join(KIT, "legend.txt"))
        self.assertEqual(a.tier, 2)
        self.assertEqual(a.tags, {"intro", "hidden"})
        self.assertEqual(a.templates(legend), {"Coin", "Walker", "Block_Bonus"})
        self.assertEqual(b.templates(legend), {"BonusEnter"})

    def test_the_shipped_kit_reads(self):
        legend, pieces = kit.load_kit(KIT)
        self.assertTrue(any("start" in p.tags for p in pieces))
        self.assertTrue(any("finish" in p.tags for p in pieces))
        self.assertTrue(any(p.kind == "room" for p in pieces))


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.legend, cls.pieces = kit.load_kit(KIT)

    def generate(self, registered, numbers=None):
        levels = [lv for lv in generate.plan() if numbers is None or lv.number in numbers]
        return generate.generate(levels, self.legend, self.pieces, registered, maps_folder(self),
                                 log=lambda *_: None)

    def test_the_plan_follows_the_worlds(self):
        levels = {lv.number: lv for lv in generate.plan()}
        self.assertEqual(sorted(levels), list(range(2, 121)))
        for n, lv in levels.items():
            self.assertEqual(lv.castle, n % 10 == 0)
            if lv.castle:
                self.assertEqual(lv.theme, "Castle_World")
            else:
                w = (n - 1) // 20 + 1
                self.assertIn(lv.theme, (f"World_{2 * w - 1}", f"World_{2 * w}"))
        self.assertEqual(levels[2].screens, 6)
        self.assertEqual(levels[120].screens, 16)
        self.assertTrue(all(levels[n].screens <= levels[n + 1].screens for n in range(2, 120)))

    def test_pieces_with_templates_the_game_lacks_stay_out(self):
        # Without walkers registered, no level places one; with them, some do.
        without = self.generate(TODAY - {"Walker"}, numbers=set(range(2, 40)))
        for _, chosen, path in without:
            self.assertFalse(any("W" in p.chars() for p in chosen), path)
            with open(path, encoding="utf-8") as f:
                self.assertNotIn('"Walker"', f.read())
        with_them = self.generate(TODAY, numbers=set(range(2, 40)))
        self.assertTrue(any("W" in p.chars() for _, chosen, _ in with_them for p in chosen))

    def test_a_kind_still_to_come_joins_once_registered(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(KIT, "legend.txt"), encoding="utf-8") as f:
                write(d, "legend.txt", f.read())
            with open(os.path.join(KIT, "pieces_ground.txt"), encoding="utf-8") as f:
                ground = f.read()
            write(d, "pieces_ground.txt", ground)
            write(d, "pieces_new.txt", "piece blocks\ntier 1\n..???..\n.......\n.......\n"
                                       "#######\n#######\n")
            legend, pieces = kit.load_kit(d)
        levels = [lv for lv in generate.plan() if lv.number in range(2, 10)]
        for registered, expected in ((TODAY, False), (TODAY | {"Block_Bonus"}, True)):
            with tempfile.TemporaryDirectory() as out:
                written = generate.generate(levels, legend, pieces, registered, out,
                                            log=lambda *_: None)
                used = any(p.name == "blocks" for _, chosen, _ in written for p in chosen)
                self.assertEqual(used, expected)

    def test_levels_are_all_different_and_start_calm(self):
        written = self.generate(TODAY)
        layouts = {tuple(p.name for p in chosen) for _, chosen, _ in written}
        self.assertEqual(len(layouts), len(written))
        for level, chosen, path in written:
            if level.number <= 10:
                second = chosen[1]
                self.assertFalse(generate.piece_enemies(second), path)
                self.assertFalse(second.chars() & generate.HAZARD_CHARS, path)

    def test_a_map_has_the_layers_the_reader_expects(self):
        (level, chosen, path), = self.generate(TODAY, numbers={4})
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        roles = {}
        for layer in data["layers"]:
            for p in layer.get("properties", []):
                if p["name"] == "role":
                    roles[layer["name"]] = p["value"]
        self.assertEqual(roles["Terrain"], "Terrain")
        self.assertEqual(roles["BoundsTilemap"], "BoundsTilemap")
        m = tmjmap.TiledMap.load(path)
        self.assertEqual(m.main_columns, sum(p.width for p in chosen))
        # The ground line is two tiles high at the start and under the hero.
        self.assertEqual(m.ground_height(3), kit.GROUND_ROWS)
        ids = [o["id"] for _, o in m.objects()]
        self.assertEqual(len(ids), len(set(ids)))
        self.assertEqual(data["nextobjectid"], max(ids) + 1)
        types = [o["type"] for _, o in m.objects()]
        self.assertEqual(types.count("PlayerStart"), 1)
        self.assertEqual(types.count("LevelFinishFlag"), 1)
        self.assertIn("Walker", types)  # level 4 brings the walker in

    def test_a_bonus_pipe_links_its_room_both_ways(self):
        written = self.generate(TODAY, numbers=set(range(2, 30)))
        rooms = [path for _, chosen, path in written if any("E" in p.chars() for p in chosen)]
        self.assertTrue(rooms)
        m = tmjmap.TiledMap.load(rooms[0])
        objs = {o["id"]: (g, o) for g, o in m.objects()}
        by_name = {o["name"]: o for _, o in objs.values()}
        enter, leave = by_name["pipe_in"], by_name["pipe_out"]
        self.assertEqual(enter["type"], "BonusEnter")
        # The way back is an entrance marked as the exit: only that sets where the hero comes out.
        self.assertEqual(leave["type"], "BonusEnter")
        self.assertTrue({p["name"]: p["value"] for p in leave["properties"]}["isBonusExit"])
        props = {p["name"]: p["value"] for p in enter["properties"]}
        self.assertEqual(props["bonusTilemap"], "Bonus1")
        spawn = objs[props["spawn"]][1]
        self.assertGreater(spawn["x"], m.main_columns * m.tile)  # inside the room
        back = objs[{p["name"]: p["value"] for p in leave["properties"]}["spawn"]][1]
        self.assertLess(back["x"], m.main_columns * m.tile)
        self.assertTrue(any(g == "Bonus1" and o["type"] == "Coin" for g, o in m.objects()))

    def test_bans_keep_a_piece_out_of_one_level(self):
        with tempfile.TemporaryDirectory() as d:
            path = write(d, "bans.txt", "# why\n12 shell_intro  # the best run died\n")
            bans = generate.read_bans(path)
            self.assertEqual(bans, {12: {"shell_intro"}})
            write(d, "bad.txt", "twelve shell_intro\n")
            with self.assertRaises(kit.KitError):
                generate.read_bans(os.path.join(d, "bad.txt"))
        level = [lv for lv in generate.plan() if lv.number == 12][0]
        level.banned = {"shell_intro"}
        chosen = generate.choose_pieces(level, self.pieces, self.legend, TODAY)
        self.assertNotIn("shell_intro", [p.name for p in chosen])


SMALL_LEVEL = """piece start
tier 0
tags start
..........
##########
##########

piece gaps
tier 1
.............
#####...#####
#####...#####

piece finish
tier 0
tags finish
..........
....F.....
##########
##########
"""


BONUS_LEVEL = SMALL_LEVEL.replace("piece finish\n", """piece pipe
tier 1
tags bonus
..........
...E].....
...{}.....
...{}.....
##########
##########

piece finish
""")


class SolverTest(unittest.TestCase):
    def test_a_gap_and_a_wall_each_get_a_jump_before_them(self):
        m = tmjmap.TiledMap({"width": 12, "height": 4, "tilewidth": 32, "tileheight": 32,
                             "tilesets": [{"firstgid": 1, "tiles": [
                                 {"id": 0, "properties": [{"name": "collision", "type": "string",
                                                           "value": "solid"}]}]}],
                             "layers": [{"type": "tilelayer", "name": "Terrain",
                                         "data": [0] * 12 + [0] * 9 + [1] * 3 +
                                         [1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1] * 2}]}, "/")
        jumps = [x for _, x, _ in solve.first_guess(m)]
        self.assertEqual(len(jumps), 2)
        gap_edge, wall = m.world_x(3), m.world_x(9)
        self.assertTrue(gap_edge - 3 < jumps[0] < gap_edge)
        self.assertTrue(wall - 5 < jumps[1] < wall)

    def test_triggers_hold_right_and_jump_by_place(self):
        text = solve.triggers_text([("jump", 40.0, 12), ("pause", 20.0, 30)])
        self.assertEqual(text.splitlines(), [
            "1 Right down", "1 Z down", "hero.x>=20.00 Right up", "+30 Right down",
            "hero.x>=40.00 Space down", "+12 Space up"])

    @unittest.skipUnless(os.environ.get("TEKO_RUNNER"), "needs the game (TEKO_RUNNER)")
    def test_a_route_through_the_bonus_room_comes_back_up_the_entrance_pipe(self):
        runner = os.environ["TEKO_RUNNER"]
        with tempfile.TemporaryDirectory() as d:
            write(d, "legend.txt", LEGEND)
            write(d, "pieces.txt", BONUS_LEVEL)
            legend, pieces = kit.load_kit(d)
        by_name = {p.name: p for p in pieces}
        level = [lv for lv in generate.plan() if lv.number == 2][0]
        chosen = [by_name["start"], by_name["pipe"], by_name["gaps"], by_name["finish"]]
        rooms = [p for p in kit.load_kit(KIT)[1] if p.name == "coins_rows"]
        path = os.path.join(maps_folder(self), "Level2.tmj")
        generate.write_map(path, generate.build_map(level, chosen, rooms, legend))
        result = solve.solve(runner, path, log=lambda *_: None)
        self.assertTrue(result.finished)
        self.assertTrue(result.back, "the hero went into the room and came out again")
        m = tmjmap.TiledMap.load(path)
        with open(os.path.splitext(path)[0] + ".input", encoding="utf-8") as f:
            self.assertIn("through the bonus room", f.readline())
        self.assertIn("Down", open(os.path.splitext(path)[0] + ".input").read())
        self.assertIsNotNone(m.bonus_way())

    @unittest.skipUnless(os.environ.get("TEKO_RUNNER"), "needs the game (TEKO_RUNNER)")
    def test_the_solver_finds_a_route_the_replay_check_accepts(self):
        runner = os.environ["TEKO_RUNNER"]
        with tempfile.TemporaryDirectory() as d:
            kit_dir = os.path.join(d, "kit")
            os.makedirs(kit_dir)
            write(kit_dir, "legend.txt", LEGEND)
            write(kit_dir, "pieces.txt", SMALL_LEVEL)
            legend, pieces = kit.load_kit(kit_dir)
            level = [lv for lv in generate.plan() if lv.number == 2][0]
            level.screens = 2
            level.secret = False
            out = maps_folder(self)
            written = generate.generate([level], legend, pieces, TODAY, out,
                                        log=lambda *_: None)
            path = written[0][2]
            result = solve.solve(runner, path, log=lambda *_: None)
            self.assertTrue(result.finished)
            route = os.path.splitext(path)[0] + ".input"
            check = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "replay_route.py"),
                                    runner, path, route], stdout=subprocess.PIPE, text=True)
            self.assertEqual(check.returncode, 0, check.stdout)
            # Without its jumps the same level is not finished, and the check names the frame.
            with open(route, "w", encoding="utf-8") as f:
                f.write("1 Right down\n")
            check = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "replay_route.py"),
                                    runner, path, route], stdout=subprocess.PIPE, text=True)
            self.assertNotEqual(check.returncode, 0)
            self.assertRegex(check.stdout, r"Level2\.tmj: the hero died at frame \d+")


if __name__ == "__main__":
    unittest.main()
