#!/usr/bin/env python3
"""Independent reading of the legacy variation-marker rewrite, written from its rules with plain
string operations. Reads texts as hexadecimal lines from the file named by the argument and
prints for each "<kind> <hex of the result>" (kind 0 none, 1 XX, 2 VV)."""
import sys

INT_MAX = 2**31 - 1


def trim(s):
    i, j = 0, len(s)
    while i < j and s[i] <= 0x20:
        i += 1
    while j > i and s[j - 1] <= 0x20:
        j -= 1
    return s[i:j]


def block_end(t, start):
    depth = 1
    for i in range(start, len(t)):
        if t[i] == ord('<'):
            depth += 1
        elif t[i] == ord('>'):
            depth -= 1
            if depth == 0:
                return i + 1
    return -1


def drop_first_close(rest, f):
    if f < 3 or rest[f - 3:f] != b'/V>':
        return None
    rest = rest[:f - 3] + rest[f:]
    at = f - 3
    if at < len(rest) and rest[at] == ord(';'):
        rest = rest[:at] + rest[at + 1:]
    return rest


def rewrite_one(text, a, size):
    if a < 2:
        return None
    head, rest = text[:a - 2], text[a + size:]
    b = rest.find(b'<V ')
    if b < 0:
        return None
    mid, digits = trim(rest[:b]), b''
    while mid and 0x30 <= mid[-1] <= 0x39:
        digits = mid[-1:] + digits
        mid = trim(mid[:-1])
    if not digits or int(digits) > INT_MAX or int(digits) < 1:
        return None
    count = int(digits)
    rest = trim(rest[b + 3:])
    f = block_end(rest, 0)
    if f < 0:
        return None
    if count == 1:
        rest = drop_first_close(rest, f)
        return None if rest is None else head + mid + b';' + rest
    run = rest.find(b'<', f)
    if run < 0:
        return None
    pos = run
    for _ in range(1, count):
        start = rest.find(b'<', pos)
        if start < 0:
            return None
        pos = block_end(rest, start + 1)
        if pos < 0:
            return None
    if pos < len(rest) and rest[pos] == ord(';'):
        pos += 1
    others = rest[run:pos]
    rest = drop_first_close(trim(rest[:run] + rest[pos:]), f)
    return None if rest is None else head + mid + others + rest


def rewrite_all(text, marker):
    rewrote = False
    while (a := text.find(marker)) >= 0:
        text = rewrite_one(text, a, len(marker))
        if text is None:
            return None, rewrote
        rewrote = True
    return text, rewrote


def normalize(text):
    text = trim(text)
    if not text:
        return 0, b''
    if b'<V' not in text and b'[XX]' not in text:
        return 0, text
    out, rewrote = rewrite_all(text, b'[VV]')
    if out is None:
        return 0, b''
    if rewrote:
        return 2, out
    out, rewrote = rewrite_all(text, b'[XX]')
    if out is None:
        return 0, b''
    return (1 if rewrote else 0), out


with open(sys.argv[1]) as lines:
    for line in lines:
        kind, out = normalize(bytes.fromhex(line.strip()))
        print(kind, out.hex())
