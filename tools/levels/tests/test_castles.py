"""The castles (their bosses and arenas), the boss fight of the solver, the level timers and the
secrets the report counts.

The fight's test runs the real game when TEKO_RUNNER names it (ctest sets it).
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import build_levels  # noqa: E402
import castle  # noqa: E402
import check_levels  # noqa: E402
import fight  # noqa: E402
import generate  # noqa: E402
import kit  # noqa: E402
import solve  # noqa: E402
import timer  # noqa: E402
import tmjmap  # noqa: E402

from test_levels import KIT, TODAY, maps_folder  # noqa: E402

BOSSES = {"Boss", "EnemyBoss2", "EnemyBoss6", "Boss_9", "GratingObstacle"}


def castle_map(test, number, registered=TODAY | BOSSES):
    legend, pieces = kit.load_kit(KIT)
    level = [lv for lv in generate.plan() if lv.number == number][0]
    (lv, chosen, path), = generate.generate([level], legend, pieces, registered,
                                            maps_folder(test), log=lambda *_: None)
    return chosen, path


def objects_by_type(path):
    m = tmjmap.TiledMap.load(path)
    found = {}
    for _, o in m.objects():
        found.setdefault(o["type"], []).append(o)
    return m, found


def props(o):
    return {p["name"]: p["value"] for p in o.get("properties", [])}


class CastleTest(unittest.TestCase):
    def test_the_four_kinds_come_in_turn_and_grow_stronger(self):
        kinds = [castle.kind(n) for n in range(10, 130, 10)]
        self.assertEqual(kinds, castle.KINDS * 3)
        for k in castle.KINDS:
            rounds = [castle.strength(n) for n in range(10, 130, 10) if castle.kind(n) == k]
            lifes = [lifes for lifes, _ in rounds]
            self.assertEqual(lifes, sorted(set(lifes)), f"{k}: more lives each round")
            speeds = [speed for _, speed in rounds]
            if k in ("walker", "jumper"):
                self.assertLess(speeds[0], speeds[-1])
            else:
                self.assertEqual(speeds, [None] * 3)  # the swooper and the caster do not walk

    def test_an_arena_links_its_gate_and_ends_in_its_boss_not_a_flag(self):
        for number, template in ((10, "Boss"), (20, "EnemyBoss2"), (30, "EnemyBoss6"),
                                 (40, "Boss_9"), (120, "Boss_9")):
            with self.subTest(level=number):
                chosen, path = castle_map(self, number)
                self.assertEqual(chosen[-1].name, f"castle_arena_{castle.kind(number)}")
                m, found = objects_by_type(path)
                self.assertNotIn("LevelFinishFlag", found)
                boss, = found[template]
                gate, = found["GratingObstacle"]
                self.assertTrue(boss.get("point") and gate.get("point"))
                p = props(boss)
                self.assertEqual(p["gratingBlockade"], gate["id"])
                self.assertEqual(p["lifes"], castle.strength(number)[0])
                # The gate is left of the boss, inside the main area; the boss stands in it.
                self.assertLess(gate["x"], boss["x"])
                self.assertLess(boss["x"], m.main_columns * m.tile)
                if template == "Boss_9":
                    spots = [k for k in p if k.startswith("movePosition")]
                    self.assertEqual(len(spots), len(castle.CASTER_SPOTS))
                    ids = {o["id"] for _, o in m.objects()}
                    self.assertTrue(all(p[k] in ids for k in spots))
                    self.assertEqual(p["isFinalBoss"], number == 120)

    def test_without_the_bosses_registered_a_castle_keeps_its_flag(self):
        chosen, path = castle_map(self, 10, registered=TODAY)
        _, found = objects_by_type(path)
        self.assertIn("LevelFinishFlag", found)
        self.assertFalse(BOSSES & set(found))

    def test_the_solver_finds_the_arena_and_stops_mending_there(self):
        _, path = castle_map(self, 10)
        m = tmjmap.TiledMap.load(path)
        arena = fight.arena_of(m)
        self.assertEqual(arena.kind, "Boss")
        self.assertLess(arena.gate_x, arena.enter_x)
        self.assertLess(arena.enter_x, arena.boss_x)
        lines = solve.triggers_text([("jump", 40.0, 20),
                                     ("fight", arena.enter_x, ((30, "jump", 8),
                                                               (0, "jumpright", 20),
                                                               (5, "left", 16)))]).splitlines()
        self.assertEqual(lines[-10:], [
            f"hero.x>={arena.enter_x:.2f} Right up", "boss.arenaClosed>=1 Down up",
            "+30 Space down", "+8 Space up",
            "+0 Right down", "+0 Space down", "+20 Space up", f"+{fight.STEER} Right up",
            "+5 Left down", "+16 Left up"])
        # Mending near the arena never touches the fight.
        fight_action = ("fight", arena.enter_x, ())
        for cand in solve.neighbours([("jump", arena.enter_x - 3, 20), fight_action],
                                     arena.enter_x, True):
            self.assertIn(fight_action, cand)

    @unittest.skipUnless(os.environ.get("TEKO_RUNNER"), "needs the game (TEKO_RUNNER)")
    def test_the_fight_beats_a_boss_of_two_lives_and_the_level_finishes(self):
        runner = os.environ["TEKO_RUNNER"]
        legend, pieces = kit.load_kit(KIT)
        by_name = {p.name: p for p in pieces}
        level = [lv for lv in generate.plan() if lv.number == 10][0]
        chosen = [by_name["start_flat"], by_name["castle_arena_walker"]]
        data = generate.build_map(level, chosen, [], legend)
        for layer in data["layers"]:
            for o in layer.get("objects", []):
                if o["type"] == "Boss":
                    for p in o["properties"]:
                        if p["name"] == "lifes":
                            p["value"] = 2
        path = os.path.join(maps_folder(self), "Level10.tmj")
        generate.write_map(path, data)
        result = solve.solve(runner, path, log=lambda *_: None, pool_size=4, bonus=False)
        self.assertTrue(result.finished)
        with open(os.path.splitext(path)[0] + ".input", encoding="utf-8") as f:
            route = f.read()
        self.assertIn("Space", route)
        # Replayed frame by frame the boss loses both lives and the level ends.
        with tempfile.TemporaryDirectory() as d:
            trace = os.path.join(d, "trace.jsonl")
            subprocess.run([runner, "--headless", "--level-file", path, "--input",
                            os.path.splitext(path)[0] + ".input", "--until", "finish",
                            "--frames", "20000", "--trace", trace, "--data-dir",
                            os.path.join(d, "data")], env=fight.ENV, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(trace, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f]
        lifes = [ln["boss"]["lifes"] for ln in lines if ln.get("boss")]
        self.assertEqual((lifes[0], min(lifes)), (2, 0))
        self.assertIn("finish", lines[-1]["events"])


class BuildTest(unittest.TestCase):
    def test_a_castle_left_without_a_route_fails_the_build(self):
        # A failure inside the arena keeps no piece out (the arena stays), so no later round
        # mends it: the build must say so instead of "all levels have a route".
        with open(os.path.join(KIT, "layouts.json"), encoding="utf-8") as f:
            arena_col = json.load(f)["10"][-1][1]
        lost = solve.Attempt(False, tmjmap.ORIGIN_X + arena_col * 2 + 12, 900, 900, "died")
        with mock.patch.object(build_levels.generate, "main", return_value=0), \
                mock.patch.object(build_levels.solve, "solve", return_value=lost), \
                mock.patch.object(build_levels, "fit_times"), \
                mock.patch("builtins.print"):
            self.assertEqual(build_levels.main(["10"]), 1)


class TimerTest(unittest.TestCase):
    def test_generous_early_tight_late(self):
        levels = {lv.number: lv for lv in generate.plan()}
        times = {n: timer.planned(n, lv.screens, lv.castle) for n, lv in levels.items()}
        self.assertTrue(all(times[n] == timer.MOST for n in range(2, 40)))
        self.assertLess(times[119], times[59])
        self.assertTrue(all(timer.LEAST <= t <= timer.MOST for t in times.values()))
        # A castle gets time for its fight over an outdoor level of its length.
        self.assertGreater(timer.planned(120, 16, True), timer.planned(120, 16, False))

    def test_a_generated_map_carries_its_time(self):
        _, path = castle_map(self, 119)  # a late outdoor level
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        t = timer.map_time(data)
        self.assertIsInstance(t, int)
        self.assertLess(t, timer.MOST)

    def test_fit_raises_a_time_the_route_leaves_too_little_of(self):
        folder = maps_folder(self)
        path = os.path.join(folder, "Level99.tmj")
        cases = [(120, 3000, timer.needed(3000)),  # 50 s of route: 130 s at least
                 (250, 3000, 250),                 # plenty already: left alone
                 (120, None, 120)]                 # no route: nothing to fit to
        for have, frames, expected in cases:
            with self.subTest(have=have, frames=frames):
                generate.write_map(path, {"properties": [
                    {"name": "levelType", "type": "string", "value": "World_1"},
                    {"name": "levelTime", "type": "int", "value": have}]})
                route = os.path.splitext(path)[0] + ".input"
                if os.path.exists(route):
                    os.remove(route)
                if frames is not None:
                    with open(route, "w", encoding="utf-8") as f:
                        f.write(f"# Level99.tmj: found; finishes at frame {frames}\n1 Right down\n")
                self.assertEqual(timer.fit(path), expected)
                with open(path, encoding="utf-8") as f:
                    self.assertEqual(timer.map_time(json.load(f)), expected)
        self.assertGreaterEqual(timer.needed(3000), 3000 / 60 * timer.ROUTE_FACTOR)


class SecretsTest(unittest.TestCase):
    def test_a_hidden_block_is_a_secret_of_the_level_and_of_the_plan(self):
        legend, pieces = kit.load_kit(KIT)
        by_name = {p.name: p for p in pieces}
        piece = by_name["hidden_block_step"]
        self.assertEqual(generate.secret_name(piece), "hidden block")
        level = [lv for lv in generate.plan() if lv.number == 41][0]
        finish = next(p for p in pieces if "finish" in p.tags)
        chosen = [by_name["start_flat"], piece, finish]
        path = os.path.join(maps_folder(self), "Level41.tmj")
        generate.write_map(path, generate.build_map(level, chosen, [], legend))
        m = tmjmap.TiledMap.load(path)
        blocks = [what for kind, what in check_levels.secrets_of(m) if kind == "block"]
        self.assertEqual(len(blocks), 1)
        x, underside = blocks[0]
        col = piece.rows[1].index("i") + chosen[0].width
        self.assertAlmostEqual(x, tmjmap.ORIGIN_X + col * 2 + 1)
        self.assertGreater(underside, 2 * kit.GROUND_ROWS)  # over the ground line


if __name__ == "__main__":
    unittest.main()
