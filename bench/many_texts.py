#!/usr/bin/env python3
"""Handouts of many texts that are each within the HTML gate's budget but cost Qt's reader and
layout much together, beside lessons as teachers write them: writes each as a handout (.pts) and
times `lumora-pts info` and `lumora-pts render` (page 0) under /usr/bin/time -v: wall time, peak
memory, exit status and the first line told on standard error. With --gate-share it samples `info`
with perf instead and gives the share of its time in the HTML gate (GateHtml, or its two steps
ScanHtml and SettleHtml when a text's document reads what passes itself) and in Qt's HTML reader
(QTextDocument::setHtml, wherever called).

  list-100            one page of 100 texts, each a list of 2,000 items (the gate's list limit)
  paragraphs-30       one page of 30 texts of 9,990 paragraphs (near the elements limit)
  limits-1000x10      1,000 pages of 10 texts, each at one limit of the gate: list items,
                      paragraphs, table cells, 64 fonts of its own, 60,000 words, 2 MiB of words
  lesson-1000         a large real lesson: 1,000 pages with a title, a few paragraphs with bold,
                      coloured and sized words, a list of four points and on every fourth page a
                      small table, in the fonts teachers use

usage: bench/many_texts.py [--build DIR] [--out DIR] [--timeout SECONDS] [--only NAME,...] [--write-only]
                          [--gate-share]"""
import json
import os
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostile_html import bench_arguments, measured_cells  # noqa: E402



def list_items(count):
    return "<ul>" + "<li>item" * count + "</ul>"


def at_the_limits():
    """The texts of limits-1000x10, one of each kind in turn."""
    table = "<table border=1>" + ("<tr>" + "<td>c</td>" * 100 + "</tr>") * 100 + "</table>"
    return [
        lambda i: list_items(2000),
        lambda i: "<p>ab</p>" * 9990,
        lambda i: table,
        lambda i: "<p>" + "".join('<span style="font-family:t%df%d">x</span> ' % (i, k) for k in range(64)) + "</p>",
        lambda i: "<p>" + "weiqi " * 20000 + "</p>",
        lambda i: "<p>" + "weiqi " * ((2 << 20) // 6 - 10) + "</p>",
    ]


def lesson_texts(page):
    """The texts of one page of a real lesson."""
    title = '<p style="font-family:SimHei; font-size:28pt; color:#8b4513;"><b>第%d课：死活的基本型</b></p>' % page
    body = ('<p style="font-family:SimSun; font-size:14pt;">黑先，白棋的角上<b>直三</b>是<span style="color:#c00000;">活</span>'
            '还是<span style="color:#0000c0;">死</span>？请在棋盘上摆一摆。</p>'
            '<p style="font-family:SimSun; font-size:14pt;">提示：注意<i>眼位</i>与<u>气</u>的关系，先找要点。</p>')
    points = ('<ul style="font-family:Microsoft YaHei; font-size:12pt;">'
              '<li>点眼：占据对方的眼位</li><li>扑：送吃一子破眼</li><li>挖：断开对方的联络</li><li>紧气：从外面收气</li></ul>')
    texts = [title, body + points]
    if page % 4 == 0:
        rows = "".join("<tr><td>%d</td><td>黑%d</td><td>白%d</td><td>%s</td></tr>" % (r, r, r + 1, "活" if r % 2 else "死")
                       for r in range(1, 5))
        texts.append('<table border="1" cellpadding="4" style="font-family:KaiTi;"><tr><th>题</th><th>黑</th>'
                     '<th>白</th><th>结果</th></tr>' + rows + "</table>")
    return texts


def write_handout(path, pages):
    """A handout whose pages hold the texts given (a list of HTML per page); texts of the same HTML
    share one file."""
    files, contents_of = {}, []
    for texts in pages:
        contents = []
        for html in texts:
            name = files.setdefault(html, "t%d.txt" % len(files))
            contents.append({"class": "TMTextObject", "id": str(len(contents) + 1), "x": str(10 + 5 * len(contents)),
                             "y": "10", "width": "400", "height": "300", "html": name})
        contents_of.append({"contents": contents})
    main = {"title": "texts", "width": "1000", "height": "750", "pages": contents_of}
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        archive.writestr("main.json", json.dumps(main, ensure_ascii=False).encode("utf-8"))
        for html, name in files.items():
            archive.writestr(name, b"\xef\xbb\xbf" + html.encode("utf-8"))


def handouts():
    kinds = at_the_limits()
    return [
        ("list-100", lambda: [[list_items(2000)] * 100]),
        ("paragraphs-30", lambda: [["<p>ab</p>" * 9990] * 30]),
        ("limits-1000x10", lambda: [[kinds[(10 * p + t) % len(kinds)](10 * p + t) for t in range(10)]
                                    for p in range(1000)]),
        ("lesson-1000", lambda: [lesson_texts(p + 1) for p in range(1000)]),
    ]


# The functions whose share of the samples --gate-share gives, by the start of their mangled names.
SHARED = [("GateHtml", "_ZN2qz8GateHtml"), ("ScanHtml", "_ZN2qz8ScanHtml"), ("SettleHtml", "_ZN2qz10SettleHtml"),
          ("QTextDocument::setHtml", "_ZN13QTextDocument7setHtml")]


def gate_share(lumora, handout, folder, env):
    """The share of `lumora-pts info`'s samples (with their callees) in each of SHARED."""
    data = os.path.join(folder, "perf.data")
    subprocess.run(["perf", "record", "-q", "-F", "997", "--call-graph", "dwarf,16384", "-o", data, lumora, "info",
                    handout], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    report = subprocess.run(["perf", "report", "-i", data, "--children", "--stdio", "--no-demangle"], check=True,
                            capture_output=True, text=True, errors="replace").stdout
    shares = {}
    for line in report.splitlines():
        found = re.match(r"\s+([0-9.]+)%\s+[0-9.]+%\s.*\[\.\] (\S+)", line)
        for name, symbol in SHARED:
            if found and found.group(2).startswith(symbol):
                shares[name] = max(shares.get(name, 0.0), float(found.group(1)))
    return shares


def main():
    args = bench_arguments(__doc__, "many_texts_", extra=[("--gate-share", "share of info's time in the HTML gate")])
    out, only = args.out, args.only
    chosen = [(name, pages) for name, pages in handouts() if not only or name in only]
    for name, pages in chosen:
        write_handout(os.path.join(out, name + ".pts"), pages())
    print("inputs in", out)
    if args.write_only:
        return 0
    lumora = os.path.join(args.build, "tools", "lumora-pts")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if args.gate_share:
        print("| handout | " + " | ".join("%s %%" % name for name, _ in SHARED) + " |")
        print("|---|" + "---|" * len(SHARED))
        for name, _ in chosen:
            shares = gate_share(lumora, os.path.join(out, name + ".pts"), out, env)
            print("| %s | %s |" % (name, " | ".join("%.1f" % shares.get(n, 0.0) for n, _ in SHARED)), flush=True)
        return 0
    print("| handout | handout bytes | run | seconds | peak MB | exit | told |")
    print("|---|---|---|---|---|---|---|")
    for name, _ in chosen:
        handout = os.path.join(out, name + ".pts")
        for run, command in (("info", [lumora, "info", handout]),
                             ("render", [lumora, "render", handout, "0", os.path.join(out, name + ".png")])):
            print("| %s | %d | %s | %s |" % (name, os.path.getsize(handout), run, measured_cells(command, args.timeout, env)),
                  flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
