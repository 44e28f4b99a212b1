#!/usr/bin/env python3
"""Draws the library's two progress animations and writes them as silent AVI clips with
8-bit run-length coded frames: the first frame whole, every later one as its changes on the
frame before. Run it from anywhere; it rewrites the .avi files beside it.

    progress_document.avi  48 x 50, 23 frames, 7 a second: a page filling with lines while
                           an arrow carries data down into it
    progress_small.avi     44 x 40,  9 frames, 8 a second: a ring of nine dots, one lit,
                           turning
"""
import math
import os
import struct

# Palette indices. Index 0 is the key colour: the top-left pixel of the first frame, which
# the control lets the dialog's background show through.
KEY, BLACK, WHITE, GREY, SILVER, NAVY, BLUE, LIGHT_BLUE, YELLOW, GREEN, DARK_GREEN = range(11)
COLOURS = {
    KEY: (0, 128, 128), BLACK: (0, 0, 0), WHITE: (255, 255, 255), GREY: (128, 128, 128),
    SILVER: (192, 192, 192), NAVY: (0, 0, 128), BLUE: (0, 0, 255), LIGHT_BLUE: (96, 160, 255),
    YELLOW: (255, 255, 0), GREEN: (0, 192, 0), DARK_GREEN: (0, 128, 0),
}


class Frame:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[KEY] * w for _ in range(h)]  # top-down rows

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def rows_bottom_up(self):
        return [bytes(row) for row in reversed(self.px)]


def document_frame(n):
    f = Frame(48, 50)
    # The page: white with a black outline, a dog-eared top-right corner, a grey shadow.
    x0, y0, x1, y1 = 5, 4, 30, 40
    f.rect(x0 + 2, y0 + 2, x1 + 2, y1 + 2, GREY)
    f.rect(x0, y0, x1, y1, WHITE)
    for x in range(x0, x1 + 1):
        f.put(x, y0, BLACK)
        f.put(x, y1, BLACK)
    for y in range(y0, y1 + 1):
        f.put(x0, y, BLACK)
        f.put(x1, y, BLACK)
    # The dog-ear: the corner beyond the diagonal is cut away, the fold below it is grey.
    for i in range(7):
        for j in range(7):
            x, y = x1 - 6 + i, y0 + j
            if i > j:
                f.put(x, y, KEY)
            elif i == j or i == 0 or j == 6:
                f.put(x, y, BLACK)
            else:
                f.put(x, y, SILVER)
    # The shadow follows the cut.
    for i in range(7):
        for j in range(i):
            f.put(x1 - 6 + i + 2, y0 + j + 2, KEY if i - j > 2 else f.px[y0 + j + 2][x1 - 6 + i + 2])
    for y in range(y0 + 6, y1 + 1):
        f.put(x1, y, BLACK)
    # Text lines appear one pixel run at a time: seven lines of 17 columns over 23 frames.
    lines = [(9, 24), (9, 26), (9, 22), (9, 26), (9, 25), (9, 19), (9, 24)]
    written = (n + 1) * sum(b - a + 1 for a, b in lines) // 23
    for k, (a, b) in enumerate(lines):
        y = 13 + 4 * k
        for x in range(a, b + 1):
            if written <= 0:
                break
            f.put(x, y, NAVY)
            f.put(x, y + 1, LIGHT_BLUE)
            written -= 1
    # The arrow, coming down the right side in steps of four pixels, six places a cycle.
    ay = 6 + 4 * (n % 6)
    ax = 39
    f.rect(ax - 2, ay, ax + 2, ay + 7, GREEN)
    for i in range(6):
        f.rect(ax - 5 + i, ay + 8 + i, ax + 5 - i, ay + 8 + i, GREEN)
    for y in range(ay, ay + 8):
        f.put(ax - 3, y, DARK_GREEN)
        f.put(ax + 3, y, DARK_GREEN)
    f.rect(ax - 3, ay - 1, ax + 3, ay - 1, DARK_GREEN)
    # The tray it fills.
    f.rect(33, 38, 45, 41, SILVER)
    f.rect(33, 41, 45, 41, GREY)
    f.rect(33, 38, 33, 41, GREY)
    f.rect(45, 38, 45, 41, BLACK)
    return f


