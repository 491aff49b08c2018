"""The game palette for previews: VGA mode-19 default palette
with the game's own entries, plus a set of level colours for the entries the
game sets per level-round (2, 4, 8, 10, 12, 40, 41)."""

EGA = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42),
       (42, 21, 0), (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21),
       (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63)]
GREYS = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
WHEELS = [(0, 16, 31, 47, 63), (31, 39, 47, 55, 63), (45, 49, 54, 58, 63),
          (0, 7, 14, 21, 28), (14, 17, 21, 24, 28), (20, 22, 24, 26, 28),
          (0, 4, 8, 12, 16), (8, 10, 12, 14, 16), (11, 12, 13, 15, 16)]
OWN = {1: (57, 20, 0), 2: (0, 31, 63), 3: (37, 22, 35), 4: (63, 63, 31),
       5: (7, 30, 0), 6: (0, 0, 0), 7: (63, 38, 54), 9: (63, 23, 0),
       10: (16, 63, 0), 11: (48, 29, 46), 12: (21, 41, 41), 13: (9, 39, 0),
       14: (52, 0, 0), 15: (54, 54, 54), 32: (35, 20, 29), 33: (35, 20, 29),
       34: (35, 20, 29), 35: (51, 31, 43), 36: (51, 31, 43), 37: (51, 31, 43),
       38: (63, 38, 54), 39: (0, 0, 0), 40: (63, 0, 63), 41: (14, 28, 24),
       64: (0, 24, 60), 65: (63, 63, 0), 66: (0, 6, 63), 67: (32, 0, 0),
       68: (9, 43, 0), 238: (54, 63, 45), 253: (42, 21, 0), 254: (54, 63, 45),
       255: (63, 63, 63)}

# Level colours in percent, order: entries 8, 12, 2, 4, 10, 41, 40.
LEVEL_ENTRIES = (8, 12, 2, 4, 10, 41, 40)
LEVEL_COLOURS = {
    0: [(50, 65, 50), (10, 30, 10), (0, 50, 100), (80, 80, 0), (50, 10, 0), (0, 50, 100), (80, 80, 0)],
    1: [(43, 16, 0), (90, 48, 0), (0, 0, 100), (100, 100, 54), (0, 40, 0), (0, 40, 0), (80, 80, 0)],
    3: [(90, 90, 90), (0, 10, 60), (0, 50, 100), (80, 80, 0), (40, 10, 0), (40, 10, 0), (0, 0, 100)],
    7: [(0, 0, 0), (0, 0, 0), (0, 50, 100), (90, 44, 44), (80, 80, 0), (90, 44, 44), (80, 80, 0)],
    8: [(80, 80, 0), (43, 16, 0), (0, 70, 72), (0, 10, 60), (80, 40, 40), (0, 70, 72), (0, 10, 60)],
    19: [(90, 90, 90), (0, 10, 60), (0, 50, 100), (58, 0, 60), (80, 80, 0), (58, 0, 60), (0, 50, 100)],
}


def game_palette():
    """256 (r, g, b) tuples on the 6-bit DAC scale."""
    p = [(0, 0, 0)] * 256
    for i in range(16):
        p[i] = EGA[i]
        p[16 + i] = (GREYS[i],) * 3
    for w, v in enumerate(WHEELS):
        lo, hi = v[0], v[4]
        hues = [(lo, lo, hi), (v[1], lo, hi), (v[2], lo, hi), (v[3], lo, hi), (hi, lo, hi),
                (hi, lo, v[3]), (hi, lo, v[2]), (hi, lo, v[1]), (hi, lo, lo), (hi, v[1], lo),
                (hi, v[2], lo), (hi, v[3], lo), (hi, hi, lo), (v[3], hi, lo), (v[2], hi, lo),
                (v[1], hi, lo), (lo, hi, lo), (lo, hi, v[1]), (lo, hi, v[2]), (lo, hi, v[3]),
                (lo, hi, hi), (lo, v[3], hi), (lo, v[2], hi), (lo, v[1], hi)]
        for h in range(24):
            p[32 + w * 24 + h] = hues[h]
    for i, rgb in OWN.items():
        p[i] = rgb
    return p


def with_level(p, level_round=None):
    p = list(p)
    if level_round is not None:
        for e, c in zip(LEVEL_ENTRIES, LEVEL_COLOURS[level_round]):
            p[e] = tuple(x * 63 // 100 for x in c)
    return p


def title_palette():
    """The palette of the title screen, level-round 0."""
    p = with_level(game_palette(), 0)
    base = game_palette()
    for i in range(16):
        p[16 + i] = tuple(x // 2 for x in base[i])
    for i in range(128, 176):
        p[i] = (0, 0, i & 63)
    p[16:20] = [(0, 0, 0), (12, 12, 12), (24, 24, 24), (36, 36, 36)]
    p[127] = (30, 30, 30)
    return with_level(p, 0)


def to8(rgb):
    return tuple(v * 255 // 63 for v in rgb)
