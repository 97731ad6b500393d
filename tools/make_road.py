#!/usr/bin/env python3
"""Builds a closed race road from a small description (tools/roads/<Map>.json)
and writes, under content/:

  Meshes/Roads/<Map>/...     the road's meshes (tarmac, dirt, curbs, grass
                             verges, walls, embankments, finish gantry, trees)
  Scenes/InGame - <Map>.json the race scene: the meshes with their colliders
                             on the road layers, the track data (RoadData:
                             cross-section lines, three racing lines, corner
                             hints), the finish line, booster-stop and
                             tutorial markers, the start point and grid,
                             the race manager, the light, the race camera
                             with its effects and speed lines, and the
                             loading cover.
  Meshes/Roads/<Map>/SpeedLines_00.json  the speed-line streaks
  Prefab/InGame/Intro Path 1.json, 2     the intro's two fly-overs around a
                             bike at the origin facing +z (any road's)

The centre line is a closed centripetal Catmull-Rom spline through the control
points; the road is sampled every 2 m and banked a little into its corners.
Nothing is random but the seeded placement of trees, so every run writes the
same files.

Usage: tools/make_road.py [description.json] [content folder]   (default: every road of tools/roads)

A description may set the road's look in "scenery": the colours of the grass,
embankments, ground, sky and far hills, the hills' height, the roadside plant
("tree", "pine", "cactus" or "rock"), every how many samples one may stand and
the share of those left empty ("plantSkip"), and the light.
"""
import json
import math
import os
import random
import sys

import meshkit as mk
import make_ui_atlas as atlas

STEP = 2.0          # metres between samples of the centre line
LINE_EVERY = 2      # a track line every this many samples
CHUNK = 120         # segments per mesh piece
MINI_MAP_LAYER = 25
# The minimap shows the road, its verges and walls, and the icons on the
# ground's colour: not the scenery, the bikes or the riders, which at its
# scale are a few pixels.
MINI_MAP_CULLING_MASK = sum(1 << layer for layer in (10, 11, 12, 13, 14, 15, MINI_MAP_LAYER))
HUD_MINI_MAP_HEIGHT = 200  # the HUD's minimap background height, in widget units
LAYERS = {"Road Limit": 10, "Normal": 11, "NormalDirt": 12, "Curb": 13, "Dirt": 14, "Grass": 15,
          "Finish Line": 20, "Booster Stop": 29, "Tutorial Marker": 30}
COLORS = {"Normal": [0.3, 0.31, 0.33], "NormalDirt": [0.42, 0.38, 0.32], "Dirt": [0.55, 0.42, 0.28],
          "Grass": [0.33, 0.52, 0.22], "CurbRed": [0.78, 0.12, 0.1], "CurbWhite": [0.92, 0.92, 0.9],
          "Wall": [0.62, 0.62, 0.6], "WallTop": [0.6, 0.6, 0.58], "Apron": [0.38, 0.58, 0.26],
          "Ground": [0.36, 0.55, 0.25], "Line": [0.95, 0.95, 0.95], "Checker": [0.05, 0.05, 0.05],
          "Gantry": [0.2, 0.22, 0.26], "Banner": [0.85, 0.1, 0.1], "Trunk": [0.36, 0.25, 0.15],
          "Leaves": [0.17, 0.36, 0.16]}


# ------------------------------------------------------------------ the centre line

def catmull_rom(points, samples_per_span=40):
    """Dense points of a closed centripetal Catmull-Rom spline."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = (points[(i + k - 1) % n] for k in range(4))

        def tj(ti, a, b):
            return ti + max(mk.length(mk.sub(b, a)), 1e-6) ** 0.5

        t0 = 0.0
        t1 = tj(t0, p0, p1)
        t2 = tj(t1, p1, p2)
        t3 = tj(t2, p2, p3)
        for s in range(samples_per_span):
            t = t1 + (t2 - t1) * s / samples_per_span
            a1 = mk.add(mk.mul(p0, (t1 - t) / (t1 - t0)), mk.mul(p1, (t - t0) / (t1 - t0)))
            a2 = mk.add(mk.mul(p1, (t2 - t) / (t2 - t1)), mk.mul(p2, (t - t1) / (t2 - t1)))
            a3 = mk.add(mk.mul(p2, (t3 - t) / (t3 - t2)), mk.mul(p3, (t - t2) / (t3 - t2)))
            b1 = mk.add(mk.mul(a1, (t2 - t) / (t2 - t0)), mk.mul(a2, (t - t0) / (t2 - t0)))
            b2 = mk.add(mk.mul(a2, (t3 - t) / (t3 - t1)), mk.mul(a3, (t - t1) / (t3 - t1)))
            out.append(mk.add(mk.mul(b1, (t2 - t) / (t2 - t1)), mk.mul(b2, (t - t1) / (t2 - t1))))
    return out


def resample(dense, step):
    """Points every `step` metres along the closed polyline; the last leads back to the first."""
    closed = dense + [dense[0]]
    total = sum(mk.length(mk.sub(closed[i + 1], closed[i])) for i in range(len(dense)))
    count = int(round(total / step))
    step = total / count
    out, walked, i = [], 0.0, 0
    seg_start = 0.0
    for k in range(count):
        want = k * step
        while seg_start + mk.length(mk.sub(closed[i + 1], closed[i])) < want:
            seg_start += mk.length(mk.sub(closed[i + 1], closed[i]))
            i += 1
        seg = mk.length(mk.sub(closed[i + 1], closed[i]))
        out.append(mk.lerp(closed[i], closed[i + 1], (want - seg_start) / seg if seg > 0 else 0))
    return out, total


def smooth(values, window):
    """A closed running Gaussian of `window` samples' spread."""
    n = len(values)
    reach = int(window * 2.5)
    weights = [math.exp(-0.5 * (k / window) ** 2) for k in range(-reach, reach + 1)]
    total = sum(weights)
    return [sum(w * values[(i + k) % n] for w, k in zip(weights, range(-reach, reach + 1))) / total for i in range(n)]


