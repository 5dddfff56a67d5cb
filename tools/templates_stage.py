"""The stages' built-in content for tools/gen_templates.py: the monsters the stage rows name
("Monsters/<id>", on their skeletons and the built-in minds), the stage maps with their rooms, the
room-edge portal and the battle hero. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do;
ROOT lists the maps, which sit at the root as the scenes request them by name."""

from collections import OrderedDict

import templates_minds


# The monsters' team (team 1) is on this physics layer; the heroes' hits look for it.
MONSTER_LAYER = 9


def _on_monster_layer(template):
    out = OrderedDict([("name", template["name"]), ("layer", MONSTER_LAYER)])
    out.update((k, v) for k, v in template.items() if k != "name")
    return out


def _monster(monster_id, ranged=False, speed=2.0):
    name, template = _body(monster_id, ranged, speed)
    return name, _on_monster_layer(template)


def _body(monster_id, ranged, speed):
    if ranged:
        return monster_id, templates_minds._monster(
            monster_id, "monsters/" + monster_id, "brains/Ranged.json", speed=speed, attack_range=6.0,
            attack_cooldown=1.5, hit_range=5.0, hit_radius=0.4,
            extra_states=[templates_minds._component("ActorKeepDistanceState")])
    return monster_id, templates_minds._monster(
        monster_id, "monsters/" + monster_id, "brains/Melee.json", speed=speed, attack_range=1.5,
        attack_cooldown=1.2, hit_range=1.0, hit_radius=0.6, extra_states=[])


def _map(name, rooms):
    """A stage map: its rooms, 20 wide and 10 high, the first centred at (10, 5)."""
    return name, OrderedDict([
        ("name", name),
        ("components", [templates_minds._component("MapRooms", roomCount=rooms, firstRoomCentre=[10.0, 5.0],
                                                   roomSize=[20.0, 10.0])]),
    ])


MONSTERS = [
    _monster("m0_slime", speed=1.6),
    _monster("m0_goblin"),
    _monster("m0_archer", ranged=True, speed=1.6),
    _monster("m0_wolf", speed=2.6),
    _monster("m0_captain"),
    _monster("m0_ogre", speed=1.4),
    _monster("m0_boss", speed=1.6),
    _monster("tut_dummy", speed=1.2),
    _monster("tut_boss", speed=1.4),
]

# The heroes' team (team 0) is on this physics layer.
HERO_LAYER = 8


def _hero():
    """The battle hero every stage spawns: its skeleton under "Graphic", movement, health, statuses,
    damage, a body, the standing, moving, jumping and falling states, the pad's and the bot's inputs
    (the bot runs the tree "AI/Main", preloaded by the scene) and the actor."""
    c = templates_minds._component
    return OrderedDict([
        ("name", "Hero"),
        ("layer", HERO_LAYER),
        ("tag", "Player"),
        ("components", [
            c("PlayerAnimationEngine", graphicTransform="Graphic"),
            c("SimpleMovementEngine", _speed=5.0),
            c("Health"),
            c("StatusEngine"),
            c("DamageCalculator"),
            c("TargetFinder"),
            c("ClosestTargetQuery"),
            c("Rigidbody2D", bodyType="Kinematic", constraints=4),
            c("BoxCollider2D", size=[0.8, 1.6], offset=[0.0, 0.8]),
            c("CharacterStartState"),
            c("IdleState"),
            c("MoveState"),
            c("QuickTurnState"),
            c("SheathWeaponToIdleState"),
            c("SheathWeaponToRunState"),
            c("JumpState", _jumpSpeedX=3.0, _jumpSpeedY=14.0),
            c("FallingState"),
            c("LandingToIdleState"),
            c("LandingToRunState"),
            c("DeathState", _despawnOnDeath=False),
            c("BehaviourTree"),
            c("MultiInputHandler"),
            c("PlayerInput"),
            c("BehaviourTreeInput", _behaviorTree="", mainTreePath="AI/Main"),
            # The actor's own "Player" tag is what the chests, graves, goals, statistics and damage
            # modifiers ask for; the object's tag is the physics and camera side.
            c("PlayerActor", _startingState="CharacterStartState", _width=0.8, _height=1.6, _graphicTrans="Graphic",
              _rigidBody="", _collider="", _enableAI=False, _tagger=["Player"]),
        ]),
        ("children", [OrderedDict([("name", "Graphic"), ("components", [c("SkeletonAnimation")])])]),
    ])


GAMEPLAY = [
    ("Portal", OrderedDict([("name", "Portal"), ("components", [])])),
    ("Hero", _hero()),
]

TEMPLATES = [("Monsters", MONSTERS), ("Gameplay", GAMEPLAY)]

# The tutorial's two waves and map 0's three take a room each.
ROOT = [_map("Map_Tutorial", 2), _map("Map_0", 3), _map("Map_LowEnd_0", 3)]


def files(dumps):
    """The maps by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT)
