"""What the data generators share: writing their files, and the check that the committed files are
exactly what the generator's tables give, with nothing else beside them."""

import os


def check(files, out, label, generator, hand_written=()):
    """Prints and returns 0 when `out` holds exactly `files` (path -> text), else 1."""
    stale = []
    for name, text in files.items():
        try:
            with open(os.path.join(out, name), encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(name)
        except FileNotFoundError:
            stale.append(name)
    for dirpath, _, names in os.walk(out):
        for n in names:
            rel = os.path.relpath(os.path.join(dirpath, n), out).replace(os.sep, "/")
            if rel not in files and rel not in hand_written:
                stale.append(rel + " (not written by the generator)")
    if stale:
        print("%s differs from %s: %s" % (label, generator, ", ".join(sorted(stale))))
        return 1
    print("%s matches its generator" % label)
    return 0


def write(files, out):
    for name, text in files.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
