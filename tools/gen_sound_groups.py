#!/usr/bin/env python3
"""Writes the game's built-in sound groups (data/audio/SoundGroups.json) from the table below: the
stage music, the battle's spawn, win, pick-up and weapon sounds and the inventory's sale and
crafting sounds that scenes, moves, drops and screens play by name. The headless audio keeps a group's length and loop, so a voice ends when a player's
would. --check compares data/audio with the table instead of writing."""

import json
import os
import sys
from collections import OrderedDict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "audio")


def _music(name):
    return OrderedDict([("name", name), ("bus", "Music"), ("loop", True)])


def _sfx(name, length, volume=1.0, variation=0.0):
    group = OrderedDict([("name", name), ("bus", "SFX"), ("volume", volume)])
    if variation:
        group["volumeVariation"] = variation
    group["length"] = length
    return group


GROUPS = [
    # Stage and menu music (the title's is defined with the start-up scene).
    _music("Music_Tutorial"),
    _music("Music_Home"),
    _music("Music_Map"),
    _music("Music_BossFight"),
    # A spawn turn, an elite's arrival, a won stage.
    _sfx("Sound_Spawn", 0.6),
    _sfx("Sound_SpawnElite", 1.0),
    _sfx("Sound_Win", 2.0),
    # Loot on the ground and picked up.
    _sfx("SFX_Drop", 0.3, 0.8, 0.1),
    _sfx("SFX_Pickup", 0.3, 0.8, 0.1),
    # The greatsword hero's moves.
    _sfx("sword-swing-1", 0.4, 0.9, 0.1),
    _sfx("sword-swing-2", 0.4, 0.9, 0.1),
    _sfx("sword-heavy", 0.6, 1.0, 0.1),
    _sfx("sword-slam", 0.8),
    _sfx("sword-shout", 0.8),
    _sfx("dash", 0.3, 0.8, 0.1),
    # The inventory's sale and enhancement (the view's default sound names).
    _sfx("Sell", 0.5),
    _sfx("Crafting", 1.0),
]


def files():
    return {"SoundGroups.json": json.dumps(GROUPS, indent=2) + "\n"}


def main():
    if "--check" in sys.argv[1:]:
        return generated_files.check(files(), OUT, "data/audio", "tools/gen_sound_groups.py")
    generated_files.write(files(), OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
