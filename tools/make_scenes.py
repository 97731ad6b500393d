#!/usr/bin/env python3
"""Writes the start-up scenes:

  content/Scenes/Boot.json         the first scene: the application root with
                                   its data container and services, the sound
                                   manager and the race loading overlay
  content/Scenes/LoadingInit.json  the boot loader's loading screen with its
                                   percentage and the age prompt
  content/Scenes/Initialize.json   the older start screen: emblem, intro movie, title
  content/Scenes/Lobby.json        the lobby: a showroom camera over the stand with the
                                   selected motorbike, the lobby screen with its top bar
  content/Scenes/Shop.json         the shop: the same showroom, the motorbike carousel
                                   and the buy, unlock, free-cash and race buttons
  content/Scenes/Garage.json       the garage: the same showroom, the owned motorbikes,
                                   suits and helmets in the shop's sliding lists
  content/Scenes/Ride.json         a start straight into a race: the application root
                                   (loading no start-up scene), the sound manager, the
                                   race loading overlay and the component that fills the
                                   race request with the first campaign road

The sound manager is the template content/Prefab/Manager/AudioController.json
placed in the scene, so the two never differ. Canvas layout is in units of the
1280 x 720 design. The output depends on nothing but this file and that
template, so every run writes the same bytes.

Usage: tools/make_scenes.py [content folder]   (default: content)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_content import SCALER, SPIN, image, node, rect, stretch, text  # noqa: E402
from make_ui_templates import list_panel, rebase, shop_row  # noqa: E402

GOLD = (1, 0.78, 0.25, 1)
# The lobby's canvases fit the 1280 x 720 design into the window as its widget
# root does (the smaller of the two ratios, anchored at the middle), so canvas
# buttons and widget buttons share one layout at 16:9, at 4:3 and wider.
FIT_SCALER = dict(SCALER, screenMatchMode=1)
PALE = (0.82, 0.86, 0.93, 1)
BACKGROUND = (0.07, 0.08, 0.11, 1)
PANEL = (0.13, 0.15, 0.21, 0.97)
GREEN = (0.22, 0.68, 0.36, 1)
STEEL = (0.36, 0.42, 0.55, 1)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


def template(content, path):
    with open(os.path.join(content, path + ".json")) as f:
        t = json.load(f)["template"]
    rebase(t, t["name"])
    return t


def plain(name, components=(), children=(), **fields):
    n = {"name": name}
    n.update(fields)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


# ------------------------------------------------------------------ Boot

def boost(unlock, price, work):
    return {"unlockLevel": unlock, "price": price, "packAmount": 3, "workValue": work, "isOnVideoBuy": True,
            "numItemAddBuyVideo": 1, "cappingWatchVideoBuy": 5, "spacingWatchVideoBuy": 2}


def chest(*rewards):
    """One chest's weighted rewards: (gift type number, amount, weight)."""
    return {"rewardData": [{"id": i, "typeItem": t, "amount": a, "weight": w, "isUnlimited": False}
                           for i, (t, a, w) in enumerate(rewards)]}


def sale(active=False):
    return {"version": 1, "version_accept": 1, "is_active": active, "time_start": "", "time_end": "",
            "level_unlock": 5, "time_delay_show": 3600, "str_start_date": "", "str_end_date": "",
            "is_video_x_reward": False, "num_x_reward": 0, "parmaExtral": []}


def suggestion(level):
    return {"is_active": False, "level_unlock": level, "suggets": [], "space_level_show_sugget": 3,
            "num_sugget_in_day": 2}


def default_segment():
    """The one segment the game uses: every block of the publisher's
    settings, of which the race screens read the interstitial switches and
    the reminder reads the notification block (remote JSON replaces a block)."""
    coin, ret, magnet, fan, ice = 1, 4, 5, 6, 7
    return {
        "nameSegment": "Default",
        "coreGameData": {"config": {
            "loadGameConfig": {"isComeHomeWhenEndLevel": False, "typeSenceFirstOnOpenGame": 0,
                               "typeSenceFirstOnInstall": 0},
            "levelConfig": {"bonusIQ1Star": 1, "bonusIQ2Star": 2, "bonusIQ3Star": 3, "coinEndLevel": 50,
                            "levelEndTutPlayHome": 3},
            "healthConfig": {"timeReFillHealth": 1800, "priceCoinReFillHeath": 100, "isAddHealthVideo": True,
                             "addHeathVideo": 1},
            "bootsConfig": {"manget": boost(4, 120, [5]), "undo": boost(2, 80, [1]), "fan": boost(6, 150, [3]),
                            "ice": boost(8, 150, [10]), "lightElectric": boost(10, 200, [1]),
                            "addTime": boost(12, 200, [30])},
            "dailyLoginConfig": {"unlockLevel": 2, "is_video_x_reward": True, "num_x_reward": 2},
            "starChestConfig": {"unlockLevel": 3, "startRequirement": 10,
                                "rewards": [chest((coin, 50, 6), (ret, 1, 3), (magnet, 1, 1))],
                                "is_video_x_reward": True, "num_x_reward": 2},
            "levelChestConfig": {"unlockLevel": 5, "levelSpacing": 5,
                                 "rewards": [chest((coin, 100, 5), (fan, 1, 3), (ice, 1, 2))],
                                 "is_video_x_reward": True, "num_x_reward": 2},
            "rateConfig": {"isActive": True, "levelStartShow": 5, "levelMaxShow": 30}}},
        "reviveData": {"config": {
            "isOnVideoRevive": True, "timeAddedReviveVideo": 30, "cappingWatchVideoRevive": 3,
            "spacingWatchVideoRevive": 1,
            "reviveData": [{"numCoinReviveAddTime": 100, "numCoinReviveOutSpace": 150, "lightningRewardAmount": 1,
                            "timeAddedRevive": 30}]}},
        "adsData": {"config": {
            "banner": {"minimumLevel": 2},
            "interstitials": {"minimumLevel": 2, "minimumInterval": 90, "showAfterDefeat": True,
                              "showAfterQuit": True, "showOnAppResume": False, "showBeforeLevel": True,
                              "isShowMiddle": False, "_minimumLevelShowMiddle": 10, "minimumIntervalShowMiddle": 120,
                              "percentConditionShowInterMiddle": [0.3, 0.6], "isShowInterOnCloseAllPopup": False},
            "reward": {"minimumLevel": 1, "isRewardedGetMoreLivesEnabled": True, "isRewardedStoreEnabled": True,
                       "limitRVStoreEnabled": True, "maximumRVStorePerDay": 10, "amountRV": 1}}},
        "saleData": {"config": {name: sale() for name in (
            "beginerPack", "removeAdsPack", "bigRemoveAdsPack", "pickOneChoicePack", "saleCoinPack",
            "weekendSalePack", "noelSalePack")}},
        "notificationData": {"config": {"isActive": True, "comeBackSeconds": 86400}},
        "storySegmentData": {"config": {"is_video_x_reward": False, "num_x_reward": 2,
                                        "is_come_home_when_can_build": False}},
        "suggetBuyerInGameSegmentData": {"config": {"suggetStartLevel": suggestion(5), "suggetEndLevel": suggestion(5),
                                                    "suggetOnPopup": suggestion(8)}},
        "suggetBuyItemSegmentData": {"config": {"amountItem": 3, "isHasBuyVideo": True, "isHasBuyCoin": True,
                                                "percentDiscount": 0.2}},
    }


def application_root(next_scene=None):
    services = plain("Services", [
        {"type": "SegmentController", "segments": [default_segment()]},
        {"type": "AnalyticsController"},
        {"type": "AppFlyerTavro", "isDebug": False, "getConversionData": True},
        {"type": "AdmobAds", "windowLoadPrefab": {"asset": "UI/Popups/FakeLoading"}},
        {"type": "AppOpenAdManager"},
        {"type": "IapController", "inappDatabase": {"asset": "Prefab/Manager/IAPDatabase"}},
    ])
    effects = plain("MoneyEffectController", [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 900},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "MoneyEffectController", "moneyEffectTemplate": asset("UI/Effects/MoneyEffect"),
         "parentPool": ref("GameController/MoneyEffectController")},
    ])
    return plain("GameController", [
        {"type": "GameController", "dataContains": ref("GameController"), "preInitialize": ref("GameController"),
         "segmentController": ref("GameController/Services"),
         "AnalyticsController": ref("GameController/Services"), "admobAds": ref("GameController/Services"),
         "appOpenAds": ref("GameController/Services"), "iapController": ref("GameController/Services"),
         "moneyEffectController": ref("GameController/MoneyEffectController")},
        {"type": "DataContains", "gameSetting": asset("Prefab/Manager/GameSetting"),
         "gameEnvironment": asset("Prefab/Manager/GameEnvironment"), "uI_Design": asset("Prefab/Manager/UI_Design"),
         "hierarchyOrganizer": asset("Prefab/Manager/HierarchyOrganizer"),
         "gamePlaying": asset("Prefab/Manager/GamePlaying"), "gameData": asset("Prefab/Manager/GameData"),
         "bipDatas": asset("Prefab/Tool/BipDatas"), "backup": asset("Prefab/Manager/Backup"),
         "giftDatabase": asset("Prefab/Manager/GiftDatabase"), "localizationTA": asset("Localization/Localization")},
        dict({"type": "PreInitialize", "audioController": ref("AudioController"),
              "gameData": asset("Prefab/Manager/GameData")},
             **({} if next_scene is None else {"nextLoadLevelName": next_scene})),
    ], [services, effects])


def race_loading_overlay():
    """The race loading overlay: a cover over every screen with the road's
    title, a spinner and the percentage; hidden until a race is asked for."""
    return node("LoadingRace", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 800},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "LoadingRace", "audioID": "Race Loading", "canvasGroup": ref("LoadingRace"),
         "process": ref("LoadingRace/Percent")},
    ], [
        node("Background", [stretch(), image(BACKGROUND)]),
        node("Road", [rect((0, 0.5), (1, 0.5), (0, 140), (0, 40)), image((0.22, 0.24, 0.28, 1), raycast=False)]),
        node("Line", [rect((0, 0.5), (1, 0.5), (0, 8), (0, 40)), image((0.95, 0.95, 0.9, 1), raycast=False)]),
        node("Title", [rect(size=(900, 100), pos=(0, 200)), text("GET READY", 72, GOLD)]),
        node("Spinner", [rect(size=(64, 64), pos=(0, -150)), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN]),
        node("Caption", [rect(size=(400, 40), pos=(0, -220)), text("LOADING THE RACE", 26, PALE)]),
        node("Percent", [rect(size=(400, 50), pos=(0, -265)), text("0%", 34)], active=False),
    ])


def boot_scene(content):
    return {"objects": [
        application_root(),
        template(content, "Prefab/Manager/AudioController"),
        race_loading_overlay(),
        plain("Main Camera", [{"type": "Camera", "clearFlags": 2, "backgroundColor": list(BACKGROUND[:3])}],
              tag="MainCamera"),
    ]}


def ride_scene(content):
    return {"objects": [
        application_root(next_scene=""),
        template(content, "Prefab/Manager/AudioController"),
        race_loading_overlay(),
        plain("Main Camera", [{"type": "Camera", "clearFlags": 2, "backgroundColor": list(BACKGROUND[:3])}],
              tag="MainCamera"),
        plain("Ride", [{"type": "RideRace", "campaignGroup": 0, "road": 0, "timeLimit": 900}]),
    ]}


# ------------------------------------------------------------------ LoadingInit

def button(name, size, pos, color, label, label_size=30, active=True, method=None):
    b = {"type": "Button"}
    if method:
        b["onClick"] = {"calls": [{"target": ref("Loading"), "method": method}]}
    return node(name, [rect(size=size, pos=pos), image(color, "Button", sliced=True), b],
                [node("Label", [stretch(), text(label, label_size)])], active=active)


