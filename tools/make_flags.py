#!/usr/bin/env python3
"""Draws the country flags of the country picker and the settings screen:
one sprite per country of the game data, named after the country, in the
atlas content/UI/Atlas/Flags.png with its sprite table Flags.json (a UIAtlas
data object). The flags are simple drawings from stripes, discs, stars and
crosses, so every run writes the same bytes.

Usage: tools/make_flags.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_game_data import COUNTRIES  # noqa: E402
from make_ui_atlas import Canvas, png, polygon_distance, star_points  # noqa: E402

W, H = 96, 64
PAD = 2
PER_ROW = 10


def rgb(r, g, b):
    return (r / 255, g / 255, b / 255)


RED, WHITE, BLUE, YELLOW = rgb(206, 17, 38), rgb(255, 255, 255), rgb(0, 56, 147), rgb(255, 205, 0)
GREEN, BLACK, NAVY = rgb(0, 146, 70), rgb(20, 20, 20), rgb(1, 33, 105)


def striped(across, bands):
    """Bands of (colour, weight), first at the top (rows) or at the left (across)."""
    total = sum(w for _, w in bands)

    def f(x, y):
        at = (x / W if across else y / H) * total
        for c, w in bands:
            if at < w:
                return c
            at -= w
        return bands[-1][0]
    return f


def rows(*bands):
    return striped(False, bands)


def cols(*bands):
    return striped(True, bands)


def disc(cx, cy, r, colour, base):
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else base(x, y)


def star(cx, cy, r, colour, base):
    pts = star_points(cx, cy, r, r * 0.4)
    return lambda x, y: colour if polygon_distance(x, y, pts) <= 0 else base(x, y)


def band_line(ax, ay, bx, by, half, colour, base):
    """A straight band of half width `half` from a to b."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)

    def f(x, y):
        d = abs((x - ax) * dy - (y - ay) * dx) / length
        return colour if d <= half else base(x, y)
    return f


def union_jack(w, h):
    def f(x, y):
        sx, sy = x / w * W, y / h * H
        if abs(sx - W / 2) <= 5 or abs(sy - H / 2) <= 5:
            return RED
        if abs(sx - W / 2) <= 9 or abs(sy - H / 2) <= 9:
            return WHITE
        d1 = abs(sx * H - sy * W) / math.hypot(W, H)
        d2 = abs((W - sx) * H - sy * W) / math.hypot(W, H)
        if min(d1, d2) <= 2.5:
            return RED
        if min(d1, d2) <= 6:
            return WHITE
        return NAVY
    return f


def usa():
    stripes = rows(*[((RED if i % 2 == 0 else WHITE), 1) for i in range(13)])

    def f(x, y):
        if x < 40 and y < H * 7 / 13:
            gx, gy = (x - 2) % 7, (y - 2) % 6
            return WHITE if 1.5 < gx < 4.5 and 1.5 < gy < 4 and x < 38 and y < H * 7 / 13 - 2 else NAVY
        return stripes(x, y)
    return f


def korea():
    def f(x, y):
        dx, dy = x - W / 2, y - H / 2
        if dx * dx + dy * dy <= 16 * 16:
            return RED if dy < math.sin(dx / 16 * math.pi) * 4 else BLUE
        for cx, cy in ((18, 14), (78, 14), (18, 50), (78, 50)):
            if abs(x - cx) < 7 and abs(y - cy) < 6 and int(y - cy + 6) % 4 < 2:
                return BLACK
        return WHITE
    return f


def turkey():
    base = lambda x, y: RED
    outer = disc(38, 32, 17, WHITE, base)
    inner = disc(43, 32, 14, RED, outer)
    return star(60, 32, 8, WHITE, inner)


def brazil():
    def f(x, y):
        if (x - W / 2) ** 2 + (y - H / 2) ** 2 <= 14 * 14:
            return NAVY
        if abs(x - W / 2) / (W / 2 - 8) + abs(y - H / 2) / (H / 2 - 6) <= 1:
            return YELLOW
        return GREEN
    return f


def canada():
    base = cols((RED, 1), (WHITE, 2), (RED, 1))
    leaf = [(48, 12), (53, 22), (62, 18), (58, 32), (66, 34), (56, 42), (50, 40), (50, 52), (46, 52), (46, 40),
            (40, 42), (30, 34), (38, 32), (34, 18), (43, 22)]
    return lambda x, y: RED if polygon_distance(x, y, leaf) <= 0 else base(x, y)


