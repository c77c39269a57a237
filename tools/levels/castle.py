"""The castles' boss fights: which boss a castle gets, how strong it is, and the arena's links.

Every tenth level is a castle and ends in an arena piece (pieces_castle.txt) instead of a flag:
the four boss kinds in turn (level 10 the walker, 20 the jumper, 30 the swooper, 40 the caster,
50 the walker again ...), each world's bosses with more lives and, for those that walk, more
speed. Level 120's caster is the game's last boss; the casters before it end only their level.

The arena pieces mark the gate ('G') and the boss (its character) like any other object; `arm()`
turns them into what the game reads: the gate a point hanging from the wall's foot, the boss a
point at its feet (the swooper: at the middle of where it hovers) linked to the gate, with its
lives, its speed and, for the caster, its spots.
"""

TILE = 32
UNITS = 2.0  # world units per tile

# The arena piece of each boss kind, and its template (legend.txt gives the characters).
KINDS = ["walker", "jumper", "swooper", "caster"]
TEMPLATES = {"walker": "Boss", "jumper": "EnemyBoss2", "swooper": "EnemyBoss6",
             "caster": "Boss_9"}
BASE_LIFES = {"walker": 3, "jumper": 3, "swooper": 3, "caster": 4}
BASE_SPEED = 3.0           # units/s: the walker's and the jumper's walk
SPEED_PER_ROUND = 0.5      # faster each time the four kinds come round again
OPEN_GATE = 2.0            # units the open gate hangs below the wall's foot
# The swooper hovers this high (its middle, over the floor's top) so that the lowest point of its
# dip, 7.8 units down, passes a unit over the hero's head.
SWOOP_HOVER = 11.6
FLOOR_TOP = 2 * UNITS      # the ground line of every piece
# The caster's spots, in tiles right of its own place (where it starts is the first).
CASTER_SPOTS = (0, -9, 7)


def is_castle(number):
    return number % 10 == 0


def kind(number):
    """The boss kind of castle level `number` (10, 20, ...): the four in turn."""
    return KINDS[(number // 10 - 1) % len(KINDS)]


def round_of(number):
    """How many times the four kinds have come round before this castle (0 for 10-40)."""
    return (number // 10 - 1) // len(KINDS)


def strength(number):
    """The boss's lives and (for the two that walk) its speed at castle level `number`."""
    k = kind(number)
    lifes = BASE_LIFES[k] + round_of(number)
    speed = BASE_SPEED + SPEED_PER_ROUND * round_of(number) if k in ("walker", "jumper") else None
    return lifes, speed


def is_last(number, last_level):
    return number == last_level


def describe(number, last_level):
    """The plan's words for a castle's boss."""
    lifes, speed = strength(number)
    words = f"**the {kind(number)} boss**, {lifes} lives"
    if speed is not None and speed != BASE_SPEED:
        words += f", walks at {speed:g}"
    if is_last(number, last_level):
        words += ", the last boss: the game's end"
    return words


def arena_piece(number, arenas):
    """The arena piece for castle `number` from the kit's arena pieces (None if it has none)."""
    wanted = f"castle_arena_{kind(number)}"
    for p in arenas:
        if p.name == wanted:
            return p
    return None


def prop(name, kind_, value):
    return {"name": name, "type": kind_, "value": value}


def arm(number, last_level, objects, map_rows):
    """Turns the arena's marks into the fight (the Objects list of generate.py, changed in
    place). Returns the boss object, or None where the level has no boss."""
    items = objects.items
    boss = next((o for o in items if o["type"] in TEMPLATES.values()), None)
    gate = next((o for o in items if o["type"] == "GratingObstacle"), None)
    if boss is None:
        return None
    k = next(name for name, t in TEMPLATES.items() if t == boss["type"])
    props = []
    if gate is not None:
        # It hangs from the wall's foot: the top of the cell it was drawn in.
        gate.update({"x": gate["x"] + gate["width"] / 2, "width": 0, "height": 0, "point": True,
                     "properties": [prop("height", "float", OPEN_GATE)]})
        props.append(prop("gratingBlockade", "object", gate["id"]))
    centre_x = boss["x"] + boss["width"] / 2
    feet_y = boss["y"] + boss["height"]
    if k == "swooper":
        # Its height is over the floor, whatever row the mark is in.
        feet_y = map_rows * TILE - (FLOOR_TOP + SWOOP_HOVER) * TILE / UNITS
    boss.update({"x": centre_x, "y": feet_y, "width": 0, "height": 0, "point": True})
    lifes, speed = strength(number)
    props.append(prop("lifes", "int", lifes))
    if speed is not None:
        props.append(prop("movementVelocity", "float", speed))
    if k == "caster":
        for i, dc in enumerate(CASTER_SPOTS):
            spot = objects.add("", f"spot{i}", centre_x + dc * TILE, feet_y, 0, 0, point=True)
            props.append(prop(f"movePosition{i}", "object", spot))
        props.append(prop("isFinalBoss", "bool", is_last(number, last_level)))
    boss["properties"] = props
    return boss
