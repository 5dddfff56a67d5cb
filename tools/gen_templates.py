#!/usr/bin/env python3
"""Writes the game's built-in templates (data/templates/<kind>/<Name>.json) from the tables below.

Deterministic: no randomness, no clock; the same script always writes the same bytes, so a designer
edits the tables here, runs `tools/gen_templates.py`, and commits both. `--check` says whether the
committed files are exactly what the tables give (and that nothing else sits beside them).

A template is the format the template registry reads from templates/<key>.json of the data root
(docs/ARCHITECTURE.md, "Making a template"); its key is the path below data/templates/ without
".json", so "statuses/Stun" is data/templates/statuses/Stun.json. One folder per kind of content,
named as data/templates/README.md lists; a kind gets its folder with its first template.
"""

import copy
import json
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True  # the check runs from the source tree: leave no cache there
import generated_files  # noqa: E402
from templates_perks import TEMPLATES as PERKS  # noqa: E402
import templates_chains  # noqa: E402
import templates_ultimates  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "templates")
HAND_WRITTEN = {"README.md"}


def component(type_name, **fields):
    c = OrderedDict([("type", type_name)])
    if fields:
        c["fields"] = OrderedDict(fields)
    return c


# ---------------------------------------------------------------------------------------------
# Statuses (game/battle/status/*.h): the status class is the root component, with the data fields every
# status has (BaseStatus) and its own; a placement component beside it puts the status's object on
# its target, and "_placement" names it by its path from the root ("" is the root itself).
# ---------------------------------------------------------------------------------------------
def status(name, status_class, duration, tags, placement, override=False, max_local_stack=0,
           max_global_stack=10, permanent=False, expirable=True, **own_fields):
    base = OrderedDict([
        ("_tagger", tags), ("_permanent", permanent), ("_expirable", expirable), ("_duration", duration),
        ("_override", override), ("_maxLocalStack", max_local_stack), ("_maxGlobalStack", max_global_stack),
        ("_placement", ""),
    ])
    base.update(own_fields)
    return name, OrderedDict([
        ("name", name),
        ("components", [component(status_class, **base), placement]),
    ])


STATUSES = [
    # The hero's and the monsters' stun: 1.5 s of no input, no moves and no skills, a refresh
    # renews the timer; an actor stunned in the air falls first, kept inside its bound.
    status("Stun", "Stun", duration=1.5, tags=["CrowdControl", "Stun"], max_global_stack=1,
           placement=component("StatusOnHead", _offset=[0, 0.25, 0]), boundHorizontal=True),
    # What the hero's basic attacks leave on a monster: a short flinch, by chance a bleed (its
    # length is the hero's "BleedingDuration"), a knockdown or a knockback.
    status("Hurt", "Hurt", duration=0.3, tags=["Hurt"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0]), allowMoveBack=True),
    status("Bleeding", "Bleeding", duration=5, tags=["Bleeding", "Debuff"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0]), _period=1,
           _damageDealer=OrderedDict([("Type", "PHYSICAL"), ("Method", "OVERTIME"), ("CannotEvade", True)])),
    status("Knockdown", "Knockdown", duration=1.2, tags=["CrowdControl", "Knockdown"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0]), _layingDuration=0.8),
    status("Knockback", "Knockback", duration=0.3, tags=["CrowdControl", "Knockback"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0])),
    # The named moves' own: the ground slam's armour (+20 % "Defense" for 5 s) and the provoking
    # cry's pull toward the hero.
    status("SlamArmor", "StatStatus", duration=5, tags=["Buff"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0]),
           _modifierData=OrderedDict([("_attributeName", "Defense"),
                                      ("_modifier", OrderedDict([("_value", 0.2), ("_type", "PercentAdd")]))])),
    status("ProvokePull", "DragToSource", duration=1.5, tags=["CrowdControl", "Pull"], max_global_stack=1,
           placement=component("StatusAtCenter", _offset=[0, 0, 0]), _speed=6),
]


