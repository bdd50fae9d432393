#!/usr/bin/env python3
"""libQZJudger.so from a Python host through ctypes, with no Qt and no display: every export is
called with the layouts of qzjudger.h and its result checked."""
import base64
import ctypes
import os
import struct
import sys
import tempfile

GAME = b"BEAWFABEBWFBBECWFCBEDWFDBEEWFEBEFWFFBEGWFGBEHWFHBEJWFJBBAWAABABWBC"


def main(path):
    os.chdir(tempfile.mkdtemp(prefix="qzjudger_host_"))
    lib = ctypes.CDLL(path)
    u8p = ctypes.POINTER(ctypes.c_uint8)
    for name in ("DoAJudge", "DoAJudgeWithAI_ANPN", "DoAJudgeWithAI_AN", "DoAJudgeWithOwnershipData",
                 "DoAJudheWithOwnership_V2"):
        fn = getattr(lib, name)
        fn.restype = u8p
        fn.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_uint32, ctypes.c_char_p, ctypes.c_int32]
    lib.DoAJudgeWithoutAI.restype = u8p
    lib.DoAJudgeWithoutAI.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_uint32]
    lib.DoAJudgeWithOwnershipData_New.restype = ctypes.c_void_p
    lib.DoAJudgeWithOwnershipData_New.argtypes = [ctypes.c_char_p, ctypes.c_int32,
                                                  ctypes.POINTER(ctypes.c_float), ctypes.c_int32]
    lib.DoJudgeForCocos.restype = ctypes.c_void_p
    lib.DoJudgeForCocos.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
    lib.DoJudgeForCocosFromFile.restype = u8p
    lib.DoJudgeForCocosFromFile.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]

    def result(ptr):
        assert ptr, "the export failed"
        address = ctypes.cast(ptr, ctypes.c_void_p).value
        length = struct.unpack("<I", ctypes.string_at(address - 4, 4))[0]
        return ctypes.string_at(address, length)

    def utf16(text):
        buffer = ctypes.create_string_buffer(text.encode("utf-16-le") + b"\0\0")
        return ctypes.cast(buffer, ctypes.c_void_p), buffer

    def read_utf16(address):
        chars = []
        while True:
            unit = ctypes.c_uint16.from_address(address + 2 * len(chars)).value
            if unit == 0:
                return "".join(chars)
            chars.append(chr(unit))

    own = [0.9 if x <= 4 else -0.9 for y in range(9) for x in range(9)]
    floats = struct.pack("<81f", *own)
    policy = struct.pack("<81f", *([0.02] * 81))
    own_bytes = bytes(90 if v > 0 else 110 for v in own)

    empty = result(lib.DoAJudgeWithoutAI(b"", 0, 9))
    assert len(empty) == 199 and empty[94] == 108 and empty[189] == 108, empty
    record = result(lib.DoAJudgeWithoutAI(GAME, len(GAME), 9))
    white_mu, black_mu = struct.unpack_from("<hh", record, 190)
    assert (white_mu, black_mu) == (27, 36), (white_mu, black_mu)
    assert not lib.DoAJudgeWithoutAI(GAME, len(GAME), 20), "size 20 is refused"

    an = result(lib.DoAJudgeWithAI_AN(GAME, len(GAME), 9, floats, len(floats)))
    anpn = result(lib.DoAJudgeWithAI_ANPN(GAME, len(GAME), 9, policy + floats, len(policy + floats)))
    assert an == anpn and len(an) == 199
    counts = result(lib.DoAJudge(GAME, len(GAME), 9, policy + floats, len(policy + floats))).decode()
    (white_mu, black_mu) = struct.unpack_from("<hh", anpn, 190)
    assert counts == "%d`%d" % (black_mu, white_mu), counts
    with_bytes = result(lib.DoAJudgeWithOwnershipData(GAME, len(GAME), 9, own_bytes, len(own_bytes)))
    assert len(with_bytes) == 196 and with_bytes[:194] == an[:194]
    v2 = result(lib.DoAJudheWithOwnership_V2(GAME, len(GAME), 9, own_bytes, len(own_bytes)))
    assert len(v2) == 199 and struct.unpack_from("<h", v2, 197)[0] == 2

    reversed_rows = [own[y * 9 + x] for y in reversed(range(9)) for x in range(9)]
    square = (ctypes.c_float * 81)(*reversed_rows)
    block = lib.DoAJudgeWithOwnershipData_New(GAME, len(GAME), square, 9)
    assert block
    summary = ctypes.string_at(block).decode()
    libc.free(block)
    fields = summary.split("|")
    (v2_white, v2_black) = struct.unpack_from("<hh", v2, 190)
    assert len(fields) == 8 and fields[:2] == [str(v2_black), str(v2_white)], summary
    assert not lib.DoAJudgeWithOwnershipData_New(GAME, len(GAME), square, 9 + 256)

    lib.GetMuInfoWithAI(GAME, len(GAME))
    lib.GetJudgerAndNextStepWithAI(GAME, len(GAME))
    lib.TestPro()
    lib.DoTest()

    text = "".join(chr(c) + ("[" if i % 3 == 0 else "") + ("];" if i % 3 == 2 else "") for i, c in enumerate(GAME))
    arg, keep = utf16(text)
    cocos = read_utf16(lib.DoJudgeForCocos(arg, 9))
    assert cocos == ",".join(str(b) for b in record), cocos[:40]
    with open("game.txt", "w", encoding="utf-16") as handle:
        handle.write(text + "\n")
    arg, keep = utf16(base64.b64encode(os.path.abspath("game.txt").encode()).decode())
    from_file = result(lib.DoJudgeForCocosFromFile(arg, 9)).decode()
    assert from_file == "%d`%s" % (len(cocos), cocos)
    # The markers "X" and "V" place no stone and "00" passes, on each export that takes moves:
    # every game below judges as the same game with a pass ("WW") in that place.
    def record_text(moves):
        return "".join(chr(c) + ("[" if i % 3 == 0 else "") + ("];" if i % 3 == 2 else "")
                       for i, c in enumerate(moves))

    def cocos_of(moves):
        arg, keep = utf16(record_text(moves))
        address = lib.DoJudgeForCocos(arg, 9)
        return read_utf16(address) if address else None

    def summary_of(moves):
        block = lib.DoAJudgeWithOwnershipData_New(moves, len(moves), square, 9)
        if not block:
            return None
        text = ctypes.string_at(block).decode()
        libc.free(block)
        return text

    def bytes_of(name, data):
        return lambda moves: result(getattr(lib, name)(moves, len(moves), 9, data, len(data)))

    judges = {
        "DoAJudgeWithoutAI": lambda moves: result(lib.DoAJudgeWithoutAI(moves, len(moves), 9)),
        "DoAJudge": bytes_of("DoAJudge", policy + floats),
        "DoAJudgeWithAI_ANPN": bytes_of("DoAJudgeWithAI_ANPN", policy + floats),
        "DoAJudgeWithAI_AN": bytes_of("DoAJudgeWithAI_AN", floats),
        "DoAJudgeWithOwnershipData": bytes_of("DoAJudgeWithOwnershipData", own_bytes),
        "DoAJudheWithOwnership_V2": bytes_of("DoAJudheWithOwnership_V2", own_bytes),
        "DoAJudgeWithOwnershipData_New": summary_of,
        "DoJudgeForCocos": cocos_of,
    }
    for name, judge in judges.items():
        for moves, same_as in ((GAME + b"BXA", GAME + b"BWW"), (GAME + b"BVJ", GAME + b"BWW"),
                               (GAME + b"B00", GAME + b"BWW")):
            judged = judge(moves)
            assert judged is not None and judged == judge(same_as), (name, moves[-3:])

    arg, keep = utf16(base64.b64encode(b"/no/such/file").decode())
    assert result(lib.DoJudgeForCocosFromFile(arg, 9)) == b"error"
    sizes = {name: os.path.getsize(name) for name in
             ("FourShapeAll.dat", "FiveShapeAll.dat", "SixShapeAll.dat", "ShapeData.dat")}
    assert list(sizes.values()) == [210, 822, 3613, 4479], sizes
    print("QZJudger host test passed")


if __name__ == "__main__":
    main(sys.argv[1])
