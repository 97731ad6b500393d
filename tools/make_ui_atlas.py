#!/usr/bin/env python3
"""Draws the widget atlas of the menu screens: frames (plain, orange, shadow,
outline, dark panel, the top bar's purple, red and blue title frames), a
speech-bubble pointer, icons (close, tools, coin, helmet, star, save, share,
back, oil, user, camera, home), a wheel emblem, the tutorial's rider portrait, a busy ring,
check box and mark, scroll bar, section bar, title line and plain white. Everything is drawn from
shapes with anti-aliased edges, so every run writes the same bytes.

Writes content/UI/Atlas/Widgets.png and its sprite table
content/UI/Atlas/Widgets.json (a UIAtlas data object).

Usage: tools/make_ui_atlas.py [content folder]   (default: content)
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_gear  # noqa: E402  (the suits' and helmets' colours)
import make_motorbike  # noqa: E402  (each bike's style, wheels and colours)

ATLAS = 1024
PAD = 2  # transparent-free gutter: each sprite's edge pixels are repeated into it


class Canvas:
    """An RGBA picture with straight (not premultiplied) alpha, row 0 at the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, rgb, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shade(self, fn):
        """fn(x + 0.5, y + 0.5) -> (rgb, alpha) or None, over every pixel."""
        for y in range(self.h):
            for x in range(self.w):
                r = fn(x + 0.5, y + 0.5)
                if r:
                    self.blend(x, y, r[0], r[1])


def coverage(distance):
    """Alpha of a pixel whose centre is `distance` outside a shape's edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_rect_distance(x, y, x0, y0, x1, y1, r):
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) - r


def circle_distance(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polygon_distance(x, y, pts):
    """Signed distance to a convex or concave polygon (negative inside)."""
    d = min(segment_distance(x, y, *pts[i], *pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return -d if inside else d


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rgb(r, g, b):
    return (r / 255.0, g / 255.0, b / 255.0)


WHITE = (1.0, 1.0, 1.0)


# ------------------------------------------------------------------ sprites
# Each returns (canvas, borders (left, right, top, bottom)).

def plain_white():
    c = Canvas(8, 8)
    c.shade(lambda x, y: (WHITE, 1.0))
    return c, (0, 0, 0, 0)


def round_rect(top, bottom, radius=20, size=64, rim=None):
    c = Canvas(size, size)

    def f(x, y):
        d = rounded_rect_distance(x, y, 1, 1, size - 1, size - 1, radius)
        a = coverage(d)
        if a <= 0:
            return None
        col = mix(top, bottom, y / size)
        if rim and d > -3:  # a light edge just inside the outline
            col = mix(col, rim, 0.5)
        return col, a

    c.shade(f)
    b = radius + 2
    return c, (b, b, b, b)


def shadow():
    size, radius, soft = 64, 20, 7.0
    c = Canvas(size, size)

    def f(x, y):
        d = rounded_rect_distance(x, y, soft, soft, size - soft, size - soft, radius - soft * 0.5)
        a = max(0.0, min(1.0, 0.5 - d / (2 * soft)))
        return ((0.0, 0.0, 0.0), a * a * 0.45) if a > 0 else None

    c.shade(f)
    return c, (26, 26, 26, 26)


def guide():
    size, radius = 64, 20
    c = Canvas(size, size)

    def f(x, y):
        d = abs(rounded_rect_distance(x, y, 2, 2, size - 2, size - 2, radius)) - 1.5
        a = coverage(d)
        return (WHITE, a) if a > 0 else None

    c.shade(f)
    return c, (23, 23, 23, 23)


def pointer():
    """A triangle whose tip is at the top centre; the base joins a frame's edge."""
    w, h = 24, 12
    c = Canvas(w, h)
    pts = [(w / 2, 0.5), (w - 0.5, h), (0.5, h)]
    c.shade(lambda x, y: (WHITE, coverage(polygon_distance(x, y, pts))) if coverage(polygon_distance(x, y, pts)) else None)
    return c, (0, 0, 0, 0)


def close_icon():
    s = 48
    c = Canvas(s, s)
    red = rgb(214, 64, 52)

    def f(x, y):
        a = coverage(circle_distance(x, y, s / 2, s / 2, s / 2 - 1.5))
        if a <= 0:
            return None
        d = min(segment_distance(x, y, 15, 15, 33, 33), segment_distance(x, y, 33, 15, 15, 33)) - 3
        col = mix(red, WHITE, coverage(d))
        ring = abs(circle_distance(x, y, s / 2, s / 2, s / 2 - 3)) - 1
        col = mix(col, WHITE, coverage(ring) * 0.8)
        return col, a

    c.shade(f)
    return c, (0, 0, 0, 0)


