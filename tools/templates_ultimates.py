"""The bow's and the orb's named moves, every weapon's ultimate, and what they put on the field:
the orb's summoned attackers, the pinball's balls, the rain of arrows, the field, the backdrop and
the lightning bolt. tools/gen_templates.py writes them with the rest; TEMPLATES lists
(kind, name, template) in the order they are written.
"""

import copy
from collections import OrderedDict

from templates_minds import _component as component


def dealer(method):
    return OrderedDict([("Type", "PHYSICAL"), ("Method", method)])


def shake(strength, duration):
    return OrderedDict([("name", "move"), ("strength", [strength, strength]), ("duration", duration), ("vibrato", 12)])


def template(name, components, children=None, layer=None):
    t = OrderedDict([("name", name)])
    if layer is not None:
        t["layer"] = layer
    t["components"] = components
    if children:
        t["children"] = children
    return t


def named(name, state, cooldown=6, children=None, **fields):
    return template(name, [component(state, SkillId=0, DisableCooldown=False, _cooldown=cooldown, **fields)], children)


def muzzle(position):
    return OrderedDict([("name", "FirePoint"), ("position", position)])


BACKDROP = OrderedDict([("_foreGround", "effects/UltimateBackdrop"), ("_zoomInDuration", 0.6)])

# A knockdown carried by the earthquake's last blow: an inactive copy of the status below the
# effect, which names it by its path in the move's template.
KNOCKDOWN = OrderedDict([
    ("name", "Knockdown"), ("active", False),
    ("components", [
        component("Knockdown", _tagger=["CrowdControl", "Knockdown"], _permanent=False, _expirable=True, _duration=1.2,
                  _override=False, _maxLocalStack=0, _maxGlobalStack=1, _placement="LastHit/Knockdown",
                  _layingDuration=0.8),
        component("StatusAtCenter", _offset=[0, 0, 0]),
    ]),
])
LAST_HIT = OrderedDict([("name", "LastHit"),
                        ("components", [component("StatusDamageEffect", _chance=1, _statusPrefab="LastHit/Knockdown")]),
                        ("children", [KNOCKDOWN])])

# The ultimates, one per weapon, on each hero skeleton's "ultimate" (three "attack" events).
ULTIMATES = [
    ("GreatSword", named("Ultimate", "Bladefall", cooldown=30, _animation="ultimate", _screamSound="sword-shout",
                         _attackSound="sword-heavy", _shakePreset=shake(0.5, 0.6), _damageDealer=dealer("AOE"),
                         _areaSize=[5, 3.5], _effect="effects/UltimateBurst", **BACKDROP)),
    ("Hammer", named("Ultimate", "AbyssalCry", cooldown=30, _animation="ultimate", _screamSound="hammer-shout",
                     _hammerSound="hammer-slam", _roarSound="hammer-roar", _shakePreset=shake(0.5, 0.6),
                     _damageDealer=dealer("AOE"), _radius=3.5, **BACKDROP)),
    ("Orb", named("Ultimate", "FallingForEvil", cooldown=30, _summonPrefab="summons/OrbCreature",
                  _animation="ultimate", _screamSound="orb-shout", _attackSound="orb-cast", _shakePreset=shake(0.5, 0.6),
                  _damageDealer=dealer("AOE"), **BACKDROP)),
    ("Bow", named("Ultimate", "PhoenixDive", cooldown=30, children=[muzzle([1, 1])], _animation="ultimate",
                  _screamSound="bow-shout", _attackSound="bow-shot", _shakePreset=shake(0.4, 0.5),
                  _damageDealer=dealer("RANGE"), _chargePointGain=3, _bulletTemplate="projectiles/PhoenixArrow",
                  _firePoint="FirePoint", _boneName="firepoint", _hurtStatus="statuses/Hurt",
                  _effect="effects/UltimateBurst", **BACKDROP)),
    ("Fighter", named("Ultimate", "FighterEarthQuake", cooldown=30, children=[LAST_HIT], _animation="ultimate",
                      _screamSound="fist-shout", _attackSound="fist-slam", _shakePreset=shake(0.5, 0.6),
                      _damageDealer=dealer("AOE"), _areaSize=[6, 2], offsetX=-1, lastHitEffect="LastHit",
                      HealthCostPercentage=0.05, **BACKDROP)),
]