# ---------------------------------------------------------------------------------------------
# Projectiles (game/battle/combat/projectiles): a pooled Bullet2D flying straight ahead with a
# kinematic trigger circle.
# ---------------------------------------------------------------------------------------------
def projectile(name, speed, radius, max_distance, contact):
    return name, OrderedDict([
        ("name", name),
        ("layer", 10),
        ("components", [
            component("Bullet2D", _maxDistance=max_distance, _targetNumber=1, _dealDamageOnContact=contact),
            component("MoveStraightForward", _speed=speed),
            component("Bullet2DPooling"),
            component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
            component("CircleCollider2D", isTrigger=True, radius=radius),
        ]),
    ])


# The basic attacks' shots hit by contact, with the attack's damage copied in when fired; the jump
# attacks deal their own hit on every touch, so their shots deal none.
PROJECTILES = [
    projectile("Arrow", speed=16, radius=0.15, max_distance=9, contact=True),
    projectile("StrongArrow", speed=20, radius=0.3, max_distance=11, contact=True),
    projectile("OrbShot", speed=10, radius=0.25, max_distance=8, contact=True),
    projectile("JumpArrow", speed=16, radius=0.15, max_distance=7, contact=False),
    projectile("JumpOrbShot", speed=10, radius=0.25, max_distance=6, contact=False),
]


# ---------------------------------------------------------------------------------------------
# The hero's weapon moves (game/battle/moves), at the paths the mastery rows name:
# Moves/<weapon>/BasicAttack, JumpAttack, LandingAttack and Dash. The root carries the state; a
# muzzle is a child the state puts under the hero's graphic.
# ---------------------------------------------------------------------------------------------
HIT_STATUSES = OrderedDict([("_hurtStatus", "statuses/Hurt"), ("_bleedingStatus", "statuses/Bleeding"),
                            ("_knockbackStatus", "statuses/Knockback"), ("_knockdownStatus", "statuses/Knockdown")])


def dealer(method):
    return OrderedDict([("Type", "PHYSICAL"), ("Method", method)])


def combo(n):
    return ["attack-%d" % i for i in range(1, n + 1)]


def move(name, state, children=None, **fields):
    t = OrderedDict([("name", name), ("components", [component(state, **fields)])])
    if children:
        t["children"] = children
    return name, t


def child(name, position, z=0, children=None):
    c = OrderedDict([("name", name), ("position", position)])
    if z:
        c["rotation"] = OrderedDict([("z", z), ("flipped", False)])
    if children:
        c["children"] = children
    return c


def basic(n, gain, **fields):
    base = OrderedDict([("_chargePointGain", gain), ("_animations", combo(n)), ("_shakePreset", 0)])
    base.update(HIT_STATUSES)
    base.update([("_damageDealer", dealer("MELEE")), ("_tagger", ["BasicAttack"])])
    base.update(fields)
    return base


def dash(sound):
    return move("Dash", "DashState", SkillId=0, DisableCooldown=False, _cooldown=1.2, _dashSound=sound,
                _distance=4, _speed=8)


