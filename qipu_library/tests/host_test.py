#!/usr/bin/env python3
"""Host test of libqzqipu.so through ctypes, as a host in another language uses it: no display,
no Qt application of the host's own. Usage: host_test.py LIBRARY (QZ_SHARED_DATA names the
shared test data)."""
import base64
import ctypes
import glob
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

LIB = None


def utf16(text):
    """A zero-terminated UTF-16 argument."""
    return ctypes.create_string_buffer((text + "\0").encode("utf-16-le"))


def b64(text):
    return utf16(base64.b64encode(text.encode("utf-8")).decode("ascii"))


def wide_result(pointer):
    data = bytearray()
    address = pointer
    while True:
        unit = ctypes.string_at(address, 2)
        if unit == b"\0\0":
            return data.decode("utf-16-le")
        data += unit
        address += 2


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def load(path):
    return wide_result(LIB.DoLoadQipu(b64(path)))


def some_sgf():
    root = os.environ.get("QZ_SHARED_DATA", "")
    files = sorted(glob.glob(os.path.join(root, "sgf", "gnugo-games", "**", "*.sgf"), recursive=True))
    return files[0] if files else None


class RecordExports(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def test_sgf_load_and_record_round_trip(self):
        sgf = some_sgf()
        if sgf is None:
            self.skipTest("no shared SGF data")
        loaded = load(sgf)
        self.assertTrue(all(len(line) <= 76 for line in loaded.split("\r\n")))
        size, text = base64.b64decode(loaded).decode("utf-8").split("`", 1)
        self.assertEqual(size, "19")
        self.assertTrue(text)
        # Saved as a record file with a mixed-case extension, loaded back unchanged.
        ctn = os.path.join(self.dir, "game.Ctn")
        self.assertEqual(LIB.DoSaveQipu(b64(text), 19, b64(ctn)), 1)
        with open(ctn, "rb") as f:
            self.assertIn(struct.pack("<i", 3500), f.read(64))
        size2, text2 = base64.b64decode(load(ctn)).decode("utf-8").split("`", 1)
        # A record file loads as one line: the breaks in comments are removed.
        self.assertEqual((size2, text2), ("19", text.replace("\r", "").replace("\n", "")))

    def test_failures(self):
        bad = os.path.join(self.dir, "bad.sgf")
        with open(bad, "w") as f:
            f.write("not an sgf file")
        self.assertEqual(base64.b64decode(load(bad)), b"0`")
        self.assertEqual(load(os.path.join(self.dir, "missing.sgf")), "")
        txt = os.path.join(self.dir, "out.txt")
        self.assertEqual(LIB.DoSaveQipu(b64("B[PD];"), 19, b64(txt)), 0)
        self.assertFalse(os.path.exists(txt))
        self.assertEqual(LIB.DoSaveQipuFromFile(b64(os.path.join(self.dir, "none")), 19, b64(txt)), 0)
        # Not Base64: refused, nothing raised into the host.
        self.assertEqual(LIB.DoSaveQipu(utf16("@@@"), 19, b64(os.path.join(self.dir, "x.ctn"))), 0)
        self.assertEqual(LIB.DoSaveQipu(b64("B[PD];"), 99, b64(os.path.join(self.dir, "y.ctn"))), 0)

    def test_small_exports(self):
        cpu = wide_result(LIB.GetCUPInfo())
        self.assertRegex(cpu, r"^[0-9a-f]{8}(-[0-9a-f]{8}){3}$")
        self.assertEqual(wide_result(LIB.GetCUPInfo()), cpu)
        self.assertEqual(LIB.GetCPUInfoForElectron(), cpu.encode("ascii"))
        self.assertEqual(LIB.OutStringTest(), b"hello world")
        self.assertEqual(LIB.DoAdd(2147483647, 1), -2147483648)
        LIB.ShowAMsg(utf16("anything"))


def pixel(path, x, y):
    """The RGB of one pixel of an 8-bit RGB or RGBA PNG written by the library."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, _, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for row in range(y + 1):
        line = raw[row * (stride + 1):(row + 1) * (stride + 1)]
        kind, line = line[0], bytearray(line[1:])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
    return tuple(previous[x * channels:x * channels + 3])


def is_grey(rgb):
    return max(rgb) - min(rgb) < 40


class Snapshots(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.old = os.getcwd()
        os.chdir(self.dir)

    def tearDown(self):
        os.chdir(self.old)
        self.folder.cleanup()

    def test_snapshots_and_job_list(self):
        out = os.path.join(self.dir, "shot.png")
        self.assertEqual(LIB.DoSaveBoardShot(utf16("B[PD];W[DP];B[PP];"), 19, 400, b64(out)), 1)
        self.assertEqual(png_size(out), (400, 400))
        self.assertEqual(png_size(os.path.join(self.dir, "board1.png")), (150, 150))
        for ext, magic in ((".jpg", b"\xff\xd8"), (".bmp", b"BM"), (".png", b"\x89P")):
            path = os.path.join(self.dir, "f" + ext)
            self.assertEqual(LIB.DoSaveBoardShot(utf16("B[DD];"), 9, 120, b64(path)), 1)
            with open(path, "rb") as f:
                self.assertEqual(f.read(2), magic, ext)
        self.assertEqual(LIB.DoSaveBoardShot(utf16("B[DD];"), 22, 120, b64(out)), 0)
        self.assertEqual(LIB.DoSaveBoardShot(utf16("B[DD];"), 19, 9000, b64(out)), 0)
        jobs = [
            {"qipu": "B[PD];", "boardsize": 19, "width": 200, "path": os.path.join(self.dir, "j1.png")},
            {"qipu": "B[PD];", "boardsize": 19, "path": os.path.join(self.dir, "j2.png")},
            {"qipu": "W[CC];", "boardsize": 9, "width": 150, "path": os.path.join(self.dir, "j3.png")},
        ]
        listing = os.path.join(self.dir, "jobs.json")
        with open(listing, "w", encoding="utf-8") as f:
            json.dump(jobs, f)
        self.assertEqual(LIB.DoSaveBoardShotFromJSonFile(b64(listing)), 1)
        self.assertTrue(os.path.exists(jobs[0]["path"]))
        self.assertFalse(os.path.exists(jobs[1]["path"]))
        self.assertEqual(png_size(jobs[2]["path"]), (150, 150))
        self.assertEqual(LIB.DoSaveBoardShotFromJSonFile(b64(os.path.join(self.dir, "none.json"))), 0)

    def test_second_record_shows_none_of_the_first(self):
        # 9 lines at 360 pixels: point (c, r) is centred on (40c - 20, 40r - 20); probe off the lines.
        first, second = os.path.join(self.dir, "first.png"), os.path.join(self.dir, "second.png")
        self.assertEqual(LIB.DoSaveBoardShot(utf16("B[CC];W[GG];"), 9, 360, b64(first)), 1)
        source = os.path.join(self.dir, "second.txt")
        with open(source, "w", encoding="utf-8-sig") as f:
            f.write("  B[EE];\n")
        self.assertEqual(LIB.DoSaveBoardShotFromFile(b64(source), 9, 360, b64(second)), 1)
        self.assertTrue(is_grey(pixel(first, 108, 108)))
        self.assertTrue(is_grey(pixel(first, 268, 268)))
        self.assertTrue(is_grey(pixel(second, 188, 188)))
        self.assertFalse(is_grey(pixel(second, 108, 108)))
        self.assertFalse(is_grey(pixel(second, 268, 268)))
        self.assertEqual(LIB.DoSaveBoardShotFromFile(b64(os.path.join(self.dir, "none")), 9, 360, b64(second)), 0)

    def test_do_test_runs_the_job_list_of_its_setting(self):
        listing = os.path.join(self.dir, "test.json")
        with open(listing, "w", encoding="utf-8") as f:
            json.dump([{"qipu": "B[DD];", "boardsize": 9, "width": 90, "path": os.path.join(self.dir, "t.png")}], f)
        os.environ["QZ_QIPU_TEST_JOBS"] = listing
        try:
            LIB.DoTest()
        finally:
            del os.environ["QZ_QIPU_TEST_JOBS"]
        self.assertEqual(png_size(os.path.join(self.dir, "t.png")), (90, 90))


def main():
    global LIB
    LIB = ctypes.CDLL(sys.argv[1])
    for name in ("DoLoadQipu", "GetCUPInfo"):
        getattr(LIB, name).restype = ctypes.c_void_p
    for name in ("GetCPUInfoForElectron", "OutStringTest"):
        getattr(LIB, name).restype = ctypes.c_char_p
    for name in ("DoSaveQipu", "DoSaveQipuFromFile", "DoAdd", "DoSaveBoardShotFromJSonFile"):
        getattr(LIB, name).restype = ctypes.c_int32
    LIB.DoSaveBoardShot.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p]
    LIB.DoSaveBoardShotFromFile.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p]
    LIB.DoAdd.argtypes = [ctypes.c_int32, ctypes.c_int32]
    unittest.main(argv=sys.argv[:1])


if __name__ == "__main__":
    main()