class Frame:
    pass


def frames(points, desc):
    n = len(points)
    headings = []
    out = []
    for i in range(n):
        a, b = points[(i - 1) % n], points[(i + 1) % n]
        f3 = mk.norm(mk.sub(b, a))
        flat = mk.norm((f3[0], 0.0, f3[2]))
        headings.append(math.atan2(flat[0], flat[2]))
        fr = Frame()
        fr.c, fr.f3, fr.flat = points[i], f3, flat
        fr.right = (flat[2], 0.0, -flat[0])
        out.append(fr)
    # Curvature: turn of the heading per metre, positive to the right.
    kappa = []
    for i in range(n):
        d = headings[(i + 1) % n] - headings[(i - 1) % n]
        d = (d + math.pi) % (2 * math.pi) - math.pi
        kappa.append(d / (2 * STEP))
    ks = smooth(kappa, 10)
    ks_wide = smooth(kappa, 30)
    hw = desc["width"] / 2
    # Banked into the corners by up to 4 degrees, changing slowly along the road.
    banks = smooth([max(-4.0, min(4.0, k * 600)) for k in ks], 15)
    for i, fr in enumerate(out):
        fr.kappa = ks[i]
        bank = banks[i]
        c, s = math.cos(math.radians(bank)), math.sin(math.radians(bank))
        fr.rb = (fr.right[0] * c, -s, fr.right[2] * c)
        fr.up = mk.norm(mk.cross(fr.f3, fr.rb))
        # The racing line hugs the inside of a corner and swings wide before and after it.
        inside = math.tanh(ks[i] * 140) - 0.45 * math.tanh(ks_wide[i] * 140)
        fr.race = max(-(hw - 1.3), min(hw - 1.3, (hw - 1.3) * inside))
        fr.corner = abs(ks[i]) > 1 / 220.0
    return out


def at(fr, offset, lift=0.0):
    return mk.add(mk.add(fr.c, mk.mul(fr.rb, offset)), mk.mul(fr.up, lift))


# ------------------------------------------------------------------ meshes

class Pieces:
    """Mesh pieces grouped by what they are; each piece becomes one scene object."""

    def __init__(self, root, folder):
        self.root, self.folder = root, folder
        self.objects = []
        self.count = {}

    def add(self, kind, mesh, color, layer=0, collider=False, lit=True, alpha=1.0):
        if not mesh.t:
            return
        k = self.count.get(kind, 0)
        self.count[kind] = k + 1
        # Nothing on the road is textured: no texture coordinates.
        path = mk.write(self.root, "%s/%s_%02d" % (self.folder, kind, k), mesh, uv=False)
        comps = [{"type": "MeshFilter", "meshPath": path},
                 {"type": "MeshRenderer", "material": {"color": color + [alpha], "lit": lit}}]
        if collider:
            comps.append({"type": "MeshCollider", "meshPath": path})
        self.objects.append({"name": "%s %02d" % (kind, k), "layer": layer, "components": comps})


def strip(frs, segs, inner, outer, lift=0.0, up=True):
    """A band between two offsets over the given segments, facing up."""
    m = mk.Mesh()
    n = len(frs)
    rails = {}
    for i in segs:
        for j in (i, (i + 1) % n):
            if j not in rails:
                fr = frs[j]
                o_in = inner(j) if callable(inner) else inner
                o_out = outer(j) if callable(outer) else outer
                nrm = fr.up if up else mk.mul(fr.up, -1)
                rails[j] = (m.vertex(at(fr, o_in, lift), nrm, (0, j * STEP / 10)),
                            m.vertex(at(fr, o_out, lift), nrm, (1, j * STEP / 10)))
        a0, a1 = rails[i]
        b0, b1 = rails[(i + 1) % n]
        m.quad(a0, b0, b1, a1)
    return m