def age_prompt():
    panel = node("Panel", [rect(size=(620, 420)), image(PANEL, "Panel", sliced=True)], [
        node("Title", [rect((0.5, 1), None, (560, 50), (0, -50)), text("HOW OLD ARE YOU?", 36, GOLD)]),
        node("Hint", [rect((0.5, 1), None, (560, 40), (0, -100)), text("Choose your age to continue.", 24, PALE)]),
        button("Back", (84, 84), (-170, 20), STEEL, "<", 44),
        node("Old", [rect(size=(200, 100), pos=(0, 20)), text("18", 72)]),
        button("Next", (84, 84), (170, 20), STEEL, ">", 44),
        button("Confirm", (240, 68), (0, -100), GREEN, "CONFIRM", 30, active=False, method="OnPopupButtonClicked"),
        node("Note", [rect((0.5, 0), None, (580, 36), (0, 34)), text("", 20, PALE)]),
    ])
    return node("Popup", [stretch()], [node("Dim", [stretch(), image((0, 0, 0, 0.65))]), panel], active=False)


def loading_screen():
    # Above the race loading overlay (800): the first race of an installation
    # waits behind it while the age prompt is answered.
    return node("Loading", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 850},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
        {"type": "LoadingController", "nextLoadLevelName": "Lobby", "waitTimeToNextScene": 1.5,
         "canvasGroup": ref("Loading"), "objPopup": ref("Loading/Popup"),
         "btnConfirm": ref("Loading/Popup/Panel/Confirm"), "process": ref("Loading/Percent"),
         "txtNote": ref("Loading/Popup/Panel/Note"), "btnNext": ref("Loading/Popup/Panel/Next"),
         "btnBack": ref("Loading/Popup/Panel/Back"), "txtOld": ref("Loading/Popup/Panel/Old")},
    ], [
        node("Background", [stretch(), image(BACKGROUND)]),
        node("Stripe", [rect((0, 0.5), (1, 0.5), (0, 6), (0, 40)), image((0.85, 0.42, 0.12, 1), raycast=False)]),
        node("Title", [rect(size=(900, 120), pos=(0, 130)), text("QUINDLE", 96, GOLD)]),
        node("Subtitle", [rect(size=(900, 40), pos=(0, 0)), text("MOTORBIKE RACING", 28, PALE)]),
        node("Spinner", [rect(size=(64, 64), pos=(0, -150)), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN]),
        node("Caption", [rect(size=(400, 40), pos=(0, -220)), text("LOADING", 26, PALE)]),
        node("Percent", [rect(size=(400, 50), pos=(0, -265)), text("0%", 34)]),
        age_prompt(),
    ])


def loading_scene():
    return {"objects": [
        plain("Main Camera", [{"type": "Camera", "clearFlags": 2, "backgroundColor": list(BACKGROUND[:3])}],
              tag="MainCamera"),
        loading_screen(),
    ]}


# ------------------------------------------------------------------ Lobby

def lobby_buttons(screen_path):
    """The lobby's race button, bottom right, where a thumb finds it, and the shop button over it."""
    race = plain("RaceButton", [widget_sprite("Frame - Round Rectangle Orange Gradient (128)", 320, 110, 4),
                                {"type": "UIBoxCollider", "size": [320, 110, 0]},
                                {"type": "UIButton", "onClick": [{"target": ref(screen_path), "method": "UI_OnRaceClick"}]}],
                 [plain("Label", [widget_label("RACE", 54, 6)], position=[0, 4, 0]),
                  plain("Hint", [widget_label("CAMPAIGN", 20, 6, (1, 0.93, 0.8, 1))], position=[0, -36, 0])],
                 position=[460, -290, 0])
    shop = plain("ShopButton", [widget_sprite("Frame - Round Rectangle (128)", 240, 76, 4, (0.36, 0.42, 0.55, 1)),
                                {"type": "UIBoxCollider", "size": [240, 76, 0]},
                                {"type": "UIButton", "onClick": [{"target": ref(screen_path), "method": "UI_OnShopClick"}]}],
                 [plain("Label", [widget_label("SHOP", 34, 6)])],
                 position=[490, -186, 0])
    return [race, shop]


def lobby_panel(screen_path):
    """The selected motorbike's maker, model and build at the left, the tip
    anchor under them, the game-service menus (closed) and the administrator
    objects that the lobby removes when it starts."""
    text_block = plain("Description", [], [
        plain("Backdrop", [dict(widget_sprite("Frame - Panel (128)", 440, 250, 0), spriteType=1)],
              position=[150, -40, 0]),
        plain("Company", [dict(widget_label("", 46, 2, (1, 0.62, 0.16, 1)), pivot=3, width=400)],
              position=[-50, 50, 0]),
        plain("Model", [dict(widget_label("", 26, 2, (0.9, 0.92, 0.96, 1)), pivot=3, width=400)],
              position=[-50, 4, 0]),
        plain("Contents", [dict(widget_label("", 22, 2, (0.72, 0.77, 0.86, 1)), pivot=3, width=400, alignment=1)],
              position=[-50, -80, 0]),
    ], position=list(DESCRIPTION_AT) + [0])
    # The tip opens above the bike, right of the motorbike panel and clear of
    # the medium rectangle's corner; drawn smaller, its widest bubble still
    # ends short of the column of coins and buttons at the right.
    explain = plain("Explain", [], [
        plain("Rider", [widget_sprite("Image - Explain Rider (256)", 110, 110, 3)], active=False),
    ], position=[-105, 110, 0], scale=[0.64, 0.64, 1])
    services = [plain(n, [], [plain("Frame", [widget_sprite("Frame - Panel (128)", 220, 120, 3)])],
                      position=[-30, -180, 0], active=False) for n in ("GooglePlayGames", "AppleGameCenter")]
    admin = [plain("AdminButton", [], active=False), plain("AdminContents", [], active=False)]
    information = widget_button("Information", 200, 60, 4, "Frame - Round Rectangle (128)", (0.36, 0.42, 0.55, 1),
                                "MY BIKE", 26, [-230, -290, 0], [(screen_path, "UI_OnTotalInformationOpenClick")])
    return [text_block, explain] + services + admin + [information] + lobby_buttons(screen_path)


# The lobby's slide-in panel of the player and the selected motorbike, in the
# lobby's widget root: it slides in from the left over the description.
# Between the showroom ribbon under the top bar and the bottom edge.
INFO_SHOWN = (-385, -85)
INFO_HIDDEN = (-1060, -85)
DESCRIPTION_AT = (-560, 100)
DESCRIPTION_AWAY = (-1000, 100)
# The basic tab's origin in the panel: the reminder bubbles are placed from
# it, the first at the engine-oil row's height.
OIL_ROW_Y, TIRE_ROW_Y = 44, 6
BASIC_ORIGIN = (-130, OIL_ROW_Y + 385)
UPGRADE_ORIGIN = (0, 150)
DARK = (0.07, 0.08, 0.11, 1)
ORANGE = (1, 0.62, 0.16, 1)


def left_label(text, size, depth, color=(1, 1, 1, 1), width=300):
    return dict(widget_label(text, size, depth, color), pivot=3, width=width, alignment=1)


def right_label(text, size, depth, color=(1, 1, 1, 1), width=200):
    return dict(widget_label(text, size, depth, color), pivot=5, width=width, alignment=3)


def bar(path, width, height, depth, color, position, value=1.0):
    """A slider at `path` under the panel: a dark track with a coloured bar
    that shrinks toward its left end."""
    name = path.split("/")[-1]
    return plain(name, [{"type": "UISlider", "foregroundWidget": ref(INFO_PATH + "/" + path + "/Fill", "UISprite"),
                         "value": value}], [
        plain("Track", [dict(widget_sprite("Image - White", width, height, depth, DARK), pivot=3)]),
        plain("Fill", [dict(widget_sprite("Image - White", width, height, depth + 1, color), pivot=3)]),
    ], position=list(position[:2]) + [0])


def at(origin, x, y):
    return [x - origin[0], y - origin[1], 0]


def widget_button(name, w, h, depth, sprite, color, label, label_size, position, calls=(), label_color=(1, 1, 1, 1)):
    return plain(name, [dict(widget_sprite(sprite, w, h, depth, color)), {"type": "UIBoxCollider", "size": [w, h, 0]},
                        {"type": "UIButton", "onClick": [{"target": ref(t), "method": m} for t, m in calls]}],
                 [plain("Label", [widget_label(label, label_size, depth + 2, label_color)])], position=position)


def condition_row(prefix, name, icon, y):
    """An engine-oil or tire row: its icon tinted by the condition, the name
    with its change button above the bar and the percentage, in one band of
    the panel 38 units tall."""
    o = BASIC_ORIGIN
    base = "Basic/" + name
    return plain(name, [], [
        plain("Icon", [widget_sprite(icon, 34, 34, 23),
                       {"type": "TweenScale", "from": [1, 1, 1], "to": [1.25, 1.25, 1], "duration": 0.4,
                        "style": 2, "enabled": False},
                       {"type": "TweenColor", "from": [1, 1, 1, 1], "to": [1, 0.2, 0.15, 1], "duration": 0.4,
                        "style": 2, "enabled": False}], position=at(o, -205, y)),
        # Seen only while its tweener pulses it: a part worn to the repair mark.
        plain("Alert", [dict(widget_label("REPAIR", 16, 24, (1, 0.35, 0.25, 0))),
                        {"type": "TweenAlpha", "from": 0.2, "to": 1, "duration": 0.4, "style": 2, "enabled": False}],
              position=at(o, 200, y + 9)),
        plain("Name", [left_label("", 17, 23, PALE, 250)], position=at(o, -180, y + 9)),
        bar(base + "/Bar", 320, 8, 22, (0.95, 0.7, 0.15, 1), at(o, -180, y - 10)),
        plain("Value", [right_label("", 20, 23)], position=at(o, 230, y - 10)),
        widget_button("Change", 84, 22, 23, "Frame - Round Rectangle Orange Gradient (128)", (1, 1, 1, 1), "CHANGE",
                      14, at(o, 120, y + 9), [(INFO_PATH, "UI_OnBasicMotorbike%sRepairClick" % prefix)]),
    ]), base


# The full scale of the stat bars (the shop's MAX_SPEED, MAX_TORQUE, MAX_CURVE and
# MAX_BRAKE), so an upgrade row fills as the shop's and the garage's bars do.
STAT_MAXIMA = {"speed": 435.22223, "torque": 77.66667, "curve": 87.666664, "brake": 77.888885}


def upgrade_row(name, caption, element, y, max_value, parent=None, o=UPGRADE_ORIGIN, button_h=58):
    """One upgrade row under `parent` (the lobby panel's upgrade tab unless
    given), laid out about the parent's origin `o`."""
    base = (parent or INFO_PATH + "/Upgrade") + "/" + name
    return plain(name, [{"type": "UpgradeElement", "Element": element, "maxValue": max_value,
                         "ValueProcessImage": ref(base + "/Value Bar", "UISprite"),
                         "BonusProcessImage": ref(base + "/Bonus Bar", "UISprite"),
                         "valueBarChild": ref(base + "/Value Bar", "UISprite"),
                         "maxBarSpt": "Frame - Round Rectangle Orange Gradient (128)", "defBarSpt": "Image - White",
                         "value": ref(base + "/Value", "UILabel"), "bonusValue": ref(base + "/Bonus", "UILabel"),
                         "priceText": ref(base + "/Upgrade/Price", "UILabel"),
                         "upgradeBtn": ref(base + "/Upgrade", "UIButton"),
                         "skeletonEffect": ref(base + "/Glow")}], [
        plain("Caption", [left_label(caption, 20, 23, PALE, 200)], position=at(o, -220, y + 16)),
        plain("Track", [dict(widget_sprite("Image - White", 250, 14, 22, DARK), pivot=3)], position=at(o, -220, y - 10)),
        plain("Bonus Bar", [dict(widget_sprite("Image - White", 250, 14, 23, (0.35, 0.85, 0.45, 1)), pivot=3,
                                 spriteType=3)], position=at(o, -220, y - 10)),
        plain("Value Bar", [dict(widget_sprite("Image - White", 250, 14, 24, (0.95, 0.7, 0.15, 1)), pivot=3,
                                 spriteType=3)], position=at(o, -220, y - 10)),
        plain("Value", [right_label("", 20, 23)], position=at(o, 30, y + 16)),
        plain("Bonus", [left_label("", 18, 23, (0.45, 0.95, 0.55, 1), 80)], position=at(o, 36, y + 16)),
        plain("Glow", [widget_sprite("Frame - Round Rectangle Shadow (128)", 150, 70, 21, (1, 0.8, 0.3, 0.8))],
              position=at(o, 160, y), active=False),
        plain("Upgrade", [dict(widget_sprite("Frame - Round Rectangle Orange Gradient (128)", 130, button_h, 22)),
                          {"type": "UIBoxCollider", "size": [130, button_h, 0]}, {"type": "UIButton"}], [
            plain("Label", [widget_label("UPGRADE", 18, 24)], position=[0, 12, 0]),
            plain("Coin", [widget_sprite("Image - Coin (128)", 20, 20, 24)], position=[-38, -12, 0]),
            plain("Price", [left_label("", 18, 24, (1, 0.95, 0.8, 1), 90)], position=[-24, -12, 0]),
        ], position=at(o, 160, y)),
    ])


