#!/usr/bin/env python3
"""Writes the hero bots' behaviour trees under data/trees/: one at every path the built-in Core
sheet's AIBehaviorData rows name (the null tree, each weapon's base, basic-attack, skill and
counter trees), the adventure ally's base tree "AI_Base_Default_Adventure" and the main tree
"AI/Main" every bot starts from. Edit the shapes here, run the script, commit both; `--check`
says whether data/trees/ is exactly this output."""

import json
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "trees")
CORE = os.path.join(ROOT, "data", "sheets", "Core.json")

ULTIMATE_SLOT_ID = 5  # the rows' ultimate skill of every weapon


def node(cls, children=None, **fields):
    n = OrderedDict([("class", cls)])
    if fields:
        n["fields"] = OrderedDict(fields)
    if children:
        n["children"] = children
    return n


def var(name):
    return OrderedDict([("var", name)])


def tree(root, variables=None):
    t = OrderedDict()
    if variables:
        t["variables"] = variables
    t["root"] = root
    return t


def main_tree():
    """The set-up node: fills the shared variables and stands for the weapon's base tree."""
    return tree(node("SetupSharedVariablesDecorator", my_actor=var("Actor"),
                     target_actor=var("Target"), m_InputHandler=var("Input"), m_movementEngine=var("MovementEngine"),
                     my_transform=var("MyTransform"), target_transform=var("TargetTransform")))


def skill_reference(kind, slot=1, dodge=False):
    return node("SkillBehaviorTreeReference", my_actor=var("Actor"),
                target_actor=var("Target"), _skillBehaviorType=kind, _skillSlotForNormalSkill="Active_%d" % slot,
                _isDodgeSkill=dodge)


def walk_on_without_target():
    return node("Sequence", [node("IsTargetDead"), node("GoToNextAdventureStage")])


def base_tree():
    """Walk on while nothing is in sight; answer the opponent's skills, cast ready skills near the
    target, else face it and combo it."""
    return tree(node("Selector", [
        node("Sequence", [node("IsDead", m_actor=var("Actor")), node("StopMoving")]),
        walk_on_without_target(),
        skill_reference("Skill", 1, dodge=True),
        skill_reference("Ultimate"),
        skill_reference("Skill", 1),
        skill_reference("Skill", 2),
        skill_reference("Skill", 3),
        skill_reference("BasicAttack"),
    ]))


def companion():
    """With nothing to fight the ally walks back to its friend, then copies what the friend does;
    without a friend it walks on as a hero bot does."""
    return node("Sequence", [node("IsTargetDead"), node("Selector", [
        node("Sequence", [node("Inverter", [node("IsFriendlyPlayerClose", closeDistance=5)]),
                          node("MoveCloseToFriendlyUnit", closeDisntance=2)]),
        node("ObserveAndMirrorActionPlayer", ObserveTime=2),
    ])])


def adventure_base_tree():
    """The adventure ally: stays in the room while the stage moves on, keeps to its friend between
    fights, then fights as the base tree."""
    base = base_tree()["root"]
    base["children"].insert(1, node("StayInsideBound", ExpectedXBound=var("ExpectedBound"), OnAlreadyInBound="Failure"))
    base["children"].insert(2, companion())
    return tree(base, OrderedDict([("ExpectedBound", OrderedDict([("type", "Vector2"), ("value", [-1000, 1000])]))]))


def basic_attack_tree():
    return tree(node("Sequence", [
        node("FaceToTarget"),
        node("Selector", [
            node("BasicAttackCombo", effectiveAttackRange=0.9, comboTime=1.5, TargetGetOutOfRange=var("OutOfRange")),
            node("MoveToTarget", stopDistance=0.6),
        ]),
    ]))


def skill_tree(skill_id):
    code, state = "SkillCode%d" % skill_id, "SkillState%d" % skill_id
    return tree(node("SkillCooldownTracker", [
        node("Sequence", [
            node("IsTargetClose", Distance=2.5),
            node("FaceToTarget"),
            node("ActorUseSkill", ButtonCode=var(code), WaitForAnimDone=False, UseTimer=True, TimeWait=0.3),
        ]),
    ], weaponId=skill_id, buttonCode=var(code), skillState=var(state)))


def counter_tree():
    """Against a hero that starts a skill: get away from it."""
    return tree(node("Sequence", [
        node("IsTargetUsingSkill", target_actor=var("Target"), target_lastSkill=var("TargetSkill")),
        node("DashAwayFromTarget", safeDistance=3, timeBeforeGiveUpRunning=2),
    ]))


def empty_tree():
    return tree(node("Failure"))


def outputs():
    with open(CORE, encoding="utf-8") as f:
        rows = json.load(f)["AIBehaviorData"]
    trees = OrderedDict()
    trees["AI/Main"] = main_tree()
    trees["AI_Base_Default_Adventure"] = adventure_base_tree()
    for row in rows:
        kind, path, counter = row["BehaviorType"], row["BehaviorPath"], row["CounterBehaviorPath"]
        if kind == "None":
            trees[path] = empty_tree()
        elif kind == "BaseBehavior":
            trees[path] = base_tree()
        elif kind == "BasicAttack":
            trees[path] = basic_attack_tree()
        else:
            trees[path] = skill_tree(int(row["SkillId"]))
            if counter:
                trees[counter] = counter_tree()
    return OrderedDict(("%s.json" % path, json.dumps(t, indent=2) + "\n") for path, t in trees.items())


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        return generated_files.check(files, OUT, "data/trees", "tools/gen_trees.py")
    generated_files.write(files, OUT)
    print("wrote %d trees" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
