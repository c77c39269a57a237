"""The kit's points and tiles under objects, and the rest of the cast brought into the levels."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
import generate  # noqa: E402
import kit  # noqa: E402
from test_levels import KIT, TODAY, maps_folder, write  # noqa: E402

ALL = TODAY | {"Block_Bonus", "Block_Bonus_Hidden", "DestroyBlock"} | \
    set(generate.ENEMY_INTRODUCED)

LEGEND = ("o Coin 32x32 cell\nF LevelFinishFlag 32x320 feet\n"
          "M EnemyMole 0x0 ground\nD EnemyBird 0x0 middle\n"
          "y EnemyCactus 0x0 pipe tile={\nl EnemyFireball 0x0 middle tile=L\n"
          "a SawPath 0x0 middle polygon=0,0/0,-64/96,-64 saws:string=0,2\n"
          "r Rope 0x0 cell\n")
PIECES = ("piece start\ntier 0\ntags start\n..........\n..........\n..........\n..........\n"
          "..........\n##########\n##########\n\n"
          "piece finish\ntier 0\ntags finish\n.....F....\n..........\n..........\n..........\n"
          "..........\n##########\n##########\n\n"
          "piece show\ntier 1\n...D.....r....\n..........[]..\n..M.a.....y}..\n"
          "######LL######\n######Ll######\n")


def objects_of(data):
    return [o for layer in data["layers"] if layer["type"] == "objectgroup"
            for o in layer["objects"]]


class LegendPointsTest(unittest.TestCase):
    def build(self):
        with tempfile.TemporaryDirectory() as d:
            write(d, "legend.txt", LEGEND)
            write(d, "pieces_a.txt", PIECES)
            legend, pieces = kit.load_kit(d)
        level = generate.plan()[0]
        by_name = {p.name: p for p in pieces}
        chosen = [by_name["start"], by_name["show"], by_name["finish"]]
        return generate.build_map(level, chosen, [], legend), legend

    def test_points_stand_at_the_cell_middle_the_feet_and_the_pipe_middle(self):
        data, _ = self.build()
        placed = {o["type"]: o for o in objects_of(data)}
        rows, tile = generate.ROWS, generate.TILE
        top = rows - 5  # the show piece's first row; it starts at column 10
        cases = [  # kind, expected x, expected y (pixels)
            ("EnemyBird", 13 * tile + 16, top * tile + 16),       # the cell's middle
            ("EnemyMole", 12 * tile + 16, (top + 3) * tile),      # its feet on the ground
            ("EnemyCactus", 21 * tile, (top + 3) * tile),         # the pipe's middle, at its foot
            ("EnemyFireball", 17 * tile + 16, (top + 4) * tile + 16),
        ]
        for kind, x, y in cases:
            with self.subTest(kind=kind):
                o = placed[kind]
                self.assertTrue(o.get("point"))
                self.assertEqual((o["width"], o["height"]), (0, 0))
                self.assertEqual((o["x"], o["y"]), (x, y))

    def test_a_box_of_no_size_stays_a_box_at_the_top_of_its_cell(self):
        data, _ = self.build()
        rope = next(o for o in objects_of(data) if o["type"] == "Rope")
        self.assertNotIn("point", rope)
        self.assertEqual((rope["x"], rope["y"]), (19 * 32 + 16, (generate.ROWS - 5) * 32))

    def test_a_drawn_path_starts_at_the_cell_middle_with_its_points(self):
        data, _ = self.build()
        path = next(o for o in objects_of(data) if o["type"] == "SawPath")
        top = generate.ROWS - 5
        self.assertEqual((path["x"], path["y"]), (14 * 32 + 16, (top + 2) * 32 + 16))
        self.assertEqual(path["polygon"], [{"x": 0, "y": 0}, {"x": 0, "y": -64},
                                           {"x": 96, "y": -64}])
        self.assertNotIn("point", path)
        self.assertEqual((path["width"], path["height"]), (0, 0))
        self.assertEqual(path["properties"], [{"name": "saws", "type": "string", "value": "0,2"}])

    def test_an_object_in_a_tile_leaves_the_tile_in_the_terrain(self):
        data, _ = self.build()
        terrain = next(la for la in data["layers"] if la["name"] == "Terrain")
        width = data["width"]
        top = generate.ROWS - 5

        def tile_at(col, row):
            return terrain["data"][row * width + col] - 1  # first gid 1

        self.assertEqual(tile_at(20, top + 2), generate.T["pipe_l"])  # round the cactus
        self.assertEqual(tile_at(17, top + 4), generate.T["lava"])    # under the fireball
        self.assertEqual(tile_at(16, top + 3), generate.T["lava_top"])

    def test_bad_points_and_tiles_are_refused_with_their_line(self):
        cases = [("y EnemyCactus 32x32 pipe\n", "size 0x0"),
                 ("M EnemyMole 32x32 ground\n", "size 0x0"),
                 ("l EnemyFireball 0x0 middle tile=LL\n", "one tile character"),
                 ("l EnemyFireball 0x0 middle tile=s\n", "one tile character"),
                 ("l EnemyFireball 0x0 centre\n", "anchor must be"),
                 ("a SawPath 0x0 middle polyline=0,0\n", "two points or more"),
                 ("a SawPath 0x0 middle polyline=5,0/9,9\n", "the first 0,0"),
                 ("a SawPath 0x0 middle polyline=0,0/9;9\n", "bad point"),
                 ("a SawPath 0x0 cell polyline=0,0/9,9\n", "starts at a point")]
        for line, why in cases:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as d:
                path = write(d, "legend.txt", "o Coin 32x32 cell\n" + line)
                with self.assertRaises(kit.KitError) as caught:
                    kit.parse_legend(path)
                self.assertIn(f"{path}:2", str(caught.exception))
                self.assertIn(why, str(caught.exception))


class CastInTheLevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.legend, cls.pieces = kit.load_kit(KIT)
        cls.written = generate.generate(generate.plan(), cls.legend, cls.pieces, ALL,
                                        tempfile.mkdtemp(), log=lambda *_: None)

    def test_every_kind_comes_first_alone_after_a_calm_piece_at_its_level(self):
        first_seen = {}
        for level, chosen, _ in self.written:
            for p in chosen:
                for kind in generate.piece_enemies(p):
                    first_seen.setdefault(kind, level.number)
        for kind, at in generate.ENEMY_INTRODUCED.items():
            with self.subTest(kind=kind):
                self.assertEqual(first_seen.get(kind), at)
                level, chosen, _ = next(w for w in self.written if w[0].number == at)
                names = [p.name for p in chosen]
                intro = next(i for i, p in enumerate(chosen) if "intro" in p.tags and
                             generate.piece_enemies(p) == {kind})
                before = chosen[intro - 1]
                self.assertFalse(generate.piece_enemies(before), names)
                self.assertFalse(before.chars() & generate.HAZARD_CHARS, names)

    def test_the_new_kinds_stay_out_of_the_castles(self):
        mine = set(generate.ENEMY_INTRODUCED) - {"Walker", "ShellWalker", "RedWalker",
                                                  "SawSmall", "Crawler", "Cannon", "EnemyBee",
                                                  "EnemyFrog"}
        for level, _, path in self.written:
            if level.castle:
                with open(path, encoding="utf-8") as f:
                    kinds = {o["type"] for o in objects_of(json.load(f))}
                self.assertFalse(kinds & mine, path)

    def test_the_castles_are_made_as_if_the_outdoor_kinds_did_not_exist(self):
        saved = dict(generate.ENEMY_INTRODUCED)
        try:
            for kind in generate.OUTDOOR_ONLY:
                del generate.ENEMY_INTRODUCED[kind]
            castles = [lv for lv in generate.plan() if lv.castle]
        finally:
            generate.ENEMY_INTRODUCED.clear()
            generate.ENEMY_INTRODUCED.update(saved)
        without = generate.generate(castles, self.legend, self.pieces,
                                    ALL - generate.OUTDOOR_ONLY, tempfile.mkdtemp(),
                                    log=lambda *_: None)
        made = {lv.number: [p.name for p in chosen] for lv, chosen, _ in self.written}
        for level, chosen, _ in without:
            self.assertEqual(made[level.number], [p.name for p in chosen], level.number)


if __name__ == "__main__":
    unittest.main()
