"""Summoner content for tools/gen_templates.py: a boss that summons two minion kinds, pulls,
leaps at its target and blinks away, with the minions it calls.

KINDS maps a folder below data/templates/ to its (name, template) pairs, as the generator's own
table does; gen_templates.py merges it in.
"""

from collections import OrderedDict

from templates_minds import _component as component


def graphic(skeleton):
    return OrderedDict([("name", "Graphic"),
                        ("components", [component("SkeletonAnimation", skeletonDataAsset=skeleton)])])


def body(name, skeleton, speed, tag, extra=(), children=()):
    """A monster body: its engines, a kinematic box, the idle state it starts in, its skeleton."""
    components = [
        component("SpineAnimationEngine"),
        component("SimpleMovementEngine", _speed=speed),
        component("Health"),
        component("DamageCalculator"),
        component("StatusEngine"),
        component("TargetFinder"),
        component("SkillEngine"),
        component("Rigidbody2D", bodyType="Kinematic"),
        component("BoxCollider2D"),
        component("ActorIdleState"),
    ] + list(extra) + [component("NpcActor", _startingState="ActorIdleState")]
    return name, OrderedDict([("name", name), ("tag", tag), ("components", components),
                              ("children", [graphic(skeleton)] + list(children))])


def chain(name, skill_id, cooldown, steps, points=()):
    """A multi-task skill: its steps in order, then the points they aim at."""
    return name, OrderedDict([
        ("name", name),
        ("components", [component("MultiTaskSkill", _id=skill_id, _cooldown=cooldown), component("TaskRunner")]),
        ("children", list(steps) + list(points)),
    ])


def step(name, type_name, **fields):
    return OrderedDict([("name", name), ("components", [component(type_name, **fields)])])


def point(name, position):
    return OrderedDict([("name", name), ("position", position)])


def minion(key, amount):
    return OrderedDict([("_template", key), ("_amount", amount), ("_attributeSetter", "Setter")])


# The minions: a quick imp and a slow bat-wolf, both taking half their master's stats.
MINIONS = [
    body("Imp", "monsters/m0_goblin", 2.5, "Monster", extra=[component("Minion")]),
    body("Wolf", "monsters/m0_wolf", 3.5, "Monster", extra=[component("Minion")]),
]

# The summoner's skills: two imps and a wolf on each "summon" of its animation (twice a cast),
# its minions dying with it; a pull of everyone in front of it on "hut"; a leap onto its target;
# a blink to a random place of its bound, hidden on the way.
SUMMONER_SKILLS = [
    ("SummonPack", OrderedDict([
        ("name", "SummonPack"),
        ("components", [component(
            "Summon", _id=0, _cooldown=12, _castingAnimation="summon", _eventName="summon",
            _monsterTemplates=[minion("monsters/Summoner/Imp", 2), minion("monsters/Summoner/Wolf", 1)],
            _limitMinionNumber=6, _killMinionOnCasterDie=True, _localBound=[-2, 2, 0, 0])]),
        ("children", [OrderedDict([("name", "Setter"),
                                   ("components", [component("MinionAttributePercentage", _globalPercentage=0.5)])])]),
    ])),
    chain("PullIn", 1, 8, [
        step("Pull", "PullTask", _animation="pull", _eventName="hut", _pullPoint="PullPoint",
             _pullSpeed=6, _radius=6, _angleMin=0, _angleMax=90),
    ], points=[point("PullPoint", [1, 0])]),
    chain("LeapAt", 2, 6, [
        step("Leap", "JumpingToTarget", _duration=0.6, _height=2),
    ]),
    chain("Blink", 6, 10, [
        step("Hide", "SetInvisible", _active=True, _duration=0.2, _opacity=0),
        step("Teleport", "ActorRandomTeleportTask"),
        step("Show", "SetInvisible", _active=False, _duration=0.2, _opacity=1),
        step("Free", "SetLockMovement", _lock=False),
    ]),
]


def summoner():
    skills = [OrderedDict([("template", "skills/Summoner/%s" % name), ("name", name)]) for name, _ in SUMMONER_SKILLS]
    return body("Boss", "monsters/m0_boss", 2.0, "Boss", children=skills)


KINDS = OrderedDict([
    ("monsters/Summoner", MINIONS + [summoner()]),
    ("skills/Summoner", SUMMONER_SKILLS),
])
