#!/usr/bin/env python3
"""Writes the sport motorbike "Motorbike_01": its meshes (content/Meshes/
Motorbike_01/) and its template (content/Prefab/Motorbike/Motorbike_01.json)
with the driving model's tuning, the model's reference set and its sounds.

The model's root is the rear tyre's ground contact; z points forward, y up.
Everything is computed, nothing is random, so every run writes the same files.

Usage: tools/make_motorbike.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

import meshkit as mk

NAME = "Motorbike_01"
WHEEL_BASE = 1.40
WHEEL_RADIUS = 0.31
HEAD = (0.0, 0.97, 1.13)  # top of the steering head
RAKE = math.degrees(math.atan2(1.40 - HEAD[2], HEAD[1] - WHEEL_RADIUS))  # fork tilt from vertical
FORK_LENGTH = math.hypot(HEAD[1] - WHEEL_RADIUS, 1.40 - HEAD[2])
SWING_PIVOT = (0.0, 0.40, 0.56)

RED = [0.78, 0.08, 0.07]
DARK = [0.08, 0.08, 0.09]
GREY = [0.32, 0.33, 0.35]
SILVER = [0.72, 0.73, 0.75]
CHROME = [0.86, 0.86, 0.84]
WHITE = [0.93, 0.93, 0.9]


def mesh_path(part):
    return "Meshes/%s/%s" % (NAME, part)


def renderer(color, lit=True, alpha=1.0, enabled=True):
    r = {"type": "MeshRenderer", "material": {"color": color + [alpha], "lit": lit}}
    if not enabled:
        r["enabled"] = False
    return r


def part(name, mesh, color, position=(0, 0, 0), rotation=(0, 0, 0), lit=True, alpha=1.0, children=None, extra=None,
         enabled=True):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "meshPath": mesh_path(mesh)}, renderer(color, lit, alpha, enabled)]}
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

def meshes():
    m = {}
    # Wheels: tyre, rim with five spokes, brake disc; built about their own centre.
    m["RearTire"] = mk.torus((0, 0, 0), WHEEL_RADIUS - 0.078, 0.078, 32, 10)
    m["FrontTire"] = mk.torus((0, 0, 0), WHEEL_RADIUS - 0.066, 0.066, 32, 10)
    m["RearWheelDirt"] = mk.torus((0, 0, 0), WHEEL_RADIUS - 0.078, 0.081, 32, 10)
    m["FrontWheelDirt"] = mk.torus((0, 0, 0), WHEEL_RADIUS - 0.066, 0.069, 32, 10)
    for wheel, width in (("Rear", 0.15), ("Front", 0.11)):
        rim = mk.cylinder((0, 0, 0), 0.235, width, "x", 28, caps=False)
        rim.merge(mk.cylinder((0, 0, 0), 0.05, width + 0.04, "x", 12))
        for k in range(5):
            a = 2 * math.pi * k / 5
            spoke = mk.box((0, 0.13, 0), (0.035, 0.2, 0.03))
            c, s = math.cos(a), math.sin(a)
            spoke = spoke.transformed(lambda p: (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c),
                                      lambda n: (n[0], n[1] * c - n[2] * s, n[1] * s + n[2] * c))
            rim.merge(spoke)
        m[wheel + "Rim"] = rim
    m["FrontDisc"] = mk.cylinder((0.075, 0, 0), 0.16, 0.012, "x", 24).merge(mk.cylinder((-0.075, 0, 0), 0.16, 0.012, "x", 24))
    m["RearDisc"] = mk.cylinder((-0.085, 0, 0), 0.12, 0.01, "x", 24)

    # Fork: two tubes along its own y, from the axle (y = -FORK_LENGTH) to above the head.
    fork = mk.Mesh()
    for x in (-0.095, 0.095):
        fork.merge(mk.cylinder((x, -FORK_LENGTH / 2 + 0.08, 0), 0.03, FORK_LENGTH + 0.12, "y", 12))
        fork.merge(mk.cylinder((x, -FORK_LENGTH + 0.18, 0), 0.042, 0.34, "y", 12))
    fork.merge(mk.box((0, 0.02, 0), (0.26, 0.05, 0.09)))   # top yoke
    fork.merge(mk.box((0, -0.16, 0), (0.26, 0.05, 0.1)))   # bottom yoke
    m["Fork"] = fork
    fender = mk.Mesh()
    arc = [math.radians(a) for a in range(5, 135, 20)]
    r = WHEEL_RADIUS + 0.035
    for a0, a1 in zip(arc, arc[1:]):
        fender.merge(mk.beam((0, r * math.sin(a0), r * math.cos(a0)), (0, r * math.sin(a1), r * math.cos(a1)), 0.15, 0.012))
    m["FrontFender"] = fender

    # Handlebar along x, with grips; built about the head.
    bar = mk.cylinder((0, 0.05, -0.02), 0.016, 0.62, "x", 10)
    bar.merge(mk.box((0, 0.02, 0), (0.1, 0.05, 0.06)))
    m["Handlebar"] = bar
    m["Grips"] = mk.cylinder((-0.3, 0.05, -0.02), 0.022, 0.11, "x", 10).merge(
        mk.cylinder((0.3, 0.05, -0.02), 0.022, 0.11, "x", 10))
    m["Mirrors"] = mk.box((-0.21, 0.15, 0.06), (0.1, 0.045, 0.02)).merge(mk.box((0.21, 0.15, 0.06), (0.1, 0.045, 0.02))) \
        .merge(mk.box((-0.19, 0.11, 0.05), (0.012, 0.08, 0.012))).merge(mk.box((0.19, 0.11, 0.05), (0.012, 0.08, 0.012)))

    # Swing arm from its pivot back to the rear axle (built about the pivot).
    arm = mk.Mesh()
    back = (0.0, WHEEL_RADIUS - SWING_PIVOT[1], -SWING_PIVOT[2])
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
    m["Tank"] = mk.loft([mk.rounded_section(z, hw, bot, top, 14, 0.7) for z, hw, bot, top in
                         ((0.62, 0.15, 0.8, 0.9), (0.78, 0.21, 0.78, 1.02), (0.95, 0.21, 0.78, 1.05),
                          (1.07, 0.16, 0.84, 1.01))])
    m["Seat"] = mk.loft([mk.rounded_section(z, hw, bot, top, 12, 0.55) for z, hw, bot, top in
                         ((0.18, 0.1, 0.85, 0.92), (0.32, 0.14, 0.8, 0.9), (0.5, 0.15, 0.78, 0.88),
                          (0.63, 0.13, 0.8, 0.87))])
    m["Tail"] = mk.loft([mk.rounded_section(z, hw, bot, top, 12, 0.6) for z, hw, bot, top in
                         ((-0.18, 0.05, 0.86, 0.93), (-0.05, 0.1, 0.79, 0.93), (0.2, 0.15, 0.7, 0.86),
                          (0.45, 0.16, 0.66, 0.8))])
    m["Fairing"] = mk.loft([mk.rounded_section(z, hw, bot, top, 14, 0.65) for z, hw, bot, top in
                            ((1.0, 0.25, 0.42, 1.02), (1.18, 0.26, 0.5, 1.06), (1.34, 0.22, 0.62, 1.08),
                             (1.48, 0.15, 0.76, 1.06), (1.57, 0.06, 0.86, 1.0))])
    m["Belly"] = mk.loft([mk.rounded_section(z, hw, bot, top, 12, 0.6) for z, hw, bot, top in
                          ((0.55, 0.17, 0.2, 0.34), (0.8, 0.2, 0.18, 0.32), (1.02, 0.2, 0.26, 0.44))])
    m["Windscreen"] = mk.beam((0, 1.04, 1.44), (0, 1.19, 1.22), 0.3, 0.012)
    m["Headlight"] = mk.ellipsoid((0.07, 0.92, 1.52), (0.05, 0.035, 0.04), 12, 8).merge(
        mk.ellipsoid((-0.07, 0.92, 1.52), (0.05, 0.035, 0.04), 12, 8))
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


def template():
    rake = -RAKE  # the fork's y axis leans back along the steering axis
    wheel_spin = round(360 / (2 * math.pi * WHEEL_RADIUS), 3)  # degrees per metre

    front_wheel = empty("FrontWheel", (0, -FORK_LENGTH, 0), (RAKE, 0, 0), children=[
        part("FrontTire", "FrontTire", DARK),
        part("FrontRim", "FrontRim", SILVER),
        part("FrontDisc", "FrontDisc", GREY),
        part("FrontWheelDirt", "FrontWheelDirt", [0, 0, 0], alpha=0.0),
    ])
    fork = empty("FrontFork", (0, HEAD[1], HEAD[2]), (rake, 0, 0), components=[helper((0, HEAD[1], HEAD[2]), (rake, 0, 0))],
                 children=[part("ForkTubes", "Fork", SILVER), part("FrontFender", "FrontFender", RED, (0, -FORK_LENGTH, 0),
                                                                    (RAKE, 0, 0)), front_wheel])
    handle = empty("Handle", (0, HEAD[1] + 0.03, HEAD[2] - 0.01), (rake, 0, 0),
                   components=[helper((0, HEAD[1] + 0.03, HEAD[2] - 0.01), (rake, 0, 0))],
                   children=[part("Handlebar", "Handlebar", GREY), part("Grips", "Grips", DARK),
                             part("Mirrors", "Mirrors", DARK),
                             empty("LeftHandPosition", (-0.3, 0.05, -0.02)),
                             empty("RightHandPosition", (0.3, 0.05, -0.02))])
    flames = [part("Flame%d" % (i + 1), "Flame", [1.0, 0.55, 0.12], (0, 0, -0.47), (0, 0, 72 * i), lit=False, alpha=0.9,
                   extra=[{"type": "BackfireController"}]) for i in range(2)]
    muffler = empty("Muffler", (0.17, 0.46, 0.26), (-8, 0, 0), children=[
        part("Pipe", "Muffler", CHROME), part("Tip", "MufflerTip", DARK)] + flames)
    tail_light = empty("TailLight", (0, 0.86, -0.19), children=[
        part("BrakeLightOff", "TailLamp", [0.35, 0.04, 0.04], extra=[{"type": "BrakeLightController"}]),
        part("BrakeLightOn", "TailLampLit", [1.0, 0.12, 0.1], lit=False, enabled=False,
             extra=[{"type": "BrakeLightController"}]),
    ])
    body = empty("Body", components=[helper((0, 0, 0))], children=[
        part("Frame", "Frame", GREY), part("Engine", "Engine", GREY), part("Radiator", "Radiator", DARK),
        part("Tank", "Tank", RED), part("Seat", "Seat", DARK), part("Tail", "Tail", RED),
        part("Fairing", "Fairing", RED), part("Belly", "Belly", DARK),
        part("Windscreen", "Windscreen", [0.35, 0.4, 0.45], alpha=0.6),
        part("Headlight", "Headlight", [1.0, 0.97, 0.8], lit=False),
        part("NumberBoard", "NumberBoard", WHITE), part("Footpegs", "Footpegs", DARK),
        part("Header", "Header", CHROME), muffler, tail_light, handle,
        empty("RiderPosition", (0, 0.88, 0.45)),
    ])
    swing = empty("SwingArm", SWING_PIVOT, components=[helper(SWING_PIVOT)], children=[
        part("Arm", "SwingArm", GREY), part("Chain", "Chain", DARK),
        empty("RearWheel", (0, WHEEL_RADIUS - SWING_PIVOT[1], -SWING_PIVOT[2]), children=[
            part("RearTire", "RearTire", DARK), part("RearRim", "RearRim", SILVER),
            part("RearDisc", "RearDisc", GREY),
            part("RearWheelDirt", "RearWheelDirt", [0, 0, 0], alpha=0.0)])])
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
              "components": [{"type": "MeshFilter", "meshPath": mesh_path("Shadow")},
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
        {"type": "Rigidbody", "mass": 300, "drag": 0, "angularDrag": 0.05, "useGravity": True,
         "collisionDetectionMode": 3, "solverIterations": 6},
        {"type": "BoxCollider", "enabled": False, "center": list(body_center), "size": [0.46, 0.62, 1.9]},
    ], children=[
        empty("Bottom", (0, 0, 0.7)),
        empty("Front", (0, 0.55, 1.62)),
        empty("FrontWheelCenter", (0, WHEEL_RADIUS, WHEEL_BASE)),
        empty("FrontWheelBottom", (0, 0, WHEEL_BASE)),
        empty("RearWheelCenter", (0, WHEEL_RADIUS, 0)),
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
        "speed": {"top": 280},
        "torque": 48,
        "torqueResistance": 12,
        "brakeTorque": 105,
        "brakeTorqueResistance": 20,
        # Above the least rolling resistance, so the bike can creep backward.
        "reverseTorque": 12,
        "handle": {"fade": 3, "maxAngle": 45, "showMaxAngle": 22},
        "lean": {"fade": 4, "maxAngle": 60, "limitAngleRatio": 0.015, "tireHeightOffset": 0.045},
        "curveResistance": 700,
        "CVT": False,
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
    return {"template": {"name": NAME, "components": [controller], "children": [model]}}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    parts = meshes()
    for name, mesh in parts.items():
        mk.write(content, mesh_path(name), mesh)
    path = os.path.join(content, "Prefab", "Motorbike", NAME + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print("wrote %d meshes and %s" % (len(parts), path))


if __name__ == "__main__":
    main()
