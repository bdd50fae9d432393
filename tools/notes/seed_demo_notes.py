#!/usr/bin/env python3
"""Uploads a few demo notes for a teacher to the local lesson-note service.

usage: seed_demo_notes.py BASE_URL USER_ID PASSWORD
Each note is a small handout archive with one empty page; the password is never printed.
"""
import io
import json
import sys
import urllib.parse
import urllib.request
import uuid
import zipfile

NOTES = [
    ("第一课 围棋入门", "棋盘、棋子与气"),
    ("第二课 吃子技巧", "征子与枷吃"),
    ("第三课 死活基础", "直三、弯三与刀把五"),
    ("第四课 定式初步", "星位小飞挂"),
    ("第五课 官子计算", "先手与后手官子"),
]


def handout(title):
    main = json.dumps({"title": title, "detail": "", "width": "1024", "height": "768",
                       "pages": [{"bkgname": "", "contents": [], "osarr": []}]},
                      ensure_ascii=False, separators=(",", ":"))
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("main.json", main + "\r\n")
    return data.getvalue()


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
    query = urllib.parse.urlencode({"userid": user, "passwd": password}, quote_via=urllib.parse.quote)
    with urllib.request.urlopen(f"{base}/plan/login.php?{query}", timeout=10) as reply:
        login = json.load(reply)
    if "sessionid" not in login:
        sys.exit(f"login of {user} refused: {login.get('msg', '')}")
    for title, detail in NOTES:
        fields = [("teacherid", user), ("teachername", login.get("aliasname", "")),
                  ("schoolid", login.get("schoolid", "")), ("title", title), ("detail", detail),
                  ("isshare", "0"), ("istop", "0"), ("sessionid", login["sessionid"])]
        body, kind = multipart(fields, handout(title))
        request = urllib.request.Request(f"{base}/wx/plan/up_file.php", data=body,
                                         headers={"Content-Type": kind})
        with urllib.request.urlopen(request, timeout=30) as reply:
            status = reply.read().decode("gbk", "replace")
        if not status.startswith("ok`"):
            sys.exit(f"upload of {title} refused: {status}")
    print(f"{len(NOTES)} demo notes uploaded for {user}")


if __name__ == "__main__":
    main()
