#!/usr/bin/env python3
"""Rich text that costs Qt's layout far more than its size: writes each kind as a handout with one
text object (.pts) and as a qzPrinter HTML page (.html), and texts at each limit of the HTML gate's
budget (what passes it unchanged), then times `lumora-pts info` and
`lumora-pts render` on every handout and qzPrinter (mode 3, to a PDF file) on every page of at most
1 MB, under /usr/bin/time -v: wall time and peak memory, exit status and the first line told on
standard error (the limit the text passed, once reduced). Kinds that show pictures store them in
the handout (a 1 x 999,999 and a 3,000 x 3,000 grey PNG) and name them as "file:\PATH" in the page.

usage: bench/hostile_html.py [--build DIR] [--out DIR] [--timeout SECONDS] [--only NAME,...] [--write-only]"""
import argparse
import base64
import json
import os
import re
import subprocess
import sys
import struct
import tempfile
import zipfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE_LIMIT = 1 << 20  # qzPrinter pages are timed up to this size


def nested_tables(depth, width):
    """Tables `width` cells wide, every cell holding the next table, `depth` deep."""
    inner = "x"
    for _ in range(depth):
        inner = "<table border=1><tr>" + ("<td>" + inner + "</td>") * width + "</tr></table>"
    return inner


def hostile_texts():
    """(name, HTML) of each kind: one that Qt lays out in time or memory far beyond its size."""
    rules = "".join("* [data-a%d] *{color:red}" % i for i in range(2000))
    return [
        ("word-1mb", "<p>" + "w" * (1 << 20) + "</p>"),
        ("paragraphs-32mb", "<p>ab</p>" * ((32 << 20) // 9)),
        ("list-20000", "<ul>" + "<li>item" * 20000 + "</ul>"),
        ("list-100000", "<ul>" + "<li>item" * 100000 + "</ul>"),
        ("css-2000-rules", "<style>" + rules + "</style>" + "<div>" * 100 + "<p>x</p>" * 200),
        ("css-150000-declarations", "<style>p{" + "color:red;" * 150000 + "}</style>" + "<p>x</p>" * 5000),
        ("tables-4-wide-8-deep", nested_tables(8, 4)),
        ("fonts-20000", "<p>" + "".join('<span style="font-family:f%d">x</span>' % i for i in range(20000)) + "</p>"),
        ("pictures-16000", "<p>" + '<img src="a.png">' * 16000 + "</p>"),
        ("tall-1000-lines", '<p style="line-height:100000px">ab</p>' * 1000),
        ("cell-padding", "<table cellpadding=100000000><tr><td>a</td></tr></table>"),
    ]


def grey_png(width, height):
    """A PNG of one grey, width x height pixels of 8 bits: a few kilobytes however large."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    packer = zlib.compressobj(9)
    row = b"\0" + b"\x80" * width
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", data) + chunk(b"IEND", b""))


def picture_texts():
    """(name, HTML, pictures) of each kind whose cost comes from the sizes of the pictures it shows:
    pictures taller together than Qt lays out, one large picture shown many times, and as the
    background of many table cells."""
    tall = {"tall.png": grey_png(1, 999999)}
    large = {"pic.png": grey_png(3000, 3000)}

    def cells(count):
        rows = "".join("<tr>" + '<td background="pic.png">x</td>' * 10 + "</tr>" for _ in range(count // 10))
        return "<table>" + rows + "</table>"
    return [
        ("tall-pictures-9", "<p>" + '<img src="tall.png"><br>' * 9 + "</p>", tall),
        ("tall-pictures-12", "<p>" + '<img src="tall.png"><br>' * 12 + "</p>", tall),
        ("tall-pictures-4", "<p>" + '<img src="tall.png"><br>' * 4 + "</p>", tall),
        ("picture-400-uses", "<p>" + '<img src="pic.png"><br>' * 400 + "</p>", large),
        ("cell-backgrounds-160", cells(160), large),
        ("cell-backgrounds-2000", cells(2000), large),
    ]


def as_page(html, folder):
    """The HTML as a qzPrinter page whose pictures are the files of that folder."""
    return re.sub(r'(src|background)="([^"]+)"', lambda m: '%s="file:\\%s"' % (m.group(1), os.path.join(folder, m.group(2))),
                  html)


def at_the_limits():
    """(name, HTML) of texts each at one limit of the gate's budget: the most a text costs that passes
    unchanged."""
    tables = "x"
    for _ in range(8):
        tables = "<table border=1><tr><td>a</td><td>b</td><td>" + tables + "</td></tr></table>"
    return [
        ("limit-list-2000", "<ul>" + "<li>item" * 2000 + "</ul>"),
        ("limit-paragraphs-9990", "<p>ab</p>" * 9990),
        ("limit-pictures-500", "<p>" + '<img src="a.png">' * 500 + "</p>"),
        ("limit-fonts-64", "<p>" + "".join('<span style="font-family:f%d">x</span> ' % (i % 64) for i in range(9000)) + "</p>"),
        ("limit-style-checks", "<style>" + "".join("[data-a%d]{color:red}" % i for i in range(100)) + "</style>"
         + "<p>" + "<span>x</span> " * 9900 + "</p>"),
        ("limit-tables-8-deep", tables),
        ("limit-text-60000-words", "<p>" + "weiqi " * 20000 + "</p>"),
    ]


def write_handout(path, html, texts=1, files=None):
    contents = [{"class": "TMTextObject", "id": i + 1, "x": 10 + 5 * i, "y": 10, "width": 400, "height": 300,
                 "html": "t.txt"} for i in range(texts)]
    main = {"title": "hostile", "pages": [{"contents": contents}]}
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("main.json", json.dumps(main))
        archive.writestr("t.txt", html)
        for name, data in (files or {}).items():
            archive.writestr(name, data)


def measure(command, timeout, env=None):
    """(seconds, peak MB, exit status, first line of standard error) of one run."""
    timed = ["/usr/bin/time", "-v", "timeout", str(timeout)] + command
    result = subprocess.run(timed, capture_output=True, text=True, errors="replace", env=env)
    seconds = peak = None
    told = ""
    for line in result.stderr.splitlines():
        if "Elapsed (wall clock) time" in line:
            clock = line.rsplit(" ", 1)[1].split(":")
            seconds = sum(float(part) * 60 ** i for i, part in enumerate(reversed(clock)))
        elif "Maximum resident set size" in line:
            peak = int(line.rsplit(" ", 1)[1]) / 1024
        elif not told and line.strip() and not line.startswith("\t") and "XDG_RUNTIME_DIR" not in line \
                and "Command exited" not in line and "Command terminated" not in line:
            told = line.strip()
    status = "timeout" if result.returncode == 124 else str(result.returncode)
    return seconds, peak, status, told


def measured_cells(command, timeout, env=None):
    """The table cells of one measured run: seconds, peak MB, exit status and what it told (without
    the program's name)."""
    seconds, peak, status, told = measure(command, timeout, env)
    return "%s | %s | %s | %s" % ("%.2f" % seconds if seconds is not None else "?",
                                  "%.0f" % peak if peak is not None else "?", status, re.sub(r"^\S+: ", "", told)[:90])


def bench_arguments(doc, prefix, extra=()):
    """The options of the benches that time lumora-pts on written inputs: --build, --out (made; a
    temporary folder named from prefix by default), --timeout, --only (a set of names) and
    --write-only, and the switches given in extra as (option, help)."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default=None, help="folder for the inputs (default: a temporary one)")
    parser.add_argument("--timeout", type=int, default=300)
    parser.add_argument("--only", default="", help="comma-separated names")
    parser.add_argument("--write-only", action="store_true", help="write the inputs, time nothing")
    for option, text in extra:
        parser.add_argument(option, action="store_true", help=text)
    args = parser.parse_args()
    args.out = args.out or tempfile.mkdtemp(prefix=prefix)
    os.makedirs(args.out, exist_ok=True)
    args.only = set(filter(None, args.only.split(",")))
    return args


def main():
    args = bench_arguments(__doc__, "hostile_html_")
    out, only = args.out, args.only
    texts = [(name, html, {}) for name, html in hostile_texts() + at_the_limits()] + picture_texts()
    texts = [(name, html, files) for name, html, files in texts if not only or name in only]
    for name, html, files in texts:
        write_handout(os.path.join(out, name + ".pts"), html, files=files)
        for file, data in files.items():
            with open(os.path.join(out, file), "wb") as picture:
                picture.write(data)
        with open(os.path.join(out, name + ".html"), "w", encoding="utf-8") as page:
            page.write(as_page(html, out) if files else html)
    print("inputs in", out)
    if args.write_only:
        return 0
    lumora = os.path.join(args.build, "tools", "lumora-pts")
    printer = os.path.join(args.build, "printer", "qzPrinter")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    print("| input | HTML bytes | handout bytes | run | seconds | peak MB | exit | told |")
    print("|---|---|---|---|---|---|---|---|")
    for name, html, _ in texts:
        handout = os.path.join(out, name + ".pts")
        size = len(html.encode("utf-8"))
        runs = [("info", [lumora, "info", handout]),
                ("render", [lumora, "render", handout, "0", os.path.join(out, name + ".png")])]
        if size <= PAGE_LIMIT:
            job = base64.b64encode(("3`" + os.path.join(out, name + ".html")).encode("utf-8")).decode()
            runs.append(("qzPrinter", [printer, job]))
        for run, command in runs:
            run_env = dict(env, QZ_PRINT_PDF=os.path.join(out, name + ".pdf")) if run == "qzPrinter" else env
            print("| %s | %d | %d | %s | %s |" % (name, size, os.path.getsize(handout), run,
                                                  measured_cells(command, args.timeout, run_env)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
