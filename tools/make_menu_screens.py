#!/usr/bin/env python3
"""Writes the templates of the events screen, its announcement popup and the
game service's board screen:

  content/Prefab/UI/UI_Event.json       the six category buttons with their
                                        bars and counters at the left, the
                                        recycling list of events at the right
  content/Prefab/UI/UI_EventPopup.json  one reached event and the way to the list
  content/Prefab/UI/UI_Leaderboard.json one world-record board: ten rows of rank
                                        and name, country, class and time
  content/Prefab/UI/UI_Race.json        the race menu: campaign classes and tier
                                        races, world-record cards with their
                                        boards, practice cards with best times
  content/Prefab/UI/UI_RaceRewardExplain.json  what each race kind pays
  content/Prefab/UI/UI_SetWorldRecordPublicProfileMessage.json  the
                                        public-profile reminder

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
from make_ui_templates import GUIDE, INK, RIGHT, record_rows  # noqa: E402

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


# ------------------------------------------------------------- race menu

RACE_FRAME = "Race - Deep Round Rectangle1"
RACE_BLUE = [0.19, 0.56, 0.8, 1]
TIERS = ("AMATEUR", "PRO", "CHAMPIONSHIP")


def bar_pair(base, name, w, y, color, x=0):
    """A bar with its value text at its right end."""
    return [slider(base, name, w, 10, 36, color, (x, y)),
            node(name + " Value", [label("0/0", 18, 37, color=PALE, bold=True, pivot=LEFT)], pos=(x + w + 10, y))]


def race_group_row(base):
    """One campaign class: its picture and title, star and completion bars,
    and a button with bars for each tier (the buttons' names are the tiers)."""
    fields = {"type": "UI_Race_CampaignGroupUILinker", "root": ref(base + "/Picture", "UITexture"),
              "title": ref(base + "/Title", "UILabel"),
              "starSlider": ref(base + "/Stars", "UISlider"), "starValue": ref(base + "/Stars Value", "UILabel"),
              "completeSlider": ref(base + "/Complete", "UISlider"),
              "completeValue": ref(base + "/Complete Value", "UILabel")}
    tiers = []
    for i, tier in enumerate(TIERS):
        t = base + "/" + tier
        key = tier.lower()
        fields.update({key + "Root": ref(t, "UISprite"), key + "Button": ref(t, "UIButton"),
                       key + "StarSlider": ref(t + "/Stars", "UISlider"),
                       key + "StarValue": ref(t + "/Stars Value", "UILabel"),
                       key + "CompleteSlider": ref(t + "/Complete", "UISlider"),
                       key + "CompleteValue": ref(t + "/Complete Value", "UILabel")})
        tiers.append(node(tier, [sprite(ORANGE, 190, 128, 34, sliced=True), box(190, 128),
                                 button(".", "UI_OnCampaignTypeClick", duration=0.1), {"type": "UIDragScrollView"}], [
            node("Label", [label(tier, 22, 37, bold=True)], pos=(0, 38)),
            node("Star", [sprite("Image - Star (128)", 20, 20, 37, color=GOLD)], pos=(-78, 2)),
        ] + bar_pair(t, "Stars", 80, 2, GOLD, x=-62) + [
            node("Check", [sprite("Image - Check Mark", 20, 20, 37)], pos=(-78, -34)),
        ] + bar_pair(t, "Complete", 80, -34, GREEN, x=-62), pos=(40 + 205 * i, 0)))
    return node("Row", [fields], [
        node("Card", [sprite(PANEL, 1060, 148, 32, sliced=True, color=[0.2, 0.24, 0.33, 1]), box(1060, 148),
                      {"type": "UIDragScrollView"}]),
        node("Picture Back", [sprite(ROUND, 150, 120, 33, color=RACE_BLUE, sliced=True)], pos=(-440, 0)),
        node("Bike", [sprite("Image - Wheel (128)", 84, 84, 34, color=[1, 1, 1, 0.8])], pos=(-440, 0)),
        node("Picture", [{"type": "UITexture", "width": 150, "height": 120, "depth": 35}], pos=(-440, 0)),
        node("Title", [label("", 26, 36, bold=True, pivot=LEFT)], pos=(-345, 42)),
        node("Star", [sprite("Image - Star (128)", 22, 22, 36, color=GOLD)], pos=(-333, 0)),
    ] + bar_pair(base, "Stars", 150, 0, GOLD, x=-315) + [
        node("Check", [sprite("Image - Check Mark", 22, 22, 36)], pos=(-333, -38)),
    ] + bar_pair(base, "Complete", 150, -38, GREEN, x=-315) + tiers)


def race_card(base, name, x, kind):
    """A race card of the tier, world-record or practice list (a UI_Race_UILinker)."""
    c = base + "/" + name
    fields = {"type": "UI_Race_UILinker", "frameButton": ref(c, "UIButton"), "frameImage": ref(c, "UISprite"),
              "title": ref(c + "/Title", "UILabel"), "newBadge": ref(c + "/New")}
    method = {"tier": "UI_OnCampaignStartClick", "record": "UI_OnWorldRecordStartClick",
              "practice": "UI_OnPracticeStartClick"}[kind]
    if kind == "tier":
        w, h = 500, 132
        fields.update({"classGuide": ref(c + "/Class Guide", "UISprite"), "class_": ref(c + "/Class", "UILabel"),
                       "contents": ref(c + "/Contents", "UILabel"),
                       "stars": [ref(c + "/Star %d" % (k + 1)) for k in range(3)]})
        children = [
            node("Class Guide", [sprite(GUIDE, 64, 64, 36, sliced=True)], pos=(-190, 0)),
            node("Class", [label("", 30, 37, bold=True, color=INK)], pos=(-190, 0)),
            node("Title", [label("", 24, 37, bold=True, pivot=LEFT)], pos=(-140, 30)),
            node("Contents", [label("", 22, 37, color=PALE, bold=True, pivot=LEFT)], pos=(-140, -4)),
            node("Slots", [], [node("Slot %d" % (k + 1), [sprite("Image - Star (128)", 30, 30, 36,
                                                                  color=[0, 0, 0, 0.35])], pos=(-125 + 36 * k, -40))
                               for k in range(3)]),
        ] + [node("Star %d" % (k + 1), [sprite("Image - Star (128)", 30, 30, 37, color=GOLD)],
                  pos=(-125 + 36 * k, -40), active=False) for k in range(3)] + [
            node("Play", [sprite(ORANGE, 120, 52, 36, sliced=True)],
                 [node("Label", [label("RACE", 22, 37, bold=True)])], pos=(165, 0)),
            node("New", [sprite(ROUND, 60, 26, 38, color=[0.9, 0.2, 0.2, 1], sliced=True)],
                 [node("Label", [label("NEW", 16, 39, bold=True)])], active=False, pos=(210, 50)),
        ]
    else:
        w, h = 540, 470
        fields.update({"mapTitleImage": ref(c + "/Map", "UISprite"), "level": ref(c + "/Level", "UILabel")})
        children = [
            node("Map Back", [sprite(ROUND, 150, 96, 35, color=[0.1, 0.12, 0.17, 1], sliced=True)], pos=(-180, 170)),
            node("Map", [sprite("", 130, 84, 36)], pos=(-180, 170)),
            node("Title", [label("", 26, 37, bold=True, pivot=LEFT)], pos=(-92, 192)),
            node("Level", [label("", 22, 37, color=GOLD, bold=True, pivot=LEFT)], pos=(-92, 154)),
            node("New", [sprite(ROUND, 60, 26, 38, color=[0.9, 0.2, 0.2, 1], sliced=True)],
                 [node("Label", [label("NEW", 16, 39, bold=True)])], active=False, pos=(238, 212)),
            node("Start", [sprite(ORANGE, 260, 52, 36, sliced=True)],
                 [node("Label", [label("START", 24, 37, bold=True)])], pos=(0, -196)),
            node("Board", [sprite(ROUND, 500, 280, 35, color=[0.08, 0.1, 0.15, 0.9], sliced=True)], pos=(0, -10)),
        ]
        if kind == "record":
            r = c + "/Records"
            fields.update({"updateButton": ref(c + "/Update"), "progressBar": ref(c + "/Progress"),
                           "contents": ref(c + "/Contents", "UILabel"),
                           "highlightContents": ref(c + "/Highlight", "UILabel"),
                           "worldRecordRecords": ref(r), "selectUser": ref(r + "/Mine"),
                           "worldRecordRecordUILinkers": [ref(r + "/%d" % i, "UI_Race_WorldRecordRecordUILinker")
                                                          for i in range(10)]})
            rows = record_rows(r, 22.4, 36, (480, 22), (27, 18), (22, 20), 14, 17)
            children += [
                node("Update", [sprite(ROUND, 52, 52, 37, color=STEEL, sliced=True), box(52, 52),
                                button(".", "UI_OnWorldRecordUpdateClick", duration=0.1)],
                     [node("Icon", [sprite("Image - Back (64)", 30, 30, 38)])], pos=(160, 176)),
                node("Progress", [sprite("Image - Spinner (64)", 40, 40, 38)], pos=(160, 176), active=False),
                node("Boards", [sprite(ROUND, 52, 52, 37, color=STEEL, sliced=True), box(52, 52),
                                button(".", "UI_OnWorldRecordGameServiceLeaderboardClick", duration=0.1)],
                     [node("Icon", [sprite("Image - Star (128)", 30, 30, 38, color=GOLD)]),
                      node("Service", [sprite("", 30, 30, 39)])], pos=(222, 176)),
                node("Heading", [label("WORLD RANKING", 20, 37, color=GOLD, bold=True)], pos=(0, 112)),
                node("Contents", [label("", 22, 38, color=PALE, bold=True, w=440, h=120, overflow=SHRINK)],
                     pos=(0, -20)),
                node("Highlight", [label("", 22, 38, color=GOLD, bold=True, w=440, h=120, overflow=SHRINK)],
                     pos=(0, -20), active=False),
                node("Records", [], rows, pos=(0, 84)),
            ]
        else:
            fields.update({"totalLapTime": ref(c + "/Total", "UILabel"), "bestLapTime": ref(c + "/Best", "UILabel")})
            children += [
                node("Total Heading", [label("TOTAL", 22, 37, color=GOLD, bold=True)], pos=(-120, 108)),
                node("Best Heading", [label("BEST LAP", 22, 37, color=GOLD, bold=True)], pos=(120, 108)),
                node("Total", [label("", 19, 37, bold=True, spacing=4)], pos=(-120, -20)),
                node("Best", [label("", 19, 37, bold=True, spacing=4)], pos=(120, -20)),
            ]
    return node(name, [sprite(RACE_FRAME, w, h, 34, sliced=True), box(w, h), button(".", method, duration=0.1),
                       {"type": "UIDragScrollView"}, fields], children, pos=(x, 0))


def race_pair_row(base, kind, gap):
    return node("Row", [{"type": "UI_Race_UILinker", "_1": ref(base + "/Left", "UI_Race_UILinker"),
                         "_2": ref(base + "/Right", "UI_Race_UILinker")}],
                [race_card(base, "Left", -gap, kind), race_card(base, "Right", gap, kind)])


def race_list(base, row, h, item_h, depth):
    """A list panel of the race menu under `base` (the node that slides or shows), its first row at the top."""
    row["position"] = [0, -20 + h / 2 - item_h / 2]
    return list_panel(base, 0, -20, 1100, h, row, depth=depth, item_h=item_h)


def race_menu_screen():
    """The race menu: the campaign's classes and a tier's races, the world
    records and the practice races, chosen by three tabs at the bottom."""
    groups, tiers = "Panel/Campaign/Groups", "Panel/Campaign/Tiers"
    records, practice = "Panel/World Record", "Panel/Practice"
    tab_names = (("Campaign", "CAMPAIGN", "UI_OnCampaignClick"), ("World Record", "WORLD RECORD", "UI_OnWorldRecordClick"),
                 ("Practice", "PRACTICE", "UI_OnPracticeClick"))
    tabs = []
    for i, (name, text, method) in enumerate(tab_names):
        t = "Panel/Tabs/" + name
        tabs.append(node(name, [sprite(ROUND, 250, 58, 3, color=STEEL, sliced=True), box(250, 58),
                                button(".", method, duration=0.1),
                                {"type": "UIToggle", "group": 23, "activeSprite": ref(t + "/On"), "startsActive": i == 0}],
                         [node("On", [sprite(ORANGE, 250, 58, 4, sliced=True)]),
                          node("Label", [label(text, 22, 5, bold=True)])], pos=(-400 + 265 * i, -318)))
    fields = {"UI_bottoms": {"toggles": [ref("Panel/Tabs/" + n, "UIToggle") for n, _, _ in tab_names]},
              "UI_eventButtonHighlight": ref("Panel/Events/Highlight"),
              "UI_worldRecordBottomLabel": ref("Panel/Tabs/World Record/Label", "UILabel"),
              "UI_insides": [ref("Panel/Campaign"), ref(records), ref(practice)],
              "UI_campaignRoot": {"transform": ref(groups), "uiScrollViewHelper": ref(groups + "/List", "UIScrollViewHelper"),
                                  "hidePositionOffset": [-1400, 0, 0]},
              "UI_campaignSubRoot": {"transform": ref(tiers), "uiScrollViewHelper": ref(tiers + "/List", "UIScrollViewHelper"),
                                     "hidePositionOffset": [1400, 0, 0]},
              "UI_worldRecord": ref(records + "/List", "UIScrollViewHelper"),
              "UI_practice": ref(practice + "/List", "UIScrollViewHelper"),
              "UI_worldRecordGameServiceLeaderboardIcons": [
                  ref(records + "/List/Grid/Row/%s/Boards/Service" % side, "UISprite") for side in ("Left", "Right")]}
    return screen("UI_Race", fields, [
        node("Panel", [{"type": "UIPanel", "depth": 30}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0.05, 0.07, 0.11, 0.92]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 1200, 530, 1, sliced=True, color=[0.14, 0.16, 0.23, 1])], pos=(0, -20)),
            node("Tabs", [], tabs),
            node("Events", [sprite(ROUND, 110, 58, 3, color=STEEL, sliced=True), box(110, 58),
                            button(".", "UI_OnEventClick", duration=0.1)],
                 [node("Highlight", [sprite(ORANGE, 118, 66, 2, sliced=True)], active=False),
                  node("Label", [label("EVENTS", 18, 5, bold=True)])], pos=(420, -318)),
            node("Help", [sprite(ROUND, 58, 58, 3, color=STEEL, sliced=True), box(58, 58),
                          button(".", "UI_OnHelpClick", duration=0.1)],
                 [node("Label", [label("?", 30, 5, bold=True)])], pos=(520, -318)),
            node("Campaign", [], [
                node("Groups", [], race_list(groups, race_group_row(groups + "/List/Grid/Row"), 500, 158, 32)),
                node("Tiers", [], race_list(tiers, race_pair_row(tiers + "/List/Grid/Row", "tier", 262), 500, 146, 33),
                     active=False),
            ]),
            node("World Record", [], race_list(records, race_pair_row(records + "/List/Grid/Row", "record", 280),
                                                500, 490, 34), active=False),
            node("Practice", [], race_list(practice, race_pair_row(practice + "/List/Grid/Row", "practice", 280),
                                           500, 490, 35), active=False),
        ]),
    ])


