#!/usr/bin/env python3
"""Writes the motorbikes: for each one its meshes (content/Meshes/<name>/) and
its template (content/Prefab/Motorbike/<name>.json) with the driving model's
tuning, the model's reference set and its sounds. "Motorbike_01" is the
riding code's test bike; the others are the shop's catalogue, each template
also carrying its catalogue record (MotorbikeData): a scooter, a naked street
bike, a dual sport, a tourer, a supersport and a superbike, each with its own
body, colours and tuning.

The model's root is the rear tyre's ground contact; z points forward, y up.
Everything is computed, nothing is random, so every run writes the same files.

Usage: tools/make_motorbike.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

import meshkit as mk

WHEEL_BASE = 1.40
HEAD = (0.0, 0.97, 1.13)  # top of the steering head
SWING_PIVOT = (0.0, 0.40, 0.56)

RED = [0.78, 0.08, 0.07]
DARK = [0.08, 0.08, 0.09]
GREY = [0.32, 0.33, 0.35]
SILVER = [0.72, 0.73, 0.75]
CHROME = [0.86, 0.86, 0.84]
WHITE = [0.93, 0.93, 0.9]

STYLES = ("sport", "naked", "dual", "touring", "scooter", "superbike")


class Bike:
    """One motorbike: its name, wheel size, body style, colours, tuning and,
    for the shop's bikes, its catalogue record."""

    def __init__(self, name, style="sport", wheel_radius=0.31, paint=RED, trim=DARK, frame=GREY, tuning=None,
                 record=None):
        assert style in STYLES
        self.name = name
        self.style = style
        self.wheel_radius = wheel_radius
        self.rake = math.degrees(math.atan2(WHEEL_BASE - HEAD[2], HEAD[1] - wheel_radius))  # fork tilt from vertical
        self.fork_length = math.hypot(HEAD[1] - wheel_radius, WHEEL_BASE - HEAD[2])
        self.paint, self.trim, self.frame = paint, trim, frame
        self.tuning = tuning or {}
        self.record = record


def mesh_path(bike, part):
    return "Meshes/%s/%s" % (bike.name, part)


def renderer(color, lit=True, alpha=1.0, enabled=True):
    r = {"type": "MeshRenderer", "material": {"color": color + [alpha], "lit": lit}}
    if not enabled:
        r["enabled"] = False
    return r


def part(bike, name, mesh, color, position=(0, 0, 0), rotation=(0, 0, 0), lit=True, alpha=1.0, children=None,
         extra=None, enabled=True):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "meshPath": mesh_path(bike, mesh)},
                           renderer(color, lit, alpha, enabled)]}
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    return node


def empty(name, position=(0, 0, 0), rotation=(0, 0, 0), children=None, components=None, active=True):
    node = {"name": name, "position": [round(a, 4) for a in position], "rotation": list(rotation)}
    if not active:
        node["active"] = False
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def helper(position, rotation=(0, 0, 0)):
    """A TransformHelper whose remembered pose is where it is authored."""
    return {"type": "TransformHelper", "memoryPosition": [round(a, 4) for a in position], "memoryRotation": list(rotation)}


def ref(path):
    return {"ref": path}


# ------------------------------------------------------------------ meshes

def hull(sections, points, roundness):
    """A loft through (z, half width, bottom, top) cross-sections."""
    return mk.loft([mk.rounded_section(z, hw, bot, top, points, roundness) for z, hw, bot, top in sections])


def wheel_meshes(m, r):
    """Tyre, rim with five spokes, brake disc; built about their own centre."""
    m["RearTire"] = mk.torus((0, 0, 0), r - 0.078, 0.078, 32, 10)
    m["FrontTire"] = mk.torus((0, 0, 0), r - 0.066, 0.066, 32, 10)
    m["RearWheelDirt"] = mk.torus((0, 0, 0), r - 0.078, 0.081, 32, 10)
    m["FrontWheelDirt"] = mk.torus((0, 0, 0), r - 0.066, 0.069, 32, 10)
    rim_r = r - 0.075
    for wheel, width in (("Rear", 0.15), ("Front", 0.11)):
        rim = mk.cylinder((0, 0, 0), rim_r, width, "x", 28, caps=False)
        rim.merge(mk.cylinder((0, 0, 0), 0.05, width + 0.04, "x", 12))
        for k in range(5):
            a = 2 * math.pi * k / 5
            spoke = mk.box((0, (rim_r + 0.025) / 2, 0), (0.035, rim_r - 0.035, 0.03))
            c, s = math.cos(a), math.sin(a)
            spoke = spoke.transformed(lambda p: (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c),
                                      lambda n: (n[0], n[1] * c - n[2] * s, n[1] * s + n[2] * c))
            rim.merge(spoke)
        m[wheel + "Rim"] = rim
    disc = min(0.16, rim_r - 0.06)
    m["FrontDisc"] = mk.cylinder((0.075, 0, 0), disc, 0.012, "x", 24).merge(
        mk.cylinder((-0.075, 0, 0), disc, 0.012, "x", 24))
    m["RearDisc"] = mk.cylinder((-0.085, 0, 0), disc * 0.75, 0.01, "x", 24)


