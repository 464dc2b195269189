#!/usr/bin/python3
"""Draws the default skin's pictures, its snake colours and the game's icon."""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
MONO_BOLD = os.path.join(FONT_DIR, "DejaVuSansMono-Bold.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")

S = 4  # supersampling factor for everything drawn with curves
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# Segment i of the body is drawn in SNAKE[i % 6]; the one next to the head uses SNAKE[1].
# A green swell with one golden band every six segments.
SNAKE = [(240, 200, 60), (47, 168, 74), (70, 192, 85), (106, 214, 94), (70, 192, 85), (47, 168, 74)]

WINDOW = (590, 290)
FIELD = (13, 14, 279, 274)  # the outermost column and row are already deadly
MENU_WELL = (284, 19, 495, 211)
PANEL_AT = (375, 240)
PANEL = (116, 30)
BUTTON = (199, 34)
GOLD_TOP, GOLD_BOTTOM = (255, 236, 150), (214, 140, 36)


# ---------------------------------------------------------------- helpers

def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def dim(c, f):
    return tuple(min(255, int(v * f)) for v in c)


def font(path, size):
    return ImageFont.truetype(path, int(round(size)))


def gradient(size, top, bottom, y0=0, y1=None):
    """A vertical gradient, flat above y0 and below y1."""
    w, h = size
    y1 = h if y1 is None else y1
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        d.line([(0, y), (w, y)], fill=lerp(top, bottom, t))
    return img


def paint(img, mask, top, bottom):
    """Fills the mask on img with a gradient that spans the mask's own height."""
    box = mask.getbbox()
    if box:
        img.paste(gradient(img.size, top, bottom, box[1], box[3]), (0, 0), mask)


def text_mask(size, xy, text, fnt, anchor="mm"):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(xy, text, font=fnt, fill=255, anchor=anchor)
    return mask


def glow(img, mask, colour, radius, strength=1.0):
    """Screens a soft halo of the mask's shape onto img: light only, so it suits OR pictures."""
    halo = mask.filter(ImageFilter.GaussianBlur(radius))
    if strength != 1.0:
        halo = halo.point(lambda v: min(255, int(v * strength)))
    layer = Image.composite(Image.new("RGB", img.size, colour), Image.new("RGB", img.size), halo)
    img.paste(ImageChops.screen(img, layer))


def supersampled(img, box, draw):
    """Runs draw(big, scale) on an S-times enlarged copy of img's box and puts the smoothed result back."""
    x0, y0, x1, y1 = box
    big = img.crop(box).resize(((x1 - x0) * S, (y1 - y0) * S), Image.Resampling.NEAREST)
    draw(big)
    img.paste(big.resize((x1 - x0, y1 - y0), Image.Resampling.BOX), (x0, y0))


def black_picture(w, h, draw):
    img = Image.new("RGB", (w, h))
    supersampled(img, (0, 0, w, h), draw)
    return img


def sphere(d, box, colour, light=0.55, shadow=0.4, steps=14):
    """A ball lit from the upper left: concentric ellipses creeping toward the highlight."""
    x0, y0, x1, y1 = box
    hx, hy = x0 + (x1 - x0) * 0.36, y0 + (y1 - y0) * 0.3
    dark, bright = dim(colour, shadow), lerp(colour, WHITE, light)
    for i in range(steps):
        t = i / steps
        k = 1 - t * 0.85
        c = lerp(dark, colour, t / 0.55) if t < 0.55 else lerp(colour, bright, (t - 0.55) / 0.45)
        d.ellipse([hx + (x0 - hx) * k, hy + (y0 - hy) * k, hx + (x1 - hx) * k, hy + (y1 - hy) * k], fill=c)


def bevel(d, box, light, dark, width=1):
    x0, y0, x1, y1 = box
    for i in range(width):
        d.line([(x0 + i, y1 - i), (x0 + i, y0 + i), (x1 - i, y0 + i)], fill=light)
        d.line([(x1 - i, y0 + i), (x1 - i, y1 - i), (x0 + i, y1 - i)], fill=dark)


# ---------------------------------------------------------------- snakes used as decoration

