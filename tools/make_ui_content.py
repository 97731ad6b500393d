#!/usr/bin/env python3
"""Generates the canvas UI content: the pictures of panels, buttons, reward
icons and effects (PNG, drawn with anti-aliased shapes), their sprite data
files, the skeletal animations of the effects, the popup box and fly-effect
templates and the reward table. The output is checked in under content/.

Usage: tools/make_ui_content.py [content folder]   (default: content)
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SS = 4  # samples per pixel side


# ------------------------------------------------------------------ pictures

def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) in picture units (y up, origin bottom-left),
    averaged over SS x SS samples per pixel; colours are premultiplied while
    averaging so edges do not darken."""
    rows = []
    for py in range(height - 1, -1, -1):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    r, g, b, a = shade(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if a > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def rounded_rect_sd(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def over(top, bottom):
    ta = top[3]
    a = ta + bottom[3] * (1 - ta)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * bottom[3] * (1 - ta)) / a for i in range(3)) + (a,)


CLEAR = (0, 0, 0, 0)


def panel(x, y):
    # White card with a soft grey rim; tinted by the image colour.
    d = rounded_rect_sd(x, y, 32, 32, 31, 31, 20)
    if d > 0:
        return CLEAR
    rim = 0.82 if d > -3 else 1.0
    return (rim, rim, rim, 1)


def button(x, y):
    d = rounded_rect_sd(x, y, 32, 32, 31, 31, 16)
    if d > 0:
        return CLEAR
    light = 0.78 + 0.22 * (y / 64.0)  # lighter towards the top
    if d > -3:
        light *= 0.8
    return (light, light, light, 1)


def in_star(x, y, cx, cy, outer, inner):
    """Inside the five-pointed star with a tip straight up (even-odd test)."""
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = outer if i % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def coin(x, y):
    r = math.hypot(x - 32, y - 32)
    if r > 30:
        return CLEAR
    if r > 26:
        return (0.78, 0.52, 0.08, 1)
    if in_star(x, y, 32, 31, 15, 6.5):
        return (1.0, 0.93, 0.45, 1)
    if r > 22:
        return (0.93, 0.68, 0.12, 1)
    return (1.0, 0.8, 0.2, 1)


def heart(x, y):
    u = (x - 32) / 26.0
    v = (y - 30) / 26.0
    f = (u * u + v * v - 1) ** 3 - u * u * v ** 3
    if f > 0:
        return CLEAR
    shine = math.hypot(x - 22, y - 40) < 6
    return (1.0, 0.55, 0.6, 1) if shine else (0.86, 0.12, 0.2, 1)


def no_ads(x, y):
    r = math.hypot(x - 32, y - 32)
    if r > 30:
        return CLEAR
    # A slash from the upper left to the lower right over an "AD" board.
    d = abs((x - 32) + (y - 32)) / math.sqrt(2)
    if r > 24 or d < 3.5:
        return (0.88, 0.15, 0.15, 1)
    if abs(x - 32) < 15 and abs(y - 32) < 10:
        return (0.95, 0.95, 0.95, 1)
    return CLEAR


def oil(x, y):
    # A drop: a circle with a point above it, its sides tangent to the circle.
    cx, cy, radius, apex = 32, 24, 18, 62
    half = math.asin(radius / (apex - cy))
    join = cy + radius * math.sin(half)
    inside = math.hypot(x - cx, y - cy) < radius or (join <= y < apex and abs(x - cx) < (apex - y) * math.tan(half))
    if not inside:
        return CLEAR
    shine = math.hypot(x - 25, y - 22) < 5
    return (1.0, 0.9, 0.55, 1) if shine else (0.85, 0.55, 0.08, 1)


def helmet(x, y):
    dome = math.hypot((x - 32) / 28.0, (y - 26) / 30.0) < 1 and y > 14
    if not dome:
        return CLEAR
    if 22 < y < 36 and x > 30:
        return (0.12, 0.16, 0.24, 1)  # visor
    if abs(y - 44) < 2.5:
        return (0.95, 0.95, 0.95, 1)  # stripe
    return (0.2, 0.45, 0.85, 1)


def spinner(x, y):
    # Eight dots round a ring, fading one after another.
    best = CLEAR
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 32 + 22 * math.cos(a), 32 + 22 * math.sin(a)
        if math.hypot(x - cx, y - cy) < 6:
            best = (1, 1, 1, 0.25 + 0.75 * i / 7)
    return best


