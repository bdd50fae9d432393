#!/usr/bin/env python3
"""Checks a handout the editor window saved, beyond the file format.

usage: check_session_archive.py FILE.pts

First the format check of editor/document/tests/check_handout.py (entries deflated, main.json
one compact CR LF line with its keys in order); its lines are printed as they come. Then the
content a session must not lose or corrupt: object ids unique on each page (a pasted page keeps
the ids of its original), every fly-in id naming an object of its page, every file an object or
page names present in the archive, and no archive entry that nothing names. Prints per page "ids N..." and "flyin N...";
exits 1 with the reason otherwise.
"""
import json
import os
import subprocess
import sys
import zipfile

FILE_KEYS = {"boardfile", "imagename", "html", "snipshot"}


def fail(reason):
    print("bad session archive: " + reason)
    sys.exit(1)


def main():
    path = sys.argv[1]
    format_check = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "../../document/tests/check_handout.py")
    checked = subprocess.run([sys.executable, format_check, path], capture_output=True, text=True)
    sys.stdout.write(checked.stdout)
    if checked.returncode != 0:
        sys.exit(1)

    archive = zipfile.ZipFile(path)
    entries = set(archive.namelist())
    document = json.loads(archive.read("main.json").decode("cp936"))
    named = {"main.json"}
    for index, page in enumerate(document["pages"]):
        if page.get("bkgname"):
            named.add(page["bkgname"])
        ids = []
        for obj in page["contents"]:
            ids.append(int(obj["id"]))
            named.update(obj[key] for key in FILE_KEYS if obj.get(key))
        repeated = {i for i in ids if ids.count(i) > 1}
        if repeated:
            fail("page %d repeats the ids %s" % (index, sorted(repeated)))
        strangers = [i for i in page["osarr"] if i not in ids]
        if strangers:
            fail("page %d flies in ids without objects: %s" % (index, strangers))
        print("page %d ids %s flyin %s" % (index, " ".join(map(str, ids)), " ".join(map(str, page["osarr"]))))
    missing = named - entries
    if missing:
        fail("files named but not in the archive: %s" % sorted(missing))
    unnamed = entries - named
    if unnamed:
        fail("entries nothing names: %s" % sorted(unnamed))


main()
