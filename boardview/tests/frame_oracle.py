#!/usr/bin/env python3
"""Independent builder of board-view frame records, for cross-checking the C++ writer.

Usage: frame_oracle.py SCENARIO  -> prints the frame's bytes (time stamp first) as lower-case hex;
       frame_oracle.py all       -> prints every scenario as a line "name hex".
Every scenario is built from the layout alone with struct: uint32 time stamp, the 95-byte packed
board, lastX, lastY, then four blocks each led by an int32 byte count.
"""
import struct
import sys


def pack_board(stones, side=19):
    """stones: {(column, row): colour}, 1-based points; colour 1 black, 2 white."""
    work = [[0] * 19 for _ in range(19)]
    for (column, row), colour in stones.items():
        work[row - 1][column - 1] = colour
    out = bytearray(95)
    for c in range(19):
        for k in range(5):
            value = 0
            for bit in range(4):
                r = 4 * k + bit
                if r < 19:
                    value |= work[r][c] << (2 * bit)
            out[5 * c + k] = value
    if side < 19:
        out[94] = side + 99
    return bytes(out)


def block(data):
    return struct.pack('<i', len(data)) + data


def count_number(value):
    out = bytearray()
    while value >= 255:
        out.append(255)
        value -= 255
    out.append(value)
    return bytes(out)


def frame(stamp, board, last, drawing=b'', points=b'', graph=b'', count=b''):
    return (struct.pack('<I', stamp) + board + bytes(last) + block(drawing) + block(points) + block(graph)
            + block(count))


def points_entry(kind, pts):
    return struct.pack('<Bi', kind, 8 * len(pts)) + b''.join(struct.pack('<ff', x, y) for x, y in pts)


SCENARIOS = ['initial', 'marks', 'variations', 'drawings', 'free', 'numbers', 'last-number', 'coding']


def scenario(name):
    if name == 'initial':
        # A fresh 19-line record on its initial position: no last move, every block empty.
        return frame(0x01020304, pack_board({}), (255, 255))
    if name == 'marks':
        # Black at (4, 4), then white at (4, 16) carrying a circle
        # and the label b at (5, 5); the circle sits on the white stone: 0 + 16 * 2 = 32.
        board = pack_board({(4, 4): 1, (4, 16): 2})
        graph = bytes([32, 4, 16, ord('b'), 5, 5])
        return frame(7, board, (4, 16), graph=graph)
    if name == 'variations':
        # Black C3 with next move D4 and two variation lines starting at E5 and F6.
        board = pack_board({(3, 3): 1})
        graph = bytes([ord('A'), 4, 4, ord('B'), 5, 5, ord('C'), 6, 6])
        return frame(9, board, (3, 3), graph=graph)
    if name == 'drawings':
        # A 9-line board at black E5 with a line and a free-hand drawing; a rectangle in progress.
        board = pack_board({(5, 5): 1}, side=9)
        drawing = struct.pack('<B', 3) + struct.pack('<ffff', 0.25, 0.5, 0.75, 1.0)
        points = (points_entry(1, [(0.125, 0.25), (0.5, 0.5)])
                  + points_entry(4, [(0.0, 0.0), (0.25, 0.25), (0.5, 0.0)]))
        return frame(0xFFFFFFFF, board, (5, 5), drawing=drawing, points=points)
    if name == 'free':
        # The initial position of an empty 13-line board with a free-hand stroke in progress: the
        # stroke points and then the pointer position.
        drawing = struct.pack('<B', 4) + struct.pack('<ffffff', 0.1, 0.2, 0.3, 0.4, 0.5, 0.6)
        return frame(1, pack_board({}, side=13), (255, 255), drawing=drawing)
    if name in ('numbers', 'last-number'):
        # Black C3, white D4, black E5 numbered on a 19-line board; numbers columns outer, rows
        # inner, as byte row, byte column (0-based) and the coded number. 'last-number' keeps only
        # the last move's number.
        board = pack_board({(3, 3): 1, (4, 4): 2, (5, 5): 1})
        count = count_number(0) + count_number(3)
        for column, row, number in [(3, 3, 1), (4, 4, 2), (5, 5, 3)]:
            shown = number if name == 'numbers' or number == 3 else 0
            count += bytes([row - 1, column - 1]) + count_number(shown)
        return frame(2, board, (5, 5), count=count)
    if name == 'coding':
        # The count block alone: count start 255, last number 510, point (row 3, column 2) 300.
        count = count_number(255) + count_number(510) + bytes([3, 2]) + count_number(300)
        return frame(0, pack_board({}), (255, 255), count=count)
    raise SystemExit('unknown scenario ' + name)


if __name__ == '__main__':
    if sys.argv[1] == 'all':
        for name in SCENARIOS:
            print(name, scenario(name).hex())
    else:
        sys.stdout.write(scenario(sys.argv[1]).hex())
