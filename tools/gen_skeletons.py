#!/usr/bin/env python3
"""Writes the game's built-in skeletons (data/skeletons/**/*.json) from the tables below.

Deterministic: no randomness, no clock; the same script and the same sheets always write the same
bytes. The equipment sets, weapon masteries and monsters are read from the committed sheets
(data/sheets/Core.json, Monster.json), so run tools/gen_builtin_data.py first after a sheet edit,
then this script, and commit both.

Timing conventions the game code relies on: animation lengths are given in frames at 60 per
second; a "move" event carries its distance in 1/75 world units (float value) and its duration in
frames (int value). Every event of an animation lies inside its length, so a state that waits for
the animation's end has seen all of its events.

Skeleton keys (the path under data/skeletons/ without ".json"):
  hero/<MasteryType>          the hero's body for one weapon mastery; animations "<prefix><name>"
                              with the mastery's AnimationPrefix ("sword/idle"), skins
                              "<GraphicSetId>/Head|Body|Hand|Leg|<weapon slot>" for every set
  hero/effect/<MasteryType>   the weapon-effect skeleton drawn over the body; every body animation
  hero/charge-aura            the charge meter's aura
  parts/<SetId>/<piece>       multi-slot part skeletons, one equipment piece each
  parts/OHSword/sword1|effect the one-handed sword and its effect for the multi-slot figure
  monsters/<Id>               one skeleton per monster of the sheets
  monsters/elite-effect       the rarity aura over elite monsters
  summons/<Id>                the orb's summoned attackers (creature, trident, tower)
  props/loot-chest            the monster chest of the chest event
  props/tentacle              the boss's whipping tentacle
  effects/arrow-rain          the rain of arrows effect
  ui/wave-announcer, ui/auto-toggle, ui/boss-warning   skeletons drawn on the battle HUD
  ui/reward-card              the reward and chest cards: "start" shows the icon at "Hienanh"
"""

import json
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True  # the check runs from the source tree: leave no cache there
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "skeletons")
SHEETS = os.path.join(ROOT, "data", "sheets")
FPS = 60


def seconds(frames):
    return round(frames / FPS, 4)


# ---------------------------------------------------------------------------------------------
# Animation tables: (name, length in frames, events). An event is (name, frame, int, float);
# int and float are left out of the file when None.
# ---------------------------------------------------------------------------------------------
def move(frame, distance, frames):
    """A "move" event: `distance` in 1/75 units over `frames` animation frames."""
    return ("move", frame, frames, distance)


def at(name, frame):
    return (name, frame, None, None)


# Played on every actor, monsters included: the idle and run loops of the AI and the hero, the
# hurt state ("hit", pushed back by its "move"), the death state ("die", must end), and the hit
# reactions of the statuses: hurt in the air, toss-up ("X1" rising, "X2" hanging, "X3" landing,
# "knockDown" lying, "up" standing), knock-back (moved by "move"), knock-down ("knock-down-1"
# standing, "knock-down-2" already lying, both moved by "move"), knock-out ("bound"), stun and
# shackle loops.
ACTOR_ANIMATIONS = [
    ("idle", 60, []),
    ("run", 40, [at("foot-step", 10), at("foot-step", 30)]),
    ("hit", 24, [move(0, 75, 6)]),
    ("die", 60, []),
    ("hit-on-air", 24, []),
    ("X1", 20, []),
    ("X2", 18, []),
    ("X3", 24, []),
    ("knockDown", 30, []),
    ("up", 30, []),
    ("knock-back", 30, [move(0, 150, 18)]),
    ("knock-down-1", 42, [move(0, 90, 20)]),
    ("knock-down-2", 36, [move(0, 60, 14)]),
    ("bound", 30, []),
    ("stun", 40, []),
    ("kk", 40, []),
]

