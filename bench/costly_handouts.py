#!/usr/bin/env python3
"""Time and peak memory of `lumora-pts info` and `lumora-pts render` on small handouts whose
pictures and shapes cost far more to decode or draw than their size suggests (written by
editor/document/tests/make_hostile_handouts.py costly): texts showing 4,000 x 4,000 PNG pictures, a
GIF whose 1 x 1 screen holds an 8,000 x 8,000 frame shown by picture objects and by texts, and
shapes of 99,999 random lines, 10,000 lines stroked 500 pixels wide and 99,999 curves. Each run is
measured with /usr/bin/time -v and stopped after --timeout seconds; the table gives the wall time,
the peak resident memory and what the program said on standard error (the limit it told).

usage: bench/costly_handouts.py [--build DIR] [--lumora-pts FILE] [--scale N] [--timeout S]"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HANDOUTS = ["text-pictures", "text-gif", "gif-frame", "lines-random", "lines-wide", "curves"]


def measure(command, timeout):
    """Wall seconds, peak resident MB and the first line of standard error of one run."""
    run = subprocess.run(["/usr/bin/time", "-v", "timeout", str(timeout)] + command,
                         capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", run.stderr)
    seconds = (int(wall.group(1) or 0) * 3600 + int(wall.group(2)) * 60 + float(wall.group(3))) if wall else float("nan")
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    said = [line for line in run.stderr.splitlines()
            if line and not line.startswith(("\t", "Command exited", "Command terminated"))]
    note = "timed out" if run.returncode == 124 or "status 124" in run.stderr else (said[0] if said else "")
    return seconds, int(peak.group(1)) / 1024 if peak else float("nan"), note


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
        print("| input | size | command | wall s | peak MB | told |")
        print("|---|---|---|---|---|---|")
        for name in HANDOUTS:
            handout = os.path.join(folder, name + ".pts")
            size = os.path.getsize(handout)
            for command in (["info", handout], ["render", handout, "0", os.path.join(folder, name + ".png")]):
                seconds, peak, note = measure([program] + command, args.timeout)
                note = note.split(": ", 1)[-1]
                print("| %s | %.1f KB | %s | %.2f | %.0f | %s |" % (name, size / 1024, command[0], seconds, peak, note),
                      flush=True)


if __name__ == "__main__":
    main()
