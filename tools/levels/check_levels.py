#!/usr/bin/env python3
"""Checks the shipped levels and reports on their routes.

    check_levels.py load RUNNER [MAP ...]     every level loads with no warning line, and the
                                              first ten start safe
    check_levels.py report RUNNER [--docs]    replays every route; frames to the finish (the flag,
                                              or a castle's end after its boss), coins
                                              collected of all, secrets found, per level
                                              (--docs: into docs/levels.md's table)

Without maps, `load` takes assets/Levels_Short/Level1 … Level120 and fails if one is missing.
A warning a level is known to give until a kind it uses exists is listed in
tools/levels/expected_warnings.txt ('Level<n>.tmj: <the line>'), and only that one passes.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmjmap  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "Levels_Short")
LEVEL_COUNT = 120
SAFE_LEVELS = 10
SAFE_COLUMNS = 20  # a screen
LOAD_FRAMES = 30
GRACE_FRAMES = 1800
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
DOCS_BEGIN = "<!-- level report: tools/levels/check_levels.py report --docs -->"
DOCS_END = "<!-- end of the level report -->"


def level_maps():
    return [os.path.join(LEVELS, f"Level{n}.tmj") for n in range(1, LEVEL_COUNT + 1)]


def expected_warnings():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_warnings.txt")
    allowed = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    allowed.add(line.strip())
    return allowed


def load_warnings(runner, level_map):
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run([runner, "--headless", "--level-file", level_map, "--frames",
                              str(LOAD_FRAMES), "--data-dir", os.path.join(tmp, "data")],
                             env=ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = [ln.strip() for ln in run.stdout.splitlines()
             if ln.startswith(("[warn]", "[error]"))]
    if run.returncode != 0:
        lines.append(f"exit {run.returncode}")
    return lines


def unsafe_start(m):
    """Enemies and hazards within a screen of the hero's start."""
    start = None
    for group, o in m.objects():
        if o.get("type") == "PlayerStart":
            start = o["x"] / m.tile
    if start is None:
        return ["no PlayerStart"]
    found = []
    for group, o in m.objects():
        if o.get("type") in tmjmap.ENEMY_TYPES:
            col = (o["x"] + o.get("width", 0) / 2) / m.tile
            if abs(col - start) <= SAFE_COLUMNS:
                found.append(f"{o['type']} at column {col:.0f}")
    for col in range(max(0, int(start) - SAFE_COLUMNS), int(start) + SAFE_COLUMNS + 1):
        for row in range(m.height):
            if m.kind(col, row) in tmjmap.HAZARDS:
                found.append(f"{m.kind(col, row)} at column {col}")
                break
    return found


def load(runner, maps):
    allowed = expected_warnings()
    faults = []
    explicit = bool(maps)
    maps = maps or level_maps()
    for path in maps:
        name = os.path.basename(path)
        if not os.path.exists(path):
            faults.append(f"{name}: missing")
            continue
        for line in load_warnings(runner, path):
            if f"{name}: {line}" not in allowed:
                faults.append(f"{name}: {line}")
        number = re.fullmatch(r"Level(\d+)\.tmj", name)
        if number and int(number.group(1)) <= SAFE_LEVELS:
            for what in unsafe_start(tmjmap.TiledMap.load(path)):
                faults.append(f"{name}: not a safe start: {what} within a screen of the start")
    for f in faults:
        print(f)
    print(f"check_levels.py: {len(maps)} levels loaded, {len(faults)} faults"
          + ("" if explicit else ""))
    return 1 if faults else 0


HIDDEN_BLOCK_REACH = 1.5  # units either side of a hidden block's middle its bump is felt


def hidden_blocks(m):
    """Where each hidden block of the main area is: the world x of its middle and the world y of
    its underside (the hero's head finds it from below)."""
    found = []
    for group, o in m.objects():
        if group is None and o.get("type") == "Block_Bonus_Hidden":
            x = tmjmap.ORIGIN_X + (o["x"] + o.get("width", m.tile) / 2) / m.tile * \
                tmjmap.UNITS_PER_TILE
            bottom = (m.height * m.tile - (o["y"] + o.get("height", m.tile))) / m.tile * \
                tmjmap.UNITS_PER_TILE
            found.append((x, bottom))
    return found


