#!/usr/bin/env python3
"""Preview of the two game fonts.

Reads src/data/art/font_bold.txt and font_thin.txt (the same format the art build reads),
and writes two pictures:

  fonts.png    both fonts' 160 glyphs in a 32 x 5 grid each, scaled x4; mask glyphs in
               white on dark grey, glyphs in their own colours in a rough game palette,
               open frames (codes a font leaves out) in dim green
  samples.png  the texts and glyph pictures of the game screens as the game sets them,
               on black, at 1x and scaled x3

Usage: preview.py [--out DIR] [--bold FILE] [--thin FILE]
PNG files need ImageMagick's `convert`; without it the PPM files are left instead.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "src", "data", "art")

# Codes whose bytes are palette entries, drawn with colour 255.
OWN_COLOURS = {0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x28, 0x7B, 0x7C, 0x7D, 0x7E} | set(
    range(0x80, 0x87))


# ---------------------------------------------------------------------------- fonts

def open_frame():
    return [[254 if (c == 7 or r == 7) else 0 for c in range(8)] for r in range(8)]


def load_font(path):
    """Returns (glyphs, defined): 160 glyphs of 8 rows of 8 bytes, and the set of codes drawn."""
    glyphs = [open_frame() for _ in range(160)]
    defined = set()
    legend = {}
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "legend":
            legend[words[1]] = int(words[2], 0)
            continue
        if words[0] != "glyph":
            sys.exit("%s:%d: expected 'glyph N'" % (path, i))
        code = int(words[1], 0)
        if not 0 <= code < 160 or code in defined:
            sys.exit("%s:%d: bad or repeated glyph %s" % (path, i, words[1]))
        rows = lines[i:i + 8]
        i += 8
        g = []
        for r, row in enumerate(rows):
            if len(row) < 8:
                sys.exit("%s:%d: row shorter than 8" % (path, i - 8 + r + 1))
            try:
                g.append([legend[ch] for ch in row[:8]])
            except KeyError as e:
                sys.exit("%s:%d: character %s is not in the legend" % (path, i - 8 + r + 1, e))
        glyphs[code] = g
        defined.add(code)
    return glyphs, defined


# -------------------------------------------------------------------------- palette

def game_palette():
    """A rough copy of the game palette (6-bit components scaled to 8 bits)."""
    ega = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0),
           (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21),
           (63, 21, 63), (63, 63, 21), (63, 63, 63)]
    greys = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
    pal = list(ega) + [(g, g, g) for g in greys]
    wheels = [(0, 16, 31, 47, 63), (31, 39, 47, 55, 63), (45, 49, 54, 58, 63),
              (0, 7, 14, 21, 28), (14, 17, 21, 24, 28), (20, 22, 24, 26, 28),
              (0, 4, 8, 12, 16), (8, 10, 12, 14, 16), (11, 12, 13, 15, 16)]
    for L in wheels:
        lo, hi = L[0], L[4]
        up, down = L, L[::-1]
        for k in range(5):
            pal.append((up[k], lo, hi))
        for k in range(1, 4):
            pal.append((hi, lo, down[k]))
        for k in range(5):
            pal.append((hi, up[k], lo))
        for k in range(1, 4):
            pal.append((down[k], hi, lo))
        for k in range(5):
            pal.append((lo, hi, up[k]))
        for k in range(1, 4):
            pal.append((lo, down[k], hi))
    pal += [(0, 0, 0)] * 8
    assert len(pal) == 256
    changed = {1: (57, 20, 0), 2: (0, 31, 63), 3: (37, 22, 35), 4: (63, 63, 31), 5: (7, 30, 0),
               6: (0, 0, 0), 7: (63, 38, 54), 9: (63, 23, 0), 10: (16, 63, 0),
               11: (48, 29, 46), 12: (21, 41, 41), 13: (9, 39, 0), 14: (52, 0, 0),
               15: (54, 54, 54), 32: (35, 20, 29), 33: (35, 20, 29), 34: (35, 20, 29),
               35: (51, 31, 43), 36: (51, 31, 43), 37: (51, 31, 43), 38: (63, 38, 54),
               39: (0, 0, 0), 40: (63, 0, 63), 41: (14, 28, 24), 64: (0, 24, 60),
               65: (63, 63, 0), 66: (0, 6, 63), 67: (32, 0, 0), 68: (9, 43, 0),
               238: (54, 63, 45), 253: (42, 21, 0), 254: (54, 63, 45), 255: (63, 63, 63)}
    for k, v in changed.items():
        pal[k] = v
    return [tuple(min(255, c * 255 // 63) for c in rgb) for rgb in pal]


# --------------------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = rgb

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                self.set(x0 + x, y0 + y, other.px[y][x])

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for y in range(c.h):
            row = self.px[y // k]
            c.px[y] = [row[x // k] for x in range(c.w)]
        return c

    def save(self, path_png):
        ppm = path_png[:-4] + ".ppm"
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.w, self.h))
            f.write(bytes(v for row in self.px for rgb in row for v in rgb))
        if shutil.which("convert"):
            subprocess.run(["convert", ppm, path_png], check=True)
            os.remove(ppm)
            return path_png
        return ppm


class Screen:
    """An index picture with the game's glyph draws (positions are screen pixels)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.pix = [[0] * w for _ in range(h)]
        self.font = None

    def glyph(self, x, y, code, colour, transparent=False):
        g = self.font[code]
        for r in range(8):
            for c in range(8):
                b = g[r][c]
                X, Y = x + c, y + r
                if not (0 <= X < self.w and 0 <= Y < self.h):
                    continue
                if transparent:
                    self.pix[Y][X] = (b & colour) | (self.pix[Y][X] & ~b & 255)
                else:
                    self.pix[Y][X] = b & colour

    def text(self, s, x, y, colour, transparent=False):
        for ch in s:
            code = ch if isinstance(ch, int) else ord(ch)
            self.glyph(x, y, code, colour, transparent)
            x += 8

    def outlined(self, s, x, y, colour, outline):
        for dx, dy in ((0, 1), (0, -1), (-1, 0), (1, 0), (-1, 1), (-1, -1), (1, 1), (1, -1)):
            self.text(s, x + dx, y + dy, outline, True)
        self.text(s, x, y, colour, True)

    def tile_text(self, lines, x0, y0):
        """The level intro's block-glyph text: one character per cell, colour 12 to start;
        '4' and '5' switch to colour 8 and back; ',' and '2' a '[' in 55; '<' a '\\' in 55;
        'e' an 'e' in 55; '1' "ab" and '6' "cd" in 55; '3' a '[' in 55 with the next
        character laid over it in the current colour; anything else itself."""
        colour = 12
        y = y0
        for line in lines:
            x = x0
            i = 0
            while i < len(line):
                ch = line[i]
                if ch == '4':
                    colour = 8
                elif ch == '5':
                    colour = 12
                elif ch in ',2':
                    self.glyph(x, y, ord('['), 55); x += 8
                elif ch == '<':
                    self.glyph(x, y, ord('\\'), 55); x += 8
                elif ch == 'e':
                    self.glyph(x, y, ord('e'), 55); x += 8
                elif ch in '16':
                    self.text("ab" if ch == '1' else "cd", x, y, 55); x += 16
                elif ch == '3':
                    i += 1
                    self.glyph(x, y, ord('['), 55)
                    self.glyph(x, y, ord(line[i]), colour, True)
                    x += 8
                else:
                    self.glyph(x, y, ord(ch), colour); x += 8
                i += 1
            y += 8

    def render(self, pal):
        c = Canvas(self.w, self.h)
        c.px = [[pal[v] for v in row] for row in self.pix]
        return c


