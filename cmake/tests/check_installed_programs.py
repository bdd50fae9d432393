#!/usr/bin/env python3
"""Installs the whole build into a temporary prefix and starts every installed program from
another folder with a small real job.

usage: check_installed_programs.py BUILD_DIR

Each program is started through PREFIX/bin: qzPrinter prints a record job into a PDF file,
qz-notes-service answers a request on loopback, qzjudge judges a game through the installed
library, judger_probe describes a position, sgf2record imports an SGF file, sample_handout writes
a handout that lumora-pts reads and renders, board_render and preview_render draw the game. The
programs that read data from beside themselves are shown to read the installed copy: without it
they fail or draw something else.
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

GAME = "(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[cg];W[gc];B[ee])"
POSITION = """\
.........
..X...O..
..X...O..
..X...O..
..X...O..
..X...O..
..X...O..
..X...O..
.........
"""


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


class Installed:
    def __init__(self, prefix, work):
        self.prefix = prefix
        self.work = work
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QZ_DEBUG_LOG="off", HOME=work,
                        XDG_RUNTIME_DIR=work, XDG_DATA_HOME=os.path.join(work, "data"))

    def program(self, name):
        path = os.path.join(self.prefix, "bin", name)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            fail("bin/%s is not an installed program" % name)
        return path

    def run(self, name, *args, stdin=None, env=None):
        """Runs the installed program in the work folder; its exit status and output."""
        done = subprocess.run([self.program(name), *args], cwd=self.work, env=dict(self.env, **(env or {})),
                              input=stdin, capture_output=True, text=True, timeout=120)
        return done.returncode, done.stdout + done.stderr

    def ok(self, name, *args, stdin=None, env=None):
        code, output = self.run(name, *args, stdin=stdin, env=env)
        if code != 0:
            fail("%s %s: exit %d\n%s" % (name, " ".join(args), code, output))
        return output

    def file(self, name):
        return os.path.join(self.work, name)

    def remove(self, relative):
        """Takes an installed file or folder away."""
        path = os.path.join(self.prefix, relative)
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_printer(p):
    job = "1`B[CC];W[GG];B[CG];`9`0`black`white`match`2024-01-01`B+`3`-1`-1"
    pdf = p.file("game.pdf")
    p.ok("qzPrinter", base64.b64encode(job.encode()).decode(), env={"QZ_PRINT_PDF": pdf})
    if not read(pdf).startswith(b"%PDF"):
        fail("qzPrinter wrote no PDF")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        if "1---3" not in text:
            fail("the printed page names no moves 1---3: " + text)


def check_notes_service(p):
    data = p.file("notes")
    port_file = p.file("port")
    service = subprocess.Popen([p.program("qz-notes-service"), "--data", data, "--port", "0", "--port-file", port_file],
                               cwd=p.work, env=p.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + 30
        while not (os.path.exists(port_file) and read(port_file).strip()):
            if service.poll() is not None:
                fail("qz-notes-service ended: " + service.stderr.read())
            if time.monotonic() > deadline:
                fail("qz-notes-service bound no port within 30 s")
            time.sleep(0.1)
        port = int(read(port_file).strip())
        with urllib.request.urlopen("http://127.0.0.1:%d/plan/getSvgList.php" % port, timeout=30) as reply:
            if reply.status != 200:
                fail("qz-notes-service answered %d" % reply.status)
    finally:
        service.terminate()
        service.wait(timeout=30)


def check_judge(p):
    output = p.ok("qzjudge", "--size", "9", "--moves", "BCCWGGBCGWGCBEE")
    if "black " not in output:
        fail("qzjudge printed no counts: " + output)
    p.ok("judger_probe", "-", stdin=POSITION)
    p.remove("lib/libQZJudger.so")
    code, output = p.run("qzjudge", "--size", "9", "--moves", "BCCWGGBCGWGCBEE")
    if code != 1:
        fail("qzjudge judged without the installed library (exit %d): %s" % (code, output))


def check_tools(p):
    game = p.file("game.sgf")
    with open(game, "w", encoding="utf-8") as f:
        f.write(GAME)
    record = p.ok("sgf2record", game)
    if "B[CC];W[GG];" not in record:
        fail("sgf2record printed " + record)

    handout = p.file("lesson.pts")
    p.ok("sample_handout", "--pages", "1", handout)
    if "main.json" not in subprocess.run(["unzip", "-l", handout], capture_output=True, text=True).stdout:
        fail("sample_handout wrote no handout")
    p.ok("lumora-pts", "info", handout)
    p.ok("lumora-pts", "render", handout, "0", p.file("page.png"))

    p.ok("board_render", "--width", "300", game, p.file("board.png"))
    p.ok("board_render", "--stone-package", "--width", "300", game, p.file("package.png"))
    empty = p.file("empty.sgf")
    with open(empty, "w", encoding="utf-8") as f:
        f.write("(;GM[1]SZ[9])")
    p.ok("board_render", "--stone-package", "--width", "300", empty, p.file("empty.png"))
    if read(p.file("package.png")) == read(p.file("empty.png")):
        fail("board_render --stone-package draws the game as an empty board")
    p.ok("preview_render", "--width", "300", game, p.file("preview.png"))
    # Without the pictures beside them they draw something else, or nothing.
    p.remove("lib/lumoratool/boardPics.dat")
    p.remove("lib/lumoratool/qiziPics.dat")
    p.remove("lib/lumoratool/weiqi")
    for name, picture in [("board_render", "board.png"), ("preview_render", "preview.png")]:
        again = p.file("again-" + picture)
        code, _ = p.run(name, "--width", "300", game, again)
        if code == 0 and read(again) == read(p.file(picture)):
            fail(name + " draws the same without the pictures installed beside it")
    code, output = p.run("board_render", "--stone-package", "--width", "300", game, p.file("again-package.png"))
    if code != 1 or "is missing" not in output:
        fail("board_render --stone-package without its pictures: exit %d\n%s" % (code, output))


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as work:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
        installed = Installed(prefix, work)
        check_printer(installed)
        check_notes_service(installed)
        check_judge(installed)
        check_tools(installed)
    print("every installed program ran from another folder on the data installed beside it")


main()