# The bow's six moves and the orb's: the bow's skill-2 sounds the rain, the orb's skill-4 summons
# the tower; the orb repeats its strike and its field with other values.
ACTIVES = [
    ("Bow", [
        named("Active0", "ArrowSpray", _animation="skill-1", _screamSound="bow-shout", _attackSound="bow-shot",
              _shakePreset=shake(0.2, 0.3), _damageDealer=dealer("RANGE"), _chargePointGain=4, _areaSize=[3, 2],
              _status="statuses/Hurt"),
        named("Active1", "RainOfArrows", _animation="skill-2", _screamSound="bow-shout", _attackSound="bow-rain",
              _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("AOE"), _arrowSound="bow-whistle",
              _repeatArrowSound=3, _delayRepeatArrowSound=0.2, _chargePointGain=3,
              _bulletAnimation="effects/ArrowRain", _areaSize=[4, 3]),
        named("Active2", "ExplosiveArrow", children=[muzzle([1, 1])], _animation="skill-3", _screamSound="bow-shout",
              _attackSound="bow-shot", _damageDealer=dealer("RANGE"), _chargePointGain=6,
              _bulletTemplate="projectiles/ExplosiveArrow", _firePoint="FirePoint", _boneName="firepoint"),
        named("Active3", "TacticalRetreat", children=[muzzle([1, 1])], _animation="skill-4", _screamSound="bow-shout",
              _attackSound="bow-shot", _shakePreset=shake(0.2, 0.3), _damageDealer=dealer("RANGE"), _chargePointGain=3,
              _bulletTemplate="projectiles/Arrow", _firePoint="FirePoint", _boneName="firepoint",
              _buffStatus="statuses/RetreatHaste"),
        named("Active4", "Pinball", children=[muzzle([1, 0.6])], _animation="skill-5", _screamSound="bow-shout",
              _attackSound="bow-shot", _shakePreset=shake(0.2, 0.3), _damageDealer=dealer("RANGE"), _chargePointGain=2,
              _allowSecondCastDuration=3, _firstBullet="projectiles/PinballBall", _secondBullet="projectiles/PinballBall2",
              _firePoint="FirePoint"),
        named("Active5", "Barrage", children=[muzzle([1, 1])], _animation="skill-6", _screamSound="bow-shout",
              _attackSound="bow-shot", _shakePreset=shake(0.2, 0.3), _damageDealer=dealer("RANGE"), _chargePointGain=2,
              _bulletTemplate="projectiles/Arrow", _firePoint="FirePoint", _boneName="firepoint",
              _angleNoiseRange=[-8, 8], _yNoiseRange=[-0.2, 0.2], _hurtStatus="statuses/Hurt"),
    ]),
    ("Orb", [
        named("Active0", "LazeBeam", _tower="summons/LightningTower", _explosion="effects/BeamExplosion",
              _animation="skill-4", _screamSound="orb-shout", _attackSound="orb-cast", _shakePreset=shake(0.3, 0.4),
              _damageDealer=dealer("AOE"), _chargePointGain=4),
        named("Active1", "Blizzard", _trident="summons/OrbTrident", _sound="orb-cast", _chargeGainPercentage=0,
              _animation="skill-1", _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("AOE")),
        named("Active2", "GravityAncession", _bullet="projectiles/GravityField", _sound="orb-cast",
              _chargeGainPercentage=5, _animation="skill-2", _range=3, _vulnerableStatus="statuses/GravityVulnerable",
              _shakePreset=shake(0.2, 0.3)),
        named("Active3", "DemonHand", _sound="orb-cast", _chargeGainPercentage=4, _animation="skill-3", _range=4,
              _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("MELEE")),
        named("Active4", "DemonHand", _sound="orb-cast", _chargeGainPercentage=3, _animation="skill-6", _range=5,
              _shakePreset=shake(0.3, 0.4), _damageDealer=dealer("MELEE")),
        named("Active5", "GravityAncession", _bullet="projectiles/GravityField", _sound="orb-cast",
              _chargeGainPercentage=4, _animation="skill-5", _range=4, _vulnerableStatus="statuses/GravityVulnerable",
              _shakePreset=shake(0.2, 0.3)),
    ]),
]


def attacker(name, skeleton, skill_children):
    """A summoned attacker's body: the engines, a death that despawns it, its skill as child 0."""
    return template(name, [
        component("SpineAnimationEngine"),
        component("SimpleMovementEngine"),
        component("Health"),
        component("DamageCalculator"),
        component("StatusEngine"),
        component("TargetFinder"),
        component("SkillEngine"),
        component("ActorIdleState"),
        component("DeathState", _despawnOnDeath=True),
        component("Actor", _startingState="ActorIdleState"),
    ], children=[OrderedDict([("name", "Graphic"), ("components", [component("SkeletonAnimation", skeletonDataAsset=skeleton)])])]
       + skill_children, layer=8)


def one_attack(skill, radius, **fields):
    return OrderedDict([("name", "Skill0"), ("components", [component(
        skill, _id=0, _hitEffect="effects/UltimateBurst", _screamSound="orb-shout", _roarSound="orb-roar",
        _animation="attack", _radius=radius, _damageDealer=dealer("AOE"), **fields)])])


def status(name, status_class, duration, tags, **fields):
    return template(name, [component(status_class, _tagger=tags, _permanent=False, _expirable=True, _duration=duration,
                                     _override=False, _maxLocalStack=0, _maxGlobalStack=1, _placement="", **fields),
                           component("StatusAtCenter", _offset=[0, 0, 0])])


