"""Monster skills for tools/gen_templates.py and the monsters that carry them: a war cry that
hastens the allies around, an aura that hardens its own side and bleeds the other, and thorns that
send a share of each physical hit back; a shaman goblin with the cry and the aura, a thorny goblin,
a goblin that lassoes a hero and drags it about, a goblin that counts down and blows up, and a
two-faced chief that swaps its slams at 60 % and 30 % health. TEMPLATES lists (kind, [(name, template)])."""

import copy
from collections import OrderedDict

from templates_chains import _node
from templates_minds import _component, _monster


def _skill(name, type_name, **fields):
    return name, OrderedDict([
        ("name", name),
        ("components", [OrderedDict([("type", type_name), ("fields", OrderedDict(fields))])]),
    ])


SKILLS = [
    # On the cry's "buff" event every ally within 4 (the caster too) runs faster for a while.
    _skill("WarCryBuff", "Buff", _priority=4, _cooldown=12, _castingAnimation="cast", _eventName="buff",
           _targetEnemy=False, _radius=4, _statuses=["statuses/RetreatHaste"]),
    # Allies inside 3 are armoured and enemies bleed while they stay; leaving takes it back.
    _skill("GuardAura", "Aura", _isPassive=True, _radius=3, _allyStatuses=["statuses/SlamArmor"],
           _enemyStatuses=["statuses/Bleeding"]),
    # A third of every physical hit's damage value goes back to the attacker.
    _skill("ThornsReflect", "ReflectDamage", _isPassive=True, _reflectPercentage=0.33, _reflectDamageType="PHYSICAL",
           _damageDealer=OrderedDict([("Type", "PHYSICAL")])),
]

_GOBLIN_ANIMATIONS = ["idle", "run", "hit", "die", "hit-on-air", "X1", "X2", "X3", "knockDown", "up", "knock-back",
                      "knock-down-1", "knock-down-2", "bound", "stun", "kk", "attack", "cast", "jump", "idle-1"]


def _with_id(entry, skill_id):
    """A built-in skill above as a monster's child with its id."""
    name, template = entry
    child = copy.deepcopy(template)
    child["components"][0]["fields"]["_id"] = skill_id
    return child


def _goblin(name, children, extra_states=()):
    monster = _monster(name, "monsters/m0_goblin", "brains/Melee.json", speed=2.0, attack_range=1.5,
                       attack_cooldown=1.2, hit_range=1.0, hit_radius=0.6, extra_states=list(extra_states))
    monster["children"] = monster["children"] + children
    return name, monster


def _strike(name, skill_id, cooldown, hit_range, hit_radius, ignored=False):
    fields = OrderedDict([("_id", skill_id), ("_cooldown", cooldown), ("_castingRange", hit_range + 0.5)])
    if ignored:
        fields["_ignore"] = True
    return _node(name, [
        OrderedDict([("type", "MultiTaskSkill"), ("fields", fields)]),
        _component("TaskRunner"),
        _component("SkillDamageDealer"),
    ], children=[_node("Strike", [_component("MeleeTask", _animations=["attack"], _hitRange=hit_range,
                                             _hitRadius=hit_radius, _damageDealer=name)])])


# Thrown from the "attack" event of the cast: the loop flies 0.6 s from the hand to the hero; a
# catch drags it for 3 s while the goblin, 50 % stronger, dashes about; a miss reels back.
LASSO = _node("Lasso", [
    _component("LassoSkill", _id=0, _cooldown=9.0, _castingRange=6.0, _castingAnimation="cast", _priority=3,
               _handBoneName="arm", _rootTrans="Graphic", _firePoint="Lasso/FirePoint", _lineRenderer="Lasso/Rope",
               _bulletLasso="Lasso/Loop", _successLasso="Lasso/Caught", _lassoDuration=3.0, _throwingDuration=0.6,
               _tweeningType="OutQuad", _pullingBackSpeed=12.0, _maxDistance=2.5, _allowTargetOffset=0.8,
               _eventThrowName="attack", _pullBackAnimationName="idle", _restDuration=0.5,
               _modData=OrderedDict([("_attributeName", "Damage"),
                                     ("_modifier", OrderedDict([("_value", 0.5), ("_type", "PercentAdd")]))])),
], children=[
    _node("FirePoint", [], position=[0.4, 0.9]),
    _node("Rope", [OrderedDict([("type", "LineRenderer"),
                                ("fields", OrderedDict([("sortingOrder", 10), ("width", 0.05)]))])]),
    _node("Loop", [], active=False),
    _node("Caught", [], active=False),
])

# Next to a hero it counts 3 s down over its head, then blows up around it for its damage.
COUNTDOWN = _node("Countdown", [
    _component("CountdownExplode", _id=0, _cooldown=0.0, _castingRange=1.2, _priority=5, _duration=3.0,
               _countdownText="Countdown/Label", _radius=2.0, _damageDealer=OrderedDict([("Type", "PHYSICAL")])),
], children=[_node("Label", [_component("Text", fontSize=48)], position=[0, 1.6], active=False)])

# Face one slams; at 60 % health it turns angry (idle stance, the wider slam), at 30 % back.
FACES = _node("FaceSwap", [
    _component("FaceSwap", _id=2, _cooldown=1.0, _swapAnimation="cast", _set1="default", _set2="angry",
               _skillSet1=["Slam"], _skillSet2=["WideSlam"], _healthThresholds=[0.6, 0.3]),
    _component("CastOnHealthThreshold", _percentage=0.61, _limitUse=1),
], children=[_node("Second", [_component("CastOnHealthThreshold", _percentage=0.31, _limitUse=1, _skill="FaceSwap")])])


def _two_faced_chief():
    name, monster = _goblin("TwoFacedChief", [
        _strike("Slam", 0, 3.0, 1.2, 0.8),
        _strike("WideSlam", 1, 2.0, 1.8, 1.2, ignored=True),
        FACES,
    ])
    sets = [OrderedDict([("keyword", "default"), ("swaps", [[a, a] for a in _GOBLIN_ANIMATIONS])]),
            OrderedDict([("keyword", "angry"),
                         ("swaps", [[a, "idle-1" if a == "idle" else a] for a in _GOBLIN_ANIMATIONS])])]
    monster["components"] = [OrderedDict([("type", "SpineAnimationEngine"), ("fields", OrderedDict([("animationSets", sets)]))])
                             if c["type"] == "SpineAnimationEngine" else c for c in monster["components"]]
    return name, monster


MONSTERS = [
    _goblin("ShamanGoblin", [_with_id(SKILLS[0], 0), _with_id(SKILLS[1], 1)]),
    _goblin("ThornGoblin", [_with_id(SKILLS[2], 0)]),
    # The lasso holds the goblin in its cast state while it throws and drags.
    _goblin("LassoGoblin", [LASSO], extra_states=[_component("ActorCastSkillState")]),
    _goblin("TickingGoblin", [COUNTDOWN]),
    _two_faced_chief(),
]

TEMPLATES = [("skills", SKILLS), ("monsters", MONSTERS)]