# Played by the hero's character states only: the entrance, the end of a run, the turn in
# mid-run (moved by "move"), the sheath after an attack, the jump, fall and landings (foot steps
# while landing), and the dash.
HERO_STATE_ANIMATIONS = [
    ("start", 60, []),
    ("run-to-idle", 20, [at("foot-step", 6)]),
    ("run-turn", 20, [move(2, 45, 12)]),
    ("attack-to-idle", 24, []),
    ("attack-to-run", 18, []),
    ("jump-up", 30, []),
    ("jump-down", 30, []),
    ("landing-to-idle", 20, [at("foot-step", 4)]),
    ("landing-to-run", 16, [at("foot-step", 4)]),
    ("dash", 24, []),
]

# Event definitions of every hero skeleton: what the states, the basic attack, the jump and
# landing attacks and the named moves look up by name.
HERO_EVENTS = ["move", "foot-step", "attack", "attack1", "attack2", "rung", "voice", "sound",
               "xuong", "chamdat", "hut", "Summon_Turret"]

# The weapon moves of each mastery, played by the basic attack ("attack-<n>" combo), the jump
# attack, the landing attack ("xuong" starts the plunge with its int value in frames, "chamdat"
# touches the ground, then the ground strike) and the named moves ("skill-1".."skill-6").
COMBO_LENGTH = {"GreatSword": 4, "Bow": 5, "Hammer": 3, "Orb": 4, "Fighter": 4}
HEAVY = ("GreatSword", "Hammer")  # the last combo blow shakes the camera
SKILL_EXTRAS = {  # mastery -> skill number -> extra events
    # GreatSword 3: the flurry, eight strikes with the base blow at 20.
    "GreatSword": {2: [at("attack2", 30)], 3: [at("attack", f) for f in (8, 12, 16, 24, 28, 32, 36)],
                   6: [at("attack", 28), at("attack", 36), at("rung", 36)]},
    "Hammer": {1: [at("attack1", 14), at("attack1", 24), at("attack2", 32), at("attack2", 36)],
               3: [at("hut", 10)], 4: [at("sound", 8)], 6: [at("sound", 12), at("rung", 34)]},
    "Bow": {2: [at("sound", 6)], 6: [at("attack", 30), at("attack", 40)]},
    "Orb": {4: [at("Summon_Turret", 14)], 5: [at("sound", 8)], 6: [at("attack", 34)]},
    # Fighter 2: four kicks; 3: three punches.
    "Fighter": {k: [at("voice", 18)] + {2: [at("attack", f) for f in (26, 32, 38)],
                                         3: [at("attack", f) for f in (28, 36)]}.get(k, []) for k in range(1, 7)},
}


def hero_moves(mastery):
    moves = []
    n = COMBO_LENGTH[mastery]
    for i in range(1, n + 1):
        events = [move(2, 30, 8)]
        if mastery == "Fighter":  # two jabs a blow; its sounds follow "voice", not "attack"
            events += [at("voice", 9), at("attack", 10), at("voice", 17), at("attack", 18)]
        else:
            events.append(at("attack", 12))
        if mastery in HEAVY and i == n:
            events.append(at("rung", 12))
        moves.append(("attack-%d" % i, 30 if i < n else 36, events))
    jump_attacks = {"Bow": [at("attack", 8), at("attack", 16)],
                    "Orb": [at("attack", 6), at("attack", 14), at("attack", 22)],
                    "Fighter": [at("voice", 9), at("attack", 10)]}
    moves.append(("jump-attack", 30, jump_attacks.get(mastery, [at("attack", 10)])))
    moves.append(("landing-attack", 40, [("xuong", 4, 6, None), at("chamdat", 10), at("attack", 12),
                                         at("rung", 12)]))
    for k in range(1, 7):
        events = [move(4, 60, 10), at("attack", 20), at("rung", 20)] + SKILL_EXTRAS[mastery].get(k, [])
        moves.append(("skill-%d" % k, 48, events))
    if mastery in HEAVY:  # the charged blow's hold loop
        moves.append(("skill-hold", 30, []))
    # The ultimate: three blows, the first and last shaking; the Fighter's voice, the others' sound.
    cry = at("voice", 14) if mastery == "Fighter" else at("sound", 14)
    moves.append(("ultimate", 72, [move(4, 30, 10), cry, at("attack", 24), at("rung", 24), at("attack", 36),
                                   at("attack", 48), at("rung", 48)]))
    return moves