def reward_explain_item(base, name, x):
    """The row template of one column (hidden; the screen clones it)."""
    return node(name, [{"type": "UI_RaceRewardExplain_UILinker", "root": ref(base + "/Rows"),
                        "title": ref(base + "/" + name + "/Title", "UILabel"),
                        "coinIcon": ref(base + "/" + name + "/Coin"), "oilIcon": ref(base + "/" + name + "/Oil"),
                        "upgradeBoxIcon": ref(base + "/" + name + "/Box"),
                        "value": ref(base + "/" + name + "/Value", "UILabel")}], [
        node("Title", [label("", 20, 43, color=GOLD, bold=True, pivot=LEFT)], pos=(-140, 0), active=False),
        node("Coin", [sprite("Image - Coin (128)", 24, 24, 43)], pos=(-128, 0), active=False),
        node("Oil", [sprite("Image - Oil (128)", 24, 24, 43)], pos=(-128, 0), active=False),
        node("Box", [sprite("Upgrade Box 2", 26, 26, 43)], pos=(-128, 0), active=False),
        node("Value", [label("", 20, 43, bold=True, pivot=RIGHT)], pos=(140, 0), active=False),
    ], active=False)


def campaign_toggles(path, texts, w, group, size, x, step):
    """One toggle group of the reward screen's campaign choice: a button w
    wide per text, step apart from x, the first one on."""
    toggles = []
    for i, text in enumerate(texts):
        p = path + "/%d" % i
        toggles.append(node(str(i), [sprite(ROUND, w, 36, 43, color=STEEL, sliced=True), box(w, 36),
                                     button(".", "UI_OnCampaignTypeClick", duration=0.1),
                                     {"type": "UIToggle", "group": group, "activeSprite": ref(p + "/On"),
                                      "startsActive": i == 0}],
                            [node("On", [sprite(ORANGE, w, 36, 44, sliced=True)]),
                             node("Label", [label(text, size, 45, bold=True)])], pos=(x + step * i, 0)))
    return toggles


