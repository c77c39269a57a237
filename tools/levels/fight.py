"""The solver's boss fight: finds the keys that beat a castle's boss, with the headless game.

The route up to the arena is the solver's (solve.py). At the arena the hero lets go of Right just
inside the gate and the fight begins when the gate closes (the trace's `boss.arenaClosed`). From
there the fight is a list of moves, each a wait and then a jump (held for some frames) or a run
to the left or the right; they are said as trigger lines counted from the line before ("+30 Space
down"), so the whole fight hangs on the moment the gate closes, not on a frame of the level.

The search is greedy, as the solver's mending is: from the moves found so far it tries every next
move of a small grid (each a run of the game) and keeps the one that takes a life more off the
boss, or else keeps the hero alive longest; until the boss is dead and the level finishes. The
trace gives the boss's place and lives (`boss` {x, y, lifes, arenaClosed}).
"""
import concurrent.futures
import json
import os
import subprocess
import tempfile

ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
BOSS_TEMPLATES = {"Boss", "EnemyBoss2", "EnemyBoss6", "Boss_9"}
ENTER_DEPTH = 4.0   # units inside the gate where the hero lets go of Right
WAITS = (0, 10, 25, 45, 70, 100, 140, 200)     # frames from the move before
HOLDS = (20, 8)                                # frames a jump is held
RUNS = (8, 16, 30)                             # frames of a run to either side
STEER = 10            # frames a steered jump keeps its direction after the jump key is let go
MAX_MOVES = 40
# Fights taken further each round, and rounds without a life more off the boss before the search
# gives up: the usual beam, then a wider one where that one gave up.
WIDTHS = ((4, 6), (8, 10))
PLACE = 3.0           # units: fights ending this near one another count as one place
FIGHT_FRAMES = 5400  # frames a whole fight may take (90 s)
SAFE_FRAMES = 240    # alive this long after the last move: a safe place to go on from


class Arena:
    """Where the fight is: the gate's x and the boss's start (world units)."""

    def __init__(self, gate_x, boss_x, kind):
        self.gate_x = gate_x
        self.boss_x = boss_x
        self.kind = kind

    @property
    def enter_x(self):
        return self.gate_x + ENTER_DEPTH


def arena_of(m):
    """The arena of a map (tmjmap.TiledMap), or None where it has no boss."""
    boss = gate = None
    for group, o in m.objects():
        if o.get("type") in BOSS_TEMPLATES:
            boss = o
        elif o.get("type") == "GratingObstacle":
            gate = o
    if boss is None:
        return None
    units = 2.0 / m.tile
    boss_x = 9.0 + boss["x"] * units
    gate_x = 9.0 + gate["x"] * units if gate else boss_x - 20.0
    return Arena(gate_x, boss_x, boss["type"])


def move_lines(move):
    wait, kind, n = move
    if kind == "jump":
        return [f"+{wait} Space down", f"+{n} Space up"]
    if kind in ("jumpleft", "jumpright"):  # a jump held n frames, steered the whole way up
        key = "Left" if kind == "jumpleft" else "Right"
        return [f"+{wait} {key} down", f"+0 Space down", f"+{n} Space up", f"+{STEER} {key} up"]
    key = "Left" if kind == "left" else "Right"
    return [f"+{wait} {key} down", f"+{n} {key} up"]


def fight_lines(enter_x, moves):
    """Trigger lines of the fight: stop inside the gate, wait for it to close, then the moves."""
    lines = [f"hero.x>={enter_x:.2f} Right up", "boss.arenaClosed>=1 Down up"]
    for move in moves:
        lines += move_lines(move)
    return lines


class Outcome:
    def __init__(self, won, hits, lasted, safe, distance, hero_x=0.0):
        self.won = won            # the boss is dead
        self.hits = hits          # lives the boss lost
        self.lasted = lasted      # frames from the gate's closing to the hero's death or the end
        self.safe = safe          # alive a while after the last move
        self.distance = distance  # the nearest the hero came to the boss after the last move
        self.hero_x = hero_x      # where the hero was at the end

    def score(self):
        # A life off the boss first; then staying alive; once safe, being near it.
        return (1 if self.won else 0, self.hits, 1 if self.safe else 0,
                -self.distance if self.safe else self.lasted)


def moves_frames(moves):
    return sum(wait + n + (STEER if kind.startswith("jump") and kind != "jump" else 0)
               for wait, kind, n in moves)


