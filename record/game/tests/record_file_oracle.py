#!/usr/bin/env python3
"""Independent writer and reader of record files, used to cross-check the C++ code.

Record file layout (little-endian):
  versions 3000, 3500: int32 version, int32 L, L bytes of drawing blocks, int32 n, n characters
                       of Base64 (UTF-8 of the CTN text, 76-character lines joined by CR LF),
                       then (3500) the media sections
  versions 2000, 4000: int32 version, int32 L, L bytes of drawing blocks, the CTN text in GBK
  drawing block:       int32 size, then entries: byte method, int32 8*n, n pairs of float32
  media section:       int16 marker (3500 audio, 3501 emotion, 3502 AI step, 3503 analysis),
                       int16 next id, int16 count, then per entry int16 id and
                       audio: int16 format, int32 size, bytes; AI step: int32 size, bytes;
                       emotion/analysis: int32 rows, per row int32 count, int32/float32 values
  line file:           header lines (size, time, white, black, copyright, commentator, name,
                       result, main version, minor version, location), then record text lines

Usage:
  record_file_oracle.py write FOLDER   writes the fixtures v2000.ctn v3000.ctn v3500.ctn
                                       v4000.ctn line_gbk.txt line_utf8.txt into FOLDER
  record_file_oracle.py read FILE      prints what FILE holds, one item a line:
                                       version, drawing size, attributes, init and steps text
                                       (hex of UTF-8), the drawing block of every D tag, the
                                       media sections and the count of bytes left over
"""
import base64
import os
import re
import struct
import sys

# ---------------------------------------------------------------- fixture content

HEADER = [
    ("CopyRight", "版权"), ("CommentBy", "评注者"), ("MainVersion", "2"), ("MinorVersion", "5"),
    ("BlackPlayer", "黑棋手"), ("WhitePlayer", "白棋手"), ("MatchName", "名人战"),
    ("MatchResult", "黑中盘胜"), ("MatchLocation", "东京"), ("MatchTime", "2001-01-01"),
]
INIT_DRAWING = [(1, [(0.25, 0.5), (0.75, 0.5)])]
MOVE_DRAWING = [(4, [(0.125, 0.25), (0.5, 0.5), (0.875, 0.75)])]


def drawing_block(entries):
    body = b"".join(struct.pack("<Bi", m, 8 * len(pts)) + b"".join(struct.pack("<ff", x, y) for x, y in pts)
                    for m, pts in entries)
    return struct.pack("<i", len(body)) + body


def fixture_ctn():
    """The drawing blocks and the CTN text every versioned fixture carries."""
    drawing = drawing_block(INIT_DRAWING)
    move_offset = len(drawing)
    drawing += drawing_block(MOVE_DRAWING)
    init = "I[00BPDWDP]<C 开始/C><G QQ/G><T 0CC/T><D 0/D>"
    steps = ("B[QD]<C 第一手/C><A 0 12/A><J 0/J><N 0/N><D %d/D>;W[DC]<V B[CC];W[DD];/V>;B[EE];\r\n"
             "<R B[QD];W[RR];/R>\r\n" % move_offset)
    lines = []
    for i, (name, value) in enumerate(HEADER):
        lines.append(("<Basic_info " if i == 0 else "") + '%s="%s" ' % (name, value)
                     + ("/>" if i == len(HEADER) - 1 else ""))
    lines += ['<Board size="19" ', 'type="3" />', '<RefDataURI link="#" />',
              "<Init> <![CDATA[", init, "]]>", "</Init>", "<Steps> <![CDATA[", steps, "]]>", "</Steps>"]
    return drawing, "".join(line + "\r\n" for line in lines)


def section(marker, next_id, entries):
    return struct.pack("<hhh", marker, next_id, len(entries)) + b"".join(entries)


def fixture_media():
    audio = section(3500, 1, [struct.pack("<hhi", 0, 2, 8) + b"ID3\x00data"])
    emotion = section(3501, 1, [struct.pack("<hi", 0, 2) + struct.pack("<iii", 2, 1, 2) + struct.pack("<ii", 1, 3)])
    ai_step = section(3502, 6, [struct.pack("<hi", 5, 3) + b"\x00\x01\x02"])
    analysis = section(3503, 1, [struct.pack("<hii", 0, 1, 2) + struct.pack("<ff", 0.5, -1.5)])
    return audio + emotion + ai_step + analysis


def base64_lines(data):
    text = base64.b64encode(data)
    return b"\r\n".join(text[i:i + 76] for i in range(0, len(text), 76))


