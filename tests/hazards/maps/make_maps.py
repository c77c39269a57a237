#!/usr/bin/env python3
"""Writes the small maps the hazard tests play. Run it from this folder after changing it.

The flat World_1 ground of tests/support/ground_maps.py, 70 columns, the hero at world x 16.

sawpaths.tmj: three saw paths 2 units above the ground, drawn as the editor draws them: "open", a
polyline of three points 4 units apart going up by 2 at the end, its saw on the first point;
"closed", a polygon (a right triangle of 4-unit sides), its saw on the first point; "backwards",
a straight polyline of three points, its saw on the last.

trapgroup.tmj: a fire jet near the hero and a hidden one far away (column 60), both linked from a
trap group (`trap`, `trap2`)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from ground_maps import GROUND_PX, level, obj, player_start, write  # noqa: E402

W = 70
start = player_start()


def path(oid, name, x, y, points, closed=False, props=()):
    o = {"id": oid, "name": name, "type": "SawPath", "x": x, "y": y, "width": 0, "height": 0,
         "rotation": 0, "visible": True,
         "polygon" if closed else "polyline": [{"x": px, "y": py} for px, py in points]}
    if props:
        o["properties"] = [dict(p) for p in props]
    return o


def saws(spec):
    return [{"name": "saws", "type": "string", "value": spec},
            {"name": "movementSpeed", "type": "float", "value": 4}]


ABOVE = GROUND_PX - 64  # 2 units above the ground
sawpaths = level(W, [
    start,
    path(2, "open", 20 * 32, ABOVE, [(0, 0), (64, 0), (128, -32)], props=saws("0")),
    path(3, "closed", 30 * 32, ABOVE, [(0, 0), (64, 0), (64, -64)], closed=True, props=saws("0")),
    path(4, "backwards", 40 * 32, ABOVE, [(0, 0), (64, 0), (128, 0)], props=saws("2")),
])

far_jet = obj(3, "FireJet", 60 * 32, GROUND_PX - 16, 32, 16, name="far")
far_jet["visible"] = False
trapgroup = level(W, [
    start,
    obj(2, "FireJet", 6 * 32, GROUND_PX - 16, 32, 16, name="near"),
    far_jet,
    obj(4, "TrapGroup", 8 * 32, GROUND_PX - 64, name="group", props=[
        {"name": "trap", "type": "object", "value": 2},
        {"name": "trap2", "type": "object", "value": 3},
    ]),
])

write({"sawpaths.tmj": sawpaths, "trapgroup.tmj": trapgroup})
