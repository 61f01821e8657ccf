"""Number formats and UTF-16LE text files in the layout the programs read."""

import math
import os

BOM = b"\xff\xfe"


def sig(x, digits):
    """x with `digits` significant digits in plain decimal notation (never an exponent)."""
    if x == 0:
        return "0"
    exponent = math.floor(math.log10(abs(x)))
    decimals = digits - 1 - exponent
    if decimals < 0:
        x = round(x, decimals)
        decimals = 0
    text = "%.*f" % (decimals, x)
    # Rounding may carry into a new digit (9.9996 -> 10.000); the text is still right.
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def dec(x, decimals):
    """x with at most `decimals` decimals, trailing zeros dropped."""
    text = "%.*f" % (decimals, x)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def key_line(key, value):
    """A key line of the wire table and the material files: key, TAB, "= ", value, CR LF."""
    return "%s\t= %s\r\n" % (key, value)


def write_utf16(path, text, bom):
    """Writes text as UTF-16 little-endian, with or without a byte-order mark."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = (BOM if bom else b"") + text.encode("utf-16-le")
    with open(path, "wb") as f:
        f.write(data)


# The programs read every data file into a buffer of 30000 UTF-16 units and stop at the
# first NUL; a file must stay below that size to be read whole.
MAX_UNITS = 29999


def check_size(name, text, bom):
    units = len(text.encode("utf-16-le")) // 2 + (1 if bom else 0)
    if units > MAX_UNITS:
        raise ValueError("%s has %d UTF-16 units, more than the programs read" % (name, units))
    return units