# Monsters: the AI's states and skill steps play "attack" and "cast" (hits on "attack"; a combo of
# the two moves on at "chuyen"), the goblin's jump states "jump", the storm step returns to
# "idle-1" between strikes; bosses add a second attack that shakes the camera and the hand sweeps
# ("attack2" right, "attack3" left: a slam, then the hand hurts until "end").
MONSTER_ANIMATIONS = [
    ("attack", 36, [move(2, 20, 6), at("attack", 14), at("chuyen", 28)]),
    ("cast", 40, [at("attack", 20), at("chuyen", 32)]),
    ("jump", 30, []),
    ("idle-1", 60, []),
]
BOSS_ANIMATIONS = [("attack2", 48, [at("attack", 18), at("rung", 18), at("attack", 30), at("end", 40)]),
                   ("attack3", 48, [at("attack", 18), at("rung", 18), at("attack", 30), at("end", 40)])]
MONSTER_EVENTS = ["move", "foot-step", "attack", "rung", "sound", "chuyen", "end"]
# The boss's tentacle: it waits under its target, rises and whips the ground on "attack".
TENTACLE = [("prepare", 30, []), ("start", 24, [at("attack", 12)])]
# The orb's summoned attackers: the ultimate's creature (a hammer sound, then its blast), the
# trident's single blast, and the lightning tower, which only stands while its step strikes.
SUMMONS = OrderedDict([
    ("orb-creature", [("attack", 40, [at("sound", 8), at("attack", 20), at("rung", 20)])]),
    ("orb-trident", [("attack", 36, [at("attack", 18), at("rung", 18)])]),
    ("orb-tower", []),
])
# Summoning bosses: "summon" brings a set of minions (twice a cast), "hut" is the pull's moment.
BOSS_ANIMATIONS += [("summon", 48, [at("summon", 16), at("summon", 32)]), ("pull", 40, [at("hut", 12)])]
MONSTER_EVENTS += ["summon", "hut"]

# Other skeletons: their animations by the feature that plays them.
CHARGE_AURA = [("charge-%d" % i, 40, []) for i in (1, 2, 3)]  # the hero's charge levels
WAVE_ANNOUNCER = [("start", 60, [])] + [("wave-%d" % i, 90, []) for i in range(1, 11)]
AUTO_TOGGLE = [("on", 30, []), ("off", 30, [])]  # the auto-fight toggle of the control pad
# The reward card turns over in "start" and shows its icon half-way ("Hienanh"), then idles.
REWARD_CARD = [("start", 60, [at("Hienanh", 30)]), ("idle", 60, [])]
BOSS_WARNING = [("start", 30, []), ("idle", 60, []), ("end", 30, [])]  # the boss view's warning
ARROW_RAIN = [("animation", 90, [at("attack", 20), at("rung", 20), at("attack", 40), at("attack", 60),
                                 at("end", 84)])]  # the bow's rain move: hits, shakes, then ends
ELITE_EFFECT = [("animation", 60, []), ("animation2", 60, [])]  # rarity auras of elite monsters
PET_ANIMATIONS = [("idle", 60, []), ("run", 40, []), ("attack", 30, [at("attack", 12)])]  # a pet's battle body
LOOT_CHEST = [("idle", 60, []), ("open-1", 40, []), ("open-2", 60, [at("open", 40)]), ("idle-2", 60, [])]
CHEST_SKINS = ["Normal", "Magic", "Rare", "Legendary"]

