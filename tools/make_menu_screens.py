#!/usr/bin/env python3
"""Writes the templates of the events screen, its announcement popup and the
game service's board screen:

  content/Prefab/UI/UI_Event.json       the six category buttons with their
                                        bars and counters at the left, the
                                        recycling list of events at the right
  content/Prefab/UI/UI_EventPopup.json  one reached event and the way to the list
  content/Prefab/UI/UI_Leaderboard.json one world-record board: ten rows of rank
                                        and name, country, class and time

Layout is in widget units of the 1280 x 720 virtual screen, origin at its
centre, y up. The output depends on nothing but this file and the helpers of
make_ui_templates.py, so every run writes the same bytes.

Usage: tools/make_menu_screens.py [content folder]   (default: content)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_templates import (BOLD, FULL, GOLD, GREEN, LEFT, ORANGE, PALE, PANEL, ROUND, SHRINK,  # noqa: E402
                               box, button, label, list_panel, node, ref, screen, sprite, write)

CATEGORIES = ("ALL", "PURCHASE", "UPGRADE", "CAMPAIGN", "MILEAGE", "LEVEL")
ROW_W, ROW_H = 680, 96
LIST_X, LIST_Y = 150, -60
LIST_H = 4 * (ROW_H + 8)
CARD = [0.57, 0.57, 0.57, 1]
STEEL = [0.36, 0.42, 0.55, 1]
NIGHT = [0.12, 0.14, 0.2, 1]


def slider(base, name, w, h, depth, color, pos):
    """A bar on a dark track that fills toward its right end."""
    return node(name, [{"type": "UISlider", "foregroundWidget": ref(base + "/" + name + "/Fill", "UISprite"),
                        "value": 0}], [
        node("Track", [sprite("Image - White", w, h, depth, color=[0, 0, 0, 0.6], pivot=LEFT)]),
        node("Fill", [sprite("Image - White", w, h, depth + 1, color=color, pivot=LEFT)]),
    ], pos=pos)


def category_button(i, caption):
    """A category tab: its name, its bar and its reached/total counter."""
    base = "Panel/Categories/%d" % i
    return node(str(i), [sprite(ROUND, 250, 66, 32, color=STEEL, sliced=True), box(250, 66),
                         button(".", "UI_OnCategoryClick", duration=0.1),
                         {"type": "UIToggle", "group": 11, "activeSprite": ref(base + "/Mark"),
                          "startsActive": i == 0}], [
        node("Mark", [sprite(ORANGE, 250, 66, 33, sliced=True)]),
        node("Label", [label(caption, 22, 35, bold=True, pivot=LEFT)], pos=(-110, 12)),
        node("Count", [label("0/0", 18, 35, color=PALE, bold=True)], pos=(84, 12)),
        slider(base, "Bar", 220, 8, 34, GOLD, (-110, -16)),
    ], pos=(-440, 170 - 74 * i))


def event_row(base):
    """One event: the number and title, the reward, the progress bar or the claim button, the claimed mark."""
    fields = {"type": "UI_Event_UILinker", "frame": ref(base, "UISprite"), "rewardFrame": ref(base + "/Glow"),
              "rewardFrameSprite": ref(base + "/Glow", "UISprite"),
              "rewardFrameTweenColor": ref(base + "/Glow", "UITweenColor"),
              "number": ref(base + "/Number", "UILabel"), "title": ref(base + "/Title", "UILabel"),
              "experience": ref(base + "/Experience", "UILabel"),
              "coinIcon": ref(base + "/Reward/Coin"), "oilIcon": ref(base + "/Reward/Oil"),
              "value": ref(base + "/Reward/Value", "UILabel"),
              "completeSlider": ref(base + "/Progress", "UISlider"),
              "completeValue": ref(base + "/Progress/Value", "UILabel"),
              "getRewardButton": ref(base + "/Claim", "UIButton"), "achieve": ref(base + "/Claimed")}
    w, h = ROW_W, ROW_H
    return node(base.split("/")[-1], [fields, sprite(PANEL, w - 8, h - 8, 1, color=CARD, sliced=True), box(w, h),
                                      {"type": "UIDragScrollView"}], [
        node("Inner", [sprite(PANEL, w - 20, h - 20, 2, color=NIGHT, sliced=True)]),
        node("Glow", [sprite(ROUND, w - 10, h - 10, 3, color=[1, 0.7, 0.2, 1], sliced=True),
                      {"type": "UITweenColor", "from": [1, 0.85, 0.3, 0.9], "to": [1, 0.45, 0.1, 0.35],
                       "curve": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1},
                                 {"time": 1, "value": 0, "inTangent": -2}],
                       "curveTime": 1, "duration": 1.2, "autoPlay": True}], active=False),
        node("Face", [sprite(PANEL, w - 26, h - 26, 4, color=NIGHT, sliced=True)]),
        node("Number", [label("", 24, 6, color=GOLD, bold=True, pivot=LEFT)], pos=(-w / 2 + 22, 16)),
        node("Title", [label("", 22, 6, bold=True, pivot=LEFT, w=380, h=30, overflow=SHRINK)], pos=(-w / 2 + 76, 16)),
        node("Experience", [label("", 16, 6, color=PALE, pivot=LEFT)], pos=(-w / 2 + 76, -30), active=False),
        node("Reward", [], [
            node("Coin", [sprite("Image - Coin (128)", 30, 30, 6)], pos=(-20, 0), active=False),
            node("Oil", [sprite("Image - Oil (128)", 30, 30, 6)], pos=(-20, 0), active=False),
            node("Value", [label("", 22, 6, color=GOLD, bold=True, pivot=LEFT)], pos=(0, 0)),
        ], pos=(w / 2 - 230, 16)),
        dict(slider(base, "Progress", 360, 14, 6, [0.3, 0.7, 1, 1], (-w / 2 + 76, -22)), children=[
            node("Track", [sprite("Image - White", 360, 14, 6, color=[0, 0, 0, 0.6], pivot=LEFT)]),
            node("Fill", [sprite("Image - White", 360, 14, 7, color=[0.3, 0.7, 1, 1], pivot=LEFT)]),
            node("Value", [label("", 16, 8, color=PALE, bold=True, pivot=LEFT)], pos=(372, 0)),
        ]),
        node("Claim", [sprite(ROUND, 140, 50, 8, color=GREEN, sliced=True), box(140, 50), {"type": "UIButton"},
                       {"type": "UIDragScrollView"}],
             [node("Label", [label("CLAIM", 24, 9, bold=True)])], pos=(w / 2 - 90, -14), active=False),
        node("Claimed", [], [
            node("Mark", [sprite("Image - Check Mark", 34, 34, 8, color=[0.45, 0.95, 0.55, 1])], pos=(-46, 0)),
            node("Label", [label("CLAIMED", 20, 8, color=[0.45, 0.95, 0.55, 1], bold=True, pivot=LEFT)],
                 pos=(-24, 0)),
        ], pos=(w / 2 - 90, -14), active=False),
    ], pos=(LIST_X, LIST_Y + LIST_H / 2 - ROW_H / 2 - 4))


def event_screen():
    row = event_row("Panel/List/Grid/Row")
    fields = {"UI_categorys": {"toggles": [ref("Panel/Categories/%d" % i, "UIToggle") for i in range(6)]},
              "UI_categoryCompleteSliders": [ref("Panel/Categories/%d/Bar" % i, "UISlider") for i in range(6)],
              "UI_categoryCompleteValues": [ref("Panel/Categories/%d/Count" % i, "UILabel") for i in range(6)],
              "UI_title": ref("Panel/Title", "UILabel"),
              "UI_scrollViewHelper": ref("Panel/List", "UIScrollViewHelper")}
    return screen("UI_Event", fields, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.75]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 1180, 600, 1, sliced=True, color=[0.16, 0.18, 0.25, 1])], pos=(0, -40)),
            node("Header", [sprite(ORANGE, 520, 56, 2, sliced=True)], pos=(150, 222)),
            node("Title", [label("", 30, 3, bold=True, w=500, h=40, overflow=SHRINK)], pos=(150, 222)),
            node("Heading", [label("EVENTS", 34, 3, color=GOLD, bold=True)], pos=(-440, 222)),
            node("Back", [sprite(ROUND, 64, 64, 2, color=STEEL, sliced=True), box(64, 64),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 36, 36, 3)])], pos=(540, 222)),
            node("Categories", [{"type": "UIPanel", "depth": 31}],
                 [category_button(i, c) for i, c in enumerate(CATEGORIES)]),
        ] + list_panel("Panel", LIST_X, LIST_Y, ROW_W, LIST_H, row, depth=32, item_h=ROW_H + 8)),
    ])


def event_popup():
    return screen("UI_EventPopup", {"UI_contents": ref("Panel/Contents", "UILabel")}, [
        node("Panel", [{"type": "UIPanel", "depth": 40}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.6]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 560, 300, 1, sliced=True, color=[0.16, 0.18, 0.25, 1])]),
            node("Header", [sprite(ORANGE, 360, 54, 2, sliced=True)], pos=(0, 120)),
            node("Title", [label("EVENT COMPLETE", 28, 3, bold=True)], pos=(0, 120)),
            node("Star", [sprite("Image - Star (128)", 64, 64, 2, color=GOLD)], pos=(0, 50)),
            node("Contents", [label("", 24, 3, bold=True, w=500, h=60, overflow=SHRINK)], pos=(0, -10)),
            node("Go", [sprite(ROUND, 240, 60, 2, color=GREEN, sliced=True), box(240, 60),
                        button(".", "UI_OnGetRewardClick", duration=0.1)],
                 [node("Label", [label("GET REWARD", 26, 3, bold=True)])], pos=(0, -95)),
            node("Back", [sprite(ROUND, 52, 52, 2, color=STEEL, sliced=True), box(52, 52),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 30, 30, 3)])], pos=(250, 120)),
        ]),
    ])


def leaderboard_screen():
    rows, fields = [], []
    top, step = 150, 40
    for i in range(10):
        base = "Panel/Rows/%d" % i
        y = top - step * i
        rows.append(node(str(i), [], [
            node("Stripe", [sprite("Image - White", 820, 36, 3,
                                   color=[1, 1, 1, 0.06] if i % 2 == 0 else [1, 1, 1, 0.02])]),
            node("Mine", [sprite(ROUND, 830, 38, 4, color=[1, 0.62, 0.16, 0.55], sliced=True)], active=False),
            node("Name", [label("", 22, 5, bold=True, pivot=LEFT, w=380, h=30, overflow=SHRINK)], pos=(-390, 0)),
            node("Country", [label("", 20, 5, color=PALE, bold=True)], pos=(60, 0)),
            node("Class", [label("", 20, 5, color=GOLD, bold=True)], pos=(160, 0)),
            node("Time", [label("", 24, 5, bold=True)], pos=(310, 0)),
        ], pos=(0, y)))
        fields.append({"userName": ref(base + "/Name", "UILabel"), "country": ref(base + "/Country", "UILabel"),
                       "class_": ref(base + "/Class", "UILabel"), "totalLapTime": ref(base + "/Time", "UILabel"),
                       "mine": ref(base + "/Mine")})

    def arrow(name, text, x, method):
        return node(name, [sprite(ROUND, 60, 60, 2, color=STEEL, sliced=True), box(60, 60),
                           button(".", method, duration=0.1)], [node("Label", [label(text, 34, 3, bold=True)])],
                    pos=(x, 232))
    heads = [node(n, [label(t, 18, 3, color=PALE, bold=True)], pos=(x, 190))
             for n, t, x in (("Rank", "RIDER", -330), ("Nation", "NATION", 60), ("Klass", "CLASS", 160),
                             ("Lap", "TIME", 310))]
    return screen("UI_Leaderboard", {"UI_title": ref("Panel/Title", "UILabel"),
                                     "UI_players": ref("Panel/Players", "UILabel"),
                                     "UI_empty": ref("Panel/Empty"), "UI_rows": fields}, [
        node("Panel", [{"type": "UIPanel", "depth": 45}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.8]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 900, 640, 1, sliced=True, color=[0.13, 0.15, 0.21, 1])], pos=(0, -10)),
            node("Header", [sprite(ORANGE, 560, 60, 2, sliced=True)], pos=(0, 232)),
            node("Title", [label("", 30, 3, bold=True, w=520, h=40, overflow=SHRINK)], pos=(0, 236)),
            node("Players", [label("", 18, 3, color=PALE, bold=True)], pos=(0, 212)),
            arrow("Previous", "<", -330, "OnPreviousClick"), arrow("Next", ">", 330, "OnNextClick"),
            node("Back", [sprite(ROUND, 56, 56, 2, color=STEEL, sliced=True), box(56, 56),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 32, 32, 3)])], pos=(410, 260)),
            node("Empty", [label("NO TIMES YET", 26, 6, color=PALE, bold=True)], pos=(0, 60), active=False),
        ] + heads + [node("Rows", [], rows)]),
    ])


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    ui = os.path.join(content, "Prefab", "UI")
    for t in (event_screen(), event_popup(), leaderboard_screen()):
        write(os.path.join(ui, t["name"] + ".json"), {"template": t})
    print("wrote the events screen, its popup and the board screen")


if __name__ == "__main__":
    main()
