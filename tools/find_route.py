#!/usr/bin/env python3
"""Looks for a recorded route that wins a boss map: the hero runs right to a stopping place, waits,
then steps or jumps towards the boss, in every combination of a small grid, until one run reaches
the finish. The game is deterministic, so the route found replays the same every time.

    find_route.py RUNNER MAP.tmj STOPS [OUT.input]

STOPS: the frames, comma-separated, at which the hero lets go of the run to the right.

Writes the first winning route (default: the map's name with ".input") and prints it."""
import itertools
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

START = 150  # the start banner is over


def route(stop, wait, direction, hold, jump, jump_hold):
    lines = [f"{START} Right down", f"{stop} Right up"]
    at = stop + wait
    if hold:
        lines += [f"{at} {direction} down", f"{at + hold} {direction} up"]
    if jump:
        j = at + jump - 1
        lines += [f"{j} Space down", f"{j + jump_hold} Space up"]
    return "\n".join(sorted(lines, key=lambda l: int(l.split()[0]))) + "\n"


def wins(runner, level_map, text):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "r.input")
        with open(path, "w") as f:
            f.write(text)
        last = max(int(l.split()[0]) for l in text.splitlines())
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        run = subprocess.run([runner, "--headless", "--level-file", level_map, "--input", path,
                              "--until", "finish", "--frames", str(last + 900), "--data-dir",
                              os.path.join(d, "data")], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        return run.returncode == 0


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    runner, level_map = argv[1], argv[2]
    stops = [int(s) for s in argv[3].split(",")]
    out = argv[4] if len(argv) == 5 else os.path.splitext(level_map)[0] + ".input"
    # FIND_WAITS="first,last,step" narrows the waits tried (frames after the stop).
    first, last, step = (int(v) for v in os.environ.get("FIND_WAITS", "10,900,4").split(","))
    # FIND_HOLDS="a,b,...": how long the step towards the boss lasts (frames).
    holds = [int(v) for v in os.environ.get("FIND_HOLDS", "0,6,10,14,20").split(",")]
    grid = itertools.product(range(first, last, step), stops, ("Right",), holds, (0, 1), (6, 20))
    candidates = [route(stop, wait, *rest) for wait, stop, *rest in grid
                  if not (rest[1] == 0 and rest[2] == 0)]
    with ThreadPoolExecutor(max_workers=3) as pool:
        for i in range(0, len(candidates), 48):
            batch = candidates[i:i + 48]
            for text, ok in zip(batch, pool.map(lambda t: wins(runner, level_map, t), batch)):
                if ok:
                    with open(out, "w") as f:
                        f.write(f"# found by tools/find_route.py\n{text}")
                    print(text)
                    return 0
    print("no route found", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