def meshes(b):
    m = {}
    r = b.wheel_radius
    wheel_meshes(m, r)

    # Fork: two tubes along its own y, from the axle (y = -fork_length) to above the head.
    fork = mk.Mesh()
    for x in (-0.095, 0.095):
        fork.merge(mk.cylinder((x, -b.fork_length / 2 + 0.08, 0), 0.03, b.fork_length + 0.12, "y", 12))
        fork.merge(mk.cylinder((x, -b.fork_length + 0.18, 0), 0.042, 0.34, "y", 12))
    fork.merge(mk.box((0, 0.02, 0), (0.26, 0.05, 0.09)))   # top yoke
    fork.merge(mk.box((0, -0.16, 0), (0.26, 0.05, 0.1)))   # bottom yoke
    m["Fork"] = fork
    fender = mk.Mesh()
    if b.style == "dual":
        # A high fender under the bottom yoke, clear of the long-travel wheel.
        fender.merge(mk.beam((0, -0.2, 0.28), (0, -0.19, -0.1), 0.16, 0.014))
        fender.merge(mk.beam((0, -0.19, -0.1), (0, -0.26, -0.22), 0.16, 0.014))
    else:
        arc = [math.radians(a) for a in range(5, 135, 20)]
        fr = r + 0.035
        for a0, a1 in zip(arc, arc[1:]):
            fender.merge(mk.beam((0, fr * math.sin(a0), fr * math.cos(a0)), (0, fr * math.sin(a1), fr * math.cos(a1)),
                                 0.15, 0.012))
    m["FrontFender"] = fender

    # Handlebar along x, with grips; built about the head. Upright bikes ride a wider, higher bar.
    half, rise = {"naked": (0.36, 0.12), "dual": (0.4, 0.16), "touring": (0.34, 0.1),
                  "scooter": (0.33, 0.14)}.get(b.style, (0.3, 0.05))
    bar = mk.cylinder((0, rise, -0.02), 0.016, 2 * half + 0.02, "x", 10)
    bar.merge(mk.box((0, 0.02, 0), (0.1, 0.05, 0.06)))
    if rise > 0.05:
        bar.merge(mk.box((0, (rise + 0.02) / 2, -0.01), (0.05, rise, 0.04)))  # riser
    m["Handlebar"] = bar
    m["Grips"] = mk.cylinder((-half, rise, -0.02), 0.022, 0.11, "x", 10).merge(
        mk.cylinder((half, rise, -0.02), 0.022, 0.11, "x", 10))
    mx, my, sx, sy = round(half - 0.09, 4), round(rise + 0.1, 4), round(half - 0.11, 4), round(rise + 0.06, 4)
    m["Mirrors"] = mk.box((-mx, my, 0.06), (0.1, 0.045, 0.02)).merge(mk.box((mx, my, 0.06), (0.1, 0.045, 0.02))) \
        .merge(mk.box((-sx, sy, 0.05), (0.012, 0.08, 0.012))).merge(mk.box((sx, sy, 0.05), (0.012, 0.08, 0.012)))

    # Swing arm from its pivot back to the rear axle (built about the pivot).
    arm = mk.Mesh()
    back = (0.0, r - SWING_PIVOT[1], -SWING_PIVOT[2])
    steps = 6
    for x in (-0.11, 0.11):
        for i in range(steps):
            p = mk.lerp((x, 0, 0), (x, back[1], back[2]), (i + 0.5) / steps)
            arm.merge(mk.box(p, (0.04, 0.07 - 0.03 * i / steps, abs(back[2]) / steps + 0.01)))
    arm.merge(mk.box((0, 0, -0.08), (0.26, 0.06, 0.06)))
    m["SwingArm"] = arm
    m["Chain"] = mk.box((-0.13, back[1] / 2, back[2] / 2), (0.015, 0.035, abs(back[2]) + 0.1))

    # Body: frame spars, engine, tank, seat, tail, fairing, windscreen, lights.
    frame = mk.Mesh()
    for x in (-0.15, 0.15):
        frame.merge(mk.beam((x, 0.92, 1.08), (x, 0.52, 0.5), 0.05, 0.09))
        frame.merge(mk.beam((x, 0.52, 0.5), (x, 0.86, 0.08), 0.035, 0.05))
    m["Frame"] = frame
    engine = mk.box((0, 0.43, 0.8), (0.36, 0.3, 0.42))
    engine.merge(mk.box((0, 0.62, 0.86), (0.32, 0.12, 0.3)))
    engine.merge(mk.cylinder((0.19, 0.4, 0.7), 0.09, 0.05, "x", 16))
    engine.merge(mk.cylinder((-0.19, 0.42, 0.84), 0.11, 0.05, "x", 16))
    m["Engine"] = engine
    m["Radiator"] = mk.box((0, 0.62, 1.08), (0.38, 0.26, 0.04))
    body_meshes(b, m)
    m["NumberBoard"] = mk.box((0, 0.72, -0.2), (0.2, 0.14, 0.01))
    lamp = mk.box((0, 0, 0), (0.12, 0.04, 0.03))
    m["TailLamp"] = lamp
    m["TailLampLit"] = mk.box((0, 0, 0.002), (0.13, 0.045, 0.03))
    m["Footpegs"] = mk.cylinder((0, 0.36, 0.42), 0.015, 0.5, "x", 8)

    # Exhaust: a pipe along -z from the muffler's own origin, and its tip.
    m["Muffler"] = mk.cylinder((0, 0, -0.22), 0.06, 0.46, "z", 16, radius2=0.07)
    m["MufflerTip"] = mk.cylinder((0, 0, -0.46), 0.05, 0.03, "z", 14)
    m["Header"] = mk.beam((0.1, 0.42, 1.02), (0.1, 0.24, 0.8), 0.05, 0.05).merge(
        mk.beam((0.1, 0.24, 0.8), (0.15, 0.36, 0.3), 0.05, 0.05))
    m["Flame"] = mk.cylinder((0, 0, -0.1), 0.045, 0.2, "z", 10, radius2=0.005)
    m["Shadow"] = mk.Mesh()
    sh = m["Shadow"]
    corners = [(-0.35, 0, -0.45), (-0.35, 0, 1.85), (0.35, 0, 1.85), (0.35, 0, -0.45)]
    ids = [sh.vertex(p, (0, 1, 0), uv) for p, uv in zip(corners, [(0, 0), (0, 1), (1, 1), (1, 0)])]
    sh.quad(*ids)
    return m