def snake_body(d, path, r_head, r_tail):
    """A smooth tube along path (tail first), banded in the skin's own colours.

    Drawn as passes of shrinking discs shifted toward the light, so the body is shaded like a
    cylinder instead of a string of beads.
    """
    n = len(path)
    band_length = r_head * 1.1
    along, bands = 0.0, []
    for i in range(n - 1, -1, -1):  # bands count from the head, as in the game
        bands.append(SNAKE[(int(along / band_length) + 1) % 6])
        if i:
            along += math.dist(path[i], path[i - 1])
    bands.reverse()
    passes = 7
    for p in range(passes):
        t = p / (passes - 1)
        k, shift = 1.0 - 0.68 * t, -0.32 * t
        for i, (x, y) in enumerate(path):
            r = r_tail + (r_head - r_tail) * i / max(1, n - 1)
            c = bands[i]
            c = lerp(dim(c, 0.3), c, t / 0.6) if t < 0.6 else lerp(c, WHITE, (t - 0.6) * 0.6)
            cx, cy = x + shift * r, y + shift * r
            d.ellipse([cx - r * k, cy - r * k, cx + r * k, cy + r * k], fill=c)


def snake_head(img, centre, angle, size, dead=False):
    """A head seen from above, facing angle (radians, y down), pasted onto img.

    The outline and the details are turned first and the shading is laid on afterwards,
    so the light stays in the upper left whichever way the head looks.
    """
    w = int(size * 3)
    c = w / 2
    turn = -math.degrees(angle)
    lw = max(1, int(size * 0.1))
    tongue = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    td = ImageDraw.Draw(tongue)
    tip, fork = c + size * 1.05, size * 0.3
    tx = tip + size * (0.3 if dead else 0.5)
    droop = fork * 1.2 if dead else 0.0  # a dead snake's tongue hangs to one side
    for a, b in (((tip - size * 0.2, c), (tx, c + droop)), ((tx, c + droop), (tx + fork, c + droop - fork * 0.7)),
                 ((tx, c + droop), (tx + fork, c + droop + fork * 0.7))):
        td.line([a, b], fill=(235, 40, 60, 255), width=lw)
    # Wide jaws behind, a rounder snout in front.
    mask = Image.new("L", (w, w), 0)
    md = ImageDraw.Draw(mask)
    md.ellipse([c - size * 0.9, c - size * 0.78, c + size * 0.55, c + size * 0.78], fill=255)
    md.ellipse([c - size * 0.3, c - size * 0.58, c + size * 1.12, c + size * 0.58], fill=255)
    details = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    dd = ImageDraw.Draw(details)
    for side in (-1, 1):
        nx, ny, nr = c + size * 0.92, c + side * size * 0.2, size * 0.06
        dd.ellipse([nx - nr, ny - nr, nx + nr, ny + nr], fill=(10, 40, 16, 255))
        ex, ey, er = c + size * 0.3, c + side * size * 0.46, size * 0.26
        if dead:
            k = er
            dd.line([(ex - k, ey - k), (ex + k, ey + k)], fill=(8, 8, 8, 255), width=lw * 2)
            dd.line([(ex - k, ey + k), (ex + k, ey - k)], fill=(8, 8, 8, 255), width=lw * 2)
        else:
            dd.ellipse([ex - er, ey - er, ex + er, ey + er], fill=(255, 214, 50, 255))
            dd.ellipse([ex - er * 0.55, ey - er * 0.25, ex + er * 0.55, ey + er * 0.25], fill=(10, 10, 10, 255))
    tongue, mask, details = (im.rotate(turn, resample=Image.Resampling.BICUBIC) for im in (tongue, mask, details))
    layer = tongue
    head = Image.new("RGB", (w, w))
    box = mask.getbbox()
    sphere(ImageDraw.Draw(head), box, SNAKE[2], light=0.45, shadow=0.3, steps=20)
    layer.paste(head, (0, 0), mask)
    layer.alpha_composite(details)
    if not dead:
        for side in (-1, 1):  # the glint in each eye, after turning, so it too faces the light
            a = angle + side * 0.99
            ex, ey = c + math.cos(a) * size * 0.55 - size * 0.08, c + math.sin(a) * size * 0.55 - size * 0.1
            r = size * 0.08
            ImageDraw.Draw(layer).ellipse([ex - r, ey - r, ex + r, ey + r], fill=(255, 255, 235, 255))
    img.paste(layer, (int(centre[0] - c), int(centre[1] - c)), layer)