def australia():
    jack = union_jack(W / 2, H / 2)
    f = lambda x, y: jack(x, y) if x < W / 2 and y < H / 2 else NAVY
    for cx, cy, r in ((24, 48, 8), (72, 12, 5), (84, 28, 5), (64, 32, 5), (72, 54, 5)):
        f = star(cx, cy, r, WHITE, f)
    return f


def world():
    base = lambda x, y: rgb(40, 110, 200)
    f = disc(W / 2, H / 2, 24, WHITE, base)
    f = disc(W / 2, H / 2, 21, rgb(40, 110, 200), f)
    f = band_line(W / 2, 8, W / 2, 56, 1.5, WHITE, f)
    return band_line(24, H / 2, 72, H / 2, 1.5, WHITE, f)


FLAGS = {
    "World": world,
    "United-States": usa,
    "Vietnam": lambda: star(48, 32, 18, YELLOW, lambda x, y: rgb(218, 37, 29)),
    "Japan": lambda: disc(48, 32, 18, rgb(188, 0, 45), lambda x, y: WHITE),
    "South-Korea": korea,
    "China": lambda: star(18, 16, 11, YELLOW, lambda x, y: rgb(222, 41, 16)),
    "Germany": lambda: rows((BLACK, 1), (RED, 1), (YELLOW, 1)),
    "France": lambda: cols((BLUE, 1), (WHITE, 1), (RED, 1)),
    "Italy": lambda: cols((GREEN, 1), (WHITE, 1), (RED, 1)),
    "Spain": lambda: rows((rgb(170, 21, 27), 1), (rgb(241, 191, 0), 2), (rgb(170, 21, 27), 1)),
    "Portugal": lambda: disc(38, 32, 10, YELLOW, cols((rgb(0, 102, 0), 2), (RED, 3))),
    "Netherlands": lambda: rows((rgb(174, 28, 40), 1), (WHITE, 1), (rgb(33, 70, 139), 1)),
    "United-Kingdom": lambda: union_jack(W, H),
    "Russia": lambda: rows((WHITE, 1), (rgb(0, 57, 166), 1), (rgb(213, 43, 30), 1)),
    "Poland": lambda: rows((WHITE, 1), (rgb(220, 20, 60), 1)),
    "Turkey": turkey,
    "Thailand": lambda: rows((RED, 1), (WHITE, 1), (NAVY, 2), (WHITE, 1), (RED, 1)),
    "Indonesia": lambda: rows((RED, 1), (WHITE, 1)),
    "Brazil": brazil,
    "Canada": canada,
    "Australia": australia,
}


def draw(make):
    """The flag with a thin dark rim, so white flags stand out on light frames."""
    f = make()
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            colour = rgb(60, 60, 60) if x == 0 or y == 0 or x == W - 1 or y == H - 1 else f(x + 0.5, y + 0.5)
            c.blend(x, y, colour, 1.0)
    return c


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    missing = [c for c in COUNTRIES if c not in FLAGS]
    if missing:
        raise SystemExit("no flag drawing for: " + ", ".join(missing))
    cell_w, cell_h = W + 2 * PAD, H + 2 * PAD
    aw = 1024
    ah = 1
    while ah < cell_h * ((len(COUNTRIES) + PER_ROW - 1) // PER_ROW):
        ah *= 2
    atlas = bytearray(aw * ah * 4)
    table = []
    for i, name in enumerate(COUNTRIES):
        c = draw(FLAGS[name])
        ox, oy = (i % PER_ROW) * cell_w + PAD, (i // PER_ROW) * cell_h + PAD
        for y in range(-PAD, H + PAD):
            for x in range(-PAD, W + PAD):
                p = c.px[min(max(y, 0), H - 1) * W + min(max(x, 0), W - 1)]
                j = ((oy + y) * aw + ox + x) * 4
                atlas[j:j + 4] = bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
        table.append({"name": name, "x": ox, "y": oy, "width": W, "height": H,
                      "borderLeft": 0, "borderRight": 0, "borderTop": 0, "borderBottom": 0})
    out = os.path.join(content, "UI", "Atlas")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "Flags.png"), "wb") as f:
        f.write(png(aw, ah, [bytes(atlas[y * aw * 4:(y + 1) * aw * 4]) for y in range(ah)]))
    with open(os.path.join(out, "Flags.json"), "w") as f:
        json.dump({"data": {"type": "UIAtlas", "texturePath": "UI/Atlas/Flags.png", "sprites": table}}, f, indent=1)
        f.write("\n")
    print("wrote %d flags to %s" % (len(table), out))


if __name__ == "__main__":
    main()
