"""Reads the art sources the way tools/artc does and writes PPM/PNG pictures."""
import os
import subprocess


def read_sprites(paths):
    """Returns {cell: 16 rows of 16 palette indices or None (transparent)}."""
    cells = {}
    for path in paths:
        legend = {}
        with open(path) as f:
            lines = f.read().split('\n')
        i = 0
        while i < len(lines):
            words = lines[i].split()
            i += 1
            if not words or words[0].startswith('#'):
                continue
            if words[0] == 'legend':
                legend[words[1]] = int(words[2], 0)
                continue
            if words[0] != 'cell':
                raise SystemExit(f'{path}:{i}: expected cell')
            n = int(words[1], 0)
            if n in cells:
                raise SystemExit(f'{path}:{i}: cell {n} twice')
            rows = []
            for r in range(16):
                raw = lines[i][:16]
                i += 1
                if len(raw) < 16:
                    raise SystemExit(f'{path}:{i}: short row')
                row = []
                for ch in raw:
                    if ch == '.' and '.' not in legend:
                        row.append(None)
                    elif ch in legend:
                        row.append(legend[ch])
                    else:
                        raise SystemExit(f'{path}:{i}: {ch!r} not in legend')
                rows.append(row)
            cells[n] = rows
    return cells


class Canvas:
    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def blit(self, cell, x, y, behind=False):
        for r in range(16):
            for c in range(16):
                v = cell[r][c]
                if v is None:
                    continue
                xx, yy = x + c, y + r
                if 0 <= xx < self.w and 0 <= yy < self.h:
                    if behind and self.px[yy][xx] != 0:
                        continue
                    self.px[yy][xx] = v

    def save(self, path, pal, scale=1):
        """Writes path (.png via ImageMagick, else .ppm)."""
        from palette import to8
        lut = [bytes(to8(c)) for c in pal]
        out = bytearray()
        for row in self.px:
            line = bytearray()
            for v in row:
                line += lut[v] * scale
            out += bytes(line) * scale
        ppm = path.rsplit('.', 1)[0] + '.ppm'
        with open(ppm, 'wb') as f:
            f.write(b'P6 %d %d 255\n' % (self.w * scale, self.h * scale))
            f.write(out)
        if path.endswith('.png'):
            subprocess.run(['convert', ppm, path], check=True)
            os.remove(ppm)