def body_meshes(b, m):
    """The panels that give each style its look: tank, seat, tail, fairing,
    belly, windscreen, headlight and the tourer's cases."""
    twin_lights = mk.ellipsoid((0.07, 0.92, 1.52), (0.05, 0.035, 0.04), 12, 8).merge(
        mk.ellipsoid((-0.07, 0.92, 1.52), (0.05, 0.035, 0.04), 12, 8))
    if b.style == "sport":
        m["Tank"] = hull(((0.62, 0.15, 0.8, 0.9), (0.78, 0.21, 0.78, 1.02), (0.95, 0.21, 0.78, 1.05),
                          (1.07, 0.16, 0.84, 1.01)), 14, 0.7)
        m["Seat"] = hull(((0.18, 0.1, 0.85, 0.92), (0.32, 0.14, 0.8, 0.9), (0.5, 0.15, 0.78, 0.88),
                          (0.63, 0.13, 0.8, 0.87)), 12, 0.55)
        m["Tail"] = hull(((-0.18, 0.05, 0.86, 0.93), (-0.05, 0.1, 0.79, 0.93), (0.2, 0.15, 0.7, 0.86),
                          (0.45, 0.16, 0.66, 0.8)), 12, 0.6)
        m["Fairing"] = hull(((1.0, 0.25, 0.42, 1.02), (1.18, 0.26, 0.5, 1.06), (1.34, 0.22, 0.62, 1.08),
                             (1.48, 0.15, 0.76, 1.06), (1.57, 0.06, 0.86, 1.0)), 14, 0.65)
        m["Belly"] = hull(((0.55, 0.17, 0.2, 0.34), (0.8, 0.2, 0.18, 0.32), (1.02, 0.2, 0.26, 0.44)), 12, 0.6)
        m["Windscreen"] = mk.beam((0, 1.04, 1.44), (0, 1.19, 1.22), 0.3, 0.012)
        m["Headlight"] = twin_lights
    elif b.style == "superbike":
        # Lower and longer than the supersport, with a high, pointed tail.
        m["Tank"] = hull(((0.6, 0.15, 0.8, 0.88), (0.78, 0.22, 0.77, 1.0), (0.95, 0.22, 0.77, 1.03),
                          (1.08, 0.15, 0.84, 0.99)), 14, 0.62)
        m["Seat"] = hull(((0.14, 0.08, 0.9, 0.96), (0.3, 0.13, 0.83, 0.92), (0.5, 0.15, 0.79, 0.88),
                          (0.62, 0.13, 0.8, 0.86)), 12, 0.5)
        m["Tail"] = hull(((-0.26, 0.03, 0.94, 0.98), (-0.1, 0.09, 0.84, 0.99), (0.16, 0.14, 0.72, 0.92),
                          (0.44, 0.16, 0.66, 0.82)), 12, 0.5)
        m["Fairing"] = hull(((0.98, 0.25, 0.36, 0.98), (1.18, 0.27, 0.42, 1.02), (1.36, 0.23, 0.55, 1.04),
                             (1.52, 0.15, 0.7, 1.0), (1.63, 0.05, 0.8, 0.93)), 14, 0.55)
        m["Belly"] = hull(((0.5, 0.18, 0.16, 0.32), (0.8, 0.21, 0.14, 0.3), (1.04, 0.21, 0.22, 0.4)), 12, 0.55)
        m["Windscreen"] = mk.beam((0, 0.99, 1.47), (0, 1.1, 1.26), 0.28, 0.012)
        m["Headlight"] = mk.ellipsoid((0.08, 0.86, 1.57), (0.055, 0.025, 0.05), 12, 8).merge(
            mk.ellipsoid((-0.08, 0.86, 1.57), (0.055, 0.025, 0.05), 12, 8))
    elif b.style == "naked":
        # No fairing: a round lamp on the fork, a plump tank, a short tail.
        m["Tank"] = hull(((0.6, 0.16, 0.8, 0.92), (0.76, 0.23, 0.77, 1.05), (0.94, 0.23, 0.77, 1.08),
                          (1.08, 0.17, 0.84, 1.03)), 14, 0.8)
        m["Seat"] = hull(((0.2, 0.11, 0.84, 0.9), (0.34, 0.15, 0.8, 0.9), (0.5, 0.16, 0.79, 0.89),
                          (0.62, 0.14, 0.8, 0.88)), 12, 0.6)
        m["Tail"] = hull(((-0.08, 0.05, 0.84, 0.9), (0.05, 0.1, 0.79, 0.9), (0.22, 0.14, 0.72, 0.85),
                          (0.42, 0.15, 0.68, 0.8)), 12, 0.65)
        m["Fairing"] = hull(((1.3, 0.12, 0.84, 1.0), (1.38, 0.13, 0.83, 1.02), (1.44, 0.09, 0.86, 0.99)), 12, 0.9)
        m["Headlight"] = mk.ellipsoid((0, 0.92, 1.46), (0.085, 0.085, 0.05), 16, 10)
    elif b.style == "dual":
        # Tall and narrow: a high seat, a slim tank, a number plate for a nose.
        m["Tank"] = hull(((0.66, 0.14, 0.86, 0.98), (0.8, 0.18, 0.82, 1.08), (0.96, 0.18, 0.82, 1.1),
                          (1.08, 0.13, 0.88, 1.05)), 14, 0.7)
        m["Seat"] = hull(((0.0, 0.08, 0.93, 0.99), (0.24, 0.12, 0.9, 0.99), (0.5, 0.13, 0.9, 0.99),
                          (0.7, 0.11, 0.92, 1.0)), 12, 0.55)
        m["Tail"] = hull(((-0.32, 0.04, 0.94, 0.98), (-0.12, 0.09, 0.9, 0.98), (0.12, 0.13, 0.78, 0.94),
                          (0.36, 0.14, 0.72, 0.86)), 12, 0.6)
        m["Fairing"] = hull(((1.36, 0.13, 0.78, 1.06), (1.42, 0.15, 0.8, 1.1), (1.47, 0.11, 0.84, 1.08)), 12, 0.5)
        m["Belly"] = hull(((0.6, 0.12, 0.2, 0.26), (0.8, 0.14, 0.18, 0.25), (1.0, 0.13, 0.22, 0.3)), 10, 0.5)
        m["Headlight"] = mk.ellipsoid((0, 0.94, 1.49), (0.06, 0.05, 0.035), 12, 8)
    elif b.style == "touring":
        # A broad fairing with a tall screen, a long two-up seat and side cases.
        m["Tank"] = hull(((0.62, 0.17, 0.8, 0.92), (0.78, 0.23, 0.78, 1.04), (0.95, 0.23, 0.78, 1.07),
                          (1.07, 0.18, 0.84, 1.03)), 14, 0.75)
        m["Seat"] = hull(((-0.05, 0.13, 0.88, 0.97), (0.15, 0.17, 0.84, 0.95), (0.4, 0.18, 0.8, 0.91),
                          (0.62, 0.15, 0.8, 0.9)), 12, 0.7)
        m["Tail"] = hull(((-0.25, 0.1, 0.8, 0.93), (-0.1, 0.14, 0.76, 0.94), (0.15, 0.17, 0.7, 0.88),
                          (0.42, 0.17, 0.66, 0.82)), 12, 0.7)
        m["Fairing"] = hull(((0.98, 0.3, 0.4, 1.06), (1.16, 0.32, 0.48, 1.12), (1.33, 0.28, 0.6, 1.14),
                             (1.47, 0.2, 0.74, 1.12), (1.56, 0.09, 0.84, 1.05)), 14, 0.75)
        m["Belly"] = hull(((0.55, 0.18, 0.22, 0.36), (0.8, 0.21, 0.2, 0.34), (1.0, 0.21, 0.28, 0.46)), 12, 0.7)
        m["Windscreen"] = mk.beam((0, 1.1, 1.44), (0, 1.42, 1.2), 0.42, 0.012)
        m["Headlight"] = twin_lights
        m["Cases"] = mk.box((0.3, 0.62, 0.02), (0.16, 0.32, 0.5)).merge(mk.box((-0.3, 0.62, 0.02), (0.16, 0.32, 0.5)))
    else:  # scooter
        # A leg shield where a tank would be, a floorboard, a big rear shell over the engine.
        m["Tank"] = hull(((1.0, 0.22, 0.3, 0.98), (1.08, 0.24, 0.32, 1.0), (1.16, 0.2, 0.36, 0.96)), 14, 0.8)
        m["Belly"] = hull(((0.42, 0.19, 0.26, 0.36), (0.7, 0.2, 0.25, 0.35), (0.98, 0.2, 0.27, 0.38)), 12, 0.6)
        m["Seat"] = hull(((0.0, 0.12, 0.78, 0.85), (0.2, 0.16, 0.75, 0.86), (0.4, 0.17, 0.74, 0.86),
                          (0.52, 0.14, 0.75, 0.84)), 12, 0.7)
        m["Tail"] = hull(((-0.22, 0.08, 0.62, 0.76), (-0.05, 0.18, 0.42, 0.78), (0.25, 0.21, 0.34, 0.76),
                          (0.5, 0.17, 0.36, 0.7)), 14, 0.8)
        m["Fairing"] = hull(((1.16, 0.14, 0.5, 0.86), (1.26, 0.13, 0.52, 0.84), (1.32, 0.08, 0.56, 0.8)), 12, 0.8)
        m["Headlight"] = mk.ellipsoid((0, 1.04, 1.3), (0.07, 0.045, 0.04), 12, 8)
        # The body panels hide the frame; the fan-cooled engine has no radiator.
        del m["Frame"], m["Radiator"]


