#!/usr/bin/env python3
"""Writes the game data (content/Prefab/Manager/GameData.json): the catalogue
tables (the templates written by make_motorbike.py and make_gear.py), the
starting equipment, the balances of a fresh game, the level-experience table,
the campaign of five classes, the practice and world-record races, the shop
packs, the events and the balance tables.

The economy is worked out here so that it holds together: a race pays a few
hundred coins, the first upgrade of the starting bike costs 600 coins and a
piece (a fresh game has 300 coins and two pieces of each kind), so it is in
reach after a race or two; each class's bike costs about what its campaign
pays out.

Usage: tools/make_game_data.py [content folder]   (default: content)
"""
import json
import os
import sys

CLASSES = ["C", "B", "A", "S", "SS"]
MAP = "Hillside"  # the first road: the practice and world-record races
# The roads of tools/roads in the campaign's order: each class's maps start
# one road further on, so every class has its own roads (tools/make_road.py).
ROADS = ["Hillside", "Harbour", "Pinewood", "Canyon", "Vineyard", "Glacier"]
# Each road's computer riders: a little slower where corners or dirt slow everyone.
ROAD_BALANCE = {"Hillside": (-6, -4, 0), "Harbour": (-4, -3, 5), "Pinewood": (-9, -6, -10),
                "Canyon": (-8, -5, -5), "Vineyard": (-3, -2, 5), "Glacier": (-7, -5, -5)}
MOTORBIKES = ["Motorbike_%02d" % n for n in range(2, 8)]
RIDERS = ["Rider_%02d" % n for n in range(1, 4)]
SUITS = ["Suit_%02d" % n for n in range(1, 5)]
HELMETS = ["Helmet_%02d" % n for n in range(1, 5)]
OILS = ["EngineOil_%02d" % n for n in range(1, 6)]
TIRES = ["Tire_%02d" % n for n in range(1, 7)]
MAX_LEVEL = 30


def asset(path):
    return {"asset": path}


def level_experience():
    """Entry n: the experience a player needs in all to pass from level n to n + 1."""
    table = [0]
    for n in range(1, MAX_LEVEL):
        table.append(table[-1] + 60 * n + 10 * n * n)
    return table


def items():
    def count(key, default, most=-1):
        return {"key": key, "default_": default, "max": most}

    def timed(key, default, most, charge, max_charge, day=-1):
        return {"key": key, "default_": default, "max": most, "chargeTime": charge, "maxCharge": max_charge,
                "dayMaxTry": day}

    return {
        "level": count("level", 1, MAX_LEVEL),
        "experience": count("experience", 0),
        "coin": count("coin", 300, 999999999),
        "oil": count("oil", 10, 999999),
        # Race stamina: five helmets, one back every ten minutes.
        "helmet": timed("helmet", 5, 99, 600, 5),
        "mileage": count("mileage", 0),
        "upgradeSpeedPiece": count("upgradeSpeedPiece", 2, 9999),
        "upgradeTorquePiece": count("upgradeTorquePiece", 2, 9999),
        "upgradeCurvePiece": count("upgradeCurvePiece", 2, 9999),
        "upgradeBrakePiece": count("upgradeBrakePiece", 2, 9999),
        # Three world-record tries that refill every half hour, at most five starts a day.
        "worldRecord": timed("worldRecord", 3, 3, 1800, 3, 5),
        # Advert cool-downs: ready at 1, refilled five minutes after an advert, ten adverts a day.
        "oil_UpgradePieceAdvertise": timed("oil_UpgradePieceAdvertise", 1, 1, 300, 1, 10),
        "helmetAdvertise": timed("helmetAdvertise", 1, 1, 300, 1, 10),
        "engineOilAdvertise": timed("engineOilAdvertise", 1, 1, 300, 1, 10),
        "iOS_engineOilAdvertise": timed("iOS_engineOilAdvertise", 1, 1, 300, 1, 10),
        "tireAdvertise": timed("tireAdvertise", 1, 1, 300, 1, 10),
        "iOS_tireAdvertise": timed("iOS_tireAdvertise", 1, 1, 300, 1, 10),
        "worldRecordAdvertise": timed("worldRecordAdvertise", 1, 1, 600, 1, 5),
    }