MOVES = [
    # GreatSword: four sweeping blows, the last reaching furthest; a leap strike and a plunge.
    ("GreatSword", [
        move("BasicAttack", "GreatSwordBasicAttack", **basic(
            4, 4, _hitOriginOffset=[0.3, 0.9, 0], _radius=0.6,
            _ranges=[1.2, 1.2, 1.4, 1.8], _attackSounds=["sword-swing-1", "sword-swing-2", "sword-swing-1", "sword-heavy"])),
        move("JumpAttack", "GreatSwordJumpAttackState", _damageDealer=dealer("MELEE"), _changeDirForceMulX=1,
             _tagger=["JumpAttack"], _animation="jump-attack", _areaSize=[2.4, 1.6], _upForce=4,
             _attackSound="sword-jump", _chargePointGain=3),
        move("LandingAttack", "GreatSwordLandingAttack", _attackSound="sword-slam", _range=2.2,
             _damageDealer=dealer("AOE"), _chargePointGain=5),
        dash("dash"),
    ]),
    # Hammer: three slow, wide blows.
    ("Hammer", [
        move("BasicAttack", "HammerBasicAttack", **basic(
            3, 5, _hitOriginOffset=[0.4, 0.8, 0], _hitRadius=0.8,
            _ranges=[1.2, 1.4, 1.8], _attackSounds=["hammer-swing-1", "hammer-swing-2", "hammer-heavy"])),
        move("JumpAttack", "HammerJumpAttack", _damageDealer=dealer("MELEE"), _changeDirForceMulX=1,
             _tagger=["JumpAttack"], _animation="jump-attack", _areaSize=[2.6, 1.6], _upForce=4,
             _screamSound="hammer-shout", _chargeGainPercentage=3, _hitEffects=[]),
        move("LandingAttack", "HammerLandingAttack", _attackSound="hammer-slam", _range=2.6,
             _damageDealer=dealer("AOE"), _screamSound="hammer-shout", _chargeGainPercentage=6),
        dash("dash"),
    ]),
    # Bow: five shots, the fourth a strong one; three arrows a jump-attack event.
    ("Bow", [
        move("BasicAttack", "BowBasicAttack", children=[child("FirePoint", [1, 1])], **basic(
            5, 3, _attackSounds=["bow-shot"] * 5, _bulletTemplate="projectiles/Arrow",
            _strongBulletTemplate="projectiles/StrongArrow", _firePoint="FirePoint", _boneName="front-arm",
            _effectAttack1=None, _effectAttack2=None, _effectAttack3=None, _effectAttack4=None)),
        move("JumpAttack", "BowJumpAttackState",
             children=[child("FirePoints", [0, 1], children=[child("Upper", [1, 0], z=-10), child("Middle", [1, 0], z=-25),
                                                              child("Lower", [1, 0], z=-40)])],
             _damageDealer=dealer("RANGE"), _changeDirForceMulX=0, _tagger=["JumpAttack"], _screamSound="bow-jump",
             _attackSound="bow-shot", _chargePointGain=2, _animation="jump-attack", _upForce=5, _backForce=3,
             _bulletTemplate="projectiles/JumpArrow", _firePointRoot="FirePoints", _hurtStatus="statuses/Hurt",
             _boneName="", _firePoints=["FirePoints/Upper", "FirePoints/Middle", "FirePoints/Lower"]),
        move("LandingAttack", "BowLandingAttackState"),
        dash("dash"),
    ]),
    # Orb: four bolts from two points in turn.
    ("Orb", [
        move("BasicAttack", "OrbBasicAttack", children=[child("FirePoint1", [1, 1]), child("FirePoint2", [1, 1.4])], **basic(
            4, 3, _attackSounds=["orb-cast"] * 4, _bulletTemplate="projectiles/OrbShot",
            _firePoint1="FirePoint1", _firePoint2="FirePoint2")),
        move("JumpAttack", "OrbJumpAttack",
             children=[child("FirePoints", [0, 1], children=[child("One", [1, 0], z=-20), child("Two", [1, 0.4], z=-30)])],
             _damageDealer=dealer("RANGE"), _changeDirForceMulX=0, _tagger=["JumpAttack"], _screamSound="orb-jump",
             _attackSound="orb-cast", _chargePointGain=2, _animation="jump-attack", _upForce=5, _backForce=3,
             _bulletTemplate="projectiles/JumpOrbShot", _firePointRoot="FirePoints", _firePoint1="FirePoints/One",
             _firePoint2="FirePoints/Two"),
        move("LandingAttack", "OrbLandingAttack"),
        dash("dash"),
    ]),
    # Fighter: two jabs an animation, each with its own reach; the plunge strikes both sides.
    ("Fighter", [
        move("BasicAttack", "FighterBasicAttack", **basic(
            4, 2, _attackSounds=["fist-%d" % (i % 4 + 1) for i in range(8)],
            _hitOriginOffset=[0, 0.9, 0],
            _ranges=[[0.2, 1.2], [0.2, 1.2], [0.2, 1.3], [0.2, 1.3], [0.2, 1.4], [0.2, 1.4], [0.2, 1.6], [0.2, 1.8]])),
        move("JumpAttack", "FighterJumpAttack", _damageDealer=dealer("MELEE"), _changeDirForceMulX=1,
             _tagger=["JumpAttack"]),
        move("LandingAttack", "FighterLandingAttack", _attackSound="fist-slam", _range=2.4,
             _damageDealer=dealer("AOE"), _chargePointGain=5, landingTimer=0.3),
        dash("dash"),
    ]),
]