def star(x, y):
    if not in_star(x, y, 32, 30, 31, 13):
        return CLEAR
    return (1.0, 0.95, 0.5, 1) if in_star(x, y, 32, 30, 25, 10.5) else (1.0, 0.72, 0.1, 1)


def ring(x, y):
    r = math.hypot(x - 32, y - 32)
    if 24 < r < 30:
        return (1, 1, 1, 1)
    return CLEAR


def unlimited(x, y):
    d = rounded_rect_sd(x, y, 32, 32, 31, 31, 14)
    if d > 0:
        return CLEAR
    # A figure eight lying down: two loops of a lemniscate.
    u, v = (x - 32) / 20.0, (y - 32) / 20.0
    f = (u * u + v * v) ** 2 - 2 * (u * u - v * v) * 0.55
    if abs(f) < 0.08:
        return (1, 1, 1, 1)
    return (0.55, 0.25, 0.8, 1)


def lock(x, y):
    """A padlock: a shackle ring over a rounded body with a keyhole."""
    r = math.hypot(x - 32, y - 40)
    if y > 34 and 11 < r < 17:
        return (1, 1, 1, 1)
    d = rounded_rect_sd(x, y, 32, 22, 20, 16, 5)
    if d > 0:
        return CLEAR
    if math.hypot(x - 32, y - 24) < 4 or (abs(x - 32) < 2 and 14 < y < 24):
        return (0.3, 0.3, 0.3, 1)
    return (1, 1, 1, 1)


def bike(x, y):
    """A motorbike seen from the side: two wheels, the frame between them and the rider's seat."""
    for cx in (13, 51):
        r = math.hypot(x - cx, y - 18)
        if 7 < r < 12:
            return (0.15, 0.15, 0.17, 1)
        if r <= 3:
            return (0.75, 0.75, 0.78, 1)
    body = ((abs(y - 28) < 5 and 18 < x < 46) or (abs(y - 35) < 3 and 24 < x < 40) or
            (abs(x - (46 + (y - 28) * 0.4)) < 3 and 20 < y < 44))
    if body:
        return (1, 1, 1, 1)
    return CLEAR


def avatar(x, y):
    """The default player picture: a head and shoulders on a round grey ground."""
    if math.hypot(x - 32, y - 32) > 30:
        return CLEAR
    if math.hypot(x - 32, y - 38) < 11 or (y < 26 and math.hypot((x - 32) * 0.8, y - 8) < 18):
        return (0.95, 0.95, 0.97, 1)
    return (0.45, 0.5, 0.58, 1)



PICTURES = {
    "Panel": (panel, 24),
    "Button": (button, 20),
    "Coin": (coin, 0),
    "Heart": (heart, 0),
    "NoAds": (no_ads, 0),
    "Oil": (oil, 0),
    "Helmet": (helmet, 0),
    "Spinner": (spinner, 0),
    "Star": (star, 0),
    "Ring": (ring, 0),
    "Unlimited": (unlimited, 0),
    "Lock": (lock, 0),
    "Bike": (bike, 0),
    "Avatar": (avatar, 0),
}


def write_json(relative, value):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def make_pictures():
    for name, (shade, border) in PICTURES.items():
        texture = "UI/Textures/%s.png" % name
        write_png(os.path.join(ROOT, texture), 64, 64, render(64, 64, shade))
        data = {"type": "Sprite", "texture": texture}
        if border:
            data["border"] = [border] * 4
        write_json("UI/Sprites/%s.json" % name, {"data": data})


# ----------------------------------------------------------------- templates

def sprite(name):
    return {"asset": "UI/Sprites/" + name}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def stretch(margin_x=0, margin_y=0, pos=(0, 0)):
    return rect((0, 0), (1, 1), (-margin_x, -margin_y), pos)


def node(name, components, children=(), active=True):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color=(1, 1, 1, 1), sprite_name=None, sliced=False, raycast=True):
    c = {"type": "Image", "color": list(color)}
    if sprite_name:
        c["sprite"] = sprite(sprite_name)
    if sliced:
        c["imageType"] = 1
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=(1, 1, 1, 1), align=1):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}


def button_node(name, size, pos, color, label, anchor=(0.5, 0.5), pivot=(0.5, 0.5), calls=None, label_size=28):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = {"calls": calls}
    return node(name, [rect(anchor, None, size, pos, pivot), image(color, "Button", sliced=True), b],
                [node("Label", [stretch(), text(label, label_size)])])


# Root canvases scale with the screen against the 1280 by 720 design, as the widget screens do.
SCALER = {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}

