"""The raid's built-in content for tools/gen_templates.py: the second generation's monsters as the
"Monster" sheet names them ("NewMonsters/<id>" with its "_wild" and "_elite" grades, which glow
through their "Effect_Elite" child), the raid's goblin boss on its hand with its edge run and jump,
a boss that stands at the arena's centre with the laser, storm and fire-wave attacks, the raid
dialog's screen ("ui/RaidModeDialog") and the gold-dungeon map of one room. TEMPLATES and files() as templates_stage's."""

import copy
from collections import OrderedDict

import templates_minds
import templates_stage
from templates_advmap import _node

_c = templates_minds._component

# (id, ranged, speed) of the kinds the "Monster" sheet lists.
KINDS = [("m1_mob", False, 2.0), ("m1_archer", True, 1.6), ("m1_brute", False, 1.4), ("m1_boss", False, 1.6),
         ("raid_goldbag", False, 2.2), ("raid_boss", False, 1.8)]


def _body(name, skeleton, ranged, speed):
    if ranged:
        body = templates_minds._monster(name, skeleton, "brains/Ranged.json", speed=speed, attack_range=6.0,
                                        attack_cooldown=1.5, hit_range=5.0, hit_radius=0.4,
                                        extra_states=[_c("ActorKeepDistanceState")])
    else:
        body = templates_minds._monster(name, skeleton, "brains/Melee.json", speed=speed, attack_range=1.5,
                                        attack_cooldown=1.2, hit_range=1.0, hit_radius=0.6, extra_states=[])
    return templates_stage._on_monster_layer(body)


def _as_goblin_boss(body):
    """The goblin boss: measured from its hand, its "Aim" bone on the target, and its two states."""
    body = copy.deepcopy(body)
    comps = body["components"]
    actor = next(c for c in comps if c["type"] == "NpcActor")
    actor["type"] = "GoblinBossActor"
    actor["fields"]["handTarget"] = "Graphic/Hand"
    death = next(i for i, c in enumerate(comps) if c["type"] == "DeathState")
    comps[death:death] = [_c("RunningAroundBoundary"), _c("GoblinJumpState")]
    graphic = next(ch for ch in body["children"] if ch["name"] == "Graphic")
    graphic.setdefault("children", []).append(_node("Hand"))
    return body


def _graded(monster_id, ranged, speed):
    out = []
    for suffix in ("", "_wild", "_elite"):
        body = _body(monster_id + suffix, "monsters/" + monster_id, ranged, speed)
        if suffix:
            body["children"].append(_node("Effect_Elite", [_c("SkeletonAnimation", skeletonDataAsset="monsters/elite-effect")]))
        if monster_id == "raid_boss":
            body = _as_goblin_boss(body)
        out.append((monster_id + suffix, body))
    return out


NEW_MONSTERS = [entry for kind in KINDS for entry in _graded(*kind)]