def campaign():
    """Five classes of nine races: four amateur, three pro, two championship.
    Rewards grow with the class and the tier."""
    groups = []
    for g, class_ in enumerate(CLASSES):
        scale = 1 + 1.5 * g
        tiers = {}
        for tier, (count, laps, players, helmets, coin, exp, ai) in {
                "amateurs": (4, 2, 6, 1, 300, 40, 0.2),
                "pros": (3, 3, 8, 1, 500, 70, 0.5),
                "championships": (2, 4, 10, 2, 900, 120, 0.8)}.items():
            races = []
            first_road = {"amateurs": 0, "pros": 4, "championships": 7}[tier]
            for i in range(count):
                road = ROADS[(g + first_road + i) % len(ROADS)]
                first = int(round(coin * scale * (1 + 0.1 * i), -1))
                races.append({
                    "title": "%s %s %d" % (class_, tier[:-1].capitalize(), i + 1),
                    "level": 1 + 4 * g + (0 if tier == "amateurs" else (1 if tier == "pros" else 2)) + i // 2,
                    "class_": class_, "helmet": helmets, "star": -1, "mapName": road, "raceRule": 1,
                    "icon": asset("UI/Sprites/Road - " + road),
                    "lapCount": laps, "playerCount": players, "AIClass": class_,
                    "AILevel": round(min(1.0, ai + 0.05 * i + 0.03 * g), 2),
                    "rewardExperience": int(exp * scale * (1 + 0.1 * i)),
                    "reward1PositionCoin": first,
                    "reward2PositionCoin": int(round(first * 0.7, -1)),
                    "reward3PositionCoin": int(round(first * 0.5, -1)),
                    "rewardElsePositionCoin": int(round(first * 0.25, -1)),
                    "rewardClearCoin": int(round(first * 0.6, -1)),
                })
            tiers[tier] = races
        groups.append(dict(class_=class_, **tiers))
    return groups


def events():
    out = []

    def event(name, category, title, title_format, check, class_, value, coin, oil):
        out.append({"name": name, "index": len(out), "category": category, "title": title,
                    "titleFormat": title_format, "check": check, "class_": class_, "value": value,
                    "rewardCoin": coin, "rewardOil": oil, "googlePlayGamesID": "achievement_" + name.lower(),
                    "appleGameCenterID": "quindle." + name.lower()})

    PURCHASE, UPGRADE, CAMPAIGN, MILEAGE, LEVEL = 1, 2, 3, 4, 5
    NONE, CLASS_VALUE, VALUE_CLASS = 0, 1, 2
    STAR, AMATEUR, PRO, CHAMPIONSHIP, CHECK_MILEAGE, CHECK_LEVEL = 1, 2, 3, 4, 5, 6
    event("FirstMotorbike", PURCHASE, "Buy a new motorbike", NONE, 0, "", 0, 2000, 0)
    event("FirstSuit", PURCHASE, "Buy a new suit", NONE, 0, "", 0, 1000, 0)
    event("FirstHelmet", PURCHASE, "Buy a new helmet", NONE, 0, "", 0, 1000, 0)
    event("FirstUpgrade", UPGRADE, "Upgrade a motorbike", NONE, 0, "", 0, 500, 0)
    for g, class_ in enumerate(CLASSES):
        scale = 1 + 1.5 * g
        event("Amateur" + class_, CAMPAIGN, "Class {0}: clear every amateur race", CLASS_VALUE, AMATEUR, class_, 0,
              int(1000 * scale), 0)
        event("Pro" + class_, CAMPAIGN, "Class {0}: clear every pro race", CLASS_VALUE, PRO, class_, 0,
              int(2000 * scale), 0)
        event("Championship" + class_, CAMPAIGN, "Class {0}: clear every championship", CLASS_VALUE, CHAMPIONSHIP,
              class_, 0, 0, 20 + 10 * g)
        event("Stars" + class_, CAMPAIGN, "Class {0}: {1} stars", CLASS_VALUE, STAR, class_, 27, 0, 30 + 10 * g)
    for km, coin, oil in ((10, 1000, 0), (100, 5000, 0), (1000, 0, 50)):
        event("Mileage%d" % km, MILEAGE, "Ride {0}", VALUE_CLASS, CHECK_MILEAGE, "", km * 1000, coin, oil)
    for level, coin, oil in ((5, 2000, 0), (10, 5000, 0), (20, 0, 50), (30, 0, 100)):
        event("Level%d" % level, LEVEL, "Reach level {0}", VALUE_CLASS, CHECK_LEVEL, "", level, coin, oil)
    # Raised by the advert wait screen the first time a video paid (kept last: events are stored in order).
    event("First ad viewing", 0, "Watch a video to the end", NONE, 0, "", 0, 500, 0)
    return out