def wall(frs, segs, offset, height, side):
    """The inner face of a wall (toward the road) and, separately, its top and outer face."""
    face, rest = mk.Mesh(), mk.Mesh()
    n = len(frs)
    for i in segs:
        f0, f1 = frs[i], frs[(i + 1) % n]
        inward0 = mk.mul(f0.right, -side)
        inward1 = mk.mul(f1.right, -side)
        b0, b1 = at(f0, offset * side), at(f1, offset * side)
        t0, t1 = mk.add(b0, (0, height, 0)), mk.add(b1, (0, height, 0))
        face.quad(face.vertex(b0, inward0), face.vertex(b1, inward1), face.vertex(t1, inward1), face.vertex(t0, inward0))
        thick = 0.4
        o0, o1 = mk.add(t0, mk.mul(inward0, -thick)), mk.add(t1, mk.mul(inward1, -thick))
        rest.quad(rest.vertex(t0, (0, 1, 0)), rest.vertex(t1, (0, 1, 0)), rest.vertex(o1, (0, 1, 0)),
                  rest.vertex(o0, (0, 1, 0)))
        ob0, ob1 = mk.add(o0, (0, -height - 0.3, 0)), mk.add(o1, (0, -height - 0.3, 0))
        out0, out1 = mk.mul(inward0, -1), mk.mul(inward1, -1)
        rest.quad(rest.vertex(o0, out0), rest.vertex(o1, out1), rest.vertex(ob1, out1), rest.vertex(ob0, out0))
    return face, rest


def apron(frs, segs, offset, side, base):
    """The embankment from the foot of a wall out and down to the ground."""
    m = mk.Mesh()
    n = len(frs)
    for i in segs:
        f0, f1 = frs[i], frs[(i + 1) % n]
        a0, a1 = at(f0, offset * side), at(f1, offset * side)
        reach0 = 8 + max(0.0, a0[1] - base) * 2.5
        reach1 = 8 + max(0.0, a1[1] - base) * 2.5
        c0 = mk.add(a0, mk.mul(f0.right, side * reach0))
        c1 = mk.add(a1, mk.mul(f1.right, side * reach1))
        c0 = (c0[0], base, c0[2])
        c1 = (c1[0], base, c1[2])
        m.quad(m.vertex(a0, (0, 1, 0)), m.vertex(a1, (0, 1, 0)), m.vertex(c1, (0, 1, 0)), m.vertex(c0, (0, 1, 0)))
    return m


def runs(keys):
    """Consecutive segments with the same key, at most CHUNK long: (key, [segments])."""
    out, cur, start = [], None, 0
    for i, k in enumerate(keys):
        if cur is None:
            cur, start = k, i
        elif k != cur or i - start >= CHUNK:
            out.append((cur, list(range(start, i))))
            cur, start = k, i
    out.append((cur, list(range(start, len(keys)))))
    return out


def tree_mesh(kind):
    """A trunk and a crown of one kind of roadside plant or stone, at the origin."""
    if kind == "pine":
        m = mk.cylinder((0, 1.0, 0), 0.2, 2.0, "y", 8)
        leaves = mk.cylinder((0, 4.0, 0), 1.9, 4.2, "y", 10, radius2=0.6)
        leaves.merge(mk.cylinder((0, 7.2, 0), 1.3, 3.6, "y", 10, radius2=0.05))
        return m, leaves
    if kind == "cactus":
        m = mk.cylinder((0, 1.8, 0), 0.35, 3.6, "y", 8)
        m.merge(mk.cylinder((0.7, 2.2, 0), 0.22, 1.6, "y", 8))
        m.merge(mk.box((0.4, 1.5, 0), (0.8, 0.3, 0.3)))
        m.merge(mk.cylinder((-0.6, 2.6, 0), 0.2, 1.4, "y", 8))
        m.merge(mk.box((-0.35, 2.0, 0), (0.7, 0.28, 0.28)))
        return mk.Mesh(), m
    if kind == "rock":
        m = mk.box((0, 0.9, 0), (3.2, 2.2, 2.6))
        m.merge(mk.box((1.4, 0.5, 0.9), (1.8, 1.4, 1.6)))
        return mk.Mesh(), m
    m = mk.cylinder((0, 1.2, 0), 0.22, 2.4, "y", 8)
    leaves = mk.cylinder((0, 4.6, 0), 2.0, 5.0, "y", 10, radius2=0.05)
    return m, leaves


# What a road looks like around it, unless its description says otherwise.
SCENERY = {"grass": COLORS["Grass"], "apron": COLORS["Apron"], "ground": COLORS["Ground"],
           "sky": [0.58, 0.72, 0.86], "hills": [0.55, 0.66, 0.72], "hillHeight": 1.0,
           "plant": "tree", "plantColor": COLORS["Leaves"], "plantEvery": 9, "plantSkip": 0.45,
           "light": [1, 0.97, 0.9], "lightIntensity": 0.85}


# ------------------------------------------------------------------ the scene

def ref(path, component=None):
    return {"ref": path, "component": component} if component else {"ref": path}