INFO_PATH = "UI Root (2D)/UI_Lobby/TotalInformation"


def lobby_total_information(screen_path):
    p = INFO_PATH
    b = BASIC_ORIGIN
    # Every row above the medium rectangle's corner (the panel's bottom left,
    # below y -25 and left of x 45 in the panel), the two part rows lowest.
    oil, _ = condition_row("EngineOil", "Engine Oil", "Image - Oil (128)", OIL_ROW_Y)
    tire, _ = condition_row("Tire", "Tire", "Image - Wheel (128)", TIRE_ROW_Y)
    stars = [plain("Star %d" % i, [widget_sprite("Image - Star (128)", 24, 24, 23, (1, 0.8, 0.2, 1))],
                   position=at(b, -215 + 28 * i, 98)) for i in range(5)]
    basic = plain("Basic", [], [
        plain("Name", [left_label("", 28, 23, (1, 1, 1, 1), 300)], position=at(b, -215, 203)),
        plain("Level Caption", [right_label("LEVEL", 18, 23, PALE, 80)], position=at(b, 150, 203)),
        plain("Level", [right_label("", 30, 23, ORANGE, 70)], position=at(b, 220, 203)),
        bar("Basic/Experience", 300, 10, 22, (0.3, 0.7, 1, 1), at(b, -215, 178)),
        plain("Experience Value", [right_label("", 17, 23, PALE, 100)], position=at(b, 220, 178)),
        plain("Mileage Caption", [left_label("TOTAL MILEAGE", 17, 23, PALE, 200)], position=at(b, -215, 156)),
        plain("Mileage", [right_label("", 22, 23, (1, 1, 1, 1), 200)], position=at(b, 220, 156)),
        plain("Rule", [widget_sprite("Image - White", 440, 2, 22, (0.4, 0.45, 0.55, 1))], position=at(b, 0, 141)),
        plain("Motorbike", [left_label("", 24, 23, ORANGE, 440)], position=at(b, -215, 124)),
        plain("Stars", [], stars),
        plain("Motorbike Mileage", [right_label("", 20, 23, (1, 1, 1, 1), 200)], position=at(b, 220, 98)),
        plain("Contents", [left_label("", 15, 23, PALE, 440)], position=at(b, -215, 76)),
        oil, tire,
    ], position=list(b) + [0])
    base_u = p + "/Upgrade/"
    pieces = []
    for i, (n, cap) in enumerate((("Speed", "SPD"), ("Torque", "TRQ"), ("Curve", "HDL"), ("Brake", "BRK"))):
        x = -200 + 110 * i
        pieces += [plain(n + " Piece Caption", [left_label(cap, 17, 23, PALE, 50)], position=at(UPGRADE_ORIGIN, x, 190)),
                   plain(n + " Piece", [left_label("", 24, 23, (0.45, 0.95, 0.55, 1), 50)],
                         position=at(UPGRADE_ORIGIN, x + 42, 190))]
    upgrade = plain("Upgrade", [], [
        plain("Pieces Caption", [left_label("UPGRADE PIECES", 17, 23, PALE, 300)], position=at(UPGRADE_ORIGIN, -215, 212)),
        widget_button("Add Pieces", 84, 26, 23, "Frame - Round Rectangle Orange Gradient (128)", (1, 1, 1, 1), "+ MORE",
                      15, at(UPGRADE_ORIGIN, 170, 210), [(INFO_PATH, "UI_OnUpgradePieceAddClick")]),
        *pieces,
        plain("Tuned Caption", [left_label("TUNED", 17, 23, PALE, 100)], position=at(UPGRADE_ORIGIN, -215, 170)),
        bar("Upgrade/Tuned", 350, 10, 22, (0.3, 0.7, 1, 1), at(UPGRADE_ORIGIN, -140, 170), 0),
        # Rows 46 apart with lower buttons, the last bar above the medium
        # rectangle's corner; the hint beside it, right of the corner.
        upgrade_row("Speed", "SPEED", 0, 134, STAT_MAXIMA["speed"], button_h=46),
        upgrade_row("Torque", "TORQUE", 1, 88, STAT_MAXIMA["torque"], button_h=46),
        upgrade_row("Curve", "HANDLING", 2, 42, STAT_MAXIMA["curve"], button_h=46),
        upgrade_row("Brake", "BRAKE", 3, -4, STAT_MAXIMA["brake"], button_h=46),
        plain("Hint", [dict(widget_label("Pieces come from races; coins from races and videos.", 15, 23, PALE),
                            overflowMethod=3, width=180)],
              position=at(UPGRADE_ORIGIN, 140, -110)),
    ], position=list(UPGRADE_ORIGIN) + [0], active=False)
    tabs = [
        widget_button("Basic Tab", 150, 44, 22, "Frame - Round Rectangle (128)", (0.36, 0.42, 0.55, 1), "BASIC", 22,
                      [-150, 245, 0], [(p, "UI_OnTabBasicClick")]),
        # The bike's engine oil and tires at a glance on the basic tab.
        bar("Oil Preview", 110, 4, 24, (0.95, 0.7, 0.15, 1), (-205, 230)),
        bar("Tire Preview", 110, 4, 24, (0.85, 0.88, 0.95, 1), (-205, 224)),
        widget_button("Upgrade Tab", 150, 44, 22, "Frame - Round Rectangle (128)", (0.36, 0.42, 0.55, 1), "UPGRADE",
                      22, [10, 245, 0], [(p, "UI_OnTabUpgradeClick")]),
        widget_button("Close", 44, 44, 22, "Image - Close (64)", (1, 1, 1, 1), "", 10, [205, 245, 0],
                      [(p, "UI_OnCloseClick")]),
    ]
    bt = p + "/Basic/"
    fields = {
        "type": "UI_Lobby_TotalInformation",
        "SHIFT_DEFAULT_POSITION": list(DESCRIPTION_AT), "SHIFT_SHIFT_POSITION": list(DESCRIPTION_AWAY),
        "DEFAULT_POSITION": list(INFO_HIDDEN), "SHIFT_POSITION": list(INFO_SHOWN),
        "UI_shift": ref(screen_path + "/Panel/Description"),
        "UI_motorbikeExplain": ref(screen_path + "/Panel/Description/Backdrop", "UISprite"),
        "UI_userInformationOpenButton": ref(screen_path + "/Panel/Information"),
        "UI_tab": {"contents": [ref(p + "/Basic"), ref(p + "/Upgrade")]},
        "UI_previewUpgrade": ref(base_u + "Tuned", "UISlider"),
        "UI_previewMotorbikeEngineOilCondition": ref(p + "/Oil Preview", "UISlider"),
        "UI_previewMotorbikeTireCondition": ref(p + "/Tire Preview", "UISlider"),
        "UI_basicUserName": ref(bt + "Name", "UILabel"), "UI_basicUserLevel": ref(bt + "Level", "UILabel"),
        "UI_basicUserMileage": ref(bt + "Mileage", "UILabel"),
        "UI_basicUserExperienceSlider": ref(bt + "Experience", "UISlider"),
        "UI_basicUserExperienceValue": ref(bt + "Experience Value", "UILabel"),
        "UI_basicMotorbikeName": ref(bt + "Motorbike", "UILabel"),
        "starsRate": [ref(bt + "Stars/Star %d" % i) for i in range(5)],
        "UI_basicMotorbikeContents": ref(bt + "Contents", "UILabel"),
        "UI_basicMotorbikeMileage": ref(bt + "Motorbike Mileage", "UILabel"),
        "MoneyText": ref(INFO_PATH + "/Lobby Canvas/Coins/Amount", "Text"), "LevelText": ref(INFO_PATH + "/Lobby Canvas/Coins/Level", "Text"),
        "txtNotEnoughCash": ref(INFO_PATH + "/Lobby Canvas/Not Enough Cash", "Text"),
        "rewardBtn": ref(INFO_PATH + "/Lobby Canvas/Reward", "Button"), "FreeCashBtn": ref(INFO_PATH + "/Lobby Canvas/Free Cash", "Button"),
        "btnPlus": ref(INFO_PATH + "/Lobby Canvas/Coins/Plus", "Button"), "popupNotice": ref("PopupNotice"),
        "settingBtn": ref(INFO_PATH + "/Lobby Canvas/Settings", "Button"), "settingObj": ref(SETTINGS_POPUP),
        "upgradeSpeed": ref(base_u + "Speed", "UpgradeElement"), "upgradeAccele": ref(base_u + "Torque", "UpgradeElement"),
        "upgradeHanding": ref(base_u + "Curve", "UpgradeElement"), "upgradeBrake": ref(base_u + "Brake", "UpgradeElement"),
        "UI_upgradeSpeedPiece": ref(base_u + "Speed Piece", "UILabel"),
        "UI_upgradeTorquePiece": ref(base_u + "Torque Piece", "UILabel"),
        "UI_upgradeCurvePiece": ref(base_u + "Curve Piece", "UILabel"),
        "UI_upgradeBrakePiece": ref(base_u + "Brake Piece", "UILabel"),
    }
    for part, row in (("EngineOil", "Engine Oil"), ("Tire", "Tire")):
        r = bt + row + "/"
        fields["UI_basicMotorbike" + part] = ref(r + "Name", "UILabel")
        fields["UI_basicMotorbike" + part + "ConditionSlider"] = ref(r + "Bar", "UISlider")
        fields["UI_basicMotorbike" + part + "ConditionImage"] = ref(r + "Icon", "UISprite")
        fields["UI_basicMotorbike" + part + "ConditionValue"] = ref(r + "Value", "UILabel")
        fields["UI_basicMotorbike" + part + "AlertTweeners"] = {"tweeners": [
            ref(r + "Icon", "TweenScale"), ref(r + "Alert", "TweenAlpha"), ref(r + "Icon", "TweenColor")]}
    return plain("TotalInformation", [{"type": "UIPanel", "depth": 2}, fields], [
        plain("Backdrop", [dict(widget_sprite("Frame - Panel (128)", 480, 540, 20, (0.16, 0.18, 0.25, 0.96)),
                                spriteType=1)]),
        *tabs, basic, upgrade, lobby_canvas(),
    ], position=list(INFO_HIDDEN) + [0], active=False)


# The right-hand column of the lobby, from the top bar down: the panel's
# canvas counters and buttons over the garage, shop and race buttons.
COLUMN_X = 490


