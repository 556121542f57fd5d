#!/usr/bin/env python3
"""Writes Ironvale's item catalogue to assets/Database/*.json and checks it.

The committed JSON files are the source of truth: the build never runs this script. It exists so the
catalogue can be regenerated after a change here, and so that its drop odds, prices and limits are
checked with the same roll rules the game uses. Output is deterministic (no random module, no clock).

    python3 tools/content/make_catalogue.py            # write the six files and print the check
    python3 tools/content/make_catalogue.py --check    # only check the committed files
"""
import hashlib
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DB = os.path.join(ROOT, "assets", "Database")


def h(text):
    """A stable 32-bit hash, so every derived number survives interpreter changes."""
    return int.from_bytes(hashlib.sha256(text.encode("utf-8")).digest()[:4], "big")


def unit(text):
    return h(text) / 0xFFFFFFFF


# ---------------------------------------------------------------------------------------------------
# Rarity tiers, most common first. Thresholds are cumulative percentages tested from the rarest tier.
# chanceId, chanceName, case, box, sticker (gifts and box 7B), fragment case, colour
RARITIES = [
    ("COMMON", "Common", 100, 100, 100, -1, (0.69, 0.76, 0.85)),
    ("UNCOMMON", "Uncommon", 60, 50, 55, 100, (0.3, 0.78, 0.96)),  # sky blue, well apart from rare
    ("RARE", "Rare", 30, 22, 28, 45, (0.3, 0.41, 1.0)),
    ("EPIC", "Epic", 12, 8, 12, 18, (0.53, 0.28, 1.0)),
    ("LEGENDARY", "Legendary", 5, 3, 5, 6, (0.83, 0.18, 0.9)),
    ("ARCANE", "Arcane", 2, -1, 2, 2, (0.92, 0.29, 0.29)),
    ("CASE4", "Relic", 1, -1, -1, -1, (1.0, 0.84, 0.0)),
    # A case threshold of 0 keeps the nameless tier among the case tiers without any roll choosing it, so a
    # nameless skin dropped from a case shows this tier's gradient.
    ("NAME1", "Nameless", 0, -1, -1, 1, (0.1, 0.85, 0.75)),
]
TIER_IDS = [r[0] for r in RARITIES]
# Each tier's name in Russian and Ukrainian; the game shows the English chanceName in every other language.
RARITY_NAMES = {
    "COMMON": ("Обычный", "Звичайний"),
    "UNCOMMON": ("Необычный", "Незвичайний"),
    "RARE": ("Редкий", "Рідкісний"),
    "EPIC": ("Эпический", "Епічний"),
    "LEGENDARY": ("Легендарный", "Легендарний"),
    "ARCANE": ("Тайный", "Таємний"),
    "CASE4": ("Реликвия", "Реліквія"),
    "NAME1": ("Безымянный", "Безіменний"),
}

COLLECTIONS = [
    ("FOUNDRY", "Ironvale Foundry"),
    ("EMBER", "Emberfall"),
    ("TIDE", "Tidewater"),
    ("FROST", "Frostline"),
    ("VOLT", "Voltage Yard"),
    ("DUSK", "Duskmarch"),
    ("KITSU", "Kitsu Festival"),
    ("REW", "Reward Cache"),
    ("SHARD", "Shard Works"),
    ("NAM", "Nameless Vault"),
]

# Each collection's name in Russian and Ukrainian. The invented place names (Emberfall, Tidewater, ...) and the
# game's own name stay in Latin letters in every language, as the shooter writes them; the words around them are
# translated.
COLLECTION_NAMES = {
    "FOUNDRY": ("Литейная Ironvale", "Ливарня Ironvale"),
    "EMBER": ("Emberfall", "Emberfall"),
    "TIDE": ("Tidewater", "Tidewater"),
    "FROST": ("Frostline", "Frostline"),
    "VOLT": ("Двор Voltage", "Двір Voltage"),
    "DUSK": ("Duskmarch", "Duskmarch"),
    "KITSU": ("Фестиваль Kitsu", "Фестиваль Kitsu"),
    "REW": ("Тайник наград", "Схованка нагород"),
    "SHARD": ("Мастерская осколков", "Майстерня уламків"),
    "NAM": ("Безымянное хранилище", "Безіменне сховище"),
}

# Invented weapon models: (class, model). The class picks the silhouette family in the baker.
MODELS = [
    ("pistol", "Kestrel"), ("rifle", "Vanta"), ("smg", "Hornet"), ("sniper", "Hollowpoint"),
    ("shotgun", "Breaker"), ("pistol", "Wren"), ("rifle", "Halberd"), ("smg", "Skitter"),
    ("sniper", "Longreach"), ("shotgun", "Thresher"), ("pistol", "Magpie"), ("rifle", "Corvid"),
    ("smg", "Mantis"), ("sniper", "Heron"), ("shotgun", "Bulwark"), ("pistol", "Sparrow"),
    ("rifle", "Lancer"), ("smg", "Wasp"),
]
KNIFE_MODELS = ["Fang", "Sickle", "Cleaver", "Switchback", "Needle", "Tusk"]

SKIN_NAMES = """Ember Lattice|Tidewire|Saltglass|Copper Moth|Ashen Loom|Quiet Thistle|Glacier Script|Rust Orchard|
Mossback|Static Bloom|Lantern Rain|Cinder Vane|Harbor Fog|Dune Ledger|Iron Psalm|Kiln Mark|Brass Beetle|Thornfield|
Slate Weave|Foxglove Drift|Coalrunner|Pale Circuit|Greenrust Veil|Mirelight|Sunken Bell|Ochre Stitch|Frostbraid|
Quarry Dust|Pinecipher|Larkspur Grid|Tin Parade|Lichen Map|Magma Script|Seaglass Rune|Nightjar Plume|Charcoal Tide|
Birch Static|Flintknot|Opal Current|Cobble Haze|Chimney Soot|Meadow Wire|Silver Tarn|Riverstone|Hollow Lantern|Glasswing|
Sable Hex|Marrow Gold|Cloudmill|Salt Marsh|Reed Cipher|Dusk Weave|Bramble Coil|Furnace Heart|Thunderclay|Glow Moss|
Ink Spill Grid|Scrap Quilt|Petal Engine|Grit Signal|Aurora Seam|Cobalt Drift|Ivory Relay|Rain Ledger|Vesper Grid|Oxblood Veil|
Ferrous Bloom|Stormglass|Cedar Smoke|Quicksilver Lace|Bone Orchard|Noon Dial|Mudlark Scrawl|Lamp Warden|Trench Lily|Kelpwoven|
Basalt Hymn|Windmill Static|Tallow Drip|Cipher Moth|Copper Tangle|Starling Mesh|Graveldance|Honeycomb Rust|Ember Choir|
Frost Ledger|Nocturne Plate|Wildthorn|Silt Mirror|Glimmerjack|Pewter Wave|Fogbound|Sparkwright|Cairn Stack|Helio Bloom|
Gloamwire|Tinder Script|Mosaic Drift|Clockwork Fern|Salt Ember|Loam Furrow|Wax Seal|Sootmark|Ridge Runner|Quill Storm|
Argent Vow|Lumen Thread|Candlewake|Hearth Glyph|Riptide Lace|Crag Pattern|Bellows Breath|Tidal Psalm|Ironbark|Glacial Choir|
Ember Mosaic|Drowned Gold|Cobalt Lantern|Whisperfield|Lodestone Knit|Skyforge|Rook Plate|Haze Marrow|Sulfur Bloom|Mistral Sweep|
Carbon Quilt|Brine Cipher|Wyrmglass|Solstice Etch|Gilded Thorn|Obsidian Choir|Vellum Margin|Pyre Lattice|Abyss Ledger|
Crown of Ash|Starforge|Emberwake|Northmark Star|Paper Fox|Moon Shrine|Lantern Koi|Red Gate Bloom|Signal Flare|Beacon Stripe"""
SKIN_NAMES = [s.strip() for s in SKIN_NAMES.replace("\n", "").split("|")]
ARCANE_GUN_SKINS = ["Aether Coil", "Starwake", "Pale Sovereign"]
RELIC_SKINS = ["Vanguard Relic", "Sunken Crown", "Outrider Relic", "First Light"]
NAMELESS_SKINS = ["Blank Verse", "Null Sigil", "Unwritten", "Erased Crest"]
KNIFE_SKINS = ["Moonlit Scale", "Ember Fang", "Tide Etch", "Frost Vein", "Static Edge", "Dusk Gild", "Fox Flame",
               "Vanguard Gild", "Null Edge"]

