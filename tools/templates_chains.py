"""Monster attack chains for tools/gen_templates.py: skills whose steps run as a chain (a chaser that
closes in and strikes, a shooter with aim points, a ranged combo, a boss's three attacks) and the
projectiles they fire. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_minds import _component


def _node(name, components, children=None, position=None, active=True):
    n = OrderedDict([("name", name)])
    if position:
        n["position"] = position
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def _chain(name, steps, priority=5, cooldown=3, casting_range=1.5):
    """A multi-task skill: its runner runs the steps (its children) in order."""
    return name, OrderedDict([
        ("name", name),
        ("components", [_component("MultiTaskSkill", _priority=priority, _cooldown=cooldown, _castingRange=casting_range),
                        _component("TaskRunner")]),
        ("children", steps),
    ])


def _projectile(name, speed, radius, max_distance):
    return name, OrderedDict([
        ("name", name),
        ("layer", 10),
        ("components", [
            _component("Bullet2D", _maxDistance=max_distance, _targetNumber=1, _dealDamageOnContact=True),
            _component("MoveStraightForward", _speed=speed),
            _component("Bullet2DPooling"),
            _component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
            _component("CircleCollider2D", isTrigger=True, radius=radius),
        ]),
    ])


PROJECTILES = [
    _projectile("MonsterBolt", speed=8, radius=0.2, max_distance=9),
    # A rock lands where it is laid and hurts there for a moment.
    _projectile("FallRock", speed=1, radius=0.6, max_distance=0.3),
]

SKILLS = [
    # Runs to within reach (giving up after 3 s), strikes on "attack", rests half a second.
    _chain("MeleeChaser", [
        _node("Run", [_component("RunningToTargetTask", _range=1, _timeOut=3)]),
        _node("Strike", [_component("MeleeTask", _animations=["attack"], _hitRange=1.2, _hitRadius=0.4)]),
        _node("Rest", [_component("WaitSkillTask", _duration=0.5)]),
    ], casting_range=6),
    # Three bolts on "attack" of its cast, each homing on its aim point ahead of the muzzle.
    _chain("Shooter", [
        _node("Shot", [_component("RangeTask", _animation="cast", _eventName="attack",
                                  _bulletTemplate="projectiles/MonsterBolt", _firePoint="Shot/Muzzle",
                                  _aimTrans="Shot/Aim", _noiseAngle=OrderedDict([("x", -5), ("y", 5)]),
                                  _poolingBullet=True, _preAllocation=6)],
              children=[_node("Muzzle", [], position=[0.5, 1]),
                        _node("Aim", [], children=[_node("High", [], position=[6, 2]), _node("Level", [], position=[6, 1]),
                                                   _node("Low", [], position=[6, 0])])]),
    ], casting_range=8),
    # Two shots of three stacked bolts, the combo moving on at "chuyen".
    _chain("RangedCombo", [
        _node("Combo", [_component("RangeComboTask", _animations=["attack", "cast"], _bulletNumber=3,
                                   _bulletTemplate="projectiles/MonsterBolt", _firePoint="Combo/Muzzle")],
              children=[_node("Muzzle", [], position=[0.5, 1.2])]),
    ], casting_range=7),
    # The boss: rocks on the target and two random spots, a hand sweep toward the target's side,
    # then a tentacle under the target.
    _chain("BossChain", [
        _node("Rocks", [_component("GoblinFallRock", skillAnimation="attack2", bulletTemplate="projectiles/FallRock",
                                   extraRandomFallRock=2, randomFallRange=OrderedDict([("x", -5), ("y", 5)]),
                                   minimumDistanceBetweenFall=1.5, cameraShakePreset=0)]),
        _node("Sweep", [_component("GoblinHandSweep", cameraShakePreset=0, _hitRadius=0.8),
                        _component("BoxCollider2D", isTrigger=True, size=[1.2, 0.6])], position=[1.5, 0.3]),
        _node("Whip", [_component("TentacleWhip", _animation="attack", _shakePreset=0, _bulletSkeleton="Whip/Tentacle",
                                  _bulletTransform="Whip/Tentacle", _damageAreaSize=OrderedDict([("x", 1.2), ("y", 2.5)]),
                                  _delayTentacleUp=0.5)],
              children=[_node("Tentacle", [_component("SkeletonAnimation", skeletonDataAsset="props/tentacle")], active=False)]),
    ], priority=2, cooldown=8, casting_range=20),
]

TEMPLATES = [("projectiles", PROJECTILES), ("skills", SKILLS)]
