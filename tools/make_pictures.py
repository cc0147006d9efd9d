#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the game's pictures and icons.

Everything is drawn from code with a fixed seed, so running it again gives the same bytes:
the committed files are this script's output and can be checked against it
(tools/make_pictures.py --out DIR writes them below DIR instead of the source tree).

Written files, relative to the output folder:
  data/fondos/estrellas.bmp    611 x 385 starfield, 24-bit BMP (window backgrounds)
  data/fondos/mundo.bmp        106 x 106 globe, 24-bit BMP (About window emblem)
  src/ui/resources/emblem.bmp  106 x 106 digits emblem, 8-bit BMP (built into the program)
  src/ui/resources/ovrinda-32.png      32 x 32 program icon in the 16 VGA colours
  packaging/icons/hicolor/NxN/apps/ovrinda.png  desktop icons (the scalable SVG is hand-written
                                                 from the same ICON_* shapes below)

Only the standard library is used: BMP and PNG bytes are written here, PNG data through zlib.
"""

import argparse
import math
import os
import struct
import zlib

# ---------------------------------------------------------------------------------------------
# Small helpers


class Rng:
    """xorshift32: the same sequence on every Python version and platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self):
        return self.next() / 4294967296.0

    def below(self, n):
        return self.next() % n


def clamp(value, low=0.0, high=1.0):
    return low if value < low else high if value > high else value


def coverage(signed_distance):
    """Anti-aliased coverage of a pixel whose centre lies signed_distance pixels from an edge."""
    return clamp(0.5 - signed_distance)


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def to_byte(value):
    return int(clamp(value, 0.0, 255.0) + 0.5)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# ---------------------------------------------------------------------------------------------
# File formats

PIXELS_PER_METRE = 3780  # 96 dots per inch


def bmp_24(width, height, pixels):
    """Uncompressed bottom-up 24-bit BMP; pixels is a row-major list of (r, g, b) rows."""
    row_size = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((to_byte(b), to_byte(g), to_byte(r)))
        line += bytes(row_size - len(line))
        body += line
    return bmp_headers(width, height, 24, 0, len(body)) + bytes(body)


def bmp_8(width, height, palette, indices):
    """Uncompressed bottom-up 8-bit BMP with a 256-entry palette of (r, g, b)."""
    palette = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    row_size = (width + 3) & ~3
    body = bytearray()
    for row in reversed(indices):
        body += bytes(row) + bytes(row_size - width)
    return bmp_headers(width, height, 8, 256, len(body), table) + bytes(body)


def bmp_headers(width, height, bits, colours, image_size, table=b""):
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size,
                              PIXELS_PER_METRE, PIXELS_PER_METRE, colours, 0)
    return file_header + info_header + table


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width, height, colour_type, rows, palette=None, transparency=None):
    """PNG with 8-bit samples; rows are bytes already laid out for the colour type."""
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = b"".join(b"\x00" + bytes(row) for row in rows)
    chunks = [png_chunk(b"IHDR", header)]
    if palette is not None:
        chunks.append(png_chunk(b"PLTE", b"".join(bytes(c) for c in palette)))
    if transparency is not None:
        chunks.append(png_chunk(b"tRNS", bytes(transparency)))
    chunks.append(png_chunk(b"IDAT", zlib.compress(data, 9)))
    chunks.append(png_chunk(b"IEND", b""))
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


# ---------------------------------------------------------------------------------------------
# Starfield: black sky with faint dust, many small stars, some soft ones and a few with glare.

STAR_COLOURS = [(255, 255, 255), (200, 215, 255), (160, 185, 255), (225, 235, 255), (255, 250, 235)]