def v3(p):
    return [round(p[0], 3), round(p[1], 3), round(p[2], 3)]


def heading_deg(flat):
    return math.degrees(math.atan2(flat[0], flat[2]))


def build(desc, content):
    name = desc["map"]
    look = dict(SCENERY, **desc.get("scenery", {}))
    folder = "Meshes/Roads/" + name
    hw = desc["width"] / 2
    cw, vw = desc["curbWidth"], desc["vergeWidth"]
    wall_off = hw + cw + vw
    points = [(p[0], p[2], p[1]) for p in desc["points"]]
    samples, total = resample(catmull_rom(points), STEP)
    # The lap begins at the first control point: the finish line.
    frs = frames(samples, desc)
    n = len(frs)
    share = [i / n for i in range(n)]

    surface = []
    for i in range(n):
        kind = "Normal"
        for span in desc["spans"]:
            if span["from"] <= share[i] < span["to"]:
                kind = span["surface"]
        surface.append(kind)

    pieces = Pieces(content, folder)
    for kind, segs in runs(surface):
        pieces.add("Road" + kind, strip(frs, segs, -hw, hw), COLORS[kind], LAYERS[kind], collider=True)
    # Curbs on both edges through the corners, striped red and white every 4 m.
    for side in (-1, 1):
        for corner, segs in runs([frs[i].corner for i in range(n)]):
            if not corner:
                continue
            lo, hi = (hw, hw + cw) if side > 0 else (-hw - cw, -hw)
            for key in ("Red", "White"):
                stripes = [i for i in segs if ("Red" if (i // 2) % 2 else "White") == key]
                pieces.add("Curb" + key, strip(frs, stripes, lo, hi, 0.02), COLORS["Curb" + key], LAYERS["Curb"],
                           collider=True)
        grass_key = [frs[i].corner for i in range(n)]
        for corner, segs in runs(grass_key):
            start = hw + cw if corner else hw
            lo, hi = (start, wall_off) if side > 0 else (-wall_off, -start)
            pieces.add("Grass", strip(frs, segs, lo, hi), look["grass"], LAYERS["Grass"], collider=True)
        for _, segs in runs([0] * n):
            face, rest = wall(frs, segs, wall_off, desc["wallHeight"], side)
            # Unlit, so the walls on the far side of the light do not go black.
            pieces.add("Wall", face, COLORS["Wall"], LAYERS["Road Limit"], collider=True, lit=False)
            pieces.add("WallTop", rest, COLORS["WallTop"])
            pieces.add("Apron", apron(frs, segs, wall_off, side, -0.6), look["apron"])

    # White edge lines on the tarmac.
    for side in (-1, 1):
        for _, segs in runs([0] * n):
            lo, hi = (hw - 0.35, hw - 0.2) if side > 0 else (-hw + 0.2, -hw + 0.35)
            pieces.add("EdgeLine", strip(frs, segs, lo, hi, 0.012), COLORS["Line"], lit=True)

    # The finish line: a chequered band, a gantry over the road, and the line itself.
    f0 = frs[0]
    checks = {0: mk.Mesh(), 1: mk.Mesh()}
    cols = int(desc["width"])
    for r in range(2):
        for c in range(cols):
            m = checks[(r + c) % 2]
            o0, o1 = -hw + c * desc["width"] / cols, -hw + (c + 1) * desc["width"] / cols
            a, b = at(f0, o0, 0.015), at(f0, o1, 0.015)
            along0, along1 = mk.mul(f0.flat, -0.6 + r * 0.6), mk.mul(f0.flat, -0.6 + (r + 1) * 0.6)
            ids = [m.vertex(mk.add(a, along0), f0.up), m.vertex(mk.add(a, along1), f0.up),
                   m.vertex(mk.add(b, along1), f0.up), m.vertex(mk.add(b, along0), f0.up)]
            m.quad(*ids)
    pieces.add("FinishWhite", checks[0], COLORS["Line"])
    pieces.add("FinishBlack", checks[1], COLORS["Checker"])
    gantry = mk.Mesh()
    for side in (-1, 1):
        gantry.merge(mk.box((side * (wall_off + 1.0), 3.2, 0), (0.7, 6.4, 0.7)))
    gantry.merge(mk.box((0, 6.0, 0), (2 * wall_off + 2.6, 0.8, 0.6)))
    banner = mk.box((0, 6.0, -0.32), (2 * wall_off - 2, 0.6, 0.04))
    yaw = math.radians(heading_deg(f0.flat))
    place = lambda p: (f0.c[0] + p[0] * math.cos(yaw) + p[2] * math.sin(yaw), f0.c[1] + p[1],
                       f0.c[2] - p[0] * math.sin(yaw) + p[2] * math.cos(yaw))
    turn = lambda q: (q[0] * math.cos(yaw) + q[2] * math.sin(yaw), q[1], -q[0] * math.sin(yaw) + q[2] * math.cos(yaw))
    pieces.add("Gantry", gantry.transformed(place, turn), COLORS["Gantry"])
    pieces.add("Banner", banner.transformed(place, turn), COLORS["Banner"], lit=False)

    # Trees and far hills outside the embankments, placed from a fixed seed.
    rnd = random.Random(7)
    trunk, leaves = tree_mesh(look["plant"])
    # In pieces along the lap like the road's, so the view leaves out those behind and beside it.
    trunks, crowns = {}, {}
    for i in range(0, n, look["plantEvery"]):
        fr = frs[i]
        for side in (-1, 1):
            if rnd.random() < look["plantSkip"]:
                continue
            off = wall_off + 14 + rnd.random() * 30
            p = mk.add(fr.c, mk.mul(fr.right, side * off))
            # Keep clear of every other part of the road.
            if min(mk.length(mk.sub((q.c[0], 0, q.c[2]), (p[0], 0, p[2]))) for q in frs[::5]) < wall_off + 10:
                continue
            s = 0.8 + rnd.random() * 0.6
            pos = (p[0], -0.6, p[2])
            chunk = i // CHUNK
            trunks.setdefault(chunk, mk.Mesh()).merge(
                trunk.transformed(lambda v, s=s, pos=pos: mk.add(mk.mul(v, s), pos), lambda q: q))
            crowns.setdefault(chunk, mk.Mesh()).merge(
                leaves.transformed(lambda v, s=s, pos=pos: mk.add(mk.mul(v, s), pos), lambda q: q))
    for chunk in sorted(trunks):
        pieces.add("Trunks", trunks[chunk], COLORS["Trunk"])
        pieces.add("Trees", crowns[chunk], look["plantColor"])
    cx = sum(f.c[0] for f in frs) / n
    cz = sum(f.c[2] for f in frs) / n
    hills = mk.Mesh()
    for k in range(36):
        a0, a1 = 2 * math.pi * k / 36, 2 * math.pi * (k + 1) / 36
        r = 1400
        h0 = look["hillHeight"] * (60 + 45 * math.sin(k * 1.7) + 25 * math.sin(k * 0.6))
        h1 = look["hillHeight"] * (60 + 45 * math.sin((k + 1) * 1.7) + 25 * math.sin((k + 1) * 0.6))
        p0 = (cx + r * math.sin(a0), -1, cz + r * math.cos(a0))
        p1 = (cx + r * math.sin(a1), -1, cz + r * math.cos(a1))
        inward0 = mk.norm((cx - p0[0], 0, cz - p0[2]))
        inward1 = mk.norm((cx - p1[0], 0, cz - p1[2]))
        hills.quad(hills.vertex(p0, inward0), hills.vertex(p1, inward1), hills.vertex((p1[0], h1, p1[2]), inward1),
                   hills.vertex((p0[0], h0, p0[2]), inward0))
    pieces.add("FarHills", hills, look["hills"], lit=False)
    ground = mk.Mesh()
    g = 1600
    ids = [ground.vertex((cx + x, -0.7, cz + z), (0, 1, 0)) for x, z in ((-g, -g), (-g, g), (g, g), (g, -g))]
    ground.quad(*ids)
    pieces.add("Ground", ground, look["ground"])

    # ---- the track data
    lines = []
    idx = list(range(0, n, LINE_EVERY))
    for li, i in enumerate(idx):
        fr = frs[i]
        nxt = frs[idx[(li + 1) % len(idx)]]
        offsets = [fr.race, 0.0, max(-(hw - 1.3), min(hw - 1.3, fr.race - 2.5))]
        next_offsets = [nxt.race, 0.0, max(-(hw - 1.3), min(hw - 1.3, nxt.race - 2.5))]
        drivings = []
        for o, no in zip(offsets, next_offsets):
            p, q = at(fr, o), at(nxt, no)
            drivings.append({"point": v3(p), "forwardDirection": v3(mk.norm(mk.sub(q, p))),
                             "rightDirection": v3(fr.right), "distance": round(max(mk.length(mk.sub(q, p)), 0.01), 3)})
        # The hint looks 60 m ahead: how much, and which way, the road turns there.
        ahead = [frs[(i + k) % n].kappa for k in range(0, int(60 / STEP))]
        turn = sum(ahead) * STEP
        sharp = max(abs(k) for k in ahead)
        if abs(turn) < math.radians(12):
            guide = 0
        elif sharp > 1 / 70.0:
            guide = 4 if turn > 0 else 3
        else:
            guide = 2 if turn > 0 else 1
        lines.append({"lineLeft": v3(at(fr, -hw)), "lineRight": v3(at(fr, hw)), "lineForwardDirection": v3(fr.flat),
                      "lineRightDirection": v3(fr.right), "drivings": drivings,
                      "drivingGuideAngle": round(math.degrees(turn), 2), "drivingGuide": guide})

    def marker(name, share_at, layer):
        fr = frs[int(share_at * n) % n]
        return {"name": name, "layer": layer, "position": v3(mk.add(fr.c, (0, 2.0, 0))),
                "rotation": [0, round(heading_deg(fr.flat), 3), 0],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * wall_off + 2, 5, 0.3]}]}

    grid = []
    for k in range(desc["gridSlots"]):
        back = 8 + 4.5 * k
        i = int(round(n - back / STEP)) % n
        fr = frs[i]
        x = -2.5 if k % 2 == 0 else 2.5
        grid.append({"name": "Slot %d" % (k + 1), "position": v3(at(fr, x)),
                     "rotation": [0, round(heading_deg(fr.flat), 3), 0]})

    # The start point of the grid: 3.5 m behind the finish line, whose rows of
    # 4.5 m put the first racer where the authored grid's first slot is.
    start_point = frs[int(round(n - 3.5 / STEP)) % n]
    start = frs[int(round(n - 20 / STEP))]
    cam_pos = mk.add(mk.add(start.c, mk.mul(start.flat, -12)), (0, 4, 0))
    objects = [
        {"name": "Directional light", "rotation": [48, 35, 0],
         "components": [{"type": "Light", "lightType": 1, "color": look["light"],
                         "intensity": look["lightIntensity"]}]},
        {"name": "Race Camera", "tag": "MainCamera", "position": v3(cam_pos),
         "rotation": [12, round(heading_deg(start.flat), 3), 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 3000,
                         "clearFlags": 2, "backgroundColor": look["sky"],
                         "cullingMask": -1 & ~(1 << MINI_MAP_LAYER)},
                        {"type": "FlareLayer"},
                        {"type": "FastBloom", "threshold": 0.82, "intensity": 0.45},
                        {"type": "BlurEffect", "enabled": False, "blurAmount": 0.35},
                        {"type": "InGameCameraEffect", "flareLayer": ref("Race Camera", "FlareLayer"),
                         "fastBloom": ref("Race Camera", "FastBloom"), "blur": ref("Race Camera", "BlurEffect")},
                        race_camera()],
         "children": [speed_lines(content, folder)]},
        {"name": "Lens Flare",
         "components": [{"type": "LensFlare", "brightness": 0.9},
                        {"type": "LensFlareHelper", "target": ref("Race Camera"),
                         "updateLight": ref("Directional light", "Light"), "updateDistance": 30,
                         "updateHeight": 5, "update": True}]},
        {"name": "InGameManager", "components": [{
            "type": "InGameManager", "mapName": name, "roadData": ref("Track"), "lapCount": 3,
            "indexLevelMap": desc.get("indexLevelMap", 1),
            "light": ref("Directional light", "Light"), "lensFlare": ref("Lens Flare", "LensFlareHelper"),
            "motorbikeLineupSpace": [2.5, 4.5], "motorbikeStartPosition": ref("Start Position"),
            "lstPosStartMotorbike": [ref("Grid/" + g["name"]) for g in grid], "audioID": "BGM_InGame",
            "loading": ref("Loading Cover"), "rankCurrentPlayer": 3,
            "miniMap": dict(mini_map(name), sprIconArrow=ref("Mini Map Icons/Player Icon", "SpriteRenderer"),
                            sprIconCircle=ref("Mini Map Icons/Rival Icon", "SpriteRenderer"),
                            textRankTemplate=ref("Mini Map Icons/Rank Label"))}]},
        {"name": "Start Position", "position": v3(at(start_point, 0)),
         "rotation": [0, round(heading_deg(start_point.flat), 3), 0]},
        {"name": "Track", "components": [{"type": "RoadData", "datas": lines, "width": desc["width"], "halfWidth": hw,
                                          "drivingIndex": 0, "drivingsLength": 3, "lastIndex": len(lines) - 1,
                                          "count": len(lines)}]},
        {"name": "Road", "children": pieces.objects},
        {"name": "Markers", "children": [marker("Finish Line", 0, LAYERS["Finish Line"]),
                                         marker("Booster Stop", desc["boosterStop"], LAYERS["Booster Stop"]),
                                         marker("Tutorial Marker", desc["tutorialMarker"], LAYERS["Tutorial Marker"])]},
        {"name": "Grid", "children": grid},
        loading_cover(),
    ] + mini_map_objects(name, frs[0].c, look["ground"])
    # A light haze far off; the race camera's rig switches it off for the race.
    render_settings = {"fog": True, "fogColor": look["sky"], "fogMode": 1, "fogStartDistance": 400,
                       "fogEndDistance": 1800}
    intro_paths(content)
    scene_path = os.path.join(content, "Scenes", "InGame - %s.json" % name)
    with open(scene_path, "w") as f:
        json.dump({"renderSettings": render_settings, "objects": objects}, f, separators=(",", ":"))
        f.write("\n")
    radii = [1 / abs(fr.kappa) for fr in frs if abs(fr.kappa) > 1e-4]
    climb = max(f.c[1] for f in frs) - min(f.c[1] for f in frs)
    print("%s: %.0f m a lap, %d samples, %d track lines, %d mesh pieces, tightest radius %.0f m, %.0f m of climb"
          % (name, total, n, len(lines), len(pieces.objects), min(radii), climb))


