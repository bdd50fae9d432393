#!/usr/bin/env python3
"""Checks a handout file (.pts) independently of the program that wrote it.

The archive must test clean, every entry must be deflated and "main.json" must be one compact
JSON object on one line ending in CR LF, readable in the ANSI code page (cp936), with its keys in
writing order and every scalar a string except the numbers of a page's "osarr".
Prints the title and, per page, the classes of its objects; exits 1 with the reason otherwise.
"""
import json
import sys
import zipfile

DOCUMENT_KEYS = ["title", "detail", "width", "height", "pages"]
PAGE_KEYS = ["bkgname", "contents", "osarr"]
BACKGROUND_KEYS = ["bkgtype", "bkgwidth", "bkgheight"]
COMMON_KEYS = ["class", "id", "x", "y", "width", "height", "angle", "anitype"]
KIND_KEYS = {
    "TMBoardObject": ["boardfile", "boardvalue", "qizivalue", "boardsize"],
    "TMImageObject": ["imagename", "wrap"],
    "TMTextObject": ["html"],
    "TMPathObject": ["imagename", "wrap", "thinkness", "fillcolor", "strokecolor", "snipshot"],
}


def fail(reason):
    print("bad handout: " + reason)
    sys.exit(1)


def pairs(items):
    return items  # keep the order: each object stays a list of (key, value)


def keys(obj):
    return [k for k, _ in obj]


def value(obj, key):
    return dict(obj)[key]


def check_strings(obj, where):
    for key, val in obj:
        if not isinstance(val, str):
            fail("%s: %r is %r, not a string" % (where, key, val))


def compact(text):
    """No white space between tokens."""
    in_string = escaped = False
    for ch in text:
        if in_string:
            escaped, in_string = (False, True) if escaped else (ch == "\\", ch != '"')
        elif ch == '"':
            in_string = True
        elif ch.isspace():
            return False
    return True


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    if archive.testzip() is not None:
        fail("damaged entry " + archive.testzip())
    for info in archive.infolist():
        if info.compress_type != zipfile.ZIP_DEFLATED:
            fail(info.filename + " is not deflated")
    raw = archive.read("main.json")
    if not raw.endswith(b"\r\n") or raw.count(b"\n") != 1 or raw.startswith(b"\xef\xbb\xbf"):
        fail("main.json is not one line ending in CR LF without a mark")
    text = raw.decode("cp936")
    if not compact(text[:-2]):
        fail("main.json is not compact")
    document = json.loads(text, object_pairs_hook=pairs)
    if keys(document) != DOCUMENT_KEYS:
        fail("document keys %s" % keys(document))
    check_strings([p for p in document if p[0] != "pages"], "document")
    print("title", value(document, "title"))
    for index, page in enumerate(value(document, "pages")):
        expected = (BACKGROUND_KEYS if "bkgtype" in keys(page) else []) + PAGE_KEYS
        if keys(page) != expected:
            fail("page %d keys %s" % (index, keys(page)))
        check_strings([p for p in page if p[0] not in ("contents", "osarr")], "page")
        if not all(isinstance(n, int) for n in value(page, "osarr")):
            fail("page %d osarr holds more than numbers" % index)
        classes = []
        for obj in value(page, "contents"):
            cls = value(obj, "class")
            if keys(obj) != COMMON_KEYS + KIND_KEYS.get(cls, []):
                fail("%s keys %s" % (cls, keys(obj)))
            check_strings(obj, cls)
            classes.append(cls)
        print("page", index, " ".join(classes))


main()
