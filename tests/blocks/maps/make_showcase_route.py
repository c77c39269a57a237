#!/usr/bin/env python3
"""Records the route through assets/Levels_Showcase/blocks_items.tmj (the .input beside it) by
playing the headless game step by step: each move is timed from the trace of the route so far.
Run it from the repository's root after the map or the hero's movement changed:

    python3 tests/blocks/maps/make_showcase_route.py build/release/tekos-world
"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[3]
MAP = ROOT / "assets" / "Levels_Showcase" / "blocks_items.tmj"
ROUTE = MAP.with_suffix(".input")
START = 150          # the start banner is over
BLOCK_TOP = 10.0     # the floating blocks' top (world y)


def col_x(col):
    return 2 * col + 10


class Route:
    def __init__(self, runner):
        self.runner = runner
        self.lines = []
        self.frame = START

    def sim(self, frames):
        with tempfile.TemporaryDirectory() as d:
            inp = pathlib.Path(d) / "in.txt"
            inp.write_text("\n".join(self.lines) + "\n")
            trace = pathlib.Path(d) / "t.jsonl"
            subprocess.run([self.runner, "--headless", "--level-file", str(MAP), "--input", str(inp),
                            "--frames", str(frames), "--trace", str(trace), "--data-dir", d],
                           check=True, capture_output=True)
            return [json.loads(line) for line in trace.read_text().splitlines()]

    def hero(self, frames, f):
        return frames[min(f, len(frames) - 1)]["hero"]

    def settle(self):
        t = self.sim(self.frame + 400)
        for f in range(self.frame, len(t)):
            h = t[f]["hero"]
            if h["feetContact"] > 0 and abs(h["vy"]) < 0.01 and abs(h["vx"]) < 0.01:
                self.frame = f + 2
                return
        raise SystemExit(f"the hero does not come to rest after frame {self.frame}")

    def walk(self, target, margin=0.6):
        t = self.sim(self.frame + 1)
        x = self.hero(t, self.frame)["x"]
        key, sign = ("Right", 1) if target > x else ("Left", -1)
        self.lines.append(f"{self.frame} {key} down")
        t = self.sim(self.frame + 900)
        for f in range(self.frame, len(t)):
            if (self.hero(t, f)["x"] - target) * sign >= -margin:
                self.lines.append(f"{f} {key} up")
                self.frame = f + 1
                self.settle()
                return
        raise SystemExit(f"the hero does not reach x {target}")

    def jump(self, hold=15):
        self.lines += [f"{self.frame} Space down", f"{self.frame + hold} Space up"]
        self.frame += hold + 1
        self.settle()

    def hop_onto(self, x):
        """From the right of a floating block: jump, drift left over it, land on it."""
        down = self.frame
        self.lines += [f"{down} Space down", f"{down + 20} Space up"]
        t = self.sim(down + 120)
        up = next(f for f in range(down, len(t)) if self.hero(t, f)["y"] > BLOCK_TOP + 1.0)
        self.lines.append(f"{up} Left down")
        t = self.sim(up + 120)
        stop = next(f for f in range(up, len(t)) if self.hero(t, f)["x"] <= x + 0.4)
        self.lines.append(f"{stop} Left up")
        self.frame = max(stop, down + 21) + 1
        self.settle()
        h = self.hero(self.sim(self.frame + 1), self.frame)
        if h["y"] < BLOCK_TOP - 0.1:
            raise SystemExit(f"the hero missed the block at x {x} (it stands at {h})")

    def save(self):
        header = ["# The blocks-and-items showcase: under each bonus block, a jump to hit it, then up",
                  "# onto it for what came out; the hidden and breakable blocks, the crumbling bridge,",
                  "# over the exploding wall, through the chest, past the fairy queen to the flag.",
                  "# Written by tests/blocks/maps/make_showcase_route.py."]
        ROUTE.write_text("\n".join(header + self.lines) + "\n")


def main():
    r = Route(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/release/tekos-world"))
    for col in (7, 11, 15, 19, 23, 27, 31, 35, 39):
        x = col_x(col)
        r.walk(x, margin=0.15)
        r.jump()
        r.walk(x + 2.8, margin=0.2)
        r.hop_onto(x)
    for col in (43, 47, 51):
        r.walk(col_x(col), margin=0.15)
        r.jump()
    # Onto the crumbling bridge and across it at a run, over the exploding wall, to the flag.
    r.lines.append(f"{r.frame} Right down")
    t = r.sim(r.frame + 400)
    f = next(f for f in range(r.frame, len(t)) if r.hero(t, f)["x"] >= 116.5)
    r.lines += [f"{f} Space down", f"{f + 12} Space up"]
    t = r.sim(f + 400)
    g = next(g for g in range(f + 13, len(t)) if r.hero(t, g)["x"] >= 130.5)
    r.lines += [f"{g} Space down", f"{g + 20} Space up"]
    t = r.sim(g + 1500)
    end = next((h for h in range(g, len(t)) if t[h].get("outcome") == "finish" or
                t[h]["hero"] and t[h]["hero"]["levelFinished"]), None)
    if end is None:
        raise SystemExit(f"the route does not reach the flag: {t[-1]['hero']}")
    r.lines.append(f"{end + 30} Right up")
    r.save()
    print(f"{ROUTE}: flag at frame {end}, coins {t[end]['coins']}, score {t[end]['score']}")


if __name__ == "__main__":
    main()