def _centre_boss():
    """A boss fixed at the arena's centre whose one skill charges a laser, calls a storm of four marks
    and fires a double wave, one step after the other."""
    body = copy.deepcopy(_body("RaidShiva", "monsters/raid_boss", False, 0.0))
    actor = next(c for c in body["components"] if c["type"] == "NpcActor")
    actor["type"] = "ShivaActor"
    marks = ["Attacks/Storm/Mark%d" % i for i in range(4)]
    attacks = _node("Attacks", [_c("MultiTaskSkill", _id=1, _cooldown=8.0, _castingRange=12.0), _c("TaskRunner"),
                                _c("SkillDamageDealer")], [
        _node("Laser", [_c("LaserAimRange", _bulletTemplate="projectiles/MonsterBolt", _attackNumber=3,
                           _startAnimation="cast", _attackAnimation="attack", _aimSpeed=6.0, _aimDuration=0.8,
                           _firePoint="Attacks/Laser/FirePoint", _chargeEffect="Attacks/Laser/Charge",
                           _laser="Attacks/Laser/Sight", _damageDealer="Attacks")], [
            _node("FirePoint"), _node("Charge", active=False),
            _node("Sight", [_c("AimLaser", _root="Attacks/Laser/Sight/Root", _aim="Attacks/Laser/Sight/Aim",
                               _beamEffect="Attacks/Laser/Sight/Beam", _impactParticle="Attacks/Laser/Sight/Impact")], [
                _node("Root"), _node("Aim"), _node("Beam", [_c("LineRenderer")], active=False),
                _node("Impact", [_c("ParticleSystem")], active=False)]),
        ]),
        _node("Storm", [_c("StormCall", _aimMarks=marks, _startAnim="cast", _attackAnim="attack", _markTargetPeriod=0.3,
                           _firePoint="Attacks/Storm/Staff", _damageAreaSize={"x": 1.5, "y": 4.0}, _damageDealer="Attacks")],
              [_node("Staff")] + [_node("Mark%d" % i, active=False) for i in range(4)]),
        _node("FireWave", [_c("DoubleFireWave", _bulletTemplate="projectiles/MonsterBolt", _animation="attack",
                              _firePoints=["Attacks/FireWave/Low", "Attacks/FireWave/High"], _damageDealer="Attacks")],
              [_node("Low"), _node("High")]),
    ])
    body["children"].append(attacks)
    return body


BOSSES = [("RaidShiva", _centre_boss())]


def _button(name):
    return _node(name, [_c("Image"), _c("Button")])


def _text(name):
    return _node(name, [_c("Text")])


def _raid_dialog():
    """The raid dialog: the three types with their tickets, then the chosen type's levels, each
    entry spawned from the hidden level template with its reward icons from the icon template."""
    level = "Option/Templates/Level"
    return OrderedDict([
        ("name", "RaidModeDialog"),
        ("components", [_c("Canvas"), _c("GraphicRaycaster"), _c("CanvasGroup"),
                        _c("RaidModeDialogPresenter", canvasGroup="", mainView="Main", optionView="Option", cheatPanel="Cheat")]),
        ("children", [
            _node("Main", [_c("RaidMainView", closeButton="Main/Close", expButton="Main/Exp", goldButton="Main/Gold",
                               materialButton="Main/Material", expTicketText="Main/ExpTickets",
                               goldTicketText="Main/GoldTickets", materialTicketText="Main/MaterialTickets",
                               descriptionText="Main/Description")],
                  [_button("Close"), _button("Exp"), _button("Gold"), _button("Material"), _text("ExpTickets"),
                   _text("GoldTickets"), _text("MaterialTickets"), _text("Description")]),
            _node("Option", [_c("RaidModeSelectionView", levelRoot="Option/Levels", levelTemplate=level,
                                 refreshText="Option/Refresh", ticketText="Option/Tickets")],
                  [_node("Levels"), _text("Refresh"), _text("Tickets"),
                   _node("Templates", [], [
                       _node("Level", [_c("RaidLevelDetail", rewardRoot=level + "/Rewards", iconSlotTemplate=level + "/Icon",
                                           powerText=level + "/Power", challengeGroup=level + "/Challenge",
                                           challengeButton=level + "/Challenge/Go")],
                             [_node("Rewards"), _node("Icon", [_c("GeneralItemIconSlot")], active=False), _text("Power"),
                              _node("Challenge", [], [_button("Go")])], active=False)])],
                  active=False),
            _node("Cheat", active=False),
        ]),
    ])


UI = [("RaidModeDialog", _raid_dialog())]

TEMPLATES = [("NewMonsters", NEW_MONSTERS), ("monsters", BOSSES), ("ui", UI)]

# The gold dungeon is one arena.
ROOT = [templates_stage._map("Map_GoldDungeon", 1)]


def files(dumps):
    """The map by its path below data/templates/, its text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT)
