#!/usr/bin/env python3
"""Writes the game's built-in templates (data/templates/<kind>/<Name>.json) from the tables below.

Deterministic: no randomness, no clock; the same script always writes the same bytes, so a designer
edits the tables here, runs `tools/gen_templates.py`, and commits both. `--check` says whether the
committed files are exactly what the tables give (and that nothing else sits beside them).

A template is the format the template registry reads from templates/<key>.json of the data root
(docs/ARCHITECTURE.md, "Making a template"); its key is the path below data/templates/ without
".json", so "statuses/Stun" is data/templates/statuses/Stun.json. One folder per kind of content,
named as data/templates/README.md lists; a kind gets its folder with its first template.
"""

import json
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True  # the check runs from the source tree: leave no cache there
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "templates")
HAND_WRITTEN = {"README.md"}


def component(type_name, **fields):
    c = OrderedDict([("type", type_name)])
    if fields:
        c["fields"] = OrderedDict(fields)
    return c


# ---------------------------------------------------------------------------------------------
# Statuses (game/battle/status/*.h): the status class is the root component, with the data fields every
# status has (BaseStatus) and its own; a placement component beside it puts the status's object on
# its target, and "_placement" names it by its path from the root ("" is the root itself).
# ---------------------------------------------------------------------------------------------
def status(name, status_class, duration, tags, placement, override=False, max_local_stack=0,
           max_global_stack=10, permanent=False, expirable=True, **own_fields):
    base = OrderedDict([
        ("_tagger", tags), ("_permanent", permanent), ("_expirable", expirable), ("_duration", duration),
        ("_override", override), ("_maxLocalStack", max_local_stack), ("_maxGlobalStack", max_global_stack),
        ("_placement", ""),
    ])
    base.update(own_fields)
    return name, OrderedDict([
        ("name", name),
        ("components", [component(status_class, **base), placement]),
    ])


STATUSES = [
    # The hero's and the monsters' stun: 1.5 s of no input, no moves and no skills, a refresh
    # renews the timer; an actor stunned in the air falls first, kept inside its bound.
    status("Stun", "Stun", duration=1.5, tags=["CrowdControl", "Stun"], max_global_stack=1,
           placement=component("StatusOnHead", _offset=[0, 0.25, 0]), boundHorizontal=True),
]

KINDS = OrderedDict([
    ("statuses", STATUSES),
])


def outputs():
    """Every file the generator writes, by its path below data/templates/, with its text."""
    files = OrderedDict()
    for kind, templates in KINDS.items():
        for name, template in templates:
            path = "%s/%s.json" % (kind, name)
            assert path not in files, path
            files[path] = json.dumps(template, indent=2) + "\n"
    return files


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        # A hand edit of a generated file would be lost at the next run.
        return generated_files.check(files, OUT, "data/templates", "tools/gen_templates.py", HAND_WRITTEN)
    generated_files.write(files, OUT)
    print("wrote %d templates" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
