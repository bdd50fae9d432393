#!/usr/bin/env python3
"""Side by side: the finished games of the shared data (SGF files whose result is a count, or
whose main line ends in two passes) judged by libQZJudger.so (loaded once into this process with
ctypes, DoAJudgeWithoutAI timed per game after a warm-up) and by GNU Go (the moves replayed over
GTP, then final_status_list dead timed). Prints per game whether the dead
sets agree, the agreement rate, and the median and 90th-percentile judging time of each; with
--diagrams, the board of the first disagreements (X O stones, lower case where only we call a
stone dead, # where only GNU Go does).

usage: bench/judge_vs_gnugo.py [--build DIR] [--data DIR] [--limit N] [--diagrams N]

Agreement is a figure to study, not a gate: the library's rules are heuristics of their own."""
import argparse
import ctypes
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

COLUMNS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"


def sgf_games(folder):
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if name.lower().endswith(".sgf"):
                yield os.path.join(root, name)


def main_line_text(text):
    r"""The SGF text without every variation but the first of each node: a "(" whose earlier
    sibling has closed starts a variation that is left out up to its ")". Property values (in
    brackets, with backslash escapes) are copied as they are, so brackets and parentheses in a
    comment change nothing, nor does white space between variations.

    >>> main_line_text("(;SZ[9];B[aa](;W[bb];B[cc])\n\n(;W[dd];B[ee]) )")
    '(;SZ[9];B[aa](;W[bb];B[cc])\n\n )'
    >>> main_line_text("(;B[aa](;W[bb]C[(a) \\] b)](;B[cc])(;B[dd]))(;W[ee]))")
    '(;B[aa](;W[bb]C[(a) \\] b)](;B[cc])))'
    """
    out, depth, skipping = [], 0, 0
    sibling_closed = [False, False]  # per depth: a variation at that depth has closed
    in_value = escaped = False
    for ch in text:
        if in_value:
            in_value = escaped or ch != "]"
            escaped = not escaped and ch == "\\"
        elif ch == "[":
            in_value = True
        elif ch == "(":
            depth += 1
            sibling_closed.extend([False] * (depth + 2 - len(sibling_closed)))
            if not skipping:
                if sibling_closed[depth]:
                    skipping = depth
                else:
                    sibling_closed[depth + 1] = False
        elif ch == ")":
            if skipping == depth:
                skipping = 0
                depth -= 1
                continue
            if depth > 0:
                sibling_closed[depth] = True
                depth -= 1
        if not skipping:
            out.append(ch)
    return "".join(out)


def read_main_line(path):
    """Size, setup stones and moves of the main line (first variation), and the result."""
    with open(path, "rb") as handle:
        text = handle.read().decode("latin-1")
    size = int((re.search(r"SZ\[(\d+)\]", text) or [None, "19"])[1])
    result = (re.search(r"RE\[([^\]]*)\]", text) or [None, ""])[1]
    main = main_line_text(text)
    setup = [("B", p) for block in re.findall(r"AB((?:\[[a-s]{2}\])+)", main) for p in re.findall(r"\[(..)\]", block)]
    setup += [("W", p) for block in re.findall(r"AW((?:\[[a-s]{2}\])+)", main) for p in re.findall(r"\[(..)\]", block)]
    moves = re.findall(r";\s*([BW])\[([a-s]{0,2})\]", main)
    return size, setup, moves, result


def finished(moves, result, size):
    counted = re.match(r"^[BW]\+\d", result) is not None
    passes = len(moves) >= 2 and all(p in ("", "tt") and size <= 19 for _, p in moves[-2:])
    return counted or passes


def vertex(point, size):
    x, y = ord(point[0]) - ord("a"), ord(point[1]) - ord("a")
    return "%s%d" % (COLUMNS[x], size - y)


def triplets(setup, moves, size):
    letters = "ABCDEFGHJKLMNOPQRSTUV"
    out = []
    for colour, point in setup + moves:
        if point in ("", "tt") or len(point) != 2:
            out.append(colour + "WW")
        else:
            out.append(colour + letters[ord(point[0]) - ord("a")] + letters[ord(point[1]) - ord("a")])
    return "".join(out)


