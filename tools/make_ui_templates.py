#!/usr/bin/env python3
"""Writes the screen templates of the widget-toolkit screens and the gallery
scene that opens them:

  content/Prefab/UI/UI Root (2D).json, UI Root (3D).json   the two UI roots
  content/Prefab/UI/UI_Curtain.json, UI_Message.json, UI_Toast.json, UI_Wait.json,
                    UI_ProductPopup.json, UI_Popup.json, UI_Capture.json,
                    UI_Tutorial.json (with its spotlight UI_Focus), UI_Top.json
                    (the top bar), UI_User.json, UI_PurchaseCoin.json,
                    UI_PurchaseOil.json, UI_PurchaseHelmet.json, UI_PurchaseEngineOil.json,
                    UI_PurchaseTire.json, the race intro
                    UI_InGame_Intro.json (its fly-overs are the road tool's
                    Prefab/InGame/Intro Path 1 and 2) and the race HUD
                    UI_InGame_Main.json, the older loading screen UI_Loading.json,
                    the race result UI_InGame_Result.json (with the finish,
                    result and thank-you popups), the pause screen
                    UI_InGame_Pause.json, the reward message UI_RewardMessage.json
                    and the advert wait UI_Advertise.json
  content/Prefab/UI/Font/Bold.json                          the bold label font
  content/UI/Popups/PopupRewardBase.json, RewardIAPBox.json the reward list boxes
                    (canvas popups: the rewards in a grid and a claim button)
  content/Scenes/UIGallery.json                             the gallery scene

Layout is in widget units of the 1280 x 720 virtual screen, origin at its
centre, y up. Each screen lists its panels (uiPanels) in drawing order, so
the screen stack can give them depths. The output depends on nothing but
this file, so every run writes the same bytes.

Usage: tools/make_ui_templates.py [content folder]   (default: content)
"""
import json
import math
import os
import sys

ATLAS = {"asset": "UI/Atlas/Widgets"}
BOLD = {"asset": "Prefab/UI/Font/Bold"}

# Enumerations of the toolkit, as authored numbers.
TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = range(9)
SHRINK, CLAMP, RESIZE_FREELY, RESIZE_HEIGHT = range(4)
SIMPLE, SLICED = 0, 1

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.19, 0.25, 1]
GOLD = [1, 0.78, 0.25, 1]
BLUE = [0.22, 0.5, 0.9, 1]
FULL = (4000, 2000)  # covers the view at any window shape

ROUND = "Frame - Round Rectangle (128)"
ORANGE = "Frame - Round Rectangle Orange Gradient (128)"
SHADOW = "Frame - Round Rectangle Shadow (128)"
GUIDE = "Frame - Round Rectangle Guide (128)"
PANEL = "Frame - Panel (128)"


def node(name, components=(), children=(), pos=None, active=True, scale=None, rotation=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos is not None:
        n["position"] = list(pos)
    if rotation is not None:
        n["rotation"] = list(rotation)
    if scale is not None:
        n["scale"] = list(scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def sprite(name, w, h, depth, color=None, pivot=None, sliced=False):
    c = {"type": "UISprite", "atlas": ATLAS, "spriteName": name, "width": w, "height": h, "depth": depth}
    return optional(c, color=color, pivot=pivot, spriteType=SLICED if sliced else None)


def optional(c, **fields):
    """Adds the fields that are given (not None)."""
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def label(text, size, depth, color=WHITE, pivot=None, overflow=RESIZE_FREELY, bold=False, w=None, h=None,
          spacing=None):
    c = {"type": "UILabel", "text": text, "fontSize": size, "depth": depth, "color": color, "overflowMethod": overflow}
    return optional(c, pivot=pivot, font=BOLD if bold else None, width=w, height=h, spacingY=spacing)


def box(w, h, cx=0, cy=0):
    return {"type": "UIBoxCollider", "size": [w, h, 0], "center": [cx, cy, 0]}


def button(target, method, hover=None, pressed=None, duration=None):
    c = {"type": "UIButton", "onClick": [{"target": ref(target), "method": method}]}
    return optional(c, hover=hover, pressed=pressed, duration=duration)


def panels(n, path=""):
    """Paths of every object with a panel below (and at) n, parents first."""
    out = []
    here = path if path else "."
    if any(c["type"] == "UIPanel" for c in n.get("components", [])):
        out.append(ref(here))
    for ch in n.get("children", []):
        out += panels(ch, (path + "/" if path else "") + ch["name"])
    return out


def rebase(value, prefix):
    """Turns references relative to a template root into scene paths."""
    if isinstance(value, dict):
        if "ref" in value and isinstance(value["ref"], str):
            p = value["ref"]
            value["ref"] = prefix if p == "." else prefix + "/" + p
        for v in value.values():
            rebase(v, prefix)
    elif isinstance(value, list):
        for v in value:
            rebase(v, prefix)


def screen(name, fields, children):
    """A screen template: the screen component on the root, its panels listed."""
    root = node(name, [dict({"type": name}, **fields)], children)
    root["components"][0]["uiPanels"] = panels(root)
    return root


# ------------------------------------------------------------------ roots

def ui_root(name, camera_depth, race=False):
    root = node(name, [{"type": "UIRoot", "manualHeight": 720}], [
        node("Camera", [
            {"type": "Camera", "orthographic": True, "orthographicSize": 1, "nearClipPlane": -10,
             "farClipPlane": 10, "clearFlags": 3, "cullingMask": 0, "depth": camera_depth},
            {"type": "UICamera"},
        ]),
    ])
    if race:
        # The race screens' members; the HUD makes its canvas camera.
        root["components"].append({"type": "RaceUIRoot"})
    return root


# ------------------------------------------------------------------ screens

def curtain():
    return screen("UI_Curtain", {"UI_curtain": ref("Panel/Curtain")}, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Curtain", [sprite("Image - White", *FULL, 100, color=[0, 0, 0, 1])]),
        ]),
    ])


def message():
    frame_button = button(".", "OnBack", hover=[0.96, 0.97, 1, 1], pressed=[0.86, 0.88, 0.92, 1], duration=0.1)
    return screen("UI_Message", {
        "FRAME_WIDHT_SPACE": 50, "FRAME_HEIGHT_SPACE": 20, "CLOSE_BUTTON_SPACE": [0, 0],
        "SHOW_AUDIO_ID": "efx_ui_buy_get_10",
        "UI_action": ref("Panel/Action"), "UI_frame": ref("Panel/Action/Frame"),
        "UI_frameBoxCollider": ref("Panel/Action/Frame"), "UI_frameShadow": ref("Panel/Action/Shadow"),
        "UI_frameGuide": ref("Panel/Action/Guide"), "UI_point": ref("Panel/Action/Point"),
        "UI_quitButton": ref("Panel/Action/Quit"), "UI_icon": ref("Panel/Action/Icon"),
        "UI_contents": ref("Panel/Action/Contents"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Action", [], [
                node("Shadow", [sprite(SHADOW, 200, 100, 0, color=[0, 0, 0, 0.8], sliced=True)], pos=(4, -6)),
                node("Frame", [sprite(ROUND, 200, 100, 1, sliced=True), box(200, 100), frame_button]),
                node("Guide", [sprite(GUIDE, 202, 102, 2, color=[0.55, 0.62, 0.72, 1], sliced=True)]),
                node("Point", [sprite("Frame - Bubble Pointer", 24, 12, 3, color=[0.93, 0.94, 0.96, 1], pivot=TOP)]),
                node("Icon", [sprite("", 35, 35, 4, pivot=RIGHT)]),
                node("Contents", [label("", 26, 5, color=INK, pivot=LEFT)]),
                node("Quit", [sprite("Image - Close (64)", 40, 40, 6), box(48, 48), button(".", "OnBack")]),
            ]),
        ]),
    ])


def toast():
    return screen("UI_Toast", {
        "FRAME_WIDTH_SPACE": 30, "FRAME_HEIGHT_SPACE": 16,
        "UI_frame": ref("Panel/Action/Frame"), "UI_contents": ref("Panel/Action/Contents"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Action", [], [
                node("Frame", [sprite(PANEL, 300, 60, 0, color=[1, 1, 1, 0.92], sliced=True)]),
                node("Contents", [label("", 26, 1)]),
            ], pos=(0, -230)),
        ]),
    ])


def wait():
    dots = []
    for i in range(12):
        a = math.pi / 2 - i * math.pi / 6
        dots.append(node("Circle" if i == 0 else "Circle %d" % i,
                         [sprite("Image - White", 8, 8, 2, color=[1, 1, 1, 1 - i / 12.0])],
                         pos=(round(30 * math.cos(a), 3), round(30 * math.sin(a), 3))))
    return screen("UI_Wait", {
        "UI_androidProgressbar": ref("Panel/Progress"), "UI_circle": ref("Panel/Circles/Circle"),
        "UI_circles": [ref("Panel/Circles/" + d["name"]) for d in dots],
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.45]), box(*FULL)]),
            node("Progress", [sprite("Image - Spinner (64)", 96, 96, 1),
                              {"type": "TweenAlpha", "from": 1, "to": 0.35, "duration": 0.6, "style": 2}],
                 active=False),
            node("Circles", [], dots, active=False),
        ]),
    ])


def product_popup():
    dim = [0, 0, 0, 0.6]
    return screen("UI_ProductPopup", {
        "SHOW_AUDIO_ID": "efx_ui_buy_get_05", "IMAGE_HEIGHT": 100,
        "UI_image": ref("Panel/Action/Image"), "UI_contents": ref("Panel/Action/Contents"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=dim), box(*FULL),
                            button(".", "OnBack", hover=dim, pressed=dim, duration=0)]),
            node("Action", [], [
                node("Frame", [sprite(PANEL, 420, 320, 1, sliced=True)]),
                node("Title", [label("REWARD", 30, 3, color=GOLD, bold=True)], pos=(0, 115)),
                node("Image", [sprite("", 100, 100, 2)], pos=(0, 10)),
                node("Contents", [label("", 44, 3, bold=True)], pos=(0, -95)),
                node("Close", [sprite("Image - Close (64)", 44, 44, 4), box(52, 52), button(".", "OnBack")],
                     pos=(195, 145)),
            ]),
        ]),
    ])


def popup():
    slots = []
    for i in (1, 2, 3):
        path = "Panel/Action/Buttons/%d" % i
        slots.append(node(str(i), [
            sprite(ROUND, 220, 70, 6, pivot=TOP_LEFT, sliced=True),
            box(220, 70, 110, -35),
            button(".", "UI_OnButtonClick", duration=0.1),
            {"type": "ComponentLinker", "components": [
                ref(path, "UIButton"), ref(path, "UISprite"), ref(path + "/Label", "UILabel")]},
        ], [
            node("Label", [label("", 30, 7, color=INK, overflow=SHRINK, bold=True, w=210, h=60)], pos=(110, -35)),
        ], active=False))
    return screen("UI_Popup", {
        "FRAME_MIN_WIDTH": 480, "FRAME_WIDTH_SPACE": 40, "TITLE_TOP_SPACE": 30, "TITLE_BOTTOM_SPACE": 12,
        "TITLE_LINE_TOP_SPACE": 0, "TITLE_LINE_BOTTOM_SPACE": 0, "CONTENTS_TOP_SPACE": 22,
        "CONTENTS_MAX_SIZE": [1100, 310], "CONTENTS_BOTTOM_SPACE": 30, "BUTTON_FRAME_HEIGHT_OFFSET": 0,
        "BUTTON_TOP_SPACE": 24, "BUTTON_SIZE": [220, 70], "BUTTON_WIDTH_SPACE": 30, "BUTTON_BOTTOM_SPACE": 24,
        "UI_shadow": ref("Panel/Shadow"), "UI_frame": ref("Panel/Action/Frame"),
        "UI_frameShadow": ref("Panel/Action/FrameShadow"), "UI_frameGuide": ref("Panel/Action/FrameGuide"),
        "UI_quitButton": ref("Panel/Action/Quit"), "UI_title": ref("Panel/Action/Title"),
        "UI_titleLine": ref("Panel/Action/TitleLine"), "UI_contents": ref("Panel/Action/Contents"),
        "UI_buttonFrame": ref("Panel/Action/ButtonFrame"),
        "UI_buttons": [ref("Panel/Action/Buttons/%d" % i, "ComponentLinker") for i in (1, 2, 3)],
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.6]), box(*FULL)]),
            node("Action", [], [
                node("FrameShadow", [sprite(SHADOW, 600, 300, 1, pivot=TOP, sliced=True)]),
                node("Frame", [sprite(PANEL, 600, 300, 2, pivot=TOP, sliced=True)]),
                node("FrameGuide", [sprite(GUIDE, 602, 302, 3, color=[1, 1, 1, 0.18], pivot=TOP, sliced=True)]),
                node("ButtonFrame", [sprite(ROUND, 600, 118, 4, color=[0, 0, 0, 0.25], pivot=BOTTOM, sliced=True)]),
                node("TitleLine", [sprite("Frame - Title Line", 600, 4, 5, color=[1, 1, 1, 0.35], pivot=TOP,
                                          sliced=True)]),
                node("Title", [label("", 34, 6, color=GOLD, pivot=TOP, bold=True)]),
                node("Contents", [label("", 28, 6, pivot=TOP, spacing=6)]),
                node("Buttons", [], slots),
                node("Quit", [sprite("Image - Close (64)", 48, 48, 8), box(56, 56), button(".", "OnBack")]),
            ]),
        ]),
    ])


def capture():
    def action_button(name, text, icon, method, x):
        return node(name, [sprite(ORANGE, 220, 64, 3, sliced=True), box(220, 64), button(".", method, duration=0.1)], [
            node("Icon", [sprite(icon, 40, 40, 4)], pos=(-70, 0)),
            node("Label", [label(text, 28, 4, bold=True)], pos=(20, 0)),
        ], pos=(x, -300))

    return screen("UI_Capture", {
        "UI_shadow": ref("Panel/Shadow"), "UI_action": ref("Panel/Action"), "UI_picture": ref("Panel/Action/Picture"),
        "UI_androidMenu": ref("Panel/Action/AndroidMenu"), "UI_iOSMenu": ref("Panel/Action/iOSMenu"),
        "UI_shareButton": ref("Panel/Action/AndroidMenu/Share"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.75]), box(*FULL)], active=False),
            node("Action", [], [
                node("Border", [sprite(ROUND, 984, 564, 1, sliced=True)], pos=(0, 30)),
                node("Picture", [{"type": "UITexture", "width": 960, "height": 540, "depth": 2}], pos=(0, 30)),
                node("AndroidMenu", [], [
                    action_button("Save", "SAVE", "Image - Save (64)", "OnSaveClick", -250),
                    action_button("Share", "SHARE", "Image - Share (64)", "OnShareClick", 0),
                    action_button("Back", "BACK", "Image - Back (64)", "OnBack", 250),
                ], active=False),
                node("iOSMenu", [], [], active=False),
            ], active=False),
        ]),
    ])


def tutorial():
    """The tutorial with its embedded spotlight. The blockers sit 3000 units left
    of the screen's centre, so the centres the spotlight gives them put their
    edges on the spotlight's edges."""
    blockers = []
    for i, (w, h) in enumerate([(3000, 6000), (3000, 6000), (6000, 2000), (6000, 2000)]):
        blockers.append(node("Blocker %d" % i, [box(w, h, 3000 if i == 0 else 0, 0)], pos=(-3000, 0)))
    focus = node("UI_Focus", [{
        "type": "UI_Focus",
        "boxColliders": [ref("UI_Focus/Frames/Blocker %d" % i) for i in range(4)],
        "UI_focusButton": ref("UI_Focus/Frames/FocusButton"), "UI_outsidePanel": ref("UI_Focus/Outside"),
        "UI_insdieFrames": [ref("UI_Focus/Frames/Inner"), ref("UI_Focus/Frames/Outer")],
        "uiPanels": [ref("UI_Focus/Outside"), ref("UI_Focus/Frames")],
    }], [
        node("Outside", [{"type": "UIPanel", "clipping": 2, "baseClipRegion": [0, 0, 200, 100]}], [
            node("Dark", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.72])]),
        ]),
        node("Frames", [{"type": "UIPanel"}], [
            node("Inner", [sprite(GUIDE, 198, 98, 1, color=GOLD, sliced=True)]),
            node("Outer", [sprite(GUIDE, 202, 102, 0, color=[1, 1, 1, 0.5], sliced=True)]),
            node("FocusButton", [box(200, 100), button("UI_Focus", "OnFocusClick", duration=0)]),
        ] + blockers),
    ])
    next_button = node("Next", [sprite(ORANGE, 200, 64, 1, sliced=True), box(200, 64), button(".", "OnBack", duration=0.1)],
                       [node("Label", [label("NEXT", 28, 2, bold=True)])], pos=(500, -300))
    root = node("UI_Tutorial", [{"type": "UI_Tutorial", "UI_focus": ref("UI_Focus"), "UI_nextButton": ref("Panel/Next")}],
                [focus, node("Panel", [{"type": "UIPanel"}], [next_button])])
    root["components"][0]["uiPanels"] = panels(root)
    return root


