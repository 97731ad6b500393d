#!/usr/bin/env python3
"""Writes the rider "Rider_01": its meshes (content/Meshes/Rider_01/), its
template with the 31-bone skeleton (content/Prefab/Rider/Rider_01.json, and
Rider_02 and Rider_03 of other builds on the same body), its
clips (content/Anim/Rider/), the captured motions the race pose is mixed
from (content/Prefab/Tool/BipDatas.json), the crash ragdoll
(content/Prefab/Rider/Ragdoll_01.json), suits (content/Materials/Suit_0N)
and helmets (content/Prefab/Rider/Helmet_0N.json).

Poses are given as joint points in the rider's own space (its root is the
bike's seat mark; z forward, y up, x right) and turned into bone-local
poses: every bone points along its own x axis, and its z axis lies along the
rider's right where it can, so turning a bone about z bends it forward or
back. Everything is computed, nothing is random.

Usage: tools/make_rider.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

import meshkit as mk

NAME = "Rider_01"
BONES = [
    "Bip01", "Bip01 Pelvis", "Bip01 Spine", "Bip01 L Thigh", "Bip01 L Calf", "Bip01 L Foot", "Bip01 L Toe0",
    "Bip01 R Thigh", "Bip01 R Calf", "Bip01 R Foot", "Bip01 R Toe0", "Bip01 Spine1", "Bip01 Spine2", "Bip01 Neck",
    "Bip01 Head", "Bip01 L Clavicle", "Bip01 L UpperArm", "Bip01 L Forearm", "Bip01 L Hand", "Bip01 L Finger0",
    "Bip01 L Finger01", "Bip01 L Finger1", "Bip01 L Finger11", "Bip01 R Clavicle", "Bip01 R UpperArm",
    "Bip01 R Forearm", "Bip01 R Hand", "Bip01 R Finger0", "Bip01 R Finger01", "Bip01 R Finger1", "Bip01 R Finger11",
]
PARENT = {
    "Bip01 Pelvis": "Bip01", "Bip01 Spine": "Bip01 Pelvis", "Bip01 L Thigh": "Bip01 Pelvis",
    "Bip01 L Calf": "Bip01 L Thigh", "Bip01 L Foot": "Bip01 L Calf", "Bip01 L Toe0": "Bip01 L Foot",
    "Bip01 R Thigh": "Bip01 Pelvis", "Bip01 R Calf": "Bip01 R Thigh", "Bip01 R Foot": "Bip01 R Calf",
    "Bip01 R Toe0": "Bip01 R Foot", "Bip01 Spine1": "Bip01 Spine", "Bip01 Spine2": "Bip01 Spine1",
    "Bip01 Neck": "Bip01 Spine2", "Bip01 Head": "Bip01 Neck", "Bip01 L Clavicle": "Bip01 Spine2",
    "Bip01 L UpperArm": "Bip01 L Clavicle", "Bip01 L Forearm": "Bip01 L UpperArm", "Bip01 L Hand": "Bip01 L Forearm",
    "Bip01 L Finger0": "Bip01 L Hand", "Bip01 L Finger01": "Bip01 L Finger0", "Bip01 L Finger1": "Bip01 L Hand",
    "Bip01 L Finger11": "Bip01 L Finger1", "Bip01 R Clavicle": "Bip01 Spine2", "Bip01 R UpperArm": "Bip01 R Clavicle",
    "Bip01 R Forearm": "Bip01 R UpperArm", "Bip01 R Hand": "Bip01 R Forearm", "Bip01 R Finger0": "Bip01 R Hand",
    "Bip01 R Finger01": "Bip01 R Finger0", "Bip01 R Finger1": "Bip01 R Hand", "Bip01 R Finger11": "Bip01 R Finger1",
}
THIGH, CALF, UPPER, FORE = 0.44, 0.43, 0.29, 0.28
# The grips and the footpegs of the sport bike, seen from its seat mark.
GRIP = (0.3, 0.17, 0.64)
PEG = (0.22, -0.5, -0.12)
GROUND = -0.88
MOTION_FRAMES = 11

SUIT_COLORS = [[0.1, 0.22, 0.62], [0.72, 0.1, 0.08], [0.1, 0.45, 0.18]]
HELMET_COLORS = [[0.95, 0.95, 0.92], [0.95, 0.72, 0.08]]
LEATHER = [0.08, 0.08, 0.09]
GLOVE = [0.14, 0.14, 0.15]
BOOT = [0.06, 0.06, 0.06]
VISOR = [0.05, 0.06, 0.08]


def path_of(bone):
    chain = [bone]
    while chain[-1] in PARENT:
        chain.append(PARENT[chain[-1]])
    return "/".join(reversed(chain))


# ------------------------------------------------------------------ poses

def rot_z(p, degrees, pivot=(0, 0, 0)):
    """Turns a point about the forward axis through pivot (positive leans right)."""
    a = math.radians(-degrees)
    x, y = p[0] - pivot[0], p[1] - pivot[1]
    return (pivot[0] + x * math.cos(a) - y * math.sin(a), pivot[1] + x * math.sin(a) + y * math.cos(a), p[2])


def knee(hip, foot, upper, lower, hint):
    """The middle joint of a two-bone limb from hip to foot, bent toward hint."""
    d = mk.sub(foot, hip)
    dist = min(mk.length(d), upper + lower - 1e-4)
    n = mk.norm(d)
    a = (upper * upper - lower * lower + dist * dist) / (2 * dist)
    h = math.sqrt(max(upper * upper - a * a, 0.0))
    side = mk.norm(mk.sub(hint, mk.mul(n, mk.dot(hint, n))))
    end = mk.add(hip, mk.mul(n, dist))
    return mk.add(mk.add(hip, mk.mul(n, a)), mk.mul(side, h)), end


def joints(lean=0.0, leg_down=0.0, pitch=48.0, head_yaw=0.0, head_pitch=0.0, hands=None, push=0.0, sit_up=0.0):
    """Joint points of one pose: lean -1..1 (right positive), leg_down 0..1
    (the left foot on the ground), pitch the torso's forward lean in degrees,
    hands None (on the grips) or a pair of points, push 0..1 (both feet
    reaching back to the ground), sit_up 0..1 (the hips lift off the seat)."""
    p = {}
    shift = 0.1 * lean
    pelvis = (shift, 0.06 + 0.08 * sit_up, -0.06)
    p["Bip01"] = (0, 0, 0)
    p["Bip01 Pelvis"] = pelvis
    a = math.radians(pitch)
    up = (0.0, math.cos(a), math.sin(a))
    spine = mk.add(pelvis, (0, 0.06, 0))
    spine1 = mk.add(spine, mk.mul(up, 0.14))
    spine2 = mk.add(spine1, mk.mul(up, 0.16))
    neck = mk.add(spine2, mk.mul(up, 0.16))
    hp = math.radians(head_pitch - pitch * 0.7)
    head = mk.add(neck, (0, 0.08 * math.cos(hp), 0.08 * math.sin(hp) + 0.02))
    tilt = 22 * lean
    for name, q in (("Bip01 Spine", spine), ("Bip01 Spine1", spine1), ("Bip01 Spine2", spine2),
                    ("Bip01 Neck", neck), ("Bip01 Head", head)):
        p[name] = rot_z(q, tilt, pelvis)
    p["Bip01 Head End"] = mk.add(p["Bip01 Head"], mk.mul(mk.norm(mk.sub(p["Bip01 Head"], p["Bip01 Neck"])), 0.2))
    p["Bip01 Head End"] = (p["Bip01 Head End"][0] + 0.15 * math.sin(math.radians(head_yaw)),
                           p["Bip01 Head End"][1], p["Bip01 Head End"][2])
    grips = hands or ((-GRIP[0], GRIP[1], GRIP[2]), GRIP)
    for side, sx in (("L", -1), ("R", 1)):
        clav = rot_z(mk.add(spine2, (0.03 * sx, 0.12 * math.cos(a), 0.12 * math.sin(a))), tilt, pelvis)
        shoulder = rot_z(mk.add(spine2, (0.19 * sx, 0.13 * math.cos(a), 0.13 * math.sin(a))), tilt, pelvis)
        hand = grips[0 if sx < 0 else 1]
        elbow, wrist = knee(shoulder, hand, UPPER, FORE, (0.6 * sx, -0.6, -0.3))
        p["Bip01 %s Clavicle" % side] = clav
        p["Bip01 %s UpperArm" % side] = shoulder
        p["Bip01 %s Forearm" % side] = elbow
        p["Bip01 %s Hand" % side] = wrist
        forward = mk.norm(mk.sub(wrist, elbow))
        p["Bip01 %s Hand End" % side] = mk.add(wrist, mk.mul(forward, 0.09))
        hip = (pelvis[0] + 0.1 * sx, pelvis[1] - 0.02, pelvis[2])
        # The inside knee opens toward the ground in a lean.
        inside = max(0.0, lean * sx)
        foot = (PEG[0] * sx + 0.1 * inside * sx, PEG[1] + 0.06 * inside, PEG[2])
        if side == "L" and leg_down > 0:
            foot = mk.lerp(foot, (-0.36, GROUND + 0.1, 0.12), leg_down)
        if push > 0:
            foot = mk.lerp(foot, (0.3 * sx, GROUND + 0.1, 0.1 - 0.35 * push), 1.0)
        kn, ankle = knee(hip, foot, THIGH, CALF, (0.35 * sx + 0.5 * inside * sx, 0.2, 1.0))
        p["Bip01 %s Thigh" % side] = hip
        p["Bip01 %s Calf" % side] = kn
        p["Bip01 %s Foot" % side] = ankle
        p["Bip01 %s Toe0" % side] = mk.add(ankle, (0, -0.07, 0.13))
        p["Bip01 %s Toe End" % side] = mk.add(ankle, (0, -0.08, 0.22))
        hand_dir = mk.norm(mk.sub(p["Bip01 %s Hand End" % side], wrist))
        p["Bip01 %s Finger0" % side] = mk.add(wrist, mk.add(mk.mul(hand_dir, 0.03), (0, 0.02, 0)))
        p["Bip01 %s Finger01" % side] = mk.add(p["Bip01 %s Finger0" % side], mk.mul(hand_dir, 0.03))
        p["Bip01 %s Finger1" % side] = mk.add(wrist, mk.mul(hand_dir, 0.09))
        p["Bip01 %s Finger11" % side] = mk.add(p["Bip01 %s Finger1" % side], mk.mul(hand_dir, 0.04))
    return p


# Each bone points at this joint (or along this pair of joints).
AIM = {
    "Bip01": None, "Bip01 Pelvis": "Bip01 Spine", "Bip01 Spine": "Bip01 Spine1", "Bip01 Spine1": "Bip01 Spine2",
    "Bip01 Spine2": "Bip01 Neck", "Bip01 Neck": "Bip01 Head", "Bip01 Head": "Bip01 Head End",
}
for _s in "LR":
    AIM.update({
        "Bip01 %s Thigh" % _s: "Bip01 %s Calf" % _s, "Bip01 %s Calf" % _s: "Bip01 %s Foot" % _s,
        "Bip01 %s Foot" % _s: "Bip01 %s Toe0" % _s, "Bip01 %s Toe0" % _s: "Bip01 %s Toe End" % _s,
        "Bip01 %s Clavicle" % _s: "Bip01 %s UpperArm" % _s, "Bip01 %s UpperArm" % _s: "Bip01 %s Forearm" % _s,
        "Bip01 %s Forearm" % _s: "Bip01 %s Hand" % _s, "Bip01 %s Hand" % _s: "Bip01 %s Hand End" % _s,
        "Bip01 %s Finger0" % _s: "Bip01 %s Finger01" % _s, "Bip01 %s Finger01" % _s: "Bip01 %s Hand End" % _s,
        "Bip01 %s Finger1" % _s: "Bip01 %s Finger11" % _s, "Bip01 %s Finger11" % _s: "Bip01 %s Hand End" % _s,
    })


def local_pose(points):
    """Bone-local (position, rotation) of every bone, in bone order."""
    world = {}
    for b in BONES:
        target = AIM[b]
        if target is None:
            world[b] = mk.q_from_axes((1, 0, 0), (0, 1, 0), (0, 0, 1))
            continue
        d = mk.sub(points[target], points[b])
        if mk.length(d) < 1e-6:
            d = (0, 0, 1)
        # z toward the rider's right where it can, so a z turn bends forward or back.
        hint = (1, 0, 0) if abs(mk.norm(d)[0]) < 0.8 else (0, 0, -1)
        world[b] = mk.q_frame(d, hint)
    out = []
    for b in BONES:
        if b in PARENT:
            pq = world[PARENT[b]]
            inv = mk.q_inv(pq)
            pos = mk.q_rot(inv, mk.sub(points[b], points[PARENT[b]]))
            rot = mk.q_norm(mk.q_mul(inv, world[b]))
        else:
            pos, rot = points[b], world[b]
        out.append((pos, rot))
    return out


def rest_lengths():
    """Length of each bone along its x axis in the riding pose (for meshes)."""
    p = joints()
    return {b: mk.length(mk.sub(p[AIM[b]], p[b])) for b in BONES if AIM[b]}


def r4(v):
    return round(v, 4)


def frame_numbers(pose):
    numbers = []
    for pos, rot in pose:
        numbers += [r4(a) for a in pos] + [r4(a) for a in rot]
    return numbers


# ------------------------------------------------------------------ meshes

def limb(length_, r0, r1, segments=12):
    shaft = mk.cylinder((length_ / 2, 0, 0), r0, length_, "x", segments, radius2=r1)
    # From afar the ball at a joint, mostly inside the limbs it joins, would
    # cost twice the shaft: the shaft's caps close the limb instead.
    if mk.detail < 1.0:
        return shaft
    return shaft.merge(mk.ellipsoid((0, 0, 0), (r0 * 1.05, r0 * 1.05, r0 * 1.05), 10, 6))


def meshes():
    L = rest_lengths()
    m = {}
    m["Pelvis"] = mk.ellipsoid((0.04, 0, 0), (0.1, 0.09, 0.17), 16, 10)
    m["Torso"] = mk.ellipsoid((0.12, 0, 0), (0.2, 0.13, 0.2), 18, 12).merge(
        mk.ellipsoid((0.3, 0, 0), (0.12, 0.14, 0.24), 16, 10))
    m["Hump"] = mk.ellipsoid((0.1, -0.1, 0), (0.12, 0.06, 0.1), 12, 8)
    m["Neck"] = limb(L["Bip01 Neck"], 0.055, 0.05)
    m["Thigh"] = limb(L["Bip01 L Thigh"], 0.085, 0.065)
    m["Calf"] = limb(L["Bip01 L Calf"], 0.06, 0.05)
    m["UpperArm"] = limb(L["Bip01 L UpperArm"], 0.055, 0.047)
    m["Forearm"] = limb(L["Bip01 L Forearm"], 0.047, 0.04)
    m["Glove"] = mk.ellipsoid((0.05, 0, 0), (0.065, 0.03, 0.05), 12, 8)
    # From afar a finger is a pixel or two beside the glove, which shows the hand.
    m["Finger"] = mk.Mesh() if mk.detail < 1.0 else limb(0.04, 0.014, 0.012, 8)
    m["Boot"] = mk.box((0.0, 0, 0), (0.14, 0.11, 0.1)).merge(mk.cylinder((-0.1, 0, 0), 0.055, 0.2, "x", 12))
    m["Toe"] = mk.box((0.04, -0.01, 0), (0.1, 0.07, 0.1))
    m["Helmet_01"] = mk.ellipsoid((0, 0, 0), (0.14, 0.15, 0.16), 20, 14)
    m["Helmet_02"] = mk.ellipsoid((0, 0.0, -0.01), (0.14, 0.15, 0.17), 20, 14).merge(
        mk.box((0, 0.1, -0.08), (0.03, 0.05, 0.16)))
    m["Visor"] = mk.ellipsoid((0, 0.01, 0.1), (0.12, 0.05, 0.07), 14, 8)
    return m


def mesh_path(part):
    return "Meshes/%s/%s" % (NAME, part)


def piece(name, mesh, color, position=(0, 0, 0), rotation=(0, 0, 0), material=None):
    r = {"type": "MeshRenderer"}
    if material:
        r["sharedMaterial"] = {"asset": material}
    else:
        r["material"] = {"color": color + [1.0], "lit": True}
    return {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "meshPath": mesh_path(mesh)}, r]}


def skin_of(bone):
    """The mesh pieces that ride on a bone."""
    side = "L" if " L " in bone else ("R" if " R " in bone else "")
    kind = bone.split(" ")[-1]
    if bone == "Bip01 Pelvis":
        return [piece("Hips", "Pelvis", LEATHER, material="Materials/Suit_01")]
    if bone == "Bip01 Spine1":
        return [piece("Suit", "Torso", None, material="Materials/Suit_01"), piece("Hump", "Hump", LEATHER)]
    if bone == "Bip01 Neck":
        return [piece("Collar", "Neck", LEATHER)]
    if kind == "Thigh":
        return [piece(side + " Leg", "Thigh", LEATHER, material="Materials/Suit_01")]
    if kind == "Calf":
        return [piece(side + " Shin", "Calf", LEATHER)]
    if kind == "UpperArm":
        return [piece(side + " Sleeve", "UpperArm", LEATHER, material="Materials/Suit_01")]
    if kind == "Forearm":
        return [piece(side + " Cuff", "Forearm", LEATHER)]
    if kind == "Hand":
        return [piece(side + " Glove", "Glove", GLOVE)]
    if kind in ("Finger01", "Finger11"):
        return [piece(side + " Fingertip " + kind[-2:], "Finger", GLOVE)]
    if kind == "Foot":
        return [piece(side + " Boot", "Boot", BOOT, (0.05, 0, 0))]
    if kind == "Toe0":
        return [piece(side + " Toe Cap", "Toe", BOOT)]
    return []


def helmet(index):
    n = index + 1
    return {"name": "Helmet_%02d" % n, "components": [], "children": [
        piece("Shell", "Helmet_%02d" % n, HELMET_COLORS[index]),
        piece("Visor", "Visor", VISOR)]}


def skeleton(pose, extra=None, with_helmet=True):
    """The bone tree in a pose; extra(bone) adds components to a bone."""
    nodes = {}
    for i, b in enumerate(BONES):
        pos, rot = pose[i]
        node = {"name": b, "position": [r4(a) for a in pos], "rotation": [r4(a) for a in rot], "children": []}
        node["children"] += skin_of(b)
        if extra:
            node["components"] = extra(b)
        nodes[b] = node
    for b in BONES:
        if b in PARENT:
            nodes[PARENT[b]]["children"].append(nodes[b])
    head = nodes["Bip01 Head"]
    head["children"].append({"name": "HelmetPosition", "position": [0.1, 0.0, 0.02], "rotation": [0, 90, 90],
                             "children": [helmet(0)] if with_helmet else []})
    return nodes["Bip01"]


def ref(path):
    return {"ref": path}


# The catalogue's riders share the body and differ in build (a scale of the
# body): (template name, build width, build height), as tools/make_gear.py lists them.
BUILDS = [("Rider_01", 1.0, 1.0), ("Rider_02", 0.9, 0.96), ("Rider_03", 1.12, 1.04)]


def rider_template(name=NAME, width=1.0, height=1.0):
    pose = local_pose(joints(leg_down=1.0))
    bips = [ref("Model/SubRoot/" + path_of(b)) for b in BONES]
    head_path = "Model/SubRoot/" + path_of("Bip01 Head")
    clips = [{"asset": "Anim/Rider/" + c} for c in CLIP_NAMES]
    model = {"name": "Model", "components": [{
        "type": "RiderModel", "root": ref("Model"), "subRoot": ref("Model/SubRoot"),
        "suit": ref("Model/SubRoot/" + path_of("Bip01 Spine1") + "/Suit"),
        "helmetPosition": ref(head_path + "/HelmetPosition"),
        "helmet": ref(head_path + "/HelmetPosition/Helmet_01"),
        "bip": {"bips": bips}}],
        "children": [{"name": "SubRoot", "components": [{"type": "Animation", "clips": clips}],
                      "children": [skeleton(pose)]}]}
    if (width, height) != (1.0, 1.0):
        model["children"][0]["scale"] = [width, height, width]
    controller = {"type": "RiderController", "modelOriginal": ref("Model"),
                  "ragdollTemplate": {"asset": "Prefab/Rider/Ragdoll_01"}}
    return {"template": {"name": name, "components": [controller], "children": [model]}}


# ------------------------------------------------------------------ ragdoll

RAGDOLL_BODIES = {
    # bone: (collider, joint limits: low twist, high twist, swing1, swing2)
    "Bip01 Pelvis": ("box", None),
    "Bip01 Spine1": ("box", (-20, 30, 25, 25)),
    "Bip01 Head": ("sphere", (-40, 40, 40, 30)),
    "Bip01 L Thigh": ("capsule", (-30, 90, 40, 30)), "Bip01 R Thigh": ("capsule", (-30, 90, 40, 30)),
    "Bip01 L Calf": ("capsule", (-120, 0, 10, 10)), "Bip01 R Calf": ("capsule", (-120, 0, 10, 10)),
    "Bip01 L UpperArm": ("capsule", (-70, 70, 60, 40)), "Bip01 R UpperArm": ("capsule", (-70, 70, 60, 40)),
    "Bip01 L Forearm": ("capsule", (-120, 0, 20, 20)), "Bip01 R Forearm": ("capsule", (-120, 0, 20, 20)),
}


def body_parent(bone):
    b = PARENT.get(bone)
    while b and b not in RAGDOLL_BODIES:
        b = PARENT.get(b)
    return b


def ragdoll_template():
    L = rest_lengths()
    pose = local_pose(joints())

    def extra(bone):
        if bone not in RAGDOLL_BODIES:
            return []
        shape, limits = RAGDOLL_BODIES[bone]
        length_ = L.get(bone, 0.2)
        comps = []
        if shape == "box":
            size = [0.3, 0.26, 0.34] if bone == "Bip01 Spine1" else [0.16, 0.2, 0.3]
            comps.append({"type": "BoxCollider", "center": [r4(size[0] / 2 - 0.02), 0, 0], "size": size})
        elif shape == "sphere":
            comps.append({"type": "SphereCollider", "center": [0.08, 0, 0], "radius": 0.13})
        else:
            comps.append({"type": "CapsuleCollider", "center": [r4(length_ / 2), 0, 0], "radius": 0.06,
                          "height": r4(length_ + 0.08), "direction": 0})
        body = {"type": "Rigidbody", "mass": 5 if bone == "Bip01 Pelvis" else 2.5, "drag": 0.05,
                "angularDrag": 0.5, "collisionDetectionMode": 2}
        comps.append(body)
        if limits:
            low, high, s1, s2 = limits
            comps.append({"type": "CharacterJoint", "connectedBody": ref("Armature/" + path_of(body_parent(bone))),
                          "axis": [1, 0, 0], "swingAxis": [0, 0, 1], "lowTwistLimit": low, "highTwistLimit": high,
                          "swing1Limit": s1, "swing2Limit": s2})
        return comps

    bones = skeleton(pose, extra, with_helmet=False)  # it wears a copy of the rider's
    spine1 = "Armature/" + path_of("Bip01 Spine1")
    head = "Armature/" + path_of("Bip01 Head")
    return {"template": {"name": "Ragdoll_01", "components": [{
        "type": "Ragdoll", "rb": ref("Armature/" + path_of("Bip01 Pelvis")), "suit": ref(spine1 + "/Suit"),
        "helmetPosition": ref(head + "/HelmetPosition")}, {"type": "RagdollAnimator"}],
        "children": [{"name": "Armature", "children": [bones]}]}}


# ------------------------------------------------------------------ clips and motions

def clip(length_, wrap, keys):
    """keys: list of (time, joint points); every bone gets a key at each time."""
    curves = {b: [] for b in BONES}
    for t, pts in keys:
        for b, (pos, rot) in zip(BONES, local_pose(pts)):
            curves[b].append([r4(t)] + [r4(a) for a in pos] + [r4(a) for a in rot])
    bones = [{"path": path_of(b), "keys": curves[b]} for b in BONES]
    return {"data": {"type": "AnimationClip", "length": length_, "wrapMode": wrap, "bones": bones}}


ONCE, LOOP = 1, 2
THIGH_HANDS = ((-0.14, -0.02, 0.22), (0.14, -0.02, 0.22))
TANK_HANDS = ((-0.1, 0.1, 0.3), (0.1, 0.1, 0.3))


def idle_clips():
    c = {}
    # Base idles: sitting with the left foot down, each a different rest.
    bases = [
        dict(pitch=40), dict(pitch=30, hands=THIGH_HANDS), dict(pitch=20, hands=TANK_HANDS),
        dict(pitch=45, head_yaw=20), dict(pitch=15, hands=THIGH_HANDS, sit_up=0.2),
    ]
    for i, b in enumerate(bases):
        breathe = dict(b, pitch=b["pitch"] + 3)
        c["Idle Base%d" % (i + 1)] = clip(3.0, LOOP, [(0, joints(leg_down=1, **b)), (1.5, joints(leg_down=1, **breathe)),
                                                      (3.0, joints(leg_down=1, **b))])
    rest = dict(leg_down=1, pitch=40)
    c["Idle1"] = clip(2.5, ONCE, [(0, joints(**rest)), (0.8, joints(leg_down=1, pitch=40, head_yaw=-60)),
                                  (1.7, joints(leg_down=1, pitch=40, head_yaw=60)), (2.5, joints(**rest))])
    c["Idle2"] = clip(2.0, ONCE, [(0, joints(**rest)), (0.6, joints(leg_down=1, pitch=10, hands=THIGH_HANDS)),
                                  (1.4, joints(leg_down=1, pitch=5, hands=THIGH_HANDS)), (2.0, joints(**rest))])
    c["Idle3"] = clip(2.0, ONCE, [(0, joints(**rest)), (0.5, joints(leg_down=1, pitch=55, head_pitch=-20)),
                                  (1.5, joints(leg_down=1, pitch=55, head_pitch=15)), (2.0, joints(**rest))])
    c["Idle4"] = clip(2.4, ONCE, [(0, joints(**rest)), (0.8, joints(leg_down=1, pitch=25, lean=-0.3)),
                                  (1.6, joints(leg_down=1, pitch=25, lean=0.3)), (2.4, joints(**rest))])
    c["Idle5"] = clip(2.0, ONCE, [(0, joints(**rest)), (0.7, joints(leg_down=1, pitch=30, hands=TANK_HANDS)),
                                  (1.3, joints(leg_down=1, pitch=30, hands=TANK_HANDS, head_yaw=30)),
                                  (2.0, joints(**rest))])
    # Idle 6: the rider stands on the pegs and stretches (the body rises meanwhile).
    c["Idle6"] = clip(6.0, ONCE, [(0, joints(**rest)), (1.0, joints(leg_down=1, pitch=10, sit_up=1)),
                                  (3.0, joints(leg_down=1, pitch=0, sit_up=1, head_pitch=-15)),
                                  (5.0, joints(leg_down=1, pitch=10, sit_up=1)), (6.0, joints(**rest))])
    c["Start"] = clip(1.6, ONCE, [(0, joints(leg_down=1, pitch=25)), (0.6, joints(leg_down=1, pitch=45)),
                                  (1.0, joints(leg_down=1, pitch=50, head_pitch=-10)), (1.6, joints(leg_down=1))])
    c["Reverse"] = clip(1.2, LOOP, [(0, joints(push=0.0, pitch=30)), (0.6, joints(push=1.0, pitch=35)),
                                    (1.2, joints(push=0.0, pitch=30))])
    return c


CLIP_NAMES = ["Idle Base%d" % i for i in range(1, 6)] + ["Idle%d" % i for i in range(1, 7)] + ["Start", "Reverse"]


def motion(name, fn):
    frames = [frame_numbers(local_pose(fn(k / (MOTION_FRAMES - 1)))) for k in range(MOTION_FRAMES)]
    return {"name": name, "frames": frames}


def motions():
    return {"data": {"type": "BipDatas", "bipMotions": [
        motion("Hang Off Left Leg Down", lambda r: joints(lean=-0.6 * r, leg_down=1)),
        motion("Hang Off Right Leg Down", lambda r: joints(lean=0.6 * r, leg_down=1)),
        motion("Hang Off Left", lambda r: joints(lean=-r)),
        motion("Hang Off Right", lambda r: joints(lean=r)),
        motion("Reverse", lambda r: joints(push=r, pitch=30)),
    ]}}


# ------------------------------------------------------------------ output

def dump(content, rel, obj, compact=False):
    full = os.path.join(content, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if compact:
            json.dump(obj, f, separators=(",", ":"))
        else:
            json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    parts = meshes()
    far = mk.far_detail(meshes)
    for name, mesh in parts.items():
        mk.write(content, mesh_path(name), mesh, far=far.get(name), far_from=mk.FAR_FROM)
    for i, color in enumerate(SUIT_COLORS):
        dump(content, "Materials/Suit_%02d.json" % (i + 1), {"data": {"type": "MaterialAsset", "color": color + [1]}})
    for i in range(len(HELMET_COLORS)):
        dump(content, "Prefab/Rider/Helmet_%02d.json" % (i + 1), {"template": helmet(i)})
    for name, width, height in BUILDS:
        dump(content, "Prefab/Rider/%s.json" % name, rider_template(name, width, height))
    dump(content, "Prefab/Rider/Ragdoll_01.json", ragdoll_template())
    for name, c in idle_clips().items():
        dump(content, "Anim/Rider/%s.json" % name, c, compact=True)
    dump(content, "Prefab/Tool/BipDatas.json", motions(), compact=True)
    print("wrote %d meshes, %d clips, the rider, its ragdoll and motions" % (len(parts), len(CLIP_NAMES)))


if __name__ == "__main__":
    main()
