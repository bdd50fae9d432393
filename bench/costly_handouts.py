#!/usr/bin/env python3
"""Time and peak memory of `lumora-pts info` and `lumora-pts render` on small handouts whose
pictures and shapes cost far more to decode or draw than their size suggests (written by
editor/document/tests/make_hostile_handouts.py costly): texts showing 4,000 x 4,000 PNG pictures, a
GIF whose 1 x 1 screen holds an 8,000 x 8,000 frame shown by picture objects and by texts, and
shapes of 99,999 random lines, 10,000 lines stroked 500 pixels wide and 99,999 curves. Each run is
measured with /usr/bin/time -v and stopped after --timeout seconds; the table gives the wall time,
the peak resident memory, the exit status and what the program said on standard error (the limit it told).

usage: bench/costly_handouts.py [--build DIR] [--lumora-pts FILE] [--scale N] [--timeout S]"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostile_html import measured_cells  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HANDOUTS = ["text-pictures", "text-gif", "gif-frame", "lines-random", "lines-wide", "curves"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--lumora-pts", help="the program to measure (default: BUILD/tools/lumora-pts)")
    parser.add_argument("--scale", type=int, default=1, help="divides the inputs' counts and sides")
    parser.add_argument("--timeout", type=int, default=400)
    args = parser.parse_args()
    program = args.lumora_pts or os.path.join(args.build, "tools", "lumora-pts")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(ROOT, "editor/document/tests/make_hostile_handouts.py"), folder,
                        "costly", str(args.scale)], check=True)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        print("| input | size | command | seconds | peak MB | exit | told |")
        print("|---|---|---|---|---|---|---|")
        for name in HANDOUTS:
            handout = os.path.join(folder, name + ".pts")
            size = os.path.getsize(handout)
            for command in (["info", handout], ["render", handout, "0", os.path.join(folder, name + ".png")]):
                print("| %s | %.1f KB | %s | %s |" % (name, size / 1024, command[0],
                                                     measured_cells([program] + command, args.timeout, env)), flush=True)


if __name__ == "__main__":
    main()
