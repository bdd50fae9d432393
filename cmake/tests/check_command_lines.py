#!/usr/bin/env python3
"""Every program answers --help with its usage, and bad usage with what is wrong.

usage: check_command_lines.py PROGRAM...

Each PROGRAM (a built program's path) is started with --help and must print its usage on standard
output ("usage: NAME ..."), nothing on standard error, and end with exit status 0, before it reads
anything else: no display is offered (a program that opened a window would fail) and its home, data
and settings folders stay empty. qzjudge's bad command lines end with exit status 2 and say what
is wrong before the usage.
"""
import os
import subprocess
import sys
import tempfile

# qzjudge's bad command lines and the first line each must print on standard error.
QZJUDGE_ERRORS = [
    (["--moves", "BDD", "--size", "0"], "qzjudge: board size 0: expected 3 to 19"),
    (["--moves", "BDD", "--size", "20"], "qzjudge: board size 20: expected 3 to 19"),
    (["--moves", "BDD", "--size", "nine"], "qzjudge: board size nine: expected 3 to 19"),
    (["--moves"], "qzjudge: --moves needs a value"),
    (["--moves", "BDD", "--frob"], "qzjudge: unknown option --frob"),
    ([], "qzjudge: no game: give --moves TEXT or FILE.sgf"),
    (["a.sgf", "b.sgf"], "qzjudge: one game at a time: a.sgf and b.sgf"),
    (["--moves", "BDD", "a.sgf"], "qzjudge: both --moves and a file: judge one game at a time"),
]


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def run(program, args, home):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    return subprocess.run([program, *args], cwd=home, env=env, capture_output=True, text=True, timeout=120)


def check_help(program):
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as home:
        done = run(program, ["--help"], home)
        left = os.listdir(home)
    if done.returncode != 0 or done.stderr or not done.stdout.startswith("usage: " + name + " "):
        fail("%s --help: exit %d\nstdout: %s\nstderr: %s" % (name, done.returncode, done.stdout, done.stderr))
    if left:
        fail("%s --help left %s in its home folder" % (name, left))


def check_qzjudge_errors(program):
    with tempfile.TemporaryDirectory() as home:
        for args, message in QZJUDGE_ERRORS:
            done = run(program, args, home)
            lines = done.stderr.splitlines()
            if done.returncode != 2 or not lines or lines[0] != message or done.stdout:
                fail("qzjudge %s: exit %d, stderr %r, expected %r" % (" ".join(args), done.returncode, done.stderr, message))
            if not lines[1:] or not lines[1].startswith("usage: qzjudge "):
                fail("qzjudge %s gives no usage after its message: %r" % (" ".join(args), done.stderr))


def main():
    programs = sys.argv[1:]
    for program in programs:
        check_help(program)
    check_qzjudge_errors(next(p for p in programs if os.path.basename(p) == "qzjudge"))
    print("%d programs answer --help with their usage; qzjudge says what is wrong" % len(programs))


main()
