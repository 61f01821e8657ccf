"""Reading the reference facts: newline-delimited JSON records in SI units."""

import json
import os


def load(reference_dir, file_name):
    """All records of one .ndjson file, in file order."""
    path = os.path.join(reference_dir, file_name)
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def nominal(value):
    """The nominal of a {nominal} or {minimum, maximum} dimension; None when neither."""
    if value is None:
        return None
    if "nominal" in value:
        return value["nominal"]
    if "minimum" in value and "maximum" in value:
        return (value["minimum"] + value["maximum"]) / 2
    return value.get("minimum", value.get("maximum"))


def dimensions_mm(record, key="dimensions"):
    """The dimensions of a shape or bobbin record in millimetres."""
    dims = record[key] if key in record else record["functionalDescription"][key]
    return {name: nominal(v) * 1000.0 for name, v in dims.items() if nominal(v) is not None}


def interpolate(points, x):
    """Linear interpolation in a list of (x, y) pairs, held constant beyond the ends."""
    pts = sorted(points)
    if x <= pts[0][0]:
        return pts[0][1]
    if x >= pts[-1][0]:
        return pts[-1][1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise AssertionError("unreachable")