def top_bar():
    """The bar over the top edge: back button and title on the left, the
    counters laid out by the bar from the right. Every icon pops with a short
    scale tween when its number changes. The counters' row and the line under
    it sit lower than the back button and title: the top banner advert takes
    the top edge's middle (50 high on the 1280 x 720 design)."""
    y = 330
    row_y, line_y = 280, 248

    def pop():
        return {"type": "TweenScale", "from": [1.35, 1.35, 1], "to": [1, 1, 1], "duration": 0.3, "method": 2,
                "enabled": False}

    def item(name, icon, w, method, number=True):
        nodes = [node(name, [box(100, 60), button(".", method, duration=0.1)], pos=(0, row_y)),
                 node(name + "Icon", [sprite(icon, w, w, 3), pop()], pos=(0, row_y))]
        if number:
            nodes.append(node(name + "Label", [label("0", 28, 3, bold=True, pivot=RIGHT)], pos=(0, row_y)))
        return nodes

    info = [node("Frame", [sprite(PANEL, 400, 56, 1, color=[0.1, 0.12, 0.18, 0.85], pivot=RIGHT, sliced=True)],
                 pos=(620, row_y))]
    info += item("User", "Image - User (128)", 48, "UI_OnUserClick")
    info.append(node("LevelTitle", [label("LV", 20, 3, color=GOLD, pivot=RIGHT, bold=True)], pos=(0, row_y)))
    info += item("Coin", "Image - Coin (128)", 44, "UI_OnCoinClick")
    info += item("Oil", "Image - Oil (128)", 44, "UI_OnOilClick")
    info += item("Helmet", "Image - Helmet (128)", 44, "UI_OnHelmetClick")
    info.append(node("HelmetChargeTime", [label("", 20, 3, color=[0.8, 0.86, 0.95, 1], pivot=RIGHT)],
                     pos=(0, row_y)))
    info += item("Camera", "Image - Camera (64)", 44, "UI_OnCameraClick", False)
    info += item("Quit", "Image - Close (64)", 44, "UI_OnQuitClick", False)
    fields = {
        "UI_title": ref("Panel/Title"), "UI_titleFrame": ref("Panel/TitleFrame", "UISprite"),
        "UI_titleLabel": ref("Panel/Title/Label", "UILabel"), "UI_lineFrame": ref("Panel/Line"),
        "UI_informationFrame": ref("Panel/Information/Frame", "UISprite"),
        "UI_informationLevelTitle": ref("Panel/Information/LevelTitle", "UILabel"),
        "UI_informationLevelLabel": ref("Panel/Information/UserLabel", "UILabel"),
        "UI_informationHelmetChargeTimeLabel": ref("Panel/Information/HelmetChargeTime", "UILabel"),
        "INFORMATINO_CAMERA_ICON_WIDTH": 44, "INFORMATINO_QUIT_ICON_WIDTH": 44,
        "INFORMATION_BASE_POSITION": [560, row_y, 0],
    }
    for name in ("User", "Coin", "Oil", "Helmet", "Camera", "Quit"):
        base = "Panel/Information/" + name
        field = "UI_information" + name
        fields[field + "Button"] = ref(base, "UIButton")
        fields[field + "Icon"] = ref(base + "Icon", "UISprite")
        if name not in ("Camera", "Quit"):
            fields[field + "Tweener"] = ref(base + "Icon", "TweenScale")
        if name in ("Coin", "Oil", "Helmet"):
            fields[field + "Label"] = ref(base + "Label", "UILabel")
    return node("UI_Top", [dict({"type": "UI_Top"}, **fields)], [
        node("Panel", [{"type": "UIPanel", "depth": 20}], [
            node("Back", [sprite("Image - Back (64)", 52, 52, 3), box(64, 64), button(".", "UI_OnBackClick", duration=0.1)],
                 pos=(-600, y)),
            node("TitleFrame", [sprite("Rectangle Top Frame (Purple)", 320, 60, 1, sliced=True)], pos=(-400, y)),
            node("Title", [], [node("Label", [label("", 30, 2, bold=True)])], pos=(-400, y)),
            node("Line", [sprite("Frame - Title Line", 1280, 6, 1, color=[1, 1, 1, 0.6])], pos=(0, line_y)),
            node("Information", [], info),
        ]),
    ])


def list_screen(name, fields, children):
    """A stand-in screen of the shop and profile: a dark panel with a title and
    lines of text, closed by its back button."""
    return screen(name, fields, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.7]), box(*FULL)]),
            node("Frame", [sprite(ROUND, 720, 480, 1, sliced=True)]),
            node("Back", [sprite(ORANGE, 180, 60, 2, sliced=True), box(180, 60), button(".", "OnBack", duration=0.1)],
                 [node("Label", [label("BACK", 26, 3, bold=True)])], pos=(0, -190)),
        ] + children),
    ])


ROW_W, ROW_H = 640, 116
NIGHT_ROW = [0.16, 0.19, 0.27, 1]
PALE = [0.78, 0.82, 0.9, 1]
GREEN = [0.22, 0.68, 0.36, 1]
OIL_BLUE = [0.2, 0.45, 0.85, 1]
VIOLET = [0.55, 0.3, 0.8, 1]


def price_button(name, color, icon, pos, w=150, h=46):
    """A price button of a shop row: an icon and its price, or only a text."""
    children = []
    if icon:
        children.append(node("Icon", [sprite(icon, 28, 28, 6)], pos=(-50, 0)))
    children.append(node("Value", [label("", 22, 6, bold=True, w=100, pivot=LEFT if icon else None,
                                          overflow=SHRINK, h=28)], pos=(-32, 0) if icon else None))
    return node(name, [sprite(ROUND, w, h, 5, color=color, sliced=True), box(w, h), {"type": "UIButton"},
                       {"type": "UIDragScrollView"}], children, pos=pos, active=False)


def shop_row(base, pos=None, w=ROW_W, h=ROW_H, text_w=300):
    """One row of the purchase and item lists (UI_Shop_UILinker) at `base`,
    the row's path from the template root: its dark card with a coloured
    edge, the picture, title, contents, badges, level lock and the buttons
    the list shows (all start hidden; the list shows what the row sells)."""
    bx = w / 2 - 85
    fields = {"type": "UI_Shop_UILinker", "frameSprite": ref(base + "/Edge", "UISprite"),
              "select": ref(base + "/Select"), "specialBadge": ref(base + "/Special"),
              "specialBadgeSprite": ref(base + "/Special", "UISprite"),
              "specialBadgeTweenColor": ref(base + "/Special", "UITweenColor"),
              "newBadge": ref(base + "/New"), "hitBadge": ref(base + "/Hit"), "newHitBadge": ref(base + "/New Hit"),
              "title": ref(base + "/Title", "UILabel"), "level": ref(base + "/Level"),
              "levelLabel": ref(base + "/Level/Label", "UILabel"), "_lock": ref(base + "/Level/Lock"),
              "image": ref(base + "/Picture", "UISprite"), "contents": ref(base + "/Contents", "UILabel"),
              "advertiseButton": ref(base + "/Advertise Button", "UIButton"),
              "advertise": ref(base + "/Advertise Button/Label", "UILabel"),
              "advertiseTime": ref(base + "/Advertise Button/Time", "UILabel"),
              "coinButton": ref(base + "/Coin Button", "UIButton"), "coinIcon": ref(base + "/Coin Button/Icon"),
              "coin": ref(base + "/Coin Button/Value", "UILabel"),
              "oilButton": ref(base + "/Oil Button", "UIButton"), "oilIcon": ref(base + "/Oil Button/Icon"),
              "oil": ref(base + "/Oil Button/Value", "UILabel"),
              "cashButton": ref(base + "/Cash Button", "UIButton"), "cash": ref(base + "/Cash Button/Value", "UILabel"),
              "freeButton": ref(base + "/Free Button", "UIButton"), "purchaseProduct": ref(base + "/Owned")}
    badge = lambda name, text, x, color: node(name, [sprite(ROUND, 78, 26, 6, color=color, sliced=True)], [
        node("Label", [label(text, 16, 7, bold=True)])], pos=(x, h / 2 - 14), active=False)
    tx = -w / 2 + 140
    # The card is the row's own widget: a collider takes its own widget's depth, so the buttons lie above it.
    return node(base.split("/")[-1], [fields, sprite(PANEL, w - 8, h - 8, 1, color=NIGHT_ROW, sliced=True),
                                      box(w, h), {"type": "UIDragScrollView"}], [
        node("Edge", [sprite("Image - White", 8, h - 24, 2, color=GOLD)], pos=(-w / 2 + 14, 0)),
        node("Well", [sprite(ROUND, 104, h - 20, 2, color=[0.1, 0.12, 0.17, 1], sliced=True)], pos=(-w / 2 + 78, 0)),
        node("Picture", [sprite("Image - White", 90, 90, 3)], pos=(-w / 2 + 78, 0)),
        node("Select", [sprite("Image - Check Mark", 34, 34, 7, color=[0.45, 0.95, 0.55, 1])],
             pos=(-w / 2 + 118, h / 2 - 24), active=False),
        node("Special", [sprite("Image - Star (128)", 34, 34, 7, color=GOLD),
                         {"type": "UITweenColor", "from": [1, 0.85, 0.3, 1], "to": [1, 0.45, 0.1, 1],
                          "curve": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1},
                                    {"time": 1, "value": 0, "inTangent": -2}],
                          "curveTime": 1, "duration": 1.2, "autoPlay": True}],
             pos=(-w / 2 + 36, h / 2 - 22), active=False),
        badge("New", "NEW", tx + 10, [0.9, 0.3, 0.25, 1]),
        badge("Hit", "HIT", tx + 10, [0.95, 0.55, 0.1, 1]),
        badge("New Hit", "NEW HIT", tx + 10, [0.9, 0.3, 0.25, 1]),
        node("Title", [label("", 26, 4, bold=True, pivot=LEFT, w=text_w, h=32, overflow=SHRINK)], pos=(tx, 24)),
        node("Contents", [label("", 16, 4, color=PALE, pivot=TOP_LEFT, w=text_w, overflow=RESIZE_HEIGHT,
                                spacing=2)],
             pos=(tx, 4)),
        node("Level", [], [
            node("Lock", [sprite("Image - Close (64)", 22, 22, 7, color=[1, 0.4, 0.3, 1])], pos=(-40, 0)),
            node("Label", [label("", 18, 7, color=GOLD, bold=True, pivot=LEFT)], pos=(-24, 0)),
        ], pos=(bx, h / 2 - 14), active=False),
        dict(price_button("Advertise Button", VIOLET, None, (bx, 8)), children=[
            node("Label", [label("", 20, 6, bold=True, w=140, h=28, overflow=SHRINK)]),
            node("Time", [label("", 22, 6, color=[1, 0.9, 1, 1], bold=True)], active=False)]),
        price_button("Coin Button", GREEN, "Image - Coin (128)", (bx, 8)),
        price_button("Oil Button", OIL_BLUE, "Image - Oil (128)", (bx, -40)),
        price_button("Cash Button", GREEN, None, (bx, 8)),
        dict(price_button("Free Button", GREEN, None, (bx, 8)),
             children=[node("Label", [label("FREE", 24, 6, bold=True)])]),
        node("Owned", [], [node("Label", [label("OWNED", 22, 6, color=[0.45, 0.95, 0.55, 1], bold=True)])],
             pos=(bx, 8), active=False),
    ], pos=pos)


def list_panel(base, x, y, w, h, row, depth=31, item_h=ROW_H + 8):
    """A clipped recycling list at (x, y) of w x h with its scroll bar: the
    rows' template `row` sits at the top, the helper places the others."""
    return [
        # No collider of its own: it would take the depth of its deepest widget and lie
        # over the rows' buttons; the rows carry the drags to the list.
        node("List", [
            {"type": "UIPanel", "clipping": 1, "baseClipRegion": [x, y, w, h], "depth": depth},
            {"type": "UIScrollView", "verticalScrollBar": ref(base + "/Bar"), "movement": 1, "dragEffect": 2},
            {"type": "UIScrollViewHelper", "uiPanel": ref(base + "/List"), "uiScrollView": ref(base + "/List"),
             "itemBase": ref(base + "/List/Grid/Row"), "itemHeight": item_h},
        ], [node("Grid", [], [row])]),
        node("Bar", [{"type": "UIScrollBar", "foregroundWidget": ref(base + "/Bar/Thumb"),
                      "backgroundWidget": ref(base + "/Bar/Back")}], [
            node("Back", [sprite("Frame - Scroll Bar", 10, h, depth + 1, color=[1, 1, 1, 0.15], sliced=True)]),
            node("Thumb", [sprite("Frame - Scroll Bar", 10, h, depth + 2, color=GOLD, sliced=True)]),
        ], pos=(x + w / 2 + 16, y)),
    ]


PURCHASE_TITLES = {"Coin": "COINS", "Oil": "OIL", "Helmet": "HELMETS", "EngineOil": "ENGINE OIL", "Tire": "TIRES",
                   "UpgradePiece": "UPGRADE PIECES"}


def purchase_screen(kind):
    """A purchase list: a dark sheet with its title, the recycling list of packs and the back button."""
    name = "UI_Purchase" + kind
    list_x, list_y, list_w, list_h = 0, -50, ROW_W, 4 * (ROW_H + 8)
    row = shop_row("Panel/List/Grid/Row", pos=(list_x, list_y + list_h / 2 - ROW_H / 2 - 4))
    return screen(name, {"UI_scrollViewHelper": ref("Panel/List", "UIScrollViewHelper")}, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.7]), box(*FULL)]),
            # Clear of the top bar of counters over it.
            node("Frame", [sprite(PANEL, 760, 600, 1, sliced=True)], pos=(0, -40)),
            node("Header", [sprite(ORANGE, 300, 54, 2, sliced=True)], pos=(0, 226)),
            node("Title", [label(PURCHASE_TITLES[kind], 34, 3, bold=True)], pos=(0, 226)),
            node("Back", [sprite(ROUND, 64, 64, 2, color=[0.36, 0.42, 0.55, 1], sliced=True), box(64, 64),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 36, 36, 3)])], pos=(336, 222)),
        ] + list_panel("Panel", list_x, list_y, list_w, list_h, row)),
    ])


def user_screen():
    """The profile: name and device id at the top, level, mileage and experience in rows, and the
    game-service button (login, logout or OK) beside the back button."""
    def row(name, caption, y):
        return [node(name + " Caption", [label(caption, 22, 3, color=[0.4, 0.44, 0.5, 1], bold=True, pivot=LEFT)],
                     pos=(-300, y)),
                node(name, [label("", 26, 3, color=INK, bold=True, pivot=RIGHT)], pos=(300, y))]

    def service(name, text, color):
        return node(name, [sprite(ROUND, 180, 60, 2, color=color, sliced=True), box(180, 60),
                           button(".", "UI_OnLoginoutClick", duration=0.1)],
                    [node("Label", [label(text, 24, 3, bold=True)])], pos=(110, -190), active=False)

    fields = {"UI_userName": ref("Panel/Name", "UILabel"), "UI_ID": ref("Panel/ID", "UILabel"),
              "UI_level": ref("Panel/Level", "UILabel"), "UI_mileage": ref("Panel/Mileage", "UILabel"),
              "UI_experience": ref("Panel/Experience", "UILabel"),
              "UI_IDCopyButton": ref("Panel/Copy", "UIButton"), "UI_loginButton": ref("Panel/Login"),
              "UI_logoutButton": ref("Panel/Logout"), "UI_OKButton": ref("Panel/OK")}
    s = list_screen("UI_User", fields, [
        node("Icon", [sprite("Image - User (128)", 96, 96, 2)], pos=(-260, 170)),
        node("Name", [label("", 34, 3, color=INK, bold=True, pivot=LEFT)], pos=(-190, 185)),
        node("ID", [label("", 16, 3, color=[0.4, 0.44, 0.5, 1], pivot=LEFT, w=380, h=22, overflow=SHRINK)],
             pos=(-190, 145)),
        node("Copy", [sprite(ROUND, 80, 32, 2, color=[0.36, 0.42, 0.55, 1], sliced=True), box(80, 32),
                      button(".", "UI_OnIDCopyClick", duration=0.1)],
             [node("Label", [label("COPY", 16, 3, bold=True)])], pos=(250, 145)),
        *row("Level", "LEVEL", 70), *row("Mileage", "TOTAL MILEAGE", 10), *row("Experience", "EXPERIENCE", -50),
        service("Login", "LOGIN", GREEN), service("Logout", "LOGOUT", [0.75, 0.3, 0.25, 1]),
        service("OK", "OK", BLUE),
    ])
    # The back button moves left to make room for the game-service button.
    for n in s["children"][0]["children"]:
        if n["name"] == "Back":
            n["position"] = [-110, -190]
    return s


# ------------------------------------------------------------------ settings

FLAGS = {"asset": "UI/Atlas/Flags"}
SETTINGS_RED = [163 / 255, 47 / 255, 47 / 255, 1]
SETTINGS_X = 90  # the page frame's centre: the page tabs stand at its left
SETTINGS_PAGES = [("Display", "DISPLAY", "UI_OnDisplayClick"), ("Controller", "CONTROLLER", "UI_OnControllerClick"),
                  ("Audio", "AUDIO", "UI_OnAudioClick"), ("User", "USER", "UI_OnUserClick"),
                  ("Credits", "CREDITS", "UI_OnCreditsClick")]
SCHEMES = [("Button", "BUTTONS"), ("Touch1", "TOUCH 1"), ("Touch2", "TOUCH 2"), ("Accelerometer1", "TILT 1"),
           ("Accelerometer2", "TILT 2")]
SCHEME_X0, SCHEME_W = -270, 140  # five scheme buttons fit the frame
# The pages' captions start right of the medium rectangle's corner (its right
# edge is 340 units left of the middle on a 16:9 screen).
CAPTION_X = -425
SENSITIVITIES = [("buttonHandle", "STEERING"), ("buttonAccelerator", "THROTTLE"), ("touchHandle", "STEERING"),
                 ("touchAccelerator", "THROTTLE"), ("accelerometer", "TILT")]