# ---------------------------------------------------------------------------------------------
# The body: bones and slots of the hero (and of every multi-slot part, which shares them). The
# slot order is the draw order the multi-slot figure layers its parts by.
# ---------------------------------------------------------------------------------------------
BODY_BONES = [  # name, parent, x, y, rotation (file units: 100 = one world unit)
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 90, 0),
    ("torso", "hip", 0, 20, 90),
    ("head", "torso", 60, 0, 0),
    ("rear-arm", "torso", 50, -10, 180),
    ("front-arm", "torso", 50, 10, 180),
    ("weapon", "front-arm", 45, 0, 0),
    ("firepoint", "weapon", 60, 0, 0),
    ("rear-leg", "hip", 0, -10, -90),
    ("front-leg", "hip", 0, 10, -90),
    ("Summon_Monster", "root", 120, 150, 0),
]
BODY_SLOTS = [  # slot, bone, attachment
    ("Rear-arm", "rear-arm", "rear-arm"),
    ("Rear-foot-1", "rear-leg", "rear-foot"),
    ("torso", "torso", "torso"),
    ("Front-foot-1", "front-leg", "front-foot"),
    ("head", "head", "head"),
    ("weapon", "weapon", "weapon"),
    ("Front-arm", "front-arm", "front-arm"),
]
# Skin slot name -> the body slots it dresses.
SKIN_SLOTS = OrderedDict([("Head", ["head"]), ("Body", ["torso"]), ("Hand", ["Rear-arm", "Front-arm"]),
                          ("Leg", ["Rear-foot-1", "Front-foot-1"])])
WEAPON_SKIN = {"GreatSword": "Sword", "Bow": "Bow", "Hammer": "Hammer", "Orb": "Orb", "Fighter": "Arm"}
# Multi-slot pieces: file name -> the body slot it shows.
PART_PIECES = OrderedDict([("head", "head"), ("body", "torso"), ("Rearhand", "Rear-arm"),
                           ("Fronthand", "Front-arm"), ("Rearleg", "Rear-foot-1"), ("Frontleg", "Front-foot-1")])
MONSTER_BONES = [("root", None, 0, 0, 0), ("body", "root", 0, 60, 90), ("head", "body", 50, 0, 0),
                 ("arm", "body", 30, 0, 180), ("Aim", "root", 150, 80, 0)]
MONSTER_SLOTS = [("body", "body", "body"), ("head", "head", "head"), ("arm", "arm", "arm")]
ATTACHMENT_OF = {s: a for s, _, a in BODY_SLOTS}

# Which bone each kind of animation sways, so a pose visibly changes.
SWAY = {"idle": ("torso", 3), "run": ("hip", 8), "die": ("torso", -90), "attack": ("front-arm", -100)}


