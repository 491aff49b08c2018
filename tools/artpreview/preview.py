#!/usr/bin/env python3
"""Renders previews of the sprite sheet and a play scene.

usage: preview.py [OUTDIR]                 (default OUTDIR /tmp/artpreview)
       preview.py [OUTDIR] --cells 9-12,21 (those cells at 8x and 1x)

Writes sheet.png (1x), sheet4.png (4x), scene.png (1x, 240x240), scene3.png,
levels.png (the pyramid in several level colour sets) under OUTDIR.
"""
import glob
import os
import sys
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import palette as P  # noqa: E402
from sheetio import Canvas, read_sprites  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SPRITES = sorted(glob.glob(os.path.join(ROOT, 'src/data/art/sprites/*.txt')))


def sheet(cells, bg=0):
    # 16 cells a row, 1-pixel grid in grey 22 between cells.
    cv = Canvas(16 * 17 + 1, 7 * 17 + 1, 22)
    for n in range(1, 113):
        j = n - 1
        x, y = 1 + (j % 16) * 17, 1 + (j // 16) * 17
        for r in range(16):
            for c in range(16):
                cv.px[y + r][x + c] = bg
        if n in cells:
            cv.blit(cells[n], x, y)
    return cv


def scr(x, y):
    """Drawing position to screen pixel."""
    return x - 16, y - 16


def draw(cv, cells, n, x, y, behind=False):
    if n in cells:
        sx, sy = scr(x, y)
        cv.blit(cells[n], sx, sy, behind)


def cube(cv, cells, x, y, state):
    top = {'0': (3, 4), '1': (5, 6), '2': (7, 8)}[state]
    draw(cv, cells, top[0], x, y)
    draw(cv, cells, top[1], x + 16, y)
    draw(cv, cells, 1, x, y + 16)
    draw(cv, cells, 2, x + 16, y + 16)


def pyramid(cv, cells, states=None):
    for r in range(1, 8):
        for k, c in enumerate(range(8 - r, 7 + r, 2)):
            s = '1'
            if states:
                s = states[(r * 7 + k) % len(states)]
            cube(cv, cells, 8 + 16 * c, 40 + 24 * r, s)


def ref_to_draw(cx, r):
    """Reference point of the cube in column cx, row r (board coordinates)."""
    return 16 * cx + 16, 24 * r


def scene(cells):
    cv = Canvas(240, 240, 0)
    pyramid(cv, cells, '1101201')
    # Disks: L3 at cell (4, 2), R5 at (12, 4).
    for (c, r), n in (((4, 2), 9), ((12, 4), 11)):
        draw(cv, cells, n, 16 * c + 16, 24 * r + 50)
    # Hopper on the top cube, standing down-right.
    hx, hy = ref_to_draw(7, 1)
    draw(cv, cells, 16, hx, hy + 32)
    # Hopper riding the disk at L3 (drawn 8 above the disk).
    draw(cv, cells, 13, 16 * 4 + 16, 24 * 2 + 50 - 8)
    # Balls: red landed on (8, 2), red in flight near (5, 3), green (9, 5) landed,
    # purple (3, 7).
    for (c, r), n, dy in (((8, 2), 25, 0), ((5, 3), 24, -10), ((9, 5), 23, 0), ((11, 7), 27, 0),
                          ((6, 4), 22, -6)):
        x, y = ref_to_draw(c, r)
        draw(cv, cells, n, x, y + 32 + dy)
    # Snake on (4, 6), facing down-left, landed; another hopping at (10, 6).
    for (c, r), n in (((4, 6), 29), ((7, 5), 30)):
        x, y = ref_to_draw(c, r)
        draw(cv, cells, n, x, y + 32)
        draw(cv, cells, n + 8, x, y + 16)
    # Creature variant 0 landed on (6, 6), variant 8 on (8, 6).
    for (c, r), n in (((6, 6), 63), ((10, 4), 71)):
        x, y = ref_to_draw(c, r)
        draw(cv, cells, n, x, y + 32)
    # Walkers: left-entering on (3, 7), right-entering on (13, 7).
    x, y = ref_to_draw(3, 7)
    draw(cv, cells, 48, x - 12, y + 56)
    x, y = ref_to_draw(13, 7)
    draw(cv, cells, 53, x + 12, y + 56)
    x, y = ref_to_draw(5, 5)
    draw(cv, cells, 45, x - 12, y + 56)
    # Lives column and the target sample.
    for i in range(3):
        draw(cv, cells, 82, 16, 88 + 12 * i)
        # the game clears the lower half of each life cell
        sx, sy = scr(16, 88 + 12 * i + 8)
        for rr in range(8):
            for cc in range(16):
                cv.px[sy + rr][sx + cc] = 0
    draw(cv, cells, 83, 16, 88 + 36)
    draw(cv, cells, 21, 40, 40)
    # Logo top left.
    for i, n in enumerate(range(101, 107)):
        draw(cv, cells, n, 16 + 16 * i + 112, 16 + 8)
    return cv


def balloon_scene(cells):
    cv = Canvas(240, 150, 0)
    # three cubes, the hopper on the top one with the curse balloon over it
    for c, r in ((7, 1), (6, 2), (8, 2)):
        cube(cv, cells, 8 + 16 * c, 40 + 24 * r + 24, '1')
    hx, hy = ref_to_draw(7, 1)
    hy += 24
    draw(cv, cells, 14, hx, hy + 32)
    for i, n in enumerate((76, 77, 78)):
        draw(cv, cells, n, hx - 12 + 16 * i, hy)
        draw(cv, cells, n + 3, hx - 12 + 16 * i, hy + 16)
    # HI THERE
    for n, x in zip((94, 95, 96, 94, 97, 98, 97), (56, 72, 96, 112, 128, 144, 160)):
        draw(cv, cells, n, x - 40, 24 + 100)
    # level digits
    for i in range(9):
        draw(cv, cells, 85 + i, 16 + 18 * i + 8, 150)
    # lives
    for i in range(4):
        draw(cv, cells, 82 if i < 3 else 83, 16, 40 + 12 * i)
        sx, sy = scr(16, 40 + 12 * i + 8)
        for rr in range(8):
            for cc in range(16):
                cv.px[sy + rr][sx + cc] = 0
    return cv


def parse_list(text):
    out = []
    for part in text.split(','):
        if '-' in part:
            a, b = part.split('-')
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def zoom(cells, numbers, scale, path):
    # The cells over black (top) and over grey 8 (bottom), side by side.
    cv = Canvas(17 * len(numbers) + 1, 35, 23)
    for i, n in enumerate(numbers):
        for bg, y in ((0, 1), (8, 18)):
            for r in range(16):
                for c in range(16):
                    cv.px[y + r][1 + 17 * i + c] = bg
            if n in cells:
                cv.blit(cells[n], 1 + 17 * i, y)
    cv.save(path, P.game_palette(), scale)


def title_sim(cells, frame=200):
    """One frame of the title screen: disk rider, logo,
    a figure of hoppers and the squashed reflection."""
    import math
    sine = [round(128 * math.sin(math.radians(4 * i))) for i in range(90)]
    cosine = [round(128 * math.cos(math.radians(4 * i))) for i in range(90)]
    cv = Canvas(240, 240, 0)
    wx = 1 + frame
    draw(cv, cells, 9 + (frame & 15) // 4, wx - 1, 24)
    draw(cv, cells, 15, wx, 16)
    a, b = 1 + frame % 89, 61
    for _ in range(12):
        sx = ((sine[a] * 100) >> 7) + 120
        sy = ((cosine[b] * 60) >> 7) + 120
        draw(cv, cells, 15 if sx > 120 else 13, sx, sy)
        a = (a + 5) % 90
        b = (b + 5) % 90
    for r in range(48):
        src_row = cv.px[190 - 4 * r][:]
        cv.px[191 + r] = [(v + 16) % 256 if v else 128 + r for v in src_row]
    for i, n in enumerate(range(101, 107)):
        draw(cv, cells, n, 16 + 16 * i, 16)
    return cv


def check(cells):
    """Palette rules of the art guide; returns a list of complaints."""
    bad = []
    allowed_only = {
        2: set(range(3, 9)), 10: set(range(3, 9)), 4: set(range(3, 9)) | {21},
        8: set(range(1, 9)), 12: set(range(1, 9)), 40: set(range(9, 13)), 41: set(range(9, 13)),
    }
    never = {0} | set(range(32, 39)) | set(range(64, 70))
    title = {13, 15, 22, 24, 26, 9, 10, 11, 12} | set(range(101, 107))
    for n, rows in sorted(cells.items()):
        used = {v for r in rows for v in r if v is not None}
        for v in sorted(used):
            if v in never:
                bad.append(f'cell {n}: entry {v} is changed by the game')
            if v in allowed_only and n not in allowed_only[v]:
                bad.append(f'cell {n}: entry {v} belongs to other cells')
        if n in title:
            # fine when the reflected byte is a halved colour 1..15 or a blue
            fine = set(range(1, 16)) | set(range(128, 176)) | {64, 104}
            odd = sorted(v for v in used if v not in fine and (v + 16) % 256 not in fine
                         and v not in (40, 41))
            if odd:
                bad.append(f'note: title cell {n} uses {odd} (reflection shows v+16)')
    return bad


def main():
    out = '/tmp/artpreview'
    args = sys.argv[1:]
    if args and not args[0].startswith('-'):
        out = args.pop(0)
    os.makedirs(out, exist_ok=True)
    cells = read_sprites(SPRITES)
    for line in check(cells):
        print(line)
    if args and args[0] == '--oncube':
        # Each cell on a cube top as the hopper stands there, at 4x.
        nums = parse_list(args[1])
        pal = P.with_level(P.game_palette(), 0)
        cv = Canvas(40 * len(nums) + 8, 56, 0)
        for i, n in enumerate(nums):
            x, y = 16 + 40 * i + 4, 16 + 16
            cube(cv, cells, x, y, '1' if i % 2 else '0')
            draw(cv, cells, n, x + 8, y - 8)
        cv.save(os.path.join(out, 'oncube.png'), pal, 4)
        cv.save(os.path.join(out, 'oncube1.png'), pal, 1)
        print('wrote', os.path.join(out, 'oncube.png'))
        return
    if args and args[0] == '--cells':
        nums = parse_list(args[1])
        zoom(cells, nums, 8, os.path.join(out, 'cells.png'))
        zoom(cells, nums, 1, os.path.join(out, 'cells1.png'))
        print('wrote', os.path.join(out, 'cells.png'))
        return
    pal = P.with_level(P.game_palette(), None)
    sh = sheet(cells)
    sh.save(os.path.join(out, 'sheet.png'), pal)
    sh.save(os.path.join(out, 'sheet4.png'), pal, 4)
    pal0 = P.with_level(P.game_palette(), 0)
    sc = scene(cells)
    sc.save(os.path.join(out, 'scene.png'), pal0)
    sc.save(os.path.join(out, 'scene3.png'), pal0, 3)
    ts = title_sim(cells)
    ts.save(os.path.join(out, 'title_sim3.png'), P.title_palette(), 3)
    bs = balloon_scene(cells)
    bs.save(os.path.join(out, 'misc3.png'), pal0, 3)
    # The pyramid in several level colour sets, side by side.
    levels = [1, 3, 7, 8]
    big = Canvas(240 * len(levels), 240, 0)
    for k, lv in enumerate(levels):
        cv = Canvas(240, 240, 0)
        pyramid(cv, cells, '012')
        hx, hy = ref_to_draw(7, 1)
        draw(cv, cells, 14, hx, hy + 32)
        for r in range(240):
            big.px[r][240 * k:240 * k + 240] = [v + 0 for v in cv.px[r]]
        # keep palette per panel: remap level entries to spare indices
        base = 176 + 8 * k
        mapping = {e: base + i for i, e in enumerate(P.LEVEL_ENTRIES)}
        for r in range(240):
            row = big.px[r]
            for x in range(240 * k, 240 * k + 240):
                if row[x] in mapping:
                    row[x] = mapping[row[x]]
    lp = P.game_palette()
    for k, lv in enumerate(levels):
        for i, c in enumerate(P.LEVEL_COLOURS[lv]):
            lp[176 + 8 * k + i] = tuple(x * 63 // 100 for x in c)
    big.save(os.path.join(out, 'levels.png'), lp)
    print('wrote previews to', out)


if __name__ == '__main__':
    main()