def lobby_canvas():
    """The canvas counters and buttons at the right: the level and coins with
    the free-cash plus, the free-cash and reward buttons, and the
    not-enough-cash text in the middle."""
    chip = node("Coins", [rect(size=(260, 96), pos=(COLUMN_X, 192))], [
        node("Back", [stretch(), image((0.08, 0.09, 0.13, 0.85), "Panel", sliced=True)]),
        node("Level", [rect((0.5, 1), None, (240, 30), (0, -22)), text("", 22, PALE)]),
        node("Coin", [rect(size=(36, 36), pos=(-90, -14)), image(sprite_name="Coin", raycast=False)]),
        node("Amount", [rect(size=(130, 40), pos=(-10, -14)), text("", 30, GOLD)]),
        button("Plus", (44, 44), (95, -14), GREEN, "+", 32),
    ])
    return node("Lobby Canvas", [stretch(), {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 2},
                                 FIT_SCALER, {"type": "GraphicRaycaster"}], [
        chip,
        node("Free Cash", [rect(size=(260, 64), pos=(COLUMN_X, 106)), image(GREEN, "Button", sliced=True),
                           {"type": "Button"}],
             [node("Label", [stretch(), text("FREE CASH +100", 24)])]),
        node("Reward", [rect(size=(260, 64), pos=(COLUMN_X, 38)), image(STEEL, "Button", sliced=True),
                        {"type": "Button"}],
             [node("Label", [stretch(), text("REWARDS", 24)])]),
        node("Not Enough Cash", [rect(size=(600, 60), pos=(0, 120)), text("NOT ENOUGH CASH", 40, (1, 0.3, 0.25, 0))]),
        settings_button(),
        settings_popup("UI Root (2D)/UI_Lobby"),
    ], active=True)


# ------------------------------------------------------------------ Lobby: the settings popup

SETTINGS_POPUP = INFO_PATH + "/Lobby Canvas/Settings Popup"


def popup_choice(name, text_, x, y, marker=True):
    """A popup button with its label and, for a control scheme, the marker of the chosen one."""
    p = SETTINGS_POPUP + "/Panel/" + name
    children = [node("Label", [stretch(), text(text_, 22)])]
    if marker:
        children.insert(0, node("Selected", [stretch(-6, -6), image(ORANGE, "Panel", sliced=True, raycast=False)],
                                active=False))
    return node(name, [rect(size=(170, 56), pos=(x, y)), image(STEEL, "Button", sliced=True), {"type": "Button"}],
                children), p


def popup_slider(name, caption, y, method):
    p = SETTINGS_POPUP + "/Panel/" + name
    return node(name, [rect(size=(300, 28), pos=(20, y)), image((1, 1, 1, 0.18), "Panel", sliced=True),
                       {"type": "Slider", "fillImage": ref(p + "/Fill", "Image"), "handleRect": ref(p + "/Handle", "RectTransform"),
                        "onValueChanged": {"calls": [{"target": ref(SETTINGS_POPUP), "method": method}]}}], [
        node("Fill", [stretch(), {"type": "Image", "color": list(ORANGE), "imageType": 3, "fillMethod": 0,
                                  "raycastTarget": False}]),
        node("Handle", [rect((1, 0.5), None, (34, 44)), image((1, 1, 1, 1), "Button", sliced=True, raycast=False)]),
        node("Caption", [rect((0, 0.5), None, (150, 40), (-90, 0)), text(caption, 22, PALE)]),
        node("Value", [rect((1, 0.5), None, (80, 40), (60, 0)), text("", 24, GOLD)]),
    ])


def settings_popup(screen_path):
    """The lobby's short settings: three control schemes, three graphics levels, the two volumes,
    the way to every setting and the exit; every choice is saved at once."""
    panel = SETTINGS_POPUP + "/Panel/"
    schemes = [popup_choice("Buttons", "BUTTONS", -190, 95), popup_choice("Tilt 1", "TILT 1", 0, 95),
               popup_choice("Tilt 2", "TILT 2", 190, 95)]
    levels = [popup_choice("Low", "LOW", -190, -5, False), popup_choice("Medium", "MEDIUM", 0, -5, False),
              popup_choice("High", "HIGH", 190, -5, False)]
    fields = {"type": "UISetting",
              "btnInputButton": ref(panel + "Buttons", "Button"), "btnACceleration1": ref(panel + "Tilt 1", "Button"),
              "btnACceleration2": ref(panel + "Tilt 2", "Button"), "btnExit": ref(panel + "Exit", "Button"),
              "btnLow": ref(panel + "Low", "Button"), "btnMedium": ref(panel + "Medium", "Button"),
              "btnHight": ref(panel + "High", "Button"),
              "imgSelectedButtonCtr": ref(panel + "Buttons/Selected"),
              "imgSelectedAcceleration1": ref(panel + "Tilt 1/Selected"),
              "imgSelectedAcceleration2": ref(panel + "Tilt 2/Selected"),
              "txtLow": ref(panel + "Low/Label", "Text"), "txtMedium": ref(panel + "Medium/Label", "Text"),
              "txtHight": ref(panel + "High/Label", "Text"),
              "txtSliderMusic": ref(panel + "Music/Value", "Text"), "txtSliderSfx": ref(panel + "Effects/Value", "Text"),
              "sliderMusic": ref(panel + "Music", "Slider"), "sliderSfx": ref(panel + "Effects", "Slider"),
              "sprClickButtonGraphics": asset("UI/Sprites/Panel"), "sprNotClickButtonGraphics": asset("UI/Sprites/Button"),
              "corlorClickButtonGraphics": list(GOLD), "corlorNotClickButtonGraphics": list(PALE)}
    # Sorted on its own, above the lobby's other canvases (the showroom ribbon
    # draws over the lobby canvas), below the boxes of the popup stack.
    own_sorting = {"type": "Canvas", "overrideSorting": True, "sortingLayerName": "Popup", "sortingOrder": 10}
    return node("Settings Popup", [stretch(), own_sorting, fields], [
        node("Shade", [stretch(), image((0, 0, 0, 0.6))]),
        node("Panel", [rect(size=(640, 470)), image(PANEL, "Panel", sliced=True)], [
            node("Title", [rect((0.5, 1), None, (500, 50), (0, -40)), text("SETTINGS", 36, GOLD)]),
            node("Controls Caption", [rect(size=(300, 30), pos=(0, 140)), text("CONTROLS", 20, PALE)]),
            *[n for n, _ in schemes],
            node("Graphics Caption", [rect(size=(300, 30), pos=(0, 40)), text("GRAPHICS", 20, PALE)]),
            *[n for n, _ in levels],
            popup_slider("Music", "MUSIC", -80, "OnSliderMusicChange"),
            popup_slider("Effects", "EFFECTS", -135, "OnSliderSfxChange"),
            node("More", [rect(size=(300, 56), pos=(0, -195)), image(GREEN, "Button", sliced=True),
                          {"type": "Button", "onClick": {"calls": [
                              {"target": ref(SETTINGS_POPUP), "method": "OnClickExit"},
                              {"target": ref(screen_path), "method": "UI_OnSettingsClick"}]}}],
                 [node("Label", [stretch(), text("ALL SETTINGS", 24)])]),
            node("Exit", [rect((1, 1), None, (56, 56), (-34, -34)), image((0.75, 0.3, 0.25, 1), "Button", sliced=True),
                          {"type": "Button"}], [node("Label", [stretch(), text("X", 30)])]),
        ]),
    ], active=False)


def settings_button():
    """The lobby canvas's settings button under the reward button."""
    return node("Settings", [rect(size=(260, 64), pos=(COLUMN_X, -30)), image(STEEL, "Button", sliced=True),
                             {"type": "Button"}],
                [node("Label", [stretch(), text("SETTINGS", 24)])])


def lobby_intro():
    """The lobby's intro: a showroom ribbon that slides in under the top bar."""
    # Between the top bar and the motorbike panel, from the design's left edge.
    ribbon = node("Ribbon", [rect((0.5, 0.5), None, (420, 48), (-1500, 214), (0, 0.5)),
                             image((0.85, 0.42, 0.12, 0.92), raycast=False),
                             {"type": "ItemMove", "hidePos": [-1500, 214], "showPos": [-640, 214], "hideTime": 0.35,
                              "showTime": 0.35}], [
        node("Label", [rect((0, 0.5), (1, 0.5), (-40, 44), (10, 0)), text("SHOWROOM", 28, (1, 1, 1, 1))]),
    ])
    return node("PopUpAnim", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 5},
        FIT_SCALER,
        {"type": "MenuAnimControl", "items": [{"item": ref("PopUpAnim/Ribbon", "ItemMove"), "delayShow": 0.2}]},
        {"type": "PopupAnim"},
    ], [ribbon])


def no_internet(name):
    """The no-internet notice with its try-again button."""
    panel = node("Panel", [rect(size=(560, 300)), image(PANEL, "Panel", sliced=True)], [
        node("Title", [rect((0.5, 1), None, (500, 50), (0, -50)), text("NO INTERNET", 36, GOLD)]),
        node("Message", [rect(size=(480, 80), pos=(0, 20)),
                         text("Connect to the internet to watch a video.", 24, PALE)]),
        button("TryAgain", (240, 68), (0, -90), GREEN, "TRY AGAIN", 28),
        node("Loading", [rect(size=(48, 48), pos=(200, -90)), image((1, 1, 1, 1), "Spinner", raycast=False), SPIN],
             active=False),
    ])
    return node(name, [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 300},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "UINoInternet", "btnClickTryAgain": ref(name + "/Panel/TryAgain"),
         "loadingInternet": ref(name + "/Panel/Loading")},
    ], [node("Dim", [stretch(), image((0, 0, 0, 0.65))]), panel], active=False)


def cheat_panel():
    """The developer cheat panel, hidden; its counter is armed by the settings
    popup and the panel opens only in a developer run."""
    def call(name, pos, color, label, method):
        b = button(name, (280, 64), pos, color, label, 26)
        b["components"][2]["onClick"] = {"calls": [{"target": ref("Cheat"), "method": method}]}
        return b
    panel = node("Panel", [rect(size=(620, 420)), image(PANEL, "Panel", sliced=True)], [
        node("Title", [rect((0.5, 1), None, (560, 50), (0, -50)), text("CHEATS", 36, GOLD)]),
        call("PlusCoins", (-150, 60), GREEN, "+10000 COINS", "OnclickPlusUSD"),
        call("PlusExperience", (150, 60), GREEN, "+1000 EXP", "OnclickPlusEXP"),
        call("Reload", (-150, -40), STEEL, "RELOAD LOBBY", "OnclickLoadScene"),
        call("Close", (150, -40), STEEL, "CLOSE", "OnclickClose"),
    ], active=False)
    return node("Cheat", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 400},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "Cheat", "imgCheat": ref("Cheat/Panel", "Image")},
        {"type": "CheatBox"},
    ], [panel])


def free_cash():
    """The free-cash offer: 100 coins for a video."""
    panel = node("Panel", [rect(size=(600, 360)), image(PANEL, "Panel", sliced=True)], [
        node("Title", [rect((0.5, 1), None, (520, 50), (0, -50)), text("FREE COINS", 38, GOLD)]),
        node("Coin", [rect(size=(90, 90), pos=(-90, 30)), image(sprite_name="Coin", raycast=False)]),
        node("Amount", [rect(size=(160, 70), pos=(40, 30)), text("+100", 48)]),
        node("Message", [rect(size=(520, 40), pos=(0, -40)), text("Watch a short video for 100 coins.", 24, PALE)]),
        button("Reward", (240, 68), (-130, -120), GREEN, "WATCH", 28),
        button("Quit", (200, 68), (140, -120), STEEL, "NO, THANKS", 26),
    ])
    return node("PopupNotice", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 250},
        SCALER,
        {"type": "GraphicRaycaster"},
        {"type": "PopupNotice", "btnReward": ref("PopupNotice/Panel/Reward"), "btnQuit": ref("PopupNotice/Panel/Quit")},
    ], [node("Dim", [stretch(), image((0, 0, 0, 0.65))]), panel], active=False)


SHOWROOM_AXIS = [-1.657, 0, 0.75]
# The showroom's own objects (floor, stand) lie on their layer; the actor
# camera draws everything else: the motorbike and its rider.
SHOWROOM_LAYER = 16
SHOWROOM_ONLY_MASK = 1 << SHOWROOM_LAYER
ACTOR_MASK = -1 & ~SHOWROOM_ONLY_MASK
SHOWROOM_BASE_POSITION = [0, 1.55, -4.527]
SHOWROOM_BASE_ROTATION = [10, 0, 0]
SHOWROOM_BEGIN_ANGLE = -90


