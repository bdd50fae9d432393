#!/usr/bin/env python3
"""Uploads a few demo notes for a teacher to the local lesson-note service.

usage: seed_demo_notes.py BASE_URL USER_ID PASSWORD
Each note is a real handout: pages of the sample handout, written with the note's title by the
editor's own document writer, the build's sample_handout tool, found in QZ_HANDOUT_WRITER. The
password is never printed.
"""
import io
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request
import uuid

# Title, detail and the sample handout's pages (1 the whole game, 2 the opening, 3 the exercise).
NOTES = [
    ("第一课 围棋入门", "一局完整的对局", "1"),
    ("第二课 布局", "占角、守角与拆边", "2"),
    ("第三课 中盘练习", "第 80 手之后下在哪里", "3"),
    ("第四课 布局与练习", "先看布局，再做练习", "2,3"),
    ("第五课 复习", "整局、布局与练习", "1,2,3"),
]


def handout(writer, title, detail, pages):
    """The handout file's bytes, as the editor writes them."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "note.pts")
        done = subprocess.run([writer, "--title", title, "--detail", detail, "--pages", pages, path],
                              capture_output=True, text=True, check=False)
        if done.returncode != 0:
            sys.exit(f"{writer} could not write {title}: {done.stderr.strip()}")
        with open(path, "rb") as file:
            return file.read()


def multipart(fields, content):
    boundary = uuid.uuid4().hex
    body = io.BytesIO()
    for name, value in fields:
        body.write(f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n'.encode())
        body.write(value.encode("utf-8") + b"\r\n")
    body.write(f'--{boundary}\r\nContent-Disposition: form-data; name="content"; filename="note.pts"\r\n'
               'Content-Type: application/octet-stream\r\n\r\n'.encode())
    body.write(content + f"\r\n--{boundary}--\r\n".encode())
    return body.getvalue(), f"multipart/form-data; boundary={boundary}"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    base, user, password = sys.argv[1:]
    writer = os.environ.get("QZ_HANDOUT_WRITER", "")
    if not os.access(writer, os.X_OK):
        sys.exit("QZ_HANDOUT_WRITER must name the build's tools/sample_handout")
    query = urllib.parse.urlencode({"userid": user, "passwd": password}, quote_via=urllib.parse.quote)
    with urllib.request.urlopen(f"{base}/plan/login.php?{query}", timeout=10) as reply:
        login = json.load(reply)
    if "sessionid" not in login:
        sys.exit(f"login of {user} refused: {login.get('msg', '')}")
    for title, detail, pages in NOTES:
        fields = [("teacherid", user), ("teachername", login.get("aliasname", "")),
                  ("schoolid", login.get("schoolid", "")), ("title", title), ("detail", detail),
                  ("isshare", "0"), ("istop", "0")]
        body, kind = multipart(fields, handout(writer, title, detail, pages))
        # The session goes in the address: the service checks it before it reads the body.
        session = urllib.parse.urlencode({"sessionid": login["sessionid"]})
        request = urllib.request.Request(f"{base}/wx/plan/up_file.php?{session}", data=body,
                                         headers={"Content-Type": kind})
        with urllib.request.urlopen(request, timeout=30) as reply:
            status = reply.read().decode("gbk", "replace")
        if not status.startswith("ok`"):
            sys.exit(f"upload of {title} refused: {status}")
    print(f"{len(NOTES)} demo notes uploaded for {user}")


if __name__ == "__main__":
    main()
