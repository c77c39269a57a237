"""Each level's timer (the map property `levelTime`, in seconds).

The time comes from the level's length and its place in the curve: the early levels get the whole
300 seconds; from the middle of the game on the allowance per screen falls, so that the last
levels are tight. A castle gets some more for its boss fight (the clock runs through it). Once a
level has its route, `fit()` makes sure the time still leaves a margin over the route: at least
ROUTE_FACTOR times the route's seconds and MARGIN more, so that a player a good deal slower than
the solver still makes it. 300 is the most any level gets.
"""
import json
import math
import os
import re

MOST = 300            # seconds: the game's shared timer, and the most a level gets
LEAST = 100
BASE = 60             # seconds every level gets, whatever its length
FIRST_PER_SCREEN = 40.0  # seconds a screen at level 2 ...
LAST_PER_SCREEN = 6.0    # ... falling evenly to this at level 120
FIGHT = 60            # a castle's boss fight
ROUTE_FACTOR = 2.0
MARGIN = 30
FRAMES_PER_SECOND = 60
PROPERTY = "levelTime"


def round_up(seconds):
    return int(math.ceil(seconds / 10.0) * 10)


def planned(number, screens, castle, first=2, last=120):
    """The time the plan gives a level of `screens` screens."""
    t = (number - first) / float(last - first)
    per_screen = FIRST_PER_SCREEN + (LAST_PER_SCREEN - FIRST_PER_SCREEN) * t
    seconds = BASE + screens * per_screen + (FIGHT if castle else 0)
    return max(LEAST, min(MOST, round_up(seconds)))


def needed(route_frames):
    """The least time a level whose route takes `route_frames` may have."""
    return min(MOST, round_up(route_frames / FRAMES_PER_SECOND * ROUTE_FACTOR + MARGIN))


def route_frames(route_path):
    """The frame the recorded route finishes at (its header line), or None."""
    if not os.path.exists(route_path):
        return None
    with open(route_path, encoding="utf-8") as f:
        head = f.readline()
    m = re.search(r"finishes at frame (\d+)", head)
    return int(m.group(1)) if m else None


def map_time(data):
    for p in data.get("properties", []):
        if p["name"] == PROPERTY:
            return p["value"]
    return None


def set_map_time(data, seconds):
    for p in data.get("properties", []):
        if p["name"] == PROPERTY:
            p["value"] = seconds
            return
    data.setdefault("properties", []).append({"name": PROPERTY, "type": "int",
                                              "value": seconds})


def fit(map_path):
    """Raises the map's time where its route leaves too little margin. Returns the time it has
    then (None for a map without a route or a time)."""
    frames = route_frames(os.path.splitext(map_path)[0] + ".input")
    with open(map_path, encoding="utf-8") as f:
        data = json.load(f)
    now = map_time(data)
    if frames is None or now is None:
        return now
    least = needed(frames)
    if now >= least:
        return now
    set_map_time(data, least)
    with open(map_path + ".tmp", "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    os.replace(map_path + ".tmp", map_path)
    return least