SPIN = {"type": "TweenAnimation", "animationType": 4, "endValueV3": [0, 0, -360], "duration": 1.0, "easeType": 1,
        "loops": -1, "isRelative": True, "isIndependentUpdate": True, "rotateMode": 1}

DARK = (0.13, 0.15, 0.21, 0.97)


def confirm_box():
    panel_children = [
        node("Title", [rect((0, 1), (1, 1), (-40, 60), (0, -24), (0.5, 1)), text("", 34)]),
        node("Message", [stretch(60, 200, (0, 6)), text("", 26, (0.88, 0.9, 0.95, 1))]),
        button_node("YesButton", (200, 64), (-120, 64), (0.22, 0.68, 0.36, 1), "Yes", anchor=(0.5, 0)),
        button_node("NoButton", (200, 64), (120, 64), (0.8, 0.3, 0.26, 1), "No", anchor=(0.5, 0)),
        button_node("CloseButton", (56, 56), (-10, -10), (0.45, 0.48, 0.56, 1), "X", anchor=(1, 1), pivot=(1, 1),
                    calls=[{"target": {"ref": "."}, "method": "Close"}], label_size=30),
    ]
    root = node("ConfirmBox", [
        stretch(),
        {"type": "Canvas", "renderMode": 1, "sortingLayerName": "Popup"},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
        {"type": "ConfirmBox", "isPopup": True, "mainPanel": {"ref": "MainPanel"},
         "yesBtn": {"ref": "MainPanel/YesButton"}, "noBtn": {"ref": "MainPanel/NoButton"},
         "closeBtn": {"ref": "MainPanel/CloseButton"}, "textYes": {"ref": "MainPanel/YesButton/Label"},
         "textNo": {"ref": "MainPanel/NoButton/Label"}, "titleText": {"ref": "MainPanel/Title"},
         "messegerText": {"ref": "MainPanel/Message"}},
    ], [
        node("Dim", [stretch(), image((0, 0, 0, 0.6))]),
        node("MainPanel", [rect(size=(600, 360)), image(DARK, "Panel", sliced=True)], panel_children),
    ])
    return {"template": root}


def busy_panel(size, spinner_pos, status_pos, cancel_pos):
    return [
        node("Spinner", [rect(size=(72, 72), pos=spinner_pos), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN]),
        node("Status", [rect(size=(size[0] - 40, 40), pos=status_pos), text("", 24)]),
        button_node("CancelButton", (160, 52), cancel_pos, (0.8, 0.3, 0.26, 1), "Cancel", label_size=24),
    ]


def waiting_box():
    main = node("Main", [stretch()], [
        node("Dim", [stretch(), image((0, 0, 0, 0.5))]),
        node("Panel", [rect(size=(360, 260)), image(DARK, "Panel", sliced=True)],
             busy_panel((360, 260), (0, 60), (0, -10), (0, -80))),
    ])
    minimise = node("Minimise", [rect((1, 0), None, (96, 96), (-20, 20), (1, 0)), image(DARK, "Panel", sliced=True)], [
        node("Spinner", [rect(size=(56, 56)), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN]),
    ], active=False)
    root = node("WaitingBox", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 1000},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "WaitingBox", "msgText": {"ref": "Main/Panel/Status"},
         "cancelButton": {"ref": "Main/Panel/CancelButton"}, "main": {"ref": "Main"},
         "minimise": {"ref": "Minimise"}},
    ], [main, minimise], active=False)
    return {"template": root}


def waiting_box_small():
    root = node("WaitingBoxSmall", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 1000},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "WaitingSmallBox", "msgText": {"ref": "Panel/Status"}, "cancelButton": {"ref": "Panel/CancelButton"}},
    ], [
        node("Dim", [stretch(), image((0, 0, 0, 0.3))]),
        node("Panel", [rect(size=(280, 220)), image(DARK, "Panel", sliced=True)],
             busy_panel((280, 220), (0, 50), (0, -12), (0, -70))),
    ], active=False)
    return {"template": root}


def ad_break_popup(name, component, title):
    # The short notice before an interstitial: a dim over the game and a card with a spinner.
    root = node(name, [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 2000},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": component},
    ], [
        node("Dim", [stretch(), image((0, 0, 0, 0.55))]),
        node("Panel", [rect(size=(420, 200)), image(DARK, "Panel", sliced=True)], [
            node("Title", [rect(size=(380, 50), pos=(0, 52)), text(title, 36)]),
            node("Spinner", [rect(size=(56, 56), pos=(0, -8)), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN]),
            node("Message", [rect(size=(380, 36), pos=(0, -66)), text("An advert is about to start", 22,
                                                                      (0.8, 0.83, 0.9, 1))]),
        ]),
    ], active=False)
    return {"template": root}


