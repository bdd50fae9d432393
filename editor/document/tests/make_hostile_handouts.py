#!/usr/bin/env python3
"""Writes hostile handout archives into a folder.

make_hostile_handouts.py FOLDER
    each holding a valid main.json beside one entry that must never be unpacked: a name climbing
    out with "..", an absolute name, a backslash name, a symbolic link, and a bomb unpacking to
    1 GiB of zeros.
make_hostile_handouts.py FOLDER budget [SCALE]
    small files that ask for far more than any lesson holds: 20,000 and 200,000 empty pages,
    200,000 empty texts, 50,000 empty boards, sixteen pictures sharing one 43-byte GIF of a
    5,792 x 5,792 canvas, a shape of 100,000 arcs and ten shapes of 2,000,000 lines in all.
    SCALE (default 1) divides every count and the GIF's side, for smaller copies.
make_hostile_handouts.py FOLDER costly [SCALE]
    small files whose pictures and shapes cost far more to decode or draw than their budget share
    tells: 80 texts each showing four 4,000 x 4,000 PNG pictures; 100 pictures, and 80 texts,
    sharing one GIF of a 1 x 1 screen holding one 8,000 x 8,000 frame; a shape of 99,999 random lines, one of 10,000
    lines drawn 500 pixels wide and one of 99,999 curves (with their moves, at the segment limit). SCALE (default 1) divides the counts
    and the pictures' sides.
make_hostile_handouts.py FOLDER entries [COUNT]
    entries-COUNT.pts: COUNT (default 99,999) one-byte entries beside main.json."""
import os
import random
import struct
import sys
import zipfile
import zlib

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


def archive_escapes(folder):
    outside = os.path.join(os.path.dirname(os.path.abspath(folder)), "evil.txt")
    write(os.path.join(folder, "dotdot.pts"), named("../evil.txt"))
    write(os.path.join(folder, "deep.pts"), named("a/../../../evil.txt"))
    write(os.path.join(folder, "absolute.pts"), named(outside))
    write(os.path.join(folder, "backslash.pts"), named("..\\evil.txt"))
    write(os.path.join(folder, "symlink.pts"), link)
    write(os.path.join(folder, "bomb.pts"), bomb)


def handout(path, pages, files=None):
    """A handout of the given page JSON texts and (name, bytes) files, written with the files'
    repeated text deflated as any ZIP writer would."""
    main = '{"title":"x","detail":"","width":"1000","height":"750","pages":[' + ",".join(pages) + "]}\r\n"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("main.json", main.encode())
        for name, data in files or []:
            archive.writestr(name, data)


def page(objects):
    return '{"bkgname":"","contents":[' + ",".join(objects) + '],"osarr":[]}'


def shape(name, object_id):
    return ('{"class":"TMPathObject","id":"%d","x":"0","y":"0","width":"1000","height":"750","angle":"0",'
            '"anitype":"0","imagename":"%s","wrap":"2","thinkness":"1","fillcolor":"4294901760",'
            '"strokecolor":"4278190080","snipshot":""}' % (object_id, name))


def svg(path_data):
    return ('<svg viewBox="0 0 1000 1000"><path d="M0 0 ' + path_data + '"/></svg>').encode()


# A GIF89a of one 1 x 1 image on a logical screen of the given size: 43 bytes.
def tiny_gif(side):
    return (b"GIF89a" + struct.pack("<HHBBB", side, side, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff" +
            b"\x21\xf9\x04\0\0\0\0\0" + b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) +
            b"\x02\x02\x44\x01\0" + b";")