def wave_path(x, y0, y1, amplitude, period, step):
    """A snake winding downward: returns points from the tail (bottom) to the head (top)."""
    pts = []
    y = y1
    while y >= y0:
        pts.append((x + amplitude * math.sin((y1 - y) / period * 2 * math.pi), y))
        y -= step
    return pts


def spiral_path(cx, cy, r0, r1, turns, step):
    """A coil from its centre outward, so the head lies on the outside."""
    pts, a = [], 0.0
    total = turns * 2 * math.pi
    while a <= total:
        r = r0 + (r1 - r0) * a / total
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        a += step / max(r, 1)
    return pts


def stretch(path, length, step, bend):
    """Points continuing path's front end for length, turning by bend per step."""
    (x0, y0), (x, y) = path[-2], path[-1]
    a, pts = math.atan2(y - y0, x - x0), []
    for _ in range(int(length / step)):
        a += bend
        x, y = x + math.cos(a) * step, y + math.sin(a) * step
        pts.append((x, y))
    return pts


def heading(path):
    (x0, y0), (x1, y1) = path[-4], path[-1]
    return math.atan2(y1 - y0, x1 - x0)


def head_on(img, path, size, turn=0.0, dead=False):
    """Puts the head on the path's front end, its jaws over the neck."""
    a = heading(path) + turn
    x, y = path[-1]
    snake_head(img, (x + math.cos(a) * size * 0.35, y + math.sin(a) * size * 0.35), a, size, dead)


# ---------------------------------------------------------------- the window picture