def shop():
    coin_packs = [
        {"name": "Coin Handful", "preshotSpriteName": "(Coin) 1000", "preshotSpriteSize": 96, "advertise": True,
         "oil": 0, "takeCoin": 1000},
        {"name": "Coin Bag", "preshotSpriteName": "(Coin) 5000", "preshotSpriteSize": 110, "oil": 50,
         "takeCoin": 5000},
        {"name": "Coin Sack", "preshotSpriteName": "(Coin) 30000", "preshotSpriteSize": 124, "oil": 250,
         "takeCoin": 30000},
        {"name": "Coin Chest", "preshotSpriteName": "(Coin) 150000", "preshotSpriteSize": 140, "oil": 1000,
         "takeCoin": 150000},
    ]
    oil_packs = [
        {"name": "Oil Drop", "preshotSpriteName": "(Oil) 5", "preshotSpriteSize": 96, "advertise": True,
         "takeOil": 5, "frameColor": [0.6, 0.8, 1.0]},
        {"name": "Starter Can", "level": {"min": 1, "max": 5}, "specialBadge": True, "preshotSpriteName": "(Oil) 50",
         "preshotSpriteSize": 110, "takeOil": 60, "maxTry": 3, "frameColor": [1.0, 0.85, 0.3],
         "googleInappBillingItem": "oil_starter", "appleInappPurchaseItem": "quindle.oil_starter"},
        {"name": "Rider Can", "level": {"min": 6, "max": 15}, "specialBadge": True,
         "preshotSpriteName": "(Oil) 150", "preshotSpriteSize": 118, "takeOil": 180, "maxTry": 2,
         "frameColor": [1.0, 0.85, 0.3], "googleInappBillingItem": "oil_rider",
         "appleInappPurchaseItem": "quindle.oil_rider"},
        {"name": "Oil Barrel", "preshotSpriteName": "(Oil) 100", "preshotSpriteSize": 118, "takeOil": 100,
         "googleInappBillingItem": "oil_100", "appleInappPurchaseItem": "quindle.oil_100"},
        {"name": "Oil Tank", "preshotSpriteName": "(Oil) 550", "preshotSpriteSize": 130, "takeOil": 550,
         "googleInappBillingItem": "oil_550", "appleInappPurchaseItem": "quindle.oil_550"},
        {"name": "Oil Tanker", "preshotSpriteName": "(Oil) 1200", "preshotSpriteSize": 140, "takeOil": 1200,
         "googleInappBillingItem": "oil_1200", "appleInappPurchaseItem": "quindle.oil_1200"},
        {"name": "Island Can", "level": {"min": 1, "max": 5}, "takeOil": 60, "maxTry": 1, "platform": 1,
         "appleInappPurchaseItem": "quindle.oil_island"},
    ]
    helmets = [
        {"name": "Helmet", "preshotSpriteName": "(Play Helmet) 1", "preshotSpriteSize": 96, "advertise": True,
         "oil": 0, "takeHelmet": 1},
        {"name": "Helmet Rack", "preshotSpriteName": "(Play Helmet) 5", "preshotSpriteSize": 110, "oil": 10,
         "takeHelmet": 5},
        {"name": "Helmet Wall", "preshotSpriteName": "(Play Helmet) 15", "preshotSpriteSize": 124, "oil": 25,
         "takeHelmet": 15},
    ]
    pieces = [
        {"name": "Piece Box", "preshotSpriteName": "Upgrade Box 1", "contents": "1 to 2 pieces",
         "upgradePiece": {"min": 1, "max": 2}, "advertise": True, "coin": 0, "oil": 0},
        {"name": "Small Piece Box", "preshotSpriteName": "Upgrade Box 2", "contents": "2 to 4 pieces",
         "upgradePiece": {"min": 2, "max": 4}, "coin": 2000, "oil": 20},
        {"name": "Large Piece Box", "preshotSpriteName": "Upgrade Box 3", "preshotSpriteColor": [1.0, 0.8, 0.3],
         "contents": "6 to 10 pieces", "upgradePiece": {"min": 6, "max": 10}, "coin": 5000, "oil": 45},
    ]
    prices = {"language": "English", "itemPrices": [
        {"item": "oil_starter", "price": "$0.99"}, {"item": "oil_rider", "price": "$1.99"},
        {"item": "oil_100", "price": "$0.99"}, {"item": "oil_550", "price": "$4.99"},
        {"item": "oil_1200", "price": "$9.99"}]}
    return coin_packs, oil_packs, helmets, pieces, prices


