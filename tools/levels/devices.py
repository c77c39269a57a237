"""Devices, platforms and water in the levels: which kind a piece character stands for, the level
that shows each kind first (alone, in its intro piece), and what the solver reads off a map to
get the hero over them.

A kind's pieces join the levels from its level on; before it they are kept out, and the level
that brings it in gets its `intro` piece after a calm one, as a new enemy does. Castles keep to
their own pieces.
"""

# character -> (what the plan calls it, the level that shows it first)
KINDS = {
    ">": ("the moving platform", 6),
    "T": ("the trampoline", 8),
    "!": ("the lift", 15),
    "_": ("the falling platform", 17),
    "~": ("water", 25),
    "H": ("the ladder", 29),
    "%": ("crumbling blocks", 35),
    "J": ("the button lift", 38),
    "Q": ("the rope", 46),
}

# Templates the map reader of the tools treats as devices (see kinds_in_map).
HORIZONTAL = "MovingPlatformHorizontal"
VERTICAL = "MovingPlatformVertical"
TRAMPOLINE = "Trampoline"
BUTTON = "PlatformButton"
ROPE = "Rope"
BUTTON_LIFT = "PlatformButtonActivated"
WATER = "water"
LADDER = "ladder"


def piece_kinds(piece):
    return {c for c in piece.chars() if c in KINDS}


def kinds_at(number):
    return {c for c, (_, at) in KINDS.items() if at <= number}


def introduced_at(number):
    return [c for c, (_, at) in KINDS.items() if at == number]


def allowed(piece, level):
    """A piece with a device waits for the device's level, and stays out of castles."""
    kinds = piece_kinds(piece)
    if not kinds:
        return True
    return not level.castle and kinds <= kinds_at(level.number)


def is_intro_for(piece, level):
    return "intro" in piece.tags and bool(piece_kinds(piece) & set(introduced_at(level.number)))


def newest(level):
    """The device a level brought in last (weighted up in the levels after it)."""
    kinds = [c for c in kinds_at(level.number)]
    return max(kinds, key=lambda c: KINDS[c][1]) if kinds else None


def plan_names(number):
    return [KINDS[c][0] for c in introduced_at(number)]


# --- The solver's side -------------------------------------------------------------------------
# Device actions are (kind, x, plan) like the solver's jumps: x is where the action starts, the
# plan says the rest. Each becomes a few trigger lines (the runner's --triggers) that wait for
# the hero, not for a frame, so a change before it does not spoil it.
RIDE_WAITS = range(0, 540, 20)   # frames to wait at a platform's pit: a platform's whole round
SWIM_TAP = 3                      # frames Space is held for one stroke
ACTIONS = ("ride", "spring", "swim", "climb", "swing")
SWING_WAITS = range(20, 160, 6)  # frames from the jump for the rope to letting go of it
ROWS_BELOW_GROUND = 2             # the map's bottom stands at y = 0; the ground line at 4


def lines(kind, x, plan):
    if kind == "ride":
        # Stop at the pit, wait for the platform, walk on, stand still on it until it has carried
        # the hero (across: x; up: y), walk off.
        wait, x_on, field, value = plan
        return [f"hero.x>={x:.2f} Right up", f"+{wait} Right down",
                f"hero.x>={x_on:.2f} Right up", f"hero.{field}>={value:.2f} Right down"]
    if kind == "spring":
        # Hop onto the trampoline and stand on it with the jump held: the throw is the higher one.
        x_on, top = plan
        return [f"hero.x>={x:.2f} Space down", "+8 Space up", f"hero.x>={x_on:.2f} Right up",
                "+1 Space down", f"hero.y>={top:.2f} Right down", "+10 Space up"]
    if kind == "swim":
        count, every = plan
        out = [f"hero.x>={x:.2f} Space down", f"+{SWIM_TAP} Space up"]
        for _ in range(count - 1):
            out += [f"+{every - SWIM_TAP} Space down", f"+{SWIM_TAP} Space up"]
        return out
    if kind == "swing":
        # A full jump into the rope, then, once it has swung the hero, the jump off it.
        return [f"hero.x>={x:.2f} Space down", "+20 Space up", f"+{plan} Space down",
                "+20 Space up"]
    # "climb": stop at the ladder, hold Up to its top, walk off onto the ledge.
    top = plan
    return [f"hero.x>={x:.2f} Right up", "+1 Up down", f"hero.y>={top:.2f} Right down",
            "+20 Up up"]


def patience(actions):
    """Frames a run may stand still: a platform is waited for, a lift rides up."""
    waits = [plan[0] for kind, _, plan in actions if kind == "ride"]
    return max(waits) + 250 if waits else 0


def _props(o):
    return {p["name"]: p["value"] for p in o.get("properties", [])}


def _box(m, o):
    """World left, right, bottom and top of an object's box."""
    scale = 2.0 / m.tile
    left = 9.0 + o["x"] * scale
    bottom = (m.height * m.tile - o["y"] - o.get("height", 0)) * scale
    return left, left + o.get("width", 0) * scale, bottom, bottom + o.get("height", 0) * scale