# ---------------------------------------------------------------------------------------------
# The hero's named moves (game/battle/moves), at the paths the skill rows name:
# Skills/<weapon>/Active0..Active5. The animation is the weapon's "skill-<n>"; a weapon with fewer
# moves than rows repeats one with other values.
# ---------------------------------------------------------------------------------------------
def shake(strength, duration):
    return OrderedDict([("name", "move"), ("strength", [strength, strength]), ("duration", duration), ("vibrato", 12)])


def named(name, state, children=None, **fields):
    t = OrderedDict([("name", name), ("components", [component(state, SkillId=0, DisableCooldown=False, _cooldown=6,
                                                                **fields)])])
    if children:
        t["children"] = children
    return name, t


def status_effect(name, status_name, chance):
    """A child carrying a StatusDamageEffect whose status is an inactive copy of a status template
    below it (the effect names its status by its path in the move's template)."""
    components = copy.deepcopy(dict(STATUSES)[status_name]["components"])
    path = "%s/%s" % (name, status_name)
    components[0]["fields"]["_placement"] = path  # paths inside a template start at its root
    held = OrderedDict([("name", status_name), ("active", False), ("components", components)])
    effect = component("StatusDamageEffect", _chance=chance, _statusPrefab=path)
    return OrderedDict([("name", name), ("components", [effect]), ("children", [held])])