def choice_row(path, caption, group, choices, y, method=None, w=170, x0=-230):
    """A caption and a row of radio toggles (one group): the chosen one lit orange."""
    toggles = []
    for i, text in enumerate(choices):
        name = "Choice %d" % i
        t = {"type": "UIToggle", "group": group, "activeSprite": ref(path + "/" + name + "/On")}
        if method:
            t["onChange"] = [{"target": ref("."), "method": method}]
        toggles.append(node(name, [sprite(ROUND, w, 50, 12, color=[0.3, 0.35, 0.46, 1], sliced=True), box(w, 50), t], [
            node("On", [sprite(ORANGE, w, 50, 13, sliced=True)]),
            node("Label", [label(text, 20, 14, bold=True, w=w - 12, h=30, overflow=SHRINK)]),
        ], pos=(x0 + i * (w + 12) + w / 2, 0)))
    name = path.split("/")[-1]
    return node(name, [], [node("Caption", [label(caption, 22, 12, color=PALE, bold=True, pivot=LEFT)],
                                pos=(CAPTION_X, 0))] + toggles, pos=(0, y))


def toggle_refs(path, n):
    return {"toggles": [ref(path + "/Choice %d" % i, "UIToggle") for i in range(n)]}


def step_bar(path, w, method, steps=0, depth=12):
    """A horizontal scroll bar with a touch area, a gold thumb and optional steps."""
    c = {"type": "UIScrollBar", "foregroundWidget": ref(path + "/Thumb"), "backgroundWidget": ref(path + "/Back"),
         "fillDirection": 1, "barSize": 0.08, "onChange": [{"target": ref("."), "method": method}]}
    if steps:
        c["numberOfSteps"] = steps
    return [c, box(w + 20, 44)], [
        node("Back", [sprite("Frame - Scroll Bar", w, 14, depth, color=[1, 1, 1, 0.25], sliced=True)]),
        node("Thumb", [sprite(ORANGE, w, 36, depth + 1, sliced=True)]),
    ]


def arrow(w, h, depth=15):
    return [sprite("Frame - Scroll Bar", w, h, depth, color=GOLD, sliced=True)]


def controller_pictures(page):
    """A phone drawn for each scheme over its button: grips, fingers' arrows and the tilt."""
    p = page + "/Pictures"
    phone = lambda: sprite(ROUND, 120, 64, 12, color=[0.85, 0.88, 0.94, 1], sliced=True)
    screen_ = lambda: node("Screen", [sprite("Image - White", 100, 48, 13, color=[0.14, 0.17, 0.24, 1])])
    grip = lambda: [sprite("Image - Wheel (128)", 34, 34, 14)]
    xs = [SCHEME_X0 + i * (SCHEME_W + 12) + SCHEME_W / 2 for i in range(5)]
    return node("Pictures", [], [
        node("Button", [phone()], [screen_(), node("Grip", grip(), pos=(-30, 0)),
                                   node("Pedal", arrow(14, 30), pos=(34, 0))], pos=(xs[0], 0)),
        node("Touch1", [phone()], [screen_(), node("LeftRight", arrow(79, 10), pos=(-8, -10)),
                                   node("UpDown", arrow(63, 10), pos=(-8, 12), rotation=(0, 0, 90))],
             pos=(xs[1], 0)),
        node("Touch2", [phone()], [screen_(), node("LeftRight", arrow(79, 10), pos=(0, 0))], pos=(xs[2], 0)),
        node("Accelerometer1", [phone()], [screen_(), node("Grip", grip(), pos=(0, 0)),
                                           node("Up", arrow(10, 55), pos=(-44, 0)),
                                           node("Down", arrow(10, 55), pos=(44, 0))],
             pos=(xs[3], 0), rotation=(0, 0, -15)),
        node("Accelerometer2", [phone()], [screen_(), node("Up", arrow(10, 55), pos=(-44, 0)),
                                           node("Down", arrow(10, 55), pos=(44, 0))], pos=(xs[4], 0)),
    ], pos=(0, -95))


def sensitivity_row(page, key, caption, y):
    path = page + "/" + key
    comps, children = step_bar(path + "/Bar", 420, "UI_On%sSensitivityValueChange" % (key[0].upper() + key[1:]), 20)
    return node(key, [], [
        node("Caption", [label(caption + " SENSITIVITY", 20, 12, color=PALE, bold=True, pivot=LEFT)], pos=(CAPTION_X, 0)),
        node("Bar", comps, children, pos=(40, 0)),
        node("Value", [label("", 26, 12, color=GOLD, bold=True)], pos=(300, 0)),
    ], pos=(0, y))


def link_button(path, name, text, method, x, y, w=300, color=None):
    return node(name, [sprite(ROUND, w, 56, 12, color=color or [0.3, 0.35, 0.46, 1], sliced=True), box(w, 56),
                       button(".", method, duration=0.1)],
                [node("Label", [label(text, 22, 13, bold=True)])], pos=(x, y))


def settings_screen():
    """The full settings screen: the page tabs at the left, one page at a time in the frame."""
    P = "Panel/Pages"
    d, c, a, u, cr = (P + "/" + n for n in ("Display", "Controller", "Audio", "User", "Credits"))
    tabs = []
    for i, (name, text, method) in enumerate(SETTINGS_PAGES):
        # Under the top bar, and above the medium rectangle's corner.
        tabs.append(node(name, [sprite(ROUND, 200, 60, 3, color=[0.3, 0.35, 0.46, 1], sliced=True), box(200, 60),
                                {"type": "UIToggle", "group": 20, "startsActive": i == 0,
                                 "activeSprite": ref("Panel/Tabs/" + name + "/On")},
                                button(".", method, duration=0.1)], [
            node("On", [sprite("Rectangle Top Frame (Red)", 200, 60, 4, sliced=True)]),
            node("Label", [label(text, 22, 5, bold=True)]),
        ], pos=(-530, 206 - i * 70)))
    display = node("Display", [], [
        choice_row(d + "/Graphics", "GRAPHICS", 21, ["VERY LOW", "LOW", "MEDIUM", "HIGH"], 160),
        choice_row(d + "/Camera", "CAMERA", 22, ["CLOSE UP", "MEDIUM", "WIDE"], 60),
        choice_row(d + "/Guide", "DRIVING GUIDE", 23, ["OFF", "ON"], -40),
        choice_row(d + "/Unit", "SPEED UNIT", 24, ["KM/H", "MPH"], -140),
    ], pos=(SETTINGS_X, 0))
    controller = node("Controller", [], [
        choice_row(c + "/Scheme", "CONTROLS", 25, [t for _, t in SCHEMES], -15, "UI_OnControllerTypeClick",
                   w=SCHEME_W, x0=SCHEME_X0),
        controller_pictures(c),
    ] + [sensitivity_row(c, key, cap, y) for (key, cap), y in
         zip(SENSITIVITIES, (-200, -290, -200, -290, -200))] + [
        node("Reverse", [], [choice_row(c + "/Reverse/Row", "LEFT / RIGHT", 26, ["NORMAL", "REVERSED"], 0,
                                        "UI_OnControllerReverseClick")], pos=(0, -387.8)),
    ], pos=(SETTINGS_X, 230), active=False)
    music, music_children = step_bar(a + "/Music", 520, "UI_OnBGMVolumeValueChange")
    effect, effect_children = step_bar(a + "/Effect", 520, "UI_OnEffectVolumeValueChange")
    audio = node("Audio", [], [
        node("Music Caption", [label("MUSIC", 26, 12, color=PALE, bold=True, pivot=LEFT)], pos=(CAPTION_X, 80)),
        node("Music", music, music_children, pos=(60, 80)),
        node("Effect Caption", [label("EFFECTS", 26, 12, color=PALE, bold=True, pivot=LEFT)], pos=(CAPTION_X, -40)),
        node("Effect", effect, effect_children, pos=(60, -40)),
    ], pos=(SETTINGS_X, 0), active=False)
    language = node("Language", [{"type": "ComponentLinker", "components": [
        ref(u + "/Languages/Language", "UIToggle"), ref(u + "/Languages/Language/Label", "UILabel")]},
        sprite(ROUND, 190, 64, 12, color=[0.3, 0.35, 0.46, 1], sliced=True), box(190, 64),
        {"type": "UIToggle", "group": 27, "activeSprite": ref(u + "/Languages/Language/On")}, {"type": "UIButton"}], [
        node("On", [sprite(ORANGE, 190, 64, 13, sliced=True)]),
        node("Label", [label("", 22, 14, bold=True, w=176, h=30, overflow=SHRINK)]),
    ])
    user = node("User", [], [
        node("Country Caption", [label("COUNTRY", 22, 12, color=PALE, bold=True, pivot=LEFT)], pos=(CAPTION_X, 190)),
        node("Flag", [{"type": "UISprite", "atlas": FLAGS, "spriteName": "World", "width": 96, "height": 64,
                       "depth": 13}, box(96, 64), button(".", "UI_OnFlagClick", duration=0.1)], pos=(-200, 190)),
        node("Flag Hint", [label("TAP TO CHANGE", 18, 12, color=PALE, pivot=LEFT)], pos=(-130, 190)),
        node("Language Caption", [label("LANGUAGE", 22, 12, color=PALE, bold=True, pivot=LEFT)], pos=(CAPTION_X, 18)),
        # The screen places the buttons from (-315, -42) on, four to a row.
        node("Languages", [], [language], pos=(90, 60)),
        link_button(u, "Help Mail", "HELP MAIL", "UI_OnHelpMailClick", -290, -200, 270),
        link_button(u, "Privacy Policy", "PRIVACY POLICY", "UI_OnPrivacyPolicyClick", 0, -200, 270),
        link_button(u, "Facebook", "FACEBOOK", "UI_OnFacebookClick", 290, -200, 270, color=[0.23, 0.35, 0.6, 1]),
        link_button(u, "Privacy Options", "PRIVACY OPTIONS", "UI_OnPrivacyOptionsClick", 0, -262, 270),
    ], pos=(SETTINGS_X, 0), active=False)
    credits = node("Credits", [], [
        node("Text", [label("", 26, 12, spacing=6, w=900, overflow=RESIZE_HEIGHT)], pos=(0, 30)),
    ], pos=(SETTINGS_X, 0), active=False)
    fields = {
        "UI_shadow": ref("Panel/Shadow", "UISprite"), "UI_version": ref("Panel/Version", "UILabel"),
        "UI_insides": [ref(P + "/" + n) for n, _, _ in SETTINGS_PAGES],
        "UI_graphics": toggle_refs(d + "/Graphics", 4), "UI_camera": toggle_refs(d + "/Camera", 3),
        "UI_drivingGuide": toggle_refs(d + "/Guide", 2), "UI_speedUnit": toggle_refs(d + "/Unit", 2),
        "UI_controller": toggle_refs(c + "/Scheme", 5), "UI_controllerReverse": toggle_refs(c + "/Reverse/Row", 2),
        "UI_controllerButton_Image": ref(c + "/Pictures/Button"),
        "UI_controllerButton_HandleGripIcon": ref(c + "/Pictures/Button/Grip"),
        "UI_controllerTouch1_Image": ref(c + "/Pictures/Touch1", "UISprite"),
        "UI_controllerTouch1_ArrowLeftRight": ref(c + "/Pictures/Touch1/LeftRight", "UISprite"),
        "UI_controllerTouch1_ArrowUpDown": ref(c + "/Pictures/Touch1/UpDown", "UISprite"),
        "UI_controllerTouch2_Image": ref(c + "/Pictures/Touch2", "UISprite"),
        "UI_controllerTouch2_ArrowLeftRight": ref(c + "/Pictures/Touch2/LeftRight", "UISprite"),
        "UI_controllerAccelerometer1_Image": ref(c + "/Pictures/Accelerometer1"),
        "UI_controllerAccelerometer1_HandleGripIcon": ref(c + "/Pictures/Accelerometer1/Grip"),
        "UI_controllerAccelerometer1_ArrowUp": ref(c + "/Pictures/Accelerometer1/Up", "UISprite"),
        "UI_controllerAccelerometer1_ArrowDown": ref(c + "/Pictures/Accelerometer1/Down", "UISprite"),
        "UI_controllerAccelerometer2_ArrowUp": ref(c + "/Pictures/Accelerometer2/Up", "UISprite"),
        "UI_controllerAccelerometer2_ArrowDown": ref(c + "/Pictures/Accelerometer2/Down", "UISprite"),
        "UI_controllerReverseRoot": ref(c + "/Reverse"),
        "UI_BGM": ref(a + "/Music", "UIScrollBar"), "UI_effect": ref(a + "/Effect", "UIScrollBar"),
        "UI_baseLanguage": ref(u + "/Languages/Language"),
        "UI_flag": ref(u + "/Flag", "UISprite"), "UI_credits": ref(cr + "/Text", "UILabel"),
    }
    fields.update(SETTINGS_CAMERA_PRESET)
    for key, _ in SENSITIVITIES:
        field = "UI_" + key + "Sensitivity"
        fields[field + "Root"] = ref(c + "/" + key)
        fields[field] = ref(c + "/" + key + "/Bar", "UIScrollBar")
        fields[field + "Label"] = ref(c + "/" + key + "/Value", "UILabel")
    return screen("UI_Setting", fields, [
        node("Panel", [{"type": "UIPanel", "depth": 20}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0.03, 0.04, 0.07, 0.72]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 1040, 560, 1, sliced=True)], pos=(SETTINGS_X, -40)),
            node("Tabs", [], tabs),
            node("Version", [label("", 18, 2, color=PALE, pivot=LEFT)], pos=(-330, -340)),
            node("Pages", [], [display, controller, audio, user, credits], pos=(0, -40)),
        ]),
    ])


# The showroom camera's pose behind the settings, in the showroom's frame (the
# rig orbits the stand; the lobby's own pose is 45 degrees of view from
# (0, 1.55, -4.527) at -90 degrees): the narrower view from farther back, a
# quarter turn on, so the bike stays whole behind the dimmed screen.
SETTINGS_CAMERA_PRESET = {"cameraFieldOfView": 30, "cameraBasePosition": [0, 2.0, -6.9],
                          "cameraBaseRotation": [10, 0, 0], "cameraBeginRotationAngle": 0}


def select_country_screen(width=5):
    """The country picker: the chosen flag on top and a list of rows of flags."""
    list_x, list_y, list_w, list_h = 0, -70, 860, 4 * 110
    row_path = "Panel/List/Grid/Row"
    cells = []
    cw = list_w / width
    for i in range(width):
        cp = row_path + "/Cell %d" % i
        cells.append(node("Cell %d" % i, [
            {"type": "UI_SelectCountry_FlagUILinker", "uiLinker": ref(row_path, "UI_SelectCountry_UILinker"),
             "toggle": ref(cp, "UIToggle"), "image": ref(cp + "/Flag", "UISprite"), "label": ref(cp + "/Name", "UILabel")},
            sprite(ROUND, int(cw) - 12, 100, 32, color=[0.22, 0.26, 0.35, 1], sliced=True), box(int(cw) - 12, 100),
            {"type": "UIToggle", "group": 30, "activeSprite": ref(cp + "/On")}, {"type": "UIButton"},
            {"type": "UIDragScrollView"}], [
            node("On", [sprite(ORANGE, int(cw) - 12, 100, 33, sliced=True)]),
            node("Flag", [{"type": "UISprite", "atlas": FLAGS, "spriteName": "World", "width": 72, "height": 48,
                           "depth": 34}], pos=(0, 14)),
            node("Name", [label("", 16, 34, bold=True, w=int(cw) - 20, h=22, overflow=SHRINK)], pos=(0, -32)),
        ], pos=(-list_w / 2 + cw * (i + 0.5), 0)))
    row = node("Row", [{"type": "UI_SelectCountry_UILinker",
                        "flagUILinkers": [ref(row_path + "/Cell %d" % i, "UI_SelectCountry_FlagUILinker")
                                          for i in range(width)]}], cells, pos=(list_x, list_y + list_h / 2 - 55))
    return screen("UI_SelectCountry", {"WIDTH_COUNT": width, "UI_titleFlag": ref("Panel/Title Flag", "UISprite"),
                                       "UI_scrollViewHelper": ref("Panel/List", "UIScrollViewHelper"),
                                       "UI_flagBase": ref(row_path)}, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.75]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 940, 620, 1, sliced=True)], pos=(0, -20)),
            node("Title", [label("SELECT COUNTRY", 34, 3, bold=True, pivot=LEFT)], pos=(-420, 235)),
            node("Title Flag", [{"type": "UISprite", "atlas": FLAGS, "spriteName": "World", "width": 84, "height": 56,
                                 "depth": 3}], pos=(300, 235)),
            node("Back", [sprite(ROUND, 64, 64, 2, color=[0.36, 0.42, 0.55, 1], sliced=True), box(64, 64),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 36, 36, 3)])], pos=(410, 235)),
        ] + list_panel("Panel", list_x, list_y, list_w, list_h, row, item_h=110)),
    ])


# ------------------------------------------------------------------ gallery

GALLERY_BUTTONS = [
    ("Curtain", "CURTAIN", "OnCurtainClick"),
    ("Message", "MESSAGE", "OnMessageClick"),
    ("Toast", "TOAST", "OnToastClick"),
    ("Wait", "BUSY", "OnWaitClick"),
    ("Reward", "REWARD", "OnRewardClick"),
    ("Popup", "POPUP", "OnPopupClick"),
    ("Question", "QUESTION", "OnQuestionClick"),
    ("LongText", "LONG TEXT", "OnLongTextClick"),
    ("Capture", "CAPTURE", "OnCaptureClick"),
]


