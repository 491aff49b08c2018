#!/usr/bin/env python3
"""Draws the 240 x 320 grey title picture and writes src/data/art/title.txt.

The picture: the game's name PYRAHOP in large block letters
across the top, a calm mid-grey middle where the menus put their brightened
text panel, and the hopper standing on a big cube at the bottom of the top
240 rows (the menus show only those, divided by 4); the cube's sides fill the
rest. Grey levels are multiples of 4 (the menus keep 64 levels anyway), one
legend character each. Deterministic; standard library only.

usage: make_title.py [--preview DIR]   (also writes title.png and menu.png)
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, 'src/data/art/title.txt')
W, H = 240, 320
SS = 3  # supersampling per axis

# The block letters of the sprite logo (tools/artpreview/make_sprites.py).
BLOCK = {
    'P': ['#####.', '##..##', '##..##', '#####.', '##....', '##....', '##....'],
    'Y': ['##..##', '##..##', '.####.', '..##..', '..##..', '..##..', '..##..'],
    'R': ['#####.', '##..##', '##..##', '#####.', '##.##.', '##..##', '##..##'],
    'A': ['.####.', '##..##', '##..##', '######', '##..##', '##..##', '##..##'],
    'H': ['##..##', '##..##', '##..##', '######', '##..##', '##..##', '##..##'],
    'O': ['.####.', '##..##', '##..##', '##..##', '##..##', '##..##', '.####.'],
}


def clamp(v):
    return max(0.0, min(255.0, v))


class Pic:
    """A float grey picture; shapes are painted with coverage from supersampling."""

    def __init__(self):
        self.v = [[0.0] * W for _ in range(H)]

    def paint(self, inside, shade, box):
        """inside(x, y) -> bool at sample points, shade(x, y) -> grey; box = x0, y0, x1, y1."""
        x0, y0, x1, y1 = (int(math.floor(box[0])), int(math.floor(box[1])),
                          int(math.ceil(box[2])), int(math.ceil(box[3])))
        for py in range(max(0, y0), min(H, y1 + 1)):
            row = self.v[py]
            for px in range(max(0, x0), min(W, x1 + 1)):
                hit = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                            hit += 1
                if hit:
                    a = hit / (SS * SS)
                    cx, cy = px + 0.5, py + 0.5
                    row[px] = row[px] * (1 - a) + shade(cx, cy) * a


def ellipse(cx, cy, rx, ry):
    return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
            (cx - rx, cy - ry, cx + rx, cy + ry))


def capsule(x0, y0, x1, y1, r):
    vx, vy = x1 - x0, y1 - y0
    l2 = vx * vx + vy * vy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / l2))
        return (x - x0 - t * vx) ** 2 + (y - y0 - t * vy) ** 2 <= r * r
    return inside, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r)


def polygon(pts):
    def inside(x, y):
        c = False
        n = len(pts)
        for i in range(n):
            xa, ya = pts[i]
            xb, yb = pts[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def flat(v):
    return lambda x, y: v


def background(p):
    for y in range(H):
        for x in range(W):
            # darker band behind the name, calm mid grey below, a soft vignette
            t = min(1.0, y / 70.0)
            base = 58 + (116 - 58) * (t * t * (3 - 2 * t))
            dx = (x - 120) / 150.0
            base -= 22 * dx * dx
            p.v[y][x] = base


def title_name(p):
    text = 'PYRAHOP'
    unit_w, unit_h = 4.6, 5.4     # one block of the 6 x 7 pattern
    gap = 4.0
    total = len(text) * 6 * unit_w + (len(text) - 1) * gap
    x0 = (W - total) / 2
    y0 = 9.0
    blocks = []
    for i, ch in enumerate(text):
        lx = x0 + i * (6 * unit_w + gap)
        for r, line in enumerate(BLOCK[ch]):
            for c, bit in enumerate(line):
                if bit == '#':
                    blocks.append((lx + c * unit_w, y0 + r * unit_h))

    def on(x, y, grow=0.0, dx=0.0, dy=0.0):
        for bx, by in blocks:
            if (bx - grow + dx <= x < bx + unit_w + grow + dx
                    and by - grow + dy <= y < by + unit_h + grow + dy):
                return True
        return False
    box = (x0 - 6, y0 - 6, x0 + total + 8, y0 + 7 * unit_h + 9)
    # drop shadow, extrusion, outline, face with a top-to-bottom sheen
    p.paint(lambda x, y: on(x, y, 1.4, 3, 4), flat(34), box)
    p.paint(lambda x, y: on(x, y, 1.4), flat(18), box)

    def face(x, y):
        t = (y - y0) / (7 * unit_h)
        return 250 - 120 * t + (18 if t < 0.12 else 0)
    p.paint(lambda x, y: on(x, y), face, box)


def cube(p):
    cx, cy, hw, hh = 128.0, 240.0, 88.0, 44.0
    top = [(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)]
    left = [(cx - hw, cy), (cx, cy + hh), (cx, cy + hh + 2 * hh), (cx - hw, cy + 2 * hh)]
    right = [(cx, cy + hh), (cx + hw, cy), (cx + hw, cy + 2 * hh), (cx, cy + hh + 2 * hh)]
    # outline first (slightly larger), then the faces
    big = [(cx, cy - hh - 3), (cx + hw + 3, cy), (cx + hw + 3, cy + 2 * hh + 3),
           (cx, cy + 3 * hh + 3), (cx - hw - 3, cy + 2 * hh + 3), (cx - hw - 3, cy)]
    ins, box = polygon(big)
    p.paint(ins, flat(22), box)

    def top_shade(x, y):
        # lighter towards the back corner
        return 196 + 26 * (1 - (y - (cy - hh)) / (2 * hh))
    ins, box = polygon(top)
    p.paint(ins, top_shade, box)
    ins, box = polygon(left)
    p.paint(ins, lambda x, y: 128 + 10 * (x - (cx - hw)) / hw, box)
    ins, box = polygon(right)
    p.paint(ins, lambda x, y: 78 - 8 * (x - cx) / hw, box)
    # edge lines between the faces
    for (xa, ya), (xb, yb) in (((cx - hw, cy), (cx, cy + hh)), ((cx, cy + hh), (cx + hw, cy)),
                               ((cx, cy + hh), (cx, H + 10))):
        ins, box = capsule(xa, ya, xb, yb, 0.9)
        p.paint(ins, flat(40), box)
    # a shadow of the hopper on the top face
    ins, box = ellipse(123, 236, 26, 8)
    p.paint(ins, lambda x, y: 160, box)


def hopper(p):
    bx, by, br = 126.0, 201.0, 22.0     # the body ball
    light = (-0.55, -0.6, 0.58)         # towards the viewer's upper left
    ln = math.sqrt(sum(c * c for c in light))
    light = tuple(c / ln for c in light)

    def ball_shade(x, y):
        dx, dy = (x - bx) / br, (y - by) / br
        dz = math.sqrt(max(0.0, 1 - dx * dx - dy * dy))
        d = dx * light[0] + dy * light[1] + dz * light[2]
        shine = max(0.0, d) ** 18
        return clamp(96 + 118 * max(0.0, d) + 50 * shine)

    # feet and legs behind the body
    for lx, fx in ((118, 108), (136, 127)):
        ins, box = capsule(lx, by + 14, lx - 3, by + 30, 6.0)
        p.paint(ins, flat(20), box)
        ins, box = capsule(lx, by + 14, lx - 3, by + 30, 4.2)
        p.paint(ins, lambda x, y: 120 - (y - by - 14) * 1.5, box)
        ins, box = ellipse(fx + 3, by + 32, 11.5, 5.6)
        p.paint(ins, flat(20), box)
        ins, box = ellipse(fx + 3, by + 31.5, 9.8, 4.0)
        p.paint(ins, lambda x, y: 150 - (y - by - 28) * 12, box)
    # body
    ins, box = ellipse(bx, by, br + 2.2, br + 2.2)
    p.paint(ins, flat(18), box)
    ins, box = ellipse(bx, by, br, br)
    p.paint(ins, ball_shade, box)
    # the snout: a tube pointing down-left with a dark opening
    sx0, sy0, sx1, sy1, sr = bx - 8, by + 6, bx - 30, by + 16, 6.6
    ins, box = capsule(sx0, sy0, sx1, sy1, sr + 2.0)
    p.paint(ins, flat(18), box)
    ux, uy = sx1 - sx0, sy1 - sy0
    ul = math.hypot(ux, uy)
    nx, ny = -uy / ul, ux / ul           # across the tube, pointing down

    def tube(x, y):
        t = ((x - sx0) * nx + (y - sy0) * ny) / sr  # -1 top .. 1 bottom
        return clamp(205 - 70 * t - 40 * t * t)
    ins, box = capsule(sx0, sy0, sx1, sy1, sr)
    p.paint(ins, tube, box)
    ins, box = ellipse(sx1 - 1.0, sy1 + 0.5, 5.2, 7.6)
    p.paint(ins, flat(18), box)
    ins, box = ellipse(sx1 - 0.2, sy1 + 0.5, 3.3, 5.4)
    p.paint(ins, flat(48), box)
    # eyes: white with black pupils looking down-left
    for ex, ey in ((bx - 12, by - 9), (bx + 2, by - 11)):
        ins, box = ellipse(ex, ey, 8.2, 10.2)
        p.paint(ins, flat(18), box)
        ins, box = ellipse(ex, ey, 6.4, 8.4)
        p.paint(ins, lambda x, y, ey=ey: 244 - max(0.0, y - ey) * 4, box)
        ins, box = ellipse(ex - 2.2, ey + 3.0, 3.4, 4.2)
        p.paint(ins, flat(14), box)
        ins, box = ellipse(ex - 3.2, ey + 1.6, 1.0, 1.2)
        p.paint(ins, flat(250), box)


def build():
    p = Pic()
    background(p)
    title_name(p)
    cube(p)
    hopper(p)
    # 64 levels (the menus show the picture divided by 4), with a 4 x 4
    # ordered dither so the soft gradients do not band
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    out = []
    for y, row in enumerate(p.v):
        out.append([min(63, int((clamp(v) + (bayer[y & 3][x & 3] + 0.5) / 16 * 4) / 4))
                    for x, v in enumerate(row)])
    return out


CHARS = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+*'


def write(levels):
    lines = ['# PyraHop title picture: 240 x 320 grey levels.',
             '# Written by tools/artpreview/make_title.py; grey level = 4 x index,',
             '# one legend character each.', '']
    for i, ch in enumerate(CHARS):
        lines.append(f'legend {ch} {4 * i}')
    lines.append('')
    lines.append(f'picture {W} {H}')
    for row in levels:
        lines.append(''.join(CHARS[v] for v in row))
    with open(OUT, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def preview(levels, outdir):
    os.makedirs(outdir, exist_ok=True)

    def save(name, rows, scale):
        h, w = len(rows), len(rows[0])
        data = bytearray()
        for row in rows:
            line = bytearray()
            for v in row:
                g = v * 255 // 63
                line += bytes((g, g, g)) * scale
            data += bytes(line) * scale
        ppm = os.path.join(outdir, name + '.ppm')
        with open(ppm, 'wb') as f:
            f.write(b'P6 %d %d 255\n' % (w * scale, h * scale) + bytes(data))
        subprocess.run(['convert', ppm, os.path.join(outdir, name + '.png')], check=True)
        os.remove(ppm)
    save('title', levels, 2)
    # the main menu's look: top 240 rows, panel brightened by 12
    menu = [row[:] for row in levels[:240]]
    for y in range(56, 56 + 136):
        for x in range(32, 32 + 176):
            menu[y][x] = min(63, menu[y][x] + 12)
    save('menu', menu, 3)


def main():
    levels = build()
    write(levels)
    if len(sys.argv) > 2 and sys.argv[1] == '--preview':
        preview(levels, sys.argv[2])


if __name__ == '__main__':
    main()
