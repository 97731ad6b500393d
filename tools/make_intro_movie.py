#!/usr/bin/env python3
"""Draws the intro movie of the legacy start screen as an image sequence: a
night road in perspective rushing towards the viewer, its centre dashes and
roadside posts flying past, a motorbike's tail light weaving ahead and
pulling away, and a white flash at the end. 30 frames of 256 x 144 at 10
frames a second; shown stretched over the screen.

Writes content/Movies/Intro/000.png ... 029.png. Pure functions of the frame
number, so every run writes the same bytes.

Usage: tools/make_intro_movie.py [content folder]   (default: content)
"""
import math
import os
import struct
import sys
import zlib

W, H = 256, 144
FRAMES = 30
HORIZON = 58  # rows from the top


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


SKY_TOP, SKY_LOW = (0.03, 0.04, 0.10), (0.20, 0.12, 0.22)
GROUND = (0.05, 0.06, 0.05)
ROAD = (0.13, 0.13, 0.15)
LINE = (0.95, 0.92, 0.80)
POST = (0.85, 0.30, 0.10)


def star(x, y):
    """One pixel in about 160 is a star, picked by a fixed integer hash."""
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h >> 16) % 160 == 0


def pixel(x, y, t):
    """Colour of pixel (x, y) at time t (0..1 through the movie)."""
    if y < HORIZON:
        col = mix(SKY_TOP, SKY_LOW, y / HORIZON)
        # A low moon and a few fixed stars.
        if math.hypot(x - 196, y - 20) < 7:
            col = mix(col, (0.95, 0.93, 0.85), 1.0)
        if star(int(x), int(y)) and y < HORIZON - 12:
            col = (0.8, 0.8, 0.9)
        return col
    depth = (y - HORIZON + 0.5) / (H - HORIZON)  # 0 at the horizon, 1 at the bottom
    z = 1.0 / depth  # distance along the road
    travel = t * 40.0  # how far the viewer has ridden
    half = 10 + depth * 150  # the road's half width in pixels
    cx = W / 2 + math.sin(t * 5 + z * 0.15) * 14 * (1 - depth)
    dx = x - cx
    col = GROUND
    if abs(dx) < half:
        col = ROAD
        if abs(dx) < 0.6 + depth * 3 and math.fmod(z + travel, 4.0) < 2.0:
            col = LINE
        edge = half - abs(dx)
        if edge < 0.8 + depth * 4:
            col = mix(ROAD, LINE, 0.7)
    elif abs(dx) < half + 2 + depth * 10 and math.fmod(z * 0.5 + travel * 0.5, 6.0) < 0.6:
        col = POST
    # Light fog towards the horizon.
    col = mix(col, SKY_LOW, (1 - depth) ** 3 * 0.8)
    return col


def tail_light(x, y, t):
    """The red light of a bike ahead, weaving and shrinking as it pulls away."""
    bx = W / 2 + math.sin(t * 9) * 22
    by = HORIZON + 40 - t * 28
    r = 5.5 - t * 3.5
    d = math.hypot(x - bx, (y - by) * 1.4)
    return max(0.0, 1.0 - d / (r * 3)) ** 2


def frame(n):
    t = n / (FRAMES - 1)
    flash = max(0.0, (t - 0.85) / 0.15)
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            col = pixel(x + 0.5, y + 0.5, t)
            glow = tail_light(x + 0.5, y + 0.5, t)
            col = mix(col, (1.0, 0.15, 0.1), glow)
            col = mix(col, (1.0, 1.0, 1.0), flash * flash)
            row.extend(int(round(c * 255)) for c in col)
        rows.append(row)
    return png(rows)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    out = os.path.join(content, "Movies", "Intro")
    os.makedirs(out, exist_ok=True)
    for n in range(FRAMES):
        with open(os.path.join(out, "%03d.png" % n), "wb") as f:
            f.write(frame(n))
    print("wrote %d frames to %s" % (FRAMES, out))


if __name__ == "__main__":
    main()