def balance():
    setups = []
    for g, class_ in enumerate(CLASSES):
        speed = [150, 185, 225, 275, 310][g]
        torque = [30, 36, 42, 48, 56][g]
        curve = [56, 61, 65, 70, 76][g]
        brake = [80, 88, 95, 105, 115][g]
        setups.append({"class_": class_, "beginSpeed": speed, "endSpeed": speed + 30 + 10 * g,
                       "beginTorque": torque, "endTorque": torque + 8 + 2 * g,
                       "beginCurve": curve, "endCurve": curve + 12 + 2 * g,
                       "beginBrake": brake, "endBrake": brake + 15 + 3 * g})
    maps = [{"mapName": road, "cornerTopSpeedOffset": corner, "topSpeedOffset": top, "torqueOffset": -1,
             "curveResistanceOffset": curve, "brakeTorqueOffset": 0, "customAIFollowData": True,
             "AIFollowFrontData": {"distance": 120, "offsetRatio": 1, "topSpeedOffset": -12, "torqueOffset": -3,
                                   "curveResistanceOffset": -40, "brakeTorqueOffset": 0},
             "AIFollowBackwardData": {"distance": 250, "offsetRatio": 1, "topSpeedOffset": 15, "torqueOffset": 4,
                                      "curveResistanceOffset": 60, "brakeTorqueOffset": 5}}
            for road, (corner, top, curve) in ROAD_BALANCE.items()]
    positions = []
    for p in range(10):
        top = round(1.0 - 0.09 * p, 2)
        positions.append({"name": "P%d" % (p + 1), "upgrade": {"min": round(max(0.0, top - 0.3), 2), "max": top}})
    return setups, maps, positions


LANGUAGES = [
    {"language": "English", "showText": "English", "speedUnit": 0, "helpMailURL": "mailto:help@quindle.example"},
    {"language": "Vietnamese", "showText": "Tiếng Việt", "speedUnit": 0, "helpMailURL": "mailto:hotro@quindle.example"},
]

COUNTRIES = ["World", "United-States", "Vietnam", "Japan", "South-Korea", "China", "Germany", "France", "Italy",
             "Spain", "Portugal", "Netherlands", "United-Kingdom", "Russia", "Poland", "Turkey", "Thailand",
             "Indonesia", "Brazil", "Canada", "Australia"]