def fake_loading():
    # The cover before an app-open advert: the whole screen dark, one spinner turning once.
    root = node("FakeLoading", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 3000},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "FakeLoading", "imgLoading": {"ref": "Spinner"}},
    ], [
        node("Dim", [stretch(), image((0.04, 0.05, 0.08, 0.96))]),
        node("Spinner", [rect(size=(96, 96)), image((1, 1, 1, 1), "Spinner", raycast=False)]),
        node("Label", [rect(size=(400, 40), pos=(0, -84)), text("Loading", 26, (0.8, 0.83, 0.9, 1))]),
    ])
    return {"template": root}


def money_effect():
    child = node("Child", [rect(size=(220, 64))], [
        node("Icon", [rect(size=(52, 52), pos=(-46, 0)), image((1, 1, 1, 1), "Coin", raycast=False)]),
        node("Value", [rect(size=(130, 52), pos=(46, 0)), text("", 34, align=0)]),
        node("Content", [rect(size=(520, 56)), text("", 32)]),
        node("Unlimited", [rect(size=(28, 28), pos=(-28, -18)), image((1, 1, 1, 1), "Unlimited", raycast=False)]),
    ])
    root = node("MoneyEffect", [
        rect(size=(220, 64)),
        {"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False},
        {"type": "MoneyEffect", "canvasGroup": {"ref": "."}, "iconItem": {"ref": "Child/Icon"},
         "addValueTxt": {"ref": "Child/Value"}, "textContent": {"ref": "Child/Content"},
         "childObj": {"ref": "Child"}, "unlimitedObj": {"ref": "Child/Unlimited"}},
    ], [child], active=False)
    return {"template": root}


def combo_effect():
    root = node("ComboEffect", [
        rect(size=(160, 160)),
        {"type": "SkeletonGraphic", "skeletonDataAsset": {"asset": "Anim/ComboEffect"}, "raycastTarget": False},
        {"type": "Effect", "anim": {"ref": "."}},
    ])
    return {"template": root}


# ----------------------------------------------------------------- skeletons

def combo_skeleton():
    return {"data": {
        "type": "SkeletonData",
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root"}, {"name": "star", "parent": "root"}],
        "slots": [{"name": "ring", "bone": "ring", "attachment": "ring", "color": [1, 0.9, 0.5, 1]},
                  {"name": "star", "bone": "star", "attachment": "star"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "ring", "name": "ring", "sprite": sprite("Ring"), "width": 96, "height": 96},
            {"slot": "star", "name": "star", "sprite": sprite("Star"), "width": 80, "height": 80}]}],
        "animations": [{
            "name": "animation", "duration": 1.0,
            "bones": [
                {"bone": "star",
                 "scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.25, "x": 1.3, "y": 1.3},
                           {"time": 0.4, "x": 1.0, "y": 1.0}],
                 "rotate": [{"time": 0, "value": 30}, {"time": 0.4, "value": 0}, {"time": 1.0, "value": -10}]},
                {"bone": "ring", "scale": [{"time": 0, "x": 0.3, "y": 0.3}, {"time": 0.6, "x": 2.0, "y": 2.0}]}],
            "slots": [
                {"slot": "ring", "color": [{"time": 0, "color": [1, 0.9, 0.5, 1]}, {"time": 0.6, "color": [1, 0.9, 0.5, 0]}]},
                {"slot": "star", "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.7, "color": [1, 1, 1, 1]},
                                           {"time": 1.0, "color": [1, 1, 1, 0]}]}]}]}}