def tools_icon():
    """A wrench lying on the diagonal: a ring head with an open jaw and a handle."""
    s = 96
    c = Canvas(s, s)
    steel, dark = rgb(176, 190, 204), rgb(92, 106, 124)
    hx, hy = 30, 30  # head centre

    def f(x, y):
        handle = segment_distance(x, y, hx + 8, hy + 8, 80, 80) - 8
        head = circle_distance(x, y, hx, hy, 21)
        jaw = circle_distance(x, y, hx - 9, hy - 9, 11)
        slot = polygon_distance(x, y, [(hx - 2, hy - 30), (hx + 4, hy - 4), (hx - 30, hy + 4), (hx - 30, hy - 30)])
        shape = min(handle, max(head, -jaw, -slot))
        a = coverage(shape)
        if a <= 0:
            return None
        shine = max(0.0, min(1.0, (x - y + 40) / 80.0))
        col = mix(dark, steel, shine)
        edge = coverage(abs(shape + 1.5) - 1.0)
        return mix(col, dark, edge * 0.7), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def coin_icon():
    s = 96
    c = Canvas(s, s)
    gold, deep, light = rgb(250, 196, 40), rgb(206, 132, 12), rgb(255, 236, 140)

    def f(x, y):
        a = coverage(circle_distance(x, y, 48, 48, 44))
        if a <= 0:
            return None
        col = mix(light, gold, min(1.0, math.hypot(x - 36, y - 34) / 50))
        ring = abs(circle_distance(x, y, 48, 48, 34)) - 2
        col = mix(col, deep, coverage(ring))
        # A raised star in the middle.
        star = polygon_distance(x, y, star_points(48, 49, 22, 9))
        col = mix(col, deep, coverage(star) * 0.85)
        rim = abs(circle_distance(x, y, 48, 48, 43)) - 1.5
        return mix(col, deep, coverage(rim)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        ang = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


def star_icon():
    s = 96
    c = Canvas(s, s)
    yellow, orange = rgb(255, 224, 64), rgb(240, 150, 20)
    pts = star_points(48, 52, 44, 19)

    def f(x, y):
        d = polygon_distance(x, y, pts)
        a = coverage(d)
        if a <= 0:
            return None
        col = mix(yellow, orange, y / s)
        return mix(col, orange, coverage(abs(d + 1.5) - 1.0)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def helmet_icon():
    s = 96
    c = Canvas(s, s)
    red, deep, visor = rgb(222, 52, 44), rgb(140, 24, 24), rgb(40, 52, 70)

    def f(x, y):
        dome = circle_distance(x, y, 48, 54, 40)
        cut = y - 78  # flat bottom
        shape = max(dome, cut)
        a = coverage(shape)
        if a <= 0:
            return None
        col = mix(rgb(255, 120, 100), red, min(1.0, math.hypot(x - 36, y - 30) / 45))
        v = rounded_rect_distance(x, y, 44, 44, 92, 66, 9)
        col = mix(col, visor, coverage(v))
        stripe = abs(x - 40) - 4 if y < 44 else 99
        col = mix(col, WHITE, coverage(stripe) * 0.9)
        return mix(col, deep, coverage(abs(shape + 1.5) - 1.0)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def helmet_picture(shell, stripe):
    """A catalogue helmet in its own colours: the shell, its visor and a stripe in the trim colour."""
    c = Canvas(ITEM, ITEM)
    visor = rgb(40, 52, 70)
    k = ITEM / 96

    def f(x, y):
        x, y = x / k, y / k
        dome = circle_distance(x, y, 48, 54, 40)
        shape = max(dome, y - 78)
        a = coverage(shape * k)
        if a <= 0:
            return None
        col = mix(mix(shell, WHITE, 0.45), shell, min(1.0, math.hypot(x - 36, y - 30) / 45))
        col = mix(col, visor, coverage(rounded_rect_distance(x, y, 44, 44, 92, 66, 9) * k))
        stripe_d = abs(x - 40) - 4 if y < 44 else 99
        col = mix(col, stripe, coverage(stripe_d * k) * 0.9)
        return mix(col, mix(shell, rgb(0, 0, 0), 0.5), coverage((abs(shape + 1.5) - 1.0) * k)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def save_icon():
    s = 48
    c = Canvas(s, s)

    def f(x, y):
        body = rounded_rect_distance(x, y, 6, 6, 42, 42, 4)
        a = coverage(body)
        if a <= 0:
            return None
        col = WHITE
        label = rounded_rect_distance(x, y, 13, 24, 35, 38, 2)
        col = mix(col, rgb(60, 70, 90), coverage(label))
        shutter = rounded_rect_distance(x, y, 15, 6, 31, 16, 1)
        col = mix(col, rgb(60, 70, 90), coverage(shutter))
        return col, a

    c.shade(f)
    return c, (0, 0, 0, 0)


def share_icon():
    s = 48
    c = Canvas(s, s)
    dots = [(34, 12), (14, 24), (34, 36)]

    def f(x, y):
        d = min(circle_distance(x, y, px, py, 6) for px, py in dots)
        d = min(d, segment_distance(x, y, 34, 12, 14, 24) - 2, segment_distance(x, y, 14, 24, 34, 36) - 2)
        a = coverage(d)
        return (WHITE, a) if a > 0 else None

    c.shade(f)
    return c, (0, 0, 0, 0)


def back_icon():
    s = 48
    c = Canvas(s, s)
    pts = [(8, 24), (24, 8), (24, 18), (40, 18), (40, 30), (24, 30), (24, 40)]

    def f(x, y):
        a = coverage(polygon_distance(x, y, pts))
        return (WHITE, a) if a > 0 else None

    c.shade(f)
    return c, (0, 0, 0, 0)


def spinner():
    """Twelve dots round a circle, fading from full to faint."""
    s = 64
    c = Canvas(s, s)

    def f(x, y):
        best = 0.0
        for i in range(12):
            ang = -math.pi / 2 + i * math.pi / 6
            cx, cy = 32 + 24 * math.cos(ang), 32 + 24 * math.sin(ang)
            a = coverage(circle_distance(x, y, cx, cy, 5)) * (1.0 - i / 13.0)
            best = max(best, a)
        return (WHITE, best) if best > 0 else None

    c.shade(f)
    return c, (0, 0, 0, 0)


def check_box():
    s = 40
    c = Canvas(s, s)

    def f(x, y):
        d = rounded_rect_distance(x, y, 2, 2, 38, 38, 7)
        a = coverage(d)
        if a <= 0:
            return None
        return mix(rgb(236, 240, 246), rgb(150, 160, 176), coverage(abs(d + 1.5) - 1.0)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def check_mark():
    s = 40
    c = Canvas(s, s)

    def f(x, y):
        d = min(segment_distance(x, y, 9, 21, 17, 29), segment_distance(x, y, 17, 29, 32, 11)) - 3.5
        a = coverage(d)
        return (rgb(60, 180, 60), a) if a > 0 else None

    c.shade(f)
    return c, (0, 0, 0, 0)


def pill(w, h, radius):
    """A white rounded bar."""
    c = Canvas(w, h)

    def f(x, y):
        a = coverage(rounded_rect_distance(x, y, 1, 1, w - 1, h - 1, radius))
        return (WHITE, a) if a > 0 else None

    c.shade(f)
    return c


def scroll_bar():
    return pill(12, 32, 5), (0, 0, 7, 7)


def section():
    return pill(24, 12, 4), (0, 0, 0, 0)


def title_line():
    w, h = 64, 4
    c = Canvas(w, h)

    def f(x, y):
        fade = min(1.0, min(x, w - x) / 16.0)
        return WHITE, fade * coverage(abs(y - 2) - 1.0)

    c.shade(f)
    return c, (16, 16, 0, 0)


def oil_icon():
    """A drop of engine oil: amber, round at the bottom and pointed at the top, with a shine."""
    s = 96
    c = Canvas(s, s)
    light, amber, deep = rgb(255, 214, 96), rgb(238, 150, 16), rgb(150, 80, 6)
    cx, cy, r = 48, 60, 30

    # The outline: the tip, then the circle from one tangent point round the bottom to the other.
    tip = (48.0, 6.0)
    d = math.hypot(cx - tip[0], cy - tip[1])
    spread = math.acos(r / d)  # angle at the centre between the tip direction and a tangent point
    up = math.atan2(tip[1] - cy, tip[0] - cx)
    outline = [tip]
    for i in range(49):
        ang = up + spread + (2 * math.pi - 2 * spread) * i / 48
        outline.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))

    def f(x, y):
        shape = polygon_distance(x, y, outline)
        a = coverage(shape)
        if a <= 0:
            return None
        col = mix(light, amber, min(1.0, math.hypot(x - 38, y - 50) / 36))
        shine = rounded_rect_distance(x, y, 31, 52, 37, 72, 3)
        col = mix(col, WHITE, coverage(shine) * 0.7)
        return mix(col, deep, coverage(abs(shape + 1.5) - 1.0) * 0.8), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def user_icon():
    """A person in a round badge: head and shoulders."""
    s = 96
    c = Canvas(s, s)
    badge, rim, person = rgb(58, 120, 220), rgb(24, 60, 130), WHITE

    def f(x, y):
        d = circle_distance(x, y, 48, 48, 45)
        a = coverage(d)
        if a <= 0:
            return None
        col = mix(rgb(96, 156, 240), badge, min(1.0, math.hypot(x - 36, y - 30) / 60))
        head = circle_distance(x, y, 48, 36, 15)
        body = max(circle_distance(x, y, 48, 88, 30), y - 92)
        col = mix(col, person, coverage(min(head, body)))
        return mix(col, rim, coverage(abs(d + 1.5) - 1.0)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def camera_icon():
    s = 48
    c = Canvas(s, s)

    def f(x, y):
        body = rounded_rect_distance(x, y, 4, 14, 44, 40, 5)
        top = rounded_rect_distance(x, y, 16, 8, 32, 16, 2)
        shape = min(body, top)
        a = coverage(shape)
        if a <= 0:
            return None
        lens = abs(circle_distance(x, y, 24, 27, 8)) - 2
        col = mix(WHITE, rgb(60, 70, 90), coverage(lens))
        col = mix(col, rgb(60, 70, 90), coverage(circle_distance(x, y, 37, 20, 2)))
        return col, a

    c.shade(f)
    return c, (0, 0, 0, 0)


def home_icon():
    s = 48
    c = Canvas(s, s)
    roof = [(24, 5), (44, 24), (38, 24), (38, 42), (10, 42), (10, 24), (4, 24)]

    def f(x, y):
        shape = polygon_distance(x, y, roof)
        a = coverage(shape)
        if a <= 0:
            return None
        door = rounded_rect_distance(x, y, 20, 28, 28, 42, 1)
        return mix(WHITE, rgb(60, 70, 90), coverage(door)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def explain_rider():
    """The tutorial's guide: a rider in a red helmet with a dark visor, in a blue badge."""
    s = 128
    c = Canvas(s, s)
    sky, sky_deep, rim = rgb(120, 190, 250), rgb(44, 110, 200), rgb(24, 56, 110)
    red, red_deep, visor = rgb(226, 56, 46), rgb(140, 24, 24), rgb(34, 44, 62)
    suit, suit_deep = rgb(250, 250, 252), rgb(180, 186, 198)

    def f(x, y):
        badge = circle_distance(x, y, 64, 64, 61)
        a = coverage(badge)
        if a <= 0:
            return None
        col = mix(sky, sky_deep, y / s)
        shoulders = max(rounded_rect_distance(x, y, 18, 96, 110, 150, 26), badge)
        col = mix(col, mix(suit, suit_deep, (y - 96) / 32.0), coverage(shoulders))
        stripe = max(abs(x - 64) - 6, shoulders)
        col = mix(col, red, coverage(stripe))
        helmet = max(circle_distance(x, y, 64, 60, 34), y - 92)
        col = mix(col, mix(rgb(255, 128, 110), red, min(1.0, math.hypot(x - 52, y - 40) / 40)), coverage(helmet))
        shield = max(rounded_rect_distance(x, y, 40, 52, 96, 74, 10), helmet)
        col = mix(col, visor, coverage(shield))
        shine = max(rounded_rect_distance(x, y, 48, 55, 66, 60, 2), shield)
        col = mix(col, WHITE, coverage(shine) * 0.45)
        crest = max(abs(x - 64) - 3, helmet, -(52 - y))
        col = mix(col, WHITE, coverage(crest) * 0.9)
        col = mix(col, red_deep, coverage(abs(helmet + 1.2) - 0.9) * 0.7)
        return mix(col, rim, coverage(abs(badge + 1.5) - 1.0)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


def wheel_icon():
    """A motorbike wheel: dark tyre, orange rim, five twin spokes and a hub."""
    s = 96
    c = Canvas(s, s)
    tyre, rim, spoke = rgb(34, 36, 42), rgb(246, 132, 28), rgb(210, 214, 222)

    def f(x, y):
        r = math.hypot(x - 48, y - 48)
        a = coverage(r - 46)
        if a <= 0:
            return None
        col = tyre
        if r < 36:
            col = mix(tyre, rim, coverage(r - 35) if r > 33 else 1.0)
        if r < 31:
            col = rgb(20, 22, 28)
            for i in range(10):
                k = i // 2
                a0 = -math.pi / 2 + k * 2 * math.pi / 5 + (0.12 if i % 2 else -0.12)
                d = segment_distance(x, y, 48, 48, 48 + 31 * math.cos(a0), 48 + 31 * math.sin(a0)) - 1.6
                col = mix(col, spoke, coverage(d))
            col = mix(col, spoke, coverage(r - 8))
            col = mix(col, rgb(90, 96, 108), coverage(r - 3))
        # Tread marks round the tyre.
        if r > 38:
            tread = math.fmod(math.atan2(y - 48, x - 48) + math.pi, math.pi / 12)
            if tread < 0.06:
                col = mix(col, rgb(70, 72, 80), 0.8)
        return col, a

    c.shade(f)
    return c, (0, 0, 0, 0)


TOP_FRAMES = {"Purple": (rgb(150, 90, 220), rgb(92, 44, 160), rgb(214, 180, 255)),
              "Red": (rgb(236, 84, 70), rgb(160, 30, 30), rgb(255, 190, 170)),
              "Blue": (rgb(70, 140, 236), rgb(30, 74, 170), rgb(170, 210, 255))}


def road_points(name):
    """The centre line of a road of tools/roads as a closed loop of (x, z), Catmull-Rom sampled."""
    path = os.path.join(os.path.dirname(__file__), "roads", name + ".json")
    with open(path) as f:
        pts = [(p[0], p[1]) for p in json.load(f)["points"]]
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(12):
            t = k / 12.0
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t * t * t) for j in range(2)))
    return out


# Every road of tools/roads, by name.
ROADS = sorted(f[:-5] for f in os.listdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "roads"))
               if f.endswith(".json"))
MINI_MAP_HEIGHT = 120
MINI_MAP_MARGIN = 8


def mini_map(name):
    """The road seen from above, north up: a dark edge under a light tarmac line,
    the start and finish a white bar. Its placement (minimap units per metre)
    follows from the road's bounds, as tools/make_road.py writes it."""
    pts = road_points(name)
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    span_x, span_z = max(xs) - min(xs), max(zs) - min(zs)
    scale = (MINI_MAP_HEIGHT - 2 * MINI_MAP_MARGIN) / span_z
    w = int(math.ceil(span_x * scale)) + 2 * MINI_MAP_MARGIN
    c = Canvas(w, MINI_MAP_HEIGHT)
    line = [(MINI_MAP_MARGIN + (x - min(xs)) * scale, MINI_MAP_HEIGHT - MINI_MAP_MARGIN - (z - min(zs)) * scale)
            for x, z in pts]

    def dist(x, y):
        return min(segment_distance(x, y, line[i][0], line[i][1], line[(i + 1) % len(line)][0],
                                    line[(i + 1) % len(line)][1]) for i in range(len(line)))

    def fn(x, y):
        d = dist(x, y)
        if d > 5:
            return None
        edge = coverage(d - 4.0)
        inner = coverage(d - 2.2)
        return (mix(rgb(20, 24, 32), rgb(236, 240, 246), inner), max(edge * 0.85, inner))

    c.shade(fn)
    return c, (0, 0, 0, 0)


def circle(size, fill, rim=None, rim_width=0.0):
    c = Canvas(size, size)
    r = size / 2 - 1

    def fn(x, y):
        d = circle_distance(x, y, size / 2, size / 2, r)
        a = coverage(d)
        if a <= 0:
            return None
        if rim and d > -rim_width:
            return (rim, a)
        return (fill, a)

    c.shade(fn)
    return c, (0, 0, 0, 0)


def dial():
    """A round dark gauge face with an orange rim and tick marks round 263.5 degrees."""
    size = 112
    c, _ = circle(size, rgb(18, 22, 30), rgb(240, 118, 0), 4)
    cx = cy = size / 2
    for k in range(11):
        ang = math.radians(90 + 131.75 - k * 263.53 / 10)
        ax, ay = cx + math.cos(ang) * 44, cy - math.sin(ang) * 44
        bx, by = cx + math.cos(ang) * 51, cy - math.sin(ang) * 51
        c.shade(lambda x, y: (WHITE, coverage(segment_distance(x, y, ax, ay, bx, by) - 1.2))
                if segment_distance(x, y, ax, ay, bx, by) < 3 else None)
    return c, (0, 0, 0, 0)


def piece_box(body, lid, band):
    """An upgrade-piece crate: a body under a lid, a band down the middle with a bolt."""
    s = 96
    c = Canvas(s, s)

    def f(x, y):
        d_body = rounded_rect_distance(x, y, 10, 34, 86, 88, 8)
        d_lid = rounded_rect_distance(x, y, 6, 18, 90, 40, 6)
        d_band = rounded_rect_distance(x, y, 40, 18, 56, 88, 2)
        d_bolt = circle_distance(x, y, 48, 58, 7)
        if d_bolt < 0.5:
            return (rgb(250, 250, 250), coverage(d_bolt))
        if d_band < 0.5 and min(d_body, d_lid) < 0.5:
            return (band, coverage(max(d_band, min(d_body, d_lid))))
        if d_lid < 0.5:
            return (lid, coverage(d_lid))
        if d_body < 0.5:
            shade = mix(body, rgb(20, 24, 32), 0.25 * (y - 34) / 54)
            return (shade, coverage(d_body))
        return None

    c.shade(f)
    return c, (0, 0, 0, 0)


# ------------------------------------------------------------------ shop pictures

ITEM = 80  # side of a shop list's pack and item pictures


def blit(dst, src, ox, oy, scale, tint=None):
    """Draws src scaled by `scale` with its top left at (ox, oy) over dst,
    each colour multiplied by tint when given (box filtered)."""
    w, h = int(src.w * scale), int(src.h * scale)
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            n = 0
            for sy in range(int(y / scale), min(src.h, int((y + 1) / scale) + 1)):
                for sx in range(int(x / scale), min(src.w, int((x + 1) / scale) + 1)):
                    p = src.px[sy * src.w + sx]
                    for i in range(3):
                        acc[i] += p[i] * p[3]
                    acc[3] += p[3]
                    n += 1
            if n == 0 or acc[3] <= 0:
                continue
            col = tuple(acc[i] / acc[3] for i in range(3))
            if tint:
                col = tuple(col[i] * tint[i] for i in range(3))
            dst.blend(ox + x, oy + y, col, acc[3] / n)


def pile(make, count, tint=None):
    """`count` (1 to 4) copies of an icon in a heap, the front one largest."""
    c = Canvas(ITEM, ITEM)
    src = make()[0]
    spots = {1: [(8, 8, 0.67)], 2: [(2, 4, 0.5), (26, 28, 0.55)],
             3: [(0, 2, 0.46), (36, 6, 0.46), (16, 30, 0.52)],
             4: [(2, 0, 0.42), (38, 2, 0.42), (0, 38, 0.42), (26, 28, 0.5)]}[count]
    for ox, oy, sc in spots:
        blit(c, src, ox, oy, sc, tint)
    return c, (0, 0, 0, 0)


def tinted(make, tint, scale=ITEM / 96):
    c = Canvas(ITEM, ITEM)
    blit(c, make()[0], 0, 0, scale, tint)
    return c, (0, 0, 0, 0)


def oil_can(body):
    """A can of engine oil: a body in the grade's colour with a spout and the amber drop on its label."""
    c = Canvas(ITEM, ITEM)

    def f(x, y):
        can = rounded_rect_distance(x, y, 14, 22, 62, 76, 7)
        spout = rounded_rect_distance(x, y, 48, 8, 60, 26, 3)
        handle = abs(rounded_rect_distance(x, y, 18, 10, 42, 30, 6)) - 3
        d = min(can, spout, handle)
        a = coverage(d)
        if a <= 0:
            return None
        col = mix(mix(body, WHITE, 0.35), body, min(1.0, (x - 14) / 30))
        if can <= 0:
            lab = rounded_rect_distance(x, y, 20, 38, 56, 68, 4)
            col = mix(col, rgb(246, 240, 228), coverage(lab))
        return mix(col, mix(body, rgb(0, 0, 0), 0.5), coverage(abs(d + 1.2) - 0.9)), a

    c.shade(f)
    blit(c, oil_icon()[0], 25, 39, 0.27)
    return c, (0, 0, 0, 0)


def suit(body, trim):
    """A racing suit from the front: torso, arms and legs, a zip and shoulder stripes."""
    c = Canvas(ITEM, ITEM)
    torso = [(26, 10), (54, 10), (58, 44), (52, 44), (50, 74), (42, 74), (40, 48), (38, 74), (30, 74), (28, 44),
             (22, 44)]
    arms = [[(26, 10), (12, 14), (8, 44), (16, 46), (20, 22)], [(54, 10), (68, 14), (72, 44), (64, 46), (60, 22)]]

    def f(x, y):
        d = min([polygon_distance(x, y, torso)] + [polygon_distance(x, y, a) for a in arms])
        a = coverage(d)
        if a <= 0:
            return None
        col = mix(mix(body, WHITE, 0.25), body, min(1.0, y / 60))
        if abs(x - 40) < 1.2 and 12 < y < 46:
            col = mix(col, rgb(220, 224, 232), 0.9)
        if abs(y - 18 - (abs(x - 40) - 10) * 0.35) < 2.5 and abs(x - 40) > 6:
            col = trim
        if 32 < y < 36 and 26 < x < 54:
            col = mix(col, trim, 0.85)
        return mix(col, mix(body, rgb(0, 0, 0), 0.55), coverage(abs(d + 1.2) - 0.9)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


# The body outline of each motorbike style seen from the right, on a 120 x 72
# card with the wheels' ground at y = 70: (body polygon, seat polygon, extra
# polygons drawn in the trim colour: screens, racks, aprons).
BIKE_SHAPES = {
    "naked": ([(30, 40), (44, 28), (72, 24), (84, 26), (90, 34), (80, 42), (54, 46)],
              [(28, 30), (50, 26), (54, 32), (32, 36)], [[(88, 24), (96, 24), (96, 32), (88, 32)]]),
    "scooter": ([(20, 44), (30, 34), (46, 34), (60, 50), (78, 50), (84, 22), (92, 20), (94, 50), (86, 56),
                 (24, 56)], [(24, 30), (46, 28), (48, 34), (26, 36)], [[(86, 14), (92, 12), (94, 20), (88, 22)]]),
    "dual": ([(30, 34), (46, 22), (70, 20), (84, 18), (92, 28), (82, 38), (54, 40)],
             [(26, 24), (52, 18), (56, 24), (30, 30)], [[(88, 14), (104, 18), (100, 22), (86, 20)]]),
    "touring": ([(26, 40), (40, 26), (70, 22), (84, 12), (98, 26), (94, 44), (54, 48)],
                [(30, 28), (52, 22), (56, 28), (34, 34)],
                [[(84, 4), (90, 2), (92, 14), (86, 16)], [(6, 22), (26, 22), (26, 36), (6, 36)]]),
    "sport": ([(28, 38), (44, 26), (70, 22), (86, 16), (102, 30), (96, 46), (54, 48)],
              [(26, 28), (48, 24), (52, 30), (30, 34)], [[(86, 10), (94, 8), (96, 16), (88, 18)]]),
    "superbike": ([(26, 36), (42, 24), (70, 20), (88, 14), (106, 30), (98, 48), (52, 48)],
                  [(22, 26), (46, 20), (50, 28), (26, 32)], [[(88, 8), (96, 6), (98, 14), (90, 16)]]),
}


def bike_side(paint, trim, frame, style, wheel_radius):
    """A motorbike from the side as its model is built: its style's body in
    its paint, its wheel size, the frame colour on fork and swing arm and the
    trim colour on seat and screens."""
    c = Canvas(120, 72)
    body_pts, seat, extras = BIKE_SHAPES[style]
    r_out = 18 * wheel_radius / 0.31
    wheel_y = 70 - r_out
    front = 96 if style != "scooter" else 92

    def f(x, y):
        for cx in (24, front):
            r = math.hypot(x - cx, y - wheel_y)
            if r < r_out:
                if r > r_out * 0.67:
                    return rgb(28, 30, 36), coverage(r - r_out + 0.5)
                if r > r_out * 0.5:
                    return rgb(190, 196, 206), 1.0
                if r < r_out * 0.17:
                    return rgb(150, 156, 168), 1.0
                return rgb(40, 44, 52), 1.0
        fork = segment_distance(x, y, front, wheel_y, 86, 22) - 2.2
        arm = segment_distance(x, y, 24, wheel_y, 56, 44) - 2.5
        d_body = polygon_distance(x, y, body_pts)
        d_seat = polygon_distance(x, y, seat)
        d_extra = min(polygon_distance(x, y, pts) for pts in extras)
        d = min(fork, arm, d_body, d_seat, d_extra)
        a = coverage(d)
        if a <= 0:
            return None
        if d == d_seat or d == d_extra:
            return tuple(trim), a
        if d in (fork, arm):
            return tuple(frame), a
        col = mix(mix(paint, WHITE, 0.4), paint, min(1.0, max(0.0, (y - 10) / 26)))
        return mix(col, mix(paint, rgb(0, 0, 0), 0.5), coverage(abs(d + 1.2) - 0.9)), a

    c.shade(f)
    return c, (0, 0, 0, 0)


CLASS_TONES = {"C": rgb(178, 223, 255), "B": rgb(255, 160, 0), "A": rgb(178, 255, 0), "S": rgb(0, 255, 255),
               "SS": rgb(255, 216, 0)}
# Each suit's picture in its catalogue colour, with a trim that stands out from it.
SUIT_TRIMS = [WHITE, rgb(255, 214, 0), rgb(240, 118, 0), rgb(30, 30, 34)]
TIRE_TINTS = [(1, 1, 1), (0.6, 0.8, 1.0), (0.7, 1.0, 0.6), (1.0, 0.6, 0.6), (0.6, 1.0, 1.0), (1.0, 0.95, 0.5)]
OIL_GRADES = ["C", "B", "A", "S", "SS"]

SHOP_PICTURES = (
    [("(Coin) %d" % n, (lambda k=k: pile(coin_icon, k))) for k, n in enumerate((1000, 5000, 30000, 150000), 1)] +
    [("(Oil) %d" % n, (lambda k=k: pile(oil_icon, k))) for n, k in ((5, 1), (50, 2), (100, 2), (150, 3), (550, 3),
                                                                     (1200, 4))] +
    [("(Play Helmet) %d" % n, (lambda k=k: pile(helmet_icon, k))) for n, k in ((1, 1), (5, 2), (15, 3))] +
    [("EngineOil_%02d" % (i + 1), (lambda g=g: oil_can(CLASS_TONES[g]))) for i, g in enumerate(OIL_GRADES)] +
    [("Tire_%02d" % (i + 1), (lambda t=t: tinted(wheel_icon, t))) for i, t in enumerate(TIRE_TINTS)] +
    [(name, (lambda c=colour, t=trim: suit(tuple(c), t)))
     for (name, _, colour, _, _), trim in zip(make_gear.SUITS, SUIT_TRIMS)] +
    [(name, (lambda s=shell, e=extra: helmet_picture(tuple(s), tuple(e))))
     for name, _, _, shell, extra, _, _ in make_gear.HELMETS] +
    [(b.name, (lambda b=b: bike_side(b.paint, b.trim, b.frame, b.style, b.wheel_radius)))
     for b in make_motorbike.BIKES])


# The race menu's card frames (an open race, a locked one) and each road's title picture.
RACE_MENU_PICTURES = [
    ("Race - Deep Round Rectangle1", lambda: round_rect(rgb(58, 92, 140), rgb(34, 56, 92), rim=rgb(120, 170, 230))),
    ("Race - Deep Round Rectangle2", lambda: round_rect(rgb(60, 64, 74), rgb(40, 43, 50), rim=rgb(90, 96, 110))),
] + [("Race - Map Title Image - " + road, (lambda r=road: mini_map(r))) for road in ROADS]

SPRITES = [
    ("Image - White", plain_white),
    ("Frame - Round Rectangle (128)", lambda: round_rect(WHITE, rgb(228, 232, 238))),
    ("Frame - Round Rectangle Orange Gradient (128)",
     lambda: round_rect(rgb(255, 196, 64), rgb(240, 118, 0), rim=rgb(255, 232, 170))),
    ("Frame - Round Rectangle Shadow (128)", shadow),
    ("Frame - Round Rectangle Guide (128)", guide),
    ("Frame - Panel (128)", lambda: round_rect(rgb(52, 62, 84), rgb(30, 36, 50), rim=rgb(96, 110, 140))),
    ("Frame - Bubble Pointer", pointer),
    ("Frame - Scroll Bar", scroll_bar),
    ("Frame - Title Line", title_line),
    ("Image - Close (64)", close_icon),
    ("Image - Tools (128)", tools_icon),
    ("Image - Coin (128)", coin_icon),
    ("Image - Star (128)", star_icon),
    ("Image - Helmet (128)", helmet_icon),
    ("Image - Save (64)", save_icon),
    ("Image - Share (64)", share_icon),
    ("Image - Back (64)", back_icon),
    ("Image - Spinner (64)", spinner),
    ("Image - Check Box", check_box),
    ("Image - Check Mark", check_mark),
    ("Image - Section", section),
    ("Image - Oil (128)", oil_icon),
    ("Image - User (128)", user_icon),
    ("Image - Camera (64)", camera_icon),
    ("Image - Home (64)", home_icon),
    ("Image - Explain Rider (256)", explain_rider),
    ("Image - Wheel (128)", wheel_icon),
    ("Gauge - Dial", dial),
    ("Image - Circle (32)", lambda: circle(32, WHITE)),
    ("Upgrade Box 1", lambda: piece_box(rgb(150, 158, 172), rgb(196, 204, 216), rgb(240, 118, 0))),
    ("Upgrade Box 2", lambda: piece_box(rgb(56, 110, 200), rgb(92, 150, 236), rgb(255, 196, 64))),
    ("Upgrade Box 3", lambda: piece_box(rgb(210, 210, 210), rgb(245, 245, 245), rgb(200, 40, 40))),
] + [("Mini Map - " + road, (lambda r=road: mini_map(r))) for road in ROADS] + [("Rectangle Top Frame (%s)" % name, (lambda t=tones: round_rect(t[0], t[1], rim=t[2])))
     for name, tones in TOP_FRAMES.items()] + SHOP_PICTURES + RACE_MENU_PICTURES


def pack(items):
    """Shelf packing, tallest first (ties by name), each with a gutter."""
    order = sorted(items, key=lambda it: (-it[1].h, it[0]))
    x = y = shelf = 0
    places = {}
    for name, canvas, _ in order:
        w, h = canvas.w + 2 * PAD, canvas.h + 2 * PAD
        if x + w > ATLAS:
            x, y, shelf = 0, y + shelf, 0
        if y + h > ATLAS:
            raise SystemExit("the atlas is full")
        places[name] = (x + PAD, y + PAD)
        x += w
        shelf = max(shelf, h)
    return places


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def arrow_icon():
    """The player's minimap icon: a white arrowhead pointing up (the bike's heading)."""
    c = Canvas(64, 64)
    pts = [(32, 4), (58, 58), (32, 44), (6, 58)]
    c.shade(lambda x, y: (WHITE, coverage(polygon_distance(x, y, pts))) if polygon_distance(x, y, pts) < 1 else None)
    return c


def rival_icon():
    """A rival's minimap icon: a white disc with a dark rim."""
    c, _ = circle(64, WHITE, rgb(30, 36, 50), 6)
    return c


def control_pressed():
    """A pressed on-screen control: a bright glowing pad with a white rim."""
    c = Canvas(128, 96)

    def f(x, y):
        d = rounded_rect_distance(x, y, 2, 2, 126, 94, 18)
        a = coverage(d)
        if a <= 0:
            return None
        return (WHITE, a * (0.95 if d > -5 else 0.4 + 0.2 * y / 96))

    c.shade(f)
    return c


def control_released():
    """A released on-screen control: nothing over the band the HUD draws."""
    return Canvas(8, 8)


def write_icon(content, name, canvas):
    """A picture of its own (a texture and its sprite data object) for world sprites."""
    rows = []
    for y in range(canvas.h):
        rows.append(bytes(int(round(max(0.0, min(1.0, v)) * 255)) for p in canvas.px[y * canvas.w:(y + 1) * canvas.w]
                          for v in p))
    with open(os.path.join(content, "UI", "Textures", name + ".png"), "wb") as f:
        f.write(png(canvas.w, canvas.h, rows))
    with open(os.path.join(content, "UI", "Sprites", name + ".json"), "w") as f:
        json.dump({"data": {"type": "Sprite", "texture": "UI/Textures/%s.png" % name}}, f, indent=1)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    out_dir = os.path.join(content, "UI", "Atlas")
    os.makedirs(out_dir, exist_ok=True)
    items = []
    for name, make in SPRITES:
        canvas, border = make()
        items.append((name, canvas, border))
    places = pack(items)
    atlas = bytearray(ATLAS * ATLAS * 4)

    def put(x, y, p):
        i = (y * ATLAS + x) * 4
        atlas[i:i + 4] = bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

    table = []
    for name, canvas, border in items:
        ox, oy = places[name]
        for y in range(-PAD, canvas.h + PAD):
            for x in range(-PAD, canvas.w + PAD):
                # The gutter repeats the edge, so filtering at the edge never reads a neighbour.
                sx, sy = min(max(x, 0), canvas.w - 1), min(max(y, 0), canvas.h - 1)
                put(ox + x, oy + y, canvas.px[sy * canvas.w + sx])
        left, right, top, bottom = border
        table.append({"name": name, "x": ox, "y": oy, "width": canvas.w, "height": canvas.h,
                      "borderLeft": left, "borderRight": right, "borderTop": top, "borderBottom": bottom})
    rows = [bytes(atlas[y * ATLAS * 4:(y + 1) * ATLAS * 4]) for y in range(ATLAS)]
    with open(os.path.join(out_dir, "Widgets.png"), "wb") as f:
        f.write(png(ATLAS, ATLAS, rows))
    data = {"data": {"type": "UIAtlas", "texturePath": "UI/Atlas/Widgets.png", "sprites": table}}
    with open(os.path.join(out_dir, "Widgets.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    write_icon(content, "Mini Map Player", arrow_icon())
    write_icon(content, "Mini Map Rival", rival_icon())
    write_icon(content, "Control Pressed", control_pressed())
    write_icon(content, "Control Released", control_released())
    # The road choice's cards show each road as the minimap does.
    for road in ROADS:
        write_icon(content, "Road - " + road, mini_map(road)[0])
    # The shop carousel's cards: each catalogue bike as its model is built.
    for b in make_motorbike.BIKES:
        if b.record:
            write_icon(content, make_motorbike.card_icon(b.name),
                       bike_side(b.paint, b.trim, b.frame, b.style, b.wheel_radius)[0])
    print("wrote %d sprites to %s and the minimap icons" % (len(table), out_dir))


if __name__ == "__main__":
    main()