def reward_explain_screen():
    """What each race kind pays, in three columns: campaign (by class and tier), world record, practice."""
    columns = []
    heads = (("Campaign", "CAMPAIGN", -390), ("World Record", "WORLD RECORD", 0), ("Practice", "PRACTICE", 390))
    for name, text, x in heads:
        base = "Panel/" + name
        columns.append(node(name, [], [
            node("Back", [sprite(ROUND, 360, 470, 41, color=[0.1, 0.12, 0.17, 1], sliced=True)], pos=(0, -30)),
            node("Heading", [label(text, 24, 42, color=GOLD, bold=True)], pos=(0, 230)),
            node("Rows", [], pos=(0, -20)),
            reward_explain_item(base, "Item", 0),
        ], pos=(x, -40)))
    from make_game_data import CLASSES as classes  # the campaign's groups in their order
    choice = campaign_toggles("Panel/Campaign/Classes", classes, 56, 24, 20, -136, 68)
    types = campaign_toggles("Panel/Campaign/Types", ("AMA", "PRO", "CHAMP"), 104, 25, 18, -112, 112)
    columns[0]["children"] += [node("Classes", [], choice, pos=(0, 190)), node("Types", [], types, pos=(0, 148))]
    fields = {"UI_campaignClasss": {"toggles": [ref("Panel/Campaign/Classes/%d" % i, "UIToggle") for i in range(5)]},
              "UI_campaignTypes": {"toggles": [ref("Panel/Campaign/Types/%d" % i, "UIToggle") for i in range(3)]},
              "UI_campaignItem": ref("Panel/Campaign/Item", "UI_RaceRewardExplain_UILinker"),
              "UI_worldRecordItem": ref("Panel/World Record/Item", "UI_RaceRewardExplain_UILinker"),
              "UI_practiceItem": ref("Panel/Practice/Item", "UI_RaceRewardExplain_UILinker"),
              "WORLD_RECORD_HEIGHT": 30, "WORLD_RECORD_SECTION_HEIGHT": 40, "PRACTICE_HEIGHT": 34,
              "PRACTICE_SECTION_HEIGHT": 40}
    # The campaign column starts under its class and tier choices.
    columns[0]["children"][2]["position"] = [0, -88]
    return screen("UI_RaceRewardExplain", fields, [
        node("Panel", [{"type": "UIPanel", "depth": 40}], [
            node("Shadow", [sprite("Image - White", *FULL, 40, color=[0, 0, 0, 0.8]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 1220, 600, 40, sliced=True, color=[0.14, 0.16, 0.23, 1])], pos=(0, -40)),
            node("Header", [sprite(ORANGE, 520, 56, 41, sliced=True)], pos=(0, 250)),
            node("Title", [label("RACE REWARDS", 30, 42, bold=True)], pos=(0, 250)),
            node("Back", [sprite(ROUND, 56, 56, 41, color=STEEL, sliced=True), box(56, 56),
                          button(".", "OnBack", duration=0.1)],
                 [node("Icon", [sprite("Image - Close (64)", 32, 32, 42)])], pos=(570, 230)),
        ] + columns),
    ])