def coin_skeleton():
    return {"data": {
        "type": "SkeletonData",
        "bones": [{"name": "root"}, {"name": "coin", "parent": "root"}],
        "slots": [{"name": "coin", "bone": "coin", "attachment": "coin"},
                  {"name": "shine", "bone": "coin", "attachment": "shine", "color": [1, 1, 1, 0]}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "coin", "name": "coin", "sprite": sprite("Coin"), "width": 64, "height": 64},
            {"slot": "shine", "name": "shine", "sprite": sprite("Star"), "width": 28, "height": 28, "x": 14, "y": 14}]}],
        "animations": [
            {"name": "flip", "duration": 0.6,
             "bones": [{"bone": "coin", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": 0.05, "y": 1},
                                                   {"time": 0.3, "x": -1, "y": 1}, {"time": 0.45, "x": 0.05, "y": 1},
                                                   {"time": 0.6, "x": 1, "y": 1}]}]},
            {"name": "shine", "duration": 0.5,
             "slots": [{"slot": "shine", "color": [{"time": 0, "color": [1, 1, 1, 0]},
                                                   {"time": 0.2, "color": [1, 1, 1, 1]},
                                                   {"time": 0.5, "color": [1, 1, 1, 0]}]}],
             "bones": [{"bone": "coin", "rotate": [{"time": 0, "value": 0}, {"time": 0.25, "value": -8},
                                                   {"time": 0.5, "value": 0}]}]}]}}


ROAD_CARDS = 5
GOLD = (1, 0.78, 0.25, 1)
PALE = (0.82, 0.86, 0.93, 1)


def road_card(i):
    """A road card: its frames (unlocked, locked, the next road's green), the
    road's picture, its name, three star slots, the lock and the play button."""
    card = "Roads/Viewport/Content/Road %d" % (i + 1)
    stars = [node("Star %d" % (k + 1), [rect((0, 0.5), None, (34, 34), (300 + 40 * k, 0)),
                                         image(GOLD, "Star", raycast=False)]) for k in range(3)]
    slots = [node("Slot %d" % (k + 1), [rect((0, 0.5), None, (34, 34), (300 + 40 * k, 0)),
                                         image((0.3, 0.33, 0.4, 1), "Star", raycast=False)]) for k in range(3)]
    return node("Road %d" % (i + 1), [
        rect((0.5, 1), None, (800, 84), (0, -46 - 94 * i)),
        {"type": "CanvasGroup"},
        {"type": "RoadElement", "indexNameText": "ROAD %d" % (i + 1), "nameText": {"ref": card + "/Name"},
         "iconRoad": {"ref": card + "/Icon"}, "stars": [{"ref": card + "/Star %d" % (k + 1)} for k in range(3)],
         "lockObj": {"ref": card + "/Lock"}, "imgLock": {"ref": card + "/Shade"},
         "playBtn": {"ref": card + "/Play"}, "canvasGroup": {"ref": card}, "imgGreen": {"ref": card + "/Green"},
         "imgBlue": {"ref": card + "/Blue"}, "imgWhite": {"ref": card + "/White"}},
    ], [
        node("Green", [stretch(-10, -10), image((0.3, 0.85, 0.4, 1), "Panel", sliced=True, raycast=False)],
             active=False),
        node("White", [stretch(), image((0.24, 0.27, 0.35, 1), "Panel", sliced=True, raycast=False)]),
        node("Blue", [stretch(), image((0.16, 0.2, 0.3, 1), "Panel", sliced=True, raycast=False)], active=False),
        node("Icon", [rect((0, 0.5), None, (112, 68), (70, 0)), image(raycast=False)]),
        node("Name", [rect((0, 0.5), None, (240, 50), (260, 0)), text("ROAD %d" % (i + 1), 30, align=0)]),
    ] + slots + stars + [
        node("Shade", [stretch(), image((0.05, 0.06, 0.1, 0.55), raycast=False)], active=False),
        node("Lock", [rect((1, 0.5), None, (220, 50), (-130, 0)), text("LOCKED", 28, (0.6, 0.65, 0.75, 1))],
             active=False),
        button_node("Play", (190, 64), (-110, 0), (0.22, 0.68, 0.36, 1), "PLAY", anchor=(1, 0.5), label_size=30),
    ])


