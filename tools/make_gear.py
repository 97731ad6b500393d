#!/usr/bin/env python3
"""Writes the rider's side of the catalogue and the parts a motorbike wears:
three riders, four suits, four helmets, five engine oils and six sets of
tires. Each item is a template under content/Prefab/Catalogue/ carrying its
catalogue record (RiderData, SuitData, HelmetData, PerformanceData) and the
model the shop shows; its meshes go to content/Meshes/Gear/ and the shared
materials that suits and tires hand on go to content/Materials/Gear/.

A rider template holds its body under "Model": the "Suit" renderer, whose
material a suit replaces, and "HelmetPosition", where a helmet is mounted.
The rider sits as on the bike: hips at the origin, leaning forward toward +z.

Everything is computed, nothing is random, so every run writes the same files.

Usage: tools/make_gear.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

import meshkit as mk

MESHES = "Meshes/Gear"
MATERIALS = "Materials/Gear"
PREFABS = "Prefab/Catalogue"

DARK = [0.08, 0.08, 0.09]
VISOR = [0.12, 0.14, 0.18]
CHROME = [0.86, 0.86, 0.84]
SKIN = [0.86, 0.66, 0.52]


def ref(path):
    return {"ref": path}


def mesh_node(name, mesh, color=None, material=None, position=(0, 0, 0), rotation=(0, 0, 0), alpha=1.0,
              children=None):
    r = {"type": "MeshRenderer"}
    if material:
        r["sharedMaterial"] = {"asset": "%s/%s" % (MATERIALS, material)}
    else:
        r["material"] = {"color": color + [alpha], "lit": True}
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "meshPath": "%s/%s" % (MESHES, mesh)}, r]}
    if children:
        node["children"] = children
    return node


def record(kind, ID, name, class_="", **fields):
    rec = {"type": kind, "ID": ID, "name": name, "class_": class_, "itemTemplate": ref("."), "model": ref("."),
           "preshotSpriteName": name}
    rec.update(fields)
    return rec


# ------------------------------------------------------------------ riders

def limb(p0, p1, r0, r1, sides=10):
    """A tapered tube from p0 to p1 with round ends."""
    d = mk.sub(p1, p0)
    n = mk.norm(d)
    # Two axes across the limb.
    a = mk.norm(mk.cross(n, (1, 0, 0) if abs(n[0]) < 0.9 else (0, 1, 0)))
    b = mk.cross(n, a)
    rings = []
    for t, r in ((0.0, r0), (1.0, r1)):
        c = mk.add(p0, mk.mul(d, t))
        ring = []
        for i in range(sides):
            ang = 2 * math.pi * i / sides
            ring.append(mk.add(c, mk.add(mk.mul(a, math.cos(ang) * r), mk.mul(b, math.sin(ang) * r))))
        rings.append(ring)
    m = mk.loft(rings, caps=False)
    m.merge(mk.ellipsoid(p0, (r0, r0, r0), 10, 6))
    m.merge(mk.ellipsoid(p1, (r1, r1, r1), 10, 6))
    return m


def rider_suit(width, height):
    """The riding body (torso, arms to the grips, legs to the pegs, boots and
    gloves) scaled by the rider's build."""
    w, h = width, height

    def P(x, y, z):
        return (x * w, y * h, z)

    m = mk.loft([mk.rounded_section(z, hw * w, y0 * h, y1 * h, 12, 0.75) for z, hw, y0, y1 in
                 ((-0.06, 0.16, 0.0, 0.2), (0.06, 0.18, 0.12, 0.4), (0.18, 0.19, 0.28, 0.54),
                  (0.26, 0.17, 0.4, 0.6))])  # torso, leaning forward
    m.merge(limb(P(0, 0.55, 0.27), P(0, 0.6, 0.3), 0.05, 0.05))  # neck
    for s in (-1, 1):
        shoulder, elbow, hand = P(0.18 * s, 0.52, 0.24), P(0.24 * s, 0.36, 0.42), P(0.3 * s, 0.28, 0.62)
        m.merge(limb(shoulder, elbow, 0.055, 0.045))
        m.merge(limb(elbow, hand, 0.045, 0.038))
        m.merge(mk.ellipsoid(hand, (0.04, 0.035, 0.05), 10, 6))  # glove
        hip, knee, ankle = P(0.11 * s, 0.02, 0.0), P(0.2 * s, 0.12, 0.3), P(0.19 * s, -0.4, 0.05)
        m.merge(limb(hip, knee, 0.08, 0.06))
        m.merge(limb(knee, ankle, 0.055, 0.045))
        m.merge(mk.box(mk.add(ankle, (0, -0.04, 0.06)), (0.09, 0.08, 0.22)))  # boot
    return m


RIDERS = [
    # (name, shown name, build width, build height)
    ("Rider_01", "Alex", 1.0, 1.0),
    ("Rider_02", "Mika", 0.9, 0.96),
    ("Rider_03", "Bruno", 1.12, 1.04),
]