def gallery():
    left_x, top_y, step = -330, 230, 62
    buttons = []
    for i, (name, text, method) in enumerate(GALLERY_BUTTONS):
        buttons.append(node(name, [sprite(ROUND, 320, 52, 2, color=BLUE, sliced=True), box(320, 52),
                                   button(".", method, duration=0.1)], [
            node("Label", [label(text, 26, 3, bold=True)]),
        ], pos=(left_x, top_y - i * step)))
    message_y = top_y - 1 * step

    list_x, list_y, list_w, list_h = 300, -40, 520, 400
    # The background is a child: a widget's alpha would fade the texts below it too.
    row = node("Row", [
        {"type": "UI_GalleryRow", "title": ref("Panel/List/Grid/Row/Title"),
         "amount": ref("Panel/List/Grid/Row/Amount"), "badge": ref("Panel/List/Grid/Row/Badge")},
        box(500, 70), {"type": "UIDragScrollView"},
    ], [
        node("Background", [sprite(ROUND, 500, 70, 1, color=[1, 1, 1, 0.12], sliced=True)]),
        node("Title", [label("Item", 28, 2, pivot=LEFT)], pos=(-230, 0)),
        node("Amount", [label("0", 26, 2, color=GOLD, pivot=RIGHT)], pos=(180, 0)),
        node("Badge", [sprite("Image - Star (128)", 40, 40, 3)], pos=(220, 0)),
    ], pos=(list_x, list_y + list_h / 2 - 40))

    def toggle(name, text, x):
        return node(name, [sprite("Image - Check Box", 40, 40, 2), box(220, 48, 80, 0),
                           {"type": "UIToggle", "group": 1, "activeSprite": ref("Panel/" + name + "/Mark"),
                            "onChange": [{"target": ref("."), "method": "OnListLengthChange"}]}], [
            node("Mark", [sprite("Image - Check Mark", 40, 40, 3)]),
            node("Label", [label(text, 24, 3, pivot=LEFT)], pos=(32, 0)),
        ], pos=(x, 190))

    sections = [node("Section %d" % i, [sprite("Image - Section", 40, 16, 2)], pos=(list_x - 168 + i * 48, -290))
                for i in range(8)]

    g = node("UI_Gallery", [
        {"type": "UI_Gallery", "list": ref("Panel/List"), "sections": ref("Panel/Sections"),
         "badgeColor": ref("Panel/BadgeColor"), "messageAnchor": ref("Panel/MessageAnchor"),
         "listLength": {"toggles": [ref("Panel/Long"), ref("Panel/Short")]}},
    ], [
        node("Panel", [{"type": "UIPanel"}], [
            node("Header", [sprite(PANEL, 1400, 96, 0, sliced=True)], pos=(0, 318)),
            node("Title", [label("WIDGET GALLERY", 40, 1, color=GOLD, bold=True)], pos=(0, 318)),
            node("Buttons", [], buttons),
            node("MessageAnchor", [], pos=(left_x + 170, message_y)),
            node("ListFrame", [sprite(PANEL, list_w + 60, list_h + 40, 0, sliced=True)], pos=(list_x + 10, list_y)),
            node("ListTitle", [label("RECYCLING LIST", 28, 1, bold=True)], pos=(list_x, 240)),
            toggle("Long", "100 ROWS", list_x - 220),
            toggle("Short", "5 ROWS", list_x + 40),
            node("List", [
                {"type": "UIPanel", "clipping": 1, "baseClipRegion": [list_x, list_y, list_w, list_h]},
                box(list_w, list_h, list_x, list_y),
                {"type": "UIScrollView", "verticalScrollBar": ref("Panel/Bar"), "movement": 1, "dragEffect": 2},
                {"type": "UIScrollViewHelper", "uiPanel": ref("Panel/List"), "uiScrollView": ref("Panel/List"),
                 "itemBase": ref("Panel/List/Grid/Row"), "itemHeight": 80},
            ], [node("Grid", [], [row])]),
            node("Bar", [{"type": "UIScrollBar", "foregroundWidget": ref("Panel/Bar/Thumb"),
                          "backgroundWidget": ref("Panel/Bar/Back")}], [
                node("Back", [sprite("Frame - Scroll Bar", 10, list_h, 1, color=[1, 1, 1, 0.15], sliced=True)]),
                node("Thumb", [sprite("Frame - Scroll Bar", 10, list_h, 2, color=GOLD, sliced=True)]),
            ], pos=(list_x + list_w / 2 + 16, list_y)),
            node("Sections", [{"type": "UISectionSlider", "updateSections": True, "onColor": GOLD,
                               "offColor": [0.3, 0.34, 0.42, 1]}], sections),
            node("Less", [sprite(ROUND, 56, 40, 2, color=BLUE, sliced=True), box(56, 40),
                          button(".", "OnSectionLess", duration=0.1)],
                 [node("Label", [label("-", 30, 3, bold=True)])], pos=(list_x - 240, -290)),
            node("More", [sprite(ROUND, 56, 40, 2, color=BLUE, sliced=True), box(56, 40),
                          button(".", "OnSectionMore", duration=0.1)],
                 [node("Label", [label("+", 30, 3, bold=True)])], pos=(list_x + 240, -290)),
            node("BadgeColor", [{"type": "UITweenColor", "from": [1, 0.85, 0.3, 1], "to": [1, 0.45, 0.1, 1],
                                 "curve": [{"time": 0, "value": 0, "outTangent": 2},
                                           {"time": 0.5, "value": 1},
                                           {"time": 1, "value": 0, "inTangent": -2}],
                                 "curveTime": 1, "duration": 1.2, "autoPlay": True}]),
        ]),
    ])
    g["components"][0]["uiPanels"] = panels(g)
    return g


def gallery_scene():
    root = ui_root("UI Root (2D)", 10)
    g = gallery()
    rebase(g, "UI Root (2D)/UI_Gallery")
    root["children"].append(g)
    return {"objects": [
        node("Main Camera", [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0.09, 0.11, 0.16, 1]}],
             pos=(0, 1.2, -6)),
        node("Sun", [{"type": "Light", "lightType": 1, "intensity": 0.8}], rotation=(40, -30, 0)),
        node("Showroom Box", [{"type": "MeshFilter", "primitive": "Cube"},
                              {"type": "MeshRenderer", "material": {"color": [0.85, 0.42, 0.12]}},
                              {"type": "ViewRotate", "worldRotation": True, "angle": 25}],
             pos=(-0.75, 0.9, 0), rotation=(0, 30, 0), scale=(0.7, 0.7, 0.7)),
        root,
    ]}


# ------------------------------------------------------------------ race

RED = [0.92, 0.16, 0.12, 1]
YELLOW = [1, 0.8, 0.1, 1]
GREEN = [0.2, 0.85, 0.3, 1]
BAND = [1, 1, 1, 0.16]


def race_intro():
    """The fly-over intro: a full-screen tap area that skips it and the
    countdown text; the two fly-overs and the map-name offsets."""
    return screen("UI_InGame_Intro", {
        "resource_cameraPaths": [{"asset": "Prefab/InGame/Intro Path 1"}, {"asset": "Prefab/InGame/Intro Path 2"}],
        "direct1MapName": {"position": [2.5, 1.6, 4], "rotation": [0, -150, 0], "scale": [1, 1, 1]},
        "direct2MapName": {"position": [-2.5, 1.8, 5], "rotation": [0, 160, 0], "scale": [1, 1, 1]},
        "txtTimeCount": ref("Panel/Time Count", "UILabel"),
        "UI_automaticDriving": ref("Panel/Automatic Driving", "UIToggle"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.01]), box(*FULL),
                            button(".", "UI_OnShadowClick", hover=[0, 0, 0, 0.01], pressed=[0, 0, 0, 0.01],
                                   duration=0)]),
            node("Hint", [label("TAP TO SKIP", 22, 2, color=[1, 1, 1, 0.8], bold=True)], pos=(0, -320)),
            node("Time Count", [label("", 30, 2, bold=True)], pos=(0, 300), active=False),
            node("Automatic Driving", [
                sprite(ROUND, 260, 56, 3, color=[0.1, 0.12, 0.16, 0.8], sliced=True), box(260, 56),
                {"type": "UIToggle", "activeSprite": ref("Panel/Automatic Driving/Mark"), "startsActive": True,
                 "optionCanBeNone": True, "onChange": [{"target": ref("."), "method": "UI_OnAutomaticDrivingClick"}]},
            ], [
                node("Box", [sprite("Image - Check Box", 36, 36, 4)], pos=(-100, 0)),
                node("Mark", [sprite("Image - Check Mark", 32, 32, 5)], pos=(-100, 0)),
                node("Label", [label("AUTO RIDE", 24, 4, bold=True, pivot=LEFT)], pos=(-70, 0)),
            ], pos=(490, 300)),
        ]),
    ])


def race_loading():
    """The older loading screen: two road pictures, one shown per visit with a tip."""
    def picture(name, sky, ground):
        return node(name, [], [
            node("Sky", [sprite("Image - White", *FULL, 0, color=sky)]),
            node("Ground", [sprite("Image - White", 4000, 700, 1, color=ground)], pos=(0, -520)),
            node("Road", [sprite("Image - White", 420, 700, 2, color=[0.25, 0.26, 0.29, 1])], pos=(0, -520)),
            node("Title", [label("LOADING", 64, 4, color=GOLD, bold=True)], pos=(0, 200)),
            node("Subtitle", [label("", 28, 4, overflow=SHRINK, w=1000, h=80)], pos=(0, 100)),
        ], active=False)
    return screen("UI_Loading", {
        "shows": [ref("Panel/Hillside Day"), ref("Panel/Hillside Dusk")], "audioID": "Race Loading",
        "viewTime": 2, "fadeOutTime": 0.5,
    }, [node("Panel", [{"type": "UIPanel"}], [
        picture("Hillside Day", [0.58, 0.72, 0.86, 1], [0.33, 0.52, 0.22, 1]),
        picture("Hillside Dusk", [0.86, 0.55, 0.38, 1], [0.25, 0.38, 0.2, 1]),
    ])])


def band(name, ratio, y, h, text, depth=1):
    """A translucent band of the button scheme over a share of the screen's width."""
    x0, x1 = ratio
    w = (x1 - x0) * 1280
    cx = (x0 + x1) / 2 * 1280 - 640
    return node(name, [sprite(ROUND, round(w - 12), h, depth, color=BAND, sliced=True)],
                [node("Label", [label(text, 28, depth + 1, color=[1, 1, 1, 0.7], bold=True)])],
                pos=(round(cx, 2), y))