class Gtp:
    def __init__(self, program):
        self.process = subprocess.Popen([program, "--mode", "gtp", "--chinese-rules"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if line.strip() == "" and lines:
                break
            if line.strip():
                lines.append(line.strip())
        answer = " ".join(lines)
        return answer[0] == "=", answer[1:].strip()


class Judger:
    """libQZJudger.so in this process: DoAJudgeWithoutAI on move triplets, the final board of its
    199-byte record."""

    def __init__(self, path):
        self.library = ctypes.CDLL(path)
        self.judge = self.library.DoAJudgeWithoutAI
        self.judge.restype = ctypes.POINTER(ctypes.c_uint8)
        self.judge.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_uint32]

    def final_board(self, moves, size):
        """The stones left after judging as {GTP name: 1 or 2} and the judging time in ms; None
        when the library refuses the game."""
        data = moves.encode("latin-1")
        start = time.perf_counter()
        result = self.judge(data, len(data), size)
        milliseconds = (time.perf_counter() - start) * 1000
        if not result:
            return None, milliseconds
        record = bytes(result[:199])
        stones = {}
        for x in range(size):
            for y in range(size):
                value = (record[95 + 5 * x + y // 4] >> (2 * (y % 4))) & 3
                if value:
                    stones["%s%d" % (COLUMNS[x], size - y)] = value
        return stones, milliseconds


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else 0


def diagram(size, position, ours, theirs):
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            name = "%s%d" % (COLUMNS[x], size - y)
            stone = position.get(name, ".")
            if name in ours and name not in theirs:
                stone = stone.lower() if stone != "." else "?"
            elif name in theirs and name not in ours:
                stone = "#"
            row += stone
        rows.append(row)
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--data", default=os.environ.get("QZ_SHARED_DATA", os.path.join(root, "..", "..", "shared", "data")))
    parser.add_argument("--limit", type=int, default=0)
    parser.add_argument("--diagrams", type=int, default=3)
    args = parser.parse_args()
    library = os.path.join(args.build, "judger", "libQZJudger.so")
    gnugo = "/usr/games/gnugo" if os.access("/usr/games/gnugo", os.X_OK) else shutil.which("gnugo")
    if not gnugo or not os.path.isfile(library):
        print("needs %s and GNU Go" % library, file=sys.stderr)
        return 2
    judger = Judger(library)
    warmed = False
    engine = Gtp(gnugo)
    ours_ms, theirs_ms, agree, shown, games = [], [], 0, 0, 0
    wide_ours, wide_theirs = [], []
    for path in sgf_games(args.data):
        size, setup, moves, result = read_main_line(path)
        if size < 3 or size > 19 or not finished(moves, result, size):
            continue
        if args.limit and games >= args.limit:
            break
        moves_text = triplets(setup, moves, size)
        if not warmed:
            judger.final_board(moves_text, size)
            warmed = True
        final, milliseconds = judger.final_board(moves_text, size)
        if final is None:
            print("%-60s our judge refused the game" % os.path.relpath(path, args.data))
            continue
        engine.send("boardsize %d" % size)
        engine.send("clear_board")
        stones = {}
        for colour, point in setup:
            engine.send("play %s %s" % (colour, vertex(point, size)))
        for colour, point in moves:
            engine.send("play %s %s" % (colour, "pass" if point in ("", "tt") else vertex(point, size)))
        _, listing = engine.send("list_stones black")
        stones.update({name: "X" for name in listing.split()})
        _, listing = engine.send("list_stones white")
        stones.update({name: "O" for name in listing.split()})
        start = time.perf_counter()
        _, dead = engine.send("final_status_list dead")
        theirs_ms.append((time.perf_counter() - start) * 1000)
        ours_ms.append(milliseconds)
        if size == 19:
            wide_ours.append(milliseconds)
            wide_theirs.append(theirs_ms[-1])
        games += 1
        ours_dead = {name for name in stones if name not in final}
        theirs_dead = set(dead.split())
        same = ours_dead == theirs_dead
        agree += same
        print("%-60s %2dx%-2d %s  ours %3d  gnugo %3d" % (os.path.relpath(path, args.data), size, size,
                                                          "agree   " if same else "DISAGREE", len(ours_dead),
                                                          len(theirs_dead)))
        if not same and shown < args.diagrams:
            shown += 1
            print(diagram(size, stones, ours_dead, theirs_dead))
    if not games:
        print("no finished games found under", args.data)
        return 1
    print("\ngames %d, dead sets agree in %d (%.1f%%)" % (games, agree, 100.0 * agree / games))
    print("judge time ms      median   p90")
    print("  libQZJudger    %8.3f %8.3f" % (statistics.median(ours_ms), percentile(ours_ms, 0.9)))
    print("  GNU Go         %8.3f %8.3f" % (statistics.median(theirs_ms), percentile(theirs_ms, 0.9)))
    print("  ratio (median) %8.0fx" % (statistics.median(theirs_ms) / max(statistics.median(ours_ms), 1e-9)))
    if wide_ours:
        print("19 x 19 games %d: libQZJudger median %.3f ms p90 %.3f ms, GNU Go median %.3f ms p90 %.3f ms, "
              "ratio %.0fx" % (len(wide_ours), statistics.median(wide_ours), percentile(wide_ours, 0.9),
                               statistics.median(wide_theirs), percentile(wide_theirs, 0.9),
                               statistics.median(wide_theirs) / max(statistics.median(wide_ours), 1e-9)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
