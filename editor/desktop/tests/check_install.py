#!/usr/bin/env python3
"""Installs LumoraTool's desktop component into a temporary prefix and checks what lands there.

usage: check_install.py BUILD_DIR FILE_ASSOCIATION_H CHOOSER_PROBE

The prefix's path holds a blank. The desktop entry must pass desktop-file-validate and name the
installed program by its path (Exec and TryExec), the icon and the MIME type the start-up registers
per user (read from FILE_ASSOCIATION_H); the MIME package must be shared-mime-info XML naming that
icon; the install itself must have brought the prefix's MIME database ("*.pts" for that type) and
desktop database (the type's application) up to date, so that GLib's gio, searching the prefix,
names the entry as the type's default and opens a handout by starting the installed LumoraTool on
it. Installed under DESTDIR, the entry names the program where it will lie and no database is
made. The program's link must reach the program with its picture packages beside it.
CHOOSER_PROBE, copied beside the installed program and started from another folder, must find the
installed exercise library, and show its notice once the library is taken away.
Exits 77 (skipped) when desktop-file-validate, update-mime-database, update-desktop-database or
gio is missing, unless CI=true.
"""
import configparser
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def need(tool):
    if shutil.which(tool) is None:
        if os.environ.get("CI") == "true":
            fail(tool + " is missing")
        print("SKIP: %s is missing (./dev setup installs it)" % tool)
        sys.exit(77)


def startup_constant(header, name):
    with open(header, encoding="utf-8") as f:
        found = re.search(name + r'\s*=\s*"([^"]+)"', f.read())
    if not found:
        fail("no %s in %s" % (name, header))
    return found.group(1)


def read_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def check_names_program(fields, program):
    """The entry starts the program by its path; the prefix's path needs no escaping but its blank."""
    if fields.get("Exec") != '"%s" %%f' % program:
        fail("Exec is %r, not the program %s" % (fields.get("Exec"), program))
    if fields.get("TryExec") != program:
        fail("TryExec is %r, not the program %s" % (fields.get("TryExec"), program))


def check_desktop(prefix, mime_type, icon_name):
    path = os.path.join(prefix, "share/applications/lumoratool.desktop")
    checked = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    if checked.returncode != 0 or checked.stdout.strip():
        fail("desktop-file-validate: " + checked.stdout + checked.stderr)
    fields = read_entry(path)
    program = os.path.join(prefix, "lib/lumoratool/LumoraTool")
    check_names_program(fields, program)
    if not (os.path.isfile(program) and os.access(program, os.X_OK)):
        fail("the entry's program %s is not installed" % program)
    if fields.get("MimeType") != mime_type + ";":
        fail("MimeType is %r, the start-up registers %s" % (fields.get("MimeType"), mime_type))
    if fields.get("Icon") != icon_name:
        fail("Icon is %r, the start-up names %s" % (fields.get("Icon"), icon_name))
    icon = os.path.join(prefix, "share/icons/hicolor/scalable/apps", icon_name + ".svg")
    if not os.path.isfile(icon):
        fail("no icon " + icon)
    ET.parse(icon)  # well-formed SVG


def check_mime(prefix, mime_type, icon_name):
    path = os.path.join(prefix, "share/mime/packages/lumoratool-pts.xml")
    root = ET.parse(path).getroot()
    if root.tag != MIME_NS + "mime-info":
        fail("root element " + root.tag)
    types = [t.get("type") for t in root.findall(MIME_NS + "mime-type")]
    if types != [mime_type]:
        fail("MIME types %s, the start-up registers %s" % (types, mime_type))
    icons = [i.get("name") for i in root.iter(MIME_NS + "generic-icon")]
    if icons != [icon_name]:
        fail("MIME icons %s, the start-up names %s" % (icons, icon_name))
    # The databases, brought up to date by the install.
    globs2 = os.path.join(prefix, "share/mime/globs2")
    if not os.path.isfile(globs2):
        fail("the install made no MIME database in share/mime")
    with open(globs2, encoding="utf-8") as f:
        globs = [line.strip().split(":") for line in f if not line.startswith("#")]
    if ["60", mime_type, "*.pts"] not in globs:
        fail("globs2 holds no *.pts for %s: %s" % (mime_type, globs))
    cache = os.path.join(prefix, "share/applications/mimeinfo.cache")
    if not os.path.isfile(cache):
        fail("the install made no desktop database (mimeinfo.cache) in share/applications")
    with open(cache, encoding="utf-8") as f:
        if mime_type + "=lumoratool.desktop;" not in f.read().splitlines():
            fail("mimeinfo.cache names no application for " + mime_type)