def race_hud():
    """The race HUD: speed and lap, the start lights and the countdown, the
    quit button, the camera's anchors and the widgets of the control schemes."""
    light = lambda name, color, x: node(name, [sprite(ROUND, 80, 80, 12, color=color, sliced=True)], pos=(x, 0),
                                        active=False)
    y = -300
    buttons = node("Button", [], [
        band("Arrow Left", (0, 0.12), y, 110, "<"),
        band("Arrow Right", (0.12, 0.24), y, 110, ">"),
        band("Brake", (0.7, 0.84), y, 110, "BRAKE"),
        band("Handle Grip", (0.84, 1), y, 110, "GAS"),
    ], active=False)
    touch = lambda name, grip: node(name, [], [
        node("Steer", [sprite(ROUND, 360, 140, 1, color=BAND, sliced=True)],
             [node("Label", [label("< DRAG TO STEER >", 22, 2, color=[1, 1, 1, 0.7], bold=True)])], pos=(-420, y)),
    ] + ([node("Handle Grip", [sprite(ROUND, 220, 140, 1, color=BAND, sliced=True)],
               [node("Label", [label("GAS", 26, 2, color=[1, 1, 1, 0.7], bold=True)])], pos=(500, y))] if grip else []),
        active=False)
    tilt = lambda name, pedals: node(name, [], ([
        node("Handle Grip", [sprite(ROUND, 300, 120, 1, color=BAND, sliced=True)],
             [node("Label", [label("GAS", 26, 2, color=[1, 1, 1, 0.7], bold=True)])], pos=(470, y)),
        node("Brake", [sprite(ROUND, 300, 120, 1, color=BAND, sliced=True)],
             [node("Label", [label("BRAKE", 26, 2, color=[1, 1, 1, 0.7], bold=True)])], pos=(-470, y)),
    ] if pedals else [
        node("Brake", [sprite(ROUND, 600, 120, 1, color=BAND, sliced=True)],
             [node("Label", [label("TOUCH TO BRAKE", 24, 2, color=[1, 1, 1, 0.7], bold=True)])], pos=(0, y)),
    ]), active=False)
    # The canvas pictures of the on-screen controls: a glow over each band
    # while it is held, placed where the input source has its touch areas.
    PRESSED, RELEASED = {"asset": "UI/Sprites/Control Pressed"}, {"asset": "UI/Sprites/Control Released"}
    GLOW = [1, 0.78, 0.42, 0.9]

    def pad(name, w, x_ratio):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [x_ratio, 0], "anchorMax": [x_ratio, 0], "sizeDelta": [w, 104],
             "anchoredPosition": [0, 60], "pivot": [0.5, 0.5]},
            {"type": "Image", "sprite": RELEASED, "color": GLOW, "raycastTarget": False}]}

    def caption(name, text, y, size=30):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [900, 60],
             "anchoredPosition": [0, y], "pivot": [0.5, 0.5]},
            {"type": "Text", "text": text, "fontSize": size, "color": [1, 1, 1, 1], "alignment": 1, "raycastTarget": False}]}

    def lesson(name, text, target, w, x_ratio, method):
        """A tutorial card: a frame round the control to use, what to do, and a button that resumes the race."""
        return {"name": name, "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            {"name": target, "components": [
                {"type": "RectTransform", "anchorMin": [x_ratio, 0], "anchorMax": [x_ratio, 0], "sizeDelta": [w + 24, 128],
                 "anchoredPosition": [0, 60], "pivot": [0.5, 0.5]},
                {"type": "Image", "sprite": PRESSED, "color": [1, 0.62, 0.1, 0.85], "raycastTarget": False}]},
            caption("Caption", text, 40),
            {"name": "Resume", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [260, 64],
                 "anchoredPosition": [0, -50], "pivot": [0.5, 0.5]},
                {"type": "Image", "color": [1, 0.55, 0.08, 0.95]},
                {"type": "Button", "onClick": {"calls": [{"target": ref("Quit Canvas/Controls/Button"), "method": method}]}},
            ], "children": [caption("Label", "GOT IT", 0, 28)]},
        ]}

    button_ui = {"name": "Button", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "ButtonControllerUI",
         "recArrowLeft": ref("Quit Canvas/Controls/Button/Arrow Left", "RectTransform"),
         "recArrowRight": ref("Quit Canvas/Controls/Button/Arrow Right", "RectTransform"),
         "recBrake": ref("Quit Canvas/Controls/Button/Brake", "RectTransform"),
         "recHandleGrip": ref("Quit Canvas/Controls/Button/Handle Grip", "RectTransform"),
         "imgButtonArrowLeft": ref("Quit Canvas/Controls/Button/Arrow Left", "Image"),
         "imgButtonArrowRight": ref("Quit Canvas/Controls/Button/Arrow Right", "Image"),
         "imgButtonHandleGrip": ref("Quit Canvas/Controls/Button/Handle Grip", "Image"),
         "imgButtonBrake": ref("Quit Canvas/Controls/Button/Brake", "Image"),
         "sprButtonClickLeft": PRESSED, "sprNotButtonClickLeft": RELEASED,
         "sprButtonClickRight": PRESSED, "sprNotButtonClickRight": RELEASED,
         "sprButtonClickHandle": PRESSED, "sprNotButtonClickHandle": RELEASED,
         "sprButtonBrake": PRESSED, "sprNotButtonBrake": RELEASED,
         "imgBGTutorial": ref("Quit Canvas/Controls/Button/Tutorial Shade"),
         "handleCanvas": ref("Quit Canvas/Controls/Button/Throttle Lesson"),
         "brakeCanvas": ref("Quit Canvas/Controls/Button/Brake Lesson"),
         "ArrowCanvas": ref("Quit Canvas/Controls/Button/Steer Lesson"),
         "recHandleTutorial": ref("Quit Canvas/Controls/Button/Throttle Lesson/Throttle Frame", "RectTransform"),
         "recbrakeTutorial": ref("Quit Canvas/Controls/Button/Brake Lesson/Brake Frame", "RectTransform"),
         "recArrowTutorial": ref("Quit Canvas/Controls/Button/Steer Lesson/Steer Frame", "RectTransform")},
    ], "children": [
        pad("Arrow Left", 142, 0.06), pad("Arrow Right", 142, 0.18),
        pad("Brake", 167, 0.77), pad("Handle Grip", 193, 0.92),
        {"name": "Tutorial Shade", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.02, 0.03, 0.06, 0.55]}]},
        lesson("Throttle Lesson", "HOLD GAS TO ACCELERATE", "Throttle Frame", 193, 0.92, "OnclickTutorialLevel1"),
        lesson("Brake Lesson", "BRAKE BEFORE THE BEND", "Brake Frame", 167, 0.77, "OnclickTutorial"),
        lesson("Steer Lesson", "STEER WITH THE ARROWS", "Steer Frame", 142, 0.18, "OnclickTutorial"),
    ]}
    tilt1_ui = {"name": "Accelerometer1", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Accelerometr1UI",
         "imgButtonHandleGrip": ref("Quit Canvas/Controls/Accelerometer1/Handle Grip", "Image"),
         "imgButtonBrake": ref("Quit Canvas/Controls/Accelerometer1/Brake", "Image"),
         "sprButtonClickHandle": PRESSED, "sprNotButtonClickHandle": RELEASED,
         "sprButtonBrake": PRESSED, "sprNotButtonBrake": RELEASED},
    ], "children": [pad("Handle Grip", 300, 0.867), pad("Brake", 300, 0.133)]}
    tilt2_ui = {"name": "Accelerometer2", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Accelerometer2UI",
         "imgButtonBrake": ref("Quit Canvas/Controls/Accelerometer2/Brake", "Image"),
         "sprButtonBrake": PRESSED, "sprNotButtonBrake": RELEASED},
    ], "children": [pad("Brake", 600, 0.5)]}
    controls_ui = {"name": "Controls", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [button_ui, tilt1_ui, tilt2_ui]}
    quit_canvas = {"name": "Quit Canvas", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 50},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
    ], "children": [
        {"name": "Wrong Way Tint", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.9, 0.05, 0.05, 0.14], "raycastTarget": False}]},
        controls_ui,
        {"name": "Radar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [184, 184],
             "anchoredPosition": [112, 290], "pivot": [0.5, 0.5]},
            {"type": "Image", "color": [0.06, 0.08, 0.12, 0.7], "raycastTarget": False}], "children": [
            {"name": "Picture", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
                {"type": "RawImage", "color": [1, 1, 1, 0.92], "raycastTarget": False}]}]},
        # Under the band of the top banner advert (50 units at 16:9).
        {"name": "Lap Time", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [300, 44],
             "anchoredPosition": [0, -80], "pivot": [0.5, 0.5]},
            {"type": "Text", "text": "00:00.000", "fontSize": 34, "color": [1, 1, 1, 1], "alignment": 1,
             "raycastTarget": False}]},
        {"name": "Readouts", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            {"name": n, "components": [{"type": "RectTransform", "sizeDelta": [100, 30]},
                                        {"type": "Text", "text": "", "fontSize": 20, "raycastTarget": False}]}
            for n in ("Speed", "Lap", "Position", "Position Count")]},
        {"name": "Quit", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [120, 56],
             "anchoredPosition": [-80, -44], "pivot": [0.5, 0.5]},
            {"type": "Image", "color": [0.1, 0.12, 0.16, 0.75]},
            {"type": "Button", "onClick": {"calls": [{"target": ref("."), "method": "UI_OnQuitClick"}]}},
        ], "children": [
            {"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "QUIT", "fontSize": 26, "color": [1, 1, 1, 1], "alignment": 1,
                 "raycastTarget": False},
            ]},
        ]},
    ]}
    return screen("UI_InGame_Main", {
        "btnQuit": ref("Quit Canvas/Quit", "Button"), "UI_Default_quitButton": ref("Quit Canvas/Quit"),
        "txtTimeCount": ref("Panel/Default/Countdown", "UILabel"),
        "UI_Default": ref("Panel/Default"),
        "UI_Default_speed": ref("Panel/Default/Speed", "UILabel"),
        "UI_Default_speedUnit": ref("Panel/Default/Speed Unit", "UILabel"),
        "UI_Default_lap": ref("Panel/Default/Lap Group/Lap", "UILabel"),
        "UI_Default_signal": ref("Panel/Default/Signal"),
        "UI_Default_signalRed": ref("Panel/Default/Signal/Red"),
        "UI_Default_signalYellow": ref("Panel/Default/Signal/Yellow"),
        "UI_Default_signalGreen": ref("Panel/Default/Signal/Green"),
        "UI_Default_action": ref("Panel/Default/Action"),
        "UI_Default_actionLeft": ref("Panel/Default/Action Left"),
        "UI_Default_actionRight": ref("Panel/Default/Action Right"),
        "UI_controller": ref("Panel/Controller"),
        "UI_controllerButton": ref("Panel/Controller/Button"),
        "UI_buttonArrowLeft": ref("Panel/Controller/Button/Arrow Left"),
        "UI_buttonArrowRight": ref("Panel/Controller/Button/Arrow Right"),
        "UI_buttonHandleGrip": ref("Panel/Controller/Button/Handle Grip"),
        "UI_controllerButtonSetup": ref("Panel/Controller/Button Setup"),
        "UI_controllerTouch1": ref("Panel/Controller/Touch1"),
        "UI_touch1HandleGrip": ref("Panel/Controller/Touch1/Handle Grip"),
        "UI_controllerTouch2": ref("Panel/Controller/Touch2"),
        "UI_controllerAccelerometer1": ref("Panel/Controller/Accelerometer1"),
        "UI_accelerometer1HandleGrip": ref("Panel/Controller/Accelerometer1/Handle Grip"),
        "UI_accelerometer1Brake": ref("Panel/Controller/Accelerometer1/Brake"),
        "UI_controllerAccelerometer2": ref("Panel/Controller/Accelerometer2"),
        "UI_buttonBrake": ref("Panel/Controller/Button/Brake"),
        "canVas": ref("Quit Canvas", "Canvas"),
        "rawImageMiniCamTexture": ref("Quit Canvas/Radar/Picture", "RawImage"),
        "imgWrongWay": ref("Quit Canvas/Wrong Way Tint"),
        "txtSpeed": ref("Quit Canvas/Readouts/Speed", "Text"), "txtLap": ref("Quit Canvas/Readouts/Lap", "Text"),
        "txtPosition": ref("Quit Canvas/Readouts/Position", "Text"),
        "txtPositionCount": ref("Quit Canvas/Readouts/Position Count", "Text"),
        "txtLapTime": ref("Quit Canvas/Lap Time", "Text"),
        "UI_Default_gear": ref("Panel/Default/Dial/Gear", "UILabel"),
        "UI_Default_speedGaugePoint": ref("Panel/Default/Dial/Speed Needle"),
        "UI_Default_rpmGaugePoint": ref("Panel/Default/Revs/Rev Needle"),
        "UI_Default_speedDashboardInnerGuide": ref("Panel/Default/Dial/Throttle", "UISprite"),
        "UI_Default_speedDashboardBlink": ref("Panel/Default/Dial/Blink", "UISprite"),
        "UI_Default_inputMinusX": ref("Panel/Default/Steer/Minus", "UISlider"),
        "UI_Default_inputPlusX": ref("Panel/Default/Steer/Plus", "UISlider"),
        "UI_Default_lapGroup": ref("Panel/Default/Lap Group"),
        "UI_Default_positionGroup": ref("Panel/Default/Position Group"),
        "UI_Default_position": ref("Panel/Default/Position Group/Position", "UILabel"),
        "UI_Default_positionCount": ref("Panel/Default/Position Group/Count", "UILabel"),
        "UI_Default_lapTimeGroup": ref("Panel/Default/Times"),
        "UI_Default_lapTime": ref("Panel/Default/Times/Lap Time"),
        "UI_Default_totalLapTime": ref("Panel/Default/Times/Lap Time/Total", "UILabel"),
        "UI_Default_bestLapTimeText": ref("Panel/Default/Times/Lap Time/Best", "UILabel"),
        "UI_Default_bestLapTime": ref("Panel/Default/Times/Best Lap"),
        "UI_Default_wrongWay": ref("Panel/Default/Wrong Way"),
        "UI_Default_turnLeftLong": ref("Panel/Default/Guides/Left Long"),
        "UI_Default_turnRightLong": ref("Panel/Default/Guides/Right Long"),
        "UI_Default_turnLeftShort": ref("Panel/Default/Guides/Left Short"),
        "UI_Default_turnRightShrot": ref("Panel/Default/Guides/Right Short"),
        "UI_Default_miniMap": ref("Panel/Default/Mini Map"),
        "UI_Default_miniMapBackground": ref("Panel/Default/Mini Map/Background", "UISprite"),
        "UI_Default_AIMiniMapPoint": ref("Panel/Default/Mini Map/AI Point"),
        "UI_Default_playerMiniMapPoint": ref("Panel/Default/Mini Map/Player Point"),
        "UI_Default_miniMapFinish": ref("Panel/Default/Mini Map/Finish"),
        "UI_Default_backside": ref("Panel/Default/Backside"),
        "UI_Default_AIBacksidePoint": ref("Panel/Default/Backside/AI Point"),
    }, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Default", [], [
                node("Speed", [label("0", 46, 7, bold=True)], pos=(500, -158)),
                node("Speed Unit", [label("KPH", 18, 7, color=[1, 1, 1, 0.8], bold=True)], pos=(500, -192)),
                node("Lap Group", [], [
                    node("Lap Caption", [label("LAP", 22, 5, color=[1, 1, 1, 0.8], bold=True, pivot=RIGHT)],
                         pos=(-64, 0)),
                    node("Lap", [label("1/2", 36, 5, bold=True, pivot=RIGHT)], pos=(0, 0)),
                ], pos=(610, 200)),
                node("Position Group", [], [
                    node("Caption", [label("POS", 22, 5, color=[1, 1, 1, 0.8], bold=True, pivot=RIGHT)], pos=(-116, 8)),
                    node("Position", [label("1", 64, 5, color=GOLD, bold=True, pivot=RIGHT)], pos=(-46, 0)),
                    node("Count", [label("/1", 30, 5, bold=True, pivot=LEFT)], pos=(-42, -8)),
                ], pos=(610, 260)),
                node("Times", [], [
                    node("Lap Time", [], [
                        node("Total", [label("", 20, 5, color=[1, 1, 1, 0.75], bold=True)], pos=(0, -30)),
                        node("Best", [label("", 20, 5, color=GOLD, bold=True)], pos=(0, -54)),
                    ]),
                    node("Best Lap", [sprite(ORANGE, 300, 60, 5, sliced=True)], [
                        node("Label", [label("BEST LAP!", 34, 6, bold=True)])], pos=(0, -30), active=False),
                ], pos=(0, 246)),
                node("Mini Map", [], [
                    node("Frame", [sprite(ROUND, 200, 224, 2, color=[0.06, 0.08, 0.12, 0.55], sliced=True,
                                          pivot=TOP_LEFT)], pos=(-12, 12)),
                    node("Background", [sprite("Mini Map - Hillside", 177, 200, 3, pivot=TOP_LEFT)]),
                    node("AI Point", [sprite("Image - Circle (32)", 10, 10, 4, color=[0.25, 0.6, 1, 1])],
                         active=False),
                    # Over the rivals' points: the player finds itself first.
                    node("Player Point", [sprite("Image - Circle (32)", 13, 13, 6, color=[1, 0.55, 0.1, 1])]),
                    node("Finish", [sprite("Image - White", 14, 5, 5, color=[1, 0.2, 0.2, 1])]),
                ]),
                node("Dial", [], [
                    node("Blink", [sprite("Gauge - Dial", 196, 196, 3, color=[0, 0, 0, 0])]),
                    node("Face", [sprite("Gauge - Dial", 180, 180, 4)]),
                    node("Throttle", [dict(sprite(ROUND, 14, 150, 5, color=[1, 0, 0, 1], sliced=True),
                                           spriteType=3, fillDirection=1, fillAmount=0)], pos=(112, 0)),
                    node("Speed Needle", [], [node("Bar", [sprite("Image - White", 5, 72, 6, color=[1, 0.35, 0.1, 1],
                                                                 pivot=BOTTOM)])], rotation=(0, 0, 0)),
                    node("Hub", [sprite("Image - Circle (32)", 18, 18, 7, color=[0.9, 0.9, 0.92, 1])]),
                    node("Gear", [label("1", 26, 7, color=GOLD, bold=True)], pos=(0, 38)),
                ], pos=(500, -130)),
                node("Revs", [], [
                    node("Face", [sprite("Gauge - Dial", 110, 110, 4)]),
                    node("Rev Needle", [], [node("Bar", [sprite("Image - White", 4, 44, 6, color=[1, 1, 1, 1],
                                                               pivot=BOTTOM)])]),
                    node("Caption", [label("RPM", 16, 7, color=[1, 1, 1, 0.7], bold=True)], pos=(0, -30)),
                ], pos=(340, -160)),
                node("Steer", [], [
                    node("Track", [sprite(ROUND, 420, 16, 4, color=[0, 0, 0, 0.45], sliced=True)]),
                    node("Minus", [dict(sprite("Image - White", 200, 10, 5, color=[1, 0.58, 0.06, 0.94]),
                                        spriteType=3, invert=True, fillAmount=0),
                                   {"type": "UISlider", "foregroundWidget": ref("Panel/Default/Steer/Minus", "UISprite"),
                                    "value": 0}], pos=(-102, 0)),
                    node("Plus", [dict(sprite("Image - White", 200, 10, 5, color=[1, 0.58, 0.06, 0.94]),
                                       spriteType=3, fillAmount=0),
                                  {"type": "UISlider", "foregroundWidget": ref("Panel/Default/Steer/Plus", "UISprite"),
                                   "value": 0}], pos=(102, 0)),
                ], pos=(0, -215)),
                node("Wrong Way", [sprite(ROUND, 380, 90, 8, color=[0.85, 0.1, 0.08, 0.92], sliced=True),
                                   {"type": "TweenAlpha", "from": 1, "to": 0.45, "duration": 0.5, "style": 2}],
                     [node("Label", [label("WRONG WAY", 44, 9, bold=True)])], pos=(0, 130), active=False),
                node("Guides", [], [
                    node(n, [label(t, 72, 8, color=GOLD, bold=True)], pos=(0, 0), active=False)
                    for n, t in (("Left Long", "<<<"), ("Right Long", ">>>"), ("Left Short", "<"), ("Right Short", ">"))
                ], pos=(0, 150)),
                node("Backside", [], [
                    node("AI Point", [sprite(ROUND, 64, 22, 6, color=[0, 0.45, 0.88, 1], sliced=True)],
                         [node("Distance", [label("0m", 16, 7, bold=True)])]),
                ], pos=(0, -170)),
                node("Standings", [{"type": "LapPos", "lstChartLapPos": [
                    ref("Panel/Default/Standings/List/Row %d" % (i + 1), "UIChartLapPos") for i in range(8)],
                    "scrollRectLapPos": ref("Panel/Default/Standings/List", "UIScrollView")}], [
                    node("Frame", [sprite(ROUND, 230, 190, 2, color=[0.06, 0.08, 0.12, 0.55], sliced=True)]),
                    node("List", [{"type": "UIPanel", "clipping": 1, "baseClipRegion": [0, 0, 220, 176]},
                                  {"type": "UIScrollView", "movement": 1, "dragEffect": 2}], [
                        node("Row %d" % (i + 1), [{"type": "UIChartLapPos",
                                                   "imgBar": ref("Panel/Default/Standings/List/Row %d/Bar" % (i + 1), "UISprite"),
                                                   "txtPosRank": ref("Panel/Default/Standings/List/Row %d/Rank" % (i + 1), "UILabel"),
                                                   "txtNamePlayer": ref("Panel/Default/Standings/List/Row %d/Name" % (i + 1), "UILabel")}], [
                            node("Bar", [sprite(ORANGE, 216, 30, 3, sliced=True)], active=False),
                            node("Rank", [label(str(i + 1), 20, 4, color=[1, 1, 1, 0.7], bold=True, pivot=RIGHT)], pos=(-70, 0)),
                            node("Name", [label("", 20, 4, color=[0.85, 0.88, 0.95, 1], bold=True, pivot=LEFT)], pos=(-56, 0)),
                        ], pos=(0, 73 - 36 * i)) for i in range(8)]),
                ], pos=(520, 60)),
                node("Hint", [label("C: CAMERA   ESC: LEAVE", 18, 5, bold=True)], pos=(0, -335)),
                # Between the rider's helmet and the start lights, under the lap time.
                node("Countdown", [label("", 84, 6, bold=True)], pos=(0, 140)),
                node("Signal", [sprite(ROUND, 330, 104, 11, color=[0.05, 0.06, 0.08, 0.85], sliced=True)], [
                    light("Red", RED, -100), light("Yellow", YELLOW, 0), light("Green", GREEN, 100),
                ], pos=(0, 212), active=False),
                node("Action", [], pos=(0, 0)),
                node("Action Left", [], pos=(-560, -250)),
                node("Action Right", [], pos=(560, -250)),
            ], active=False),
            node("Controller", [], [
                buttons,
                node("Button Setup", [], active=False),
                touch("Touch1", True),
                touch("Touch2", False),
                tilt("Accelerometer1", True),
                tilt("Accelerometer2", False),
            ], active=False),
        ]),
        quit_canvas,
    ])


# ------------------------------------------------------------------ end of a race

GREEN_BAR = [0.3, 0.85, 0.35, 1]
DIM_PANEL = [0.1, 0.12, 0.17, 0.97]


def bar(name, w, depth, color, pos, base):
    """A filled horizontal bar on a dark track, with its slider."""
    return node(name, [], [
        node("Track", [sprite(ROUND, w + 6, 22, depth, color=[0, 0, 0, 0.55], sliced=True)]),
        node("Fill", [dict(sprite("Image - White", w, 14, depth + 1, color=color, pivot=LEFT), spriteType=3,
                           fillAmount=1)], pos=(-w / 2, 0)),
        node("Slider", [{"type": "UISlider", "foregroundWidget": ref(base + "/" + name + "/Fill", "UISprite"),
                         "value": 1}]),
    ], pos=pos)


def tween_scale(enabled=False):
    return {"type": "TweenScale", "from": [1, 1, 1], "to": [1.18, 1.18, 1], "duration": 0.5, "style": 2,
            "enabled": enabled}


def reward_item(name, icon, x, y, base, tint=None, size=34):
    """One paid item: icon, amount and its highlight tween."""
    path = base + "/" + name
    return node(name, [tween_scale()], [
        node("Icon", [sprite(icon, 46, 46, 6, color=tint)], pos=(-34, 0)),
        node("Value", [label("0", size, 6, color=GOLD, pivot=LEFT, bold=True)], pos=(-4, 0)),
    ], pos=(x, y)), {"root": ref(path), "tweener": ref(path, "TweenScale"), "label": ref(path + "/Value", "UILabel")}