def budget(folder, scale):
    def count(n):
        return max(1, n // scale)

    handout(os.path.join(folder, "pages-20000.pts"), ["{}"] * count(20000))
    handout(os.path.join(folder, "pages-200000.pts"), ["{}"] * count(200000))
    handout(os.path.join(folder, "texts-200000.pts"), [page(['{"class":"TMTextObject"}'] * count(200000))])
    handout(os.path.join(folder, "boards-50000.pts"), [page(['{"class":"TMBoardObject"}'] * count(50000))])
    images = ['{"class":"TMImageObject","id":"%d","x":"0","y":"0","width":"100","height":"100","angle":"0",'
              '"anitype":"0","imagename":"canvas.gif","wrap":"0"}' % (i + 1) for i in range(16)]
    handout(os.path.join(folder, "gif-16.pts"), [page(images)], [("canvas.gif", tiny_gif(5792 // scale))])
    handout(os.path.join(folder, "arcs-100000.pts"), [page([shape("arcs.svg", 1)])],
            [("arcs.svg", svg("a9 9 0 1 1 1 0 " * count(100000)))])
    lines = "L1000 0L0 1000" * count(100000)
    handout(os.path.join(folder, "lines-2000000.pts"), [page([shape("lines%d.svg" % i, i + 1) for i in range(10)])],
            [("lines%d.svg" % i, svg(lines)) for i in range(10)])


def png(side):
    """A PNG of one colour, side x side RGB pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\0" + b"\x40\x80\xc0" * side
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", data) + chunk(b"IEND", b""))


def gif_frame(screen, side):
    """A GIF89a of a screen x screen logical screen holding one side x side frame of one colour,
    LZW-coded in full: each code adds one to the run it repeats, and a clear starts again once
    the table is full."""
    pixels = side * side
    codes, done = [], 0
    while done < pixels:
        codes.append(4)  # clear
        codes.append(0)
        done += 1
        following, run = 6, 2
        while following < 4096 and done < pixels:
            codes.append(following)
            done += run
            following += 1
            run += 1
    codes.append(5)  # end
    data, bits, count, size, following = bytearray(), 0, 0, 3, 6
    for code in codes:
        bits |= code << count
        count += size
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
        if code == 4:
            size, following = 3, 6
        elif following < 4096:
            following += 1  # the decoder adds an entry after each code but the first after a clear
            if following == 1 << size and size < 12:
                size += 1
        if code == 0:
            following = 6  # the first code after a clear adds nothing
    if count:
        data.append(bits & 0xFF)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + bytes(data[i:i + 255]) for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", screen, screen, 0x81, 0, 0) + b"\0\0\0\xff\xff\xff\0\0\0\0\0\0" +
            b"," + struct.pack("<HHHHB", 0, 0, side, side, 0) + b"\x02" + blocks + b"\0;")


def costly(folder, scale):
    def count(n):
        return max(1, n // scale)

    def placed(kind, object_id, extra):
        return ('{"class":"%s","id":"%d","x":"%d","y":"%d","width":"100","height":"75","angle":"0","anitype":"0",%s}'
                % (kind, object_id, (object_id % 10) * 100, (object_id // 10 % 10) * 75, extra))

    pictures = [("p%d.png" % i, png(4000 // scale)) for i in range(4)]
    html = "<p>" + "".join('<img src="p%d.png">' % i for i in range(4)) + "</p>"
    handout(os.path.join(folder, "text-pictures.pts"),
            [page([placed("TMTextObject", i + 1, '"html":"t.txt"') for i in range(count(80))])],
            pictures + [("t.txt", html.encode())])
    gif = ("frame.gif", gif_frame(1, 8000 // scale))
    handout(os.path.join(folder, "gif-frame.pts"),
            [page([placed("TMImageObject", i + 1, '"imagename":"frame.gif","wrap":"2"') for i in range(count(100))])],
            [gif])
    handout(os.path.join(folder, "text-gif.pts"),
            [page([placed("TMTextObject", i + 1, '"html":"g.txt"') for i in range(count(80))])],
            [gif, ("g.txt", b'<p><img src="frame.gif"></p>')])
    rng = random.Random(57)

    def at():
        return "%d %d" % (rng.randrange(1000), rng.randrange(1000))

    def drawn(name, width):
        return ('{"class":"TMPathObject","id":"1","x":"0","y":"0","width":"1000","height":"750","angle":"0",'
                '"anitype":"0","imagename":"%s","wrap":"2","thinkness":"%d","fillcolor":"4294901760",'
                '"strokecolor":"4278190080","snipshot":""}' % (name, width))

    # The move and 99,999 lines or curves: 100,000 segments, the most a handout holds.
    for name, width, data in [("lines-random", 1, "".join("L" + at() for _ in range(count(100000) - 1))),
                              ("lines-wide", 500, "".join("L" + at() for _ in range(count(10000)))),
                              ("curves", 1, "".join("C%s %s %s" % (at(), at(), at()) for _ in range(count(100000) - 1)))]:
        handout(os.path.join(folder, name + ".pts"), [page([drawn(name + ".svg", width)])],
                [(name + ".svg", svg(data))])


def entries(folder, count):
    with zipfile.ZipFile(os.path.join(folder, "entries-%d.pts" % count), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("main.json", MAIN.replace(b"[]", b"[{}]"))
        for i in range(count):
            archive.writestr("e%05d" % i, b"x")


if __name__ == "__main__":
    mode = sys.argv[2] if len(sys.argv) > 2 else ""
    number = int(sys.argv[3]) if len(sys.argv) > 3 else None
    if mode == "budget":
        budget(sys.argv[1], number or 1)
    elif mode == "costly":
        costly(sys.argv[1], number or 1)
    elif mode == "entries":
        entries(sys.argv[1], number or 99999)
    else:
        archive_escapes(sys.argv[1])
