#!/usr/bin/env python3
# Draws the designer icons and drag cursors of the tree, the outlook bar and the task panel (src/resources/*.ico,
# *.cur) and the images of their default skins (src/resources/skins/*/*.png), with the standard library alone.
# Also the gallery's icon strips (gallery/icons/*.png).
# The build does not run it: run it after changing a picture and commit the files it writes.
import math
import os
import struct
import zlib

RESOURCES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'resources'))

# Fully transparent skin pixels carry magenta, so that a skin that keys on the colour and one that
# blends by alpha see the same picture.
MAGENTA = (255, 0, 255)


# Shapes are signed distance fields: a pixel's coverage follows from the distance at its centre, which
# anti-aliases every edge.

class Shape:
    def __init__(self, dist, box):
        self.dist = dist  # (x, y) -> signed distance in pixels, negative inside
        self.box = box    # (x0, y0, x1, y1) that holds every point with a distance below 0.5


def rect(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    r = min(r, hx, hy)

    def dist(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(dist, (x0, y0, x1, y1))


def circle(cx, cy, radius):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - radius, (cx - radius, cy - radius, cx + radius, cy + radius))


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def dist(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    w = width / 2
    return Shape(dist, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w))


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return union(*parts)


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def dist(x, y):
        best, inside = 1e9, False
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ((dx * dx + dy * dy) or 1e-9)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(dist, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    x0s, y0s, x1s, y1s = zip(*(s.box for s in shapes))
    return Shape(lambda x, y: min(s.dist(x, y) for s in shapes), (min(x0s), min(y0s), max(x1s), max(y1s)))


def intersect(shape, other):
    return Shape(lambda x, y: max(shape.dist(x, y), other.dist(x, y)), shape.box)


def minus(shape, cut):
    return Shape(lambda x, y: max(shape.dist(x, y), -cut.dist(x, y)), shape.box)


def border(shape, width=1.0):
    """The band of the given width just inside the shape's edge."""
    return Shape(lambda x, y: abs(shape.dist(x, y) + width / 2) - width / 2, shape.box)


def inset(shape, amount):
    return Shape(lambda x, y: shape.dist(x, y) + amount, shape.box)


def vgrad(y0, y1, top, bottom):
    """A colour that runs from top at y0 to bottom at y1."""
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def hexrgb(text, alpha=255):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


class Canvas:
    """Premultiplied RGBA pixels with values from 0 to 1."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, shape, colour):
        """Lays shape over the canvas in colour: an RGB or RGBA tuple, or a function of (x, y) giving one."""
        x0, y0, x1, y1 = shape.box
        for y in range(max(0, math.floor(y0) - 1), min(self.height, math.ceil(y1) + 1)):
            for x in range(max(0, math.floor(x0) - 1), min(self.width, math.ceil(x1) + 1)):
                cx, cy = x + 0.5, y + 0.5
                cover = 0.5 - shape.dist(cx, cy)
                if cover <= 0.0:
                    continue
                c = colour(cx, cy) if callable(colour) else colour
                a = min(cover, 1.0) * (c[3] / 255 if len(c) > 3 else 1.0)
                p = self.px[y * self.width + x]
                for i in range(3):
                    p[i] = c[i] / 255 * a + p[i] * (1 - a)
                p[3] = a + p[3] * (1 - a)

    def paste(self, other, left, top):
        """Lays other over this canvas with its top-left corner at (left, top)."""
        for y in range(other.height):
            for x in range(other.width):
                if 0 <= left + x < self.width and 0 <= top + y < self.height:
                    s, d = other.px[y * other.width + x], self.px[(top + y) * self.width + left + x]
                    for i in range(4):
                        d[i] = s[i] + d[i] * (1 - s[3])

    def set_pixel(self, x, y, rgb):
        self.px[y * self.width + x] = [rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 1.0]

    def rgba(self):
        """Rows of straight (not premultiplied) 8-bit RGBA tuples, top row first."""
        rows = []
        for y in range(self.height):
            row = []
            for p in self.px[y * self.width:(y + 1) * self.width]:
                a = p[3]
                if a <= 0.5 / 255:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(min(255, round(v / a * 255)) for v in p[:3]) + (round(a * 255),))
            rows.append(row)
        return rows


# File formats: PNG, and icons and cursors as device-independent bitmaps with an AND mask.

def png(rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(v for p in row for v in (MAGENTA + (0,) if p[3] == 0 else p)) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def median_cut(colours, count):
    """At most count colours that stand for the given (colour, weight) pairs."""
    boxes = [list(colours)]
    while len(boxes) < count:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: max(max(c[0][i] for c in b) - min(c[0][i] for c in b) for i in range(3))
                  * sum(w for _, w in b) ** 0.5)
        axis = max(range(3), key=lambda i: max(c[0][i] for c in box) - min(c[0][i] for c in box))
        box.sort(key=lambda c: c[0][axis])
        half, running, cut = sum(w for _, w in box) / 2, 0, 1
        for i, (_, w) in enumerate(box[:-1]):
            running += w
            cut = i + 1
            if running >= half:
                break
        boxes.remove(box)
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(w for _, w in box)
        palette.append(tuple(round(sum(c[i] * w for c, w in box) / total) for i in range(3)))
    return palette


def nearest(palette, rgb):
    # Weighted by the eye's sensitivity, so that a lost shade keeps its lightness.
    return min(range(len(palette)), key=lambda i: 3 * (palette[i][0] - rgb[0]) ** 2
               + 4 * (palette[i][1] - rgb[1]) ** 2 + 2 * (palette[i][2] - rgb[2]) ** 2)


def quantise(rows, count):
    """Palette and index rows for a picture of count colours whose transparent pixels use index 0 (black).

    A pixel becomes opaque when it is at least half covered; an edge pixel keeps its own colour, so that
    the picture stays crisp on every background.
    """
    weights = {}
    for row in rows:
        for p in row:
            if p[3] >= 128:
                weights[p[:3]] = weights.get(p[:3], 0) + 1
    # Index 0 is black: transparent pixels use it under a set mask bit, opaque black ones under a clear one.
    weights.pop((0, 0, 0), None)
    palette = [(0, 0, 0)] + median_cut(list(weights.items()), count - 1) if weights else [(0, 0, 0)]
    cache = {}
    indices = []
    for row in rows:
        out = []
        for p in row:
            if p[3] < 128:
                out.append(0)
            else:
                if p[:3] not in cache:
                    cache[p[:3]] = nearest(palette, p[:3])
                out.append(cache[p[:3]])
        indices.append(out)
    return palette + [(0, 0, 0)] * (count - len(palette)), indices


def dib(rows, bits):
    """A BITMAPINFOHEADER, palette, colour rows and AND mask for one icon or cursor image."""
    height, width = len(rows), len(rows[0])
    def stride(bpp):
        return (width * bpp + 31) // 32 * 4
    if bits == 32:
        # Alpha decides; the mask, for whoever ignores alpha, hides only what is wholly transparent.
        palette = b''
        colour = b''.join(
            b''.join(bytes((p[2], p[1], p[0], p[3])) if p[3] else b'\0\0\0\0' for p in row) for row in reversed(rows))
        mask_rows = [[1 if p[3] == 0 else 0 for p in row] for row in rows]
    else:
        mask_rows = [[1 if p[3] < 128 else 0 for p in row] for row in rows]
        entries, indices = quantise(rows, 1 << bits)
        palette = b''.join(bytes((b, g, r, 0)) for r, g, b in entries)
        colour = b''
        for row in reversed(indices):
            line = bytearray(stride(bits))
            for x, i in enumerate(row):
                if bits == 8:
                    line[x] = i
                else:
                    line[x // 2] |= i << (4 if x % 2 == 0 else 0)
            colour += bytes(line)
    mask = b''
    for row in reversed(mask_rows):
        line = bytearray(stride(1))
        for x, m in enumerate(row):
            line[x // 8] |= m << (7 - x % 8)
        mask += bytes(line)
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + palette + colour + mask


def icon_file(images, hot_spot=None):
    """An .ico file, or a .cur file when a hot spot is given, from (rows, bits) pairs."""
    blobs = [dib(rows, bits) for rows, bits in images]
    out = struct.pack('<HHH', 0, 2 if hot_spot else 1, len(images))
    offset = 6 + 16 * len(images)
    for (rows, bits), blob in zip(images, blobs):
        width, height = len(rows[0]), len(rows)
        colours = 16 if bits == 4 else 0
        planes, count = hot_spot if hot_spot else (1, bits)
        out += struct.pack('<BBBBHHII', width % 256, height % 256, colours, 0, planes, count, len(blob), offset)
        offset += len(blob)
    return out + b''.join(blobs)


def write(relative, data):
    path = os.path.join(RESOURCES, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    print(f'{relative}: {len(data)} bytes')


WHITE = (255, 255, 255)
INK = hexrgb('2C3E50')        # dark text and signs
CARD_EDGE = hexrgb('7D8FA1')  # the frame of a control's picture
TEXT_BAR = hexrgb('93A4B5')   # a line of text, seen from afar
TREE_NODE = (hexrgb('74D08A'), hexrgb('2E9648'), hexrgb('23773A'))      # top, bottom, edge
OUTBAR_HEAD = (hexrgb('6FAAEB'), hexrgb('2F6DBF'), hexrgb('24569A'))
OUTBAR_OPEN = (hexrgb('4A86D4'), hexrgb('1E4F97'), hexrgb('173E78'))
TASK_HEAD = (hexrgb('FFC468'), hexrgb('E58A1F'), hexrgb('B86A12'))
LINK = hexrgb('2F6FBF')
SELECTION = hexrgb('CFE2F7')


def bevelled(c, shape, colours, top, bottom):
    """A shape filled with a top-to-bottom gradient and edged in a darker shade."""
    c.paint(shape, vgrad(top, bottom, colours[0], colours[1]))
    c.paint(border(shape), colours[2])


def card(c, x0, y0, x1, y1, radius):
    shape = rect(x0, y0, x1, y1, radius)
    c.paint(shape, vgrad(y0, y1, WHITE, hexrgb('E9EFF5')))
    c.paint(border(shape), CARD_EDGE)


# The controls' pictures are laid out for each size by hand, so that small ones stay sharp.

# Per size, in pixels: card margin and corner; expander (left, top, size) or None; root node (left, top,
# size); children's node left, size and tops; the x of the connecting line's column; text bars from
# their left edge to bar_end, bar_h high; which child is selected.
TREE_LAYOUT = {
    48: dict(m=2, r=5, box=(6, 6, 9), root=(18, 7, 8), child_x=20, child=7, tops=(18, 27, 36), line=10,
             bar_end=42, bar_h=3, selected=1),
    32: dict(m=1, r=4, box=(4, 4, 7), root=(13, 5, 6), child_x=14, child=4, tops=(14, 20, 26), line=7,
             bar_end=28, bar_h=2, selected=1),
    24: dict(m=1, r=3, box=(3, 3, 5), root=(9, 3, 5), child_x=9, child=4, tops=(11, 17), line=5,
             bar_end=21, bar_h=2, selected=1),
    16: dict(m=0, r=2, box=None, root=(2, 2, 4), child_x=5, child=3, tops=(7, 11), line=3,
             bar_end=14, bar_h=1, selected=1),
}


def bar(c, x0, x1, y_mid, height, colour, round_ends):
    top = math.floor(y_mid - height / 2 + 0.5)
    c.paint(rect(x0, top, x1, top + height, height / 2 if round_ends else 0), colour)


def tree_picture(s):
    """A card with a root item whose children hang on connecting lines, one of them selected."""
    g = TREE_LAYOUT[s]
    c = Canvas(s, s)
    card(c, g['m'], g['m'], s - g['m'], s - g['m'], g['r'])
    line = hexrgb('9AAABA')
    big = s >= 24
    gap = 2 if big else 1
    root_x, root_y, root_n = g['root']
    line_top = root_y + root_n
    if g['box']:
        x, y, n = g['box']
        b = rect(x, y, x + n, y + n, 1)
        c.paint(b, vgrad(y, y + n, WHITE, hexrgb('DCE4EC')))
        c.paint(border(b), hexrgb('6E8295'))
        arm = max(1, n // 2 - 2)
        c.paint(rect(g['line'] - arm, y + n // 2, g['line'] + arm + 1, y + n // 2 + 1), INK)
        line_top = y + n
    n = rect(root_x, root_y, root_x + root_n, root_y + root_n, root_n / 4 if big else 1)
    bevelled(c, n, TREE_NODE, root_y, root_y + root_n)
    bar(c, root_x + root_n + gap, g['bar_end'], root_y + root_n / 2, g['bar_h'] + (s >= 32), TEXT_BAR, big)
    size = g['child']
    last_mid = 0
    for i, top in enumerate(g['tops']):
        mid = top + size // 2
        if i == g['selected']:
            c.paint(rect(g['child_x'] - gap, top - gap + (0 if big else 1), s - g['m'] - gap,
                         top + size + gap - (0 if big else 1), 1 if big else 0), SELECTION)
        c.paint(rect(g['line'], mid, g['child_x'] - (1 if big else 0), mid + 1), line)
        n = rect(g['child_x'], top, g['child_x'] + size, top + size, size / 4 if big else 0)
        bevelled(c, n, TREE_NODE, top, top + size)
        bar(c, g['child_x'] + size + gap, g['bar_end'], top + size / 2, g['bar_h'],
            LINK if i == g['selected'] else TEXT_BAR, big)
        last_mid = mid
    c.paint(rect(g['line'], line_top, g['line'] + 1, last_mid + 1), line)
    return c


# Per size, in pixels: the bar's frame (left, top, right, bottom, corner); its folder headers as (top, bottom),
# the first one open; the open folder's item (left, top, size) and its label (left, right, top, height).
OUTBAR_LAYOUT = {
    48: dict(frame=(8, 2, 40, 46, 4), heads=((3, 11), (30, 38), (38, 46)), tile=(19, 14, 10), label=(16, 32, 26, 2)),
    32: dict(frame=(5, 1, 27, 31, 3), heads=((2, 8), (18, 24), (24, 30)), tile=(13, 9, 6), label=(11, 21, 16, 1)),
    24: dict(frame=(4, 1, 20, 23, 3), heads=((2, 7), (17, 22)), tile=(9, 8, 6), label=(8, 16, 15, 1)),
    16: dict(frame=(2, 0, 14, 16, 2), heads=((1, 5), (11, 15)), tile=(6, 6, 4), label=(0, 0, 0, 0)),
}


def outbar_picture(s):
    """A tall bar: the open folder's header on top with a large item below it, closed headers at the bottom."""
    g = OUTBAR_LAYOUT[s]
    c = Canvas(s, s)
    x0, y0, x1, y1, r = g['frame']
    frame = rect(x0, y0, x1, y1, r)
    c.paint(frame, hexrgb('EEF4FB'))
    inside = inset(frame, 1)
    for i, (top, bottom) in enumerate(g['heads']):
        colours = OUTBAR_OPEN if i == 0 else OUTBAR_HEAD
        head = intersect(rect(x0 + 1, top, x1 - 1, bottom), inside)
        c.paint(head, vgrad(top, bottom, colours[0], colours[1]))
        c.paint(rect(x0 + 1, bottom - 1, x1 - 1, bottom), colours[2])
        if s >= 24:
            c.paint(rect(x0 + 1, top, x1 - 1, top + 1, 0), (255, 255, 255, 70))
        # The caption, centred as the bar centres it.
        width = (x1 - x0) * 0.45
        mid = (x0 + x1) / 2
        bar(c, round(mid - width / 2), round(mid + width / 2), (top + bottom - 1) / 2, 2 if s >= 32 else 1,
            (255, 255, 255, 235), s >= 32)
    x, y, n = g['tile']
    tile = rect(x, y, x + n, y + n, max(1, n / 5))
    c.paint(tile, vgrad(y, y + n, WHITE, hexrgb('D5E4F6')))
    c.paint(border(tile), hexrgb('4F84C8'))
    if n >= 6:
        c.paint(circle(x + n / 2, y + n / 2, n * 0.22 if n < 10 else n * 0.3), hexrgb('F0A23A'))
    else:
        c.paint(rect(x + 1, y + 1, x + n - 1, y + n - 1), hexrgb('F0A23A'))
    lx0, lx1, ly, lh = g['label']
    if lh:
        c.paint(rect(lx0, ly, lx1, ly + lh, lh / 2 if lh > 1 else 0), TEXT_BAR)
    c.paint(border(frame), CARD_EDGE)
    return c


def chevron(c, cx, cy, half, up, width, colour):
    """A chevron of the given half width centred on (cx, cy), pointing up or down."""
    h = half / 2 if up else -half / 2
    c.paint(polyline([(cx - half, cy + h), (cx, cy - h), (cx + half, cy + h)], width), colour)


def caption_shape(x0, y0, x1, y1, r):
    """A rectangle with rounded top corners."""
    return union(rect(x0, y0, x1, y1, r), rect(x0, (y0 + y1) / 2, x1, y1))


def taskpanel_picture(s):
    """An expanded group (caption, two items with icons) over a collapsed one."""
    assert s == 16, 'the task panel is drawn at 16 pixels only'
    c = Canvas(s, s)
    bevelled(c, caption_shape(1, 1, 15, 6, 2), TASK_HEAD, 1, 6)
    c.paint(rect(3, 3, 9, 4), (255, 255, 255, 240))
    for x, y in ((12, 3), (11, 4), (13, 4)):  # the collapse chevron
        c.paint(rect(x, y, x + 1, y + 1), hexrgb('7A4408'))
    client = rect(1, 6, 15, 13, 1)
    c.paint(client, WHITE)
    c.paint(minus(border(client), rect(1, 5, 15, 7)), hexrgb('A9B8C7'))
    for top in (7, 10):
        c.paint(rect(3, top, 5, top + 2), LINK)
        c.paint(rect(6, top + 1, 13, top + 2), TEXT_BAR)
    bevelled(c, caption_shape(1, 13, 15, 16, 1.5), TASK_HEAD, 13, 16)
    c.paint(rect(3, 14, 8, 15), (255, 255, 255, 220))
    return c


# A drag cursor is an arrow, its tip on the hot spot, carrying the control's 16-pixel picture.
HOT_SPOT = (10, 12)
ARROW = (  # B black, W white
    'B',
    'BB',
    'BWB',
    'BWWB',
    'BWWWB',
    'BWWWWB',
    'BWWWWWB',
    'BWWWWWWB',
    'BWWWWWWWB',
    'BWWWWWBBBB',
    'BWWBWWB',
    'BWB BWWB',
    'BB  BWWB',
    'B    BWWB',
    '     BWWB',
    '      BB',
)


def drag_cursor(picture):
    c = Canvas(32, 32)
    c.paste(picture(16), 16, 16)
    for dy, line in enumerate(ARROW):
        for dx, ch in enumerate(line):
            if ch != ' ':
                c.set_pixel(HOT_SPOT[0] + dx, HOT_SPOT[1] + dy, (0, 0, 0) if ch == 'B' else WHITE)
    return c


def expander_strip(down):
    """Four 14 by 14 cells, normal, hot, pressed and disabled, of the tree's expander."""
    c = Canvas(56, 14)
    # Whole-pixel corners and 45-degree sides keep so small a triangle crisp.
    if down:
        corners = [(3, 5), (11, 5), (7, 9)]
    else:
        corners = [(5, 3), (5, 11), (9, 7)]
    for cell, colour in enumerate((hexrgb('4A6075'), None, hexrgb('1F3A56'), hexrgb('A9B3BD'))):
        dx = 14 * cell
        arrow = polygon([(x + dx, y) for x, y in corners])
        if colour:
            c.paint(arrow, colour)
        else:
            # Hot rows are dark in the default skin: a white arrow edged in ink reads on dark and light alike.
            c.paint(inset(arrow, -1), INK)
            c.paint(arrow, WHITE)
    return c


TASK_CAPTIONS = (  # per item state: fill top, fill bottom, edge
    ('EAF0F7', 'DCE5EF', 'C3D0DE'),  # normal
    ('F2F3F5', 'E9EBEE', 'D7DBE1'),  # disabled
    ('E6F0FB', 'D1E1F4', 'A7C2E3'),  # hot
    ('BDD1EB', 'CFDEF1', '7FA3D1'),  # pressed: darker, the light falls from below
    ('EAF0F7', 'DCE5EF', '4A7CC0'),  # focused
)
TASK_ITEMS = (  # per item state: fill (or None) and edge (or None) of the highlight
    (None, None),
    (None, None),
    ('EDF4FC', 'C7DAF1'),
    ('D6E5F8', 'A5C2E6'),
    ('F5F9FD', '6F9BD1'),
)


def taskpanel_captions():
    """Five 32 by 28 caption backgrounds with rounded top corners, one per item state."""
    c = Canvas(160, 28)
    for i, (top, bottom, edge) in enumerate(TASK_CAPTIONS):
        x = 32 * i
        shape = caption_shape(x, 0, x + 32, 28, 5)
        c.paint(shape, vgrad(0, 28, hexrgb(top), hexrgb(bottom)))
        c.paint(border(shape), hexrgb(edge))
        if i == 4:  # focus: a second, softer ring inside the accent
            c.paint(border(inset(shape, 1)), hexrgb('A9C4E6'))
        elif i != 3:
            c.paint(rect(x + 4, 1, x + 28, 2), (255, 255, 255, 150))
    return c


def taskpanel_client():
    """The group's client area: white, edged at the sides and the bottom, rounded below."""
    c = Canvas(32, 32)
    shape = union(rect(0, 0, 32, 32, 5), rect(0, 0, 32, 16))
    c.paint(shape, WHITE)
    c.paint(minus(border(shape), rect(1, -1, 31, 1)), hexrgb('C3D0DE'))
    return c


def taskpanel_items():
    """Five 32 by 24 item backgrounds, one per item state, inset so that the group's edge stays visible."""
    c = Canvas(160, 24)
    for i, (fill, edge) in enumerate(TASK_ITEMS):
        x = 32 * i
        shape = rect(x + 4, 1, x + 28, 23, 3)
        if fill:
            c.paint(shape, hexrgb(fill))
        if edge:
            c.paint(border(shape), hexrgb(edge))
    return c


def taskpanel_glyphs():
    """The expand icon of an expanded group (collapse: chevron up) and of a collapsed one (chevron down)."""
    c = Canvas(32, 16)
    for i, up in enumerate((True, False)):
        cx = 16 * i + 8
        c.paint(circle(cx, 8, 7), vgrad(1, 15, WHITE, hexrgb('E8EEF5')))
        c.paint(border(circle(cx, 8, 7)), hexrgb('9DB3CC'))
        chevron(c, cx, 8 + (-0.3 if up else 0.3), 3, up, 1.7, hexrgb('3A6AA6'))
    return c


def taskpanel_backgrounds():
    """The panel's background for the normal and the disabled state, 16 by 64 each, to be stretched."""
    c = Canvas(32, 64)
    c.paint(rect(0, 0, 16, 64), vgrad(0, 64, hexrgb('F6F8FB'), hexrgb('E8EDF3')))
    c.paint(rect(16, 0, 32, 64), vgrad(0, 64, hexrgb('F1F1F1'), hexrgb('E3E3E3')))
    return c


def gallery_strip(sign, colour):
    """Three 32-pixel frames side by side: normal, hot and selected."""
    c = Canvas(96, 32)
    for frame, (light, ring) in enumerate(((0.0, None), (0.25, None), (0.0, WHITE))):
        x = frame * 32
        tone = tuple(min(255, round(v + (255 - v) * light)) for v in colour[:3])
        shade = tuple(round(v * 0.72) for v in colour[:3])
        if ring:
            c.paint(border(circle(x + 16, 16, 15), 1.6), ring)
        c.paint(circle(x + 16, 16, 13.5), vgrad(3, 29, tone, shade))
        sign(c, x + 16, 16)
    return c


def envelope(c, cx, cy):
    c.paint(border(rect(cx - 7, cy - 5, cx + 7, cy + 5, 1.0), 1.4), WHITE)
    c.paint(polyline([(cx - 6.5, cy - 4), (cx, cy + 1), (cx + 6.5, cy - 4)], 1.4), WHITE)


def calendar(c, cx, cy):
    c.paint(border(rect(cx - 6.5, cy - 5.5, cx + 6.5, cy + 6.5, 1.0), 1.4), WHITE)
    c.paint(rect(cx - 6.5, cy - 5.5, cx + 6.5, cy - 2.5), WHITE)
    for dx in (-3, 0, 3):
        c.paint(rect(cx + dx - 0.9, cy + 0.5, cx + dx + 0.9, cy + 2.3), WHITE)


def person(c, cx, cy):
    c.paint(circle(cx, cy - 3, 3.2), WHITE)
    c.paint(rect(cx - 6, cy + 1.5, cx + 6, cy + 7, 3.0), WHITE)


def note(c, cx, cy):
    c.paint(border(rect(cx - 5.5, cy - 6.5, cx + 5.5, cy + 6.5, 1.0), 1.4), WHITE)
    for dy in (-3, 0, 3):
        c.paint(segment(cx - 3, cy + dy, cx + 3, cy + dy, 1.2), WHITE)


def tick(c, cx, cy):
    c.paint(polyline([(cx - 6, cy), (cx - 2, cy + 4.5), (cx + 6.5, cy - 5)], 2.4), WHITE)


def check_boxes():
    """Three 13-pixel check boxes side by side: unchecked, checked and partly checked."""
    c = Canvas(39, 13)
    for cell in range(3):
        x = cell * 13
        c.paint(rect(x + 0.5, 0.5, x + 12.5, 12.5, 2.0), vgrad(0, 13, WHITE, hexrgb('E4EBF2')))
        c.paint(border(rect(x + 0.5, 0.5, x + 12.5, 12.5, 2.0), 1.0), hexrgb('6F8196'))
        if cell == 1:
            c.paint(polyline([(x + 3.2, 6.6), (x + 5.6, 9.0), (x + 9.8, 3.8)], 1.8), LINK)
        elif cell == 2:
            c.paint(rect(x + 3.5, 3.5, x + 9.5, 9.5, 1.0), LINK)
    return c


def write_gallery(name, data):
    path = os.path.join(os.path.dirname(RESOURCES), '..', 'gallery', name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    print(f'gallery/{name}: {len(data)} bytes')


def main():
    for name, picture in (('tree', tree_picture), ('outbar', outbar_picture)):
        images = []
        for s in (48, 32, 24, 16):
            rows = picture(s).rgba()
            images += [(rows, 32), (rows, 8)]
        write(f'{name}.ico', icon_file(images))
    rows = taskpanel_picture(16).rgba()
    write('taskpanel.ico', icon_file([(rows, 32), (rows, 8), (rows, 4)]))
    for name, picture in (('tree', tree_picture), ('outbar', outbar_picture), ('taskpanel', taskpanel_picture)):
        write(f'{name}.cur', icon_file([(drag_cursor(picture).rgba(), 8)], HOT_SPOT))
    write('skins/tree/Mainpage_ListBar_ArrowRight.png', png(expander_strip(False).rgba()))
    write('skins/tree/Mainpage_ListBar_ArrowDown.png', png(expander_strip(True).rgba()))
    write('skins/taskpanel/TaskPanel_Back.png', png(taskpanel_backgrounds().rgba()))
    write('skins/taskpanel/TaskPanel_Caption.png', png(taskpanel_captions().rgba()))
    write('skins/taskpanel/TaskPanel_Client.png', png(taskpanel_client().rgba()))
    write('skins/taskpanel/TaskPanel_Item.png', png(taskpanel_items().rgba()))
    write('skins/taskpanel/TaskPanel_Glyphs.png', png(taskpanel_glyphs().rgba()))
    for name, sign, colour in (('mail', envelope, hexrgb('3B82D6')), ('calendar', calendar, hexrgb('D9534F')),
                               ('contacts', person, hexrgb('3AA76D')), ('notes', note, hexrgb('E0A526')),
                               ('tasks', tick, hexrgb('7E57C2'))):
        write_gallery(f'icons/{name}.png', png(gallery_strip(sign, colour).rgba()))
    write_gallery('skins/tree/TreeChecks.png', png(check_boxes().rgba()))


if __name__ == '__main__':
    main()