def ball(name, speed, factor, limit):
    return template(name, [
        component("PinballBullet", _originalSpeed=speed, _speedMulPerCollision=factor, _collisionMaxNumber=limit,
                  _firstHitStatus="statuses/Hurt", _hitEffect="effects/UltimateBurst", _collideEffect="effects/UltimateBurst",
                  _particleSystems=["Trail"]),
        component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
        component("CircleCollider2D", isTrigger=True, radius=0.4),
    ], children=[OrderedDict([("name", "Trail"), ("components", [component("ParticleEmitter")])])], layer=19)


def shot(name, speed, radius, max_distance):
    return template(name, [
        component("Bullet2D", _maxDistance=max_distance, _targetNumber=1, _dealDamageOnContact=False),
        component("MoveStraightForward", _speed=speed),
        component("Bullet2DPooling"),
        component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
        component("CircleCollider2D", isTrigger=True, radius=radius),
    ], layer=10)


SUMMONS = [
    attacker("OrbCreature", "summons/orb-creature", [one_attack("OrbSummonSkill", 3, _hammerSound="hammer-slam")]),
    attacker("OrbTrident", "summons/orb-trident", [one_attack("OrbTridentSkill", 2.5, _center="Skill0/Centre")]),
    attacker("LightningTower", "summons/orb-tower", [OrderedDict([
        ("name", "Skill0"),
        ("components", [component("TaskRunner"), component("MultiTaskSkill", _id=0)]),
        ("children", [OrderedDict([("name", "Strike"), ("position", [0, 1.6]), ("components", [component(
            "OrbTurretAttack", _hitEffect="effects/UltimateBurst", _lightning="effects/LightningBolt",
            _chainAttackPeriod=1, _chainTargetNumber=2, _damagePercentageReductionPerChain=0.2, _range=6,
            _firePointGO="Skill0/Strike", _damageDealer=dealer("MAGIC"))])])]),
    ])]),
]
# The trident's blast centre sits ahead of its feet.
SUMMONS[1]["children"][1]["children"] = [OrderedDict([("name", "Centre"), ("position", [1, 0.5])])]

EFFECTS = [
    template("UltimateBackdrop", [component("SpriteRenderer", sprite="ultimate-backdrop")]),
    template("UltimateBurst", []),
    template("BeamExplosion", []),
    template("LightningBolt", [component("LightningBoltPath")]),
    template("ArrowRain", [component("SkeletonAnimation", skeletonDataAsset="effects/arrow-rain")]),
]

PROJECTILES = [
    shot("PhoenixArrow", speed=18, radius=0.3, max_distance=10),
    shot("ExplosiveArrow", speed=16, radius=0.35, max_distance=9),
    ball("PinballBall", speed=7, factor=1.25, limit=6),
    ball("PinballBall2", speed=8, factor=1.25, limit=6),
    # The gravity field: a slow drift that opens its field for three seconds.
    template("GravityField", [
        component("Bullet2D", _maxDistance=3, _targetNumber=0, _dealDamageOnContact=False),
        component("MoveStraightForward", _speed=0.5),
        component("Bullet2DPooling"),
        component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
        component("TaskRunner"),
    ], children=[OrderedDict([("name", "Field"), ("components", [
        component("CircleCollider2D", isTrigger=True, radius=2),
        component("GravityAncessionTask", _statuses=["statuses/GravityVulnerable"],
                  _speedModifier=OrderedDict([("_value", -0.5), ("_type", "PercentAdd")]), _duration=3,
                  _collider="Field"),
    ])])], layer=10),
]

STATUSES = [
    # The retreat's haste: +30 % "MoveSpeed" for 4 s.
    status("RetreatHaste", "StatStatus", 4, ["Buff"],
           _modifierData=OrderedDict([("_attributeName", "MoveSpeed"),
                                      ("_modifier", OrderedDict([("_value", 0.3), ("_type", "PercentAdd")]))])),
    # The field's vulnerability; the move writes its upgrade into the modifier.
    status("GravityVulnerable", "StatStatus", 3, ["Debuff"],
           _modifierData=OrderedDict([("_attributeName", "DmgReduction"),
                                      ("_modifier", OrderedDict([("_value", -0.2), ("_type", "PercentAdd")]))])),
]

TEMPLATES = ([("Moves", "%s/Ultimate" % w, copy.deepcopy(t)) for w, t in ULTIMATES]
             + [("Skills", "%s/%s" % (w, t["name"]), t) for w, ts in ACTIVES for t in ts]
             + [("summons", t["name"], t) for t in SUMMONS]
             + [("effects", t["name"], t) for t in EFFECTS]
             + [("projectiles", t["name"], t) for t in PROJECTILES]
             + [("statuses", t["name"], t) for t in STATUSES])