# ------------------------------------------------------------------ template

def curve(points):
    """Keys with tangents that follow the neighbouring keys."""
    keys = []
    for i, (t, v) in enumerate(points):
        if 0 < i < len(points) - 1:
            slope = (points[i + 1][1] - points[i - 1][1]) / (points[i + 1][0] - points[i - 1][0])
        elif i == 0:
            slope = (points[1][1] - v) / (points[1][0] - t)
        else:
            slope = (v - points[i - 1][1]) / (t - points[i - 1][0])
        keys.append({"time": t, "value": v, "inTangent": round(slope, 4), "outTangent": round(slope, 4)})
    return keys


def template(b, have):
    """The template; `have` names the meshes of the bike's style."""
    rake = -b.rake  # the fork's y axis leans back along the steering axis
    wheel_spin = round(360 / (2 * math.pi * b.wheel_radius), 3)  # degrees per metre
    r = b.wheel_radius

    def p(*args, **kwargs):
        return part(b, *args, **kwargs)

    front_wheel = empty("FrontWheel", (0, -b.fork_length, 0), (b.rake, 0, 0), children=[
        p("FrontTire", "FrontTire", DARK),
        p("FrontRim", "FrontRim", SILVER),
        p("FrontDisc", "FrontDisc", GREY),
        p("FrontWheelDirt", "FrontWheelDirt", [0, 0, 0], alpha=0.0),
    ])
    if b.style == "dual":
        fender = p("FrontFender", "FrontFender", b.paint)
    else:
        fender = p("FrontFender", "FrontFender", b.paint, (0, -b.fork_length, 0), (b.rake, 0, 0))
    fork = empty("FrontFork", (0, HEAD[1], HEAD[2]), (rake, 0, 0), components=[helper((0, HEAD[1], HEAD[2]), (rake, 0, 0))],
                 children=[p("ForkTubes", "Fork", SILVER), fender, front_wheel])
    handle = empty("Handle", (0, HEAD[1] + 0.03, HEAD[2] - 0.01), (rake, 0, 0),
                   components=[helper((0, HEAD[1] + 0.03, HEAD[2] - 0.01), (rake, 0, 0))],
                   children=[p("Handlebar", "Handlebar", GREY), p("Grips", "Grips", DARK),
                             p("Mirrors", "Mirrors", DARK),
                             empty("LeftHandPosition", (-0.3, 0.05, -0.02)),
                             empty("RightHandPosition", (0.3, 0.05, -0.02))])
    flames = [p("Flame%d" % (i + 1), "Flame", [1.0, 0.55, 0.12], (0, 0, -0.47), (0, 0, 72 * i), lit=False, alpha=0.9,
                   extra=[{"type": "BackfireController"}]) for i in range(2)]
    muffler = empty("Muffler", (0.17, 0.46, 0.26), (-8, 0, 0), children=[
        p("Pipe", "Muffler", CHROME), p("Tip", "MufflerTip", DARK)] + flames)
    tail_light = empty("TailLight", (0, 0.86, -0.19), children=[
        p("BrakeLightOff", "TailLamp", [0.35, 0.04, 0.04], extra=[{"type": "BrakeLightController"}]),
        p("BrakeLightOn", "TailLampLit", [1.0, 0.12, 0.1], lit=False, enabled=False,
             extra=[{"type": "BrakeLightController"}]),
    ])
    panels = [("Frame", "Frame", b.frame), ("Engine", "Engine", GREY), ("Radiator", "Radiator", DARK),
              ("Tank", "Tank", b.paint), ("Seat", "Seat", b.trim), ("Tail", "Tail", b.paint),
              ("Fairing", "Fairing", b.paint), ("Belly", "Belly", b.trim)]
    body_children = [p(n, mesh, color) for n, mesh, color in panels if mesh in have]
    if "Windscreen" in have:
        body_children.append(p("Windscreen", "Windscreen", [0.35, 0.4, 0.45], alpha=0.6))
    if "Cases" in have:
        body_children.append(p("Cases", "Cases", b.trim))
    body_children += [
        p("Headlight", "Headlight", [1.0, 0.97, 0.8], lit=False),
        p("NumberBoard", "NumberBoard", WHITE), p("Footpegs", "Footpegs", DARK),
        p("Header", "Header", CHROME), muffler, tail_light, handle,
        empty("RiderPosition", (0, 0.88, 0.45)),
    ]
    body = empty("Body", components=[helper((0, 0, 0))], children=body_children)
    swing = empty("SwingArm", SWING_PIVOT, components=[helper(SWING_PIVOT)], children=[
        p("Arm", "SwingArm", GREY), p("Chain", "Chain", DARK),
        empty("RearWheel", (0, r - SWING_PIVOT[1], -SWING_PIVOT[2]), children=[
            p("RearTire", "RearTire", DARK), p("RearRim", "RearRim", SILVER),
            p("RearDisc", "RearDisc", GREY),
            p("RearWheelDirt", "RearWheelDirt", [0, 0, 0], alpha=0.0)])])
    # Dust clouds kicked up behind the rear tyre; the controller scales the
    # emitter's rate range by the quantity it is given.
    dust = [empty(n, (0, 0.1, 0), components=[
        {"type": "ParticleSystem", "emissionRateMin": mn, "emissionRateMax": mx, "maxParticles": 120,
         "startLifetimeMin": 0.6, "startLifetimeMax": 1.2, "startSpeedMin": 0.5, "startSpeedMax": 1.5,
         "startSizeMin": 0.25, "startSizeMax": 0.45, "startColor": color, "coneAngle": 40, "shapeRadius": 0.1,
         "gravityModifier": -0.05, "sizeOverLifetime": 2.5, "simulationSpace": 1},
        {"type": "ParticleController", "quantityFade": 2}])
            for n, mn, mx, color in (("RoadSkidDust", 10, 20, [0.75, 0.75, 0.75, 0.5]),
                                     ("RoadNormalDirtDust", 5, 10, [0.6, 0.52, 0.4, 0.5]),
                                     ("RoadDirtDust", 10, 25, [0.55, 0.45, 0.32, 0.55]),
                                     ("RoadGrassDust", 5, 15, [0.42, 0.5, 0.3, 0.45]))]
    shadow = {"name": "Shadow", "position": [0, 0.02, 0],
              "components": [{"type": "MeshFilter", "meshPath": mesh_path(b, "Shadow")},
                             {"type": "MeshRenderer", "sharedMaterial": {"asset": "Materials/BikeShadow"}}]}
    render = empty("Render", children=[shadow] + dust + [body, fork, swing])

    body_center = (0, 0.78, 0.68)
    model = empty("Model", components=[
        {"type": "MotorbikeModel",
         "motorbike": ref("."),
         "bodyBoxColider": ref("Model"),
         "root": ref("Model"),
         "position": {"bottom": ref("Model/Bottom"), "front": ref("Model/Front"),
                      "frontWheel": ref("Model/FrontWheelCenter"), "frontWheelBottom": ref("Model/FrontWheelBottom"),
                      "rearWheel": ref("Model/RearWheelCenter"), "rearWheelBottom": ref("Model/RearWheelBottom"),
                      "bodyBoxColiderCenter": ref("Model/BodyBoxColiderCenter")},
         "render": ref("Model/Render"),
         "body": ref("Model/Render/Body"),
         "brakeLightOff": ref("Model/Render/Body/TailLight/BrakeLightOff"),
         "brakeLightOn": ref("Model/Render/Body/TailLight/BrakeLightOn"),
         "handle": ref("Model/Render/Body/Handle"),
         "frontFork": ref("Model/Render/FrontFork"),
         "frontWheel": ref("Model/Render/FrontFork/FrontWheel"),
         "frontTires": [ref("Model/Render/FrontFork/FrontWheel/FrontTire")],
         "frontWheelDirt": ref("Model/Render/FrontFork/FrontWheel/FrontWheelDirt"),
         "muffler": ref("Model/Render/Body/Muffler"),
         "swingArm": ref("Model/Render/SwingArm"),
         "rearWheel": ref("Model/Render/SwingArm/RearWheel"),
         "rearTires": [ref("Model/Render/SwingArm/RearWheel/RearTire")],
         "rearWheelDirt": ref("Model/Render/SwingArm/RearWheel/RearWheelDirt"),
         "riderPosition": ref("Model/Render/Body/RiderPosition"),
         "leftHandPosition": ref("Model/Render/Body/Handle/LeftHandPosition"),
         "rightHandPosition": ref("Model/Render/Body/Handle/RightHandPosition"),
         "audioListener": ref("Model/Listener"),
         "backfires": [ref("Model/Render/Body/Muffler/Flame1"), ref("Model/Render/Body/Muffler/Flame2")],
         "frontRearTireSkid": ref("Model/FrontRearTireSkid"),
         "roadSkidDust": ref("Model/Render/RoadSkidDust"),
         "roadNormalDirtDust": ref("Model/Render/RoadNormalDirtDust"),
         "roadDirtDust": ref("Model/Render/RoadDirtDust"),
         "roadGrassDust": ref("Model/Render/RoadGrassDust"),
         "shadow": ref("Model/Render/Shadow")},
        # Small parts show only near the race camera (and not at the low graphics levels).
        {"type": "DistanceLOD", "datas": [
            {"distance": 45, "renderers": [{"ref": "Model/Render/" + path, "component": "MeshRenderer"} for path in (
                "FrontFork/FrontWheel/FrontDisc", "SwingArm/RearWheel/RearDisc", "SwingArm/Chain",
                "Body/Handle/Mirrors", "Body/Handle/Grips", "Body/Footpegs", "Body/Header", "Body/Muffler/Tip")]},
            {"distance": 100000, "renderers": []}]},
        {"type": "Rigidbody", "mass": 300, "drag": 0, "angularDrag": 0.05, "useGravity": True,
         "collisionDetectionMode": 3, "solverIterations": 6},
        {"type": "BoxCollider", "enabled": False, "center": list(body_center), "size": [0.46, 0.62, 1.9]},
    ], children=[
        empty("Bottom", (0, 0, 0.7)),
        empty("Front", (0, 0.55, 1.62)),
        empty("FrontWheelCenter", (0, r, WHEEL_BASE)),
        empty("FrontWheelBottom", (0, 0, WHEEL_BASE)),
        empty("RearWheelCenter", (0, r, 0)),
        empty("RearWheelBottom", (0, 0, 0)),
        empty("BodyBoxColiderCenter", body_center),
        empty("Listener", (0, 0.8, 0.6)),
        empty("FrontRearTireSkid", active=False, components=[
            {"type": "FrontRearTireSkidController", "frontTireBrakeSkid": ref("Model/FrontRearTireSkid/Front"),
             "rearTireBrakeSkid": ref("Model/FrontRearTireSkid/Rear")}],
            children=[empty("Front", components=[{"type": "TireSkidController"}]),
                      empty("Rear", components=[{"type": "TireSkidController"}])]),
        render,
    ])
    model["layer"] = 9

    controller = {
        "type": "MotorbikeController",
        "modelOriginal": ref("Model"),
        "bodyHeight": 1.0,
        "frontWheelPosition": [0, 0, WHEEL_BASE],
        "rearWheelPosition": [0, 0, 0],
        "wheelBase": WHEEL_BASE,
        "leftBankSensorPosition": [-0.35, 0.3, 0.7],
        "rightBankSensorPosition": [0.35, 0.3, 0.7],
        "speedToFrontWheelRotateAngle": wheel_spin,
        "speedToRearWheelRotateAngle": wheel_spin,
        "riderPosition": {"BIP_SPINE1": [0, 0, 0], "BIP_SPINE2": [0, 0, 0],
                          "BIP_L_UPPERARM": [0, 0, 0], "BIP_L_FOREARM": [0, 0, 0],
                          "BIP_R_UPPERARM": [0, 0, 0], "BIP_R_FOREARM": [0, 0, 0],
                          "BIP_L_THIGH": [0, 0, 0], "BIP_L_CALF": [0, 0, 0],
                          "BIP_R_THIGH": [0, 0, 0], "BIP_R_CALF": [0, 0, 0],
                          # At a standstill the right knee bends a little more over the brake pedal.
                          "BIP_STOP_R_THIGH": [0, 0, -6], "BIP_STOP_R_CALF": [0, 0, 10]},
        "groundLayerMask": ["Road Normal", "Road Normal Dirt", "Road Curb", "Road Dirt", "Road Grass"],
        "forwardLayerMask": ["Road Limit", "Finish Line", "Booster Stop", "Tutorial Marker"],
        "checkLayerMask": ["Road Limit", "Motorbike"],
        "limitLayerMask": ["Road Limit"],
        "gravityToAngle": 40,
        "speed": {"top": b.tuning.get("top", 280)},
        "torque": b.tuning.get("torque", 48),
        "torqueResistance": b.tuning.get("torqueResistance", 12),
        "brakeTorque": b.tuning.get("brakeTorque", 105),
        "brakeTorqueResistance": 20,
        # Above the least rolling resistance, so the bike can creep backward.
        "reverseTorque": 12,
        "handle": {"fade": 3, "maxAngle": 45, "showMaxAngle": 22},
        "lean": {"fade": 4, "maxAngle": 60, "limitAngleRatio": 0.015, "tireHeightOffset": 0.045},
        "curveResistance": b.tuning.get("curveResistance", 700),
        "CVT": b.tuning.get("CVT", False),
        "changeGearSpeedRatios": [0, 0.17, 0.33, 0.5, 0.67, 0.83],
        "idleRPMRatio": 0.1,
        "idleRPMRatioElse": 0.9,
        "begin2ToNGearRPMRatio": 0.75,
        "begin2ToNGearRPMRatioElse": 0.25,
        "engineAudio1": {"ID": "Engine Idle"},
        "engineAudio2": {"ID": "Engine Ground"},
        # The idle loop fades out as the revs climb; the running loop's pitch follows them.
        "engineCrossAudioVolumeGraph": curve([(0, 1), (0.12, 0.85), (0.3, 0.15), (0.45, 0)]),
        "enginePitchGraph": curve([(0, 0.08), (0.5, 0.42), (1.0, 0.82), (1.1, 0.9)]),
        "gearUpAudio": {"ID": "Gear Up"},
        "gearDownAudio": {"ID": "Gear Down"},
        "tireBrakeSkidAudio": {"ID": "Tire Brake Skid"},
        "tireCurveSkidAudio": {"ID": "Tire Curve Skid"},
        "resultBoard": {"motorbike": ref(".")},
    }
    components = [controller]
    if b.record:
        controller["data"] = ref(".")
        components.append(catalogue_record(b))
    return {"template": {"name": b.name, "components": components, "children": [model]}}