def showroom():
    """The showroom of the lobby and the shop: the camera on its orbit rig, the
    light, the floor and the stand."""
    return [
    # The showroom camera on its orbit rig. The bike stands facing +z with its
    # rear contact at (-1.657, 0.34, 0.32); the rig orbits the vertical line
    # through (-1.657, 0, 0.75), a little behind the bike's middle, starting
    # from the side so the bike sits right of the description.
    plain("Showroom Rig", children=[
        plain("Main Camera", [
            {"type": "Camera", "clearFlags": 2, "backgroundColor": [0.16, 0.18, 0.24], "fieldOfView": 45},
            {"type": "AutoTouchRotationZoom", "activeTarget": ref("Motorbike Stand/Touch Area"),
             "basePosition": SHOWROOM_BASE_POSITION, "baseRotation": SHOWROOM_BASE_ROTATION,
             "beginRotationAngle": SHOWROOM_BEGIN_ANGLE, "autoRotationAxis": SHOWROOM_AXIS, "touchZoomMax": 2.2,
             "touchRotationXLimit": {"min": -60, "max": 8}},
            # The glow of the bright trim and the lights, and the flares' switch.
            {"type": "FlareLayer"},
            {"type": "FastBloom", "threshold": 0.75, "intensity": 0.5},
            # The blur of the whole picture while a menu covers the showroom.
            {"type": "BlurEffect", "enabled": False, "blurAmount": 0.85},
            {"type": "LobbyCameraEffect", "backgroundCamera": ref("Showroom Rig/Main Camera", "Camera"),
             "actorCamera": ref("Showroom Rig/Main Camera/Actor Camera", "Camera"),
             "autoTouchRotationZoom": ref("Showroom Rig/Main Camera", "AutoTouchRotationZoom"),
             "allLayerMask": -1, "backgruondOnlyLayerMask": SHOWROOM_ONLY_MASK,
             "flareLayer": ref("Showroom Rig/Main Camera", "FlareLayer"),
             "fastBloom": ref("Showroom Rig/Main Camera", "FastBloom"),
             "allBlur": ref("Showroom Rig/Main Camera", "BlurEffect"),
             "fieldOfView": 45, "basePosition": SHOWROOM_BASE_POSITION, "baseRotation": SHOWROOM_BASE_ROTATION,
             "beginRotationAngle": SHOWROOM_BEGIN_ANGLE, "noneRotationXZoom": False}],
              [
                  # Draws what is not the showroom's (the motorbike and its rider) sharp over it.
                  plain("Actor Camera", [
                      {"type": "Camera", "clearFlags": 3, "fieldOfView": 45, "depth": 1,
                       "cullingMask": ACTOR_MASK},
                      {"type": "FlareLayer"}]),
              ], tag="MainCamera"),
    ], position=SHOWROOM_AXIS),
    plain("Directional light", [{"type": "Light", "lightType": 1, "color": [1, 0.96, 0.9], "intensity": 1.0}],
          rotation=[45, -125, 0]),
    plain("Floor", [{"type": "MeshFilter", "primitive": "Plane"},
                    {"type": "MeshRenderer", "material": {"color": [0.2, 0.22, 0.27]}}],
          position=[-1.657, 0, 1.0], scale=[3, 1, 3], layer=SHOWROOM_LAYER),
    # The showroom stand. The lobby puts its origin 0.1 behind the bike's rear
    # contact and 0.065 under the wheels; its plinth stands on the floor.
    plain("Motorbike Stand", children=[
        plain("Plinth", [{"type": "MeshFilter", "primitive": "Cube"},
                         {"type": "MeshRenderer", "material": {"color": [0.3, 0.32, 0.37]}}],
              position=[0, -0.115, 0.8], scale=[1.3, 0.32, 2.7], layer=SHOWROOM_LAYER),
        plain("Deck", [{"type": "MeshFilter", "primitive": "Cube"},
                       {"type": "MeshRenderer", "material": {"color": [0.58, 0.61, 0.67]}}],
              position=[0, 0.055, 0.8], scale=[1.24, 0.02, 2.64], layer=SHOWROOM_LAYER),
        plain("Trim", [{"type": "MeshFilter", "primitive": "Cube"},
                       {"type": "MeshRenderer", "material": {"color": [0.85, 0.4, 0.12], "lit": False}}],
              position=[0, 0.0, 0.8], scale=[1.32, 0.03, 2.72], layer=SHOWROOM_LAYER),
        # What a drag must start on to turn the bike: a box round the bike on its stand.
        plain("Touch Area", [{"type": "BoxCollider", "center": [0, 0.75, 0.8], "size": [1.6, 1.7, 3.0]}],
              layer=8),
        plain("Wheel Chock", [{"type": "MeshFilter", "primitive": "Cube"},
                              {"type": "MeshRenderer", "material": {"color": [0.12, 0.13, 0.15]}}],
              position=[0, 0.11, 1.78], scale=[0.16, 0.09, 0.12], layer=SHOWROOM_LAYER),
    ]),
    ]


def lobby_scene():
    screen_path = "UI Root (2D)/UI_Lobby"
    panel = screen_path + "/Panel"
    return lobby_menu({"objects": showroom() + [
        plain("UI Root (2D)", [{"type": "UIRoot", "manualHeight": 720}], [
            plain("Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 1, "nearClipPlane": -10,
                              "farClipPlane": 10, "clearFlags": 3, "cullingMask": 0, "depth": 10},
                             {"type": "UICamera"}]),
            plain("UI_Lobby", [{"type": "UI_Lobby", "motorbikeStand": ref("Motorbike Stand"),
                                "light": ref("Directional light", "Light"), "audioID": "BGM_Lobby",
                                "UI_company": ref(panel + "/Description/Company", "UILabel"),
                                "UI_model": ref(panel + "/Description/Model", "UILabel"),
                                "UI_contents": ref(panel + "/Description/Contents", "UILabel"),
                                "UI_explain": ref(panel + "/Explain"),
                                "UI_explainImage": ref(panel + "/Explain/Rider"),
                                "UI_googlePlayGames": ref(panel + "/GooglePlayGames"),
                                "UI_appleGameCenter": ref(panel + "/AppleGameCenter"),
                                "UI_adminShowButton": ref(panel + "/AdminButton"),
                                "UI_adminContents": ref(panel + "/AdminContents"),
                                "noInternet": ref("NoInternet"), "popUpAnim": ref("PopUpAnim", "PopupAnim"),
                                "UI_totalInformation": ref(INFO_PATH, "UI_Lobby_TotalInformation"),
                                "uiPanels": [ref(panel), ref(INFO_PATH)]}],
                  [plain("Panel", [{"type": "UIPanel"}], lobby_panel(screen_path)),
                   lobby_total_information(screen_path)]),
        ]),
        lobby_intro(),
        no_internet("NoInternet"),
        free_cash(),
        cheat_panel(),
    ]}, screen_path)


def find_node(objects, path):
    """The authored object at a scene path."""
    names = path.split("/")
    nodes = objects
    found = None
    for n in names:
        found = next(o for o in nodes if o["name"] == n)
        nodes = found.get("children", [])
    return found


def lobby_menu(scene, screen_path):
    """The lobby's garage and events buttons over the shop button, the events
    button's highlight while a reward waits, and the information panel's
    canvas button to the shop."""
    objects = scene["objects"]
    garage = plain("GarageButton", [widget_sprite("Frame - Round Rectangle (128)", 240, 76, 4, (0.36, 0.42, 0.55, 1)),
                                    {"type": "UIBoxCollider", "size": [240, 76, 0]},
                                    {"type": "UIButton",
                                     "onClick": [{"target": ref(screen_path), "method": "UI_OnGarageClick"}]}],
                   [plain("Label", [widget_label("GARAGE", 34, 6)])], position=[COLUMN_X, -106, 0])
    events = plain("EventButton", [widget_sprite("Frame - Round Rectangle (128)", 200, 90, 4, (0.36, 0.42, 0.55, 1)),
                                   {"type": "UIBoxCollider", "size": [200, 90, 0]},
                                   {"type": "UIButton",
                                    "onClick": [{"target": ref(screen_path), "method": "UI_OnEventClick"}]}],
                   [plain("Icon", [widget_sprite("Image - Star (128)", 40, 40, 6, GOLD)], position=[-60, 0, 0]),
                    plain("Label", [widget_label("EVENTS", 30, 6)], position=[20, 0, 0]),
                    plain("Highlight", [widget_sprite("Image - Circle (32)", 22, 22, 7, (1, 0.3, 0.25, 1))],
                          position=[90, 36, 0], active=False)],
                   position=[180, -290, 0])
    find_node(objects, screen_path + "/Panel").setdefault("children", []).extend([garage, events])
    find_node(objects, screen_path)["components"][0]["UI_eventButtonHighlight"] = ref(
        screen_path + "/Panel/EventButton/Highlight")
    canvas = find_node(objects, INFO_PATH + "/Lobby Canvas")
    canvas["children"].append(
        # In the motorbike panel's bottom strip under its rows, right of the
        # medium rectangle's corner.
        node("Garage", [rect(size=(180, 48), pos=(INFO_SHOWN[0] + 145, INFO_SHOWN[1] - 237)),
                        image(STEEL, "Button", sliced=True), {"type": "Button"}],
             [node("Label", [stretch(), text("BIKE SHOP", 24)])]))
    for service in ("GooglePlayGames", "AppleGameCenter"):
        menu = find_node(objects, screen_path + "/Panel/" + service)
        menu.setdefault("children", []).extend([
            widget_button("Leaderboards", 190, 52, 5, "Frame - Round Rectangle Orange Gradient (128)", (1, 1, 1, 1),
                          "RECORDS", 24, [0, 28, 0], [(screen_path, "UI_OnGameServiceLeaderboardClick")]),
            widget_button("Achievements", 190, 52, 5, "Frame - Round Rectangle Orange Gradient (128)", (1, 1, 1, 1),
                          "ACHIEVEMENTS", 22, [0, -28, 0], [(screen_path, "UI_OnGameServiceAchievementClick")])])
    service_button = widget_button("GameServiceButton", 84, 84, 4, "Frame - Round Rectangle (128)",
                                   (0.36, 0.42, 0.55, 1), "", 20, [-60, -290, 0],
                                   [(screen_path, "UI_OnGameServiceClick")])
    service_button["children"].append(plain("Icon", [widget_sprite("Image - User (128)", 52, 52, 6)]))
    find_node(objects, screen_path + "/Panel")["children"].append(service_button)
    lobby = find_node(objects, screen_path)["components"][0]
    lobby["UI_gameServiceIcon"] = ref(screen_path + "/Panel/GameServiceButton/Icon", "UISprite")
    # The description types itself out when the lobby starts.
    find_node(objects, screen_path + "/Panel/Description/Contents")["components"].append(
        {"type": "TypewriterEffect", "charsPerSecond": 40})
    lobby["UI_contentsTypewriterEffect"] = ref(screen_path + "/Panel/Description/Contents", "TypewriterEffect")
    info = find_node(objects, INFO_PATH)
    fields = next(c for c in info["components"] if c["type"] == "UI_Lobby_TotalInformation")
    fields["garageBtn"] = ref(INFO_PATH + "/Lobby Canvas/Garage", "Button")
    return scene


# ------------------------------------------------------------------ Shop

SHOP = "Shop Canvas"
# The shop's upgrade rows sit at the left over the carousel (the speed, torque and curve rows; no brake row).
SHOP_UPGRADE_ORIGIN = (-400, -75)
CARD_W, CARD_H, CARD_GAP = 140, 118, 14
NIGHT = (0.08, 0.09, 0.13, 0.88)