SKILLS = [
    ("GreatSword", [
        named("Active0", "GroundSlam", _animation="skill-1", _screamSound="sword-shout", _attackSound="sword-slam",
              _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("AOE"), _chargePointGain=6, _range=2,
              _buffStatus="statuses/SlamArmor"),
        named("Active1", "RollingSmash", _animation="skill-2", _screamSound="sword-shout", _attackSound="sword-roll",
              _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("MELEE"), _screamLandingSound="sword-shout",
              _landingSound="sword-slam", _chargeGainPercentage=4, _radius=1.8, _healingPercentagePerCrit=0.02),
        named("Active2", "Multistrike", _animation="skill-3", _sound="sword-swing-1", _shakePreset=shake(0.2, 0.3),
              _damageDealer=dealer("MELEE"), _chargeGainPercentage=2, _range=2, _numberOfAttackEvent=8,
              _statusDamageEffect="Bleed", children=[status_effect("Bleed", "Bleeding", 0.6)]),
        named("Active3", "LeapSlam", _animation="skill-4", _screamSound="sword-shout", _attackSound="sword-heavy",
              _shakePreset=shake(0.4, 0.5), _damageDealer=dealer("AOE"), _chargePointGain=6, _radius=1, _range=2.4),
        named("Active4", "SkySlash", _animation="skill-5", _screamSound="sword-shout", _attackSound="sword-heavy",
              _damageDealer=dealer("MELEE"), _chargePointGain=5, _areaSize=[4, 3]),
        named("Active5", "ChargedBlow", _releaseAnimation="skill-6", _attackSound="sword-heavy",
              _screamSounds=["sword-shout", "sword-charge", "sword-charge"], _holdAnimations=["skill-hold"] * 3,
              _shakePreset=shake(0.4, 0.5), _damageDealer=dealer("MELEE"), _chargePointGain=8, _numberOfCharges=3,
              _perChargeDuration=0.6, _range=2.4, _radius=1.2, _buffs=[0, 0.5, 1.2],
              _criticalChanceModifier=OrderedDict([("_value", 0.2), ("_type", "Flat")])),
    ]),
    ("Hammer", [
        named("Active0", "Sunder", _animation="skill-1", _screamSound="hammer-shout", _earthquakeSound="hammer-slam",
              _roarSound="hammer-roar", _shakePreset=shake(0.4, 0.5), _chargePointGain=4, _earthquakeRadius=1.4,
              _earthquakeRange=1.6, _roarRadius=2.6, _hurtStatus="statuses/Hurt",
              _roarDamageDealer=dealer("AOE"), _earthquakeDamageDealer=dealer("AOE")),
        named("Active1", "BladeVortex", _animation="skill-2", _screamSound="hammer-shout", _attackSound="hammer-spin",
              _shakePreset=shake(0.2, 0.3), _damageDealer=dealer("AOE"), _chargePointGain=2, _duration=3,
              _damagePeriod=0.4, _radius=1.8, _damageTakenReduction=0.3),
        named("Active2", "Provoke", _animation="skill-3", _screamPullSound="hammer-roar",
              _screamExplodeSound="hammer-shout", _explodeSound="hammer-slam", _shakePreset=shake(0.4, 0.5),
              _damageDealer=dealer("AOE"), _chargePointGain=5, _radius=2.4, _range=6, _pullStatus="statuses/ProvokePull"),
        named("Active3", "BlitzAttack", _animation="skill-4", _attackSound="hammer-heavy", _dashSound="dash",
              _damageDealer=dealer("MELEE"), _chargePointGain=5, _areaSize=[3, 2], _knockdown="statuses/Knockdown"),
        named("Active4", "GroundSlam", _animation="skill-5", _screamSound="hammer-shout", _attackSound="hammer-slam",
              _shakePreset=shake(0.5, 0.5), _damageDealer=dealer("AOE"), _chargePointGain=7, _range=2.6,
              _buffStatus="statuses/SlamArmor"),
        named("Active5", "LeapSlam", _animation="skill-6", _screamSound="hammer-shout", _attackSound="hammer-heavy",
              _shakePreset=shake(0.5, 0.6), _damageDealer=dealer("AOE"), _chargePointGain=7, _radius=1.3, _range=2.8),
    ]),
    # Fighter: each strike costs 5 % of the hero's maximum health; the rage costs it over time.
    ("Fighter", [
        named("Active0", "FighterSlam", _animation="skill-1", _screamSound="fist-shout", _attackSound="fist-slam",
              _shakePreset=shake(0.4, 0.5), _damageDealer=dealer("AOE"), _chargePointGain=6, _range=2,
              HealthCostPercentage=0.05),
        named("Active1", "FuryKick", _animation="skill-2", _sound="fist-kick", _shakePreset=shake(0.2, 0.3),
              _damageDealer=dealer("MELEE"), _chargeGainPercentage=3, offsetX=1, radius=1, _numberOfAttackEvent=4,
              _statusDamageEffect="Knock", children=[status_effect("Knock", "Knockback", 1)], HealthCostPercentage=0.05),
        named("Active2", "FistOfFury", _animation="skill-3", screamSound="fist-shout", _shakePreset=shake(0.2, 0.3),
              _damageDealer=dealer("MELEE"), _chargeGainPercentage=3,
              attacks=[OrderedDict([("_attackSound", "SFX_Fighter_Normal Attack Free hit"), ("_range", r)])
                       for r in (1.2, 1.6, 2.2)],
              _statusDamageEffect="Stun", children=[status_effect("Stun", "Stun", 0.5)], HealthCostPercentage=0.05),
        named("Active3", "FighterAirWavePunch", _animation="skill-4", _screamSound="fist-shout",
              _attackSound="fist-wave", _damageDealer=dealer("RANGE"), _chargePointGain=5, attackRange=[0.5, 5],
              HealthCostPercentage=0.05),
        named("Active4", "FighterRage", _animation="skill-5", _screamSound="SFX_Fighter_War Cry Voice",
              _voiceSound="fist-shout", _shakePreset=shake(0.3, 0.5), damageOverTime=dealer("OVERTIME"),
              atkSpeedBuff=OrderedDict([("_value", 0.15), ("_type", "PercentAdd")]),
              atkDamageBuff=OrderedDict([("_value", 0.1), ("_type", "PercentAdd")]),
              hpLostPerSecond=0.01, stopHpLostAtPercent=0.1, buffTime=8, healthTick=1),
        named("Active5", "FuryKick", _animation="skill-6", _sound="fist-kick", _shakePreset=shake(0.3, 0.4),
              _damageDealer=dealer("MELEE"), _chargeGainPercentage=5, offsetX=1.2, radius=1.4, _numberOfAttackEvent=1,
              _statusDamageEffect="Down", children=[status_effect("Down", "Knockdown", 1)], HealthCostPercentage=0.05),
    ]),
]