# The screens divide a catalogue curve by this (the shop's SHOW_CURVE_DIV):
# the catalogue holds the cornering resistance itself, the bars its tenth.
SHOW_CURVE_DIV = 10
# The brake bars' scale: the rating is the brake torque at this share, so the
# strongest bike, fully upgraded on its best tires, stays inside the bar.
BRAKE_RATING = 0.45


def card_icon(name):
    """The sprite of the bike's carousel card (drawn by make_ui_atlas.py)."""
    return "Card - " + name


def catalogue_record(b):
    """The shop's record of the bike: names, prices, ratings in the units the
    bars show (km/h, torque, cornering resistance in tenths of the shown
    handling, the brake rating) and upgrade costs."""
    rec = dict(b.record)
    t = b.tuning
    cost = rec.pop("upgradeCoin")
    record = {"type": "MotorbikeData", "name": b.name, "itemTemplate": ref("."), "model": ref("Model"),
              "preshotSpriteName": b.name, "icon": {"asset": "UI/Sprites/" + card_icon(b.name)},
              "speed": t["top"], "torque": t["torque"],
              "curve": t["curveResistance"], "brake": round(t["brakeTorque"] * BRAKE_RATING),
              # Each level costs more pieces every third level and more coins every level.
              "upgradeRequireds": [{"piece": 1 + i // 3, "coin": int(round(cost * (1 + 0.35 * i), -1))}
                                   for i in range(15)]}
    record.update(rec)
    return record


# Motorbike types of the catalogue record.
SCOOTER, TOURING, SUPER_SPORT, SPORT, DUAL_SPORT = 1, 2, 5, 6, 7


def record(ID, class_, company, year, model, colour, type_, engine, size, oils, tires, level, coin, upgrade_coin,
           gains, star_rate, **extra):
    """A catalogue record: oils and tires list the usable IDs, the first of
    each being what a bought bike comes with; gains are the rating added per
    upgrade level (speed, torque, curve, brake), the curve's in shown handling
    (the record holds it in tenths, as its curve)."""
    rec = {"ID": ID, "class_": class_, "companyName": company, "year": year, "modelName": model,
           "colorName": colour, "motorbikeType": type_, "engineType": engine, "engineSize": size,
           "defaultEngineOilID": oils[0], "usableEngineOilIDs": sorted(oils),
           "defaultTireID": tires[0], "usableTireIDs": sorted(tires),
           "frontTireType": "%d/70 R17" % (100 + 10 * ID), "rearTireType": "%d/60 R17" % (140 + 10 * ID),
           "level": level, "coin": coin, "upgradeCoin": upgrade_coin, "starRate": star_rate,
           "upgradeSpeed": gains[0], "upgradeTorque": gains[1], "upgradeCurve": round(gains[2] * SHOW_CURVE_DIV, 2),
           "upgradeBrake": gains[3],
           "contents1": "%s %dcc" % (engine, size), "contents2": "Class %s" % class_}
    rec.update(extra)
    return rec


BIKES = [
    # The riding code's test bike: no catalogue record.
    Bike("Motorbike_01"),
    Bike("Motorbike_02", "naked", paint=[0.92, 0.72, 0.08],
         tuning={"top": 150, "torque": 30, "torqueResistance": 9, "brakeTorque": 80, "curveResistance": 560},
         record=record(0, "C", "Kestrel", 2016, "Street 250", "Yellow", SPORT, "Single", 250, [0, 1], [0, 1],
                       1, 0, 600, (2, 0.6, 0.6, 1.0), 1, free=True)),
    Bike("Motorbike_03", "scooter", wheel_radius=0.24, paint=[0.45, 0.8, 0.68], trim=[0.35, 0.22, 0.14],
         tuning={"top": 130, "torque": 28, "torqueResistance": 9, "brakeTorque": 75, "curveResistance": 600,
                 "CVT": True},
         record=record(1, "C", "Rondo", 2017, "Scoot 150", "Mint", SCOOTER, "Single CVT", 150, [0], [0],
                       2, 6000, 600, (1.5, 0.5, 0.6, 0.9), 1, advertise=True)),
    Bike("Motorbike_04", "dual", wheel_radius=0.34, paint=[0.95, 0.42, 0.05], frame=[0.2, 0.2, 0.22],
         tuning={"top": 185, "torque": 36, "torqueResistance": 10, "brakeTorque": 88, "curveResistance": 610},
         record=record(2, "B", "Kestrel", 2018, "Trail 450", "Orange", DUAL_SPORT, "Single", 450, [1, 0, 2],
                       [2, 0], 5, 25000, 900, (2.5, 0.7, 0.65, 1.1), 2)),
    Bike("Motorbike_05", "touring", paint=[0.1, 0.25, 0.6], trim=[0.12, 0.12, 0.13],
         tuning={"top": 225, "torque": 42, "torqueResistance": 11, "brakeTorque": 95, "curveResistance": 650},
         record=record(3, "A", "Vento", 2016, "Tour 800", "Blue", TOURING, "Parallel twin", 800, [2, 1, 3],
                       [3, 1], 10, 60000, 1400, (3, 0.8, 0.65, 1.1), 3)),
    Bike("Motorbike_06", "sport",
         tuning={"top": 275, "torque": 48, "torqueResistance": 12, "brakeTorque": 105, "curveResistance": 700},
         record=record(4, "S", "Vento", 2017, "RR 1000", "Red", SUPER_SPORT, "Inline four", 1000, [3, 2, 4],
                       [4, 1, 3], 15, 120000, 2200, (3.5, 0.9, 0.7, 1.2), 4, oil=600, hitProduct=True)),
    Bike("Motorbike_07", "superbike", paint=[0.08, 0.55, 0.25], frame=[0.1, 0.1, 0.11],
         tuning={"top": 310, "torque": 56, "torqueResistance": 13, "brakeTorque": 115, "curveResistance": 760},
         record=record(5, "SS", "Orca", 2019, "GT-X 1300", "Green", SUPER_SPORT, "Inline four", 1300, [4, 3],
                       [5, 4], 20, 250000, 3200, (4, 1.0, 0.7, 1.2), 5, oil=1200, newProduct=True)),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    for b in BIKES:
        parts = meshes(b)
        far = mk.far_detail(lambda: meshes(b))
        for name, mesh in parts.items():
            mk.write(content, mesh_path(b, name), mesh, far=far.get(name), far_from=mk.FAR_FROM)
        path = os.path.join(content, "Prefab", "Motorbike", b.name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(template(b, set(parts)), f, indent=1)
            f.write("\n")
        print("wrote %d meshes and %s" % (len(parts), path))


if __name__ == "__main__":
    main()