def guess(m):
    """The device actions a map asks for, and the stretches (x from, x to) where the plain
    jumps of the first guess would get in their way."""
    actions, spans = [], []
    for group, o in m.objects():
        if group is not None:
            continue
        kind = o.get("type")
        if kind == HORIZONTAL:
            left, right, _, _ = _box(m, o)
            distance = float(_props(o).get("distance", 10))
            edge = left - 1.5
            actions.append(("ride", edge, (0, left + 1.5, "x", left + 1.5 + distance - 1.0)))
            spans.append((edge - 6, right + distance + 1))
        elif kind == VERTICAL:
            left, right, _, top = _box(m, o)
            distance = float(_props(o).get("distance", 10))
            edge = left - 1.5
            wall = top + distance - 1.5  # high enough to step onto what the lift climbs
            actions.append(("ride", edge, (0, left + 2.5, "y", wall)))
            spans.append((edge - 6, right + 2))
        elif kind == BUTTON_LIFT:
            # Over the button (on the way), onto the platform at the shaft's foot, up to the
            # top of the wall beside it.
            left, right, _, _ = _box(m, o)
            col = int((right - 9.0) // 2.0)
            wall = max(m.ground_height(c) for c in range(col, min(col + 2, m.main_columns)))
            edge = left - 1.5
            actions.append(("ride", edge, (0, left + 2.5, "y", wall * 2.0 + 0.5)))
            spans.append((edge - 6, right + 2))
        elif kind == ROPE:
            left, _, _, _ = _box(m, o)
            actions.append(("swing", left - 14.0, 50))
            spans.append((left - 20, left + 14))
        elif kind == TRAMPOLINE:
            left, right, bottom, _ = _box(m, o)
            actions.append(("spring", left - 5.0, (left + 1.5, bottom + 16.5)))
            spans.append((left - 10, right + 6))
    for c0, c1, top_row in water_runs(m):
        x1 = m.world_x(c1 + 1)
        actions.append(("swim", x1 - 8.0, (10, 20)))
        spans.append((m.world_x(c0) - 2, x1 + 2))
    for col, top_row in ladders(m):
        x = m.world_x(col)
        top = (m.height - top_row) * 2.0 - 2.5
        actions.append(("climb", x - 0.5, top))
        spans.append((x - 8, x + 16))
    return actions, spans


def water_runs(m):
    """(first column, last column, surface row) of each run of water at the surface."""
    runs = []
    cols = {}
    for c in range(m.main_columns):
        for r in range(m.height):
            if m.kind(c, r) == "water":
                cols[c] = r
                break
    start = None
    for c in range(m.main_columns + 1):
        if c in cols and start is None:
            start = c
        elif c not in cols and start is not None:
            runs.append((start, c - 1, cols[start]))
            start = None
    return runs


def ladders(m):
    """(column, top row) of each ladder of tiles in the main area."""
    found = []
    for c in range(m.main_columns):
        for r in range(m.height):
            if m.kind(c, r) == "ladder":
                found.append((c, r))
                break
    return found


def variants(actions, fail_x):
    """Changes of the device actions near where a run failed, the likeliest first."""
    out = []
    near = [a for a in actions if a[0] in ACTIONS and fail_x - 30 <= a[1] <= fail_x + 4]
    for a in sorted(near, key=lambda a: -a[1])[:2]:
        base = [b for b in actions if b is not a]
        kind, x, plan = a
        if kind == "ride":
            wait, x_on, field, value = plan
            for w in RIDE_WAITS:
                if w != wait:
                    out.append(base + [(kind, x, (w, x_on, field, value))])
            for dv in (-1.0, 1.0, -2.0):
                out.append(base + [(kind, x, (wait, x_on, field, value + dv))])
        elif kind == "spring":
            x_on, top = plan
            for dx in (-1, 1, -2, 2, -3):
                for don in (0, 0.5, -0.5):
                    out.append(base + [(kind, x + dx, (x_on + don, top))])
        elif kind == "swim":
            count, every = plan
            for dx in (-2, 2, -4, 4, 6, -6):
                for c, e in ((count, every), (14, 15), (8, 30)):
                    out.append(base + [(kind, x + dx, (c, e))])
        elif kind == "swing":
            for w in SWING_WAITS:
                for dx in (0, -1, 1, -2):
                    if (w, dx) != (plan, 0):
                        out.append(base + [(kind, x + dx, w)])
        else:
            for dx in (-0.5, 0.5, -1.0, 1.0):
                for dt in (0, 1.0, -1.0):
                    out.append(base + [(kind, x + dx, plan + dt)])
    return out


# --- Bonus rooms -------------------------------------------------------------------------------
def underwater(room):
    """A room tagged `underwater` is flooded and drawn with the underwater tiles."""
    return "underwater" in room.tags


def room_theme(room):
    return "Underwater_World" if underwater(room) else "Dungeon_World"


def link_buttons(objects):
    """Links each button platform to the nearest floor button on its left (placed objects of one
    map, in the editor's form), which the legend alone cannot say."""
    buttons = [o for o in objects if o["type"] == BUTTON]
    for o in objects:
        if o["type"] != BUTTON_LIFT:
            continue
        left = [b for b in buttons if b["x"] < o["x"]]
        if not left:
            continue
        button = max(left, key=lambda b: b["x"])
        o.setdefault("properties", []).append({"name": "button", "type": "object",
                                               "value": button["id"]})