def shop_card():
    """The carousel card: the bike's picture and name, the orange frame of
    the card on show and the lock of a bike not owned. It is authored active
    so that its parts are laid out; the shop hides it as it starts."""
    c = SHOP + "/Carousel/Viewport/Content/Card"
    return node("Card", [rect((0, 0.5), None, (CARD_W, CARD_H), (CARD_W / 2, 0)), image((1, 1, 1, 0)),
                         {"type": "Button"},
                         {"type": "ItemElement", "nameText": ref(c + "/Name", "Text"),
                          "icon": ref(c + "/Icon", "Image"), "selectButton": ref(c, "Button"),
                          "imgSelect": ref(c + "/Select"), "imgLockSelect": ref(c + "/Lock Selected"),
                          "imgLockNoSelect": ref(c + "/Lock"), "bgImg": ref(c + "/Face")}], [
        node("Select", [stretch(-8, -8), image(ORANGE, "Panel", sliced=True, raycast=False)], active=False),
        node("Face", [stretch(), image((0.17, 0.19, 0.26, 1), "Panel", sliced=True, raycast=False)]),
        # White: the card's own picture (the bike's icon) shows in its colours.
        node("Icon", [rect(size=(96, 56), pos=(0, 20)), image((1, 1, 1, 1), "Bike", raycast=False)]),
        # The card breaks a long name onto two lines.
        node("Name", [rect((0, 0), (1, 0), (-6, 34), (0, 20)), text("", 13, PALE)]),
        node("Lock Selected", [rect(size=(34, 34), pos=(44, 38)), image((1, 0.35, 0.25, 1), "Lock", raycast=False)]),
        node("Lock", [rect(size=(28, 28), pos=(46, 40)), image((0.7, 0.74, 0.82, 1), "Lock", raycast=False)]),
    ])


def shop_canvas():
    """The shop's canvas: the title and the way back at the top left, the
    coins at the top right, the bike's name and stars at the left, the buy,
    unlock, free-cash and race buttons at the right and the carousel along
    the bottom with its two arrows."""
    p = SHOP
    chip = node("Coins", [rect((1, 1), None, (300, 96), (-170, -60))], [
        node("Back", [stretch(), image(NIGHT, "Panel", sliced=True)]),
        node("Level", [rect((0.5, 1), None, (280, 30), (0, -22)), text("", 22, PALE)]),
        node("Coin", [rect(size=(36, 36), pos=(-100, -14)), image(sprite_name="Coin", raycast=False)]),
        node("Amount", [rect(size=(150, 40), pos=(-5, -14)), text("", 30, GOLD)]),
        button("Plus", (44, 44), (110, -14), GREEN, "+", 32),
    ])
    title = node("Title", [rect((0, 1), None, (420, 80), (250, -50))], [
        button("Quit", (70, 70), (-170, 0), STEEL, "<", 40),
        button("Home", (70, 70), (-90, 0), STEEL, "H", 32),
        node("Label", [rect(size=(240, 60), pos=(60, 0)), text("SHOP", 52, ORANGE, 3)]),
    ])
    stars = [node("Star %d" % i, [rect(size=(34, 34), pos=(-120 + 40 * i, 0)),
                                  image(GOLD, "Star", raycast=False)]) for i in range(5)]
    info = node("Motorbike", [rect((0, 1), None, (420, 130), (250, -170))], [
        node("Back", [stretch(), image(NIGHT, "Panel", sliced=True)]),
        node("Name", [rect(size=(400, 50), pos=(0, 28)), text("", 34)]),
        node("Stars", [rect(size=(200, 40), pos=(0, -30))], stars),
    ])
    buy_money = node("Buy", [rect(size=(280, 84), pos=(0, 100)), image(GREEN, "Button", sliced=True), {"type": "Button"}], [
        node("Label", [rect(size=(260, 30), pos=(0, 18)), text("BUY", 26)]),
        node("Coin", [rect(size=(30, 30), pos=(-60, -16)), image(sprite_name="Coin", raycast=False)]),
        node("Price", [rect(size=(150, 34), pos=(30, -16)), text("", 28, GOLD)]),
    ])
    buy_ads = node("Unlock", [rect(size=(280, 84), pos=(0, 6)), image((0.55, 0.3, 0.8, 1), "Button", sliced=True),
                              {"type": "Button"}], [
        node("Label", [rect(size=(260, 30), pos=(0, 18)), text("UNLOCK BY VIDEOS", 22)]),
        node("Progress", [rect(size=(200, 34), pos=(0, -16)), text("", 26, (1, 0.9, 1, 1))]),
    ])
    actions = node("Actions", [rect((1, 0), None, (300, 400), (-170, 400))], [
        buy_money, buy_ads,
        button("Free Cash", (280, 84), (0, 6), GREEN, "FREE CASH +100", 26),
        button("Lock", (280, 84), (0, 6), STEEL, "LOCKED", 26, active=False),
        node("Upgrade All", [rect(size=(280, 84), pos=(0, 100)), image(ORANGE, "Button", sliced=True),
                             {"type": "Button"}], [
            node("Glow", [stretch(-14, -14), image((1, 0.85, 0.3, 0.45), "Panel", sliced=True, raycast=False)],
                 active=False),
            node("Label", [rect(size=(260, 30), pos=(0, 18)), text("UPGRADE ALL", 26)]),
            node("Coin", [rect(size=(28, 28), pos=(-60, -16)), image(sprite_name="Coin", raycast=False)]),
            node("Price", [rect(size=(150, 34), pos=(30, -16)), text("", 26, (1, 0.97, 0.85, 1))]),
        ], active=False),
        button("Upgrade Max All", (280, 84), (0, 100), STEEL, "FULLY UPGRADED", 26, active=False),
        node("Race", [rect(size=(280, 100), pos=(0, -96)), image((0.95, 0.5, 0.12, 1), "Button", sliced=True),
                      {"type": "Button"}], [node("Label", [stretch(), text("RACE", 44)])]),
    ])
    tabs = node("Tabs", [rect((0, 1), None, (420, 60), (250, -270))], [
        button("Suits", (200, 54), (-105, 0), STEEL, "SUITS", 24),
        button("Helmets", (200, 54), (105, 0), STEEL, "HELMETS", 24),
    ])
    carousel = node("Carousel", [rect((0.5, 0), None, (980, 170), (-30, 100)),
                                 image(NIGHT, "Panel", sliced=True),
                                 {"type": "ScrollRect", "content": ref(p + "/Carousel/Viewport/Content", "RectTransform"),
                                  "viewport": ref(p + "/Carousel/Viewport", "RectTransform"),
                                  "horizontal": True, "vertical": False}], [
        node("Viewport", [stretch(24, 10)], [
            node("Content", [rect((0, 0.5), None, (CARD_W, CARD_H), (0, 0), (0, 0.5))], [shop_card()]),
        ]),
    ])
    # At the carousel's height from the bottom, as the carousel itself is.
    arrows = [button("Left", (56, 120), (-556, 100), STEEL, "<", 44),
              button("Right", (56, 120), (496, 100), STEEL, ">", 44)]
    for arrow in arrows:
        arrow["components"][0]["anchorMin"] = arrow["components"][0]["anchorMax"] = [0.5, 0]
    return node(p, [stretch(), {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 2}, FIT_SCALER,
                    {"type": "GraphicRaycaster"}],
                [title, chip, info, tabs, actions, carousel] + arrows +
                [node("Not Enough Cash", [rect(size=(600, 60), pos=(0, 120)),
                                          text("NOT ENOUGH CASH", 40, (1, 0.3, 0.25, 0))])])


def shop_intro():
    """The shop's intro: a ribbon that slides in beside the title."""
    # Below the top banner's place (the top 50 of the design's 720).
    ribbon = node("Ribbon", [rect((0, 1), (0, 1), (380, 50), (-420, -82), (0, 0.5)),
                             image((0.85, 0.42, 0.12, 0.92), raycast=False),
                             {"type": "ItemMove", "hidePos": [-420, -82], "showPos": [470, -82], "hideTime": 0.35,
                              "showTime": 0.35}], [
        node("Label", [rect((0, 0.5), (1, 0.5), (-40, 44), (10, 0)), text("NEW BIKES", 28, (1, 1, 1, 1))]),
    ])
    return node("PopUpAnimShop", [
        stretch(),
        {"type": "Canvas", "sortingLayerName": "Default", "sortingOrder": 5},
        FIT_SCALER,
        {"type": "MenuAnimControl", "items": [{"item": ref("PopUpAnimShop/Ribbon", "ItemMove"), "delayShow": 0.2}]},
        {"type": "PopupAnimShop"},
    ], [ribbon])


# The sliding lists: a drawer in the middle, between the bike's name and the
# buy buttons and over the carousel, that slides down out of sight; the tabs
# above it. The canvas draws over the widget root, so the drawer keeps clear
# of the canvas's columns.
# The tabs lie under the top bar's counters, which keep below the top banner.
DRAWER_AT = (75, 11)
DRAWER_W, DRAWER_H = 480, 382
DRAWER_HIDDEN = [0, -640, 0]
TABS_Y = 222
ITEM_ROW_W, ITEM_ROW_H = 440, 116
BIKE_ROW_H = 170
TABS = [("Showroom", "SHOWROOM", "UI_OnShowroomClick"), ("Riders", "RIDERS", "UI_OnRidersClick"),
        ("Bikes", "BIKES", "UI_OnMotorbikeClick"), ("Suits", "SUITS", "UI_OnSuitClick"),
        ("Helmets", "HELMETS", "UI_OnHelmetClick")]
LISTS = "Lists"
RIDERS_NOTE = "No riders to choose yet"


def stat_bar(row, name, caption, y, color):
    """A stat line of a motorbike row: caption, the base bar over its track, and the value."""
    b = row + "/" + name
    return plain(name, [], [
        plain("Caption", [left_label(caption, 14, 36, PALE, 60)], position=[-60, 0, 0]),
        plain("Bar", [{"type": "UISlider", "foregroundWidget": ref(b + "/Bar/Fill", "UISprite"), "value": 0.5}], [
            plain("Track", [dict(widget_sprite("Image - White", 150, 8, 35, DARK), pivot=3)]),
            plain("Fill", [dict(widget_sprite("Image - White", 150, 8, 36, color), pivot=3)]),
        ], position=[-5, 0, 0]),
        plain("Value", [right_label("", 15, 36, (1, 1, 1, 1), 60)], position=[205, 0, 0]),
    ], position=[0, y, 0])


