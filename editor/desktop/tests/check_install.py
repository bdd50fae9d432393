#!/usr/bin/env python3
"""Installs LumoraTool's desktop component into a temporary prefix and checks what lands there.

usage: check_install.py BUILD_DIR FILE_ASSOCIATION_H CHOOSER_PROBE

The desktop entry must pass desktop-file-validate and name the installed program, the icon and
the MIME type the start-up registers per user (read from FILE_ASSOCIATION_H); the MIME package
must be shared-mime-info XML naming that icon, whose glob update-mime-database turns into
"*.pts" for that type; the program's link must reach the program with its picture packages
beside it. CHOOSER_PROBE, copied beside the installed program and started from another folder,
must find the installed exercise library, and show its notice once the library is taken away.
Exits 77 (skipped) when desktop-file-validate or update-mime-database is missing, unless CI=true.
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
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


def check_desktop(prefix, mime_type, icon_name):
    path = os.path.join(prefix, "share/applications/lumoratool.desktop")
    checked = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    if checked.returncode != 0 or checked.stdout.strip():
        fail("desktop-file-validate: " + checked.stdout + checked.stderr)
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    fields = entry["Desktop Entry"]
    if fields.get("Exec") != "LumoraTool %f":
        fail("Exec is %r" % fields.get("Exec"))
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
    subprocess.run(["update-mime-database", os.path.join(prefix, "share/mime")], check=True,
                   capture_output=True)
    with open(os.path.join(prefix, "share/mime/globs2"), encoding="utf-8") as f:
        globs = [line.strip().split(":") for line in f if not line.startswith("#")]
    if ["60", mime_type, "*.pts"] not in globs:
        fail("globs2 holds no *.pts for %s: %s" % (mime_type, globs))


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
    need("desktop-file-validate")
    need("update-mime-database")
    mime_type = startup_constant(header, "kHandoutMimeType")
    icon_name = startup_constant(header, "kHandoutIconName")
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--component", "lumoratool", "--prefix", prefix],
                       check=True, capture_output=True)
        check_desktop(prefix, mime_type, icon_name)
        check_mime(prefix, mime_type, icon_name)
        home = check_program(prefix)
        check_library(prefix, home, probe)
    print("installed desktop entry, icon, MIME type, program and exercise library are sound")


main()
