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
    'c': 52,    # cyan
    'C': 100,   # pale cyan
    'e': 124,   # dark cyan
    'q': 54,    # blue
    'M': 59,    # violet
    'O': 42,    # deep orange
    'n': 108,   # dark magenta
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


def title_safe(rows):
    # The title screen's reflection shows every byte v as v + 16; brown 253
    # would turn green there, so the hopper is shaded in red 14 instead.
    return [r.replace('b', 'r') for r in rows]


def hopper():
    stand_ul = parse(HOP_STAND_UL)
    for n, rows in ((13, parse(HOP_HOP_DL)), (14, parse(HOP_STAND_DL)),
                    (17, hop_from_stand(stand_ul)), (18, stand_ul)):
        rows = title_safe(rows)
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


# --------------------------------------------------------------- snake
SNAKE_HEAD_DL = '''
......kkkkk.....
....kkmmmmmkk...
...kmmmmmuuuuk..
..kwwwkwwwuuuvk.
..kwwkkwwkuuuvk.
..kkkkkkkkuuuvk.
.kmmmmmuuuuuuvk.
kmuuuuuuuuuuvvk.
kkkkkkkuuuuuvk..
krrrrrkuuuuvvk..
kkmmmkuuuuvvk...
.kkkkkuuuvvk....
....kuuuvvk.....
'''

SNAKE_HEAD_UL = '''
...kkk.kkk......
..kwwgkwwgk.....
.kmmmmmmmuuk....
kmmmmmuuuuuuk...
kmmuuuuuuuuuvk..
kmuuuuuuuuuuvk..
.kuuuuuuuuuvvk..
..kkuuuuuuvvk...
....kkuuuuvk....
.....kuuuvk.....
.....kuuuvk.....
'''


def tall():
    return [['.'] * 16 for _ in range(32)]


