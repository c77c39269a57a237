"""The level kit: pieces of levels written as rows of characters (assets/src/levels).

A piece is a small grid, rows top down, standing on the map's bottom row. Tile characters are
fixed here; object characters come from legend.txt and name an object template each.
"""
import os
import re

MAP_ROWS = 16
GROUND_ROWS = 2  # the common ground line: the top of the ground is the third row from the bottom

TILE_CHARS = set(".#/\\=BXK[]{}E^Lhxs~H")
SOLID_CHARS = set("#/\\BXK[]{}Ex")


class KitError(Exception):
    pass


ANCHORS = ("cell", "feet", "middle", "ground", "pipe")
POINT_ANCHORS = {"middle", "ground", "pipe"}  # these place a point object, not a box


class LegendEntry:
    def __init__(self, char, template, width, height, anchor, properties, tile=None, path=None):
        self.char = char
        self.template = template
        self.width = width
        self.height = height
        # Boxes: "cell", the box fills the cell; "feet", its bottom on the cell's bottom.
        # Points (kinds whose origin is a point, size 0x0): "middle", the cell's middle;
        # "ground", the middle of its bottom; "pipe", its bottom right corner, the middle of a
        # two-cell pipe whose left half the cell is.
        self.anchor = anchor
        self.properties = properties  # [(name, type, value-text)]
        self.tile = tile  # a tile character the cell holds too (a cactus in its pipe), or None
        # ("polyline" or "polygon", [(x, y) pixels from the object's place]): a drawn path (a
        # saw path), written as the editor writes one; None for a box or a point
        self.path = path

    @property
    def point(self):
        return self.anchor in POINT_ANCHORS and self.path is None


class Piece:
    def __init__(self, name, kind, source):
        self.name = name
        self.kind = kind  # "piece" or "room"
        self.source = source
        self.tier = 1
        self.tags = set()
        self.rows = []

    @property
    def width(self):
        return len(self.rows[0]) if self.rows else 0

    @property
    def height(self):
        return len(self.rows)

    def cell(self, col, row_from_bottom):
        """The character at a column and a row counted from the bottom (0 = the map's last)."""
        r = self.height - 1 - row_from_bottom
        if r < 0 or col < 0 or col >= self.width:
            return "."
        return self.rows[r][col]

    def chars(self):
        return {ch for row in self.rows for ch in row}

    def templates(self, legend):
        """The object templates the piece places (its tile characters need none)."""
        names = set()
        for ch in self.chars():
            if ch in legend:
                names.add(legend[ch].template)
        if "E" in self.chars() or "x" in self.chars():
            names.add("BonusEnter")
        return names

    def ground_top(self, col):
        """Rows of solid ground standing on the bottom in a column (0 for a pit)."""
        n = 0
        while n < self.height and self.cell(col, n) in SOLID_CHARS | {"L", "^"}:
            n += 1
        return n


def parse_legend(path):
    legend = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].rstrip() if not line.startswith("#") else ""
            if not text.strip():
                continue
            words = text.split()
            where = f"{path}:{number}"
            if len(words) < 4:
                raise KitError(f"{where}: expected 'char template WxH anchor [properties]'")
            char, template, size, anchor = words[:4]
            if len(char) != 1 or char in TILE_CHARS:
                raise KitError(f"{where}: '{char}' is not a free single character")
            m = re.fullmatch(r"(\d+)x(\d+)", size)
            if not m:
                raise KitError(f"{where}: bad size '{size}'")
            if anchor not in ANCHORS:
                raise KitError(f"{where}: anchor must be one of {', '.join(ANCHORS)}")
            props = []
            tile = None
            drawn = None
            for p in words[4:]:
                if p.startswith(("polyline=", "polygon=")):
                    drawn = parse_path(p, where)
                    continue
                if p.startswith("tile="):
                    tile = p[len("tile="):]
                    if len(tile) != 1 or tile not in TILE_CHARS or tile in "xsE":
                        raise KitError(f"{where}: 'tile=' takes one tile character, not "
                                       f"'{tile}'")
                    continue
                m2 = re.fullmatch(r"(\w+):(string|int|float|bool)=(.*)", p)
                if not m2:
                    raise KitError(f"{where}: bad property '{p}' (name:type=value)")
                props.append(m2.groups())
            width, height = int(m.group(1)), int(m.group(2))
            if anchor in POINT_ANCHORS and (width or height):
                raise KitError(f"{where}: a '{anchor}' anchor places a point: size 0x0")
            if drawn and anchor not in POINT_ANCHORS:
                raise KitError(f"{where}: a drawn path starts at a point: anchor "
                               f"{', '.join(sorted(POINT_ANCHORS))}")
            legend[char] = LegendEntry(char, template, width, height, anchor, props, tile,
                                       drawn)
    return legend


