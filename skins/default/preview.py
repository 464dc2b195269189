#!/usr/bin/python3
"""Composes the default skin's pictures as the game shows them, into PNGs for a look by eye."""

import math
import os
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
MENU = [((290, 26), 0), ((290, 74), 68), ((290, 122), 264), ((290, 170), 136)]  # position, source y
BUTTON = (199, 34)


def load(name):
    return Image.open(os.path.join(HERE, name)).convert("RGB")


def or_paste(dst, src, at):
    """The game's OR copy: black leaves the picture below untouched."""
    sp, dp = src.load(), dst.load()
    for y in range(src.size[1]):
        for x in range(src.size[0]):
            tx, ty = at[0] + x, at[1] + y
            if 0 <= tx < dst.size[0] and 0 <= ty < dst.size[1]:
                a, b = sp[x, y], dp[tx, ty]
                dp[tx, ty] = (a[0] | b[0], a[1] | b[1], a[2] | b[2])


def cell(ch):
    if ch.isupper():
        return ord(ch) - ord("A")
    if ch.islower():
        return ord(ch) - ord("a") + 26
    return ord(ch) - ord("0") + 52


def text(dst, font, x, y, s):
    """Pen advances 13 before each glyph; a space advances 10 and draws nothing."""
    for ch in s:
        if ch == " ":
            x += 10
            continue
        x += 13
        n = cell(ch)
        or_paste(dst, font.crop((16 * n, 0, 16 * n + 16, 25)), (x, y))


def thick_line(px, x0, y0, x1, y1, colour):
    """The body's three-pixel Bresenham line; the start point is left to the previous segment."""
    dx, dy = abs(x1 - x0), abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    if dx + dy == 0:
        return
    x, y = x0, y0
    if dx > dy:
        err = 2 * dy - dx
        while x != x1:
            if err >= 0:
                y += sy
                err += 2 * (dy - dx)
            else:
                err += 2 * dy
            x += sx
            for k in (0, 1, -1):
                px[x, y + k] = colour
    else:
        err = 2 * dx - dy
        while y != y1:
            if err >= 0:
                x += sx
                err += 2 * (dx - dy)
            else:
                err += 2 * dx
            y += sy
            for k in (0, -1, 1):
                px[x + k, y] = colour


def snake_points():
    """A figure-eight inside the walls sampled every 4.5 pixels, head first, as the game keeps it."""
    pts, t = [], 0.0
    while len(pts) < 120:
        x, y = 146 + 95 * math.sin(t), 144 + 75 * math.sin(2 * t)
        if not pts or math.dist(pts[-1], (x, y)) >= 4.5:
            pts.append((x, y))
        t += 0.002
    return [(int(round(x)), int(round(y))) for x, y in pts]


def frame(state, lit, score):
    img = load("background.bmp")
    controls, font = load("controls.bmp"), load("font.bmp")
    if state == "play":
        items = load("items.bmp")
        for k, (fx, fy) in enumerate([(60, 50), (110, 50), (160, 50), (210, 50), (243, 90),
                                      (60, 238), (110, 238), (160, 238), (210, 238), (243, 200)]):
            or_paste(img, items.crop((29 * k, 0, 29 * k + 29, 30)), (fx - 15, fy - 15))
        colours = [tuple(int(l[i:i + 2], 16) for i in (1, 3, 5)) for l in open(os.path.join(HERE, "colors.txt"))]
        pts, px = snake_points(), img.load()
        for i in range(1, len(pts)):
            thick_line(px, *pts[i - 1], *pts[i], colours[i % 6])
        text(img, font, 10, 20, "GPS 50")
        text(img, font, 10, 40, "Len %d" % len(pts))
    elif state == "dead":
        or_paste(img, load("deadscreen.bmp"), (13, 14))
    else:
        scores = [260 - round(160 * i / 9) for i in range(10)]
        for i, sc in enumerate(scores):
            text(img, font, 13, 25 + 24 * i, "Kestrova")
            text(img, font, 220, 25 + 24 * i, "%03d" % sc)
    for i, ((x, y), sy) in enumerate(MENU):
        or_paste(img, controls.crop((0, sy + (34 if i == lit else 0), 199, sy + (34 if i == lit else 0) + 34)), (x, y))
    py = 234 if lit == 4 else 204
    img.paste(controls.crop((0, py, 116, py + 30)), (375, 240))
    text(img, font, 395, 243, "%03d" % score)
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else tempfile.gettempdir()
    shots = {"table": frame("table", 0, 0), "play": frame("play", 4, 107), "dead": frame("dead", 3, 242)}
    for name, img in shots.items():
        img.resize((img.size[0] * 2, img.size[1] * 2), Image.Resampling.NEAREST).save(
            os.path.join(out, "tavrik_%s.png" % name))
    strips = [load("font.bmp"), load("items.bmp"), load("controls.bmp")]
    for name, img in zip(("font", "items", "controls"), strips):
        img.resize((img.size[0] * 3, img.size[1] * 3), Image.Resampling.NEAREST).save(
            os.path.join(out, "tavrik_%s.png" % name))


if __name__ == "__main__":
    main()