def mini_map(name):
    """The minimap projection of the road's sprite (tools/make_ui_atlas.py draws
    it from the same centre line): world x and z to the HUD's minimap units,
    origin at the sprite's top-left corner."""
    pts = atlas.road_points(name)
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    h, m = atlas.MINI_MAP_HEIGHT, atlas.MINI_MAP_MARGIN
    k = HUD_MINI_MAP_HEIGHT / h
    s = (h - 2 * m) / (max(zs) - min(zs)) * k
    return {"pointRatio": [round(s, 6), round(s, 6)],
            "pointOffset": [round(m * k - min(xs) * s, 4), round(-(h - m) * k - min(zs) * s, 4)]}


def mini_map_objects(name, finish, ground):
    """The minimap's world pieces: the icon and rank-label templates (inactive,
    copied per racer), the finish mark and the overhead minimap camera."""
    icon = lambda n, sprite, color, size, order: {
        "name": n, "active": False, "layer": MINI_MAP_LAYER,
        "components": [{"type": "SpriteRenderer", "sprite": {"asset": sprite}, "color": color, "size": [size, size],
                        "sortingOrder": order}]}
    return [
        {"name": "Mini Map Icons", "children": [
            icon("Player Icon", "UI/Sprites/Mini Map Player", [1, 0.55, 0.1, 1], 16, 2),
            icon("Rival Icon", "UI/Sprites/Mini Map Rival", [0.25, 0.6, 1, 1], 11, 1),
            {"name": "Rank Label", "active": False, "children": [
                {"name": "Text", "components": [{"type": "TextMesh", "text": "", "fontSize": 32, "characterSize": 0.012,
                                                  "color": [1, 1, 1, 0.95]}]}]},
        ]},
        {"name": name, "children": [{"name": "Finish Mark", "position": v3(finish)}]},
        {"name": "Minimap Camera", "position": [0, 220, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 110, "nearClipPlane": 1,
                         "farClipPlane": 400, "clearFlags": 2, "backgroundColor": list(ground[:3]) + [1],
                         "depth": -5, "cullingMask": MINI_MAP_CULLING_MASK},
                        {"type": "MinimapCamera", "Cam": ref("Minimap Camera", "Camera")}]},
    ]


