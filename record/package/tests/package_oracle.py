#!/usr/bin/env python3
"""Independent writer and reader of resource packages, used to cross-check the C++ code.

Package layout (little-endian int32 throughout):
  file blocks   every file compressed by itself (zlib), one after another from offset 0
  tail          512 bytes: 43 00 54, then optionally int32 L + L bytes of the scrambled
                machine string, then capital letters A-Z up to the end
  index         zlib of: int32 count, then per entry int32 B + B bytes
                (int32 block size, int32 n, n bytes of the name's Base64 text)
  int32 IS      size of the compressed index
  int32 version

Content is exchanged as text lines, every byte string in hexadecimal:
  version <int>
  mac <hex>                       (omitted when there is no machine string)
  file <hex name> <hex data>      (one per file, in index order)

Usage:
  package_oracle.py write LISTING OUT   builds the package OUT from the lines in LISTING
  package_oracle.py read PACKAGE     checks PACKAGE strictly and prints its lines
"""
import base64
import random
import struct
import sys
import zlib

TAIL = 512


def key(i):
    return (0xA7 + 31 * i) & 0xFF


def scramble(plain):
    return bytes((((b << 3) | (b >> 5)) & 0xFF) ^ key(i) for i, b in enumerate(plain))


def unscramble(stored):
    out = []
    for i, b in enumerate(stored):
        b ^= key(i)
        out.append(((b >> 3) | (b << 5)) & 0xFF)
    return bytes(out)


def name_text(name):
    b64 = base64.b64encode(name)
    return b"\r\n".join(b64[i:i + 76] for i in range(0, len(b64), 76))


def parse_listing(text):
    version, mac, files = -1, b"", []
    for line in text.splitlines():
        parts = line.split(" ")
        if parts[0] == "version":
            version = int(parts[1])
        elif parts[0] == "mac":
            mac = bytes.fromhex(parts[1])
        elif parts[0] == "file":
            files.append((bytes.fromhex(parts[1]), bytes.fromhex(parts[2]) if len(parts) > 2 else b""))
        elif line.strip():
            raise ValueError("bad listing line: " + line)
    return version, mac, files


def format_spec(version, mac, files):
    lines = ["version %d" % version]
    if mac:
        lines.append("mac " + mac.hex())
    lines += ["file %s %s" % (name.hex(), data.hex()) for name, data in files]
    return "\n".join(lines) + "\n"


def write(version, mac, files):
    blocks, index = b"", struct.pack("<i", len(files))
    for name, data in files:
        block = zlib.compress(data)
        text = name_text(name)
        entry = struct.pack("<ii", len(block), len(text)) + text
        index += struct.pack("<i", len(entry)) + entry
        blocks += block
    tail = b"C\x00T"
    if mac:
        stored = scramble(mac)
        tail += struct.pack("<i", len(stored)) + stored
    tail += bytes(random.choice(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(TAIL - len(tail)))
    packed_index = zlib.compress(index)
    return blocks + tail + packed_index + struct.pack("<ii", len(packed_index), version)


def inflate_exactly(data, what):
    d = zlib.decompressobj()
    out = d.decompress(data)
    if not d.eof or d.unused_data:
        raise ValueError(what + " is not one complete zlib stream")
    return out


def read(data):
    if len(data) < TAIL + 8:
        raise ValueError("too short")
    index_size, version = struct.unpack_from("<ii", data, len(data) - 8)
    index_start = len(data) - 8 - index_size
    tail_start = index_start - TAIL
    if index_size < 0 or tail_start < 0:
        raise ValueError("bad index size")
    tail = data[tail_start:index_start]
    if tail[:3] != b"C\x00T":
        raise ValueError("tail mark missing")
    (length,) = struct.unpack_from("<i", tail, 3)
    mac, filler = b"", tail[3:]
    if 0 <= length <= TAIL - 7:
        mac = unscramble(tail[7:7 + length])
        filler = tail[7 + length:]
    if any(not (65 <= b <= 90) for b in filler):
        raise ValueError("filler holds bytes other than A-Z")
    index = inflate_exactly(data[index_start:index_start + index_size], "index")
    (count,) = struct.unpack_from("<i", index, 0)
    pos, offset, files = 4, 0, []
    for _ in range(count):
        (entry_length,) = struct.unpack_from("<i", index, pos)
        entry = index[pos + 4:pos + 4 + entry_length]
        pos += 4 + entry_length
        size, n = struct.unpack_from("<ii", entry, 0)
        if entry_length != 8 + n:
            raise ValueError("entry length does not match its name")
        text = entry[8:8 + n]
        lines = text.split(b"\r\n")
        if any(len(line) != 76 for line in lines[:-1]) or not 0 < len(lines[-1]) <= 76:
            raise ValueError("name text is not in 76-column lines")
        name = base64.b64decode(b"".join(lines), validate=True)
        files.append((name, inflate_exactly(data[offset:offset + size], "block of %r" % name)))
        offset += size
    if pos != len(index):
        raise ValueError("bytes after the last index entry")
    if offset != tail_start:
        raise ValueError("blocks end at %d, the tail starts at %d" % (offset, tail_start))
    return version, mac, files


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        with open(sys.argv[2], encoding="ascii") as listing, open(sys.argv[3], "wb") as out:
            out.write(write(*parse_listing(listing.read())))
    elif len(sys.argv) == 3 and sys.argv[1] == "read":
        with open(sys.argv[2], "rb") as package:
            sys.stdout.write(format_spec(*read(package.read())))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        main()
    except (ValueError, struct.error, zlib.error) as error:
        sys.exit("package_oracle: " + str(error))
