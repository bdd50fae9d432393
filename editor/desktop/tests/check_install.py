#!/usr/bin/env python3
"""Installs LumoraTool's desktop component into a temporary prefix and checks what lands there.

usage: check_install.py BUILD_DIR FILE_ASSOCIATION_H

The desktop entry must pass desktop-file-validate and name the installed program, its icon and
the MIME type the start-up registers per user (read from FILE_ASSOCIATION_H); the MIME package
must be shared-mime-info XML whose glob update-mime-database turns into "*.pts" for that type;
the program's link must reach the program with its picture packages beside it.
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


def startup_mime_type(header):
    with open(header, encoding="utf-8") as f:
        found = re.search(r'kHandoutMimeType\s*=\s*"([^"]+)"', f.read())
    if not found:
        fail("no kHandoutMimeType in " + header)
    return found.group(1)


def check_desktop(prefix, mime_type):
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
    icon = os.path.join(prefix, "share/icons/hicolor/scalable/apps", fields.get("Icon", "") + ".svg")
    if not os.path.isfile(icon):
        fail("no icon " + icon)
    ET.parse(icon)  # well-formed SVG


def check_mime(prefix, mime_type):
    path = os.path.join(prefix, "share/mime/packages/lumoratool-pts.xml")
    root = ET.parse(path).getroot()
    if root.tag != MIME_NS + "mime-info":
        fail("root element " + root.tag)
    types = [t.get("type") for t in root.findall(MIME_NS + "mime-type")]
    if types != [mime_type]:
        fail("MIME types %s, the start-up registers %s" % (types, mime_type))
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


def main():
    build, header = sys.argv[1], sys.argv[2]
    need("desktop-file-validate")
    need("update-mime-database")
    mime_type = startup_mime_type(header)
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--component", "lumoratool", "--prefix", prefix],
                       check=True, capture_output=True)
        check_desktop(prefix, mime_type)
        check_mime(prefix, mime_type)
        check_program(prefix)
    print("installed desktop entry, icon, MIME type and program are sound")


main()
