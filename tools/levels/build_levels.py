#!/usr/bin/env python3
"""Makes the levels from the kit and proves each one: generate, solve, and where the solver finds
no way through a piece, keep that piece out of that level and make the level again.

    build_levels.py [--runner PATH] [--jobs N] [--rounds N] [LEVEL ...]

Without level numbers: all of 2 … 120. What was kept out is written to
assets/src/levels/bans.txt ('<level> <piece>' and where the best run ended), so that the next
run makes the same levels; delete a line to give a piece another chance after a change.
"""
import argparse
import concurrent.futures
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402
import solve  # noqa: E402
import timer  # noqa: E402

ROOT = generate.ROOT
KIT = os.path.join(ROOT, "assets", "src", "levels")


def piece_at(layouts, level, x):
    col = (x - 9.0) / 2.0
    found = None
    for name, start in layouts[str(level)]:
        if start <= col:
            found = name
    return found


def fit_times(levels):
    """Each level's timer keeps its margin over the route just found (timer.py)."""
    raised = []
    for n in levels:
        path = os.path.join(ROOT, "assets", "Levels_Short", f"Level{n}.tmj")
        before = timer.map_time(json.load(open(path, encoding="utf-8")))
        after = timer.fit(path)
        if after != before:
            raised.append(f"{n}: {before} -> {after} s")
    if raised:
        print("timers raised to leave a margin over the route: " + ", ".join(raised))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "tekos-world"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--rounds", type=int, default=4)
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args(argv)
    todo = args.levels or list(range(generate.FIRST_LEVEL, generate.LAST_LEVEL + 1))
    asked = list(todo)
    stuck = []  # no route, and nothing to keep out: the level stays without one
    for round_number in range(1, args.rounds + 1):
        only = ",".join(str(n) for n in todo)
        if generate.main(["--runner", args.runner, "--only", only]) != 0:
            return 1
        maps = [os.path.join(ROOT, "assets", "Levels_Short", f"Level{n}.tmj") for n in todo]
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as ex:
            results = list(ex.map(lambda p: solve.solve(args.runner, p), maps))
        with open(os.path.join(KIT, "layouts.json"), encoding="utf-8") as f:
            layouts = json.load(f)
        failed = []
        with open(os.path.join(KIT, "bans.txt"), "a", encoding="utf-8") as bans:
            for n, r in zip(todo, results):
                if r.finished:
                    continue
                piece = piece_at(layouts, n, r.fail_x)
                kind = "start", "finish", "checkpoint", "arena"
                # (a castle's arena is named "castle_arena_<boss>": it stays too)
                if piece is None or any(piece.startswith(k) for k in kind) or "arena" in piece:
                    print(f"Level{n}: no route, and the failure is in '{piece}', which stays")
                    stuck.append(n)
                    continue
                bans.write(f"{n} {piece}  # the best run {r.why} at x {r.fail_x:.1f}\n")
                failed.append(n)
        if not failed:
            fit_times(asked)
            if stuck:
                print(f"no route for {stuck}", file=sys.stderr)
                return 1
            print(f"all {len(todo)} levels have a route (round {round_number})")
            return 0
        print(f"round {round_number}: {len(failed)} levels made again: {failed}")
        todo = failed
    fit_times(asked)
    print(f"no route after {args.rounds} rounds: {sorted(todo + stuck)}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