def bike_row(base):
    """A motorbike row of the drawer (UI_Shop_MotorbikeUILinker): the bike's
    picture, name and build, class, the four stat bars, the page marks, and
    its price or owned mark."""
    w, h = ITEM_ROW_W, BIKE_ROW_H
    bx = w / 2 - 80

    def price(name, color, icon):
        return plain(name, [widget_sprite("Frame - Round Rectangle (128)", 130, 46, 35, color),
                            {"type": "UIBoxCollider", "size": [130, 46, 0]}, {"type": "UIButton"},
                            {"type": "UIDragScrollView"}], [
            plain("Icon", [widget_sprite(icon, 24, 24, 37)], position=[-42, 0, 0]),
            plain("Value", [left_label("", 20, 37, (1, 1, 1, 1), 80)], position=[-26, 0, 0])],
            position=[bx, -h / 2 + 32, 0], active=False)
    fields = {"type": "UI_Shop_MotorbikeUILinker", "title": ref(base + "/Texts/Title", "UILabel"),
              "contents": ref(base + "/Texts/Contents", "UILabel"), "image": ref(base + "/Picture", "UISprite"),
              "imageButton": ref(base + "/Picture", "UIButton"), "selectButton": ref(base + "/Texts/Title", "UIButton"),
              "classGuide": ref(base + "/Class", "UISprite"), "class_": ref(base + "/Class/Label", "UILabel"),
              "newBadge": ref(base + "/New"), "hitBadge": ref(base + "/Hit"), "newHitBadge": ref(base + "/New Hit"),
              "level": ref(base + "/Level"), "levelLabel": ref(base + "/Level/Label", "UILabel"),
              "lock_": ref(base + "/Level/Lock"),
              "pageNumbers": [ref(base + "/Pages/Mark %d" % i) for i in range(3)],
              "coinButton": ref(base + "/Coin Button", "UIButton"), "coinIcon": ref(base + "/Coin Button/Icon"),
              "coin": ref(base + "/Coin Button/Value", "UILabel"),
              "oilButton": ref(base + "/Oil Button", "UIButton"), "oilIcon": ref(base + "/Oil Button/Icon"),
              "oil": ref(base + "/Oil Button/Value", "UILabel"),
              "freeButton": ref(base + "/Free Button", "UIButton"), "purchaseProduct": ref(base + "/Owned")}
    stats = []
    for i, (n, cap, col) in enumerate((("Speed", "SPD", (0.95, 0.7, 0.15, 1)), ("Torque", "TRQ", (0.3, 0.7, 1, 1)),
                                       ("Curve", "HDL", (0.45, 0.95, 0.55, 1)), ("Brake", "BRK", (1, 0.4, 0.35, 1)))):
        stats.append(stat_bar(base + "/Stats", n, cap, -18 * i, col))
        fields[n.lower()] = ref(base + "/Stats/%s/Bar" % n, "UISlider")
        fields[n.lower() + "Value"] = ref(base + "/Stats/%s/Value" % n, "UILabel")
    badge = lambda name, text, color: plain(name, [widget_sprite("Frame - Round Rectangle (128)", 70, 22, 37, color)],
                                            [plain("Label", [widget_label(text, 13, 38)])],
                                            position=[-w / 2 + 50, h / 2 - 16, 0], active=False)
    return plain(base.split("/")[-1], [fields, dict(widget_sprite("Frame - Panel (128)", w - 6, h - 6, 33,
                                                                 (0.16, 0.19, 0.27, 1)), spriteType=1),
                                       {"type": "UIBoxCollider", "size": [w, h, 0]},
                                       {"type": "UIDragScrollView"}], [
        plain("Picture", [widget_sprite("Image - White", 110, 66, 34), {"type": "UIBoxCollider", "size": [110, 66, 0]},
                          {"type": "UIButton"}], position=[-w / 2 + 66, h / 2 - 50, 0]),
        badge("New", "NEW", (0.9, 0.3, 0.25, 1)), badge("Hit", "HIT", (0.95, 0.55, 0.1, 1)),
        badge("New Hit", "NEW HIT", (0.9, 0.3, 0.25, 1)),
        # The texts move with the badges (x -285 to -213 in the container).
        plain("Texts", [], [
            plain("Title", [dict(left_label("", 20, 36, (1, 1, 1, 1), 230), overflowMethod=0, height=26),
                            {"type": "UIBoxCollider", "size": [230, 26, 0], "center": [115, 0, 0]},
                            {"type": "UIButton"}], position=[-285, h / 2 - 26, 0]),
            plain("Contents", [dict(left_label("", 13, 36, PALE, 290), overflowMethod=0, height=18)],
                  position=[-285, h / 2 - 50, 0]),
        ], position=[210, 0, 0]),
        plain("Class", [dict(widget_sprite("Image - White", 4, 24, 35), pivot=3)],
              [plain("Label", [left_label("", 20, 37, (1, 1, 1, 1), 40)], position=[8, 0, 0])],
              position=[w / 2 - 52, h / 2 - 26, 0]),
        plain("Level", [], [
            plain("Lock", [widget_sprite("Image - Close (64)", 18, 18, 37, (1, 0.4, 0.3, 1))], position=[-26, 0, 0]),
            plain("Label", [left_label("", 15, 37, GOLD, 60)], position=[-14, 0, 0]),
        ], position=[w / 2 - 50, h / 2 - 76, 0], active=False),
        plain("Pages", [], [plain("Mark %d" % i, [widget_sprite("Image - Circle (32)", 8, 8, 37,
                                                                GOLD if i == 0 else (0.5, 0.55, 0.65, 1))],
                                  position=[-16 + 16 * i, 0, 0]) for i in range(3)],
              position=[-w / 2 + 66, h / 2 - 90, 0]),
        plain("Stats", [], stats, position=[-w / 2 + 90, -24, 0]),
        price("Coin Button", (0.22, 0.68, 0.36, 1), "Image - Coin (128)"),
        price("Oil Button", (0.2, 0.45, 0.85, 1), "Image - Oil (128)"),
        plain("Free Button", [widget_sprite("Frame - Round Rectangle (128)", 130, 46, 35, (0.22, 0.68, 0.36, 1)),
                              {"type": "UIBoxCollider", "size": [130, 46, 0]}, {"type": "UIButton"}],
              [plain("Label", [widget_label("FREE", 20, 37)])], position=[bx, -h / 2 + 32, 0], active=False),
        plain("Owned", [], [plain("Label", [widget_label("OWNED", 20, 37, (0.45, 0.95, 0.55, 1))])],
              position=[bx, -h / 2 + 32, 0], active=False),
    ])


def shop_lists():
    """The drawer's three panels (motorbikes, suits, helmets) and the five tabs.
    References are relative to the shop screen's object."""
    panels = []
    for name, title, row_h in (("Motorbikes", "MOTORBIKES", BIKE_ROW_H), ("Suits", "SUITS", ITEM_ROW_H),
                               ("Helmets", "HELMETS", ITEM_ROW_H)):
        base = LISTS + "/" + name
        list_h = DRAWER_H - 76
        list_y = -28
        top = list_y + list_h / 2 - row_h / 2 - 4
        row = (bike_row(base + "/List/Grid/Row") if name == "Motorbikes" else
               shop_row(base + "/List/Grid/Row", pos=(0, top), w=ITEM_ROW_W, h=ITEM_ROW_H, text_w=150))
        if name == "Motorbikes":
            row["position"] = [0, top, 0]
        # The widget depths of the rows sit above the drawer's backdrop.
        panels.append(plain(name, [{"type": "UIPanel", "depth": 2}], [
            plain("Backdrop", [dict(widget_sprite("Frame - Panel (128)", DRAWER_W, DRAWER_H, 30,
                                                  (0.1, 0.11, 0.16, 0.96)), spriteType=1)]),
            plain("Header", [widget_sprite("Frame - Round Rectangle Orange Gradient (128)", 260, 44, 31)],
                  position=[0, DRAWER_H / 2 - 34, 0]),
            plain("Title", [widget_label(title, 26, 32)], position=[0, DRAWER_H / 2 - 34, 0]),
        ] + list_panel(base, 0, list_y, ITEM_ROW_W, list_h, row, depth=3, item_h=row_h + 8),
            position=list(DRAWER_AT) + [0]))
    tabs = []
    for i, (name, label, method) in enumerate(TABS):
        t = LISTS + "/Tabs/" + name
        tabs.append(plain(name, [widget_sprite("Frame - Round Rectangle (128)", 94, 40, 40, STEEL),
                                 {"type": "UIBoxCollider", "size": [94, 40, 0]},
                                 {"type": "UIButton", "onClick": [{"target": ref("."), "method": method}]},
                                 {"type": "UIToggle", "group": 7, "activeSprite": ref(t + "/Mark"),
                                  "startsActive": i == 0}], [
            plain("Mark", [widget_sprite("Image - White", 80, 4, 42, ORANGE)], position=[0, -16, 0]),
            plain("Label", [widget_label(label, 14, 42)], position=[0, 2, 0]),
            plain("New", [widget_sprite("Image - Circle (32)", 12, 12, 43, (1, 0.3, 0.25, 1))],
                  position=[40, 14, 0], active=False),
        ], position=[DRAWER_AT[0] - 200 + 100 * i, TABS_Y, 0]))
    # The riders tab has nothing to list yet, and its note says so.
    riders = plain("Riders", [{"type": "UIPanel", "depth": 2}], [
        plain("Backdrop", [dict(widget_sprite("Frame - Panel (128)", DRAWER_W, 150, 30, (0.1, 0.11, 0.16, 0.96)),
                                spriteType=1)]),
        plain("Title", [widget_label("RIDERS", 26, 32)], position=[0, 40, 0]),
        plain("Note", [widget_label(RIDERS_NOTE, 20, 32, PALE), {"type": "UILocalize"}], position=[0, -20, 0]),
    ], position=[DRAWER_AT[0], DRAWER_AT[1] + DRAWER_H / 2 - 90, 0], active=False)
    panels.append(riders)
    fields = {
        "ridersNote": ref(LISTS + "/Riders"),
        "UI_insides": [{"transform": ref(LISTS + "/" + n), "hidePositionOffset": DRAWER_HIDDEN,
                        "uiScrollViewHelper": ref(LISTS + "/" + n + "/List", "UIScrollViewHelper")}
                       for n in ("Motorbikes", "Suits", "Helmets")],
        "UI_bottoms": [{"transform": ref(LISTS + "/Tabs/" + n), "uiToggle": ref(LISTS + "/Tabs/" + n, "UIToggle"),
                        "newBadge": ref(LISTS + "/Tabs/" + n + "/New"),
                        "label": ref(LISTS + "/Tabs/" + n + "/Label", "UILabel")} for n, _, _ in TABS],
        "cameraEffects": [{}, {}, {}, {}],
    }
    return plain(LISTS, [], [plain("Tabs", [{"type": "UIPanel", "depth": 4}], tabs)] + panels), fields


def shop_scene():
    p = SHOP
    a = p + "/Actions/"
    screen = {"type": "UI_Shop", "motorbikeStand": ref("Motorbike Stand"),
              "light": ref("Directional light", "Light"), "audioID": "BGM_Lobby",
              "starsRate": [ref(p + "/Motorbike/Stars/Star %d" % i) for i in range(5)],
              "itemElementPrefab": ref(p + "/Carousel/Viewport/Content/Card"),
              "contentParent": ref(p + "/Carousel/Viewport/Content"),
              "scrollRectMotoItemPos": ref(p + "/Carousel", "ScrollRect"),
              "btnChangeLeft": ref(p + "/Left", "Button"), "btnChangeRight": ref(p + "/Right", "Button"),
              "RaceBtn": ref(a + "Race", "Button"), "BuyBtnMoney": ref(a + "Buy", "Button"),
              "BuyBtnAds": ref(a + "Unlock", "Button"), "LockBtn": ref(a + "Lock", "Button"),
              "FreeCashBtn": ref(a + "Free Cash", "Button"), "btnUpgradeAll": ref(a + "Upgrade All", "Button"),
              "BikerTabBtn": ref(p + "/Tabs/Suits", "Button"), "HelmetTabBtn": ref(p + "/Tabs/Helmets", "Button"),
              "quitBtn": ref(p + "/Title/Quit", "Button"), "homeBtn": ref(p + "/Title/Home", "Button"),
              "btnPlus": ref(p + "/Coins/Plus", "Button"),
              "ItemPriceTxt": ref(a + "Buy/Price", "Text"), "txtItemIndexReward": ref(a + "Unlock/Progress", "Text"),
              "MoneyText": ref(p + "/Coins/Amount", "Text"), "LevelText": ref(p + "/Coins/Level", "Text"),
              "MotoBikeNameText2": ref(p + "/Motorbike/Name", "Text"),
              "popUpAnimShop": ref("PopUpAnimShop", "PopupAnimShop"), "popUpNotice": ref("PopupNotice"),
              "noInternet": ref("NoInternet")}
    # The arrows step the carousel through the screen's own handlers.
    canvas = shop_canvas()
    for child in canvas["children"]:
        if child["name"] in ("Left", "Right"):
            child["components"][2]["onClick"] = {"calls": [{"target": ref("UI Root (2D)/UI_Shop"),
                                                            "method": "On%sClick" % child["name"]}]}
    rows_path = "UI Root (2D)/UI_Shop/Upgrade"
    rows = plain("Upgrade", [{"type": "UIPanel", "depth": 1}], [
        plain("Backdrop", [dict(widget_sprite("Frame - Panel (128)", 470, 190, 20, (0.1, 0.11, 0.16, 0.9)),
                                spriteType=1)]),
        upgrade_row("Speed", "SPEED", 0, 58, STAT_MAXIMA["speed"], rows_path, (0, 0)),
        upgrade_row("Torque", "TORQUE", 1, 0, STAT_MAXIMA["torque"], rows_path, (0, 0)),
        upgrade_row("Curve", "HANDLING", 2, -58, STAT_MAXIMA["curve"], rows_path, (0, 0)),
    ], position=list(SHOP_UPGRADE_ORIGIN) + [0])
    screen.update({"upgradeSpeed": ref(rows_path + "/Speed", "UpgradeElement"),
                   "upgradeAccele": ref(rows_path + "/Torque", "UpgradeElement"),
                   "upgradeHanding": ref(rows_path + "/Curve", "UpgradeElement"),
                   "btnUpgradeMaxAll": ref(a + "Upgrade Max All", "Button"),
                   "txtPriceUpgradeAll": ref(a + "Upgrade All/Price", "Text"),
                   "skeletonEffect": ref(a + "Upgrade All/Glow"),
                   "txtNotEnoughCash": ref(p + "/Not Enough Cash", "Text")})
    lists, list_fields = shop_lists()
    screen.update(list_fields)
    # Authored relative to the screen's object; the scene names objects from its root.
    rebase(lists, "UI Root (2D)/UI_Shop")
    for record in list_fields["UI_insides"] + list_fields["UI_bottoms"] + [list_fields["ridersNote"]]:
        rebase(record, "UI Root (2D)/UI_Shop")
    return {"objects": showroom() + [
        plain("UI Root (2D)", [{"type": "UIRoot", "manualHeight": 720}], [
            plain("Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 1, "nearClipPlane": -10,
                              "farClipPlane": 10, "clearFlags": 3, "cullingMask": 0, "depth": 10},
                             {"type": "UICamera"}]),
            plain("UI_Shop", [screen], [rows, lists]),
        ]),
        canvas,
        shop_intro(),
        no_internet("NoInternet"),
        free_cash(),
    ]}