def game_data():
    coin_packs, oil_packs, helmets, pieces, prices = shop()
    setups, maps, positions = balance()
    d = {"type": "GameData", "version": "1.0.0", "versionCode": 1,
         "note": "Written by tools/make_game_data.py",
         "motorbikeDatas": [asset("Prefab/Motorbike/" + n) for n in MOTORBIKES],
         "riderDatas": [asset("Prefab/Catalogue/" + n) for n in RIDERS],
         "suitDatas": [asset("Prefab/Catalogue/" + n) for n in SUITS],
         "helmetDatas": [asset("Prefab/Catalogue/" + n) for n in HELMETS],
         "engineOilDatas": [asset("Prefab/Catalogue/" + n) for n in OILS],
         "tireDatas": [asset("Prefab/Catalogue/" + n) for n in TIRES],
         "levelExperienceDatas": level_experience(),
         "DEFAULT_MOTORBIKE_ID": 0, "DEFAULT_ENGINE_OIL_ID": 0, "DEFAULT_TIRE_ID": 0,
         "DEFAULT_RIDER_ID": 0, "DEFAULT_SUIT_ID": 0, "DEFAULT_HELMET_ID": 0,
         "campaignGroupDatas": campaign(), "eventDatas": events(),
         "coinDatas": coin_packs, "oilDatas": oil_packs, "playHelmetDatas": helmets,
         "upgradePieceDatas": pieces, "iOS_upgradePieceDatas": pieces,
         "googleInappBillingDatas": [prices], "appleInappPurchaseDatas": [prices], "inappPurchaseData": prices,
         "localizeDatas": LANGUAGES, "countrys": COUNTRIES,
         "motorbikeUpgradeSetupDatas": setups,
         # Weaker bikes race a little faster, so a C-class race does not drag.
         "gameSpeedData": {"torqueRange": {"min": 28, "max": 56}, "maxTimeScale": 1.3},
         "mapAIBalanceDatas": maps, "mapAIPositionBalanceDatas": positions,
         "practiceDatas": [{"title": "Practice " + MAP, "level": 1, "class_": "", "helmet": 0, "star": 0,
                            "mapName": MAP, "raceRule": 0, "lapCount": 3, "playerCount": 1, "AIClass": "",
                            "newProduct": False}],
         "practiceRewardData": {"experience": 20, "coin": 150, "upgradePiece": {"min": 0, "max": 1},
                                "newRecordExperience": 50, "newRecordCoin": 400,
                                "newRecordUpgradePiece": {"min": 1, "max": 2}},
         "worldRecordDatas": [{"title": "World Record " + MAP, "level": 3, "class_": "", "helmet": 0, "star": 0,
                               "mapName": MAP, "raceRule": 2, "lapCount": 1, "playerCount": 1, "AIClass": "",
                               "newProduct": True, "googlePlayGamesID": "leaderboard_hillside",
                               "appleGameCenterID": "quindle.hillside"}],
         "worldRecordRewardDatas": [
             {"name": "Champion", "rank": {"min": 1, "max": 1}, "oil": 500},
             {"name": "Podium", "rank": {"min": 2, "max": 3}, "oil": 300},
             {"name": "Top 10", "rank": {"min": 4, "max": 10}, "oil": 150},
             {"name": "Top 100", "rank": {"min": 11, "max": 100}, "oil": 50},
             {"name": "Top 1000", "rank": {"min": 101, "max": 1000}, "oil": 20}],
         "campaignETCRewardData": {"oil": {"min": 1, "max": 5}},
         "androidMarketURL": "https://quindle.example/store/android",
         "iOSMarketURL": "https://quindle.example/store/ios",
         "defaultHelpMailURL": "mailto:help@quindle.example",
         "defaultPrivacyPolicyURL": "https://quindle.example/privacy",
         "defaultFacebookURL": "https://quindle.example/community",
         "defaultFont": asset("Prefab/UI/Font/Bold"),
         "defaultSpeedUnit": 0}
    d.update(items())
    return {"data": d}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    path = os.path.join(content, "Prefab", "Manager", "GameData.json")
    with open(path, "w") as f:
        json.dump(game_data(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote " + path)


if __name__ == "__main__":
    main()
