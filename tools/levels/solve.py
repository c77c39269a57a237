#!/usr/bin/env python3
"""Finds an input that takes the hero through a level to the finish, with the headless game.

    solve.py [--runner PATH] [--jobs N] MAP.tmj ...      (or level numbers: 2 5 17)

Writes MAP.input beside each map (the runner's '<frame> <key> down|up' lines). The hero holds
Right and the run key from the start; what is searched is where to jump and for how long, and
where to stop for a moment. Jumps are said by the hero's place, not by frame ("jump once x >= 120
and let go 14 frames later", the runner's --triggers), so that a change before a jump does not
spoil it. The first guess comes from the map (gaps, walls, enemies); a run that dies or stops
is mended at the place it failed, trying the nearest changes first, each one a run of the game
(about 10,000 frames a second headless). The found run is recorded as frames and replayed once
more, as CI replays it.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devices  # noqa: E402
import fight  # noqa: E402
import tmjmap  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
START_FRAME = 1
FULL_HOLD = 20          # frames: a held jump reaches its full height
STALL_FRAMES = 150      # no step forward for this long is a stop
PIPE_STALL_FRAMES = 420  # after a bonus room: down the pipe, the room, up the pipe
PIPE_WAIT = 120          # frames from coming back until the hero walks on
MAX_ROUNDS = 60         # mends per level before giving up
DETOUR_ROUNDS = 6       # mends of a route through the bonus room before keeping the main one
FIGHT_POOL = 3          # runs at once in a boss fight's search, whatever --jobs says
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")


class Attempt:
    """The outcome of one run."""

    def __init__(self, finished, fail_x, fail_frame, frames, why, score=0):
        self.finished = finished
        self.points = score         # enemies stomped count as a step forward
        self.fail_x = fail_x        # where the hero died or stopped (the furthest x reached)
        self.fail_frame = fail_frame
        self.frames = frames
        self.why = why

    def progress(self):
        return self.fail_x + self.points / 50.0

    def score(self):
        return (1 if self.finished else 0, self.progress(), -self.frames)


def triggers_text(actions):
    lines = [f"{START_FRAME} Right down", f"{START_FRAME} Z down"]
    for kind, x, n in sorted(actions, key=lambda a: a[1]):
        if kind == "jump":
            lines += [f"hero.x>={x:.2f} Space down", f"+{n} Space up"]
        elif kind == "pause":  # let go of Right for n frames
            lines += [f"hero.x>={x:.2f} Right up", f"+{n} Right down"]
        elif kind in devices.ACTIONS:
            lines += devices.lines(kind, x, n)
        elif kind == "fight":  # stop in the boss's arena and fight it (fight.py)
            lines += fight.fight_lines(x, list(n))
        else:  # "bonus": down the pipe, through the room and back up (see detour())
            lines += bonus_lines(x, n)
    return "\n".join(lines) + "\n"


def bonus_lines(jump_x, plan):
    """Onto the pipe and down it, across the room and down its exit, and on from the pipe's top
    once the hero has come up (the keys are not read while it rises)."""
    release, room_left, room_jump, room_release, main_right = plan
    return [f"hero.x>={jump_x:.2f} Space down", f"+{FULL_HOLD} Space up",
            f"hero.x>={release:.2f} Right up", "+30 Down down", "+20 Down up",
            f"hero.x>={room_left:.2f} Right down",
            f"hero.x>={room_jump:.2f} Space down", f"+{FULL_HOLD} Space up",
            f"hero.x>={room_release:.2f} Right up", "+30 Down down", "+20 Down up",
            f"hero.x<={main_right:.2f} Z up", f"+{PIPE_WAIT} Right down", "+1 Z down"]


def run(runner, level_map, actions, frame_cap, record=None, main_right=None):
    with tempfile.TemporaryDirectory() as tmp:
        trig = os.path.join(tmp, "route.triggers")
        with open(trig, "w", encoding="utf-8") as f:
            f.write(triggers_text(actions))
        read_end, write_end = os.pipe()
        cmd = [runner, "--headless", "--level-file", level_map, "--triggers", trig, "--until",
               "finish,death", "--frames", str(frame_cap), "--trace", f"/proc/self/fd/{write_end}",
               "--data-dir", os.path.join(tmp, "data")]
        if record:
            cmd += ["--record", record]
        stall = max(STALL_FRAMES, devices.patience(actions))
        proc = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        best_x, best_frame, frame, points = -1e9, 0, 0, 0
        finished, why = False, "the run ended"
        flag = False
        moving = False
        in_room = False
        back = False  # out of the room again
        with os.fdopen(read_end, encoding="utf-8") as trace:
            for line in trace:
                data = json.loads(line)
                frame = data["frame"]
                if "finish" in data["events"]:
                    finished, why = True, "finished"
                    break
                if "flag" in data["events"]:
                    # The flag reached: what follows plays itself; only the recorded run waits
                    # for the level's end.
                    flag = True
                    if not record:
                        finished, why = True, "reached the flag"
                        break
                if flag:
                    continue
                hero = data.get("hero") or {}
                if hero.get("isDead") or "death" in data["events"]:
                    why = "died"
                    break
                points = data.get("score") or 0
                if (data.get("boss") or {}).get("arenaClosed"):
                    best_frame = frame  # standing still is part of a fight
                x = hero.get("x")
                if x is not None and main_right is not None and x > main_right:
                    in_room = True
                    best_frame = frame  # the room is a step forward, whatever its x
                    continue
                if in_room and x is not None and not back:
                    back = True
                    best_frame = frame
                if x is not None and x > best_x + 0.05:
                    if best_x > -1e9 and not moving:
                        moving = True  # the level's intro is over
                    best_x, best_frame = x, frame
                if moving and frame - best_frame > (PIPE_STALL_FRAMES if in_room else
                                                    stall):
                    why = "stopped"
                    break
        if proc.poll() is None and not record:
            proc.kill()
        proc.wait()
        attempt = Attempt(finished, best_x, frame, frame, why, points)
        attempt.in_room = in_room
        attempt.back = back
        return attempt


def first_guess(m):
    """Jumps where the map shows a gap, a wall or an enemy ahead on the ground line."""
    actions = []
    top = [m.ground_height(c) for c in range(m.main_columns)]
    for c in range(m.main_columns - 1):
        here, ahead = top[c], top[c + 1]
        edge = m.world_x(c + 1)
        if here > 0 and ahead == 0:
            actions.append(("jump", edge - 1.0, FULL_HOLD))
        elif ahead > here and not m.slope_at(c + 1, ahead - 1):
            actions.append(("jump", edge - 3.0, FULL_HOLD))
    for c in m.enemy_columns():
        actions.append(("jump", m.world_x(c) - 7.0, FULL_HOLD))
    # Devices (platforms, trampolines, water, ladders) get their own actions in place of jumps.
    device_actions, spans = devices.guess(m)
    actions = [a for a in actions if not any(lo <= a[1] <= hi for lo, hi in spans)]
    actions.sort(key=lambda a: a[1])
    merged = []
    for a in actions:
        if merged and a[1] - merged[-1][1] < 5.0:
            continue
        merged.append(a)
    return sorted(merged + device_actions, key=lambda a: a[1])


def neighbours(actions, fail_x, wide):
    """Changes near the place a run failed, the likeliest first."""
    out = []
    near = sorted((a for a in actions if fail_x - 18 <= a[1] <= fail_x + 1 and
                   a[0] in ("jump", "pause")), key=lambda a: a[1])
    if not wide:
        out.extend(devices.variants(actions, fail_x))
    shifts = (-1, -2, 1, -3, 2, -4, -6, 3) if not wide else (-5, -8, -10, 4, 5, -12)
    holds = (FULL_HOLD, 10, 5) if not wide else (14, 28, 2)
    for last in reversed(near[-2:]):
        base = [a for a in actions if a is not last]
        for s in shifts:
            for h in holds:
                out.append(base + [(last[0], last[1] + s, h)])
        out.append(base)  # without it
        if wide and last[0] == "jump":
            # a second jump in the air, to reach further or over the next one
            for d in (2, 4, 6, 8):
                for h in (FULL_HOLD, 8):
                    out.append(actions + [("jump", last[1] + d, h)])
    for d in ((2, 4, 6, 1, 8, 10) if not wide else (3, 5, 12, 14, 0.5)):
        for h in holds:
            out.append(actions + [("jump", fail_x - d, h)])
    if wide:
        for d in (2, 6, 10, 16):
            for n in (20, 45, 90):
                out.append(actions + [("pause", fail_x - d, n)])
    seen, unique = set(), []
    for cand in out:
        key = tuple(sorted((k, round(x, 2), str(n)) for k, x, n in cand))
        if key not in seen:
            seen.add(key)
            unique.append(cand)
    return unique


def mend(runner, level_map, actions, best, frame_cap, pool_size, rounds_left, main_right=None,
         stop_x=None):
    """Mends a route where it fails until it finishes, nothing gets further or it reaches
    `stop_x` (a boss's arena: the fight's search takes over there)."""
    tried = 0
    rounds = 0
    while not best.finished and rounds < rounds_left and \
            not (stop_x is not None and best.fail_x >= stop_x):
        rounds += 1
        improved = None
        for wide in (False, True):
            cands = neighbours(actions, best.fail_x, wide)
            with concurrent.futures.ThreadPoolExecutor(max_workers=pool_size) as ex:
                for i in range(0, len(cands), max(1, pool_size)):
                    batch = cands[i:i + max(1, pool_size)]
                    results = list(ex.map(
                        lambda a: run(runner, level_map, a, frame_cap, main_right=main_right),
                        batch))
                    tried += len(batch)
                    for a, r in zip(batch, results):
                        if r.finished or r.progress() > best.progress() + 0.5:
                            if improved is None or r.score() > improved[1].score():
                                improved = (a, r)
                    if improved:
                        break
            if improved:
                break
        if not improved:
            break
        actions, best = improved
    return actions, best, tried


def detour(runner, level_map, m, actions, frame_cap, pool_size):
    """The route through the bonus room, when one is found: the main route with the jump onto
    the entrance pipe replaced by the way down, through and back."""
    way = m.bonus_way()
    if not way:
        return None, 0
    pipe_left, room_left, exit_left, main_right = way
    kept = [a for a in actions if not (pipe_left - 8 <= a[1] <= pipe_left + 4)]
    tried = 0
    for lead in (4, 5, 3, 6, 7):
        for stop in (1.5, 0.5, 2.5):
            for room_lead in (7, 5, 9):
                plan = (pipe_left + stop, room_left, exit_left - room_lead, exit_left + stop,
                        main_right)
                cand = kept + [("bonus", pipe_left - lead, plan)]
                r = run(runner, level_map, cand, frame_cap + 1200, main_right=main_right)
                tried += 1
                if not r.back:
                    continue
                cand, r, more = mend(runner, level_map, cand, r, frame_cap + 1200, pool_size,
                                     DETOUR_ROUNDS, main_right)
                tried += more
                # In and out works; if what comes after cannot be mended soon, no detour.
                return (cand if r.finished else None), tried
    return None, tried


def solve(runner, level_map, log=print, pool_size=1, bonus=True):
    m = tmjmap.TiledMap.load(level_map)
    frame_cap = int(m.main_columns * 2 / 8 * 60) + 2400
    actions = first_guess(m)
    arena = fight.arena_of(m)
    if arena:
        # Up to the gate as any level; from there the fight's search.
        actions = [a for a in actions if a[1] < arena.gate_x - 1] + \
            [("fight", arena.enter_x, ())]
        frame_cap += fight.FIGHT_FRAMES
    best = run(runner, level_map, actions, frame_cap)
    actions, best, tried = mend(runner, level_map, actions, best, frame_cap, pool_size,
                                MAX_ROUNDS, stop_x=arena.gate_x if arena else None)
    tried += 1
    if arena and not best.finished and best.fail_x >= arena.gate_x:
        actions, best, more = beat_boss(runner, level_map, actions, arena, frame_cap,
                                        pool_size, log)
        tried += more
    through_room = False
    if best.finished and bonus:
        found, more = detour(runner, level_map, m, actions, frame_cap, pool_size)
        tried += more
        if found:
            actions, through_room = found, True
            frame_cap += 1200
    name = os.path.basename(level_map)
    if not best.finished:
        log(f"{name}: no route found; the best run {best.why} at x {best.fail_x:.1f} "
            f"(frame {best.fail_frame}) after {tried} tries")
        return best
    route = os.path.splitext(level_map)[0] + ".input"
    with tempfile.TemporaryDirectory() as tmp:
        rec = os.path.join(tmp, "rec.input")
        final = run(runner, level_map, actions, frame_cap, record=rec,
                    main_right=m.bonus_way()[3] if through_room else None)
        if not final.finished:
            log(f"{name}: the found route did not finish when recorded")
            final.finished = False
            return final
        with open(rec, encoding="utf-8") as f:
            events = [ln for ln in f if ln.strip() and not ln.startswith("#")]
    with open(route, "w", encoding="utf-8") as f:
        f.write(f"# {name}: found by tools/levels/solve.py ({len(actions)} jumps and stops"
                f"{', through the bonus room' if through_room else ''}, {tried} runs); "
                f"finishes at frame {final.frames}\n")
        f.writelines(events)
    log(f"{name}: finished at frame {final.frames} after {tried} runs"
        f"{', through the bonus room' if through_room else ''}")
    return final


def beat_boss(runner, level_map, actions, arena, frame_cap, pool_size, log):
    """The route with the fight's moves found by fight.search (or as it was, not finished)."""
    route = [a for a in actions if a[0] != "fight"]

    def before(lines):
        return triggers_text(route).rstrip("\n") + "\n" + "\n".join(lines) + "\n"

    moves, _, tried = fight.search(runner, level_map, before, arena.enter_x, frame_cap,
                                   max(pool_size, FIGHT_POOL))
    found = route + [("fight", arena.enter_x, tuple(moves or ()))]
    best = run(runner, level_map, found, frame_cap)
    name = os.path.basename(level_map)
    if moves is None:
        log(f"{name}: no way to beat the boss found after {tried} runs")
    elif not best.finished:
        log(f"{name}: the boss was beaten in the search but the level did not finish")
    return found, best, tried + 1


def resolve_maps(items):
    maps = []
    for it in items:
        if it.isdigit():
            maps.append(os.path.join(ROOT, "assets", "Levels_Short", f"Level{it}.tmj"))
        else:
            maps.append(it)
    missing = [p for p in maps if not os.path.isfile(p)]
    if missing:
        raise ValueError("no such map: " + " ".join(missing))
    return maps


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "tekos-world"))
    ap.add_argument("--jobs", type=int, default=1, help="levels solved at once")
    ap.add_argument("maps", nargs="+")
    args = ap.parse_args(argv)
    try:
        maps = resolve_maps(args.maps)
    except ValueError as e:
        print(f"solve.py: {e}", file=sys.stderr)
        return 2
    if not os.access(args.runner, os.X_OK):
        print(f"solve.py: cannot run the game at {args.runner} (build it first)", file=sys.stderr)
        return 2
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as ex:
        results = list(ex.map(lambda p: (p, solve(args.runner, p)), maps))
    failed = [p for p, r in results if not r.finished]
    if failed:
        print(f"solve.py: no route for {len(failed)} of {len(maps)}: " +
              " ".join(os.path.basename(p) for p in failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