# ------------------------------------------------------------------ Garage

GARAGE_SCREEN = "UI Root (2D)/UI_Garage"


def garage_stat(row, name, caption, y, color):
    """A stat line of a garage motorbike row: three bars over one track, the
    lightest the value with the fitted oil and tires, then the upgraded value,
    then the catalogue's, and the value text."""
    b = row + "/" + name
    light = tuple(min(1, c + 0.35) for c in color[:3]) + (0.55,)
    mid = tuple(min(1, c + 0.15) for c in color[:3]) + (0.8,)

    def layer(n, depth, tint):
        return plain(n, [{"type": "UISlider", "foregroundWidget": ref(b + "/" + n + "/Fill", "UISprite"), "value": 0.5}],
                     [plain("Fill", [dict(widget_sprite("Image - White", 150, 8, depth, tint), pivot=3)])],
                     position=[-5, 0, 0])
    return plain(name, [], [
        plain("Caption", [left_label(caption, 14, 36, PALE, 60)], position=[-60, 0, 0]),
        plain("Track", [dict(widget_sprite("Image - White", 150, 8, 35, DARK), pivot=3)], position=[-5, 0, 0]),
        layer("Item", 36, light), layer("Upgrade", 37, mid), layer("Bar", 38, color),
        plain("Value", [right_label("", 15, 38, (1, 1, 1, 1), 60)], position=[205, 0, 0]),
    ] + ([plain("Unit", [left_label("", 12, 38, PALE, 50)], position=[210, 0, 0])] if name == "Speed" else []),
        position=[0, y, 0])


def choose_button(base, x, y):
    return plain("Choose", [widget_sprite("Frame - Round Rectangle (128)", 130, 46, 39, (0.22, 0.5, 0.9, 1)),
                            {"type": "UIBoxCollider", "size": [130, 46, 0]}, {"type": "UIButton"},
                            {"type": "UIDragScrollView"}],
                 [plain("Label", [widget_label("SELECT", 20, 41)])], position=[x, y, 0])


def selected_mark(x, y):
    return plain("Select", [], [
        plain("Mark", [widget_sprite("Image - Check Mark", 30, 30, 40, (0.45, 0.95, 0.55, 1))], position=[-40, 0, 0]),
        plain("Label", [left_label("SELECTED", 16, 40, (0.45, 0.95, 0.55, 1), 100)], position=[-20, 0, 0]),
    ], position=[x, y, 0], active=False)


def garage_lists():
    """The shop's drawer of three lists and five tabs, made the garage's: the
    rows show what is owned with a select button and a selected mark, the
    motorbike rows three bars per stat; tab 0 opens the lists again."""
    lists, fields = shop_lists()
    tabs = next(c for c in lists["children"] if c["name"] == "Tabs")
    methods = {"Showroom": "UI_OnMotorbikeClick", "Riders": "UI_OnRidersClick"}
    for tab in tabs["children"]:
        button = next(c for c in tab["components"] if c["type"] == "UIButton")
        if tab["name"] in methods:
            button["onClick"] = [{"target": ref("."), "method": methods[tab["name"]]}] if methods[tab["name"]] else []
        if tab["name"] == "Showroom":
            next(c for c in tab["children"] if c["name"] == "Label")["components"][0]["text"] = "OWNED"
    for panel in lists["children"]:
        if panel["name"] not in ("Motorbikes", "Suits", "Helmets"):
            continue
        base = LISTS + "/" + panel["name"] + "/List/Grid/Row"
        grid = next(c for c in panel["children"] if c["name"] == "List")["children"][0]
        row = grid["children"][0]
        linker = row["components"][0]
        if panel["name"] == "Motorbikes":
            w, h = ITEM_ROW_W, BIKE_ROW_H
            stats = next(c for c in row["children"] if c["name"] == "Stats")
            stats["children"] = []
            for i, (n, cap, col) in enumerate((("Speed", "SPD", (0.95, 0.7, 0.15, 1)),
                                               ("Torque", "TRQ", (0.3, 0.7, 1, 1)),
                                               ("Curve", "HDL", (0.45, 0.95, 0.55, 1)),
                                               ("Brake", "BRK", (1, 0.4, 0.35, 1)))):
                stats["children"].append(garage_stat(base + "/Stats", n, cap, -18 * i, col))
                k = n.lower()
                linker[k] = ref(base + "/Stats/%s/Bar" % n, "UISlider")
                linker[k + "Upgrade"] = ref(base + "/Stats/%s/Upgrade" % n, "UISlider")
                linker[k + "Item"] = ref(base + "/Stats/%s/Item" % n, "UISlider")
                linker[k + "Value"] = ref(base + "/Stats/%s/Value" % n, "UILabel")
            linker["speedUnit"] = ref(base + "/Stats/Speed/Unit", "UILabel")
            row["children"] += [choose_button(base, w / 2 - 80, -h / 2 + 32), selected_mark(w / 2 - 70, -h / 2 + 76)]
        else:
            w, h = ITEM_ROW_W, ITEM_ROW_H
            row["children"] = [c for c in row["children"] if c["name"] != "Select"]
            row["children"] += [choose_button(base, w / 2 - 85, -20), selected_mark(w / 2 - 75, 16)]
        linker["select"] = ref(base + "/Select")
        linker["selectButton"] = ref(base + "/Choose", "UIButton")
    return lists, fields


def garage_scene():
    screen = {"type": "UI_Garage", "motorbikeStand": ref("Motorbike Stand"),
              "light": ref("Directional light", "Light"), "audioID": "BGM_Lobby"}
    lists, fields = garage_lists()
    screen.update(fields)
    rebase(lists, GARAGE_SCREEN)
    for record in fields["UI_insides"] + fields["UI_bottoms"] + [fields["ridersNote"]]:
        rebase(record, GARAGE_SCREEN)
    return {"objects": showroom() + [
        plain("UI Root (2D)", [{"type": "UIRoot", "manualHeight": 720}], [
            plain("Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 1, "nearClipPlane": -10,
                              "farClipPlane": 10, "clearFlags": 3, "cullingMask": 0, "depth": 10},
                             {"type": "UICamera"}]),
            plain("UI_Garage", [screen], [lists]),
        ]),
    ]}


# ------------------------------------------------------------------ Initialize

ATLAS = asset("UI/Atlas/Widgets")
BOLD = asset("Prefab/UI/Font/Bold")


def widget_sprite(name, w, h, depth, color=(1, 1, 1, 1)):
    return {"type": "UISprite", "atlas": ATLAS, "spriteName": name, "width": w, "height": h, "depth": depth,
            "color": list(color)}


def widget_label(text, size, depth, color=(1, 1, 1, 1)):
    return {"type": "UILabel", "text": text, "fontSize": size, "depth": depth, "color": list(color), "font": BOLD,
            "overflowMethod": 2}


def emblem(name, size, title_size, y, active=False):
    """The game's emblem: the wheel over the name, on the night-blue backdrop."""
    return plain(name, [], [
        plain("Backdrop", [widget_sprite("Image - White", 4000, 2000, 0, (0.05, 0.06, 0.1, 1))]),
        plain("Wheel", [widget_sprite("Image - Wheel (128)", size, size, 1)], position=[0, y, 0]),
        plain("Name", [widget_label("QUINDLE", title_size, 2, (1, 0.62, 0.16, 1))],
              position=[0, y - size / 2 - title_size, 0]),
    ], active=active)


def initialize_scene():
    """The older start screen: the emblem, the intro movie, then the title with
    its touch prompt; a restart leaves out the first two."""
    screen_path = "UI Root (2D)/UI_Initialize"
    shows = [
        {"name": "Logo", "target": ref(screen_path + "/Panel/Logo"), "viewTime": 1.5, "skippable": True},
        {"name": "Intro", "target": ref(screen_path + "/Panel/Intro"), "isVideo": True, "skippable": True},
        {"name": "Title", "target": ref(screen_path + "/Panel/Title"), "viewTime": 1.0,
         "touchScreen": ref(screen_path + "/Panel/Touch", "UISprite"), "touchScreenFadeInOutTime": 0.3},
    ]
    panel = plain("Panel", [{"type": "UIPanel"}], [
        emblem("Logo", 256, 64, 40),
        plain("Intro", [{"type": "UITexture", "width": 1280, "height": 720, "depth": 1},
                        {"type": "UIMovie", "framesPath": "Movies/Intro", "frameCount": 30, "frameRate": 10}],
              active=False),
        emblem("Title", 180, 80, 90),
        plain("Touch", [widget_sprite("Frame - Round Rectangle Orange Gradient (128)", 420, 64, 3),
                        {"type": "UIBoxCollider", "size": [4000, 2000, 0]},
                        {"type": "UIButton", "onClick": [{"target": ref(screen_path), "method": "UI_OnTouchClick"}]}],
              [plain("Label", [widget_label("TOUCH THE SCREEN", 28, 4)])], position=[0, -200, 0], active=False),
        plain("Version", [widget_label("", 20, 5, (0.7, 0.74, 0.8, 1))], position=[540, -330, 0]),
    ])
    return {"objects": [
        plain("Main Camera", [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0, 0, 0]}], tag="MainCamera"),
        plain("UI Root (2D)", [{"type": "UIRoot", "manualHeight": 720}], [
            plain("Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 1, "nearClipPlane": -10,
                              "farClipPlane": 10, "clearFlags": 3, "cullingMask": 0, "depth": 10},
                             {"type": "UICamera"}]),
            plain("UI_Initialize", [{"type": "UI_Initialize", "shows": shows, "nextLoadLevelName": "Lobby",
                                     "UI_version": ref(screen_path + "/Panel/Version", "UILabel"),
                                     "uiPanels": [ref(screen_path + "/Panel")]}], [panel]),
        ]),
    ]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    scenes = os.path.join(content, "Scenes")
    write(os.path.join(scenes, "Boot.json"), boot_scene(content))
    write(os.path.join(scenes, "LoadingInit.json"), loading_scene())
    write(os.path.join(scenes, "Lobby.json"), lobby_scene())
    write(os.path.join(scenes, "Shop.json"), shop_scene())
    write(os.path.join(scenes, "Garage.json"), garage_scene())
    write(os.path.join(scenes, "Initialize.json"), initialize_scene())
    write(os.path.join(scenes, "Ride.json"), ride_scene(content))
    print("wrote the start-up scenes")


if __name__ == "__main__":
    main()
