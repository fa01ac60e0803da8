#!/usr/bin/env python3
"""Writes a run folder of a square group of piles under a square cap, from
the flexible-cap example: N x N of its first pile at SPACING ft, a cap of
SIDE ft, as a plate of MESH x MESH elements of E psi, or rigid (MESH 0).

    plate_group_input.py DIR N SIDE MESH [E] [SPACING]

For timing the plate against the rigid cap by hand; the folder is the
caller's to remove."""
import os
import shutil
import sys

here = os.path.dirname(os.path.abspath(__file__))
example = os.path.join(here, "..", "examples", "capflex")


def group_input(n, side, mesh, e, spacing):
    src = open(os.path.join(example, "capflex.inp")).read().splitlines()
    out = []
    i = 0
    while i < len(src):
        line = src[i]
        if line.startswith("1 3 3 1 0") and mesh == 0:
            line = "1 3 3 0 0" + line[9:]
        if line == "12.0 12.0 4.0 0.0 0.0 1":
            line = "%.1f %.1f 4.0 0.0 0.0 1" % (side, side)
        if line.startswith("0.0 0.0 4 4 "):
            if mesh == 0:
                i += 1
                continue
            line = "0.0 0.0 %d %d %s 0.2" % (mesh, mesh, e)
        out.append(line)
        if line.startswith("PILE GROUPS"):
            out.append(str(n * n))
            half = 0.5 * (n - 1) * spacing
            for a in range(n):
                for b in range(n):
                    out.append("2 2 1 0 0 0 0 0 1 1")
                    out.append("0.0 0.0 1.0 1.0 1.0 1.0 1.0")
                    out.append("0.0 %.3f %.3f 0.0 90.0 0.0 0.0" % (a * spacing - half, b * spacing - half))
            i += 13  # the example's count line and its four groups
        i += 1
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    d, n, side, mesh = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
    e = sys.argv[5] if len(sys.argv) > 5 else "3.6E6"
    spacing = float(sys.argv[6]) if len(sys.argv) > 6 else 8.0
    os.makedirs(d, exist_ok=True)
    shutil.copy(os.path.join(example, "Names.dat"), os.path.join(d, "Names.dat"))
    with open(os.path.join(d, "capflex.inp"), "w") as f:
        f.write(group_input(n, side, mesh, e, spacing))


if __name__ == "__main__":
    main()
