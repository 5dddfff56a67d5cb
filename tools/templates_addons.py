"""Monsters whose skills react to the battle, for tools/gen_templates.py: a goblin that roars on a
timer, one that strikes back every third hit it takes, one whose strike turns into a frenzy while
it bleeds, one that leaves a bomb where it dies, an armoured one (a passive attribute), a chief
that switches to its enraged slam at half health, and a bruiser whose every fourth swing is a heavy
blow; with the bomb effect they leave.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_chains import _node
from templates_minds import _component, _monster


def _strike(name, skill_id, cooldown, hit_range, hit_radius, addons=(), path=None, **skill_fields):
    """A one-step melee chain at "attack" through its own dealer (at `path` from the monster's root,
    its name by default), with add-ons on its object."""
    return _node(name, [
        _component("MultiTaskSkill", _id=skill_id, _cooldown=cooldown, _castingRange=hit_range + 0.5, **skill_fields),
        _component("TaskRunner"),
        _component("SkillDamageDealer"),
    ] + list(addons), children=[
        _node("Strike", [_component("MeleeTask", _animations=["attack"], _hitRange=hit_range, _hitRadius=hit_radius,
                                    _damageDealer=path or name)]),
    ])


def _roar(name, skill_id, cooldown, addons=()):
    """A cry that only plays its animation for a moment (the add-ons or statuses do the work)."""
    return _node(name, [
        _component("MultiTaskSkill", _id=skill_id, _cooldown=cooldown, _castingAnimation="cast"),
        _component("TaskRunner"),
    ] + list(addons), children=[_node("Wait", [_component("WaitSkillTask", _duration=0.6)])])


def _call(target, component, method):
    """One call of an authored event: `method` of the `component` on the object at `target`."""
    return OrderedDict([("target", target), ("component", component), ("method", method)])


def _heavy_blow(name, skill_id, counted, count):
    """Takes the counted skill's slot on every `count`-th request for it and hands it back when it
    ends (its exit calls the counter's reswap). It braces, slowed, for a moment, lets go of the
    slow and strikes wide; a stopped blow lets go of the slow too."""
    brace = name + "/Brace"
    return _node(name, [
        _component("MultiTaskSkill", _id=skill_id, _cooldown=0.5, _castingRange=1.8, _autoCast=True,
                   _onExit=[_call(name, "CastOnCountingAttack", "ReswapSkill")],
                   _onInterrupt=[_call(brace, "SetBuffSpeed", "RemoveBuff")]),
        _component("TaskRunner"),
        _component("SkillDamageDealer"),
        _component("CastOnCountingAttack", _countedSkill=counted, countAttack=count),
    ], children=[
        _node("Brace", [_component("SetBuffSpeed", _mod=OrderedDict([("_value", -0.5), ("_type", "PercentAdd")]))]),
        _node("WindUp", [_component("WaitSkillTask", _duration=0.4)]),
        _node("Release", [_component("InvokeEvent", _event=[_call(brace, "SetBuffSpeed", "RemoveBuff")])]),
        _node("Strike", [_component("MeleeTask", _animations=["attack"], _hitRange=1.6, _hitRadius=1.0,
                                    _damageDealer=name)]),
    ])


def _goblin(name, children, engine="SkillEngine"):
    monster = _monster(name, "monsters/m0_goblin", "brains/Melee.json", speed=2.0, attack_range=1.5,
                       attack_cooldown=1.2, hit_range=1.0, hit_radius=0.6, extra_states=[])
    monster["name"] = name
    if engine != "SkillEngine":
        monster["components"] = [_component(engine) if c["type"] == "SkillEngine" else c for c in monster["components"]]
    monster["children"] = monster["children"] + children
    return name, monster


EFFECTS = [
    # Blows up 1.5 s after its goblin fell, or at once when anyone else dies first.
    ("GoblinBomb", _node("GoblinBomb", [
        _component("SecondaryEffect", _radius=2.0, _targetNumber=5, _delay=1.5),
        _component("SkillDamageDealer"),
    ])),
]

MONSTERS = [
    # Roars every time its cooldown allows, 2 s after it appears; the AI never picks the roar.
    _goblin("RoaringGoblin", [_roar("Roar", 0, 6.0, [_component("AutoCast", _startingDelay=2.0, _numberOfUse=0)])]),
    # Every third hit it takes is answered with a wide counter-strike.
    _goblin("CounterGoblin", [_strike("Counter", 0, 2.0, 1.4, 0.9, [
        _component("CastOnHit", _hitNumberPeriod=3, _chance=1.0, _skill="Counter")])]),
    # While it bleeds, asking for its basic attack gives its frenzied double-reach strike instead.
    _goblin("FrenzyGoblin", [_strike("Frenzy", 0, 0.6, 2.0, 0.8, [
        _component("CastOnStatus", _statusType="Bleeding", _originalSkill="Attack", _useOriginalCooldown=True)])]),
    # Leaves a bomb where it dies.
    _goblin("BomberGoblin", [_node("DeathBomb", [_component("CastOnDeath", _effectTemplates=["effects/GoblinBomb"])])]),
    # Thick hide: +20 armour and +25 % health for as long as it lives.
    _goblin("ArmoredGoblin", [_node("Hide", [_component("PassiveAttribute", _id=3, _mods=[
        OrderedDict([("_attributeName", "Armor"), ("_modifier", OrderedDict([("_value", 20), ("_type", "Flat")]))]),
        OrderedDict([("_attributeName", "Hp"), ("_modifier", OrderedDict([("_value", 0.25), ("_type", "PercentAdd")]))]),
    ])])]),
    # The chief slams; at half health it roars (interrupting what it did) and its slam becomes the
    # enraged form for the rest of the fight.
    _goblin("GoblinChief", [
        _node("Slams", [_component("SkillVariation", _skills=["Slams/Slam", "Slams/EnragedSlam"], _currentVariation=0)],
              children=[_strike("Slam", 0, 4.0, 1.2, 0.8, path="Slams/Slam"),
                        _strike("EnragedSlam", 0, 2.5, 1.8, 1.2, path="Slams/EnragedSlam")]),
        _roar("Enrage", 1, 0.0, [
            _component("CastOnHealthThreshold", _percentage=0.5, _onCasting=[
                OrderedDict([("target", "Enrage"), ("component", "SkillVariationSwitch"), ("method", "Switch")])]),
            _component("SkillVariationSwitch", _skillId=0, _variationId=1),
        ]),
    ], engine="VariationSkillEngine"),
    # Every fourth request for its basic attack is answered with a heavy blow instead.
    _goblin("BruiserGoblin", [_heavy_blow("HeavyBlow", 5, "Attack", 3)]),
]

TEMPLATES = [("effects", EFFECTS), ("monsters", MONSTERS)]
