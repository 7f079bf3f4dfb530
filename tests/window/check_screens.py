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


def distinct_colours_in(img, box, step=2):
    x0, y0, x1, y1 = box
    return len({pixel(img, x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)})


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
cat_views += ["cat-swimming"]  # the bath cat in the pool, from above
shots = {name: read_png(f"{folder}/{name}.png") for name in
         ["privacy", "settings", "splash", "splash-art", "kitchen", "fridge-open", "cat-eating", "store", "bath", "map", "errand",
          "cat-close", "stick", "counter"] + cat_views}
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
def count(img, box, test, step=3):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if test(pixel(img, x, y)))


def gold(p):
    return p[0] > 200 and 150 < p[1] < 225 and p[2] < 110


def ink(p):
    return max(p) < 70


# Once the consent form is answered the splash shows its title art unveiled: the splash's
# colour as it is, the house's red roof, the cat's orange face in the door, the ink of the
# outlines, and none of the form's white panel where it stood.
splash = shots["splash-art"]
check(near(pixel(splash, 80, 360), (255, 217, 140)) and near(pixel(splash, 400, 260), (255, 217, 140)),
      "splash-art: the splash's colour, no consent form over it")
check(count(splash, (520, 190, 760, 300), lambda p: p[0] > 200 and p[1] < 110 and p[2] < 130) > 300,
      "splash-art: the house's red roof")
check(count(splash, (590, 320, 690, 400), lambda p: p[0] > 200 and 90 < p[1] < 150 and p[2] < 80) > 60,
      "splash-art: the cat's face in the door")
check(count(splash, (500, 180, 780, 420), ink) > 80, "splash-art: the art's ink outlines")
# The coin is drawn as a coin: gold with a dark rim, round (its bounding box's corners are not gold).
coin = (975, 140, 1025, 190)
check(count(shots["kitchen"], coin, gold) > 60 and count(shots["kitchen"], coin, ink) > 5,
      "kitchen: the coin is gold with a dark rim")
check(not gold(pixel(shots["kitchen"], 977, 142)), "kitchen: the coin is round, not a square")
# Every control carries an icon: the map button's face holds more than its colour and its word.
check(distinct_colours_in(shots["kitchen"], (24, 614, 84, 690)) > 6, "kitchen: the map button shows an icon")
# The stick is round: its box's corner shows the scene, its middle the knob's orange.
check(near(pixel(shots["kitchen"], 1050, 580), (249, 177, 87), 30), "kitchen: the stick's knob in its middle")
# Shadows: the floor by the fridge is darker than open floor.
check(sum(pixel(shots["kitchen"], 450, 350)) < sum(pixel(shots["kitchen"], 640, 620)) - 150,
      "kitchen: a shadow falls on the floor beside the oven")
# Flat-faced props (the fridge, the oven, the counter, the cupboards) are outlined in ink like
# the round ones: many dark line pixels across the room's furniture, where shading alone
# leaves a few hundred.
check(count(shots["kitchen"], (160, 170, 1000, 450), ink, step=2) > 1200, "kitchen: ink lines outline the flat-faced props")
# Held up and to the right, the knob has followed the thumb out of the stick's middle.
check(near(pixel(shots["stick"], 1090, 548), (249, 177, 87), 30) and not near(pixel(shots["stick"], 1050, 580), (249, 177, 87), 30),
      "stick: the knob follows the thumb")
# The store: its panel, six buy buttons with a basket icon each.
check(near(pixel(shots["store"], 640, 600), (255, 245, 224), 12), "store: the store's panel at its place")
check(all(count(shots["store"], (x, y, x + 70, y + 70), ink) > 8 for x, y in [(255, 285), (535, 285), (815, 285),
                                                                              (255, 435), (535, 435), (815, 435)]),
      "store: a basket on every buy button")
# The map: a green town, the four places' badges in their cream circles, roads between.
check(near(pixel(shots["map"], 640, 650), (168, 214, 143), 20), "map: the town's green")
check(all(near(pixel(shots["map"], x, y), (242, 234, 215), 20) for x, y in [(205, 180), (975, 180), (205, 510), (975, 510)]),
      "map: the four errand places")
# The bath: the pool's water in the lower middle; an errand: somewhere new, not the kitchen.
check(count(shots["bath"], (300, 480, 980, 560), lambda p: p[2] > 200 and p[0] < 130) > 200, "bath: the pool's water")
lawn = lambda p: p[1] > 150 and p[0] < 170 and p[2] < 140 and p[1] > p[0] + 30
check(count(shots["errand"], (0, 300, w, 500), lawn) > 10000, "errand: out on the errand's grass, not in the kitchen")
check(count(shots["errand"], (560, 380, 720, 540), lambda p: p[0] > 180 and 80 < p[1] < 170 and p[2] < 110) > 150,
      "errand: the cat in the middle")
# The cat casts its shadow on the grass beside it (a moving mesh's, drawn into the shadow map's
# patch under the moving meshes): a strip right of its body. (The cloud's shadow, once the most
# of what this box held, falls on the left now, the cloud riding beside the cat.)
shade = lambda p: p[1] < 120 and p[1] > p[0] + 20 and p[1] > p[2] + 20
check(count(shots["errand"], (640, 440, 720, 570), shade) > 40, "errand: the cat's shadow on the grass")
# The cat close up: its tabby coat (lit or shaded) fills much of the lower middle, under the
# cloud and its wish.
check(fur(shots["cat-close"], (480, 520, 800, 720)) > 800, "cat-close: the cat's coat fills the lower middle")
# Being bathed: white foam bubbles lie on the swimming cat's back (the middle of the close-up from
# above, below its head and whiskers).
foam = lambda p: min(p) > 215 and max(p) - min(p) < 30
check(count(shots["cat-swimming"], (540, 300, 740, 520), foam, 2) > 300, "cat-swimming: white foam on the cat's back")
# The cat digging in the laundry errand (digging.paw): up close, out on the errand's grass.
digging = read_png(f"{folder}/cat-digging.png")
check(fur(digging, (380, 120, 900, 620)) > 1500, "cat-digging: the cat's fur fills the middle of the close-up")
check(count(digging, (0, 0, w, h), lawn) > 15000, "cat-digging: the cat digs out on the errand's grass, not in the house")
# The counter view: the burners' plates, dark and large, left of the middle above the cat.
check(count(shots["counter"], (380, 360, 720, 460), lambda p: sum(p) < 200) > 300,
      "counter: the burners' plates, large in the counter view")
sys.exit(1 if failures else 0)
