#!/usr/bin/env python3
"""Side by side: SGF reading by this suite (bench/sgf_read_bench, Google Benchmark) and by the
independent JavaScript reader @sabaki/sgf (through node), on the same inputs in the same run:
the GNU Go games of the shared data, taken in turn until 1,000 are read, and the generated long
game and game with 10,000 variations of 2 MB and 20 MB (written by sgf_read_bench --write-inputs).

Our figures: lexing and parsing of decoded text into a tree (in one pass, as the import reads a
file, and in two: a token list, then the tree), and the whole import from bytes in memory
(charset, lexing, parsing, conversion to record text) per file; the import of a large file in
MB/s. The peer's: parse() of decoded text and parseBuffer() of the bytes (with its own charset
detection). When node or @sabaki/sgf is missing and cannot be installed with npm into
build-node/, the peer's columns are skipped with the reason.

usage: bench/sgf_read_vs_sabaki.py [--build DIR] [--data DIR] [--no-install]"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORDS = 1000  # as in sgf_read_bench
PEER = "@sabaki/sgf@3.4.7"
LARGE = ["long_game_2MB.sgf", "long_game_20MB.sgf", "variations_2MB.sgf", "variations_20MB.sgf"]


def shared_games(data):
    """The .sgf files below data/sgf/gnugo-games in the bench's order (paths compared by parts)."""
    folder = os.path.join(data, "sgf", "gnugo-games")
    found = []
    for root, _, files in os.walk(folder):
        found += [os.path.join(root, f) for f in files if f.endswith(".sgf")]
    return sorted(found, key=lambda p: p.split(os.sep))


def find_data(explicit):
    for candidate in [explicit, os.environ.get("QZ_SHARED_DATA"), os.path.join(ROOT, "..", "shared", "data"),
                      os.path.join(ROOT, "..", "..", "shared", "data")]:
        if candidate and os.path.isdir(os.path.join(candidate, "sgf")):
            return os.path.abspath(candidate)
    sys.exit("no shared data with sgf/: give --data or QZ_SHARED_DATA")


def peer_modules(install):
    """The node_modules folder holding @sabaki/sgf, or (None, reason)."""
    if shutil.which("node") is None:
        return None, "node is not installed"
    prefix = os.path.join(ROOT, "build-node")
    modules = os.path.join(prefix, "node_modules")
    if not os.path.isdir(os.path.join(modules, "@sabaki", "sgf")):
        if not install or shutil.which("npm") is None:
            return None, "@sabaki/sgf is not installed in build-node/ (npm install --prefix build-node " + PEER + ")"
        done = subprocess.run(["npm", "install", "--prefix", prefix, "--no-audit", "--no-fund", "--silent", PEER],
                              capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            return None, "npm could not install " + PEER + ": " + (done.stderr.strip().splitlines() or ["?"])[-1]
    return modules, ""


def our_figures(bench, data, inputs):
    """Ours: milliseconds per file of the two in-memory cases, MB/s of the large files (whose
    bytes the bench makes exactly as --write-inputs wrote them into inputs)."""
    run = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_filter=BM_LexAndParseThousandRecords|BM_ReadThousandRecords|"
                          "BM_ImportThousandRecordsFromMemory|"
                          "BM_ImportLargeFile/(LongGame|Variations)2MB/"],
                         capture_output=True, text=True, check=True, env=dict(os.environ, QZ_SHARED_DATA=data))
    figures = {}
    # The median of five repetitions, in processor time: other work on the machine moves it least.
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        if name.startswith("BM_ImportLargeFile"):
            shape, times = name.split("/")[1:3]
            size = "2MB" if times == "1" else "20MB"
            key = ("long_game_" if shape.startswith("LongGame") else "variations_") + size + ".sgf"
            seconds = b["cpu_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]]
            figures[key] = os.path.getsize(os.path.join(inputs, key)) / seconds / 1e6
        else:
            ms_per_run = b["cpu_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
            figures[name] = ms_per_run / RECORDS
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--data")
    parser.add_argument("--no-install", action="store_true", help="do not try npm when @sabaki/sgf is missing")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "sgf_read_bench")
    if not os.access(bench, os.X_OK):
        sys.exit(bench + " is not built: ./dev build")
    data = find_data(args.data)
    games = shared_games(data)
    modules, reason = peer_modules(not args.no_install)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([bench, "--write-inputs", folder], check=True)
        ours = our_figures(bench, data, folder)
        peer = None
        if modules:
            command = ["node", "--max-old-space-size=8192", os.path.join(ROOT, "bench", "sabaki_sgf_timing.mjs"),
                       "--count", str(RECORDS)]
            for name in LARGE:
                command += ["--large", os.path.join(folder, name)]
            done = subprocess.run(command, input="\n".join(games), capture_output=True, text=True,
                                  env=dict(os.environ, NODE_PATH=modules))
            if done.returncode == 0:
                peer = json.loads(done.stdout)
                peer["large"] = {os.path.basename(k): v for k, v in peer["large"].items()}
            else:
                reason = "node failed: " + (done.stderr.strip().splitlines() or ["?"])[-1]

    print(f"{len(games)} GNU Go games of the shared data, read {RECORDS} at a time")
    print("peer: " + (f"@sabaki/sgf {peer['version']} on node {peer['node']}" if peer else "skipped: " + reason))
    row = "{:<34} {:>12} {:>14} {:>8}"
    print(row.format("ms per file", "ours", "@sabaki/sgf", "ratio"))
    for label, mine, theirs in [("parse of decoded text, one pass", "BM_ReadThousandRecords", "parse_ms_per_file"),
                                ("parse, token list then tree", "BM_LexAndParseThousandRecords", "parse_ms_per_file"),
                                ("import from bytes in memory", "BM_ImportThousandRecordsFromMemory",
                                 "parse_buffer_ms_per_file")]:
        other = peer[theirs] if peer else None
        print(row.format(label, f"{ours[mine]:.4f}", f"{other:.4f}" if other else "-",
                         f"{other / ours[mine]:.1f}x" if other else "-"))
    print(row.format("MB/s (import; peer parse/buffer)", "ours", "@sabaki/sgf", "ratio"))
    for name in LARGE:
        theirs = peer["large"][name] if peer else None
        text = f"{theirs['parse_mb_s']:.1f}/{theirs['parse_buffer_mb_s']:.1f}" if theirs else "-"
        ratio = f"{ours[name] / theirs['parse_mb_s']:.1f}x" if theirs else "-"
        print(row.format(name, f"{ours[name]:.1f}", text, ratio))


if __name__ == "__main__":
    main()
