#!/usr/bin/env python3
"""Writes hostile handout archives into a folder, each holding a valid main.json beside one entry
that must never be unpacked: a name climbing out with "..", an absolute name, a backslash name, a
symbolic link, and a bomb unpacking to 1 GiB of zeros."""
import os
import sys
import zipfile

MAIN = b'{"title":"x","detail":"","width":"1000","height":"750","pages":[]}\r\n'


def write(path, extra):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("main.json", MAIN)
        extra(archive)


def named(name):
    return lambda archive: archive.writestr(name, b"evil")


def link(archive):
    info = zipfile.ZipInfo("escape")
    info.create_system = 3
    info.external_attr = (0o120777 << 16)
    archive.writestr(info, "/etc/passwd")


def bomb(archive):
    zero = bytes(1 << 20)
    info = zipfile.ZipInfo("bomb.bin")
    info.compress_type = zipfile.ZIP_DEFLATED
    with archive.open(info, "w", force_zip64=True) as out:
        for _ in range(1024):
            out.write(zero)


folder = sys.argv[1]
outside = os.path.join(os.path.dirname(os.path.abspath(folder)), "evil.txt")
write(os.path.join(folder, "dotdot.pts"), named("../evil.txt"))
write(os.path.join(folder, "deep.pts"), named("a/../../../evil.txt"))
write(os.path.join(folder, "absolute.pts"), named(outside))
write(os.path.join(folder, "backslash.pts"), named("..\\evil.txt"))
write(os.path.join(folder, "symlink.pts"), link)
write(os.path.join(folder, "bomb.pts"), bomb)
