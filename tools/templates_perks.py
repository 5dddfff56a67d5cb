"""The hero perks' built-in templates: the charge skills (Skills/Charge/Lv<level>_<n>, as the
charge rows name them) and the mastery passives (Skills/Passive/<Perk>), each one stat perk with
its authored modifier. The upgrade value sets the modifier's value (hundredths); the type is here.
gen_templates.py imports TEMPLATES."""

from collections import OrderedDict


def _stat_perk(name, perk, mod_type):
    return name, OrderedDict([
        ("name", name.split("/")[-1]),
        ("components", [OrderedDict([
            ("type", perk),
            ("fields", OrderedDict([("_statModifier", OrderedDict([("_value", 0), ("_type", mod_type)]))])),
        ])]),
    ])


# Charge level rows, in row order: the perk class of each and its modifier type. Cooldown, critical
# and evasion stats are shares added flat; damage, health, armour and lengths grow by a percentage.
CHARGE_PERKS = [
    [("PowerUp", "PercentAdd"), ("Endurance", "PercentAdd"), ("FinalBlow", "Flat"), ("Haste", "Flat"),
     ("IronSkin", "PercentAdd"), ("Overload", "PercentAdd")],
    [("Carnage", "PercentAdd"), ("PassiveFighterReduceDamage", "Flat"), ("Overpower", "Flat"),
     ("EscapeArtist", "Flat"), ("Lucky", "Flat"), ("TimeUp", "Flat")],
    [("PassiveFighterIncreaseDamage", "PercentAdd"), ("ProlongedPain", "PercentAdd"), ("PassiveFighterCritDmg", "Flat"),
     ("Swiftness", "Flat"), ("SuddenDeath", "Flat"), ("Precision", "Flat")],
]

# The mastery passives' stats (tools/gen_builtin_data.py, PASSIVES) and the stat perk of each.
PASSIVE_PERKS = OrderedDict([
    ("Hp", ("Endurance", "PercentAdd")),
    ("Damage", ("Carnage", "PercentAdd")),
    ("CritChance", ("Lucky", "PercentAdd")),
    ("Armor", ("IronSkin", "PercentAdd")),
    ("CritDamageMul", ("FinalBlow", "Flat")),
])


def passive_path(stat):
    """The template key a mastery passive row names, or "" when no stat perk fits its stat."""
    return "Skills/Passive/" + PASSIVE_PERKS[stat][0] if stat in PASSIVE_PERKS else ""


TEMPLATES = (
    [_stat_perk("Charge/Lv%d_%d" % (level + 1, i), perk, mod)
     for level, perks in enumerate(CHARGE_PERKS) for i, (perk, mod) in enumerate(perks)]
    + [_stat_perk("Passive/" + perk, perk, mod) for perk, mod in PASSIVE_PERKS.values()]
)
