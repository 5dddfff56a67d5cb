"""The built-in monsters' bodies with their minds: a melee and a ranged monster on the first
generation's skeletons, each an NpcActor with its engines, its AI states, the basic attack (-1) and
the two dashes (6 for pursuit, 7 for the dodge) as children, and the brain it reads from
data/brains/. They walk on the stage grid (a path finder), so a wall in the way holds them. gen_templates.py adds KINDS to its own."""

from collections import OrderedDict

# The stage obstacles' physics layer (12): the walkers ray-cast it to find the obstacle ahead.
OBSTACLE_MASK = 1 << 12


def _component(type_name, **fields):
    c = OrderedDict([("type", type_name)])
    if fields:
        c["fields"] = OrderedDict(fields)
    return c


def _skill(name, skill_class, skill_id, cooldown, **fields):
    return OrderedDict([("name", name), ("components", [_component(skill_class, _id=skill_id, _cooldown=cooldown, **fields)])])


def _attack(casting_range, cooldown, hit_range, hit_radius):
    """The basic attack (-1): one step sweeping in front of the monster at the "attack" event of its
    "attack" animation, through the skill's own dealer."""
    return OrderedDict([
        ("name", "Attack"),
        ("components", [
            _component("MultiTaskSkill", _id=-1, _cooldown=cooldown, _castingRange=casting_range),
            _component("TaskRunner"),
            _component("SkillDamageDealer"),
        ]),
        ("children", [OrderedDict([("name", "Strike"), ("components", [
            _component("MeleeTask", _animations=["attack"], _hitRange=hit_range, _hitRadius=hit_radius,
                       _damageDealer="Attack"),
        ])])]),
    ])


def _monster(name, skeleton, brain, speed, attack_range, attack_cooldown, hit_range, hit_radius, extra_states):
    states = [
        _component("ActorIdleState"),
        _component("ActorPursuitState"),
        _component("ActorDodgeState"),
        _component("ActorEngageBattleState", _nextState="ActorIdleState"),
    ] + extra_states + [
        _component("ActorFallState"),
        _component("DeathState", _despawnOnDeath=True),
    ]
    return OrderedDict([
        ("name", name),
        ("tag", "Monster"),
        ("components", [
            _component("SpineAnimationEngine"),
            _component("PathFinder", _speed=speed, _obstacleMask=OBSTACLE_MASK, _usingUnstuck=False),
            _component("Health"),
            _component("DamageCalculator"),
            _component("StatusEngine"),
            _component("TargetFinder"),
            _component("ClosestTargetQuery"),
            _component("SkillEngine"),
            _component("Rigidbody2D", bodyType="Kinematic", gravityScale=1),
            _component("BoxCollider2D", size=[0.8, 1.2]),
        ] + states + [
            _component("StateMachineInput", _brain=brain),
            _component("NpcActor", _startingState="ActorIdleState", _width=0.8, _height=1.2,
                       _graphicTrans="Graphic", _rigidBody="", _collider=""),
        ]),
        ("children", [
            OrderedDict([("name", "Graphic"), ("components", [_component("SkeletonAnimation", skeletonDataAsset=skeleton)])]),
            _attack(attack_range, attack_cooldown, hit_range, hit_radius),
            _skill("PursuitDash", "Dash", 6, 2.0, Distance=2.0, _interruptible=False),
            _skill("DodgeDash", "Dash", 7, 3.0, Distance=2.5, _interruptible=False),
        ]),
    ])


MONSTERS = [
    # Closes in by dashes past about 2.45 units and strikes in reach; flees the heroes' danger areas.
    ("MeleeGoblin", _monster("MeleeGoblin", "monsters/m0_goblin", "brains/Melee.json", speed=2.0,
                             attack_range=1.5, attack_cooldown=1.2, hit_range=1.0, hit_radius=0.6, extra_states=[])),
    # Keeps 3 units from the nearest hero and shoots from afar (its shot sweeps 5 units ahead until
    # the monster bullet steps take over); flees the heroes' danger areas.
    ("RangedArcher", _monster("RangedArcher", "monsters/m0_archer", "brains/Ranged.json", speed=1.6,
                              attack_range=6.0, attack_cooldown=1.5, hit_range=5.0, hit_radius=0.4,
                              extra_states=[_component("ActorKeepDistanceState")])),
]

KINDS = OrderedDict([("monsters", MONSTERS)])