def part_block(name, caption, x, y, base, method):
    path = base + "/" + name
    return node(name, [], [
        node("Caption", [label(caption, 20, 6, color=[0.75, 0.8, 0.9, 1], pivot=LEFT, bold=True)], pos=(-150, 22)),
        node("Value", [label("100%", 20, 6, pivot=RIGHT, bold=True)], pos=(150, 22)),
        bar("Bar", 300, 5, GREEN_BAR, (0, -6), path),
        node("Alert", [{"type": "TweenAlpha", "from": 1, "to": 0.2, "duration": 0.4, "style": 2, "enabled": False},
                       {"type": "TweenColor", "from": [1, 1, 1, 1], "to": [1, 0.3, 0.2, 1], "duration": 0.4,
                        "style": 2, "enabled": False},
                       sprite(GUIDE, 330, 70, 4, color=[1, 0.35, 0.2, 0.0], sliced=True)], pos=(0, 6)),
        node("Repair Off", [sprite(ROUND, 96, 40, 6, color=[0.4, 0.42, 0.46, 1], sliced=True)], [
            node("Label", [label("REPAIR", 18, 7, color=[0.75, 0.75, 0.75, 1], bold=True)])], pos=(218, 4)),
        node("Repair", [sprite(ORANGE, 96, 40, 6, sliced=True), box(96, 40), button(".", method, duration=0.1)], [
            node("Label", [label("REPAIR", 18, 7, bold=True)])], pos=(218, 4), active=False),
    ], pos=(x, y)), {
        "root": ref(path), "repairButton": ref(path + "/Repair Off"), "enabledRepairButton": ref(path + "/Repair"),
        "conditionBar": ref(path + "/Bar/Slider", "UISlider"), "conditionImage": ref(path + "/Bar/Fill", "UISprite"),
        "conditionValue": ref(path + "/Value", "UILabel"),
        "alertTweeners": {"tweeners": [ref(path + "/Alert", "TweenAlpha"), ref(path + "/Alert", "TweenColor")]},
    }


def reward_board(base, target, level_y, basic_y, pieces_y, mileage_y, wear_y, line_width, status_method,
                 wear_x=-190, status_x=250, status_w=150):
    """The reward board's widgets under `base` and the board's authored fields."""
    lv = base + "/Level"
    level = node("Level", [], [
        node("From", [label("Lv1", 30, 6, color=GOLD, pivot=RIGHT, bold=True),
                      {"type": "TweenScale", "from": [1.4, 1.4, 1], "to": [1, 1, 1], "duration": 0.4, "enabled": False},
                      {"type": "TweenColor", "from": [1, 1, 0.4, 1], "to": GOLD, "duration": 0.4, "enabled": False}],
             pos=(-230, 0)),
        bar("Bar", 380, 5, BLUE, (0, 0), lv),
        node("Experience", [label("0/0", 20, 7, bold=True)], pos=(0, -26)),
        node("To", [label("Lv2", 30, 6, color=[0.8, 0.85, 0.95, 1], pivot=LEFT, bold=True)], pos=(230, 0)),
        node("Maximum", [label("MAX LEVEL", 30, 6, color=GOLD, bold=True)], active=False),
    ], pos=(0, level_y))
    basic_nodes, fields = [], []
    for name, icon, x, tint in (("Experience", "Image - Star (128)", -250, [0.55, 0.8, 1, 1]),
                                ("Coin", "Image - Coin (128)", -37, None), ("Oil", "Image - Oil (128)", 167, None),
                                ("Helmet", "Image - Helmet (128)", 330, None)):
        n, f = reward_item(name, icon, x, 0, base + "/Basic", tint=tint)
        basic_nodes.append(n)
        fields.append(f)
    basic = node("Basic", [], basic_nodes, pos=(0, basic_y))
    piece_nodes, piece_fields = [], []
    tints = [[1, 0.45, 0.35, 1], [1, 0.8, 0.3, 1], [0.4, 0.85, 1, 1], [0.7, 1, 0.45, 1]]
    for i, name in enumerate(("Speed", "Torque", "Curve", "Brake")):
        n, f = reward_item(name, "Image - Tools (128)", -240 + i * 160, 0, base + "/Pieces", tint=tints[i], size=28)
        piece_nodes.append(n)
        piece_fields.append(f)
    pieces = node("Pieces", [], piece_nodes, pos=(0, pieces_y), active=False)
    special_item, special_field = reward_item("Special Coin", "Image - Coin (128)", 120, 0, base + "/Special")
    special = node("Special", [], [
        node("Contents", [label("Clear reward", 24, 6, color=[0.8, 0.85, 0.95, 1], pivot=RIGHT, bold=True)],
             pos=(60, 0)),
        special_item,
    ], pos=(0, pieces_y), active=False)
    mileage = node("Mileage", [], [
        node("Caption", [label("MILEAGE", 20, 6, color=[0.75, 0.8, 0.9, 1], pivot=LEFT, bold=True)], pos=(-line_width / 2 - 60, 0)),
        node("Line", [sprite("Image - White", line_width, 2, 5, color=[1, 1, 1, 0.35], pivot=LEFT)],
             pos=(-line_width / 2 + 40, 0)),
        node("Value", [label("0km", 22, 6, pivot=RIGHT, bold=True)], pos=(line_width / 2 + 40, 0)),
    ], pos=(0, mileage_y))
    oil, oil_f = part_block("Engine Oil", "ENGINE OIL", wear_x, wear_y, base, "UI_OnMotorbikeEngineOilRepairClick")
    tire, tire_f = part_block("Tire", "TIRES", wear_x, wear_y - 62, base, "UI_OnMotorbikeTireRepairClick")
    status = node("Status", [], [
        node("Button", [sprite(ROUND, status_w, 108, 6, color=[0.22, 0.26, 0.34, 1], sliced=True), box(status_w, 108),
                        button(target, status_method, duration=0.1)], [
            node("Icon", [sprite("Image - Wheel (128)", 46, 46, 7)], pos=(0, 16)),
            node("Label", [label("STATUS", 18, 7, bold=True)], pos=(0, -30)),
        ]),
    ], pos=(status_x, wear_y - 31))
    items = fields + piece_fields + [special_field]
    board = {
        "levelRoot": ref(lv), "fromLevelTweenScale": ref(lv + "/From", "TweenScale"),
        "fromLevelTweenColor": ref(lv + "/From", "TweenColor"), "fromLevel": ref(lv + "/From", "UILabel"),
        "level": ref(lv + "/Bar/Slider", "UISlider"), "levelExperienceValue": ref(lv + "/Experience", "UILabel"),
        "toLevel": ref(lv + "/To", "UILabel"), "maximumLevel": ref(lv + "/Maximum"),
        "items": items, "mileageRoot": ref(base + "/Mileage"), "mileageLine": ref(base + "/Mileage/Line", "UISprite"),
        "mileage": ref(base + "/Mileage/Value", "UILabel"), "engineOil": oil_f, "tire": tire_f,
        "motorbikeStatusRoot": ref(base + "/Status"), "motorbikeStatusButton": ref(base + "/Status/Button", "UIButton"),
        "mileageLineWidth": line_width,
    }
    return [level, basic, pieces, special, mileage, oil, tire, status], board


def wide_button(name, text, method, x, y, w=200, color=None, target=".", icon=None):
    children = [node("Label", [label(text, 24, 9, bold=True)], pos=(14 if icon else 0, 0))]
    if icon:
        children.append(node("Icon", [sprite(icon, 34, 34, 9)], pos=(-w / 2 + 28, 0)))
    return node(name, [sprite(ORANGE if color is None else ROUND, w, 58, 8, color=color, sliced=True), box(w, 58),
                       button(target, method, duration=0.1)], children, pos=(x, y))


# Canvas helpers for the result popups.
def rt(w, h, x=0, y=0, anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": [w, h],
            "anchoredPosition": [x, y], "pivot": [0.5, 0.5]}