def look(frm, at):
    """Euler angles (x down, y heading) of a camera at frm looking at `at`."""
    d = mk.sub(at, frm)
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]


def intro_paths(content):
    """Two fly-overs around the bike: one sweeping from the front right round
    behind it, one coming down from the front left; each ends behind the bike
    where the chase camera takes over."""
    paths = {
        "Intro Path 1": [(0.0, (4.5, 0.9, 6.5), (0, 0.7, 0), 50), (0.55, (5.0, 1.3, 1.0), (0, 0.8, 0), 55),
                         (1.1, (3.0, 1.8, -4.0), (0, 0.9, 1.0), 58), (1.6, (0.6, 2.1, -6.0), (0, 1.0, 3.0), 60)],
        "Intro Path 2": [(0.0, (-3.5, 4.0, 9.0), (0, 0.6, 0), 48), (0.55, (-4.8, 2.2, 3.0), (0, 0.7, 0), 52),
                         (1.1, (-3.2, 1.7, -3.0), (0, 0.9, 1.0), 57), (1.6, (-0.6, 2.1, -6.0), (0, 1.0, 3.0), 60)],
    }
    for name, keys in paths.items():
        points = [{"time": t, "position": list(p), "eulerAngles": look(p, at), "fieldOfView": fov}
                  for t, p, at, fov in keys]
        path = os.path.join(content, "Prefab", "InGame", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump({"template": {"name": name, "components": [{"type": "CameraPathAnimation",
                                                                 "points": points}]}}, f, indent=1)
            f.write("\n")


def speed_lines_mesh():
    """Thin streaks along +z around the view axis, seen from inside: long
    lines at the edges of the picture that come nearer with the speed."""
    m = mk.Mesh()
    rnd = random.Random(7)
    for k in range(28):
        a = 2 * math.pi * k / 28 + rnd.uniform(-0.08, 0.08)
        r = rnd.uniform(2.8, 4.0)
        z0 = rnd.uniform(0.0, 3.0)
        z1 = z0 + rnd.uniform(3.0, 6.0)
        c, sn = math.cos(a), math.sin(a)
        w = 0.012
        inward = (-c, -sn, 0)
        side = (-sn * w, c * w, 0)
        base = (r * c, r * sn * 0.62, 0)
        quad = [mk.add(mk.add(base, side), (0, 0, z0)), mk.add(mk.sub(base, side), (0, 0, z0)),
                mk.add(mk.sub(base, side), (0, 0, z1)), mk.add(mk.add(base, side), (0, 0, z1))]
        for normal in (inward, mk.mul(inward, -1)):
            ids = [m.vertex(q, normal) for q in quad]
            m.quad(*ids)
    return m


def speed_lines(content, folder):
    path = mk.write(content, folder + "/SpeedLines_00", speed_lines_mesh(), uv=False)
    particles = {"type": "ParticleSystem", "emissionRateMin": 40, "emissionRateMax": 40, "maxParticles": 60,
                 "startLifetimeMin": 0.25, "startLifetimeMax": 0.4, "startSpeedMin": 6, "startSpeedMax": 9,
                 "startSizeMin": 0.03, "startSizeMax": 0.06, "startColor": [1, 1, 1, 0.35], "coneAngle": 70,
                 "shapeRadius": 2.2, "gravityModifier": 0, "sizeOverLifetime": 1.5, "simulationSpace": 0}
    return {"name": "Speed Lines", "position": [0, 0, -8], "components": [
        {"type": "MeshFilter", "meshPath": path},
        {"type": "MeshRenderer", "material": {"color": [1, 1, 1, 0.14], "lit": False}},
        {"type": "SpeedEffect", "parTiclePos": ref("Race Camera/Speed Lines/Speed Particles")},
    ], "children": [{"name": "Speed Particles", "position": [0, 2, -3], "rotation": [180, 0, 0],
                     "components": [particles]}]}


def loading_cover():
    """The cover shown while the race scene is left."""
    return {"name": "Loading Cover", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 700},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
    ], "children": [
        {"name": "Background", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.07, 0.08, 0.11, 1]}]},
        {"name": "Caption", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 60],
             "anchoredPosition": [0, 0], "pivot": [0.5, 0.5]},
            {"type": "Text", "text": "LOADING", "fontSize": 34, "color": [0.82, 0.86, 0.93, 1], "alignment": 1,
             "raycastTarget": False}]},
    ]}


