#!/usr/bin/env python3
"""Time and peak memory of DoJudgeForCocosFromFile on record text files from a few bytes to 96 MB:
a short 9 x 9 game, a game of exactly 10,000 moves (passes), a file of passes as long as the library
reads (2,560,000 bytes) and files of 24, 48 and 96 MB of passes, all of which hold far more moves
than a game may. Each file is judged in a fresh Python host that loads
libQZJudger.so with ctypes, measured with /usr/bin/time -v; the table gives the file's bytes, the
wall time, the peak resident memory of the host and the start of the export's answer. The first
row, the short game, shows what the host itself costs.

usage: bench/judger_file_read.py [--build DIR] [--sizes MB,...] [--timeout S]"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostile_html import measure  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = "BEAWFABEBWFBBECWFCBEDWFDBEEWFEBEFWFFBEGWFGBEHWFHBEJWFJBBAWAABABWBC"
PASSES = "B[WW];W[WW];\r\n"

# The host: judges the file named by argv[2] with the library argv[1] and prints the answer's start.
HOST = r"""
import base64, ctypes, os, struct, sys
os.chdir(os.path.dirname(sys.argv[2]))  # the shape tables are written into the current folder
lib = ctypes.CDLL(sys.argv[1])
lib.DoJudgeForCocosFromFile.restype = ctypes.c_void_p
lib.DoJudgeForCocosFromFile.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
path = base64.b64encode(sys.argv[2].encode()).decode()
arg = ctypes.create_string_buffer(path.encode("utf-16-le") + b"\0\0")
address = lib.DoJudgeForCocosFromFile(ctypes.cast(arg, ctypes.c_void_p), 9)
length = struct.unpack("<I", ctypes.string_at(address - 4, 4))[0]
sys.stderr.write(ctypes.string_at(address, min(length, 24)).decode() + "\n")
"""


def record_text(triplets):
    return "".join("%s[%s];" % (triplets[i], triplets[i + 1:i + 3]) for i in range(0, len(triplets), 3))


def write_files(folder, sizes):
    files = [("short game", record_text(GAME).encode())]
    files.append(("10,000 moves", (PASSES * 5000).encode()))
    files.append(("2,560,000 bytes of passes", None, 2560000))
    files += [("%d MB of passes" % mb, None, mb << 20) for mb in sizes]
    written = []
    for entry in files:
        name = entry[0]
        path = os.path.join(folder, name.replace(" ", "_").replace(",", "") + ".txt")
        with open(path, "wb") as out:
            if entry[1] is not None:
                out.write(entry[1])
            else:
                block = (PASSES * (1 << 16)).encode()
                target = entry[2]
                while out.tell() + len(block) <= target:
                    out.write(block)
                out.write(block[:target - out.tell()])
        written.append((name, path))
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--sizes", default="24,48,96", help="MB of the files of passes")
    parser.add_argument("--timeout", type=int, default=300)
    args = parser.parse_args()
    library = os.path.join(args.build, "judger", "libQZJudger.so")
    sizes = [int(mb) for mb in args.sizes.split(",") if mb]
    with tempfile.TemporaryDirectory(prefix="judger_file_read_") as folder:
        print("| file | bytes | seconds | peak MB | answer |")
        print("|---|---|---|---|---|")
        for name, path in write_files(folder, sizes):
            seconds, peak, status, told = measure([sys.executable, "-c", HOST, library, path], args.timeout)
            answer = told if status == "0" else "exit %s: %s" % (status, told)
            print("| %s | %d | %s | %s | %s |" % (name, os.path.getsize(path),
                                                  "%.2f" % seconds if seconds is not None else "?",
                                                  "%.0f" % peak if peak is not None else "?", answer))
    return 0


if __name__ == "__main__":
    sys.exit(main())