def versioned(version, drawing, ctn, media=b""):
    head = struct.pack("<ii", version, len(drawing)) + drawing
    if version in (2000, 4000):
        return head + ctn.encode("gbk")
    text = base64_lines(ctn.encode("utf-8"))
    return head + struct.pack("<i", len(text)) + text + media


def write_fixtures(folder):
    drawing, ctn = fixture_ctn()
    files = {
        "v2000.ctn": versioned(2000, drawing, ctn),
        "v3000.ctn": versioned(3000, drawing, ctn, fixture_media()),
        "v3500.ctn": versioned(3500, drawing, ctn, fixture_media()),
        "v4000.ctn": versioned(4000, drawing, ctn),
        "line_gbk.txt": "\r\n".join(["19", "2001-01-01", "白棋手", "黑棋手", "版权", "评注者", "名人战", "黑中盘胜",
                                     "2", "5", "东京", "W[BB]<C 老谱/C>;B[VV]2<V B[CC];/V>", "<V B[DD];/V>;"]
                                    ).encode("gbk"),
        "line_utf8.txt": b"\xef\xbb\xbf" + "\n".join(["13", "", "白", "", "", "", "", "", "", "", "",
                                                       "B[CC];W[XX]2<V B[DD];/V><V B[EE];/V>;"]).encode("utf-8"),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


# ---------------------------------------------------------------- reader


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("short data at %d: %d bytes wanted" % (self.pos, n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))

    def left(self):
        return len(self.data) - self.pos


def describe_block(drawing, offset):
    r = Reader(drawing)
    r.pos = offset
    size, = r.unpack("<i")
    block = Reader(r.take(size))
    parts = []
    while block.left():
        method, count = block.unpack("<Bi")
        points = [block.unpack("<ff") for _ in range(count // 8)]
        parts.append("%d:" % method + ";".join("%g,%g" % p for p in points))
    return "|".join(parts)


def read_file(path):
    data = open(path, "rb").read()
    r = Reader(data)
    version, = r.unpack("<i")
    size, = r.unpack("<i")
    drawing = r.take(size)
    out = ["version %d" % version, "drawing %d" % size]
    if version in (2000, 4000):
        ctn = r.take(r.left()).decode("gbk")
    else:
        n, = r.unpack("<i")
        text = r.take(n)
        if any(len(line) > 76 for line in text.split(b"\r\n")):
            raise ValueError("Base64 line longer than 76 characters")
        ctn = base64.b64decode(text.replace(b"\r\n", b""), validate=True).decode("utf-8")
    for element, body in re.findall(r"<(Basic_info|Board|RefDataURI) (.*?)/>", ctn, re.S):
        for name, value in re.findall(r'(\w+)="([^"]*)" ', body):
            out.append("attr %s.%s %s" % (element, name, value.encode("utf-8").hex()))
    texts = {}
    for element in ("Init", "Steps"):
        match = re.search(r"<%s> <!\[CDATA\[\r\n(.*?)\r\n\]\]>\r\n</%s>\r\n" % (element, element), ctn, re.S)
        if not match:
            raise ValueError("no %s element" % element)
        texts[element] = match.group(1)
        out.append("%s %s" % (element.lower(), match.group(1).encode("utf-8").hex()))
    for offset in re.findall(r"<D (\d+)/D>", texts["Init"] + texts["Steps"]):
        out.append("block %s %s" % (offset, describe_block(drawing, int(offset))))
    if version == 3500:
        names = {3500: "audio", 3501: "emotion", 3502: "aistep", 3503: "aian"}
        while r.left() >= 6:
            marker, next_id, count = r.unpack("<hhh")
            kind = names[marker]
            out.append("section %s next %d" % (kind, next_id))
            for _ in range(count):
                key, = r.unpack("<h")
                if kind == "audio":
                    fmt, n = r.unpack("<hi")
                    out.append("entry %d %d %s" % (key, fmt, r.take(n).hex()))
                elif kind == "aistep":
                    n, = r.unpack("<i")
                    out.append("entry %d %s" % (key, r.take(n).hex()))
                else:
                    rows, = r.unpack("<i")
                    cell = "<i" if kind == "emotion" else "<f"
                    text = []
                    for _ in range(rows):
                        n, = r.unpack("<i")
                        text.append(",".join("%g" % r.unpack(cell)[0] for _ in range(n)))
                    out.append("entry %d %s" % (key, ";".join(text)))
    out.append("left %d" % r.left())
    print("\n".join(out))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        write_fixtures(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "read":
        read_file(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