def read_sheet(name):
    with open(os.path.join(SHEETS, name), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------------------------
# Writers
# ---------------------------------------------------------------------------------------------
def bones_json(bones):
    out = []
    for name, parent, x, y, rot in bones:
        b = OrderedDict([("name", name)])
        if parent:
            b["parent"] = parent
        for k, v in (("x", x), ("y", y), ("rotation", rot)):
            if v:
                b[k] = v
        out.append(b)
    return out


def slots_json(slots, shown=None):
    out = []
    for name, bone, attachment in slots:
        s = OrderedDict([("name", name), ("bone", bone)])
        if shown is None or name in shown:
            s["attachment"] = attachment
        out.append(s)
    return out


def events_json(names):
    return [OrderedDict([("name", n)]) for n in names]


def timeline(name, frames, bone_names):
    """One bone keyed so the pose moves: out and back over the animation (a death stays down)."""
    kind = next((k for k in SWAY if name.startswith(k)), None)
    bone, amount = SWAY[kind] if kind else (bone_names[1], 5)
    if bone not in bone_names:
        bone = bone_names[1]
    keys = [[0, 0], [seconds(frames // 2), amount], [seconds(frames), amount if kind == "die" else 0]]
    return [OrderedDict([("bone", bone), ("rotate", keys)])]


def animation_json(name, frames, events, bone_names, keyed=True):
    a = OrderedDict([("name", name), ("duration", seconds(frames))])
    if keyed:
        a["bones"] = timeline(name.rsplit("/", 1)[-1], frames, bone_names)
    if events:
        out = []
        for ev_name, frame, i, f in events:
            assert 0 <= frame <= frames, (name, ev_name)
            e = OrderedDict([("time", seconds(frame)), ("name", ev_name)])
            if i is not None:
                e["int"] = i
            if f is not None:
                e["float"] = f
            out.append(e)
        a["events"] = out
    return a


def skin(name, attachments):
    """attachments: slot -> [(attachment name, image path)]"""
    return OrderedDict([("name", name), ("attachments", OrderedDict(
        (slot, [OrderedDict([("name", n), ("path", p)]) for n, p in items]) for slot, items in attachments.items()))])


def document(bones, slots, events, skins, animations, shown=None):
    doc = OrderedDict([("scale", 0.01), ("bones", bones_json(bones)), ("slots", slots_json(slots, shown))])
    if events:
        doc["events"] = events_json(events)
    doc["skins"] = skins
    doc["animations"] = animations
    return doc


def dump(doc):
    """One line per bone, slot, event, skin and animation: diffs stay readable."""
    lines = ["{", '  "scale": %s,' % json.dumps(doc["scale"])]
    keys = [k for k in doc if k != "scale"]
    for ki, k in enumerate(keys):
        items = doc[k]
        lines.append('  "%s": [' % k)
        for i, item in enumerate(items):
            lines.append("    " + json.dumps(item, ensure_ascii=False) + ("," if i + 1 < len(items) else ""))
        lines.append("  ]" + ("," if ki + 1 < len(keys) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def simple(slot, animations, events=(), skins=None):
    """A one-slot skeleton: effects and HUD figures."""
    bones = [("root", None, 0, 0, 0), ("main", "root", 0, 0, 0)]
    slots = [(slot, "main", slot)]
    skins = skins or [skin("default", {slot: [(slot, slot)]})]
    names = [b[0] for b in bones]
    return document(bones, slots, list(events), skins,
                    [animation_json(n, fr, ev, names) for n, fr, ev in animations])


def event_names(*tables):
    seen = []
    for table in tables:
        for _, _, events in table:
            for e in events:
                if e[0] not in seen:
                    seen.append(e[0])
    return seen


def outputs():
    """Every file the generator writes, by relative path, with its text; and the play tables."""
    core = read_sheet("Core.json")
    monster_sheet = read_sheet("Monster.json")
    graphic_sets = []
    for r in core["EquipmentSetData"]:
        if r["GraphicSetId"] not in graphic_sets:
            graphic_sets.append(r["GraphicSetId"])
    set_ids = [r["Id"] for r in core["EquipmentSetData"]]
    files = OrderedDict()
    body_bone_names = [b[0] for b in BODY_BONES]

    def default_body_skin(set_id="Set0"):
        return skin("default", OrderedDict((s, [(a, "%s/%s" % (set_id, a))]) for s, _, a in BODY_SLOTS))

    # The hero: one body and one weapon effect per mastery.
    for m in core["WeaponMasteryModel"]:
        mastery, prefix, key = m["MasteryType"], m["AnimationPrefix"], m["SkeletonAsset"]
        table = ACTOR_ANIMATIONS + HERO_STATE_ANIMATIONS + hero_moves(mastery)
        skins = [default_body_skin()]
        for g in graphic_sets:
            for skin_slot, slots in list(SKIN_SLOTS.items()) + [(WEAPON_SKIN[mastery], ["weapon"])]:
                skins.append(skin("%s/%s" % (g, skin_slot),
                                  OrderedDict((s, [(ATTACHMENT_OF[s], "%s/%s" % (g, ATTACHMENT_OF[s]))]) for s in slots)))
        anims = [animation_json(prefix + n, fr, ev, body_bone_names) for n, fr, ev in table]
        files[key + ".json"] = dump(document(BODY_BONES, BODY_SLOTS, HERO_EVENTS, skins, anims))
        # The effect follows the body one frame late, so it needs every body animation, as long.
        effect = [(prefix + n, fr, []) for n, fr, _ in table]
        files["hero/effect/%s.json" % mastery] = dump(simple("effect", effect))
    files["hero/charge-aura.json"] = dump(simple("aura", CHARGE_AURA))

    # Multi-slot parts: the body's bones, slots and (ungrouped) animations, one piece shown each.
    part_table = ACTOR_ANIMATIONS + HERO_STATE_ANIMATIONS + [("attack", 30, [at("attack", 12)])]
    part_anims = [animation_json(n, fr, ev, body_bone_names) for n, fr, ev in part_table]
    part_events = event_names(part_table)

    def part(set_dir, piece, slot):
        attachment = ATTACHMENT_OF[slot]
        skins = [skin("default", {slot: [(attachment, "%s/%s" % (set_dir, piece))]})]
        return dump(document(BODY_BONES, BODY_SLOTS, part_events, skins, part_anims, shown=[slot]))

    for set_id in set_ids:
        for piece, slot in PART_PIECES.items():
            files["parts/%s/%s.json" % (set_id, piece)] = part(set_id, piece, slot)
    files["parts/OHSword/sword1.json"] = part("OHSword", "sword1", "weapon")
    files["parts/OHSword/effect.json"] = part("OHSword", "effect", "weapon")

    # Monsters: every id of the monster table and of the prefab table.
    monsters = OrderedDict()
    for r in core["Monster"]:
        monsters[r["Id"]] = "Boss" in r["Tags"].split(",")
    for r in monster_sheet["MonsterPrefabData"]:
        monsters.setdefault(r["Id"], r["Id"].endswith("_boss"))
    monster_bone_names = [b[0] for b in MONSTER_BONES]
    for mid, boss in monsters.items():
        table = ACTOR_ANIMATIONS + MONSTER_ANIMATIONS + (BOSS_ANIMATIONS if boss else [])
        skins = [skin("default", OrderedDict((s, [(a, "%s/%s" % (mid, a))]) for s, _, a in MONSTER_SLOTS))]
        anims = [animation_json(n, fr, ev, monster_bone_names) for n, fr, ev in table]
        files["monsters/%s.json" % mid] = dump(document(MONSTER_BONES, MONSTER_SLOTS, MONSTER_EVENTS, skins, anims))
    files["monsters/elite-effect.json"] = dump(simple("aura", ELITE_EFFECT))
    for sid, own in SUMMONS.items():
        skins = [skin("default", OrderedDict((s, [(a, "%s/%s" % (sid, a))]) for s, _, a in MONSTER_SLOTS))]
        anims = [animation_json(n, fr, ev, monster_bone_names) for n, fr, ev in ACTOR_ANIMATIONS + own]
        files["summons/%s.json" % sid] = dump(document(MONSTER_BONES, MONSTER_SLOTS, MONSTER_EVENTS, skins, anims))

    chest_skins = [skin("default", {"chest": [("chest", "chest")]})] + [
        skin(c, {"chest": [("chest", "chest_" + c.lower())]}) for c in CHEST_SKINS]
    files["props/loot-chest.json"] = dump(simple("chest", LOOT_CHEST, event_names(LOOT_CHEST), chest_skins))
    files["effects/arrow-rain.json"] = dump(simple("rain", ARROW_RAIN, event_names(ARROW_RAIN)))
    files["props/tentacle.json"] = dump(simple("tentacle", TENTACLE, event_names(TENTACLE)))
    files["ui/wave-announcer.json"] = dump(simple("banner", WAVE_ANNOUNCER))
    files["ui/auto-toggle.json"] = dump(simple("toggle", AUTO_TOGGLE))
    files["ui/boss-warning.json"] = dump(simple("warning", BOSS_WARNING))
    files["ui/reward-card.json"] = dump(simple("card", REWARD_CARD, event_names(REWARD_CARD)))
    for r in core["PetData"]:  # the battle bodies of data/templates/Pets/
        files["pets/%s.json" % r["Id"]] = dump(simple("pet", PET_ANIMATIONS, event_names(PET_ANIMATIONS)))
    return files


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        # A hand edit would be lost at the next run.
        return generated_files.check(files, OUT, "data/skeletons", "tools/gen_skeletons.py")
    generated_files.write(files, OUT)
    print("wrote %d skeletons" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