def rider_template(i, name, shown, width, height):
    helmet_at = (0, round(0.68 * height, 3), 0.31)
    model = {"name": "Model", "children": [
        mesh_node("Suit", name + "_Suit", material=SUITS[0][0]),
        {"name": "HelmetPosition", "position": list(helmet_at)},
    ]}
    rec = record("RiderData", i, name, modelName=shown, level=1 + 4 * i, coin=0 if i == 0 else 4000 * i * i,
                 free=i == 0, contents1="Build %.2f" % width)
    # The rider the game makes of the record is the riding rider (controller,
    # model, ragdoll) of tools/make_rider.py; this template is the shop's look.
    rec["itemTemplate"] = {"asset": "Prefab/Rider/" + name}
    return {"template": {"name": name, "components": [rec], "children": [model]}}


# ------------------------------------------------------------------- suits

SUITS = [
    # (name, colour name, colour, price, level)
    ("Suit_01", "Racing Red", [0.75, 0.1, 0.08], 0, 1),
    # Within a new player's reach after the first races (300 coins to start, at least 50 a race).
    ("Suit_02", "Ocean Blue", [0.1, 0.3, 0.75], 400, 1),
    ("Suit_03", "Night Black", [0.1, 0.1, 0.11], 6000, 8),
    ("Suit_04", "Volt Yellow", [0.9, 0.8, 0.1], 12000, 14),
]


def suit_template(i, name, colour_name, colour, price, level):
    rec = record("SuitData", i, name, modelName="Leathers", colorName=colour_name, coin=price, level=level,
                 free=price == 0)
    node = mesh_node(name, RIDERS[0][0] + "_Suit", material=name)
    node["components"].insert(0, rec)
    return {"template": node}


# ----------------------------------------------------------------- helmets

def helmet_meshes(style):
    """Shell, visor and the style's extra part, about the head's centre."""
    shell = mk.ellipsoid((0, 0.02, 0), (0.13, 0.14, 0.15), 18, 12)
    shell.merge(mk.box((0, -0.09, 0.1), (0.2, 0.05, 0.08)))  # chin bar
    visor = mk.ellipsoid((0, 0.02, 0.085), (0.115, 0.05, 0.075), 16, 8)
    extra = None
    if style == "race":
        extra = mk.beam((0, 0.09, -0.12), (0, 0.12, -0.2), 0.16, 0.02)  # spoiler
    elif style == "cross":
        extra = mk.beam((0, 0.13, 0.1), (0, 0.12, 0.26), 0.2, 0.015)  # peak
        extra.merge(mk.box((0, -0.1, 0.16), (0.12, 0.06, 0.1)))  # long chin guard
    elif style == "droid":
        # A glowing band around the crown: the tyre ring turned to lie flat.
        band = mk.torus((0, 0, 0), 0.128, 0.012, 28, 8)
        flat = lambda p: (p[1], p[0], p[2])
        extra = band.transformed(flat, flat).moved((0, 0.06, 0))
    return shell, visor, extra


HELMETS = [
    # (name, model name, style, shell colour, extra colour, price, level)
    ("Helmet_01", "Arrow", "race", [0.92, 0.92, 0.9], [0.75, 0.1, 0.08], 0, 1),
    # As the second suit: a first purchase within the first few races.
    ("Helmet_02", "Storm", "race", [0.1, 0.3, 0.75], [0.93, 0.93, 0.9], 350, 1),
    ("Helmet_03", "Summit", "cross", [0.95, 0.45, 0.05], DARK, 7000, 9),
    ("Helmet_04", "Droid", "droid", CHROME, [0.2, 0.8, 0.9], 15000, 16),
]


def helmet_template(i, name, model_name, style, shell_colour, extra_colour, price, level, have_extra):
    children = [mesh_node("Visor", name + "_Visor", VISOR, alpha=0.85)]
    if have_extra:
        children.append(mesh_node("Trim", name + "_Trim", extra_colour))
    node = mesh_node(name, name + "_Shell", shell_colour, children=children)
    node["components"].insert(0, record("HelmetData", i, name, modelName=model_name, coin=price, level=level,
                                        free=price == 0, platform=100))
    return {"template": node}


# ------------------------------------------------------ engine oils, tires

def bottle():
    m = mk.cylinder((0, 0.1, 0), 0.06, 0.2, "y", 16)
    m.merge(mk.cylinder((0, 0.22, 0), 0.022, 0.04, "y", 10))
    return m


