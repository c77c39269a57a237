"""The game palette, read from assets/src/palette.txt."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SRC = os.path.join(ROOT, "assets", "src")


def _load():
    cols = {}
    with open(os.path.join(SRC, "palette.txt")) as f:
        for ln in f:
            s = ln.strip()
            if not s or s.startswith("#"):
                continue
            name, hexv = s.split()[:2]
            v = int(hexv.lstrip("#"), 16)
            cols[name] = ((v >> 16) & 255, (v >> 8) & 255, v & 255, 255)
    return cols


P = _load()
OUT = P["outline"]


def c(name):
    return P[name]


def ramp(name, n=None):
    """All shades of a ramp, dark to light: ramp('green') -> [green0..green4]."""
    out = []
    i = 0
    while "%s%d" % (name, i) in P:
        out.append(P["%s%d" % (name, i)])
        i += 1
    return out