def starfield(width, height, seed=20000601):
    rng = Rng(seed)
    sky = [[[0.0, 0.0, 0.0] for _ in range(width)] for _ in range(height)]

    def add(x, y, colour, strength):
        if 0 <= x < width and 0 <= y < height:
            pixel = sky[y][x]
            for i in range(3):
                pixel[i] += colour[i] * strength

    def soft_star(cx, cy, radius, colour, strength, glare):
        reach = int(radius * 3 + glare) + 1
        for y in range(int(cy) - reach, int(cy) + reach + 1):
            for x in range(int(cx) - reach, int(cx) + reach + 1):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                glow = math.exp(-(dx * dx + dy * dy) / (2 * radius * radius))
                if glare:
                    # Thin cross of light, fading along its arms.
                    along = max(abs(dx), abs(dy))
                    across = min(abs(dx), abs(dy))
                    if along < glare:
                        glow += 0.6 * (1 - along / glare) * math.exp(-across * across / 0.3)
                add(x, y, colour, strength * glow)

    for _ in range(width * height // 160):  # dust: barely visible points
        add(rng.below(width), rng.below(height), STAR_COLOURS[rng.below(3) + 1],
            0.10 + 0.15 * rng.uniform())
    for _ in range(width * height // 450):  # small sharp stars of one pixel
        colour = STAR_COLOURS[rng.below(len(STAR_COLOURS))]
        add(rng.below(width), rng.below(height), colour, 0.35 + 0.65 * rng.uniform())
    for _ in range(width * height // 4000):  # soft stars of two or three pixels
        colour = STAR_COLOURS[rng.below(len(STAR_COLOURS))]
        soft_star(rng.uniform() * width, rng.uniform() * height, 0.6 + 0.5 * rng.uniform(),
                  colour, 0.7 + 0.3 * rng.uniform(), 0)
    for _ in range(7):  # bright stars with a cross of glare
        colour = STAR_COLOURS[rng.below(3)]
        soft_star(rng.uniform() * width, rng.uniform() * height, 0.9 + 0.4 * rng.uniform(),
                  colour, 1.0, 5 + rng.below(5))
    return [[tuple(p) for p in row] for row in sky]


# ---------------------------------------------------------------------------------------------
# Globe: an ocean sphere lit from the upper left, with land from smooth noise and a grid of
# meridians and parallels.

def lattice(ix, iy, iz, seed):
    h = (ix * 374761393 + iy * 668265263 + iz * 2147483647 + seed * 144665) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, z, seed):
    ix, iy, iz = math.floor(x), math.floor(y), math.floor(z)
    fx, fy, fz = x - ix, y - iy, z - iz
    sx, sy, sz = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
    total = 0.0
    for dz in (0, 1):
        for dy in (0, 1):
            for dx in (0, 1):
                weight = ((sx if dx else 1 - sx) * (sy if dy else 1 - sy) * (sz if dz else 1 - sz))
                total += weight * lattice(ix + dx, iy + dy, iz + dz, seed)
    return total


def land_height(px, py, pz):
    height, amplitude, frequency = 0.0, 1.0, 1.6
    for octave in range(4):
        height += amplitude * value_noise(px * frequency + 7.3, py * frequency + 1.9,
                                          pz * frequency + 4.1, 31 + octave)
        amplitude *= 0.5
        frequency *= 2.1
    return height / 1.875


def globe(size=106):
    centre = size / 2
    radius = size / 2 - 3
    tilt = math.radians(23.5)
    turn = math.radians(-20)
    light = (-0.5, 0.6, 0.62)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            nx = (x + 0.5 - centre) / radius
            ny = (centre - y - 0.5) / radius
            distance = math.hypot(nx, ny)
            edge = coverage((distance - 1) * radius)
            halo = 0.35 * math.exp(-((distance - 1) * radius) ** 2 / 6) if distance > 0.9 else 0
            colour = (40 * halo, 110 * halo, 255 * halo)
            if edge > 0:
                nz = math.sqrt(max(0.0, 1 - min(distance, 1.0) ** 2))
                # Tilt the axis towards the viewer, then turn the globe around it.
                ty = ny * math.cos(tilt) + nz * math.sin(tilt)
                tz = -ny * math.sin(tilt) + nz * math.cos(tilt)
                px = nx * math.cos(turn) + tz * math.sin(turn)
                pz = -nx * math.sin(turn) + tz * math.cos(turn)
                py = ty
                height = land_height(px, py, pz)
                if height > 0.56:
                    base = blend((40, 140, 50), (150, 130, 70), clamp((height - 0.56) * 6))
                    if abs(py) > 0.88:
                        base = (235, 240, 245)
                else:
                    base = blend((10, 40, 140), (30, 90, 200), clamp((height - 0.3) * 4))
                # Parallels and meridians every 30 degrees, thin and light.
                latitude = math.degrees(math.asin(clamp(py, -1, 1)))
                longitude = math.degrees(math.atan2(px, pz))
                to_parallel = abs((latitude + 15) % 30 - 15) * math.pi / 180 * radius
                to_meridian = (abs((longitude + 15) % 30 - 15) * math.pi / 180 * radius *
                               math.sqrt(max(0.0, 1 - py * py)))
                grid = max(coverage(to_parallel - 0.35), coverage(to_meridian - 0.35)) * 0.45
                base = blend(base, (170, 220, 255), grid)
                shade = 0.25 + 0.85 * max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
                lit = tuple(c * shade for c in base)
                specular = max(0.0, nx * light[0] + ny * light[1] + nz * light[2]) ** 24 * 90
                lit = tuple(c + specular for c in lit)
                colour = blend(colour, lit, edge)
            row.append(colour)
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Built-in emblem: the digits 0, 1, 2 and 3 on four coloured tiles. Every pixel is one tile
# colour at some brightness (tile edges and digits fade to black), so 63 brightness steps of
# four colours fit a 256-colour palette.

EMBLEM_TILES = [(255, 64, 64), (255, 220, 40), (60, 230, 80), (40, 210, 255)]
BRIGHTNESS_STEPS = 63

# Seven-segment strokes on a 0..1 box: (x0, y0, x1, y1).
SEGMENTS = {
    "a": (0.0, 0.0, 1.0, 0.0), "b": (1.0, 0.0, 1.0, 0.5), "c": (1.0, 0.5, 1.0, 1.0),
    "d": (0.0, 1.0, 1.0, 1.0), "e": (0.0, 0.5, 0.0, 1.0), "f": (0.0, 0.0, 0.0, 0.5),
    "g": (0.0, 0.5, 1.0, 0.5),
}
DIGIT_SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd"}


def segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def rounded_box_distance(x, y, left, top, right, bottom, corner):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    qx = abs(x - cx) - ((right - left) / 2 - corner)
    qy = abs(y - cy) - ((bottom - top) / 2 - corner)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - corner


def digits_emblem(size=106):
    tile, gap, margin = 48, 4, 3
    palette = [(0, 0, 0)]
    for colour in EMBLEM_TILES:
        for step in range(1, BRIGHTNESS_STEPS + 1):
            palette.append(tuple(to_byte(c * step / BRIGHTNESS_STEPS) for c in colour))
    indices = [[0] * size for _ in range(size)]
    for number, digit in enumerate("0123"):
        left = margin + (number % 2) * (tile + gap)
        top = margin + (number // 2) * (tile + gap)
        # Box of the digit's seven segments inside the tile.
        box_left, box_top, box_width, box_height = left + 12, top + 9, 20, 30
        for y in range(top, top + tile):
            for x in range(left, left + tile):
                px, py = x + 0.5, y + 0.5
                to_edge = rounded_box_distance(px, py, left, top, left + tile, top + tile, 9)
                tile_cover = coverage(to_edge)
                # The box's coordinates of this point, sheared so that the digit leans right.
                sx = px - box_left + (py - box_top - box_height) * 0.12
                sy = py - box_top
                nearest = min(segment_distance(sx, sy, x0 * box_width, y0 * box_height,
                                               x1 * box_width, y1 * box_height)
                              for x0, y0, x1, y1 in (SEGMENTS[name]
                                                     for name in DIGIT_SEGMENTS[digit]))
                digit_cover = coverage(nearest - 2.8)
                # A darker band round the tile's rim gives it some depth.
                rim_shade = 0.7 + 0.3 * coverage(to_edge + 4)
                brightness = tile_cover * (1 - digit_cover) * rim_shade
                step = int(round(brightness * BRIGHTNESS_STEPS))
                indices[y][x] = 0 if step == 0 else 1 + number * BRIGHTNESS_STEPS + step - 1
    return palette, indices


# ---------------------------------------------------------------------------------------------
# Program icon: two digits of a seven-segment display, 4 and 6, on a navy tile with a silver
# rim. The shapes are given on a 256 x 256 canvas; ovrinda.svg draws exactly these.

ICON_CANVAS = 256
ICON_TILE = dict(left=8, top=8, right=248, bottom=248, corner=40, rim=8,
                 fill="#000080", stroke="#c0c0c0")
ICON_DIGITS = [  # digit, left edge of its segment box, colour
    ("4", 48, "#ffff00"), ("6", 156, "#00ffff")]
ICON_DIGIT_TOP, ICON_DIGIT_WIDTH, ICON_DIGIT_HEIGHT = 64, 52, 128
ICON_STROKE = 24  # width of a segment, with round ends
ICON_SEGMENTS = {"4": "fgbc", "6": "afgedc"}


def icon_segments(digit, left):
    """The digit's segments as (x0, y0, x1, y1) on the canvas."""
    return [(left + x0 * ICON_DIGIT_WIDTH, ICON_DIGIT_TOP + y0 * ICON_DIGIT_HEIGHT,
             left + x1 * ICON_DIGIT_WIDTH, ICON_DIGIT_TOP + y1 * ICON_DIGIT_HEIGHT)
            for x0, y0, x1, y1 in (SEGMENTS[name] for name in ICON_SEGMENTS[digit])]


def icon_layers(x, y):
    """The icon's shapes at a canvas point: a list of (signed distance, colour), bottom first."""
    t = ICON_TILE
    tile = rounded_box_distance(x, y, t["left"], t["top"], t["right"], t["bottom"], t["corner"])
    layers = [(tile, hex_colour(t["stroke"])), (tile + t["rim"], hex_colour(t["fill"]))]
    for digit, left, colour in ICON_DIGITS:
        nearest = min(segment_distance(x, y, *segment) for segment in icon_segments(digit, left))
        layers.append((nearest - ICON_STROKE / 2, hex_colour(colour)))
    return layers


def icon_rgba(size):
    """Anti-aliased RGBA rows of the icon at size x size pixels."""
    scale = ICON_CANVAS / size
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            colour, alpha = (0.0, 0.0, 0.0), 0.0
            for distance, layer_colour in icon_layers((x + 0.5) * scale, (y + 0.5) * scale):
                cover = coverage(distance / scale)
                if cover <= 0:
                    continue
                # "over" compositing in straight (non-premultiplied) alpha
                new_alpha = cover + alpha * (1 - cover)
                colour = tuple((lc * cover + c * alpha * (1 - cover)) / new_alpha
                               for lc, c in zip(layer_colour, colour))
                alpha = new_alpha
            row += bytes((to_byte(colour[0]), to_byte(colour[1]), to_byte(colour[2]),
                          to_byte(alpha * 255)))
        rows.append(row)
    return rows


VGA_COLOURS = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def icon_16_colours(size):
    """The icon with hard edges in the 16 VGA colours plus a transparent index 0."""
    scale = ICON_CANVAS / size
    palette = [(0, 0, 0)] + VGA_COLOURS
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            index = 0
            for distance, colour in icon_layers((x + 0.5) * scale, (y + 0.5) * scale):
                if distance < 0:
                    index = 1 + VGA_COLOURS.index(colour)
            row.append(index)
        rows.append(row)
    return palette, rows


ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

# ---------------------------------------------------------------------------------------------


def write(root, relative_path, data):
    path = os.path.join(root, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as output:
        output.write(data)
    print(relative_path)


def main():
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=source_root,
                        help="folder to write below (default: the source tree)")
    root = parser.parse_args().out

    write(root, "data/fondos/estrellas.bmp", bmp_24(611, 385, starfield(611, 385)))
    write(root, "data/fondos/mundo.bmp", bmp_24(106, 106, globe(106)))
    palette, indices = digits_emblem(106)
    write(root, "src/ui/resources/emblem.bmp", bmp_8(106, 106, palette, indices))
    palette, rows = icon_16_colours(32)
    write(root, "src/ui/resources/ovrinda-32.png",
          png(32, 32, 3, rows, palette=palette, transparency=[0]))
    for size in ICON_SIZES:
        write(root, "packaging/icons/hicolor/%dx%d/apps/ovrinda.png" % (size, size),
              png(size, size, 6, icon_rgba(size)))


if __name__ == "__main__":
    main()