OILS = [
    # (ID, class, company, model, colour, speed, torque, service life in metres, price in coins;
    # the engine-oil list sells it for a hundredth of that in oil)
    (0, "C", "Kestrel", "Basic 10W-40", [0.75, 0.6, 0.15], 0, 0, 100000, 300),
    (1, "B", "Kestrel", "Semi 10W-40", [0.2, 0.5, 0.25], 2, 0.5, 120000, 800),
    (2, "A", "Vento", "Synth 5W-40", [0.15, 0.3, 0.7], 4, 1.0, 150000, 1800),
    (3, "S", "Vento", "Race 5W-30", [0.75, 0.12, 0.1], 6, 1.5, 170000, 3500),
    (4, "SS", "Orca", "Pro 0W-30", [0.1, 0.1, 0.11], 8, 2.0, 200000, 6000),
]

TIRES = [
    # (ID, class, model, rubber tint, speed, torque, curve, brake, service life in metres, price)
    (0, "C", "Street", [0.07, 0.07, 0.075], 0, 0, 0, 0, 120000, 400),
    (1, "B", "Sport", [0.06, 0.065, 0.09], 1, 0, 3, 2, 100000, 1000),
    (2, "B", "Trail", [0.16, 0.13, 0.1], 0, 0.5, 2, 3, 140000, 900),
    (3, "A", "Touring", [0.13, 0.13, 0.14], 2, 0, 4, 3, 160000, 2000),
    (4, "S", "Race", [0.1, 0.05, 0.05], 3, 0, 6, 4, 90000, 4000),
    (5, "SS", "Slick", [0.03, 0.03, 0.035], 4, 0, 8, 5, 80000, 7000),
]


def oil_template(ID, class_, company, model, colour, speed, torque, life, price):
    name = "EngineOil_%02d" % (ID + 1)
    node = mesh_node(name, "Bottle", colour, children=[mesh_node("Cap", "BottleCap", DARK)])
    node["components"].insert(0, record("PerformanceData", ID, name, class_, companyName=company, modelName=model,
                                        speed=speed, torque=torque, mileage=life, coin=price,
                                        oil=max(1, price // 100), level=1 + 4 * ID))
    return {"template": node}


def tire_template(ID, class_, model, tint, speed, torque, curve, brake, life, price):
    name = "Tire_%02d" % (ID + 1)
    node = mesh_node(name, "Tire", material=name)
    node["components"].insert(0, record("PerformanceData", ID, name, class_, companyName="Quorv", modelName=model,
                                        speed=speed, torque=torque, curve=curve, brake=brake, mileage=life,
                                        coin=price, level=1 + 3 * ID))
    return {"template": node}


def material(color):
    return {"data": {"type": "MaterialAsset", "color": color + [1.0], "shader": "Standard"}}


# -------------------------------------------------------------------- main

def write_json(content, path, obj):
    full = os.path.join(content, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    count = 0
    for i, (name, shown, width, height) in enumerate(RIDERS):
        mk.write(content, "%s/%s_Suit" % (MESHES, name), rider_suit(width, height))
        write_json(content, "%s/%s" % (PREFABS, name), rider_template(i, name, shown, width, height))
        count += 1
    for i, suit in enumerate(SUITS):
        write_json(content, "%s/%s" % (MATERIALS, suit[0]), material(suit[2]))
        write_json(content, "%s/%s" % (PREFABS, suit[0]), suit_template(i, *suit))
        count += 1
    for i, (name, model_name, style, shell_colour, extra_colour, price, level) in enumerate(HELMETS):
        shell, visor, extra = helmet_meshes(style)
        # A rider's helmet rides in the race: coarser from afar, as the rider's own pieces.
        far_shell, far_visor, far_extra = mk.far_detail(lambda: helmet_meshes(style))
        mk.write(content, "%s/%s_Shell" % (MESHES, name), shell, far=far_shell, far_from=mk.FAR_FROM)
        mk.write(content, "%s/%s_Visor" % (MESHES, name), visor, far=far_visor, far_from=mk.FAR_FROM)
        if extra:
            mk.write(content, "%s/%s_Trim" % (MESHES, name), extra, far=far_extra, far_from=mk.FAR_FROM)
        write_json(content, "%s/%s" % (PREFABS, name),
                   helmet_template(i, name, model_name, style, shell_colour, extra_colour, price, level, bool(extra)))
        count += 1
    mk.write(content, MESHES + "/Bottle", bottle())
    mk.write(content, MESHES + "/BottleCap", mk.cylinder((0, 0.255, 0), 0.028, 0.03, "y", 12))
    for oil in OILS:
        write_json(content, "%s/EngineOil_%02d" % (PREFABS, oil[0] + 1), oil_template(*oil))
        count += 1
    mk.write(content, MESHES + "/Tire", mk.torus((0, 0, 0), 0.232, 0.078, 32, 10))
    for tire in TIRES:
        write_json(content, "%s/Tire_%02d" % (MATERIALS, tire[0] + 1), material(tire[3]))
        write_json(content, "%s/Tire_%02d" % (PREFABS, tire[0] + 1), tire_template(*tire))
        count += 1
    print("wrote %d catalogue templates under %s" % (count, os.path.join(content, PREFABS)))


if __name__ == "__main__":
    main()
