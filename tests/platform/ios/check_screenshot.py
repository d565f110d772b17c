#!/usr/bin/env python3
"""Checks a screenshot PNG (8-bit RGB or RGBA, not interlaced): that it is not one flat colour, and, given a
golden picture, that it shows the same: the same size, and few pixels whose colour differs by more than a
small tolerance.

usage: check_screenshot.py SCREENSHOT.png [GOLDEN.png]
"""
import struct
import sys
import zlib


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    if distances[0] <= distances[1] and distances[0] <= distances[2]:
        return left
    return up if distances[1] <= distances[2] else up_left


def read_rows(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    offset, compressed, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("only 8-bit RGB or RGBA pictures without interlacing are checked")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for index in range(stride):
            left = line[index - channels] if index >= channels else 0
            up = previous[index]
            up_left = previous[index - channels] if index >= channels else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            line[index] = (line[index] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


# Per channel: renderers round blended pixels apart by a step or two.
TOLERANCE = 8
# Of the pixels: a few edges may fall on the other side.
ALLOWED_FRACTION = 0.005


def differing_pixels(shot, golden):
    width, _, channels, rows = shot
    _, _, golden_channels, golden_rows = golden
    differing = 0
    for row, golden_row in zip(rows, golden_rows):
        for x in range(width):
            pixel = row[x * channels:x * channels + 3]
            golden_pixel = golden_row[x * golden_channels:x * golden_channels + 3]
            if max(abs(a - b) for a, b in zip(pixel, golden_pixel)) > TOLERANCE:
                differing += 1
    return differing


def main():
    path = sys.argv[1]
    shot = read_rows(path)
    width, height, channels, rows = shot
    colours = {row[index:index + channels] for row in rows for index in range(0, len(row), channels)}
    if len(colours) < 2:
        print(f"{path}: blank picture ({width}x{height}, one colour)")
        return 1
    if len(sys.argv) > 2:
        golden_path = sys.argv[2]
        golden = read_rows(golden_path)
        if golden[:2] != shot[:2]:
            print(f"{path}: {width}x{height}, but {golden_path} is {golden[0]}x{golden[1]}")
            return 1
        differing = differing_pixels(shot, golden)
        if differing > ALLOWED_FRACTION * width * height:
            print(f"{path}: {differing} pixels differ from {golden_path}")
            return 1
        print(f"{path}: {width}x{height}, as {golden_path} ({differing} pixels differ)")
        return 0
    print(f"{path}: {width}x{height}, {len(colours)} colours")
    return 0


if __name__ == "__main__":
    sys.exit(main())