def select_map_box():
    """The road choice: the first campaign map's roads as cards under the
    player's level, coins and stars, with a back button."""
    header = [
        node("Title", [rect((0.5, 1), None, (600, 56), (0, -44)), text("CHOOSE A ROAD", 40, GOLD)]),
        button_node("Back", (64, 64), (52, -44), (0.36, 0.42, 0.55, 1), "<", anchor=(0, 1), label_size=40),
        node("Level", [rect((0, 1), None, (220, 40), (230, -44)), text("LEVEL 1", 28, PALE, align=0)]),
        node("Coin Icon", [rect((1, 1), None, (38, 38), (-330, -44)), image(sprite_name="Coin", raycast=False)]),
        node("Money", [rect((1, 1), None, (150, 40), (-230, -44)), text("0", 28, align=0)]),
        node("Star Icon", [rect((1, 1), None, (38, 38), (-140, -44)), image(GOLD, "Star", raycast=False)]),
        node("Stars", [rect((1, 1), None, (110, 40), (-60, -44)), text("0/0", 28, align=0)]),
    ]
    # The list keeps right of the medium rectangle's corner (300 x 250 at the
    # bottom left of the design) that the road choice carries.
    roads = node("Roads", [rect((0.5, 0.5), None, (820, 490), (80, -40)), {"type": "ScrollRect",
                                                                        "content": {"ref": "Panel/Roads/Viewport/Content"},
                                                                        "viewport": {"ref": "Panel/Roads/Viewport"}}], [
        node("Viewport", [stretch()], [
            node("Content", [rect((0, 1), (1, 1), (0, 94 * ROAD_CARDS), (0, 0), (0.5, 1))],
                 [road_card(i) for i in range(ROAD_CARDS)]),
        ]),
    ])
    maps = node("Maps", [rect(size=(980, 200)), {"type": "ScrollRect", "vertical": False,
                                                   "content": {"ref": "Panel/Maps/Content"}}],
                [node("Content", [rect(size=(980, 200))])], active=False)
    campaign = node("Campaign", [rect((0.5, 1), None, (600, 36), (0, -96)), text("AMATEUR CAMPAIGN", 24, PALE)])
    # The cards' references run from the popup's root.
    for c in roads["children"][0]["children"][0]["children"]:
        comp = c["components"][2]
        for k, v in list(comp.items()):
            if isinstance(v, dict) and "ref" in v:
                v["ref"] = "Panel/" + v["ref"]
            if isinstance(v, list):
                for r in v:
                    r["ref"] = "Panel/" + r["ref"]
    root = node("SelectMapBox", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 50},
        # The whole design fits the screen, as the lobby's does: at 4:3 the panel stays inside it.
        dict(SCALER, screenMatchMode=1),
        {"type": "GraphicRaycaster"},
        {"type": "SelectMapBox", "roadElements": [{"ref": "Panel/Roads/Viewport/Content/Road %d" % (i + 1)}
                                                  for i in range(ROAD_CARDS)],
         "backBtn": {"ref": "Panel/Back"}, "levelText": {"ref": "Panel/Level"}, "moneyText": {"ref": "Panel/Money"},
         "totalProcessText": {"ref": "Panel/Stars"}, "selectMapGroup": {"ref": "Panel/Maps"},
         "selectRoadGroup": {"ref": "Panel/Campaign"}, "selectRoadGroupFix": {"ref": "Panel/Roads"},
         "selectMapScroll": {"ref": "Panel/Maps"}, "scrollRectRoad": {"ref": "Panel/Roads"},
         "mapParentContent": {"ref": "Panel/Maps/Content"}},
    ], [
        node("Dim", [stretch(), image((0, 0, 0, 0.7))]),
        node("Panel", [rect(size=(1100, 660), pos=(0, -10)), image(DARK, "Panel", sliced=True)],
             header + [campaign, maps, roads]),
    ])
    return {"template": root}


def gift_table():
    # Reward kinds by their number: the publisher's Coin, Health and RemoveAds,
    # and the game's own Oil (100) and Helmet (101).
    kinds = [(1, "Coin"), (2, "Heart"), (3, "NoAds"), (100, "Oil"), (101, "Helmet")]
    return {"data": {"type": "GiftDatabase",
                     "giftList": [{"type": t, "giftSprite": sprite(s)} for t, s in kinds]}}


def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = sys.argv[1]
    make_pictures()
    write_json("UI/Popups/ConfirmBox.json", confirm_box())
    write_json("UI/Popups/WaitingBox.json", waiting_box())
    write_json("UI/Popups/WaitingBoxSmall.json", waiting_box_small())
    write_json("UI/Popups/AdDelayInterBox.json", ad_break_popup("AdDelayInterBox", "PopupDelayInter", "Ad break"))
    write_json("UI/Popups/AdBreakBox.json", ad_break_popup("AdBreakBox", "AdBreakBox", "Ad break"))
    write_json("UI/Popups/FakeLoading.json", fake_loading())
    write_json("UI/Popups/SelectMapBox.json", select_map_box())
    write_json("UI/Effects/MoneyEffect.json", money_effect())
    write_json("UI/Effects/ComboEffect.json", combo_effect())
    write_json("Anim/ComboEffect.json", combo_skeleton())
    write_json("Anim/CoinIcon.json", coin_skeleton())
    write_json("Prefab/Manager/GiftDatabase.json", gift_table())


if __name__ == "__main__":
    main()