def snake_body(hop):
    # The coils as a 16 x 32 picture (rows 0..15 the upper cell): each coil
    # an outlined ring, lit from above, drawn from the bottom up.
    g = tall()
    if hop:
        coils = [(28.0, 7.5, 5.0, 2.3), (23.2, 8.0, 4.6, 2.2), (18.6, 7.5, 4.2, 2.1)]
    else:
        coils = [(28.0, 7.5, 6.2, 2.6), (24.6, 8.0, 5.6, 2.5), (21.2, 7.5, 5.0, 2.4)]
    for cy, cx, rx, ry in coils:
        for y in range(32):
            for x in range(16):
                dx, dy = (x - cx) / (rx + 1.0), (y - cy) / (ry + 1.0)
                if dx * dx + dy * dy <= 1.0:
                    g[y][x] = 'k'
        for y in range(32):
            for x in range(16):
                dx, dy = (x - cx) / rx, (y - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    lit = -0.35 * dx - 0.9 * dy
                    g[y][x] = 'm' if lit > 0.45 else ('v' if lit < -0.35 else 'u')
    return g


def paste(g, art, top):
    rows = parse(art)
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch != '.' and 0 <= top + r < 32:
                g[top + r][c] = ch


def outline_tall(g):
    add = []
    for y in range(32):
        for x in range(16):
            if g[y][x] == '.':
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < 16 and 0 <= yy < 32 and g[yy][xx] not in ('.', 'k'):
                        add.append((x, y))
                        break
    for x, y in add:
        g[y][x] = 'k'


def snake():
    for hop in (True, False):
        for back in (False, True):
            g = snake_body(hop)
            head = SNAKE_HEAD_UL if back else SNAKE_HEAD_DL
            if hop:
                top = 3 if not back else 6
            else:
                top = 8 if not back else 11
            paste(g, head, top)
            outline_tall(g)
            lower = [''.join(r) for r in g[16:32]]
            upper = [''.join(r) for r in g[0:16]]
            # lower cells: 28 hop DL, 29 landed DL, 30/31 DR, 32/33 UL, 34/35 UR
            n = (32 if back else 28) + (0 if hop else 1)
            put('snake.txt', n, lower)
            put('snake.txt', n + 8, upper)
            put('snake.txt', n + 2, mirror(lower))
            put('snake.txt', n + 10, mirror(upper))


# --------------------------------------------------------------- creatures
# Facing down-right. Rows 0..12 the head and body, rows 12..15 the legs.
CREATURE_TOP_0 = '''
................
................
..kk........kk..
..kIk.kkkkk.kGk.
..kIIkIIIGGkGHk.
...kkIIIGGGGkk..
...kIGwwkGwwkk..
...kGGwkkGwkkHk.
...kGGGGGGGGGHk.
....kGGkkkkGHk..
...kGHGGGGGHHk..
....kHHGGGHHk...
.....kHHHHHk....
'''

CREATURE_TOP_8 = '''
................
................
................
......kkkkk.....
....kkIIIIGkk...
...kIIIIIGGGGk..
...kIkkkkkkkkkk.
...kIkwkkkwkkHk.
...kIIGGGGGGGHk.
....kIGGrrGGHk..
...kIGGGGGGGHk..
....kHGGGGGHk...
.....kHHHHHk....
'''

CREATURE_LEGS = {
    'stand': ['.....kGk.kGk....', '....kGGk.kGGk...', '....kkkk.kkkk...'],
    'a':     ['.....kGk..kGk...', '....kGGk..kGGk..', '....kkkk..kkkk..'],
    'b':     ['.....kGkkGk.....', '.....kGGkGGk....', '.....kkkkkkk....'],
    'c':     ['....kGk..kGk....', '...kGGk..kGGk...', '...kkkk..kkkk...'],
}


def creature(top, legs, bob=0):
    rows = parse(top)
    body = rows[bob:] + ['.' * 16] * bob
    return body[:13] + CREATURE_LEGS[legs]


def creatures():
    for v, top in ((0, CREATURE_TOP_0), (8, CREATURE_TOP_8)):
        frames = {60: creature(top, 'a'), 61: creature(top, 'b', 1),
                  62: creature(top, 'c'), 63: creature(top, 'stand')}
        for n, rows in frames.items():
            put('creatures.txt', n + v, rows)
            put('creatures.txt', n + 4 + v, mirror(rows))


# --------------------------------------------------------------- side walkers
def bug(phase):
    # A wall-crawling bug as seen on the side face, heading right: a round
    # shell, a head with two big eyes, three legs a side in a tripod gait.
    # phase 0 and 1: the two strides; 2: legs straight out; 3: resting, the
    # legs drawn in.
    g = blank()
    for i, xb in enumerate((4, 6, 8)):
        for side in (-1, 1):
            if phase >= 2:
                lean = 0
            else:
                lean = 1 if ((i + (side > 0)) % 2 == 0) == (phase == 0) else -1
            g[7 + side * 3][xb] = 'e'
            if phase != 3:
                g[7 + side * 4][xb + lean] = 'e'
    cx, cy, rx, ry = 6.5, 7.0, 3.7, 2.5
    for y in range(16):
        for x in range(16):
            dx, dy = (x - cx) / rx, (y - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                g[y][x] = 'C' if dy < -0.5 else ('e' if dy > 0.5 else 'c')
    for x in range(3, 10):
        if g[7][x] != '.':
            g[7][x] = 'e'
    # head with two big eyes looking ahead
    for y in range(5, 10):
        g[y][10] = 'c'
    for x, y in ((11, 5), (12, 5), (11, 6), (11, 8), (11, 9), (12, 9)):
        g[y][x] = 'w'
    for x, y in ((12, 6), (12, 8)):
        g[y][x] = 'k'
    g[7][11] = 'c'
    g[7][12] = 'e'
    outline(g)
    return g


def rotate_ccw(g):
    return [[g[x][15 - y] for x in range(16)] for y in range(16)]


def shift(g, dx, dy):
    h = blank()
    for y in range(16):
        for x in range(16):
            if g[y][x] != '.':
                xx, yy = x + dx, y + dy
                assert 0 <= xx < 16 and 0 <= yy < 16, (x, y, dx, dy)
                h[yy][xx] = g[y][x]
    return h


def walkers():
    side = {n: shift(bug(p), 2, -2) for n, p in ((48, 2), (49, 0), (50, 1), (51, 3))}
    diag = {n: shift(rotate_ccw(bug(p)), 2, -2) for n, p in ((44, 0), (45, 2), (46, 1), (47, 3))}
    cells = dict(side)
    cells.update(diag)
    twin = {53: 48, 52: 49, 54: 50, 55: 51, 56: 44, 57: 45, 58: 46, 59: 47}
    for n in range(44, 52):
        put('walkers.txt', n, cells[n])
    for n, m in twin.items():
        put('walkers.txt', n, mirror([''.join(r) for r in cells[m]]))


# --------------------------------------------------------------- curse balloon
SYMBOLS = {
    '@': ('q', ['.###.', '#...#', '#.###', '#.#.#', '#.###', '#....', '.###.']),
    '#': ('r', ['.#.#.', '.#.#.', '#####', '.#.#.', '#####', '.#.#.', '.#.#.']),
    '$': ('G', ['..#..', '.####', '#.#..', '.###.', '..#.#', '####.', '..#..']),
    '%': ('M', ['##...', '##..#', '...#.', '..#..', '.#...', '#..##', '...##']),
    '!': ('r', ['.##', '.##', '.##', '.##', '.#.', '...', '.##']),
}


def balloon():
    W, H = 48, 32
    g = [['.'] * W for _ in range(H)]
    # the balloon: a rounded box rows 1..23, columns 1..46
    x0, x1, y0, y1, rad = 1, 46, 1, 22, 6
    for y in range(H):
        for x in range(W):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                continue
            cx = min(max(x, x0 + rad), x1 - rad)
            cy = min(max(y, y0 + rad), y1 - rad)
            if (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad + 2:
                g[y][x] = 'w'
    # the tail, pointing down at the hopper's head (about column 20)
    for y in range(y1, 31):
        k = y - y1
        for x in range(W):
            if 17 + k * 0.3 <= x <= 25 - k * 0.75:
                g[y][x] = 'w'
    # a grey shadow along the lower right inner edge
    for y in range(H):
        for x in range(W):
            if g[y][x] == 'w':
                below = g[y + 2][x] if y + 2 < H else '.'
                right = g[y][x + 2] if x + 2 < W else '.'
                if below == '.' or right == '.':
                    g[y][x] = 'g'
    # the curse: five symbols across the middle
    x = 5
    for s in '@#$%!':
        col, bits = SYMBOLS[s]
        for r, line in enumerate(bits):
            for c, ch in enumerate(line):
                if ch == '#':
                    g[8 + r][x + c] = col
        x += len(bits[0]) + 4
    # outline
    add = []
    for y in range(H):
        for x in range(W):
            if g[y][x] == '.':
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < W and 0 <= yy < H and g[yy][xx] not in ('.', 'k'):
                        add.append((x, y))
                        break
    for x, y in add:
        g[y][x] = 'k'
    for i in range(3):
        put('balloon.txt', 76 + i, [''.join(g[y][16 * i:16 * i + 16]) for y in range(16)])
        put('balloon.txt', 79 + i, [''.join(g[y][16 * i:16 * i + 16]) for y in range(16, 32)])


# --------------------------------------------------------------- life icons
LIFE_ICON = '''
......kkkkk.....
.....kowwoook...
..kkkkowkoodk...
.kdooooooooodk..
.kkkkdooooodbk..
.....kbbbbbbk...
.....kdk..kdk...
....kddk.kddk...
................
................
................
................
................
................
................
................
'''


def icons():
    icon = title_safe(parse(LIFE_ICON))
    put('icons.txt', 82, icon)
    gold = {'o': 'Y', 'd': 'y', 'r': 'z'}
    put('icons.txt', 83, [''.join(gold.get(ch, ch) for ch in r) for r in icon])


# --------------------------------------------------------------- block letters
BLOCK = {
    'P': ['#####.', '##..##', '##..##', '#####.', '##....', '##....', '##....'],
    'Y': ['##..##', '##..##', '.####.', '..##..', '..##..', '..##..', '..##..'],
    'R': ['#####.', '##..##', '##..##', '#####.', '##.##.', '##..##', '##..##'],
    'A': ['.####.', '##..##', '##..##', '######', '##..##', '##..##', '##..##'],
    'H': ['##..##', '##..##', '##..##', '######', '##..##', '##..##', '##..##'],
    'O': ['.####.', '##..##', '##..##', '##..##', '##..##', '##..##', '.####.'],
    'I': ['######', '..##..', '..##..', '..##..', '..##..', '..##..', '######'],
    'T': ['######', '..##..', '..##..', '..##..', '..##..', '..##..', '..##..'],
    'E': ['######', '##....', '##....', '#####.', '##....', '##....', '######'],
    '1': ['..##..', '.###..', '..##..', '..##..', '..##..', '..##..', '.####.'],
    '2': ['.####.', '##..##', '....##', '...##.', '..##..', '.##...', '######'],
    '3': ['.####.', '##..##', '....##', '..###.', '....##', '##..##', '.####.'],
    '4': ['...##.', '..###.', '.####.', '##.##.', '######', '...##.', '...##.'],
    '5': ['######', '##....', '#####.', '....##', '....##', '##..##', '.####.'],
    '6': ['.####.', '##....', '##....', '#####.', '##..##', '##..##', '.####.'],
    '7': ['######', '....##', '...##.', '..##..', '..##..', '..##..', '..##..'],
    '8': ['.####.', '##..##', '##..##', '.####.', '##..##', '##..##', '.####.'],
    '9': ['.####.', '##..##', '##..##', '.#####', '....##', '....##', '.####.'],
}


def block_letter(g, ch, x0, y0, shades):
    # The 6 x 7 pattern doubled to 12 x 14 at (x0, y0), coloured row by row
    # from `shades` (14 characters, top to bottom).
    for r, line in enumerate(BLOCK[ch]):
        for c, bit in enumerate(line):
            if bit == '#':
                for dy in (0, 1):
                    for dx in (0, 1):
                        g[y0 + 2 * r + dy][x0 + 2 * c + dx] = shades[2 * r + dy]


def outline_any(g, ch='k'):
    H, W = len(g), len(g[0])
    add = []
    for y in range(H):
        for x in range(W):
            if g[y][x] == '.':
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < W and 0 <= yy < H and g[yy][xx] not in ('.', ch):
                        add.append((x, y))
                        break
    for x, y in add:
        g[y][x] = ch


def digits():
    # Level sign digits 1..9: the cell is drawn one pixel right of the 16 x 16
    # hole of the frame, so the digit keeps to columns 0..13.
    shades = 'YYYYyyyyyOOOOO'
    for d in range(1, 10):
        g = blank()
        block_letter(g, str(d), 1, 1, shades)
        outline_any(g)
        put('letters.txt', 84 + d, g)


def hi_there():
    colours = {'H': 'srrrrrrrrrxxxx', 'I': 'YyyyyyyOOOOOdd', 'T': 'YYYYYYYYYyyyyy',
               'E': 'IIIIGGGGGGGHHH', 'R': 'CCCCccccccceee'}
    for n, ch in zip((94, 95, 96, 97, 98), 'HITER'):
        g = blank()
        block_letter(g, ch, 2, 1, colours[ch])
        outline_any(g)
        put('letters.txt', n, g)


def logo():
    W = 96
    g = [['.'] * W for _ in range(16)]
    shades = 'gooooooddddrrr'
    for i, ch in enumerate('PYRAHOP'):
        block_letter(g, ch, 2 + 13 * i, 1, shades)
    outline_any(g)
    for i in range(6):
        put('logo.txt', 101 + i, [''.join(g[y][16 * i:16 * i + 16]) for y in range(16)])


def write():
    os.makedirs(OUT, exist_ok=True)
    for fname, cells in sorted(FILES.items()):
        used = sorted({ch for _, rows in cells for r in rows for ch in r} - {'.'})
        lines = ['# PyraHop sprite cells (the art guide tells what each cell shows).',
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
    snake()
    creatures()
    walkers()
    balloon()
    icons()
    digits()
    hi_there()
    logo()
    write()


if __name__ == '__main__':
    main()