def curve(points):
    """Keys through (time, value) points with the slopes of their neighbours."""
    keys = []
    for k, (t, v) in enumerate(points):
        a = points[max(k - 1, 0)]
        b = points[min(k + 1, len(points) - 1)]
        slope = (b[1] - a[1]) / (b[0] - a[0]) if b[0] != a[0] else 0
        keys.append({"time": t, "value": v, "inTangent": round(slope, 4), "outTangent": round(slope, 4)})
    return keys


def race_camera():
    """The race camera's modes: a low chase seat (0), a chase view from behind
    and above (1), a nearer one (2), and the result screen's two fixed views."""
    wave = {"baseWaveGraph": curve([(0, 0), (0.75, 1), (1.5, 0), (2.25, -1), (3, 0)]), "frequency": 1.4,
            "amplitudeGraph": curve([(0, 0), (0.5, 0.25), (1, 0.6)]), "amplitude": 1}
    chase = {"rotationFadeTime": 0.12, "speedFollow": 3, "leanFollow": 3, "baseXAngleFadeTime": 0.25,
             "leanYAngle": 4, "cameraWave": wave}
    return {"type": "MotorbikeCamera", "selectCameraIndex": 1,
            "thirdPersonCamera1": dict(chase, fieldOfView=66, basePositionOffset=[0, 0.35, 0], heightOffset=1.25,
                                       actionHeight=-0.2, xAngle=9, actionAngle=[0, 0, -6],
                                       depthGraph=curve([(0, -3.4), (1, -4.3)])),
            "thirdPersonCamera2": dict(chase, fieldOfView=62, rotationFadeTimeReductionBySpeedRatio=0.0004, basePositionOffset=[0, 0.9, 0.7], height=1.5,
                                       depth=-5.2, heightRatio=0.3, depthRatio=-1.6, actionAngle=-7,
                                       depthGraph=curve([(0, 0), (1, 1)])),
            "thirdPersonCamera3": dict(chase, fieldOfView=68, rotationFadeTimeReductionBySpeedRatio=0.0004, basePositionOffset=[0, 0.9, 0.7], height=1.1,
                                       depth=-3.6, heightRatio=0.2, depthRatio=-1.0, actionAngle=-9,
                                       depthGraph=curve([(0, 0), (1, 1)])),
            "thirdPersonFixCamera1": {"system": True, "fieldOfView": 50, "basePositionOffset": [0, 0.8, 0.6],
                                      "positionOffset": [3.5, 1.2, 5], "translatePositionOffset": [0, 0, -1],
                                      "cameraWave": wave},
            "thirdPersonFixCamera2": {"system": True, "fieldOfView": 55, "basePositionOffset": [0, 0.8, 0.6],
                                      "translatePositionOffset1": [-2, 1, 3], "translatePositionOffset2": [0, 0, -1],
                                      "cameraWave": wave}}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    roads = os.path.join(here, "roads")
    paths = [sys.argv[1]] if len(sys.argv) > 1 else [os.path.join(roads, f) for f in sorted(os.listdir(roads))
                                                     if f.endswith(".json")]
    content = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "content")
    for desc_path in paths:
        with open(desc_path) as f:
            desc = json.load(f)
        build(desc, content)


if __name__ == "__main__":
    main()