STICKERS_FOUNDRY = ["Iron Crow", "Lucky Cog", "Foundry Seal", "Anvil Heart", "Rivet Rex", "Spark Pup", "Smelter Skull",
                    "Gear Grin", "Forge Flame", "Hammer Bloom", "Coal Kitten", "Brass Badge", "Molten Star"]
STICKERS_TIDE = ["Wave Mascot", "Lighthouse Keeper", "Gull Squad", "Anchor Drop", "Shell Smile", "Kraken Ink",
                 "Salt Pearl", "Tide Pool", "Buoy Boy", "Compass Rose", "Drowned Bell", "Coral Crown", "Sea Lantern",
                 "Riptide Rune"]
STICKERS_KITSU = ["Fox Mask", "Paper Lantern", "Nine Tails", "Shrine Bell", "Cherry Petal", "Moon Rabbit", "Fox Fire",
                  "Red Gate", "Ink Fox", "Festival Drum", "Lucky Foxling", "Kitsu Crest"]
CHARMS_CRATE = ["Brass Bell", "Tiny Anvil", "Lucky Die", "Glass Eye", "Copper Key", "Ember Vial", "Fox Tail", "Moon Coin",
                "Skull Bead", "Star Compass"]

# Cases: id, name, collection, price rule ("ev" = priced from its drop's value, 0 = ad case),
# isBpCase, isFragmentCase, plain gun skins per tier, extra slots, StatTrak twins per tier ("KNIFE" twins the knife).
CASES = [
    ("1C", "Foundry Case", "FOUNDRY", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["UNCOMMON", "RARE", "EPIC", "LEGENDARY", "KNIFE", "COMMON"]),
    ("2C", "Emberfall Case", "EMBER", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "KNIFE"]),
    ("3C", "Tidewater Case", "TIDE", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "KNIFE"]),
    ("4C", "Frostline Case", "FROST", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"]),
    ("5C", "Voltage Case", "VOLT", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "UNCOMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"]),
    ("6C", "Duskmarch Case", "DUSK", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "UNCOMMON", "RARE", "RARE", "EPIC", "LEGENDARY"]),
    ("7C", "Kitsu Festival Case", "KITSU", "ev", False, False,
     dict(COMMON=4, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["knife"],
     ["COMMON", "UNCOMMON", "RARE", "EPIC", "EPIC", "LEGENDARY"]),
    ("8C", "Signal Case", "REW", 0, False, False,
     dict(COMMON=4, UNCOMMON=2, RARE=2, EPIC=1, LEGENDARY=1), [],
     ["COMMON", "UNCOMMON", "RARE"]),
    ("9C", "Vanguard Pass Case", "REW", "ev", True, False,
     dict(COMMON=3, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["arcane", "relic", "relic", "knife"],
     ["UNCOMMON", "EPIC", "ARCANE", "CASE4"]),
    ("10C", "Outrider Pass Case", "REW", "ev", True, False,
     dict(COMMON=3, UNCOMMON=3, RARE=2, EPIC=2, LEGENDARY=1), ["arcane", "relic", "relic"],
     ["COMMON", "RARE", "ARCANE", "CASE4"]),
    ("11C", "Shard Case", "SHARD", "ev", False, True, {}, [], []),
    ("12C", "Nameless Vault Case", "NAM", "ev", False, False,
     dict(COMMON=3, UNCOMMON=2, RARE=2, EPIC=2, LEGENDARY=1), ["nameless:EPIC", "nameless:EPIC",
                                                                   "nameless:LEGENDARY", "nameless:LEGENDARY",
                                                                   "arcane", "knife"],
     ["UNCOMMON", "LEGENDARY"]),
]

# Each case's name in Russian and Ukrainian.
CASE_NAMES = {
    "1C": ("Кейс Foundry", "Кейс Foundry"),
    "2C": ("Кейс Emberfall", "Кейс Emberfall"),
    "3C": ("Кейс Tidewater", "Кейс Tidewater"),
    "4C": ("Кейс Frostline", "Кейс Frostline"),
    "5C": ("Кейс Voltage", "Кейс Voltage"),
    "6C": ("Кейс Duskmarch", "Кейс Duskmarch"),
    "7C": ("Кейс фестиваля Kitsu", "Кейс фестивалю Kitsu"),
    "8C": ("Кейс Signal", "Кейс Signal"),
    "9C": ("Кейс пропуска Vanguard", "Кейс перепустки Vanguard"),
    "10C": ("Кейс пропуска Outrider", "Кейс перепустки Outrider"),
    "11C": ("Кейс осколков", "Кейс уламків"),
    "12C": ("Кейс безымянного хранилища", "Кейс безіменного сховища"),
}

# Boxes: id, name, collection, contents (kind, names, tiers in order).
BOXES = [
    ("1B", "Foundry Sticker Capsule", "FOUNDRY", "sticker", STICKERS_FOUNDRY,
     ["COMMON"] * 4 + ["UNCOMMON"] * 3 + ["RARE"] * 3 + ["EPIC"] * 2 + ["LEGENDARY"]),
    ("2B", "Charm Crate", "VOLT", "charm", CHARMS_CRATE,
     ["COMMON"] * 3 + ["UNCOMMON"] * 3 + ["RARE"] * 2 + ["EPIC"] * 1 + ["LEGENDARY"]),
    ("3B", "Tidewater Sticker Capsule", "TIDE", "sticker", STICKERS_TIDE,
     ["COMMON"] * 4 + ["UNCOMMON"] * 3 + ["RARE"] * 3 + ["EPIC"] * 3 + ["LEGENDARY"]),
    ("7B", "Kitsu Festival Box", "KITSU", "sticker", STICKERS_KITSU,
     ["COMMON"] * 4 + ["UNCOMMON"] * 3 + ["RARE"] * 2 + ["EPIC"] + ["LEGENDARY"] + ["ARCANE"]),
]

# Each box's name in Russian and Ukrainian.
BOX_NAMES = {
    "1B": ("Капсула наклеек Foundry", "Капсула наліпок Foundry"),
    "2B": ("Ящик брелоков", "Скриня брелоків"),
    "3B": ("Капсула наклеек Tidewater", "Капсула наліпок Tidewater"),
    "7B": ("Коробка фестиваля Kitsu", "Коробка фестивалю Kitsu"),
}

# Each finish's name (what follows " | " in a weapon's name) in Russian and Ukrainian: English|Russian|Ukrainian.
FINISH_NAMES = {row.split("|")[0]: tuple(row.split("|")[1:]) for row in """
Ember Lattice|Угольная решётка|Вугільна решітка
Tidewire|Приливная проволока|Припливний дріт
Saltglass|Солёное стекло|Солоне скло
Copper Moth|Медный мотылёк|Мідний метелик
Ashen Loom|Пепельный станок|Попелястий верстат
Quiet Thistle|Тихий чертополох|Тихий будяк
Glacier Script|Ледниковая вязь|Льодовикова в'язь
Rust Orchard|Ржавый сад|Іржавий сад
Mossback|Мшистая спина|Мохова спина
Static Bloom|Статический цвет|Статичний цвіт
Lantern Rain|Фонарный дождь|Ліхтарний дощ
Cinder Vane|Пепельный флюгер|Попелястий флюгер
Moonlit Scale|Лунная чешуя|Місячна луска
Harbor Fog|Портовый туман|Портовий туман
Dune Ledger|Дюнная летопись|Дюнний літопис
Iron Psalm|Железный псалом|Залізний псалом
Kiln Mark|Клеймо печи|Тавро печі
Brass Beetle|Латунный жук|Латунний жук
Thornfield|Терновое поле|Тернове поле
Slate Weave|Сланцевое плетение|Сланцеве плетіння
Foxglove Drift|Наперстянковый дрейф|Наперстянковий дрейф
Coalrunner|Угольный бегун|Вугільний бігун
Pale Circuit|Бледная схема|Бліда схема
Greenrust Veil|Завеса патины|Завіса патини
Mirelight|Болотный огонь|Болотяний вогник
Ember Fang|Тлеющий клык|Жаринне ікло
Sunken Bell|Затонувший колокол|Затонулий дзвін
Ochre Stitch|Охристый шов|Вохристий шов
Frostbraid|Морозная коса|Морозна коса
Quarry Dust|Карьерная пыль|Кар'єрний пил
Pinecipher|Сосновый шифр|Сосновий шифр
Larkspur Grid|Сетка живокоста|Сітка сокирок
Tin Parade|Оловянный парад|Олов'яний парад
Lichen Map|Лишайниковая карта|Лишайникова мапа
Magma Script|Магмовая вязь|Магмова в'язь
Seaglass Rune|Руна морского стекла|Руна морського скла
Nightjar Plume|Перо козодоя|Перо дрімлюги
Charcoal Tide|Угольный прилив|Вугільний приплив
Tide Etch|Гравировка прилива|Гравіювання припливу
Birch Static|Берёзовые помехи|Березові перешкоди
Flintknot|Кремнёвый узел|Кременевий вузол
Opal Current|Опаловое течение|Опалова течія
Cobble Haze|Булыжная дымка|Брукований серпанок
Chimney Soot|Печная сажа|Пічна сажа
Meadow Wire|Луговая проволока|Луговий дріт
Silver Tarn|Серебряное озеро|Срібне озеро
Riverstone|Речной камень|Річковий камінь
Hollow Lantern|Пустой фонарь|Порожній ліхтар
Glasswing|Стеклокрыл|Склокрил
Sable Hex|Соболий знак|Соболиний знак
Marrow Gold|Костное золото|Кістяне золото
Frost Vein|Морозная жила|Морозна жила
Cloudmill|Облачная мельница|Хмарний млин
Salt Marsh|Солончак|Солончак
Reed Cipher|Камышовый шифр|Очеретяний шифр
Dusk Weave|Сумеречное плетение|Сутінкове плетіння
Bramble Coil|Ежевичный виток|Ожиновий виток
Furnace Heart|Сердце горна|Серце горна
Thunderclay|Громовая глина|Громова глина
Glow Moss|Светящийся мох|Сяйливий мох
Ink Spill Grid|Чернильная сетка|Чорнильна сітка
Scrap Quilt|Лоскутный лом|Клаптевий брухт
Petal Engine|Лепестковый мотор|Пелюстковий мотор
Grit Signal|Песчаный сигнал|Піщаний сигнал
Static Edge|Статический край|Статичне лезо
Aurora Seam|Шов сияния|Шов сяйва
Cobalt Drift|Кобальтовый дрейф|Кобальтовий дрейф
Ivory Relay|Костяное реле|Кістяне реле
Rain Ledger|Дождевая летопись|Дощовий літопис
Vesper Grid|Вечерняя сетка|Вечірня сітка
Oxblood Veil|Багровая завеса|Багряна завіса
Ferrous Bloom|Железный цвет|Залізний цвіт
Stormglass|Штормовое стекло|Штормове скло
Cedar Smoke|Кедровый дым|Кедровий дим
Quicksilver Lace|Ртутное кружево|Ртутне мереживо
Bone Orchard|Костяной сад|Кістяний сад
Noon Dial|Полуденный циферблат|Полуденний циферблат
Dusk Gild|Сумеречная позолота|Сутінкова позолота
Mudlark Scrawl|Каракули старьёвщика|Каракулі лахмітника
Lamp Warden|Смотритель ламп|Наглядач ламп
Trench Lily|Окопная лилия|Окопна лілія
Kelpwoven|Сплетённый из водорослей|Сплетений з водоростей
Basalt Hymn|Базальтовый гимн|Базальтовий гімн
Windmill Static|Помехи мельницы|Перешкоди вітряка
Tallow Drip|Сальная капля|Лойова крапля
Cipher Moth|Шифрованный мотылёк|Шифрований метелик
Copper Tangle|Медный клубок|Мідний клубок
Starling Mesh|Скворцовая сеть|Шпакова сітка
Graveldance|Гравийный танец|Гравійний танець
Honeycomb Rust|Сотовая ржавчина|Стільникова іржа
Fox Flame|Лисье пламя|Лисяче полум'я
Ember Choir|Хор углей|Хор жарин
Frost Ledger|Морозная летопись|Морозний літопис
Nocturne Plate|Пластина ноктюрна|Пластина ноктюрну
Wildthorn|Дикий терн|Дикий терен
Silt Mirror|Илистое зеркало|Мулисте дзеркало
Glimmerjack|Мерцающий валет|Мерехтливий валет
Pewter Wave|Оловянная волна|Олов'яна хвиля
Fogbound|Скованный туманом|Скутий туманом
Sparkwright|Мастер искр|Майстер іскор
Cairn Stack|Груда камней|Купа каменів
Helio Bloom|Солнечный цвет|Сонячний цвіт
Gloamwire|Сумеречная нить|Присмеркова нитка
Tinder Script|Трутовая вязь|Трутова в'язь
Mosaic Drift|Мозаичный дрейф|Мозаїчний дрейф
Clockwork Fern|Заводной папоротник|Механічна папороть
Salt Ember|Соляной уголь|Соляна жарина
Loam Furrow|Суглинная борозда|Суглинкова борозна
Wax Seal|Сургучная печать|Сургучева печатка
Sootmark|Сажевая метка|Сажова мітка
Ridge Runner|Бегущий по хребту|Бігун хребтом
Quill Storm|Буря перьев|Буря пер
Aether Coil|Эфирный виток|Ефірний виток
Vanguard Relic|Реликвия авангарда|Реліквія авангарду
Sunken Crown|Затонувшая корона|Затонула корона
Vanguard Gild|Позолота авангарда|Позолота авангарду
Argent Vow|Серебряная клятва|Срібна клятва
Lumen Thread|Световая нить|Світлова нитка
Candlewake|Свечной след|Свічковий слід
Hearth Glyph|Знак очага|Знак вогнища
Riptide Lace|Кружево отбойника|Мереживо відбою
Crag Pattern|Скальный узор|Скелястий візерунок
Bellows Breath|Дыхание мехов|Подих міхів
Tidal Psalm|Приливный псалом|Припливний псалом
Ironbark|Железная кора|Залізна кора
Glacial Choir|Ледяной хор|Крижаний хор
Ember Mosaic|Угольная мозаика|Вугільна мозаїка
Starwake|Звёздный след|Зоряний слід
Outrider Relic|Реликвия разведчика|Реліквія розвідника
First Light|Первый свет|Перше світло
Drowned Gold|Утонувшее золото|Потопле золото
Cobalt Lantern|Кобальтовый фонарь|Кобальтовий ліхтар
Whisperfield|Поле шёпота|Поле шепоту
Lodestone Knit|Магнитная вязка|Магнітне плетиво
Skyforge|Небесная кузня|Небесна кузня
Rook Plate|Грачиная пластина|Грачина пластина
Haze Marrow|Туманная сердцевина|Туманне осердя
Sulfur Bloom|Серный цвет|Сірчаний цвіт
Mistral Sweep|Порыв мистраля|Порив містраля
Carbon Quilt|Углеродное одеяло|Вуглецева ковдра
Blank Verse|Белый стих|Білий вірш
Null Sigil|Нулевая печать|Нульова печать
Unwritten|Ненаписанное|Ненаписане
Erased Crest|Стёртый герб|Стертий герб
Pale Sovereign|Бледный властитель|Блідий володар
Null Edge|Нулевое лезвие|Нульове лезо
Founder's Mark|Знак основателя|Знак засновника
Iron Crow|Железный ворон|Залізний ворон
Lucky Cog|Счастливая шестерня|Щаслива шестерня
Foundry Seal|Печать литейной|Печатка ливарні
Anvil Heart|Сердце наковальни|Серце ковадла
Rivet Rex|Клёпаный рекс|Клепаний рекс
Spark Pup|Искорка-щенок|Цуценя-іскорка
Smelter Skull|Череп плавильщика|Череп плавильника
Gear Grin|Зубчатая улыбка|Зубчаста усмішка
Forge Flame|Пламя кузни|Полум'я кузні
Hammer Bloom|Молотовый цвет|Молотовий цвіт
Coal Kitten|Угольный котёнок|Вугільне кошеня
Brass Badge|Латунный значок|Латунний значок
Molten Star|Расплавленная звезда|Розплавлена зірка
Brass Bell|Латунный колокольчик|Латунний дзвіночок
Tiny Anvil|Крошечная наковальня|Крихітне ковадло
Lucky Die|Счастливый кубик|Щасливий кубик
Glass Eye|Стеклянный глаз|Скляне око
Copper Key|Медный ключ|Мідний ключ
Ember Vial|Флакон углей|Флакон жарин
Fox Tail|Лисий хвост|Лисячий хвіст
Moon Coin|Лунная монета|Місячна монета
Skull Bead|Бусина-череп|Намистина-череп
Star Compass|Звёздный компас|Зоряний компас
Wave Mascot|Талисман волны|Талісман хвилі
Lighthouse Keeper|Смотритель маяка|Доглядач маяка
Gull Squad|Отряд чаек|Загін чайок
Anchor Drop|Брошенный якорь|Кинутий якір
Shell Smile|Улыбка ракушки|Усмішка мушлі
Kraken Ink|Чернила кракена|Чорнило кракена
Salt Pearl|Соляная жемчужина|Соляна перлина
Tide Pool|Приливная лужа|Припливна калюжа
Buoy Boy|Мальчик-буй|Хлопчик-буй
Compass Rose|Роза ветров|Роза вітрів
Drowned Bell|Утонувший колокол|Потоплений дзвін
Coral Crown|Коралловая корона|Коралова корона
Sea Lantern|Морской фонарь|Морський ліхтар
Riptide Rune|Руна отбоя|Руна відбою
Fox Mask|Лисья маска|Лисяча маска
Paper Lantern|Бумажный фонарик|Паперовий ліхтарик
Nine Tails|Девять хвостов|Дев'ять хвостів
Shrine Bell|Колокол святилища|Дзвін святилища
Cherry Petal|Лепесток вишни|Пелюстка вишні
Moon Rabbit|Лунный кролик|Місячний кролик
Fox Fire|Лисий огонь|Лисячий вогонь
Red Gate|Красные врата|Червона брама
Ink Fox|Чернильный лис|Чорнильний лис
Festival Drum|Праздничный барабан|Святковий барабан
Lucky Foxling|Счастливый лисёнок|Щасливе лисеня
Kitsu Crest|Герб Kitsu|Герб Kitsu
Kitsu Lantern|Фонарь Kitsu|Ліхтар Kitsu
Ironvale Veteran|Ветеран Ironvale|Ветеран Ironvale
Founder's Token|Жетон основателя|Жетон засновника
""".strip().split("\n")}

# The words a weapon's name is built from, in Russian and Ukrainian; the model names (Kestrel, Fang, ...) are the
# shooter's own and stay as they are, as do the place names within a finish (Foundry, Kitsu, Ironvale).
KIND_WORDS = {
    "Sticker": ("Наклейка", "Наліпка"),
    "Charm": ("Брелок", "Брелок"),
    "Knife": ("Нож", "Ніж"),
    "Fragment": ("фрагмент", "фрагмент"),
}


def weapon_names(rec):
    """A weapon's name in Russian and Ukrainian, from its English one."""
    name = rec["weaponName"]
    if rec["isFragment"]:
        tier = RARITY_NAMES[rec["rarityCaseId"]]
        return tuple(f"{tier[i]} {KIND_WORDS['Fragment'][i]}" for i in range(2))
    head, sep, finish = name.partition(" | ")
    finishes = FINISH_NAMES.get(finish, (finish, finish))
    if head in ("Sticker", "Charm"):
        return tuple(f"{KIND_WORDS[head][i]}{sep}{finishes[i]}" for i in range(2))
    if head.endswith(" Knife"):
        model = head[: -len(" Knife")]
        return tuple(f"{KIND_WORDS['Knife'][i]} {model}{sep}{finishes[i]}" for i in range(2))
    return tuple(f"{head}{sep}{finishes[i]}" for i in range(2))


# Base price ranges (plain items) in coins.
PRICE = {
    "COMMON": (2, 7), "UNCOMMON": (10, 24), "RARE": (32, 70), "EPIC": (110, 210), "LEGENDARY": (380, 720),
    "ARCANE": (1100, 1600), "CASE4": (2200, 3200), "knife": (1800, 4200),
    "sticker:COMMON": (0.5, 2), "sticker:UNCOMMON": (3, 6), "sticker:RARE": (10, 20), "sticker:EPIC": (35, 60),
    "sticker:LEGENDARY": (120, 200), "sticker:ARCANE": (450, 600),
}
FRAGMENTS = [  # id, tier, name, price
    (798, "UNCOMMON", "Uncommon Fragment", 1.5), (799, "RARE", "Rare Fragment", 4),
    (800, "EPIC", "Epic Fragment", 12), (801, "LEGENDARY", "Legendary Fragment", 40),
    (802, "ARCANE", "Arcane Fragment", 200), (803, "NAME1", "Nameless Fragment", 300),
]
EV_TARGET = 0.7  # a priced container's expected drop is this share of its price


def money(x):
    if x >= 100:
        return float(round(x))
    return round(x, 2)


def price_in(key, salt):
    lo, hi = PRICE[key]
    return lo + (hi - lo) * unit(salt)


def weapon_record(**kw):
    rec = {
        "id": 0, "weaponName": "", "caseId": "", "boxId": "", "rarityCaseId": "", "rarityBoxId": "", "price": 0.0,
        "sprite": "", "collectionId": "", "prefab": "", "albedo": "", "metalic": "", "normalMap": "",
        "heightMap": "", "occlussin": "", "detailMask": "", "detailAlbedo": "", "detailNormal": "",
        "previewSprite": "", "isKnife": False, "isCharm": False, "isSticker": False, "isStatTrack": False,
        "isNameless": False, "isFragment": False, "rankPreviewSprite": "", "fragmentId": 0,
        "weaponNameRus": "", "weaponNameUkr": "",
    }
    for k, v in kw.items():
        assert k in rec, k
        rec[k] = v
    return rec


def material(rec, detail):
    i = rec["id"]
    rec["albedo"] = f"Textures/Weapons/{i}_albedo"
    rec["metalic"] = f"Textures/Weapons/{i}_metallic"
    rec["normalMap"] = f"Textures/Weapons/{i}_normal"
    rec["heightMap"] = f"Textures/Weapons/{i}_height"
    rec["occlussin"] = f"Textures/Weapons/{i}_occlusion"
    if detail:
        rec["detailMask"] = f"Textures/Weapons/{i}_detailmask"
        rec["detailAlbedo"] = f"Textures/Weapons/{i}_detailalbedo"


def build():
    weapons = []
    skin_iter = iter(SKIN_NAMES)
    knife_iter = iter(KNIFE_SKINS)
    arcane_iter = iter(ARCANE_GUN_SKINS)
    relic_iter = iter(RELIC_SKINS)
    nameless_iter = iter(NAMELESS_SKINS)
    next_gun = [1]
    next_knife = [201]
    model_cursor = [0]
    knife_cursor = [0]

    def gun_id():
        v = next_gun[0]
        next_gun[0] += 1
        return v

    def add_gun(case, tier, skin, kind):
        cls, model = MODELS[model_cursor[0] % len(MODELS)]
        model_cursor[0] += 1
        rid = gun_id()
        if kind == "arcane":
            price = price_in("ARCANE", skin)
        elif kind == "relic":
            price = price_in("CASE4", skin)
        elif kind == "nameless":
            price = price_in(tier, skin) * 1.6
        else:
            price = price_in(tier, skin)
        rec = weapon_record(id=rid, weaponName=f"{model} | {skin}", caseId=case[0], rarityCaseId=tier,
                            price=money(price), sprite=f"Sprites/Weapons/{rid}", collectionId=case[2],
                            prefab=f"Models/{cls}_{model.lower()}", isNameless=(kind == "nameless"))
        special = tier in ("LEGENDARY", "ARCANE", "CASE4") or kind == "nameless"
        material(rec, detail=special or tier == "EPIC")
        if special:
            rec["previewSprite"] = f"Sprites/WeaponsPreview/{rid}"
        if kind == "relic":
            rec["rankPreviewSprite"] = f"Sprites/RankPreview/{rid}"
        return rec

    def add_knife(case):
        model = KNIFE_MODELS[knife_cursor[0] % len(KNIFE_MODELS)]
        knife_cursor[0] += 1
        skin = next(knife_iter)
        rid = next_knife[0]
        next_knife[0] += 1
        rec = weapon_record(id=rid, weaponName=f"{model} Knife | {skin}", caseId=case[0], rarityCaseId="ARCANE",
                            price=money(price_in("knife", skin)), sprite=f"Sprites/Weapons/{rid}",
                            collectionId=case[2], prefab=f"Models/knife_{model.lower()}", isKnife=True,
                            previewSprite=f"Sprites/WeaponsPreview/{rid}", rankPreviewSprite=f"Sprites/RankPreview/{rid}")
        material(rec, detail=True)
        return rec

    def twin(plain, rid):
        rec = dict(plain)
        rec["id"] = rid
        rec["isStatTrack"] = True
        rec["price"] = money(plain["price"] * (2.2 + 0.8 * unit(plain["weaponName"] + "#st")))
        for key in ("sprite", "albedo", "metalic", "normalMap", "heightMap", "occlussin", "detailMask",
                    "detailAlbedo", "previewSprite", "rankPreviewSprite"):
            if rec[key]:
                rec[key] = rec[key].replace(f"/{plain['id']}", f"/{rid}", 1)
        return rec

    for case in CASES:
        cid, _, _, _, _, is_frag, tiers, extras, twins = case
        if is_frag:
            continue
        plain = []
        for tier in TIER_IDS:
            for _ in range(tiers.get(tier, 0)):
                plain.append(add_gun(case, tier, next(skin_iter), "plain"))
        knives = []
        for extra in extras:
            if extra == "knife":
                knives.append(add_knife(case))
            elif extra == "arcane":
                plain.append(add_gun(case, "ARCANE", next(arcane_iter), "arcane"))
            elif extra == "relic":
                plain.append(add_gun(case, "CASE4", next(relic_iter), "relic"))
            elif extra.startswith("nameless:"):
                plain.append(add_gun(case, extra.split(":")[1], next(nameless_iter), "nameless"))
        # StatTrak twins follow their plain skin in the list; the n-th twin of a tier takes the n-th plain skin.
        wanted = {}
        for t in twins:
            wanted[t] = wanted.get(t, 0) + 1
        ordered = []
        for rec in plain:
            ordered.append(rec)
            tier = rec["rarityCaseId"]
            if wanted.get(tier, 0) > 0 and not rec["isNameless"]:
                wanted[tier] -= 1
                ordered.append(twin(rec, gun_id()))
        for rec in knives:
            ordered.append(rec)
            if wanted.get("KNIFE", 0) > 0:
                wanted["KNIFE"] -= 1
                ordered.append(twin(rec, next_knife[0]))
                next_knife[0] += 1
        assert all(v == 0 for v in wanted.values()), (cid, wanted)
        weapons.extend(ordered)

    # A commemorative skin that is never sold: a nameless rank prize.
    rid = gun_id()
    founder = weapon_record(id=rid, weaponName="Kestrel | Founder's Mark", rarityCaseId="NAME1", price=-1.0,
                            sprite=f"Sprites/Weapons/{rid}", collectionId="REW", prefab="Models/pistol_kestrel",
                            isNameless=True, previewSprite=f"Sprites/WeaponsPreview/{rid}",
                            rankPreviewSprite=f"Sprites/RankPreview/{rid}")
    material(founder, detail=True)
    weapons.append(founder)

    # Stickers and charms, box by box.
    next_sticker = [301]
    next_charm = [401]
    charm_model = [1]
    for box in BOXES:
        bid, _, coll, kind, names, tiers = box
        assert len(names) == len(tiers), bid
        for name, tier in zip(names, tiers):
            weapons.append(make_small(kind, name, tier, bid, coll, next_sticker, next_charm, charm_model))
        if bid == "7B":
            weapons.append(make_small("charm", "Kitsu Lantern", "ARCANE", bid, coll, next_sticker, next_charm,
                                      charm_model))
    veteran = make_small("sticker", "Ironvale Veteran", "LEGENDARY", "", "REW", next_sticker, next_charm, charm_model)
    veteran["price"] = -1.0
    token = make_small("charm", "Founder's Token", "LEGENDARY", "", "REW", next_sticker, next_charm, charm_model)
    token["price"] = -1.0
    veteran["rankPreviewSprite"] = f"Sprites/RankPreview/{veteran['id']}"
    token["rankPreviewSprite"] = f"Sprites/RankPreview/{token['id']}"
    weapons.extend([veteran, token])

    for fid, tier, name, price in FRAGMENTS:
        weapons.append(weapon_record(id=fid, weaponName=name, caseId="11C", rarityCaseId=tier, price=float(price),
                                     sprite=f"Sprites/Weapons/{fid}", collectionId="SHARD", isFragment=True,
                                     isNameless=(tier == "NAME1")))

    assign_fragment_skins(weapons)
    renumber(weapons)
    for w in weapons:
        w["weaponNameRus"], w["weaponNameUkr"] = weapon_names(w)
    return weapons


def renumber(weapons):
    """Gives guns and knives consecutive ids in list order, so a StatTrak twin sits next to its skin."""
    counters = {"gun": 1, "knife": 201}
    for w in weapons:
        if w["isSticker"] or w["isCharm"] or w["isFragment"]:
            continue
        kind = "knife" if w["isKnife"] else "gun"
        old, new = w["id"], counters[kind]
        counters[kind] += 1
        w["id"] = new
        for k, v in w.items():
            if isinstance(v, str) and (k.endswith("prite") or k in TEXTURE_FIELDS):
                w[k] = re.sub(rf"/{old}(_|$)", rf"/{new}\1", v)


TEXTURE_FIELDS = ("albedo", "metalic", "normalMap", "heightMap", "occlussin", "detailMask", "detailAlbedo",
                  "detailNormal")


def make_small(kind, name, tier, bid, coll, next_sticker, next_charm, charm_model):
    if kind == "sticker":
        rid = next_sticker[0]
        next_sticker[0] += 1
        rec = weapon_record(id=rid, weaponName=f"Sticker | {name}", boxId=bid, rarityBoxId=tier,
                            price=money(price_in("sticker:" + tier, name)), sprite=f"Sprites/Weapons/{rid}",
                            collectionId=coll, isSticker=True, albedo=f"Textures/Weapons/{rid}_albedo")
    else:
        rid = next_charm[0]
        next_charm[0] += 1
        rec = weapon_record(id=rid, weaponName=f"Charm | {name}", boxId=bid, rarityBoxId=tier,
                            price=money(price_in("sticker:" + tier, name) * 1.3), sprite=f"Sprites/Weapons/{rid}",
                            collectionId=coll, isCharm=True, prefab=f"Models/charm_{charm_model[0]}",
                            albedo=f"Textures/Weapons/{rid}_albedo", metalic=f"Textures/Weapons/{rid}_metallic",
                            normalMap=f"Textures/Weapons/{rid}_normal")
        charm_model[0] += 1
    return rec


def assign_fragment_skins(weapons):
    """Marks which skins each fragment kind creates: a few of that tier from different cases."""
    def pick(pred, cases):
        out = []
        for cid in cases:
            for w in weapons:
                if w["caseId"] == cid and pred(w):
                    out.append(w)
                    break
        return out

    plain_of = lambda tier: (lambda w: w["rarityCaseId"] == tier and not w["isStatTrack"] and not w["isNameless"]
                             and not w["isKnife"])
    plan = {
        798: pick(plain_of("UNCOMMON"), ["1C", "4C", "6C"]),
        799: pick(plain_of("RARE"), ["2C", "5C", "7C"]),
        800: pick(plain_of("EPIC"), ["3C", "6C", "9C"]),
        801: pick(plain_of("LEGENDARY"), ["4C", "7C"]),
        802: pick(lambda w: w["isKnife"] and not w["isStatTrack"], ["6C", "7C"]) +
             pick(plain_of("ARCANE"), ["10C"]),
        803: [w for w in weapons if w["isNameless"] and w["caseId"] == "12C"],
    }
    for fid, skins in plan.items():
        for w in skins:
            w["fragmentId"] = fid
            # The StatTrak twin of a creatable skin is creatable too (and survives one creation in five).
            for t in weapons:
                if t["isStatTrack"] and t["weaponName"] == w["weaponName"] and t["caseId"] == w["caseId"]:
                    t["fragmentId"] = fid


# ---------------------------------------------------------------------------------------------------
# Exact odds with the game's roll: tier from a roll in [0, 100), uniform pick in the tier's pool, a StatTrak
# pick kept one time in five, a case tier with an empty pool drawn again.

def rarity_records(db):
    return db["rarities"]


def tier_of_roll(rarities, column, roll):
    tiers = [r for r in rarities if r[column] != -1]
    if not tiers:
        return None
    for i in range(len(tiers) - 1, 0, -1):
        if roll < tiers[i][column]:
            return tiers[i]
    return tiers[0]


def tier_probabilities(rarities, column):
    probs = {}
    for roll in range(100):
        t = tier_of_roll(rarities, column, roll)
        if t is not None:
            probs[t["chanceId"]] = probs.get(t["chanceId"], 0) + 0.01
    return probs


def container_odds(db, kind, cid):
    weapons = db["weapons"]
    rar = db["rarities"]
    if kind == "case":
        frag = any(w["isFragment"] for w in weapons if w["caseId"] == cid)
        column = "chanceFragment" if frag else "chanceCase"
        member = lambda w, t: w["caseId"] == cid and w["rarityCaseId"] == t
    else:
        column = "chanceSticker" if cid == "7B" else "chanceBox"
        member = lambda w, t: w["boxId"] == cid and w["rarityBoxId"] == t
    weight = {}
    for tier, p in tier_probabilities(rar, column).items():
        pool = [w for w in weapons if member(w, tier)]
        for w in pool:
            weight[w["id"]] = weight.get(w["id"], 0) + p / len(pool) * (0.2 if w["isStatTrack"] else 1.0)
    total = sum(weight.values())
    return {k: v / total for k, v in weight.items()} if total > 0 else {}


def check(db):
    problems = []
    for r in db["rarities"]:
        for field in ("chanceNameRus", "chanceNameUkr"):
            if not r.get(field):
                problems.append(f"rarity {r['chanceId']} has no {field}")
    # Every name a player reads has its Russian and Ukrainian text, its finish translated too.
    for w in db["weapons"]:
        finish = w["weaponName"].partition(" | ")[2]
        if finish and finish not in FINISH_NAMES:
            problems.append(f"weapon {w['id']} has the finish {finish!r}, which FINISH_NAMES does not translate")
    named = [("weapons", "id", "weaponName"), ("cases", "caseId", "caseName"), ("boxes", "boxId", "boxName"),
             ("gifts", "giftName", "giftName"), ("collections", "collectionId", "collectionName")]
    for field, key, name in named:
        for rec in db[field]:
            for suffix in ("Rus", "Ukr"):
                if not rec.get(name + suffix):
                    problems.append(f"{field[:-1]} {rec[key]} has no {name + suffix}")
    weapons, rar = db["weapons"], db["rarities"]
    by_id = {}
    for w in weapons:
        if w["id"] in by_id:
            problems.append(f"weapon id {w['id']} is used twice")
        by_id[w["id"]] = w
    ids = [r["chanceId"] for r in rar]
    for column in ("chanceCase", "chanceBox", "chanceSticker", "chanceFragment"):
        if all(r[column] == -1 for r in rar):
            problems.append(f"column {column} has no usable tier")
    for c in db["cases"]:
        odds = container_odds(db, "case", c["caseId"])
        if not odds:
            problems.append(f"case {c['caseId']} has no weapon in a tier it can choose")
        frag = any(w["isFragment"] for w in weapons if w["caseId"] == c["caseId"])
        if frag:
            for t in tier_probabilities(rar, "chanceFragment"):
                if not any(w["caseId"] == c["caseId"] and w["rarityCaseId"] == t for w in weapons):
                    problems.append(f"fragment case {c['caseId']} has no fragment in tier {t}")
        ev = sum(p * max(by_id[i]["price"], 0) for i, p in odds.items())
        if c["price"] > 0 and not (0.5 <= ev / c["price"] <= 0.9):
            problems.append(f"case {c['caseId']} expected drop {ev:.2f} against price {c['price']}")
        c["_ev"] = ev
    for b in db["boxes"]:
        column = "chanceSticker" if b["boxId"] == "7B" else "chanceBox"
        for t in tier_probabilities(rar, column):
            if not any(w["boxId"] == b["boxId"] and w["rarityBoxId"] == t for w in weapons):
                problems.append(f"box {b['boxId']} has nothing in tier {t}")
        odds = container_odds(db, "box", b["boxId"])
        ev = sum(p * max(by_id[i]["price"], 0) for i, p in odds.items())
        if b["price"] > 0 and not (0.5 <= ev / b["price"] <= 0.9):
            problems.append(f"box {b['boxId']} expected drop {ev:.2f} against price {b['price']}")
        b["_ev"] = ev
    for t in tier_probabilities(rar, "chanceSticker"):
        if not any(g["rarityId"] == t for g in db["gifts"]):
            problems.append(f"no gift in tier {t}")
    for g in db["gifts"]:
        kind, item = g["itemType"], g["itemId"]
        ok = ((kind == 0 and item.isdigit() and int(item) in by_id) or
              (kind == 1 and any(c["caseId"] == item for c in db["cases"])) or
              (kind == 2 and any(b["boxId"] == item for b in db["boxes"])))
        if not ok:
            problems.append(f"gift {g['giftName']} grants {kind}:{item}, which names nothing")
    for fid in range(798, 804):
        if fid not in by_id or not by_id[fid]["isFragment"]:
            problems.append(f"fragment record {fid} missing")
        if sum(1 for w in weapons if w["fragmentId"] == fid) < 2:
            problems.append(f"fragment {fid} creates fewer than two skins")
    # Crafting: every tier a crafting button can start from needs eligible skins of each StatTrak flag next.
    def tier_index(w):
        for i, r in enumerate(rar):
            if r["chanceId"] in (w["rarityCaseId"], w["rarityBoxId"]):
                return i
        return -1
    for w in weapons:
        if w["isSticker"] or w["isCharm"] or w["price"] == -1 or w["isFragment"]:
            continue
        display = next((r for r in rar if "NAME1" in r["chanceId"]), None) if w["isNameless"] else \
            next((r for r in rar if r["chanceId"] in (w["rarityCaseId"], w["rarityBoxId"])), None)
        if display is None:
            problems.append(f"weapon {w['id']} has no tier")
            continue
        if display["chanceId"] in ("CASE4", "NAME1"):
            continue
        i = tier_index(w)
        if i + 1 >= len(rar):
            problems.append(f"weapon {w['id']} crafts from the last tier")
            continue
        nxt = rar[i + 1]["chanceId"]
        pool = [v for v in weapons if nxt in (v["rarityBoxId"], v["rarityCaseId"]) and not v["isKnife"]
                and not v["isCharm"] and not v["isSticker"] and not v["isFragment"]
                and v["isStatTrack"] == w["isStatTrack"]]
        if not pool:
            problems.append(f"crafting from weapon {w['id']} ({display['chanceId']}) finds no {nxt} skin")
    for path in sprite_paths(db):
        if not (path.startswith("Sprites/") or path.startswith("Textures/")):
            problems.append(f"odd asset path {path}")
    return problems


def sprite_paths(db):
    keys = {
        "weapons": ["sprite", "albedo", "metalic", "normalMap", "heightMap", "occlussin", "detailMask",
                    "detailAlbedo", "detailNormal", "previewSprite", "rankPreviewSprite"],
        "rarities": ["gradientSprite", "bgSprite"], "cases": ["sprite"], "boxes": ["sprite"], "gifts": ["sprite"],
        "collections": ["collectionLogoSprite", "collectionBgSprite"],
    }
    out = []
    for field, names in keys.items():
        for rec in db[field]:
            out.extend(rec[n] for n in names if rec[n])
    return out


# ---------------------------------------------------------------------------------------------------

def color(rgb, a=1.0):
    return {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": a}


def build_db():
    weapons = build()
    rarities = [{"chanceId": cid, "chanceName": name, "chanceCase": float(c), "chanceBox": float(b),
                 "chanceSticker": float(s), "chanceFragment": float(f), "chanceColor": color(rgb),
                 "gradientSprite": f"Sprites/Rarity/{cid}_grad", "bgSprite": f"Sprites/Rarity/{cid}_bg",
                 "chanceNameRus": RARITY_NAMES[cid][0], "chanceNameUkr": RARITY_NAMES[cid][1]}
                for cid, name, c, b, s, f, rgb in RARITIES]
    collections = [{"collectionId": cid, "collectionName": name,
                    "collectionLogoSprite": f"Sprites/Collections/{cid}_logo",
                    "collectionBgSprite": f"Sprites/Collections/{cid}_bg",
                    "collectionNameRus": COLLECTION_NAMES[cid][0], "collectionNameUkr": COLLECTION_NAMES[cid][1]}
                   for cid, name in COLLECTIONS]
    cases = [{"caseId": c[0], "caseName": c[1], "price": 0.0, "sprite": f"Sprites/Cases/{c[0]}",
              "collectionId": c[2], "isBpCase": c[4], "isFragmentCase": c[5],
              "caseNameRus": CASE_NAMES[c[0]][0], "caseNameUkr": CASE_NAMES[c[0]][1]} for c in CASES]
    boxes = [{"boxId": b[0], "boxName": b[1], "price": 0.0, "sprite": f"Sprites/Boxes/{b[0]}", "collectionId": b[2],
              "boxNameRus": BOX_NAMES[b[0]][0], "boxNameUkr": BOX_NAMES[b[0]][1]}
             for b in BOXES]
    db = {"weapons": weapons, "cases": cases, "boxes": boxes, "gifts": [], "rarities": rarities,
          "collections": collections}
    for c, row in zip(cases, CASES):
        if row[3] == "ev":
            c["price"] = nice_price(sum(p * max(w_price(db, i), 0)
                                        for i, p in container_odds(db, "case", c["caseId"]).items()) / EV_TARGET)
    for b in boxes:
        b["price"] = nice_price(sum(p * max(w_price(db, i), 0)
                                    for i, p in container_odds(db, "box", b["boxId"]).items()) / EV_TARGET)
    db["gifts"] = build_gifts(db)
    return db


def w_price(db, wid):
    return next(w["price"] for w in db["weapons"] if w["id"] == wid)


def nice_price(x):
    if x >= 50:
        return float(round(x / 5) * 5)
    return float(round(x))


def build_gifts(db):
    weapons = db["weapons"]
    coll = {c["caseId"]: c["collectionId"] for c in db["cases"]}
    bcoll = {b["boxId"]: b["collectionId"] for b in db["boxes"]}
    cprice = {c["caseId"]: c["price"] for c in db["cases"]}
    bprice = {b["boxId"]: b["price"] for b in db["boxes"]}
    cname = {c["caseId"]: (c["caseName"], c["caseNameRus"], c["caseNameUkr"]) for c in db["cases"]}
    bname = {b["boxId"]: (b["boxName"], b["boxNameRus"], b["boxNameUkr"]) for b in db["boxes"]}

    def first(pred):
        return next(w for w in weapons if pred(w))

    rare_skin = first(lambda w: w["caseId"] == "2C" and w["rarityCaseId"] == "RARE" and not w["isStatTrack"])
    epic_skin = first(lambda w: w["caseId"] == "5C" and w["rarityCaseId"] == "EPIC" and not w["isStatTrack"])
    st_legend = first(lambda w: w["caseId"] == "1C" and w["rarityCaseId"] == "LEGENDARY" and w["isStatTrack"])
    knife_a = first(lambda w: w["caseId"] == "4C" and w["isKnife"])
    knife_b = first(lambda w: w["caseId"] == "5C" and w["isKnife"])
    plan = [
        ("COMMON", 2, "1B"), ("COMMON", 1, "1C"),
        ("UNCOMMON", 2, "3B"), ("UNCOMMON", 1, "4C"), ("UNCOMMON", 0, rare_skin),
        ("RARE", 2, "2B"), ("RARE", 1, "6C"), ("RARE", 0, epic_skin),
        ("EPIC", 2, "7B"), ("EPIC", 0, st_legend),
        ("LEGENDARY", 0, knife_a),
        ("ARCANE", 0, knife_b),
    ]
    gifts = []
    for index, (tier, kind, item) in enumerate(plan):
        # A gift is named as what it holds, in every language.
        if kind == 0:
            names = (item["weaponName"], item["weaponNameRus"], item["weaponNameUkr"])
            gift = {"giftName": names[0], "rarityId": tier, "itemId": str(item["id"]), "itemType": 0,
                    "price": item["price"], "collectionId": item["collectionId"], "sprite": f"Sprites/Gifts/{index}"}
        elif kind == 1:
            names = cname[item]
            gift = {"giftName": names[0], "rarityId": tier, "itemId": item, "itemType": 1,
                    "price": cprice[item], "collectionId": coll[item], "sprite": f"Sprites/Gifts/{index}"}
        else:
            names = bname[item]
            gift = {"giftName": names[0], "rarityId": tier, "itemId": item, "itemType": 2,
                    "price": bprice[item], "collectionId": bcoll[item], "sprite": f"Sprites/Gifts/{index}"}
        gift["giftNameRus"], gift["giftNameUkr"] = names[1], names[2]
        gifts.append(gift)
    return gifts


FILES = [("WeaponData.json", "weapons"), ("CaseData.json", "cases"), ("BoxData.json", "boxes"),
         ("GiftData.json", "gifts"), ("RarityData.json", "rarities"), ("CollectionData.json", "collections")]


def dump(field, records):
    """One record a line keeps diffs of the catalogue readable."""
    lines = [json.dumps(r, ensure_ascii=False, separators=(",", ":")) for r in records]
    return "{\"" + field + "\":[\n" + ",\n".join(lines) + "\n]}\n"


def load():
    db = {}
    for name, field in FILES:
        with open(os.path.join(DB, name), encoding="utf-8") as f:
            db[field] = json.load(f)[field]
    return db


def summary(db):
    w = db["weapons"]
    count = lambda p: sum(1 for x in w if p(x))
    guns = lambda x: not (x["isKnife"] or x["isSticker"] or x["isCharm"] or x["isFragment"])
    models = {x["prefab"] for x in w if guns(x) and x["prefab"]}
    print(f"weapons {len(w)}: guns {count(guns)} (StatTrak {count(lambda x: guns(x) and x['isStatTrack'])}, "
          f"{len(models)} models), knives {count(lambda x: x['isKnife'])}, stickers {count(lambda x: x['isSticker'])}, "
          f"charms {count(lambda x: x['isCharm'])}, fragments {count(lambda x: x['isFragment'])}, "
          f"nameless {count(lambda x: x['isNameless'])}, unsellable {count(lambda x: x['price'] == -1)}")
    for c in db["cases"]:
        ratio = c["_ev"] / c["price"] if c["price"] > 0 else 0
        print(f"case {c['caseId']:>4} {c['caseName']:<22} price {c['price']:>7} EV {c['_ev']:8.2f} ratio {ratio:.3f}")
    for b in db["boxes"]:
        print(f"box  {b['boxId']:>4} {b['boxName']:<26} price {b['price']:>7} EV {b['_ev']:8.2f} "
              f"ratio {b['_ev'] / b['price']:.3f}")


def main():
    if "--check" in sys.argv:
        db = load()
    else:
        db = build_db()
        os.makedirs(DB, exist_ok=True)
        for name, field in FILES:
            with open(os.path.join(DB, name), "w", encoding="utf-8") as f:
                f.write(dump(field, db[field]))
        db = load()
    problems = check(db)
    summary(db)
    for p in problems:
        print("problem:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
