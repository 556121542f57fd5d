#!/usr/bin/env python3
"""Writes Ironvale's progression content to assets/Database/*.json: the rank ladder, the lifetime and daily
missions, the battle-pass reward track and the battle-pass case and box lists.

Like the item catalogue, the committed JSON files are the source of truth and the build never runs this
script. The battle-pass case and box lists are copied from CaseData.json and BoxData.json, so run this again
after changing those. Output is deterministic.

    python3 tools/content/make_progression.py            # write the files and print the check
    python3 tools/content/make_progression.py --check    # only check the committed files
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DB = os.path.join(ROOT, "assets", "Database")

# RewardRankType
R_CASE, R_GOLD, R_GIFT, R_WEAPON = 0, 1, 2, 3
# MissionType
CASE, BOX, RANK, BUY, SELL, CRAFT, OPEN, AD, GIFT = range(9)
# RewardBattleType
B_RANDOM_CASE, B_RANDOM_BOX, B_BATTLE_CASE, B_BATTLE_BOX, B_GOLD, B_CASE = range(6)

# Ranks: name, points threshold, prize kind, amount or weapon id. Names are also the prize markers'
# preference keys, so each is unique and none is a key the game keeps for anything else.
RANKS = [
    ("Recruit", 30, R_GOLD, 100),
    ("Private", 80, R_GIFT, 1),
    ("Private First Class", 150, R_CASE, 1),
    ("Specialist", 250, R_GOLD, 250),
    ("Corporal", 400, R_WEAPON, 340),          # the veteran sticker
    ("Sergeant", 600, R_CASE, 2),
    ("Staff Sergeant", 850, R_GIFT, 2),
    ("Sergeant First Class", 1150, R_GOLD, 500),
    ("Master Sergeant", 1500, R_CASE, 2),
    ("First Sergeant", 1900, R_WEAPON, 412),   # the founder's charm
    ("Sergeant Major", 2400, R_GOLD, 750),
    ("Warrant Officer", 3000, R_GIFT, 2),
    ("Chief Warrant Officer", 3700, R_CASE, 3),
    ("Second Lieutenant", 4500, R_GOLD, 1000),
    ("First Lieutenant", 5400, R_WEAPON, 190),  # the founder's pistol
    ("Captain", 6400, R_CASE, 3),
    ("Major", 7500, R_GIFT, 3),
    ("Lieutenant Colonel", 8800, R_GOLD, 1500),
    ("Colonel", 10200, R_CASE, 4),
    ("Brigadier General", 11800, R_WEAPON, 154),
    ("Major General", 13600, R_GOLD, 2000),
    ("Lieutenant General", 15600, R_GIFT, 4),
    ("General", 17800, R_CASE, 5),
    ("General of the Army", 20200, R_GOLD, 3000),
    ("Marshal", 23000, R_WEAPON, 211),
    ("Field Marshal", 26000, R_CASE, 6),
    ("Warden of Ironvale", 30000, R_GOLD, 5000),
    ("Legend of Ironvale", 35000, R_WEAPON, 212),
]

# Each rank's name in Russian and Ukrainian (the English one stays the prize marker's key).
RANK_NAMES = {
    "Recruit": ("Новобранец", "Новобранець"),
    "Private": ("Рядовой", "Рядовий"),
    "Private First Class": ("Ефрейтор", "Єфрейтор"),
    "Specialist": ("Специалист", "Спеціаліст"),
    "Corporal": ("Капрал", "Капрал"),
    "Sergeant": ("Сержант", "Сержант"),
    "Staff Sergeant": ("Старший сержант", "Старший сержант"),
    "Sergeant First Class": ("Сержант первого класса", "Сержант першого класу"),
    "Master Sergeant": ("Мастер-сержант", "Майстер-сержант"),
    "First Sergeant": ("Первый сержант", "Перший сержант"),
    "Sergeant Major": ("Сержант-майор", "Сержант-майор"),
    "Warrant Officer": ("Прапорщик", "Прапорщик"),
    "Chief Warrant Officer": ("Старший прапорщик", "Старший прапорщик"),
    "Second Lieutenant": ("Лейтенант", "Лейтенант"),
    "First Lieutenant": ("Старший лейтенант", "Старший лейтенант"),
    "Captain": ("Капитан", "Капітан"),
    "Major": ("Майор", "Майор"),
    "Lieutenant Colonel": ("Подполковник", "Підполковник"),
    "Colonel": ("Полковник", "Полковник"),
    "Brigadier General": ("Бригадный генерал", "Бригадний генерал"),
    "Major General": ("Генерал-майор", "Генерал-майор"),
    "Lieutenant General": ("Генерал-лейтенант", "Генерал-лейтенант"),
    "General": ("Генерал", "Генерал"),
    "General of the Army": ("Генерал армии", "Генерал армії"),
    "Marshal": ("Маршал", "Маршал"),
    "Field Marshal": ("Фельдмаршал", "Фельдмаршал"),
    "Warden of Ironvale": ("Страж Айронвейла", "Вартовий Айронвейлу"),
    "Legend of Ironvale": ("Легенда Айронвейла", "Легенда Айронвейлу"),
}

# Missions: type, quantity, stars, English, Russian, Ukrainian. Completion markers are kept per mission type,
# so only the first mission of each type in the list can pay its stars; the lifetime list therefore puts one
# mission of every type first and keeps its later missions of a type as milestones worth no stars.
LIFETIME = [
    (CASE, 10, 6, "Open 10 cases", "Откройте 10 кейсов", "Відкрийте 10 кейсів"),
    (SELL, 10, 4, "Sell 10 items", "Продайте 10 предметов", "Продайте 10 предметів"),
    (BOX, 5, 4, "Open 5 sticker boxes", "Откройте 5 коробок стикеров", "Відкрийте 5 коробок стікерів"),
    (BUY, 5, 4, "Buy 5 skins on the market", "Купите 5 скинов на рынке", "Купіть 5 скінів на ринку"),
    (CRAFT, 3, 6, "Craft 3 times", "Сделайте 3 крафта", "Зробіть 3 крафти"),
    (GIFT, 3, 4, "Open 3 gifts", "Откройте 3 подарка", "Відкрийте 3 подарунки"),
    (AD, 3, 4, "Watch 3 reward videos", "Посмотрите 3 рекламных ролика", "Перегляньте 3 рекламні ролики"),
    (RANK, 5, 8, "Reach the rank of Sergeant", "Получите звание «Сержант»", "Отримайте звання «Сержант»"),
    (OPEN, 1, 10, "Get a knife from a case", "Получите нож из кейса", "Отримайте ніж із кейса"),
    (CASE, 100, 0, "Open 100 cases", "Откройте 100 кейсов", "Відкрийте 100 кейсів"),
    (SELL, 100, 0, "Sell 100 items", "Продайте 100 предметов", "Продайте 100 предметів"),
    (CRAFT, 25, 0, "Craft 25 times", "Сделайте 25 крафтов", "Зробіть 25 крафтів"),
    (BUY, 50, 0, "Buy 50 skins on the market", "Купите 50 скинов на рынке", "Купіть 50 скінів на ринку"),
    (RANK, 15, 0, "Reach the rank of Captain", "Получите звание «Капитан»", "Отримайте звання «Капітан»"),
    (OPEN, 10, 0, "Get 10 knives from cases", "Получите 10 ножей из кейсов", "Отримайте 10 ножів із кейсів"),
    (CASE, 1000, 0, "Open 1000 cases", "Откройте 1000 кейсов", "Відкрийте 1000 кейсів"),
]

# Five consecutive daily missions are offered each day, starting at the day of the week (Sunday 0), so the
# window reaches index 10 at most and the list holds eleven; the types repeat with a period of nine, so every
# day's five have different types and each can pay its stars.
DAILY = [
    (CASE, 5, 3, "Open 5 cases today", "Откройте сегодня 5 кейсов", "Відкрийте сьогодні 5 кейсів"),
    (SELL, 5, 2, "Sell 5 items today", "Продайте сегодня 5 предметов", "Продайте сьогодні 5 предметів"),
    (BOX, 2, 2, "Open 2 sticker boxes today", "Откройте сегодня 2 коробки стикеров",
     "Відкрийте сьогодні 2 коробки стікерів"),
    (BUY, 2, 2, "Buy 2 skins on the market today", "Купите сегодня 2 скина на рынке",
     "Купіть сьогодні 2 скіни на ринку"),
    (CRAFT, 1, 3, "Craft once today", "Сделайте сегодня 1 крафт", "Зробіть сьогодні 1 крафт"),
    (AD, 1, 2, "Watch a reward video today", "Посмотрите сегодня рекламный ролик",
     "Перегляньте сьогодні рекламний ролик"),
    (GIFT, 1, 2, "Open a gift today", "Откройте сегодня подарок", "Відкрийте сьогодні подарунок"),
    (OPEN, 1, 5, "Get a knife today", "Получите сегодня нож", "Отримайте сьогодні ніж"),
    (RANK, 3, 2, "Hold the rank of Specialist", "Держите звание Specialist", "Тримайте звання Specialist"),
    (CASE, 10, 4, "Open 10 cases today", "Откройте сегодня 10 кейсов", "Відкрийте сьогодні 10 кейсів"),
    (SELL, 10, 3, "Sell 10 items today", "Продайте сегодня 10 предметов", "Продайте сьогодні 10 предметів"),
]

RANDOM_CASE_SPRITE = "Sprites/Pass/randomCase"
RANDOM_BOX_SPRITE = "Sprites/Pass/randomBox"
COINS_SPRITE = "Sprites/Pass/coins"
BATTLE_CASES = ["9C", "10C"]
BATTLE_BOXES = ["7B", "2B"]


def reward_sprite(kind, value):
    if kind == B_RANDOM_CASE:
        return RANDOM_CASE_SPRITE
    if kind == B_RANDOM_BOX:
        return RANDOM_BOX_SPRITE
    if kind == B_GOLD:
        return COINS_SPRITE
    if kind == B_BATTLE_BOX:
        return f"Sprites/Boxes/{value}"
    return f"Sprites/Cases/{value}"


def track_entry(level, track):
    """The reward of one level on one track; a fixed cycle that uses every kind on both tracks and grows
    with the level."""
    if track == "free":
        if level % 10 == 0:
            return B_BATTLE_CASE, BATTLE_CASES[(level // 10) % 2]
        if level % 7 == 0:
            return B_CASE, ["1C", "2C", "3C", "4C", "5C", "6C", "7C"][(level // 7) % 7]
        if level % 5 == 0:
            return B_BATTLE_BOX, BATTLE_BOXES[(level // 5) % 2]
        cycle = [(B_GOLD, str(60 + 15 * level)), (B_RANDOM_CASE, ""), (B_GOLD, str(60 + 15 * level)),
                 (B_RANDOM_BOX, "")]
        return cycle[level % 4]
    if level % 5 == 0:
        return B_BATTLE_CASE, BATTLE_CASES[(level // 5) % 2]
    if level % 4 == 0:
        return B_BATTLE_BOX, BATTLE_BOXES[(level // 4) % 2]
    if level % 3 == 0:
        return B_CASE, ["12C", "7C", "6C", "5C"][(level // 3) % 4]
    cycle = [(B_GOLD, str(200 + 30 * level)), (B_RANDOM_CASE, ""), (B_RANDOM_BOX, ""),
             (B_GOLD, str(200 + 30 * level))]
    return cycle[level % 4]


LEVELS = 45
# Levels whose free slot is left empty, for the gold track alone; level 1 is open from the first launch, so
# its free slot stays empty and a new player's inventory holds just the welcome gift.
NO_FREE_REWARD = {1, 13, 27, 41}


def value_of(kind, value):
    # Random kinds do not read their value; it is written as "any" so that an empty text keeps meaning
    # "no reward at this level".
    return "any" if kind in (B_RANDOM_CASE, B_RANDOM_BOX) else value


def build():
    out = {}
    out["RankData.json"] = ("ranks", [
        {"rankId": f"R{i + 1}", "rankName": name, "points": points, "reward": reward, "type": kind,
         "sprite": f"Sprites/Ranks/{i + 1}", "gradSprite": f"Sprites/Ranks/grad{i + 1}",
         "rankNameRus": RANK_NAMES[name][0], "rankNameUkr": RANK_NAMES[name][1]}
        for i, (name, points, kind, reward) in enumerate(RANKS)])

    def missions(rows, first_id):
        return [{"id": first_id + i, "missionEng": en, "missionRus": ru, "reward": stars, "missionType": kind,
                 "typeId": "", "quantity": quantity, "missionUkr": uk}
                for i, (kind, quantity, stars, en, ru, uk) in enumerate(rows)]

    out["MissionsData.json"] = ("missions", missions(LIFETIME, 1))
    out["DailyMissionsData.json"] = ("missions", missions(DAILY, 101))
    rewards = []
    for level in range(1, LEVELS + 1):
        kind, value = track_entry(level, "free")
        gold_kind, gold_value = track_entry(level, "gold")
        free = level not in NO_FREE_REWARD
        rewards.append({"id": level, "reward": value_of(kind, value) if free else "",
                        "rewardGold": value_of(gold_kind, gold_value), "rewardType": kind if free else 0,
                        "rewardGoldType": gold_kind, "rewardSprite": reward_sprite(kind, value) if free else "",
                        "rewardGoldSprite": reward_sprite(gold_kind, gold_value)})
    out["RewardData.json"] = ("rewards", rewards)
    with open(os.path.join(DB, "CaseData.json"), encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    with open(os.path.join(DB, "BoxData.json"), encoding="utf-8") as f:
        boxes = json.load(f)["boxes"]
    out["BattleCaseData.json"] = ("cases", [c for c in cases if c["caseId"] in BATTLE_CASES])
    out["BattleBoxData.json"] = ("boxes", [b for b in boxes if b["boxId"] in BATTLE_BOXES])
    return out


def dump(field, records):
    lines = [json.dumps(r, ensure_ascii=False, separators=(",", ":")) for r in records]
    return "{\"" + field + "\":[\n" + ",\n".join(lines) + "\n]}\n"


FILES = {"RankData.json": "ranks", "MissionsData.json": "missions", "DailyMissionsData.json": "missions",
         "RewardData.json": "rewards", "BattleCaseData.json": "cases", "BattleBoxData.json": "boxes"}


def load(name):
    with open(os.path.join(DB, name), encoding="utf-8") as f:
        return json.load(f)[FILES[name]]


def daily_window(weekday, count):
    """The indices of the five daily missions offered on a day of the week, as the game picks them."""
    window, w = [], weekday
    for _ in range(5):
        if w >= count:
            w = 0
        window.append(w)
        w += 1
    return window


def check():
    problems = []
    weapons = {w["id"]: w for w in load_catalogue("WeaponData.json", "weapons")}
    ranks = load("RankData.json")
    if len(ranks) < 25:
        problems.append(f"only {len(ranks)} ranks")
    names = [r["rankName"] for r in ranks]
    if len(set(names)) != len(names):
        problems.append("two ranks share a name")
    for a, b in zip(ranks, ranks[1:]):
        if b["points"] <= a["points"]:
            problems.append(f"rank {b['rankName']} does not rise above {a['rankName']}")
    for r in ranks:
        for field in ("rankNameRus", "rankNameUkr"):
            if not r.get(field):
                problems.append(f"rank {r['rankName']} has no {field}")
    if {r["type"] for r in ranks} != {0, 1, 2, 3}:
        problems.append("the ladder lacks a prize kind")
    for r in ranks:
        if r["type"] == R_WEAPON and r["reward"] not in weapons:
            problems.append(f"rank {r['rankName']} names no weapon")
    for name, least in (("MissionsData.json", 15), ("DailyMissionsData.json", 10)):
        missions = load(name)
        if len(missions) < least:
            problems.append(f"{name}: only {len(missions)} missions")
        if {m["missionType"] for m in missions} != set(range(9)):
            problems.append(f"{name}: a mission type is missing")
    daily = load("DailyMissionsData.json")
    offered = set()
    for w in range(7):
        window = daily_window(w, len(daily))
        offered.update(window)
        kinds = [daily[i]["missionType"] for i in window]
        if len(set(kinds)) != 5:
            problems.append(f"day {w}: two daily missions share a type")
    for i, m in enumerate(daily):
        if i not in offered:
            problems.append(f"DailyMissionsData.json: mission {m['id']} (index {i}) is offered on no day")
    rewards = load("RewardData.json")
    if len(rewards) < 40:
        problems.append(f"only {len(rewards)} reward levels")
    for track, kind_field in (("reward", "rewardType"), ("rewardGold", "rewardGoldType")):
        if {r[kind_field] for r in rewards if r[track]} != set(range(6)):
            problems.append(f"{track}: a reward kind is missing")
    return problems


def load_catalogue(name, field):
    with open(os.path.join(DB, name), encoding="utf-8") as f:
        return json.load(f)[field]


def main():
    if "--check" not in sys.argv:
        for name, (field, records) in build().items():
            with open(os.path.join(DB, name), "w", encoding="utf-8") as f:
                f.write(dump(field, records))
    problems = check()
    for p in problems:
        print("problem:", p)
    print(f"progression: {len(load('RankData.json'))} ranks, {len(load('MissionsData.json'))} lifetime and "
          f"{len(load('DailyMissionsData.json'))} daily missions, {len(load('RewardData.json'))} levels; "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
