#!/usr/bin/env python3
"""Checks the pictures tests/window/screens.paw took: each must show what its moment shows."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, f"{path}: 8-bit RGB expected"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, rows, stride = zlib.decompress(idat), [], width * 3
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        assert line[0] == 0, f"{path}: unfiltered rows expected"
        rows.append(line[1:])
    return width, height, rows


def pixel(img, x, y):
    _, _, rows = img
    return tuple(rows[y][3 * x:3 * x + 3])


def near(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def distinct_colours(img, step=7):
    w, h, rows = img
    return len({pixel(img, x, y) for y in range(0, h, step) for x in range(0, w, step)})


def changed(a, b, box, step=2):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if not near(pixel(a, x, y), pixel(b, x, y), 12))


failures = []


def check(ok, message):
    print(("ok   " if ok else "FAIL ") + message)
    if not ok:
        failures.append(message)


folder = sys.argv[1] if len(sys.argv) > 1 else "."
cat_views = ["cat-front", "cat-back", "cat-side", "cat-above", "cat-eating-side", "cat-walking"]
shots = {name: read_png(f"{folder}/{name}.png")
         for name in ["privacy", "settings", "splash", "kitchen", "fridge-open", "cat-eating"] + cat_views}
w, h, _ = shots["privacy"]
check((w, h) == (1280, 720), f"the frame is 1280x720 ({w}x{h})")
for name, img in shots.items():
    check(distinct_colours(img) > 8, f"{name}: the frame is not blank")

# The privacy panel's colour fills the screen behind its text; the gear sits in the corner.
check(near(pixel(shots["privacy"], 640, 40), (247, 242, 230)), "privacy: the panel's colour at its place")
check(not near(pixel(shots["privacy"], 1225, 665), (247, 242, 230), 20), "privacy: the settings gear in the bottom-right corner")


def tinted(colour, reference):
    """The reference colour, perhaps darkened by a veil drawn over it (the consent form's)."""
    k = colour[0] / reference[0]
    return 0.3 < k <= 1.02 and all(abs(c - k * r) <= 6 for c, r in zip(colour, reference))


check(tinted(pixel(shots["splash"], 80, 360), (255, 217, 140)), "splash: the splash screen's colour at its place")
# The kitchen is drawn in 3D: the sky above the walls, the floor below, several shades of both.
check(distinct_colours(shots["kitchen"]) > 60, "kitchen: a shaded room, not flat panels")
check(near(pixel(shots["settings"], 460, 360), (51, 61, 77)), "settings: the opaque settings panel's colour at its place")
check(changed(shots["kitchen"], shots["fridge-open"], (0, 0, w // 2, h)) > 400,
      "fridge-open: the open fridge door's pixels differ from the closed one's")
check(changed(shots["fridge-open"], shots["cat-eating"], (w // 4, h // 3, 3 * w // 4, h)) > 30,
      "cat-eating: the cat has moved to eat")


def fur(img, box, step=3):
    """Pixels of the cat's orange fur (lit or shaded) in the box."""
    x0, y0, x1, y1 = box
    count = 0
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            r, g, b = pixel(img, x, y)
            count += r > 70 and 0.4 * r < g < 0.8 * r and b < 0.42 * r
    return count


# Up close the cat fills the middle of the frame from every side; the sides show it differently.
for name in cat_views:
    check(fur(shots[name], (380, 120, 900, 620)) > 1500, f"{name}: the cat's fur fills the middle of the close-up")
check(changed(shots["cat-front"], shots["cat-back"], (380, 120, 900, 620)) > 2000, "cat-front and cat-back: two sides of the cat")
check(changed(shots["cat-side"], shots["cat-walking"], (380, 120, 900, 620)) > 300,
      "cat-walking: the walk moves the cat's legs and body away from the sitting pose")
sys.exit(1 if failures else 0)