def cimage(color, sprite_asset=None, sliced=False, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite_asset:
        c["sprite"] = {"asset": "UI/Sprites/" + sprite_asset}
    if sliced:
        c["imageType"] = 1
    return c


def ctext(text, size, color=WHITE, align=1):
    return {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


def cnode(name, w, h, x, y, comps=(), children=(), active=True, stretch=False):
    n = {"name": name, "components": [rt(w, h, x, y, stretch=stretch)] + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def cbutton(name, text, w, h, x, y, target, method, color, active=True, size=28):
    return cnode(name, w, h, x, y, [cimage(color, "Button", sliced=True, raycast=True),
                                    {"type": "Button", "onClick": {"calls": [{"target": ref(target), "method": method}]}}],
                 [cnode("Label", 0, 0, 0, 0, [ctext(text, size)], stretch=True)], active=active)


# The result popup's column at the right of the 1280 x 720 design, and the
# result pages beside it at the left.
RESULT_W, RESULT_X = 380, 440
ZONES_SCALE = 0.44
PAGES_X, PAGES_W = -175, 830


def result_popups(base):
    """The finish, result and thank-you popups on their own canvas."""
    fin = base + "/Finish"
    rows = []
    for i in range(10):
        y = 150 - i * 36
        rp = fin + "/Standings/Row %d" % (i + 1)
        rows.append(cnode("Row %d" % (i + 1), 720, 34, 0, y, [
            {"type": "UIChartRank", "imgBar": ref(rp + "/Bar", "Image"), "txtPosRank": ref(rp + "/Place", "Text"),
             "txtNamePlayer": ref(rp + "/Name", "Text"), "txtMotoName": ref(rp + "/Motorbike", "Text"),
             "txtTime": ref(rp + "/Time", "Text")}], [
            cnode("Stripe", 0, 0, 0, 0, [cimage([1, 1, 1, 0.05 if i % 2 else 0.1])], stretch=True),
            cnode("Bar", 0, 0, 0, 0, [cimage([1, 0.55, 0.08, 0.9], "Button", sliced=True)], stretch=True, active=False),
            cnode("Place", 60, 34, -320, 0, [ctext("", 24, [1, 0.85, 0.5, 1])]),
            cnode("Name", 220, 34, -160, 0, [ctext("", 24, [0.85, 0.88, 0.95, 1], align=0)]),
            cnode("Motorbike", 220, 34, 70, 0, [ctext("", 22, [0.7, 0.75, 0.85, 1], align=0)]),
            cnode("Time", 160, 34, 270, 0, [ctext("", 24, [0.85, 0.88, 0.95, 1], align=2)]),
        ]))
    stars = [cnode("Star %d" % (i + 1), 64, 64, -80 + 80 * i, 222, [cimage([1, 1, 1, 0.35], "Star")]) for i in range(3)]
    finish = cnode("Finish", 0, 0, 0, 0, stretch=True, comps=[
        {"type": "UIFinish", "txtIndexRank": ref(fin + "/Frame/Place", "Text"),
         "sprUnlockStar": {"asset": "UI/Sprites/Star"},
         "lstStar": [ref(fin + "/Frame/Star %d" % (i + 1), "Image") for i in range(3)],
         "lstChartRank": [ref(fin + "/Standings/Row %d" % (i + 1), "UIChartRank") for i in range(10)],
         "BG_Result": ref(base + "/BG_Result"), "indexUsd": 50},
        {"type": "PopupAnimFinish"},
    ], children=[
        cnode("Shade", *FULL, 0, 0, [cimage([0, 0, 0, 0.55], raycast=True)]),
        cnode("Frame", 800, 640, 0, 0, [cimage(DIM_PANEL, "Panel", sliced=True)], [
            cnode("Title", 600, 50, 0, 280, [ctext("RACE FINISHED", 34, GOLD)]),
            cnode("Place", 300, 60, 0, 170, [ctext("", 48)]),
            cnode("Coins", 300, 36, 0, 128, [ctext("+50 COINS", 26, [1, 0.85, 0.35, 1])]),
        ] + stars),
        cnode("Standings", 720, 380, 0, -40, [], rows),
        cbutton("Continue", "CONTINUE", 300, 66, 0, -265, fin, "OnClickContinue", [1, 0.55, 0.08, 1]),
    ], active=False)
    res = base + "/BG_Result/Result"
    zone_colors = {2: [0.35, 0.55, 0.95, 1], 3: [0.3, 0.8, 0.45, 1], 4: [1, 0.65, 0.15, 1], 5: [0.95, 0.25, 0.25, 1]}
    zones = []
    for lo, hi, m in ((-387, -287, 2), (-287, -179, 3), (-179, -68, 4), (-68, 85, 5), (85, 195, 4), (195, 303, 3),
                      (303, 399, 2)):
        zones.append(cnode("x%d %d" % (m, lo), hi - lo - 4, 70, (lo + hi) / 2, 69, [cimage(zone_colors[m], "Button", sliced=True)],
                           [cnode("Label", 0, 0, 0, 0, [ctext("x%d" % m, 30)], stretch=True)]))
    # A column at the right of the screen, beside the result pages, whose
    # buttons stay free: no shade over the rest of the screen.
    result = cnode("Result", 0, 0, 0, 0, stretch=True, comps=[
        {"type": "UIResult", "imgLose": ref(res + "/Frame/Lose"), "imgVictory": ref(res + "/Frame/Victory"),
         "txtExp": ref(res + "/Frame/Experience", "Text"), "txtUsd": ref(res + "/Frame/Coins", "Text"),
         "txtRankWin": ref(res + "/Frame/Victory/Place", "Text"), "txtRankLose": ref(res + "/Frame/Lose/Place", "Text"),
         "txtReward": ref(res + "/Frame/Video/Reward", "Text"), "txtTotal": ref(res + "/Frame/Total", "Text"),
         "imgHomeGara": ref(res + "/Frame/Home"), "imgEffectHome": ref(res + "/Frame/Home/Glow"),
         "btnClickReward": ref(res + "/Frame/Video", "Button"), "btnMissOut": ref(res + "/Frame/Miss Out", "Button"),
         "btnClaim": ref(res + "/Frame/Claim", "Button"), "noInternet": ref(res + "/No Internet"),
         "thankYou": ref(base + "/BG_Result/Thank You", "UIThankYou"), "posArrowLucky": ref(res + "/Frame/Zones/Arrow")},
        {"type": "PopupAnimResult"},
    ], children=[
        cnode("Frame", RESULT_W, 600, RESULT_X, 30, [cimage(DIM_PANEL, "Panel", sliced=True, raycast=True)], [
            cnode("Victory", 360, 50, 0, 255, [ctext("VICTORY!", 38, GOLD)], [
                cnode("Place", 300, 34, 0, -40, [ctext("", 26)])]),
            cnode("Lose", 360, 50, 0, 255, [ctext("WELL RIDDEN", 38, [0.8, 0.85, 0.95, 1])], [
                cnode("Place", 300, 34, 0, -40, [ctext("", 26)])], active=False),
            cnode("Experience", 160, 40, -85, 150, [ctext("+10", 30, [0.55, 0.8, 1, 1])], [
                cnode("Caption", 120, 30, 0, -30, [ctext("EXP", 20, [0.7, 0.75, 0.85, 1])])]),
            cnode("Coins", 160, 40, 85, 150, [ctext("50", 30, GOLD)], [
                cnode("Caption", 120, 30, 0, -30, [ctext("COINS", 20, [0.7, 0.75, 0.85, 1])])]),
            # The zones keep the arrow's coordinates; the column shows them smaller.
            dict(cnode("Zones", 800, 140, 0, 45, [], zones + [
                cnode("Arrow", 30, 100, 388, 69, [], [
                    cnode("Stem", 8, 96, 0, 0, [cimage([1, 1, 1, 1])]),
                    cnode("Head", 30, 24, 0, 46, [cimage([1, 1, 1, 1], "Button", sliced=True)])])]),
                 scale=[ZONES_SCALE, ZONES_SCALE, 1]),
            cnode("Total", 360, 40, 0, -30, [ctext("TOTAL EARNINGS", 24, [0.85, 0.88, 0.95, 1])]),
            {"name": "Video", "components": [rt(340, 70, 0, -100), cimage([0.2, 0.75, 0.3, 1], "Button", sliced=True, raycast=True),
                                             {"type": "Button", "onClick": {"calls": [{"target": ref(res), "method": "OnclickReward"}]}}],
             "children": [cnode("Caption", 220, 40, -45, 0, [ctext("WATCH AD: GET", 24)]),
                          cnode("Reward", 90, 40, 115, 0, [ctext("50", 30, GOLD)])]},
            cbutton("Miss Out", "NO, THANKS", 240, 44, 0, -165, res, "OnclickMIssOut", [0.3, 0.33, 0.4, 1], size=22),
            cbutton("Claim", "CLAIM", 300, 70, 0, -100, res, "OnclickClaim", [1, 0.55, 0.08, 1], active=False),
            {"name": "Home", "components": [rt(100, 56, -128, -245), cimage([0.22, 0.26, 0.34, 1], "Button", sliced=True, raycast=True),
                                            {"type": "Button", "onClick": {"calls": [{"target": ref(res), "method": "OnclickHome"}]}}],
             "children": [cnode("Glow", 0, 0, 0, 0, [cimage([1, 0.8, 0.3, 0.35], "Button", sliced=True)], stretch=True, active=False),
                          cnode("Label", 0, 0, 0, 0, [ctext("HOME", 22)], stretch=True)]},
            cbutton("Replay", "REPLAY", 110, 56, -12, -245, res, "OnclickNextReplayGara", [0.22, 0.26, 0.34, 1], size=22),
            cbutton("Next", "NEXT ROAD", 124, 56, 114, -245, res, "nextGamePlay", [0.22, 0.45, 0.9, 1], size=20),
        ]),
        cnode("No Internet", *FULL, 0, 0, [cimage([0, 0, 0, 0.7], raycast=True)], [
            cnode("Frame", 520, 220, 0, 0, [cimage(DIM_PANEL, "Panel", sliced=True)], [
                cnode("Text", 460, 100, 0, 30, [ctext("No internet connection.\nPlease try again.", 28)]),
                cbutton("OK", "OK", 180, 56, 0, -60, res, "OnclickCloseNoInternet", [0.22, 0.45, 0.9, 1])]),
        ], active=False),
    ])
    ty = base + "/BG_Result/Thank You"
    thank = cnode("Thank You", 0, 0, 0, 0, stretch=True, comps=[
        {"type": "UIThankYou", "txtMoney": ref(ty + "/Frame/Money", "Text"), "btnClaim": ref(ty + "/Frame/Shop", "Button")},
        {"type": "PopupAnimThankYou"},
    ], children=[
        cnode("Shade", *FULL, 0, 0, [cimage([0, 0, 0, 0.6], raycast=True)]),
        cnode("Frame", 600, 380, 0, 0, [cimage(DIM_PANEL, "Panel", sliced=True)], [
            cnode("Title", 500, 50, 0, 130, [ctext("THANK YOU!", 40, GOLD)]),
            cnode("Coin", 80, 80, -90, 30, [cimage([1, 1, 1, 1], "Coin")]),
            cnode("Money", 200, 70, 40, 30, [ctext("0", 56, GOLD, align=0)]),
            cnode("Caption", 500, 34, 0, -40, [ctext("coins added to your balance", 24, [0.8, 0.85, 0.95, 1])]),
            cbutton("Shop", "GO TO SHOP", 300, 70, 0, -120, ty, "Close", [1, 0.55, 0.08, 1]),
        ]),
    ], active=False)
    bg = cnode("BG_Result", 0, 0, 0, 0, [], [result, thank], stretch=True, active=False)
    return {"name": "Result Canvas", "components": [
        rt(0, 0, stretch=True),
        {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 70},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
        {"type": "UIRootResult", "uiFinish": ref(fin, "UIFinish")},
    ], "children": [finish, bg]}


def record_rows(r, pitch, depth, mine, flag, guide, class_size, text_size):
    """The rows of a world-record board whose rows folder is r: the marker of
    the player's row (mine: its width and height) at depth, then ten
    UI_Race_WorldRecordRecordUILinker rows pitch apart, each a flag and a
    class guide (width and height) a depth above, with the class, the name
    and the time two above."""
    rows = [node("Mine", [sprite(ROUND, mine[0], mine[1], depth, color=[1, 0.62, 0.16, 0.55], sliced=True)],
                 active=False)]
    for i in range(10):
        rb = r + "/%d" % i
        rows.append(node(str(i), [{"type": "UI_Race_WorldRecordRecordUILinker", "root": ref(rb),
                                   "flag": ref(rb + "/Flag", "UISprite"),
                                   "classGuide": ref(rb + "/Class Guide", "UISprite"),
                                   "class_": ref(rb + "/Class Guide/Class", "UILabel"),
                                   "userName": ref(rb + "/Name", "UILabel"),
                                   "totalLapTime": ref(rb + "/Time", "UILabel")}], [
            node("Flag", [{"type": "UISprite", "atlas": FLAGS, "spriteName": "", "width": flag[0], "height": flag[1],
                           "depth": depth + 1, "pivot": LEFT}], active=False),
            node("Class Guide", [sprite(GUIDE, guide[0], guide[1], depth + 1, sliced=True)], [
                node("Class", [label("", class_size, depth + 2, bold=True, color=INK)])], active=False),
            node("Name", [label("", text_size, depth + 2, bold=True, pivot=LEFT)], active=False),
            node("Time", [label("", text_size, depth + 2, color=PALE, bold=True, pivot=LEFT)]),
        ], pos=(0, -pitch * i)))
    return rows


def world_record_board(base):
    """The result's world-record board: a message, a highlight, or ten rows
    40.7 apart with the marker of the player's row."""
    rows = record_rows(base + "/Records", 40.7, 6, (500, 36), (36, 24), (30, 28), 18, 24)
    return node("World Record", [], [
        node("Contents", [label("", 28, 6, spacing=6)], pos=(0, 40)),
        node("Highlight", [label("", 28, 6, color=GOLD, spacing=6)], pos=(0, 40), active=False),
        node("Records", [], rows, pos=(0, 180)),
    ], active=False)


def race_result():
    """The race result screen: the reward and record pages, the bottom bars
    and the canvas of the finish, result and thank-you popups."""
    rw = "Panel/Pages/Reward"
    # The wear blocks and the status button keep to the right of the medium
    # rectangle at the lower left of the screen.
    board_nodes, board = reward_board(rw, ".", 125, 45, -25, -95, -150, 332, "UI_OnMotorbikeStatusClick",
                                      wear_x=0, status_x=340, status_w=130)
    rc = "Panel/Pages/Record"
    stars = []
    for n in (1, 2, 3):
        stars.append(node("Stars %d" % n, [tween_scale()], [
            node("Star %d" % i, [sprite("Image - Star (128)", 54, 54, 6)], pos=(-30 * (n - 1) + 60 * i, 0))
            for i in range(n)], pos=(-80, 185), active=False))
    reward = node("Reward", [], [
        node("Title", [label("Complete Campaign", 40, 6, color=GOLD, bold=True),
                       {"type": "TweenColor", "from": GOLD, "to": [1, 1, 1, 1], "duration": 0.5, "style": 2,
                        "enabled": False}], pos=(0, 245)),
        node("Contents", [label("", 34, 6, bold=True),
                          {"type": "TweenColor", "from": [1, 1, 1, 1], "to": GOLD, "duration": 0.5, "style": 2,
                           "enabled": False}], pos=(0, 185)),
        node("Position Root", [], [node("Position", [label("", 34, 6, pivot=LEFT, bold=True)])], pos=(20, 185),
             active=False),
    ] + stars + board_nodes)
    record = node("Record", [], [
        node("Title", [label("Lap Time", 40, 6, color=GOLD, bold=True)], pos=(0, 245)),
        node("Campaign", [], [
            # The screen centres the pair: the words end at x 0, the times start 40 to the right.
            node("Left", [label("", 28, 6, color=[0.75, 0.8, 0.9, 1], pivot=TOP_RIGHT, spacing=8, bold=True)],
                 pos=(0, 180)),
            node("Right", [label("", 28, 6, pivot=TOP_LEFT, spacing=8, bold=True)], pos=(40, 180)),
        ], active=False),
        node("Practice", [], [
            node("Total Caption", [label("TOTAL", 24, 6, color=[0.75, 0.8, 0.9, 1], bold=True)], pos=(-170, 190)),
            node("Best Caption", [label("BEST LAP", 24, 6, color=[0.75, 0.8, 0.9, 1], bold=True)], pos=(170, 190)),
            node("Total", [label("", 24, 6, pivot=TOP, spacing=4)], pos=(-170, 165)),
            node("Best", [label("", 24, 6, pivot=TOP, spacing=4)], pos=(170, 165)),
        ], active=False),
        world_record_board(rc + "/World Record"),
    ], active=False)
    pages = node("Pages", [], [
        node("Shadow", [sprite(SHADOW, PAGES_W, 600, 1, color=[0, 0, 0, 0.7], sliced=True)], pos=(6, -8)),
        node("Frame", [sprite(PANEL, PAGES_W, 600, 2, color=DIM_PANEL, sliced=True)]),
        node("Page", [sprite(ROUND, 96, 48, 7, color=[0.22, 0.26, 0.34, 1], sliced=True), box(96, 48),
                      button(".", "UI_OnPageClick", duration=0.1)], [
            node("Label", [label("1/2", 24, 8, bold=True)])], pos=(PAGES_W / 2 - 65, 260)),
        reward, record,
    ], pos=(PAGES_X, 40), active=False)

    def bottom(name, advert):
        # Under the pages: right of the medium rectangle at the lower left and
        # below the result popup's column at the right.
        buttons = [wide_button("Restart", "RESTART", "UI_OnRestartClick", -230, 0, w=190)]
        if advert:
            buttons.append(wide_button("Advertise", "+5 OIL", "UI_OnAdvertiseClick", -30, 0, w=190,
                                       icon="Image - Oil (128)"))
        buttons.append(wide_button("Lobby", "LOBBY", "OnBack", 170, 0, w=190, color=[0.22, 0.45, 0.9, 1],
                                   icon="Image - Home (64)"))
        return node(name, [], buttons, pos=(0, -310), active=advert)

    fields = {
        "UI_message": ref("Panel/Message"), "UI_messageContents": ref("Panel/Message/Contents", "UILabel"),
        "UI_rewardRecord": ref("Panel/Pages"), "UI_page": ref("Panel/Pages/Page/Label", "UILabel"),
        "UI_bottomRCA": ref("Panel/Bottom Advertise"), "UI_bottomRC": ref("Panel/Bottom"),
        "UI_reward": {"root": ref(rw), "title": ref(rw + "/Title", "UILabel"),
                      "contents": ref(rw + "/Contents", "UILabel"),
                      "position": ref(rw + "/Position Root/Position", "UILabel"),
                      "specialcontents": ref(rw + "/Special/Contents", "UILabel"),
                      "titleTweenColor": ref(rw + "/Title", "TweenColor"),
                      "contentsTweenColor": ref(rw + "/Contents", "TweenColor"),
                      "stars": [ref(rw + "/Stars %d" % n, "TweenScale") for n in (1, 2, 3)],
                      "positionRoot": ref(rw + "/Position Root"), "basicRoot": ref(rw + "/Basic"),
                      "specialRoot": ref(rw + "/Special"), "upgradePieceRoot": ref(rw + "/Pieces"), "board": board},
        "UI_record": {"root": ref(rc), "campaignRoot": ref(rc + "/Campaign"), "worldRecordRoot": ref(rc + "/World Record"),
                      "practiceRoot": ref(rc + "/Practice"), "title": ref(rc + "/Title", "UILabel"),
                      "campaignLeft": ref(rc + "/Campaign/Left", "UILabel"),
                      "campaignRight": ref(rc + "/Campaign/Right", "UILabel"),
                      "worldRecordContents": ref(rc + "/World Record/Contents", "UILabel"),
                      "worldRecordHighlightContents": ref(rc + "/World Record/Highlight", "UILabel"),
                      "worldRecordRecords": ref(rc + "/World Record/Records"),
                      "worldRecordSelectUser": ref(rc + "/World Record/Records/Mine"),
                      "worldRecordRecordUILinkers": [ref(rc + "/World Record/Records/%d" % i,
                                                         "UI_Race_WorldRecordRecordUILinker") for i in range(10)],
                      "practiceTotalLapTime": ref(rc + "/Practice/Total", "UILabel"),
                      "practiceBestLapTime": ref(rc + "/Practice/Best", "UILabel")},
        "UI_temp": ref("Temp"), "uiRootResult": ref("Result Canvas", "UIRootResult"),
    }
    return screen("UI_InGame_Result", fields, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Message", [], [
                node("Frame", [sprite(PANEL, 560, 90, 3, color=DIM_PANEL, sliced=True)]),
                node("Contents", [label("", 28, 4)]),
            ], active=False),
            pages,
            bottom("Bottom Advertise", True),
            bottom("Bottom", False),
        ]),
        node("Temp", []),
        result_popups("Result Canvas"),
    ])


def race_pause():
    """The pause screen: restart, continue and quit over a dimmed race."""
    return screen("UI_InGame_Pause", {}, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shade", [sprite("Image - White", *FULL, 0, color=[0.02, 0.03, 0.06, 0.6]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 520, 430, 1, color=DIM_PANEL, sliced=True)], pos=(0, 20)),
            node("Title", [label("PAUSED", 46, 3, color=GOLD, bold=True)], pos=(0, 180)),
            wide_button("2", "CONTINUE", "OnClickContinue", 0, 80, w=360, color=[0.2, 0.75, 0.3, 1]),
            wide_button("1", "RESTART", "OnClickRestart", 0, -5, w=360),
            wide_button("3", "QUIT", "OnClickQuit", 0, -90, w=360, color=[0.22, 0.26, 0.34, 1],
                        icon="Image - Home (64)"),
            node("Hint", [label("ESC: BACK TO THE RACE IS THE CONTINUE BUTTON", 16, 3, color=[1, 1, 1, 0.5])],
                 pos=(0, -160), active=False),
        ]),
    ])


def reward_message():
    """The reward message screen: title and text over the reward board."""
    base = "Panel/Board"
    board_nodes, board = reward_board(base, ".", 95, 20, -45, -110, -165, 743, "UI_OnMotorbikeStatusClick")
    return screen("UI_RewardMessage", {
        "UI_title": ref("Panel/Title", "UILabel"), "UI_contents": ref("Panel/Contents", "UILabel"),
        "board": board, "UI_restartButton": ref("Panel/Restart"), "UI_OKButton": ref("Panel/OK"),
    }, [
        # The opening: the panel grows into place, and its end starts the count-ups.
        node("Panel", [{"type": "UIPanel"},
                       {"type": "TweenScale", "from": [0.9, 0.9, 1], "to": [1, 1, 1], "duration": 0.25, "method": 2,
                        "onFinished": [{"target": ref("."), "method": "UI_OnShowFinished"}]}], [
            node("Shade", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.6]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 960, 620, 1, color=DIM_PANEL, sliced=True)], pos=(0, 10)),
            node("Title", [label("", 40, 3, color=GOLD, bold=True)], pos=(0, 270)),
            node("Contents", [label("", 26, 3)], pos=(0, 215)),
            node("Board", [], board_nodes),
            wide_button("Restart", "RESTART", "UI_OnRestartClick", -150, -255, w=240),
            wide_button("OK", "OK", "Close", 150, -255, w=240, color=[0.22, 0.45, 0.9, 1]),
        ]),
    ])


def advertise():
    """The advert wait: a touch-blocking shade; the busy spinner comes on top."""
    return screen("UI_Advertise", {}, [
        node("Panel", [{"type": "UIPanel"}], [
            node("Shade", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.5]), box(*FULL)]),
            node("Caption", [label("LOADING THE VIDEO...", 24, 1, color=[1, 1, 1, 0.8], bold=True)], pos=(0, -90)),
        ]),
    ])


# ------------------------------------------------------------ upgrade pieces

PIECE_KINDS = ("SPEED", "TORQUE", "CURVE", "BRAKE")
LED_ON, LED_OFF = [1, 0, 0, 1], [70 / 255, 0, 0, 1]


def piece_machine():
    """The LED slot machine: four columns of fourteen LEDs (index 0 at the
    bottom) in reel frames, a count over each and its kind under it."""
    step, led_h, bottom = 22, 16, -165
    groups, columns = [], []
    for g, kind in enumerate(PIECE_KINDS):
        x = -285 + g * 190
        col = "Panel/Column %d" % g
        leds = [node("LED %d" % i, [sprite(ROUND, 96, led_h, 5, color=LED_OFF, sliced=True)],
                     pos=(0, bottom + i * step)) for i in range(14)]
        groups.append({"LEDs": [ref(col + "/LED %d" % i, "UISprite") for i in range(14)],
                       "label": ref(col + "/Count", "UILabel"), "x2": ref(col + "/X2")})
        columns.append(node("Column %d" % g, [], [
            node("Reel", [sprite(ROUND, 130, 338, 3, color=[0.08, 0.09, 0.12, 1], sliced=True)], pos=(0, -22)),
            node("Glass", [sprite(ROUND, 116, 324, 4, color=[0.16, 0.02, 0.02, 1], sliced=True)], pos=(0, -22)),
        ] + leds + [
            node("Count", [label("", 44, 7, color=WHITE, bold=True)], pos=(0, 180)),
            node("X2", [label("x2", 24, 7, color=GOLD, bold=True)], pos=(52, 196)),
            node("Kind", [label(kind, 22, 7, color=[0.8, 0.84, 0.9, 1], bold=True)], pos=(0, -215)),
        ], pos=(x, 0)))

    def machine_button(name, text, method, x, y, color=None, w=220):
        return node(name, [sprite(ORANGE if color is None else ROUND, w, 60, 8, color=color, sliced=True), box(w, 60),
                           button(".", method, duration=0.1)], [node("Label", [label(text, 26, 9, bold=True)])],
                    pos=(x, y))

    # The stop, bet, quit and full try-again buttons belong to the machine's
    # other layout; the screen hides them when it starts.
    fields = {"stopTimeCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0.4},
                                {"time": 1.5, "value": 1, "inTangent": 1.4, "outTangent": 0}],
              "UI_groups": groups, "UI_x2LED": ref("Panel/Bet/Marker"),
              "UI_stopButton": ref("Panel/Stop", "UIButton"), "UI_tryAgainButton": ref("Panel/TryAgainFull", "UIButton"),
              "UI_x2Button": ref("Panel/Bet", "UIButton"), "UI_quitButton": ref("Panel/Quit", "UIButton"),
              "UI_simpleTryAgainButton": ref("Panel/TryAgain", "UIButton"),
              "UI_simpleOKButton": ref("Panel/OK", "UIButton"), "UI_x2Oil": ref("Panel/Bet/Oil", "UILabel")}
    return screen("UI_UpgradePieceGameMachine", fields, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.75]), box(*FULL)]),
            node("Cabinet", [sprite(PANEL, 900, 620, 1, color=[0.55, 0.12, 0.12, 1], sliced=True)], pos=(0, -25)),
            node("Face", [sprite(ROUND, 840, 456, 2, color=[0.13, 0.14, 0.18, 1], sliced=True)], pos=(0, -8)),
            node("Title", [label("UPGRADE PIECES", 32, 7, color=GOLD, bold=True)], pos=(0, 250)),
        ] + columns + [
            machine_button("TryAgain", "TRY AGAIN", "UI_OnTryAgainClick", -150, -285, color=BLUE),
            machine_button("OK", "OK", "Close", 150, -285),
            machine_button("Stop", "STOP", "UI_OnStopClick", 0, -280),
            machine_button("TryAgainFull", "TRY AGAIN", "UI_OnTryAgainClick", -300, -280, color=BLUE),
            machine_button("Quit", "QUIT", "Close", 300, -280),
            node("Bet", [sprite(ROUND, 160, 50, 8, color=[0.2, 0.24, 0.32, 1], sliced=True), box(160, 50),
                         button(".", "UI_On2xClick", duration=0.1)], [
                node("Label", [label("x2", 24, 9, bold=True)], pos=(-30, 0)),
                node("Oil", [label("5", 22, 9, color=GOLD)], pos=(40, 0)),
                node("Marker", [sprite("Image - Circle (32)", 14, 14, 9, color=GOLD)], pos=(-81, 32)),
            ], pos=(0, -220)),
        ]),
    ])


