"""Remote-configuration content for tools/gen_templates.py: the defaults asset
("settings/FirebaseRemoteConfig") whose FirebaseRemoteConfigAsset carries the defaults in force and
the developer test cases. The game writes its built-in defaults over currentConfigs at every start,
so what is written here only matters to the developer tools. Pairs are [key, value] lists, in order.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

# The same pairs, in the same order, as the game's built-in defaults.
CURRENT_CONFIGS = [
    ["Xmas_Enabled", "False"],
    ["tutorial_character", "Warrior"],
    ["tutorial_costume_id", "Set6"],
    ["auto_learn_basic_sword_skill", "False"],
    ["Xmas_EndDate", "2021-01-05"],
    ["experiment_ads", "true"],
    ["skip_interstitial_ads_package", "1"],
]


def variant(name, *pairs):
    return OrderedDict([("Name", name), ("Configs", [list(p) for p in pairs])])


def test_case(name, current, *variants):
    return OrderedDict([("CaseName", name), ("_variant", current), ("variants", list(variants))])


# What a developer switches between while trying a build: the seasonal event, the tutorial's hero
# and the free great-sword skills.
TEST_CASES = [
    test_case("Christmas event", "Off",
              variant("Off", ("Xmas_Enabled", "False")),
              variant("On", ("Xmas_Enabled", "True"), ("Xmas_EndDate", "2099-01-05"))),
    test_case("Tutorial hero", "Warrior",
              variant("Warrior", ("tutorial_character", "Warrior"), ("tutorial_costume_id", "Set6")),
              variant("Witch", ("tutorial_character", "Witch"), ("tutorial_costume_id", "Set6")),
              variant("Fighter", ("tutorial_character", "Fighter"), ("tutorial_costume_id", "Set6"))),
    test_case("Free sword skills", "Off",
              variant("Off", ("auto_learn_basic_sword_skill", "False")),
              variant("On", ("auto_learn_basic_sword_skill", "True"))),
]

FIREBASE_REMOTE_CONFIG = OrderedDict([
    ("name", "FirebaseRemoteConfig"),
    ("components", [OrderedDict([
        ("type", "FirebaseRemoteConfigAsset"),
        ("fields", OrderedDict([("currentConfigs", CURRENT_CONFIGS), ("testCase", TEST_CASES)])),
    ])]),
])

TEMPLATES = [("settings", [("FirebaseRemoteConfig", FIREBASE_REMOTE_CONFIG)])]