def public_profile_screen():
    """The reminder to make the game profile public, with its silence toggle and help link."""
    p = "Panel/Silence"
    return screen("UI_SetWorldRecordPublicProfileMessage",
                  {"UI_doNotShowThisMessageAgainForDay": ref(p, "UIToggle")}, [
        node("Panel", [{"type": "UIPanel", "depth": 46}], [
            node("Shadow", [sprite("Image - White", *FULL, 0, color=[0, 0, 0, 0.7]), box(*FULL)]),
            node("Frame", [sprite(PANEL, 640, 380, 1, sliced=True, color=[0.16, 0.18, 0.25, 1])]),
            node("Header", [sprite(ORANGE, 440, 54, 2, sliced=True)], pos=(0, 150)),
            node("Title", [label("PUBLIC PROFILE", 28, 3, bold=True)], pos=(0, 150)),
            node("Message", [label("Make your game profile public\nso that your name shows\non the world-record boards.",
                                   24, 3, bold=True, color=PALE)], pos=(0, 55)),
            node("Silence", [box(380, 44), {"type": "UIButton"},
                             {"type": "UIToggle", "group": 0, "activeSprite": ref(p + "/Mark")}], [
                node("Box", [sprite("Image - Check Box", 34, 34, 3)], pos=(-170, 0)),
                node("Mark", [sprite("Image - Check Mark", 30, 30, 4)], pos=(-170, 0)),
                node("Label", [label("Do not show again today", 22, 3, bold=True, pivot=LEFT)], pos=(-140, 0)),
            ], pos=(0, -40)),
            node("Help", [sprite(ROUND, 200, 58, 2, color=STEEL, sliced=True), box(200, 58),
                          button(".", "UI_OnHelpClick", duration=0.1)],
                 [node("Label", [label("HELP", 24, 3, bold=True)])], pos=(-110, -125)),
            node("OK", [sprite(ROUND, 200, 58, 2, color=GREEN, sliced=True), box(200, 58),
                        button(".", "OnBack", duration=0.1)],
                 [node("Label", [label("OK", 24, 3, bold=True)])], pos=(110, -125)),
        ]),
    ])


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    ui = os.path.join(content, "Prefab", "UI")
    for t in (event_screen(), event_popup(), leaderboard_screen(), race_menu_screen(), reward_explain_screen(),
              public_profile_screen()):
        write(os.path.join(ui, t["name"] + ".json"), {"template": t})
    print("wrote the events screen, its popup, the board screen, the race menu, its reward explanation and the "
          "public-profile reminder")


if __name__ == "__main__":
    main()