def move_templates():
    out = []
    for weapon, templates in MOVES:
        for name, template in templates:
            out.append(("%s/%s" % (weapon, name), template))
    return out


# The weapon effect each mastery row names ("Effects/<weapon>"): the weapon-effect skeleton the hero's
# graphic plays over its body, spawned once when the hero is made.
def weapon_effect_templates():
    return [(weapon, OrderedDict([("name", weapon), ("components", [
        component("SkeletonAnimation", skeletonDataAsset="hero/effect/" + weapon)])]))
        for weapon, _ in MOVES]


def skill_templates():
    return [("%s/%s" % (weapon, name), template) for weapon, templates in SKILLS for name, template in templates] + PERKS


KINDS = OrderedDict([
    ("statuses", STATUSES),
    ("projectiles", PROJECTILES),
    ("Moves", move_templates()),
    ("Effects", weapon_effect_templates()),
    ("Skills", skill_templates()),
])
for _kind, _more in __import__("templates_advmap").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
KINDS.update(__import__("templates_minds").KINDS)  # the monsters' bodies and minds
for _kind, _more in templates_chains.TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_addons").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_present").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_remote").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _name, _template in templates_ultimates.TEMPLATES: KINDS.setdefault(_kind, []).append((_name, _template))  # noqa: E701
for _kind, _more in __import__("templates_rigsteps").KINDS.items(): KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_monsterskills").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_events").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_stage").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_tutorial").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_tower").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_menu").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_menu2").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_menuscene").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_arena").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_missions").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_raid").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_allies").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_xmas").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_vip").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_chests").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_levelup").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_adfree").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_offerpopups").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701
for _kind, _more in __import__("templates_cloudsave").TEMPLATES: KINDS[_kind] = list(KINDS.get(_kind, [])) + _more  # noqa: E701


def outputs():
    """Every file the generator writes, by its path below data/templates/, with its text."""
    files = OrderedDict()
    for kind, templates in KINDS.items():
        for name, template in templates:
            path = "%s/%s.json" % (kind, name)
            assert path not in files, path
            files[path] = json.dumps(template, indent=2) + "\n"
    files.update(__import__("templates_scenes").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_events").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_advmap").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_pets").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_stage").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_tower").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_raid").files(lambda t: json.dumps(t, indent=2) + "\n"))
    files.update(__import__("templates_upgrades").files(lambda t: json.dumps(t, indent=2) + "\n"))
    return files


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        # A hand edit of a generated file would be lost at the next run.
        return generated_files.check(files, OUT, "data/templates", "tools/gen_templates.py", HAND_WRITTEN)
    generated_files.write(files, OUT)
    print("wrote %d templates" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