def gio_environment(prefix, home):
    """A desktop session that searches the prefix, with a home, data and settings folder of its own."""
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
               XDG_DATA_DIRS=os.path.join(prefix, "share") + ":/usr/share", QT_QPA_PLATFORM="offscreen",
               QZ_DEBUG_LOG="off")
    env.pop("XDG_CURRENT_DESKTOP", None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


def processes_of(program):
    """The ids and arguments of the running processes of program."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.path.realpath("/proc/%s/exe" % pid) != os.path.realpath(program):
                continue
            with open("/proc/%s/stat" % pid) as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                found.append((int(pid), f.read().split(b"\0")[1:-1]))
        except OSError:
            continue
    return found


def check_gio(prefix, mime_type, handout):
    """gio names the installed entry as the default of handouts and opens one with LumoraTool."""
    program = os.path.join(prefix, "lib/lumoratool/LumoraTool")
    with tempfile.TemporaryDirectory() as home:
        env = gio_environment(prefix, home)
        shown = subprocess.run(["gio", "mime", mime_type], env=env, capture_output=True, text=True, timeout=60)
        first = shown.stdout.splitlines()[0] if shown.stdout else ""
        if not (first.startswith("Default application") and first.endswith("lumoratool.desktop")):
            fail("gio mime %s: %s%s" % (mime_type, shown.stdout, shown.stderr))
        lesson = os.path.join(home, "第一课 lesson.pts")
        shutil.copy(handout, lesson)
        # The program started keeps what it inherits open: gio's output goes to a file, not a pipe
        # that would stay open as long as the program runs.
        with tempfile.TemporaryFile() as output:
            opened = subprocess.run(["gio", "open", lesson], env=env, stdout=output, stderr=subprocess.STDOUT,
                                    timeout=60)
            output.seek(0)
            if opened.returncode != 0:
                fail("gio open: " + output.read().decode(errors="replace"))
        deadline = time.monotonic() + 60
        started = []
        while not started and time.monotonic() < deadline:
            started = [pid for pid, args in processes_of(program) if args == [lesson.encode()]]
            time.sleep(0.1)
        for pid in started:
            os.kill(pid, signal.SIGTERM)
        while processes_of(program) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not started:
            fail("gio open started no %s on %s" % (program, lesson))


def check_destdir(build):
    """Staged under DESTDIR, the entry names the program where it will lie, and no database is
    made in the stage: the installing package's scripts make the target system's."""
    with tempfile.TemporaryDirectory() as stage:
        prefix = "/opt/qz lumora"
        subprocess.run(["cmake", "--install", build, "--component", "lumoratool", "--prefix", prefix],
                       env=dict(os.environ, DESTDIR=stage), check=True, capture_output=True)
        staged = stage + prefix
        check_names_program(read_entry(os.path.join(staged, "share/applications/lumoratool.desktop")),
                            os.path.join(prefix, "lib/lumoratool/LumoraTool"))
        for made in ["share/mime/globs2", "share/applications/mimeinfo.cache"]:
            if os.path.exists(os.path.join(staged, made)):
                fail("an install under DESTDIR made " + made)


def check_program(prefix):
    link = os.path.join(prefix, "bin/LumoraTool")
    if not os.path.islink(link):
        fail("bin/LumoraTool is not a link")
    program = os.path.realpath(link)
    if not (os.path.isfile(program) and os.access(program, os.X_OK)):
        fail("bin/LumoraTool reaches no program")
    home = os.path.dirname(program)
    for name in ["boardPics.dat", "qiziPics.dat", "weiqi/board1.png"]:
        if not os.path.isfile(os.path.join(home, name)):
            fail(name + " is not beside the program")
    return home


def run_probe(probe, work):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QZ_DEBUG_LOG="off")
    run = subprocess.run([probe], cwd=work, env=env, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        fail("chooser probe exit %d: %s" % (run.returncode, run.stdout + run.stderr))
    return {line.split()[0]: line.split()[-1] for line in run.stdout.splitlines() if " " in line}


def check_library(prefix, home, probe_source):
    """The installed chooser, started away from the program's folder, finds the installed
    library; without it the trees are empty and the notice says so."""
    for name in ["homework.dat", "classify.dat"]:
        if not os.path.isfile(os.path.join(prefix, "share/LumoraTool/hwsy", name)):
            fail("share/LumoraTool/hwsy/%s is not installed" % name)
    probe = os.path.join(home, "chooser_probe")
    shutil.copy2(probe_source, probe)
    with tempfile.TemporaryDirectory() as work:
        shown = run_probe(probe, work)
        if int(shown.get("library", "0")) == 0 or int(shown.get("category", "0")) == 0:
            fail("the installed chooser finds no library: %s" % shown)
        if shown.get("notice") != "hidden":
            fail("the notice shows beside a library: %s" % shown)
        shutil.rmtree(os.path.join(prefix, "share/LumoraTool/hwsy"))
        shown = run_probe(probe, work)
        if shown.get("library") != "0" or shown.get("category") != "0" or shown.get("notice") != "shown":
            fail("without a library the chooser shows %s" % shown)


def main():
    build, header, probe = sys.argv[1], sys.argv[2], sys.argv[3]
    for tool in ["desktop-file-validate", "update-mime-database", "update-desktop-database", "gio"]:
        need(tool)
    mime_type = startup_constant(header, "kHandoutMimeType")
    icon_name = startup_constant(header, "kHandoutIconName")
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "qz prefix")
        subprocess.run(["cmake", "--install", build, "--component", "lumoratool", "--prefix", prefix],
                       check=True, capture_output=True)
        check_desktop(prefix, mime_type, icon_name)
        check_mime(prefix, mime_type, icon_name)
        home = check_program(prefix)
        check_gio(prefix, mime_type, os.path.join(build, "sample/sample_handout.pts"))
        check_library(prefix, home, probe)
    check_destdir(build)
    print("installed desktop entry, icon, MIME type and databases, program and exercise library are sound")


main()