def cabinet(img):
    """Dark green lacquered panel with a bevelled rim and a gold pinstripe."""
    w, h = img.size
    img.paste(gradient(img.size, (24, 44, 36), (10, 22, 18)))
    rnd = random.Random(7)
    px = img.load()
    for _ in range(w * h // 6):  # a little grain so the lacquer is not flat
        x, y = rnd.randrange(w), rnd.randrange(h)
        r, g, b = px[x, y]
        k = rnd.choice((-3, 3))
        px[x, y] = (max(0, r + k), max(0, g + k), max(0, b + k))
    d = ImageDraw.Draw(img)
    bevel(d, (0, 0, w - 1, h - 1), (86, 130, 108), (2, 6, 4), 2)
    d.rectangle([3, 3, w - 4, h - 4], outline=(150, 112, 40))


def playfield_floor(img):
    """Very dark floor with a faint dot lattice: ORed text and food stay clear on it."""
    x0, y0, x1, y1 = FIELD
    px = img.load()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for y in range(y0 + 1, y1):
        for x in range(x0 + 1, x1):
            t = min(1.0, math.hypot((x - cx) / (x1 - x0), (y - cy) / (y1 - y0)) * 1.6)
            c = lerp((9, 22, 18), (3, 9, 8), t)
            if (x - x0) % 12 == 6 and (y - y0) % 12 == 6:
                c = lerp(c, (30, 60, 48), 0.6)
            px[x, y] = c


def deadly_wall(img):
    """Hazard-striped wall whose inner edge, the first deadly pixel, glows red."""
    x0, y0, x1, y1 = FIELD
    t = 7
    d = ImageDraw.Draw(img)
    outer = (x0 - t + 1, y0 - t + 1, x1 + t - 1, y1 + t - 1)
    d.rectangle([outer[0], outer[1], outer[2], y0 - 1], fill=(60, 14, 8))
    d.rectangle([outer[0], y1 + 1, outer[2], outer[3]], fill=(60, 14, 8))
    d.rectangle([outer[0], outer[1], x0 - 1, outer[3]], fill=(60, 14, 8))
    d.rectangle([x1 + 1, outer[1], outer[2], outer[3]], fill=(60, 14, 8))
    stripes = Image.new("RGB", img.size)
    sd = ImageDraw.Draw(stripes)
    for k in range(-img.size[1], img.size[0], 10):
        sd.polygon([(k, 0), (k + 5, 0), (k + 5 + img.size[1], img.size[1]), (k + img.size[1], img.size[1])],
                   fill=(150, 44, 18))
    ring = Image.new("L", img.size, 0)
    rd = ImageDraw.Draw(ring)
    rd.rectangle([outer[0] + 1, outer[1] + 1, outer[2] - 1, outer[3] - 1], fill=255)
    rd.rectangle([x0 - 1, y0 - 1, x1 + 1, y1 + 1], fill=0)
    img.paste(stripes, (0, 0), ring)
    bevel(d, outer, (6, 2, 2), (120, 60, 40))
    d.rectangle([x0 - 1, y0 - 1, x1 + 1, y1 + 1], outline=(200, 50, 24))
    d.rectangle([x0, y0, x1, y1], outline=(255, 112, 56))
    # a faint red glow just inside, where the snake is still alive
    d.rectangle([x0 + 1, y0 + 1, x1 - 1, y1 - 1], outline=(56, 12, 6))
    d.rectangle([x0 + 2, y0 + 2, x1 - 2, y1 - 2], outline=(24, 9, 6))


def menu_well(img):
    """Black recess for the OR-drawn buttons."""
    d = ImageDraw.Draw(img)
    d.rectangle(MENU_WELL, fill=BLACK)
    bevel(d, MENU_WELL, (4, 8, 6), (70, 110, 90), 2)


def panel_slot(img):
    x, y = PANEL_AT
    d = ImageDraw.Draw(img)
    box = (x - 3, y - 3, x + PANEL[0] + 2, y + PANEL[1] + 2)
    d.rectangle(box, fill=BLACK)
    bevel(d, box, (4, 8, 6), (70, 110, 90), 1)


def embossed_text(centre, text, fnt, top, bottom, shadow=(2, 6, 4)):
    """Gold lettering with a dark drop shadow, drawn at S scale into a supersampled crop."""
    def draw(big):
        cx, cy = centre
        shade = text_mask(big.size, (cx + S * 1.5, cy + S * 1.5), text, fnt)
        big.paste(shadow, (0, 0), shade)
        paint(big, text_mask(big.size, (cx, cy), text, fnt), top, bottom)
    return draw


def title_and_labels(img):
    box = (286, 212, 496, 240)
    supersampled(img, box, embossed_text(((391 - box[0]) * S, (226 - box[1]) * S), "The Tavrik!",
                                          font(SERIF_BOLD, 21 * S), GOLD_TOP, GOLD_BOTTOM))
    box = (290, 242, 372, 270)
    supersampled(img, box, embossed_text(((336 - box[0]) * S, (255 - box[1]) * S), "Счёт \u25b8",
                                          font(SANS_BOLD, 14 * S), (200, 230, 190), (110, 170, 120)))


def side_snake(img):
    """A snake climbing the right edge of the cabinet toward the menu."""
    box = (500, 12, 584, 278)

    def draw(big):
        d = ImageDraw.Draw(big)
        path = [((x - box[0]) * S, (y - box[1]) * S) for x, y in wave_path(542, 44, 262, 16, 72, 1.6)]
        snake_body(d, path, 7 * S, 2 * S)
        head_on(big, path, 12 * S, turn=-1.2)  # looking over at the menu
    supersampled(img, box, draw)


def screws(img):
    for x, y in ((568, 12), (568, 277), (508, 277)):
        def draw(big):
            d = ImageDraw.Draw(big)
            c = (5 * S, 5 * S)
            r = 3.5 * S
            sphere(d, [c[0] - r, c[1] - r, c[0] + r, c[1] + r], (120, 126, 118))
            d.line([(c[0] - r * 0.7, c[1] + r * 0.5), (c[0] + r * 0.7, c[1] - r * 0.5)], fill=(40, 44, 40), width=S)
        supersampled(img, (x - 5, y - 5, x + 6, y + 6), draw)


def background():
    img = Image.new("RGB", WINDOW)
    cabinet(img)
    playfield_floor(img)
    deadly_wall(img)
    menu_well(img)
    panel_slot(img)
    title_and_labels(img)
    side_snake(img)
    screws(img)
    return img


# ---------------------------------------------------------------- buttons and the score panel

def button(label, lit):
    w, h = BUTTON
    edge = (130, 255, 170) if lit else (38, 140, 86)
    fill_top, fill_bottom = ((34, 120, 66), (8, 44, 24)) if lit else ((12, 46, 30), (3, 16, 10))

    def draw(big):
        d = ImageDraw.Draw(big)
        box = [S, S, w * S - S - 1, h * S - S - 1]
        shape = Image.new("L", big.size, 0)
        ImageDraw.Draw(shape).rounded_rectangle(box, radius=9 * S, fill=255)
        paint(big, shape, fill_top, fill_bottom)
        d.rounded_rectangle(box, radius=9 * S, outline=edge, width=2 * S)
        gloss = [box[0] + 10 * S, box[1] + 3 * S, box[2] - 10 * S, box[1] + 4 * S]
        d.rounded_rectangle(gloss, radius=S, fill=lerp(fill_top, WHITE, 0.35 if lit else 0.15))
        for x in (16 * S, (w - 16) * S):  # gem studs at both ends
            r = 4 * S
            sphere(d, [x - r, h * S / 2 - r, x + r, h * S / 2 + r], (255, 210, 60) if lit else (150, 110, 30))
        fnt = font(SANS_BOLD, 17 * S)
        mask = text_mask(big.size, (w * S / 2, h * S / 2 + S), label, fnt)
        if lit:
            glow(big, mask, (255, 230, 120), 5 * S, 0.9)
            paint(big, mask, (255, 255, 230), (255, 214, 90))
        else:
            paint(big, mask, (214, 236, 200), (130, 190, 140))
    return black_picture(w, h, draw)


def score_panel(lit):
    """A bronze-framed counter with a black window for the digits and an info jewel for About."""
    w, h = PANEL
    rim_top, rim_bottom = ((255, 226, 130), (180, 110, 30)) if lit else ((196, 152, 70), (110, 70, 24))

    def draw(big):
        d = ImageDraw.Draw(big)
        big.paste(gradient(big.size, rim_top, rim_bottom))
        d.rounded_rectangle([2 * S, 2 * S, (w - 2) * S - 1, (h - 2) * S - 1], radius=4 * S, fill=(14, 26, 20))
        d.rectangle([29 * S, 3 * S, 85 * S - 1, (h - 3) * S - 1], fill=BLACK)
        d.line([(29 * S, (h - 3) * S), (85 * S, (h - 3) * S)], fill=(70, 110, 90), width=S)
        snake_head(big, (14 * S, h * S / 2), 0.0, 8 * S)
        r, cx, cy = 8 * S, 100 * S, h * S / 2
        sphere(d, [cx - r, cy - r, cx + r, cy + r], (70, 200, 255) if lit else (30, 90, 130), light=0.4)
        d.text((cx, cy + S / 2), "i", font=font(SERIF_BOLD, 13 * S), fill=WHITE if lit else (190, 210, 220),
               anchor="mm")
    img = Image.new("RGB", (w, h))
    supersampled(img, (0, 0, w, h), draw)
    return img


def controls():
    rows = [button("Новая игра", False), button("Новая игра", True),
            button("Рекорды", False), button("Рекорды", True),
            button("Выход", False), button("Выход", True),
            score_panel(False), score_panel(True),
            button("Настройки", False), button("Настройки", True)]
    img = Image.new("RGB", (BUTTON[0], 332))
    y = 0
    for row in rows:
        img.paste(row, (0, y))
        y += row.size[1]
    return img


# ---------------------------------------------------------------- font, food and the game-over picture

FONT_CHARS = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + \
             [chr(c) for c in range(ord("a"), ord("z") + 1)] + \
             [chr(c) for c in range(ord("0"), ord("9") + 1)]
# The font extension: Windows-1251 0xC0-0xFF (А-я), 0xA8 (Ё), 0xB8 (ё), then the punctuation, in the game's order.
FONT_EXTENSION_CHARS = [bytes([c]).decode("cp1251") for c in range(0xC0, 0x100)] + ["Ё", "ё"] + list("-.,'!?_:#")
CELL = (16, 25)
BASELINE = 19
INK_WIDTH = 13  # glyphs are stamped every 13 pixels, so nothing may reach past it


def glyph(ch):
    w, h = CELL
    fnt = font(MONO_BOLD, 20 * S)

    def draw(big):
        mask = text_mask(big.size, (S // 2, BASELINE * S), ch, fnt, anchor="ls")
        mask.paste(0, (INK_WIDTH * S - S, 0, w * S, h * S))
        # one gradient for all glyphs, from cap height to baseline, so a line of text is even
        big.paste(gradient(big.size, (255, 250, 200), (236, 128, 24), 5 * S, BASELINE * S), (0, 0), mask)
    return black_picture(w, h, draw)


def font_strip(chars):
    img = Image.new("RGB", (CELL[0] * len(chars), CELL[1]))
    for n, ch in enumerate(chars):
        img.paste(glyph(ch), (CELL[0] * n, 0))
    return img


def leaf(d, x, y, length, angle, colour=(80, 190, 60)):
    dx, dy = math.cos(angle) * length, math.sin(angle) * length
    nx, ny = -dy * 0.35, dx * 0.35
    d.polygon([(x, y), (x + dx * 0.5 + nx, y + dy * 0.5 + ny), (x + dx, y + dy), (x + dx * 0.5 - nx, y + dy * 0.5 - ny)],
              fill=colour)


def stem(d, pts, width=2):
    d.line([(x * S, y * S) for x, y in pts], fill=(120, 80, 40), width=width * S, joint="curve")


def ball(d, cx, cy, rx, ry, colour, **kw):
    sphere(d, [(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S], colour, **kw)


def food_cherries(d):
    stem(d, [(9, 20), (15, 5), (21, 19)])
    leaf(d, 15 * S, 5 * S, 8 * S, -0.3)
    ball(d, 9, 21, 6, 6, (220, 24, 40))
    ball(d, 20, 21, 6, 6, (200, 16, 36))


def food_strawberry(d):
    d.polygon([(4 * S, 10 * S), (25 * S, 10 * S), (15 * S, 28 * S)], fill=(150, 10, 20))
    ball(d, 14.5, 14, 10.5, 8, (230, 30, 40))
    ball(d, 14.5, 19, 7, 8, (220, 26, 36), light=0.3)
    for x, y in ((10, 13), (15, 12), (20, 13), (12, 18), (17, 18), (14.5, 23), (8, 16), (21, 16)):
        d.ellipse([(x - 0.7) * S, (y - 1) * S, (x + 0.7) * S, (y + 1) * S], fill=(255, 230, 110))
    for a in (-2.6, -1.9, -1.25, -0.55):
        leaf(d, 14.5 * S, 6 * S, 7 * S, a, (60, 170, 50))


def food_apple(d):
    ball(d, 14.5, 17.5, 11.5, 10.5, (220, 34, 30))
    d.ellipse([12 * S, 7 * S, 17 * S, 10 * S], fill=(110, 14, 12))
    stem(d, [(14.5, 9), (15.5, 3)])
    leaf(d, 15.5 * S, 5 * S, 9 * S, -0.4)


def food_grapes(d):
    for x, y in ((8, 11), (14.5, 11), (21, 11), (11, 16.5), (18, 16.5), (8, 21.5), (14.5, 22), (21, 21.5),
                 (11.5, 26.5), (17.5, 26.5)):
        ball(d, x, y, 4, 4, (140, 60, 200))
    stem(d, [(14.5, 7), (15, 2)])
    leaf(d, 15 * S, 4 * S, 9 * S, 0.2, (90, 180, 60))


def food_mushroom(d):
    d.rounded_rectangle([10 * S, 14 * S, 19 * S, 28 * S], radius=3 * S, fill=(236, 226, 200))
    d.rectangle([10 * S, 14 * S, 19 * S, 17 * S], fill=(190, 176, 150))
    ball(d, 14.5, 12, 13, 9.5, (220, 36, 30))
    d.rectangle([0, 14 * S, 29 * S, 16 * S], fill=BLACK)
    for x, y, r in ((9, 9, 2), (17, 6, 1.7), (21, 11, 2), (13, 13, 1.4), (5, 13, 1.2)):
        d.ellipse([(x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S], fill=(255, 250, 240))


def food_carrot(d):
    d.polygon([(9 * S, 8 * S), (20 * S, 8 * S), (13 * S, 29 * S)], fill=(240, 120, 20))
    d.polygon([(14 * S, 8 * S), (20 * S, 8 * S), (14 * S, 26 * S)], fill=(255, 160, 50))
    for y in (13, 18, 22):
        d.line([(11 * S, y * S), (15 * S, (y + 1) * S)], fill=(180, 70, 10), width=S)
    for a in (-2.2, -1.6, -1.0):
        leaf(d, 14.5 * S, 8 * S, 8 * S, a, (70, 190, 60))


def food_egg(d):
    ball(d, 14.5, 16, 9.5, 12.5, (246, 240, 220), light=0.6, shadow=0.55)
    for x, y in ((11, 12), (18, 18), (13, 22)):
        d.ellipse([(x - 1) * S, (y - 0.8) * S, (x + 1) * S, (y + 0.8) * S], fill=(190, 160, 120))


def food_ladybug(d):
    for side in (-1, 1):
        for k, y in enumerate((12, 17, 22)):
            d.line([(14.5 * S, y * S), ((14.5 + side * 12) * S, (y - 3 + k * 3) * S)], fill=(90, 90, 90), width=S)
    ball(d, 14.5, 7, 5, 4.5, (70, 70, 80))
    ball(d, 14.5, 17, 10, 11, (230, 30, 24))
    d.line([(14.5 * S, 8 * S), (14.5 * S, 28 * S)], fill=(30, 6, 4), width=S)
    for x, y, r in ((10, 13, 2), (19, 13, 2), (9.5, 20, 2.2), (19.5, 20, 2.2), (14.5, 25, 1.5)):
        d.ellipse([(x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S], fill=(20, 6, 4))
    for x in (12.5, 16.5):
        d.ellipse([(x - 1) * S, 4.5 * S, (x + 1) * S, 6.5 * S], fill=WHITE)


def food_frog(d):
    green = (70, 200, 60)
    for x, y in ((5, 24), (24, 24), (7, 13), (22, 13)):
        ball(d, x, y, 4, 2.5, (50, 160, 40))
    ball(d, 14.5, 18, 10, 9.5, green)
    for x in (9, 20):
        ball(d, x, 9, 4.5, 4.5, green)
        d.ellipse([(x - 2.8) * S, 6.2 * S, (x + 2.8) * S, 11.8 * S], fill=(250, 230, 80))
        d.ellipse([(x - 1) * S, 7 * S, (x + 1) * S, 11 * S], fill=(10, 10, 10))
    d.arc([9 * S, 14 * S, 20 * S, 22 * S], 20, 160, fill=(20, 80, 20), width=S)


def food_mouse(d):
    d.line([(22 * S, 22 * S), (26 * S, 25 * S), (27 * S, 29 * S)], fill=(230, 150, 160), width=S, joint="curve")
    ball(d, 16, 18, 9, 8, (160, 160, 170))
    ball(d, 7.5, 14, 6, 5.5, (170, 170, 180))
    for x, y in ((8, 7.5), (13, 9)):
        ball(d, x, y, 3.5, 3.5, (240, 160, 180), light=0.3)
    d.ellipse([2 * S, 14 * S, 4 * S, 16 * S], fill=(255, 110, 140))
    d.ellipse([6.2 * S, 11.8 * S, 8.2 * S, 13.8 * S], fill=(20, 20, 20))
    for dy in (-1, 1):
        d.line([(3 * S, 15 * S), (0, (15 + 2 * dy) * S)], fill=(210, 210, 210), width=max(1, S // 2))


# Ordered by how much they make the snake grow: kind k adds k + 4 points.
FOODS = [food_cherries, food_strawberry, food_apple, food_grapes, food_mushroom,
         food_carrot, food_egg, food_ladybug, food_frog, food_mouse]
ITEM = (29, 30)


def items():
    img = Image.new("RGB", (ITEM[0] * len(FOODS), ITEM[1]))
    for k, draw_food in enumerate(FOODS):
        img.paste(black_picture(*ITEM, lambda big, f=draw_food: f(ImageDraw.Draw(big))), (ITEM[0] * k, 0))
    return img


def dead_screen():
    w, h = FIELD[2] - FIELD[0] + 1, FIELD[3] - FIELD[1] + 1

    def draw(big):
        d = ImageDraw.Draw(big)
        path = spiral_path(w / 2 * S, 76 * S, 6 * S, 42 * S, 2.3, 1.6 * S)
        path += stretch(path, 26 * S, 1.6 * S, -0.02)  # the neck slumps out of the coil
        snake_body(d, path, 10 * S, 3 * S)
        head_on(big, path, 19 * S, turn=-0.2, dead=True)
        big_font = font(SANS_BOLD, 34 * S)
        mask = text_mask(big.size, (w / 2 * S, 160 * S), "GAME OVER", big_font)
        glow(big, mask, (255, 60, 20), 7 * S, 1.2)
        paint(big, mask, (255, 236, 120), (230, 40, 20))
        mask = text_mask(big.size, (w / 2 * S, 194 * S), "Игра окончена", font(SANS_BOLD, 19 * S))
        paint(big, mask, (240, 240, 220), (190, 200, 170))
        mask = text_mask(big.size, (w / 2 * S, 232 * S), "Enter \u2014 новая игра", font(SANS_BOLD, 12 * S))
        paint(big, mask, (130, 200, 140), (80, 150, 100))
    return black_picture(w, h, draw)


# ---------------------------------------------------------------- icon and colour table

def icon(size=256):
    """A snake head on a dark rounded tile, readable down to 16 pixels."""
    img = Image.new("RGBA", (size * S, size * S), (0, 0, 0, 0))
    tile = gradient(img.size, (30, 70, 52), (8, 24, 18))
    mask = Image.new("L", img.size, 0)
    r = size * S
    ImageDraw.Draw(mask).rounded_rectangle([r * 0.03, r * 0.03, r * 0.97, r * 0.97], radius=r * 0.2, fill=255)
    img.paste(tile, (0, 0), mask)
    ImageDraw.Draw(img).rounded_rectangle([r * 0.03, r * 0.03, r * 0.97, r * 0.97], radius=r * 0.2,
                                          outline=(210, 160, 60, 255), width=int(r * 0.025))
    body = Image.new("RGB", img.size)
    bd = ImageDraw.Draw(body)
    path = spiral_path(r * 0.42, r * 0.6, r * 0.02, r * 0.24, 1.35, r * 0.012)
    snake_body(bd, path, r * 0.12, r * 0.05)
    snake_head(body, (r * 0.6, r * 0.38), -0.7, r * 0.2)
    shape = body.convert("L").point(lambda v: 255 if v > 4 else 0)
    img.paste(body, (0, 0), ImageChops.multiply(shape, mask))
    return img.resize((size, size), Image.Resampling.LANCZOS)


def write_icons():
    big = icon(256)
    big.save(os.path.join(RESOURCES, "tavrik.png"))
    # Small sizes are drawn from the big one; Windows picks the nearest for each view.
    big.save(os.path.join(RESOURCES, "tavrik.ico"), sizes=[(16, 16), (32, 32), (48, 48), (256, 256)])


def write_colors():
    with open(os.path.join(HERE, "colors.txt"), "w") as f:
        for r, g, b in SNAKE:
            f.write("#%02X%02X%02X\n" % (r, g, b))


def main():
    pictures = {"background.bmp": background(), "controls.bmp": controls(), "deadscreen.bmp": dead_screen(),
                "font.bmp": font_strip(FONT_CHARS), "fontext.bmp": font_strip(FONT_EXTENSION_CHARS),
                "items.bmp": items()}
    for name, img in pictures.items():
        img.convert("RGB").save(os.path.join(HERE, name))
    write_colors()
    os.makedirs(RESOURCES, exist_ok=True)
    write_icons()


if __name__ == "__main__":
    main()