def parse_path(token, where):
    """'polyline=0,0/96,0' or 'polygon=…': the points, in pixels from the object's place (y down,
    as the editor has them); the first is the object's place itself."""
    kind, text = token.split("=", 1)
    points = []
    for item in text.split("/"):
        m = re.fullmatch(r"(-?\d+),(-?\d+)", item)
        if not m:
            raise KitError(f"{where}: bad point '{item}' in {kind} (x,y/x,y/...)")
        points.append((int(m.group(1)), int(m.group(2))))
    if len(points) < 2 or points[0] != (0, 0):
        raise KitError(f"{where}: a {kind} needs two points or more, the first 0,0")
    return kind, points


def parse_pieces(path, legend):
    pieces = []
    current = None

    def finish(number):
        if current is None:
            return
        if not current.rows:
            raise KitError(f"{current.source}: piece '{current.name}' has no rows")
        check_piece(current, legend)
        pieces.append(current)

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n").rstrip()
            where = f"{path}:{number}"
            if text == "#" or text.startswith("# "):
                continue  # rows never hold a space
            if not text:
                continue
            words = text.split()
            if words[0] in ("piece", "room") and len(words) == 2:
                finish(number)
                current = Piece(words[1], words[0], where)
                continue
            if current is None:
                raise KitError(f"{where}: rows before any 'piece NAME'")
            if words[0] == "tier" and len(words) == 2 and not current.rows:
                if not words[1].isdigit():
                    raise KitError(f"{where}: tier must be a number")
                current.tier = int(words[1])
                continue
            if words[0] == "tags" and len(words) == 2 and not current.rows:
                current.tags = set(words[1].split(","))
                continue
            if current.rows and len(text) != current.width:
                raise KitError(f"{where}: row of {len(text)} characters in piece "
                               f"'{current.name}' of width {current.width}")
            current.rows.append(text)
    finish(None)
    return pieces


def check_piece(piece, legend):
    where = f"{piece.source}: {piece.kind} '{piece.name}'"
    if piece.height > MAP_ROWS - 1:
        raise KitError(f"{where}: {piece.height} rows; at most {MAP_ROWS - 1}")
    for ch in piece.chars():
        if ch not in TILE_CHARS and ch not in legend:
            raise KitError(f"{where}: character '{ch}' is neither a tile nor in the legend")
    if piece.kind == "room":
        if "x" not in piece.chars() or "s" not in piece.chars():
            raise KitError(f"{where}: a room needs its exit pipe 'x' and its way in 's'")
        return
    ends = [0] if piece.tags & {"finish", "arena"} else [0, piece.width - 1]
    for col in ends:
        if piece.ground_top(col) != GROUND_ROWS:
            raise KitError(f"{where}: column {col} does not stand on the ground line "
                           f"({piece.ground_top(col)} rows of ground, not {GROUND_ROWS})")
    if "E" in piece.chars():
        for r, row in enumerate(piece.rows):
            for c, ch in enumerate(row):
                if ch == "E" and (c + 1 >= piece.width or row[c + 1] != "]"):
                    raise KitError(f"{where}: 'E' must be a pipe's top left, with ']' beside it")


def load_kit(folder):
    legend = parse_legend(os.path.join(folder, "legend.txt"))
    pieces = []
    for name in sorted(os.listdir(folder)):
        if name.startswith("pieces") and name.endswith(".txt"):
            pieces.extend(parse_pieces(os.path.join(folder, name), legend))
    seen = {}
    for p in pieces:
        if p.name in seen:
            raise KitError(f"{p.source}: piece '{p.name}' is also at {seen[p.name]}")
        seen[p.name] = p.source
    return legend, pieces
