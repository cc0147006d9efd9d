#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the committed pictures, icons and initial statistics file.

- Each picture is what tools/make_pictures.py draws today, byte for byte, so the generator and
  the data cannot drift apart.
- The BMP files are of the kind the program loads: uncompressed, with the sizes and colour
  depths the windows are laid out for.
- The hand-written scalable icon, rendered by librsvg, looks like the generated PNG icons.
- data/config.dat holds fifteen zero counters with CR LF line ends.

Usage: check_pictures.py SOURCE_DIR
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

GENERATED = [
    "data/fondos/estrellas.bmp",
    "data/fondos/mundo.bmp",
    "src/ui/resources/emblem.bmp",
    "src/ui/resources/ovrinda-32.png",
] + ["packaging/icons/hicolor/%dx%d/apps/ovrinda.png" % (s, s)
     for s in (16, 22, 24, 32, 48, 64, 128, 256)]

# path: (width, height, bits per pixel)
BITMAPS = {
    "data/fondos/estrellas.bmp": (611, 385, 24),
    "data/fondos/mundo.bmp": (106, 106, 24),
    "src/ui/resources/emblem.bmp": (106, 106, 8),
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def read(path):
    with open(path, "rb") as source:
        return source.read()


def check_generated(source_dir):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(source_dir, "tools/make_pictures.py"),
                        "--out", out], check=True, stdout=subprocess.DEVNULL)
        for path in GENERATED:
            committed = os.path.join(source_dir, path)
            if not os.path.exists(committed):
                fail("%s is missing" % path)
            elif read(committed) != read(os.path.join(out, path)):
                fail("%s is not what tools/make_pictures.py draws: run it again" % path)


def check_bitmap(path, data, width, height, bits):
    if data[:2] != b"BM" or len(data) < 54:
        return fail("%s is not a BMP file" % path)
    file_size, _, _, offset = struct.unpack_from("<IHHI", data, 2)
    (header_size, w, h, planes, bpp, compression, _, _, _, colours,
     _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    row_size = (w * bpp // 8 + 3) & ~3
    problems = []
    if header_size != 40:
        problems.append("header of %d bytes, not 40" % header_size)
    if (w, h, bpp) != (width, height, bits):
        problems.append("%d x %d x %d, not %d x %d x %d" % (w, h, bpp, width, height, bits))
    if planes != 1 or compression != 0:
        problems.append("not an uncompressed bitmap")
    if file_size != len(data) or offset + row_size * abs(h) != len(data):
        problems.append("sizes in the header do not match the file")
    if bits == 8 and (colours or 256) != 256:
        problems.append("a palette of %d colours, not 256" % colours)
    if problems:
        fail("%s: %s" % (path, "; ".join(problems)))


def png_image(data):
    """Decodes an 8-bit RGBA, non-interlaced PNG into rows of (r, g, b, a)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), "not 8-bit RGBA non-interlaced"
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + predictor) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return rows


def premultiplied(pixel):
    r, g, b, a = pixel
    return (r * a / 255, g * a / 255, b * a / 255, a)


def check_scalable_icon(source_dir):
    svg = os.path.join(source_dir, "packaging/icons/hicolor/scalable/apps/ovrinda.svg")
    drawn = png_image(read(os.path.join(source_dir,
                                        "packaging/icons/hicolor/256x256/apps/ovrinda.png")))
    rendered = png_image(subprocess.run(["rsvg-convert", "-w", "256", "-h", "256", svg],
                                        check=True, stdout=subprocess.PIPE).stdout)
    # Anti-aliasing differs a little along the edges; a changed shape or colour does not
    # stay within that.
    total, unlike = 0.0, 0
    for row_a, row_b in zip(drawn, rendered):
        for a, b in zip(row_a, row_b):
            difference = max(abs(x - y) for x, y in zip(premultiplied(a), premultiplied(b)))
            total += difference
            unlike += difference > 64
    mean = total / (256 * 256)
    if mean > 2 or unlike > 100:
        fail("ovrinda.svg does not look like the PNG icons (mean difference %.2f, %d pixels "
             "clearly different)" % (mean, unlike))


def main():
    source_dir = sys.argv[1]
    check_generated(source_dir)
    for path, (width, height, bits) in BITMAPS.items():
        check_bitmap(path, read(os.path.join(source_dir, path)), width, height, bits)
    check_scalable_icon(source_dir)
    if read(os.path.join(source_dir, "data/config.dat")) != b"0\r\n" * 15:
        fail("data/config.dat is not fifteen lines of 0 with CR LF")
    if failures:
        sys.exit(1)
    print("pictures, icons and config.dat are as expected")


if __name__ == "__main__":
    main()