def motorbike_status():
    """One owned motorbike's status: name, engine and tires, picture, class,
    and three stacked bars with the figure for each stat."""
    base = "Panel/Stats"
    fields = {"title": ref("Panel/Title", "UILabel"), "contents": ref("Panel/Contents", "UILabel"),
              "image": ref("Panel/Image", "UISprite"), "classGuide": ref("Panel/Class Guide", "UISprite"),
              "class_": ref("Panel/Class Guide/Class", "UILabel"), "speedUnit": ref(base + "/Speed/Unit", "UILabel")}
    rows = []
    for i, (key, caption) in enumerate((("speed", "SPEED"), ("torque", "TORQUE"), ("curve", "HANDLING"),
                                        ("brake", "BRAKE"))):
        name = key.capitalize()
        path = base + "/" + name
        fields[key + "Item"] = ref(path + "/Item", "UISprite")
        fields[key + "Upgrade"] = ref(path + "/Upgrade", "UISprite")
        fields[key] = ref(path + "/Base", "UISprite")
        fields[key + "Value"] = ref(path + "/Value", "UILabel")
        children = [
            node("Caption", [label(caption, 22, 5, color=[0.8, 0.84, 0.9, 1], pivot=LEFT, bold=True)], pos=(-170, 22)),
            node("Back", [sprite(ROUND, 340, 18, 4, color=[0.08, 0.09, 0.12, 1], sliced=True)], pos=(0, -4)),
            node("Item", [optional(sprite("Image - White", 336, 14, 5, color=[0.35, 0.9, 0.45, 1]),
                                   spriteType=3, fillAmount=0)], pos=(0, -4)),
            node("Upgrade", [optional(sprite("Image - White", 336, 14, 6, color=[1, 0.7, 0.2, 1]),
                                      spriteType=3, fillAmount=0)], pos=(0, -4)),
            node("Base", [optional(sprite("Image - White", 336, 14, 7, color=[0.85, 0.88, 0.95, 1]),
                                   spriteType=3, fillAmount=0)], pos=(0, -4)),
            node("Value", [label("", 22, 8, color=WHITE, pivot=RIGHT)], pos=(170, 22)),
        ]
        if key == "speed":
            children.append(node("Unit", [label("KPH", 18, 8, color=GOLD, pivot=LEFT)], pos=(176, 22)))
        rows.append(node(name, [], children, pos=(0, 90 - i * 75)))
    return screen("UI_MotorbikeStatus", {"uiLinker": fields}, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.75]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 960, 580, 1, sliced=True)]),
            node("Title", [label("", 34, 5, color=GOLD, bold=True)], pos=(0, 240)),
            node("Contents", [label("", 22, 5, color=[0.8, 0.84, 0.9, 1])], pos=(0, 196)),
            node("Image", [sprite("Image - White", 260, 165, 3, color=WHITE)], pos=(-230, 30)),
            node("Class Guide", [sprite(GUIDE, 90, 44, 4, sliced=True)], [
                node("Class", [label("", 26, 5, color=WHITE, bold=True)]),
            ], pos=(-230, -110)),
            node("Stats", [], rows, pos=(200, 0)),
            node("Close", [sprite(ORANGE, 180, 60, 2, sliced=True), box(180, 60), button(".", "Close", duration=0.1)],
                 [node("Label", [label("CLOSE", 26, 3, bold=True)])], pos=(0, -235)),
        ]),
    ])


# ------------------------------------------------------- developer screens

def admin_row(path, group, w):
    """A selectable row of a developer list: a toggle lit orange when chosen, its label linked."""
    return [sprite(ROUND, w, 38, 32, color=[0.3, 0.35, 0.46, 1], sliced=True), box(w, 38),
            {"type": "UIToggle", "group": group, "activeSprite": ref(path + "/On")}, {"type": "UIButton"},
            {"type": "SceneObjectLinker", "sceneObjects": [ref(path + "/Label")]}], [
        node("On", [sprite(ORANGE, w, 38, 33, sliced=True)]),
        node("Label", [label("", 18, 34, bold=True, w=w - 12, h=26, overflow=SHRINK)]),
    ]


def admin_frame(title, children):
    return node("Panel", [{"type": "UIPanel", "depth": 40}], [
        node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.85]), box(*FULL)]),
        node("Frame", [sprite(PANEL, 1240, 600, 1, sliced=True)], pos=(0, -40)),
        node("Title", [label(title, 30, 3, color=GOLD, bold=True, pivot=LEFT)], pos=(-590, 225)),
        node("Back", [sprite(ORANGE, 140, 50, 2, sliced=True), box(140, 50), button(".", "OnBack", duration=0.1)],
             [node("Label", [label("BACK", 24, 3, bold=True)])], pos=(530, 225)),
    ] + children)


def admin_bar(path, caption, method, y, x=0, w=420, stock=False):
    """A caption, an editable bar, its value label and, for stock values, a read-only bar under it."""
    comps, parts = step_bar(path + "/Bar", w, method)
    children = [
        node("Caption", [label(caption, 22, 12, color=PALE, bold=True, pivot=LEFT)], pos=(-w / 2 - 200, 0)),
        node("Bar", comps, parts),
        node("Value", [label("", 22, 12, color=WHITE, pivot=LEFT)], pos=(w / 2 + 24, 0)),
    ]
    if stock:
        children.append(node("Stock", [{"type": "UISlider", "foregroundWidget": ref(path + "/Stock/Fill")}], [
            node("Back", [sprite("Image - White", w, 6, 12, color=[1, 1, 1, 0.15])]),
            node("Fill", [optional(sprite("Image - White", w, 6, 13, color=[0.35, 0.9, 0.45, 1]),
                                   spriteType=3, fillAmount=1)]),
        ], pos=(0, -26)))
    return node(path.split("/")[-1], [], children, pos=(x, y))


def admin_audio():
    """The sound items in rows of five and three bars for the chosen one's volume and pitches."""
    item = "Panel/Items/Item"
    comps, parts = admin_row(item, 41, 230)
    fields = {"UI_item": ref(item)}
    bars = []
    for i, (key, caption, method) in enumerate((("Volume", "VOLUME", "UI_OnVolumeValueChange"),
                                                ("BasePitch", "BASE PITCH", "UI_OnBasePitchValueChange"),
                                                ("MaxPitch", "MAX PITCH", "UI_OnMaxPitchValueChange"))):
        path = "Panel/Controller/" + key
        fields["UI_controller" + key] = ref(path + "/Bar", "UIScrollBar")
        fields["UI_controller" + key + "Label"] = ref(path + "/Value", "UILabel")
        bars.append(admin_bar(path, caption, method, -i * 55))
    return screen("UI_AdminAudio", fields, [admin_frame("SOUND ITEMS", [
        node("Items", [], [node("Item", comps, parts, pos=(-505, 175))]),
        node("Controller", [], bars, pos=(0, -175)),
    ])])


def admin_motorbike():
    """The motorbike models in a column and four tuning bars over their stock values."""
    item = "Panel/Items/Item"
    comps, parts = admin_row(item, 42, 380)
    fields = {"UI_item": ref(item), "UI_controller": ref("Panel/Controller"),
              "UI_reset": ref("Panel/Controller/Reset", "UIButton")}
    bars = []
    for i, (key, caption) in enumerate((("speed", "TOP SPEED"), ("torque", "TORQUE"), ("curve", "HANDLING"),
                                        ("brake", "BRAKE"))):
        name = key.capitalize()
        path = "Panel/Controller/" + name
        fields["UI_" + key] = ref(path + "/Bar", "UIScrollBar")
        fields["UI_" + key + "Label"] = ref(path + "/Value", "UILabel")
        fields["UI_default" + name] = ref(path + "/Stock", "UISlider")
        bars.append(admin_bar(path, caption, "UI_On%sValueChange" % name, 150 - i * 100, stock=True))
    bars.append(node("Reset", [sprite(ROUND, 200, 56, 12, color=[0.36, 0.42, 0.55, 1], sliced=True), box(200, 56),
                               button(".", "UI_OnResetClick", duration=0.1)],
                     [node("Label", [label("RESET ALL", 24, 13, bold=True)])], pos=(0, -270)))
    return screen("UI_AdminMotorbike", fields, [admin_frame("MOTORBIKE TUNING", [
        node("Items", [], [node("Item", comps, parts, pos=(-400, 175))]),
        node("Controller", [], bars, pos=(230, 0)),
    ])])


def reward_entry(name, component):
    """One reward of the reward list: its frame, picture, amount and marks."""
    p = "Templates/" + name
    return cnode(name, 160, 160, 0, 0, [
        {"type": component, "iconImg": ref(p + "/Holder/Icon", "Image"), "valueTxt": ref(p + "/Value", "Text"),
         "rotateObj": ref(p + "/Holder/Glow"), "unlimitedObj": ref(p + "/Unlimited"), "x2ItemObj": ref(p + "/X2"),
         "fxXValueObj": ref(p + "/Burst")}], [
        cnode("Frame", 0, 0, 0, 0, [cimage([0.2, 0.24, 0.33, 1], "Button", sliced=True)], stretch=True),
        cnode("Holder", 110, 110, 0, 14, [], [
            cnode("Glow", 130, 130, 0, 0, [cimage([1, 0.82, 0.3, 0.45], "Ring"),
                                            {"type": "TweenAnimation", "animationType": 4, "endValueV3": [0, 0, -360],
                                             "duration": 4.0, "easeType": 1, "loops": -1, "isRelative": True,
                                             "isIndependentUpdate": True, "rotateMode": 1}], active=False),
            cnode("Icon", 72, 72, 0, 0, [cimage([1, 1, 1, 1], "Coin")])]),
        cnode("Value", 150, 36, 0, -56, [ctext("", 30, GOLD)]),
        cnode("Unlimited", 40, 40, 56, 56, [cimage([1, 1, 1, 1], "Unlimited")], active=False),
        cnode("X2", 56, 30, -50, 60, [cimage([0.9, 0.25, 0.25, 1], "Button", sliced=True)],
              [cnode("Label", 0, 0, 0, 0, [ctext("x2", 22)], stretch=True)], active=False),
        cnode("Burst", 0, 0, 0, 0, [cimage([1, 0.9, 0.5, 0.3], "Ring")], stretch=True, active=False),
    ])


def reward_popup(name, component, subtitle):
    """The reward list box: a title, the rewards in a grid on their own
    canvas, sparkles above them and one claim button."""
    # Drawn over the whole screen, the menus' widgets included, like the road choice.
    fields = {"type": component, "mainPanel": ref("MainPanel"),
              "rewardPrefab": ref("Templates/Reward", "RewardIAPElement" if component == "RewardIAPBox" else "RewardElement"),
              "smallRewardPrefab": ref("Templates/Small Reward", "RewardElement"),
              "contentPool": ref("MainPanel/Rewards"), "claimBtn": ref("MainPanel/Claim", "Button"),
              "canvasRewardContent": ref("MainPanel/Rewards", "Canvas"),
              "parslayer": [ref("MainPanel/Sparkles", "Canvas")]}
    if component == "RewardIAPBox":
        fields["bgButton"] = ref("Dim", "Button")
    element = "RewardIAPElement" if component == "RewardIAPBox" else "RewardElement"
    sparkles = [cnode("Sparkle %d" % (i + 1), s, s, x, y, [cimage([1, 0.9, 0.45, 0.9], "Star")])
                for i, (x, y, s) in enumerate(((-330, 230, 40), (320, 215, 30), (-300, -170, 26), (335, -150, 36)))]
    root = {"name": name, "active": False, "components": [
        rt(0, 0, stretch=True),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 60},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
        fields,
    ], "children": [
        cnode("Dim", *FULL, 0, 0, [cimage([0, 0, 0, 0.65], raycast=True), {"type": "Button"}]),
        cnode("MainPanel", 780, 580, 0, 0, [cimage(DIM_PANEL, "Panel", sliced=True)], [
            cnode("Banner", 520, 76, 0, 262, [cimage([1, 0.55, 0.08, 1], "Button", sliced=True)],
                  [cnode("Title", 0, 0, 0, 0, [ctext("REWARDS", 40)], stretch=True)]),
            cnode("Subtitle", 640, 36, 0, 206, [ctext(subtitle, 26, PALE)]),
            cnode("Rewards", 700, 300, 0, -4, [
                {"type": "Canvas", "overrideSorting": True, "sortingLayerName": "Popup"},
                {"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [24, 24]}]),
            cnode("Sparkles", 0, 0, 0, 0, [{"type": "Canvas", "overrideSorting": True, "sortingLayerName": "Popup"}],
                  sparkles, stretch=True),
            cbutton("Claim", "CLAIM", 300, 76, 0, -222, ".", "Claim", [0.22, 0.68, 0.36, 1], size=32),
        ]),
        cnode("Templates", 0, 0, 0, 0, [], [reward_entry("Reward", element), reward_entry("Small Reward", "RewardElement")],
              active=False),
    ]}
    return {"template": root}


# The shop box's entries: the pack type (its number), the name shown, the
# reward picture and the price text shown until the store gives one.
SHOP_BOX_PACKS = ((1, "BEGINNER PACK", "Coin", "$1.99"), (6, "REMOVE ADS", "NoAds", "$2.99"),
                  (8, "COIN PACK", "Coin", "$0.99"), (9, "COIN CHEST", "Coin", "$4.99"),
                  (15, "HEALTH PACK", "Heart", "500"), (16, "VIDEO COINS", "Coin", "FREE"))


def shop_box():
    """The purchase packs' shop box: a titled panel of pack rows, each with
    its picture, name, price and a buy button, and a close button."""
    rows = []
    items = []
    for i, (pack, name, icon, price) in enumerate(SHOP_BOX_PACKS):
        row = "Pack %d" % (i + 1)
        base = "MainPanel/Packs/" + row
        x = -250 + (i % 3) * 250
        y = 90 - (i // 3) * 200
        rows.append(cnode(row, 230, 180, x, y, [
            cimage([0.2, 0.24, 0.33, 1], "Button", sliced=True),
            {"type": "IAPItem", "typePack": pack, "txtPriceInapp": ref(base + "/Buy/Label", "Text"),
             "btBuy": ref(base + "/Buy", "Button")}], [
            cnode("Icon", 64, 64, 0, 46, [cimage([1, 1, 1, 1], icon)]),
            cnode("Name", 220, 30, 0, -6, [ctext(name, 22, PALE)]),
            cnode("Buy", 170, 48, 0, -56, [cimage([0.22, 0.68, 0.36, 1], "Button", sliced=True, raycast=True),
                                           {"type": "Button"}],
                  [cnode("Label", 0, 0, 0, 0, [ctext(price, 24)], stretch=True)]),
        ]))
        items.append(ref(base, "IAPItem"))
    root = {"name": "ShopBox", "active": False, "components": [
        rt(0, 0, stretch=True),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 60},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
        {"type": "InappBox", "isPopup": True, "mainPanel": ref("MainPanel"), "lsPackItem": items},
    ], "children": [
        cnode("Dim", *FULL, 0, 0, [cimage([0, 0, 0, 0.65], raycast=True)]),
        cnode("MainPanel", 820, 580, 0, 0, [cimage(DIM_PANEL, "Panel", sliced=True)], [
            cnode("Banner", 420, 76, 0, 262, [cimage([1, 0.55, 0.08, 1], "Button", sliced=True)],
                  [cnode("Title", 0, 0, 0, 0, [ctext("SHOP", 40)], stretch=True)]),
            cnode("Packs", 780, 420, 0, -10, [], rows),
            cbutton("Close", "X", 56, 56, 375, 255, ".", "Close", [0.45, 0.48, 0.56, 1], size=30),
        ]),
    ]}
    return {"template": root}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    ui = os.path.join(content, "Prefab", "UI")
    write(os.path.join(ui, "Font", "Bold.json"),
          {"data": {"type": "UIFont", "fontPath": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}})
    templates = [ui_root("UI Root (2D)", 10), ui_root("UI Root (3D)", 11, race=True), curtain(), message(), toast(), wait(),
                 product_popup(), popup(), capture(), tutorial(), top_bar(), user_screen(), settings_screen(), select_country_screen()] + [
                     purchase_screen(kind) for kind in ("Coin", "Oil", "Helmet", "EngineOil", "Tire")] + [race_intro(), race_hud(), race_loading(),
                                                                               race_result(), race_pause(), reward_message(),
                                                                               advertise()]
    templates += [purchase_screen("UpgradePiece"), piece_machine(), motorbike_status()]
    templates += [admin_audio(), admin_motorbike()]
    for t in templates:
        write(os.path.join(ui, t["name"] + ".json"), {"template": t})
    for name, component, subtitle in (("PopupRewardBase", "PopupRewardBase", "Your rewards are ready"),
                                      ("RewardIAPBox", "RewardIAPBox", "Thank you for your purchase!")):
        write(os.path.join(content, "UI", "Popups", name + ".json"), reward_popup(name, component, subtitle))
    write(os.path.join(content, "UI", "ShopBox.json"), shop_box())
    write(os.path.join(content, "Scenes", "UIGallery.json"), gallery_scene())
    print("wrote %d templates and the gallery scene" % len(templates))


if __name__ == "__main__":
    main()