def small_frame(n):
    f = Frame(44, 40)
    cx, cy = 22, 20
    for k in range(9):
        a = 2 * math.pi * k / 9 - math.pi / 2
        x, y = cx + 13 * math.cos(a), cy + 13 * math.sin(a)
        lit = k == n
        trail = (n - k) % 9 in (1, 2)
        f.disc(x, y, 4.2, BLACK)
        f.disc(x, y, 3.2, YELLOW if lit else LIGHT_BLUE if trail else SILVER)
    f.disc(cx, cy, 5, NAVY)
    f.disc(cx, cy, 3, BLUE)
    return f


def encode_segment(row, a, b, out):
    """Pixels row[a:b] as runs and literal runs."""
    i = a
    literal = []

    def flush():
        nonlocal literal
        while literal:
            chunk, literal = literal[:255], literal[255:]
            if len(chunk) < 3:
                for v in chunk:
                    out.extend((1, v))
            else:
                out.extend((0, len(chunk)))
                out.extend(chunk)
                if len(chunk) & 1:
                    out.append(0)

    while i < b:
        j = i
        while j < b and row[j] == row[i] and j - i < 255:
            j += 1
        if j - i >= 3:
            flush()
            out.extend((j - i, row[i]))
        else:
            literal.extend(row[i:j])
        i = j
    flush()


def encode_frame(rows, previous):
    out = bytearray()
    h = len(rows)
    w = len(rows[0])
    pending_rows = 0  # unchanged rows not yet passed over
    for y in range(h):
        row = rows[y]
        changed = [x for x in range(w) if previous is None or row[x] != previous[y][x]]
        if not changed:
            pending_rows += 1
            continue
        while pending_rows:
            out.extend((0, 0))  # end of line: the next row from its start
            pending_rows -= 1
        x = 0
        k = 0
        while k < len(changed):
            start = changed[k]
            end = start + 1
            k += 1
            # Bridge short unchanged gaps rather than paying a delta for them.
            while k < len(changed) and changed[k] - end < 4:
                end = changed[k] + 1
                k += 1
            while start - x > 0:
                step = min(255, start - x)
                out.extend((0, 2, step, 0))
                x += step
            encode_segment(row, start, end, out)
            x = end
        if y < h - 1:
            out.extend((0, 0))
    out.extend((0, 1))
    return bytes(out)


def chunk(fourcc, data):
    pad = b"\0" if len(data) & 1 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def lst(kind, *chunks):
    body = kind + b"".join(chunks)
    return b"LIST" + struct.pack("<I", len(body)) + body


def write_avi(path, frames, fps):
    w, h = frames[0].w, frames[0].h
    us = round(1000000 / fps)
    encoded = []
    previous = None
    for f in frames:
        rows = f.rows_bottom_up()
        encoded.append(encode_frame(rows, previous))
        previous = rows
    biggest = max(len(e) for e in encoded)
    avih = struct.pack("<10I4I", us, biggest * fps, 0, 0x10, len(frames), 0, 1, biggest, w, h, 0, 0, 0, 0)
    strh = (b"vids" + b"mrle" + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, us, 1000000, 0, len(frames), biggest,
                                             0xFFFFFFFF, 0, 0, 0, w, h))
    palette = b"".join(struct.pack("<BBBB", *reversed(COLOURS.get(i, (0, 0, 0))), 0) for i in range(256))
    bih = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 1, w * h, 0, 0, 256, 0)
    hdrl = lst(b"hdrl", chunk(b"avih", avih), lst(b"strl", chunk(b"strh", strh), chunk(b"strf", bih + palette)))
    movi_chunks = []
    index = bytearray()
    offset = 4  # from the "movi" kind
    for i, e in enumerate(encoded):
        c = chunk(b"00dc", e)
        movi_chunks.append(c)
        index += b"00dc" + struct.pack("<III", 0x10 if i == 0 else 0, offset, len(e))
        offset += len(c)
    movi = lst(b"movi", *movi_chunks)
    body = b"AVI " + hdrl + movi + chunk(b"idx1", bytes(index))
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_avi(os.path.join(here, "progress_document.avi"), [document_frame(n) for n in range(23)], 7)
    write_avi(os.path.join(here, "progress_small.avi"), [small_frame(n) for n in range(9)], 8)


if __name__ == "__main__":
    main()
