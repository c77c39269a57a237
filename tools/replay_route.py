#!/usr/bin/env python3
"""Replays a level's recorded route in the headless game and says whether it reaches the finish.

    replay_route.py RUNNER MAP.tmj [ROUTE.input]

The route defaults to the map's name with ".input". The run stops at the finish (success) or
after the route's last frame plus thirty seconds of play; on failure the message names the map and
the frame where the hero died or where it stood still at the end.
"""
import json
import os
import subprocess
import sys
import tempfile

GRACE_FRAMES = 1800  # the flag slide, the castle walk and the window


def last_route_frame(route):
    last = 0
    with open(route, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                last = max(last, int(line[0]))
    return last


def summarize(trace_path):
    death_frame = None
    last = None
    with open(trace_path, encoding="utf-8") as f:
        for line in f:
            frame = json.loads(line)
            last = frame
            hero = frame.get("hero") or {}
            if death_frame is None and hero.get("isDead"):
                death_frame = frame["frame"]
    return death_frame, last


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    runner, level_map = argv[1], argv[2]
    route = argv[3] if len(argv) == 4 else os.path.splitext(level_map)[0] + ".input"
    frames = last_route_frame(route) + GRACE_FRAMES
    with tempfile.TemporaryDirectory() as data_dir:
        trace = os.path.join(data_dir, "trace.jsonl")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        run = subprocess.run(
            [runner, "--headless", "--level-file", level_map, "--input", route, "--until",
             "finish", "--frames", str(frames), "--trace", trace, "--data-dir",
             os.path.join(data_dir, "data")],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        name = os.path.basename(level_map)
        warnings = [l for l in run.stdout.splitlines() if l.startswith(("[warn]", "[error]"))
                    and "analytics" not in l]
        if run.returncode == 0:
            _, last = summarize(trace)
            print(f"{name}: finished at frame {last['frame']}, score {last.get('score')}, "
                  f"coins {last.get('coins')}")
            for w in warnings:
                print(f"{name}: {w}")
            return 0
        print(run.stdout[-4000:])
        if not os.path.exists(trace):
            print(f"{name}: the game did not start (exit {run.returncode})")
            return 1
        death, last = summarize(trace)
        hero = (last or {}).get("hero") or {}
        if death is not None:
            print(f"{name}: the hero died at frame {death}")
        else:
            print(f"{name}: the route ended at frame {last['frame'] if last else 0} without the "
                  f"finish; the hero stood at x {hero.get('x')}, y {hero.get('y')}")
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