def run(runner, level_map, triggers, frame_cap, moves_end):
    """Plays the level with these trigger lines until the hero dies, the boss dies or SAFE_FRAMES
    have passed since the last move; how the fight went."""
    with tempfile.TemporaryDirectory() as tmp:
        trig = os.path.join(tmp, "fight.triggers")
        with open(trig, "w", encoding="utf-8") as f:
            f.write(triggers)
        read_end, write_end = os.pipe()
        cmd = [runner, "--headless", "--level-file", level_map, "--triggers", trig, "--until",
               "finish,death", "--frames", str(frame_cap), "--trace",
               f"/proc/self/fd/{write_end}", "--data-dir", os.path.join(tmp, "data")]
        proc = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        closed_at, start_lifes, lifes, frame = None, None, None, 0
        won = died = False
        distance = 1e9
        hero_x = 0.0
        with os.fdopen(read_end, encoding="utf-8") as trace:
            for line in trace:
                data = json.loads(line)
                frame = data["frame"]
                hero = data.get("hero") or {}
                if hero.get("isDead") or "death" in data["events"]:
                    died = True
                    break
                boss = data.get("boss")
                if "finish" in data["events"] or (boss and closed_at is not None and
                                                  boss["lifes"] <= 0):
                    won = True
                    lifes = 0
                    break
                if not boss:
                    continue
                if closed_at is None and boss.get("arenaClosed"):
                    closed_at = frame
                    start_lifes = boss["lifes"]
                if closed_at is not None:
                    lifes = boss["lifes"]
                    hero_x = hero.get("x", hero_x)
                    if hero.get("x") is not None and frame - closed_at >= moves_end:
                        # the nearest the hero comes to the boss after its last move
                        distance = min(distance, ((hero["x"] - boss["x"]) ** 2 +
                                                  (hero["y"] - boss["y"]) ** 2) ** 0.5)
                    if frame - closed_at >= moves_end + SAFE_FRAMES:
                        break
        if proc.poll() is None:
            proc.kill()
        proc.wait()
    if closed_at is None:
        return Outcome(False, 0, -1, False, distance)
    lasted = frame - closed_at
    return Outcome(won, start_lifes - max(lifes, 0), lasted, not died and not won, distance,
                   hero_x)


def candidates(moves):
    out = []
    for wait in WAITS:
        for hold in HOLDS:
            out.append(moves + [(wait, "jump", hold)])
            out.append(moves + [(wait, "jumpleft", hold)])
            out.append(moves + [(wait, "jumpright", hold)])
        for n in RUNS:
            out.append(moves + [(wait, "left", n)])
            out.append(moves + [(wait, "right", n)])
    return out


def search(runner, level_map, before, enter_x, frame_cap, pool_size=1, log=None):
    """The moves that beat the boss (see beam_search); where the usual beam gives up, once more
    with a wider one that gives up later."""
    tried = 0
    for beam, plateau in WIDTHS:
        moves, outcome, more = beam_search(runner, level_map, before, enter_x, frame_cap,
                                           pool_size, log, beam, plateau)
        tried += more
        if moves is not None or outcome.lasted < 0:
            return moves, outcome, tried
    return None, outcome, tried


def beam_search(runner, level_map, before, enter_x, frame_cap, pool_size, log, width,
                plateau):
    """The moves that beat the boss, after the route's trigger lines (`before`: a function of the
    fight's lines giving the whole triggers text); None when the search gives up.

    A beam of the `width` best fights so far (by Outcome.score, no two alike) is taken a move further
    each round; a greedy search alone sticks where one move cannot take a life but two can."""
    cap = frame_cap + FIGHT_FRAMES

    def play(moves):
        return run(runner, level_map, before(fight_lines(enter_x, moves)), cap,
                   moves_frames(moves))

    first = play([])
    tried = 1
    if first.lasted < 0:
        return None, first, tried  # the gate never closed: the route does not reach the fight
    beam = [([], first)]
    best, best_hits, since = ([], first), first.hits, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, pool_size)) as ex:
        for _ in range(MAX_MOVES):
            cands = [c for moves, _ in beam for c in candidates(moves)]
            results = list(ex.map(play, cands))
            tried += len(cands)
            ranked = sorted(zip(cands, results), key=lambda cr: cr[1].score(), reverse=True)
            won = [cr for cr in ranked if cr[1].won]
            if won:
                moves, outcome = min(won, key=lambda cr: moves_frames(cr[0]))
                if log:
                    log(f"  fight won in {len(moves)} moves after {tried} runs")
                return moves, outcome, tried
            # The best fights that end at different places: a beam of one place alone sticks
            # where the boss can only be reached from another.
            beam, seen = [], set()
            for moves, outcome in ranked:
                key = (outcome.hits, outcome.safe, round(outcome.hero_x / PLACE))
                if key not in seen:
                    seen.add(key)
                    beam.append((moves, outcome))
                if len(beam) == width:
                    break
            if beam[0][1].score() > best[1].score():
                best = beam[0]
            since = 0 if best[1].hits > best_hits else since + 1
            best_hits = max(best_hits, best[1].hits)
            if log:
                log(f"  fight: {len(beam[0][0])} moves, {best_hits} hits, {tried} runs")
            if since >= plateau:
                break
    return None, best[1], tried