def secrets_of(m):
    """The level's secrets: each hidden place (its cells), each hidden block (where it is) and
    each bonus room (its columns)."""
    places = [("block", where) for where in hidden_blocks(m)]
    for group, layer in m.layers:
        if layer["type"] == "tilelayer" and m.role(layer) == "HiddenPlace":
            cells = {(i % m.width, i // m.width) for i, v in enumerate(layer["data"]) if v}
            # one secret per run of columns
            cols = sorted({c for c, _ in cells})
            run = []
            for c in cols:
                if run and c != run[-1] + 1:
                    places.append(("hidden", {cell for cell in cells if cell[0] in run}))
                    run = []
                run.append(c)
            if run:
                places.append(("hidden", {cell for cell in cells if cell[0] in run}))
    rooms = {group for group, layer in m.layers if group}
    for room in sorted(rooms):
        places.append(("room", room))
    return places


def replay(runner, level_map):
    route = os.path.splitext(level_map)[0] + ".input"
    last = 0
    with open(route, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                last = max(last, int(words[0]))
    m = tmjmap.TiledMap.load(level_map)
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.jsonl")
        run = subprocess.run([runner, "--headless", "--level-file", level_map, "--input", route,
                              "--until", "finish", "--frames", str(last + GRACE_FRAMES),
                              "--trace", trace, "--data-dir", os.path.join(tmp, "data")],
                             env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        visited, frames, coins = set(), None, 0
        bumps = []  # where the hero was when a coin came: under a block it hit, or at a coin
        if not os.path.exists(trace):
            return {"finished": False, "frames": None, "coins": 0, "coins_total": 0,
                    "secrets": 0, "secrets_total": 0, "screens": 0, "theme": "?"}
        with open(trace, encoding="utf-8") as f:
            for line in f:
                d = json.loads(line)
                hero = d.get("hero") or {}
                if d.get("coins", coins) > coins and hero.get("x") is not None and \
                        frames is None:
                    bumps.append((hero["x"], hero["y"]))
                coins = d.get("coins", coins)
                # the flag, or in a castle the level's end after the boss
                if ("flag" in d["events"] or "finish" in d["events"]) and frames is None:
                    frames = d["frame"]
                if hero.get("x") is not None and frames is None:  # until the flag
                    col = int((hero["x"] - tmjmap.ORIGIN_X) // tmjmap.UNITS_PER_TILE)
                    row = m.height - 1 - int((hero["y"] + 1.0) // tmjmap.UNITS_PER_TILE)
                    visited.add((col, row))
    def coin_block(o):
        return o.get("type") == "Block_Bonus" and any(
            p["name"] == "type" and p["value"] == "Coin" for p in o.get("properties", []))

    total_coins = sum(1 for _, o in m.objects() if o.get("type") == "Coin" or coin_block(o))
    secrets = secrets_of(m)
    found = 0
    for kind, what in secrets:
        if kind == "hidden" and visited & what:
            found += 1
        elif kind == "block" and any(abs(x - what[0]) <= HIDDEN_BLOCK_REACH and y < what[1]
                                     for x, y in bumps):
            found += 1
        elif kind == "room" and any(c >= m.main_columns for c, _ in visited):
            found += 1
    return {"finished": run.returncode == 0, "frames": frames, "coins": coins,
            "coins_total": total_coins, "secrets": found, "secrets_total": len(secrets),
            "screens": m.main_columns / 20.0, "theme": next(
                (p["value"] for p in m.data.get("properties", []) if p["name"] == "levelType"),
                "")}


def report(runner, docs):
    import concurrent.futures
    maps = [p for p in level_maps() if os.path.exists(os.path.splitext(p)[0] + ".input")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as ex:
        rows = list(ex.map(lambda p: (p, replay(runner, p)), maps))
    lines = ["| Level | Theme | Screens | Frames to the finish | Coins | Secrets |",
             "|---|---|---|---|---|---|"]
    failed = 0
    for path, r in rows:
        name = os.path.splitext(os.path.basename(path))[0]
        if not r["finished"]:
            failed += 1
        frames = r["frames"] if r["finished"] else "does not finish"
        lines.append(f"| {name[5:]} | {r['theme']} | {r['screens']:.1f} | {frames} | "
                     f"{r['coins']} of {r['coins_total']} | "
                     f"{r['secrets']} of {r['secrets_total']} |")
    table = "\n".join(lines)
    print(table)
    if docs:
        path = os.path.join(ROOT, "docs", "levels.md")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if DOCS_BEGIN not in text or DOCS_END not in text:
            print(f"check_levels.py: {path} has no report markers", file=sys.stderr)
            return 1
        head, rest = text.split(DOCS_BEGIN, 1)
        _, tail = rest.split(DOCS_END, 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(head + DOCS_BEGIN + "\n" + table + "\n" + DOCS_END + tail)
    return 1 if failed else 0


def main(argv):
    if len(argv) < 3 or argv[1] not in ("load", "report"):
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "load":
        return load(argv[2], argv[3:])
    return report(argv[2], "--docs" in argv[3:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