# ---------------------------------------------------------------------------- pages

def glyph_grid(glyphs, defined, pal, k=4):
    gap = 2
    cell = 8 * k + gap
    c = Canvas(32 * cell + gap, 5 * cell + gap, (70, 70, 90))
    dark, frame = (48, 48, 48), (40, 90, 40)
    for code in range(160):
        gx, gy = gap + (code % 32) * cell, gap + (code // 32) * cell
        g = glyphs[code]
        for r in range(8):
            for col in range(8):
                v = g[r][col]
                if code not in defined:
                    rgb = frame if v else dark
                elif v == 0:
                    rgb = dark
                elif code in OWN_COLOURS:
                    rgb = pal[v]
                else:
                    rgb = (v, v, v)
                for yy in range(k):
                    for xx in range(k):
                        c.set(gx + col * k + xx, gy + r * k + yy, rgb)
    return c


def pyramid_lines(rows):
    """Tile text of a pyramid of cubes, `rows` cubes high, built of the roof pieces."""
    width = 4 * rows
    lines = []
    for n in range(1, rows + 1):
        left = 2 * (rows - n)         # first cell of this row of cubes
        top = ' ' * left + '16' * n   # upper half of the tops
        if n > 1:
            # the row of tops shares its line with the faces of the row above
            top = ' ' * left + '1' + '3_3`43]3^5' * (n - 1) + '6'
            lines[-1] = top
        else:
            lines.append(top)
        lines.append(' ' * left + '3c3d43a3b5' * n)
        lines.append(' ' * left + '[[4[[5' * n)
        lines.append(' ' * left + '[[4[[5' * n)
    return [l.ljust(width) for l in lines]


def samples(thin, bold):
    s = Screen(240, 320)
    # status panel, player 1, in the thin font as during play; the badge's upper half
    # starts above the screen's top edge, as it does in the game
    s.font = thin
    s.text(bytes(range(0x80, 0x87)), 0, 3, 255)
    s.glyph(56, -5, 0x12, 255); s.glyph(56, 3, 0x11, 255)
    s.text("PLAYER 2", 96, 3, 3)
    s.glyph(168, -5, 0x14, 255); s.glyph(168, 3, 0x13, 255)
    s.text("12345", 0, 11, 9)
    s.text(b"jklmno", 0, 24, 14)
    s.text(b"p ", 0, 40, 7); s.text(b" i", 32, 40, 7)
    s.text(b"pp", 0, 50, 7); s.text(b"ii", 32, 50, 7)
    for y in range(36, 52):                     # stand-in for the target-colour sample
        for x in range(16, 32):
            if abs(x - 23.5) / 2 + abs(y - 43.5) <= 6:
                s.pix[y][x] = 4
    s.text(b"uvwx", 192, 24, 13); s.text("3", 224, 24, 9)
    s.text(b"qrst", 192, 32, 7); s.text("2", 224, 32, 9)
    s.text("HIT ENTER", 168, 40, 7)
    s.text(bytes([0x0F, 0x10, 0x5B, 0x00]), 96, 40, 255)
    # level intro: a pyramid of three rows of cubes from the roof pieces, the level sign
    for i, line in enumerate(pyramid_lines(3)):
        s.tile_text([line], 72, 64 + 8 * i)
    for i, row in enumerate(([6, 11, 12, 1], [7, 32, 32, 3], [8, 32, 32, 2], [5, 10, 9, 4])):
        s.text(bytes(row), 8, 72 + 8 * i, 13)
    s.text("7", 20, 84, 9)
    # the pieces by themselves
    s.text(b"\\yez", 184, 64, 255)
    s.text(b"]^_`", 184, 76, 255)
    s.text(b"abcd", 184, 88, 255)
    s.text("BONUS  1000", 168, 104, 9)
    # name entry: letters with their bars, icons in the text's gaps
    s.text("AZ.", 96, 148, 7); s.text("(((", 96, 156, 255)
    s.text(" USE   TO     USE   WHEN", 0, 160, 3)
    s.text("       ERASE        DONE", 0, 168, 3)
    s.glyph(40, 160, 0x7B, 255); s.glyph(40, 168, 0x7C, 255)
    s.glyph(144, 160, 0x7D, 255); s.glyph(144, 168, 0x7E, 255)
    s.text(" Y   Z       .   R   E  ", 0, 184, 3)
    s.glyph(136, 184, 0x7B, 255); s.glyph(136, 192, 0x7C, 255)
    s.glyph(168, 184, 0x7D, 255); s.glyph(168, 192, 0x7E, 255)
    s.text("THE QUICK BROWN FOX JUMPS", 0, 204, 15)
    s.text("OVER THE LAZY DOG 0123456789", 0, 212, 15)
    s.text("!\"#$%&')*+,-./:;<=>?@ [\\]", 0, 220, 15)
    # menus, in the bold font with outlines
    s.font = bold
    for y in range(232, 320):
        for x in range(0, 240):
            s.pix[y][x] = 24
    s.outlined("WELCOME TO PYRAHOP V1.01", 8, 236, 65, 0)
    s.outlined("------------------------", 8, 244, 65, 0)
    s.outlined("BUILD DATE 16-NOV-1997", 8, 256, 64, 0)
    s.outlined("SCORE 012345  LEVEL 9", 8, 266, 15, 0)
    s.text("THE QUICK BROWN FOX JUMPS", 0, 280, 15)
    s.text("OVER THE LAZY DOG 56789", 0, 288, 15)
    s.text("!\"#$%&')*+,-./:;<=>?@ [", 0, 296, 15)
    s.text("((((((((((", 0, 308, 255)
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "fontpreview"))
    ap.add_argument("--bold", default=os.path.join(ART, "font_bold.txt"))
    ap.add_argument("--thin", default=os.path.join(ART, "font_thin.txt"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pal = game_palette()
    bold, bold_defined = load_font(args.bold)
    thin, thin_defined = load_font(args.thin)

    a = glyph_grid(bold, bold_defined, pal)
    b = glyph_grid(thin, thin_defined, pal)
    grid = Canvas(a.w, a.h + b.h + 8, (0, 0, 0))
    grid.paste(a, 0, 0)
    grid.paste(b, 0, a.h + 8)
    print(grid.save(os.path.join(args.out, "fonts.png")))

    shot = samples(thin, bold).render(pal)
    both = Canvas(shot.w * 4 + 8, shot.h * 3, (0, 0, 0))
    both.paste(shot, 0, 0)
    both.paste(shot.scaled(3), shot.w + 8, 0)
    print(both.save(os.path.join(args.out, "samples.png")))


if __name__ == "__main__":
    main()
