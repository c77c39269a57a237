"""Small RGBA image library for the asset generators.

Everything here is plain Python (zlib/struct only) and deterministic: the same
calls always give the same bytes. Drawing works on "masks" (sets of (x, y)
pixels) so that every shape can be outlined and shaded the same way, which is
what gives the game's art its dark outlines and three-tone shading.
"""
import math
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)


class Image:
    def __init__(self, w, h, fill=TRANSPARENT):
        self.w = w
        self.h = h
        self.px = [list(fill) * w for _ in range(h)]

    # -- pixel access -----------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            r = self.px[y]
            i = x * 4
            return (r[i], r[i + 1], r[i + 2], r[i + 3])
        return TRANSPARENT

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            r = self.px[y]
            i = x * 4
            if len(c) == 3:
                c = (c[0], c[1], c[2], 255)
            r[i], r[i + 1], r[i + 2], r[i + 3] = c

    def alpha(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x * 4 + 3]
        return 0

    def copy(self):
        o = Image(self.w, self.h)
        o.px = [list(r) for r in self.px]
        return o

    # -- simple drawing ---------------------------------------------------
    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                self.set(xx, yy, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def fill_mask(self, mask, c):
        for (x, y) in mask:
            self.set(x, y, c)

    def blit(self, src, dx, dy, flip_x=False):
        for y in range(src.h):
            for x in range(src.w):
                sx = src.w - 1 - x if flip_x else x
                c = src.get(sx, y)
                if c[3]:
                    self.set(dx + x, dy + y, c)

    def sub(self, x, y, w, h):
        o = Image(w, h)
        for yy in range(h):
            for xx in range(w):
                o.set(xx, yy, self.get(x + xx, y + yy))
        return o

    def flipped(self):
        o = Image(self.w, self.h)
        o.blit(self, 0, 0, flip_x=True)
        return o

    def rotated90(self, times=1):
        o = self
        for _ in range(times % 4):
            n = Image(o.h, o.w)
            for y in range(o.h):
                for x in range(o.w):
                    n.set(o.h - 1 - y, x, o.get(x, y))
            o = n
        return o

    def flipped_v(self):
        o = Image(self.w, self.h)
        for y in range(self.h):
            o.px[y] = list(self.px[self.h - 1 - y])
        return o

    def scaled(self, k):
        o = Image(self.w * k, self.h * k)
        for y in range(self.h):
            row = self.px[y]
            nrow = []
            for x in range(self.w):
                nrow.extend(row[x * 4:x * 4 + 4] * k)
            for j in range(k):
                o.px[y * k + j] = list(nrow)
        return o

    def opaque_mask(self):
        return {(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x * 4 + 3]}

    def bbox(self):
        m = self.opaque_mask()
        if not m:
            return (0, 0, 0, 0)
        xs = [p[0] for p in m]
        ys = [p[1] for p in m]
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def outline(self, c, diagonal=False):
        """Draw a 1 px outline of colour c around every opaque region."""
        m = self.opaque_mask()
        ring = dilate(m, diagonal) - m
        for (x, y) in ring:
            self.set(x, y, c)

    # -- PNG --------------------------------------------------------------
    def png_bytes(self):
        raw = bytearray()
        for r in self.px:
            raw.append(0)
            raw.extend(bytes(r))
        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        ihdr = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())


def read_png(path):
    """Reads the 8-bit RGBA non-interlaced PNGs this tool writes (for tests)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos = 8
    idat = b""
    w = h = 0
    while pos < len(data):
        ln = struct.unpack(">I", data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if tag == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype == 6
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    img = Image(w, h)
    stride = w * 4
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        img.px[y] = list(line)
        prev = line
    return img


# -- masks ------------------------------------------------------------------

def dilate(m, diagonal=False):
    out = set(m)
    nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for (x, y) in m:
        for dx, dy in nb:
            out.add((x + dx, y + dy))
    return out


def erode(m):
    return {(x, y) for (x, y) in m
            if (x + 1, y) in m and (x - 1, y) in m and (x, y + 1) in m and (x, y - 1) in m}


def rect(x, y, w, h):
    return {(xx, yy) for yy in range(y, y + h) for xx in range(x, x + w)}


def ellipse(cx, cy, rx, ry):
    """Filled ellipse centred on (cx, cy); cx/cy may be half-integers."""
    m = set()
    for y in range(int(math.floor(cy - ry)) - 1, int(math.ceil(cy + ry)) + 2):
        for x in range(int(math.floor(cx - rx)) - 1, int(math.ceil(cx + rx)) + 2):
            dx = (x + 0.5 - cx) / max(rx, 0.01)
            dy = (y + 0.5 - cy) / max(ry, 0.01)
            if dx * dx + dy * dy <= 1.0:
                m.add((x, y))
    return m


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(pts):
    """Filled polygon (even-odd rule, pixel centres)."""
    m = set()
    ys = [p[1] for p in pts]
    for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
        yc = y + 0.5
        xs = []
        n = len(pts)
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                m.add((x, y))
    return m


def line(x0, y0, x1, y1, width=1):
    """Thick line as a chain of discs (width in pixels)."""
    m = set()
    n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    r = width / 2.0
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        if width <= 1:
            m.add((int(round(x)), int(round(y))))
        else:
            m |= ellipse(x + 0.5, y + 0.5, r, r)
    return m


def shift(m, dx, dy):
    return {(x + dx, y + dy) for (x, y) in m}


def mirror(m, w):
    return {(w - 1 - x, y) for (x, y) in m}


# -- painting ----------------------------------------------------------------

def paint(img, m, base, shade=None, light=None, outline=None, light_dir=(-1, -1)):
    """Paint a mask with a dark outline ring and simple three-tone shading.

    The outline is drawn first (over whatever lies below, which separates
    overlapping parts), then the fill; pixels on the lower-right rim get
    `shade`, pixels on the upper-left rim get `light`.
    """
    if outline is not None:
        for p in dilate(m) - m:
            img.set(p[0], p[1], outline)
    lx, ly = light_dir
    for (x, y) in m:
        c = base
        if shade is not None and ((x - lx, y - ly) not in m or (x, y - ly) not in m):
            c = shade
        if light is not None and ((x + lx, y) not in m or (x, y + ly) not in m) and c is base:
            c = light
        img.set(x, y, c)


def paint_flat(img, m, c):
    for (x, y) in m:
        img.set(x, y, c)


class Rng:
    """Tiny deterministic generator (xorshift32), seeded per asset."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def rand(self):
        return self.next() / 4294967296.0

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)

    def choice(self, seq):
        return seq[self.next() % len(seq)]


def seed_of(text):
    return zlib.crc32(text.encode()) & 0xFFFFFFFF
