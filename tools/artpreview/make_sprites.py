#!/usr/bin/env python3
"""Writes the sprite sources src/data/art/sprites/*.txt.

The cells are drawn here as character pictures (one character a pixel, see
LEGEND) or built from simple geometry (cubes, disks, balls) and mirrored where
the game uses mirror twins. Running the script rewrites the text files; the
text files are what the build reads (tools/artc). Deterministic.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, 'src/data/art/sprites')

# One character a palette index, the same in every file ('.' is transparent).
LEGEND = {
    'k': 6,     # black outline that never flashes
    'T': 4,     # top face, state '0' (target colour)
    'U': 2,     # top face, state '1'
    'V': 10,    # top face, state '2'
    'L': 8,     # left side face
    'R': 12,    # right side face
    'D': 40,    # disk colour
    'E': 41,    # disk colour
    'g': 15,    # light grey (steady highlight)
    'w': 255,   # white
    'o': 9,     # orange
    'd': 1,     # dark orange
    'b': 253,   # brown
    'r': 14,    # red
    'G': 13,    # green
    'H': 5,     # dark green
    'I': 48,    # bright green
    'x': 112,   # dark red
    's': 88,    # light red
    'u': 3,     # purple
    'm': 11,    # mauve
    'v': 132,   # dark purple
    'Y': 44,    # yellow (golden life icon)
    'y': 43,    # gold
    'z': 116,   # dark gold
    'h': 26,    # grey (sample cube side)
    'j': 22,    # dark grey (sample cube side)
}

FILES = {}   # file name -> list of (cell, rows)


def put(fname, n, rows):
    rows = [r if isinstance(r, str) else ''.join(r) for r in rows]
    assert len(rows) == 16, (n, len(rows))
    for r in rows:
        assert len(r) == 16, (n, r)
        for ch in r:
            assert ch == '.' or ch in LEGEND, (n, ch)
    FILES.setdefault(fname, []).append((n, rows))


def blank():
    return [['.'] * 16 for _ in range(16)]


def mirror(rows):
    return [''.join(reversed(r)) for r in rows]


def parse(txt):
    rows = [r.strip() for r in txt.strip('\n').split('\n')]
    return rows


# --------------------------------------------------------------- cubes
def diamond_top(x):
    """First row of the top diamond in cube column x (0..31)."""
    if x >= 16:
        x = 31 - x
    return (16 - x + 1) // 2 - 1


def cube_pixels(top):
    """The 32 x 32 cube picture: top face in `top`, left face L, right face R.

    Column x holds the diamond in rows t..15-t (t = diamond_top(x)) and its
    side face in rows 16-t..30-t, 15 rows, so the next row's cubes, placed at
    (-16, +24) and (+16, +24), start right below without gap or overlap.
    """
    g = [['.'] * 32 for _ in range(32)]
    for x in range(32):
        t = diamond_top(x)
        for y in range(t, 16 - t):
            g[y][x] = top
        for y in range(16 - t, 31 - t):
            g[y][x] = 'L' if x < 16 else 'R'
    return g


def cubes():
    for state, top, first in (('0', 'T', 3), ('1', 'U', 5), ('2', 'V', 7)):
        g = cube_pixels(top)
        put('cubes.txt', first, [''.join(g[y][0:16]) for y in range(16)])
        put('cubes.txt', first + 1, [''.join(g[y][16:32]) for y in range(16)])
        if state == '0':
            put('cubes.txt', 1, [''.join(g[y][0:16]) for y in range(16, 32)])
            put('cubes.txt', 2, [''.join(g[y][16:32]) for y in range(16, 32)])


def sample():
    # Cell 21: a small cube whose top shows the target colour (entry 4),
    # sides in steady greys, outlined.
    g = blank()
    for x in range(1, 15):
        e = min(x - 1, 14 - x)         # 0 at the outer columns, 6 in the middle
        t = 3 - e // 2
        for y in range(1 + t, 9 - t):
            g[y][x] = 'T'
        for y in range(9 - t, 15 - t):
            g[y][x] = 'h' if x < 8 else 'j'
    outline(g)
    put('cubes.txt', 21, g)


def outline(g, ch='k'):
    add = []
    for y in range(16):
        for x in range(16):
            if g[y][x] == '.':
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < 16 and 0 <= yy < 16 and g[yy][xx] not in ('.', ch):
                        add.append((x, y))
                        break
    for x, y in add:
        g[y][x] = ch
    return g


# --------------------------------------------------------------- disks
def disks():
    # A flat disk seen from above at an angle: top face in four sectors of the
    # two disk colours that turn 45 degrees a frame (cells 9..12 loop), a dark
    # rim below it, and a glint that stays still.
    cx, cy, rx, ry = 7.5, 5.5, 7.0, 2.9
    for k in range(4):
        g = blank()
        for y in range(16):
            for x in range(16):
                dx, dy = (x - cx) / rx, (y - cy) / ry
                dz = (y - cy - 1.6) / ry
                if dx * dx + dy * dy <= 1.0:
                    a = math.atan2(dy, dx) + k * math.pi / 4
                    s = int(math.floor(a / (math.pi / 2))) % 2
                    g[y][x] = 'D' if s == 0 else 'E'
                elif dx * dx + dz * dz <= 1.0 and y > cy:
                    g[y][x] = 'g'
        # glint
        for x, y in ((4, 4), (5, 4), (3, 5)):
            g[y][x] = 'g'
        outline(g)
        put('disks.txt', 9 + k, g)


# --------------------------------------------------------------- hopper
HOP_STAND_DL = '''
................
................
.......kkkkk....
.....kkooooodkk.
....kowwoowwoodk
....kwwwowwwoodk
....kkkwokkwoodk
...kkkkwokkwoobk
.kkkoooooooooobk
kdoooooooooooobk
kkooddoooooodbbk
kkddddbbbddbbbk.
.kkkkkkkbbkbbk..
......kdbkkdbk..
....kkddokkddok.
....kkkkkkkkkkk.
'''

HOP_HOP_DL = '''
.......kkkkk....
.....kkooooodkk.
....kowwoowwoodk
....kwwwowwwoodk
....kkkwokkwoodk
...kkkkwokkwoobk
.kkkoooooooooobk
kdoooooooooooobk
kkooddoooooodbbk
kkddddoooooodbbk
.kkkkkbbbddbbbk.
.....kkdbkkdbk..
....kkddokddok..
....kkkkkkkkkk..
................
................
'''

HOP_STAND_UL = '''
................
................
.k..kk.kkkkk....
kdkkwwkooooodkk.
kdokwgoooooooodk
kdookooooooooodk
kddobooooooooodk
.kkdbooooooooobk
...kboooooooodbk
....kooooooodbbk
....kdooooodbbbk
.....kdbbddbbbk.
......kkbbkbbk..
......kbdkkbdk..
.....kbbbkkbbbk.
.....kkkkkkkkkk.
'''


def hop_from_stand(stand):
    # Two rows higher, the body one row longer, the legs one row shorter.
    return stand[2:11] + [stand[10], stand[11], stand[13], stand[14], stand[15]] + ['.' * 16] * 2


def hopper():
    stand_ul = parse(HOP_STAND_UL)
    for n, rows in ((13, parse(HOP_HOP_DL)), (14, parse(HOP_STAND_DL)),
                    (17, hop_from_stand(stand_ul)), (18, stand_ul)):
        put('hopper.txt', n, rows)
        put('hopper.txt', n + 2, mirror(rows))


# --------------------------------------------------------------- balls
BALL_COLOURS = {  # shade, body, light
    'green': ('H', 'G', 'I'),
    'red': ('x', 'r', 's'),
    'purple': ('v', 'u', 'm'),
}


def ball(kind, landed):
    shade, body, light = BALL_COLOURS[kind]
    if landed:
        cx, cy, rx, ry = 7.5, 10.7, 6.4, 4.1
    else:
        cx, cy, rx, ry = 7.5, 9.5, 5.2, 5.2
    g = blank()
    for y in range(16):
        for x in range(16):
            dx, dy = (x - cx) / rx, (y - cy) / ry
            d2 = dx * dx + dy * dy
            if d2 > 1.0:
                continue
            nz = math.sqrt(max(0.0, 1.0 - d2))
            lit = -0.5 * dx - 0.6 * dy + 0.62 * nz
            if lit < 0.2:
                g[y][x] = shade
            elif lit > 0.86:
                g[y][x] = light
            else:
                g[y][x] = body
    # the shine: a small white glint up and left of the centre
    sx, sy = int(cx - 0.42 * rx + 0.5), int(cy - 0.5 * ry + 0.5)
    g[sy][sx] = 'w'
    g[sy][sx + 1] = 'w'
    if not landed:
        g[sy + 1][sx] = 'w'
    outline(g)
    return g


def balls():
    for first, kind in ((22, 'green'), (24, 'red'), (26, 'purple')):
        put('balls.txt', first, ball(kind, False))
        put('balls.txt', first + 1, ball(kind, True))


def write():
    os.makedirs(OUT, exist_ok=True)
    for fname, cells in sorted(FILES.items()):
        used = sorted({ch for _, rows in cells for r in rows for ch in r} - {'.'})
        lines = ['# PyraHop sprite cells (spec Part 5.2; art guide /work/shared/art.md).',
                 '# Written by tools/artpreview/make_sprites.py; one character a pixel,',
                 "# '.' transparent.", '']
        for ch in used:
            lines.append(f'legend {ch} {LEGEND[ch]}')
        for n, rows in sorted(cells):
            lines.append('')
            lines.append(f'cell {n}')
            lines.extend(rows)
        with open(os.path.join(OUT, fname), 'w') as f:
            f.write('\n'.join(lines) + '\n')


def main():
    cubes()
    sample()
    disks()
    hopper()
    balls()
    write()


if __name__ == '__main__':
    main()
