"""Small figures placed beside rides and in the park: theme props, flags and toppers."""
import math

from svgkit import darken, lighten, outline_of, fmt


def flag(svg, x, y, col, h=18, w=12, pole='#8a7a6a'):
    """A pennant on a pole standing on (x, y); returns the pole top."""
    svg.line((x, y), (x, y - h), outline_of(pole), 3.2)
    svg.line((x, y), (x, y - h), pole, 1.6)
    svg.poly([(x, y - h), (x + w, y - h + 3.5), (x, y - h + 7)], col, sw=1.4)
    svg.circle(x, y - h, 1.8, '#ffd54a', sw=1)
    return (x, y - h)


def dino(svg, x, y, s=1.0, body='#6cb33f', belly='#f2e3b3', spikes='#f08a24', facing=1):
    """A friendly long-necked dinosaur standing on (x, y)."""
    f = facing
    def P(px, py):
        return (x + px * s * f, y + py * s)
    ol = outline_of(body)
    # tail and body
    svg.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        *map(fmt, P(-4, -12)), *map(fmt, P(-16, -10)), *map(fmt, P(-22, -4)),
        *map(fmt, P(-10, -3)), *map(fmt, P(-4, -5))), body, ol, 1.6)
    for px in (-5, 4):
        svg.rect(x + (px - 2) * s * f - (4 * s if f < 0 else 0), y - 7 * s, 4 * s, 7 * s, darken(body, 0.1), ol, 1.4, rx=1.5 * s)
    svg.ellipse(*P(0, -11), 11 * s, 7.5 * s, body, ol, 1.6)
    svg.ellipse(*P(1, -8.5), 7 * s, 3.2 * s, belly, 'none', 0)
    # neck and head
    svg.path('M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
        *map(fmt, P(5, -15)), *map(fmt, P(9, -24)), *map(fmt, P(11, -30)),
        *map(fmt, P(16, -29)), *map(fmt, P(14, -21)), *map(fmt, P(10, -9))), body, ol, 1.6)
    svg.ellipse(*P(15, -31), 5.5 * s, 3.8 * s, body, ol, 1.6)
    svg.circle(*P(16.5, -32), 1.1 * s, '#2a1a10', 'none', 0)
    for i, (px, py) in enumerate([(-7, -17.5), (-2, -18.5), (3, -18)]):
        svg.poly([P(px - 2.5, py + 2), P(px, py - 3), P(px + 2.5, py + 2)], spikes, outline_of(spikes), 1.2)


def fern(svg, x, y, s=1.0, col='#3f9a3a'):
    for ang in (-60, -30, 0, 30, 60):
        a = math.radians(ang - 90)
        ex, ey = x + math.cos(a) * 14 * s, y + math.sin(a) * 14 * s
        mx, my = x + math.cos(a) * 7 * s - math.sin(a) * 3 * s, y + math.sin(a) * 7 * s + math.cos(a) * 3 * s
        svg.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
            fmt(x), fmt(y), fmt(mx), fmt(my), fmt(ex), fmt(ey),
            fmt(x + math.cos(a) * 7 * s + math.sin(a) * 3 * s), fmt(y + math.sin(a) * 7 * s - math.cos(a) * 3 * s),
            fmt(x), fmt(y)), lighten(col, 0.1 if ang % 60 else 0), outline_of(col), 1.2)


def pine(svg, x, y, s=1.0, col='#2f8a55', snow=True):
    svg.rect(x - 2 * s, y - 6 * s, 4 * s, 6 * s, '#8a5a32', sw=1.2)
    for i, (w, top, bot) in enumerate([(12, -20, -5), (10, -28, -14), (7, -35, -22)]):
        svg.poly([(x - w * s, y + bot * s), (x, y + top * s), (x + w * s, y + bot * s)], col if i != 1 else lighten(col, 0.08), sw=1.4)
        if snow:
            svg.path('M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
                fmt(x - w * s * 0.55), fmt(y + (top + (bot - top) * 0.55) * s), fmt(x), fmt(y + top * s),
                fmt(x + w * s * 0.55), fmt(y + (top + (bot - top) * 0.55) * s),
                fmt(x + w * s * 0.25), fmt(y + (top + (bot - top) * 0.75) * s), fmt(x), fmt(y + (top + (bot - top) * 0.55) * s),
                fmt(x - w * s * 0.25), fmt(y + (top + (bot - top) * 0.75) * s), fmt(x - w * s * 0.55),
                fmt(y + (top + (bot - top) * 0.55) * s)), '#ffffff', '#9fc3de', 1.0)


def snowman(svg, x, y, s=1.0, scarf='#d93b3b'):
    svg.circle(x, y - 7 * s, 7 * s, '#ffffff', '#8fb3d0', 1.4)
    svg.circle(x, y - 17 * s, 5 * s, '#ffffff', '#8fb3d0', 1.4)
    svg.rect(x - 5 * s, y - 13.5 * s, 10 * s, 2.6 * s, scarf, sw=1, rx=1)
    svg.poly([(x, y - 17 * s), (x + 5 * s, y - 16 * s), (x, y - 15.5 * s)], '#f08a24', 'none', 0)
    svg.circle(x - 1.8 * s, y - 18.5 * s, 0.9 * s, '#2a2a3a', 'none', 0)
    svg.circle(x + 1.8 * s, y - 18.5 * s, 0.9 * s, '#2a2a3a', 'none', 0)
    svg.rect(x - 4 * s, y - 24 * s, 8 * s, 3 * s, '#3a3550', sw=1, rx=1)
    svg.rect(x - 2.8 * s, y - 29 * s, 5.6 * s, 5.5 * s, '#3a3550', sw=1, rx=1)


def toadstool(svg, x, y, s=1.0, cap='#ff5c8a'):
    svg.path('M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z' % (
        fmt(x - 3.5 * s), fmt(y), fmt(x - 2.5 * s), fmt(y - 10 * s), fmt(x), fmt(y - 12 * s), fmt(x + 2.5 * s),
        fmt(y - 10 * s), fmt(x + 3.5 * s), fmt(y)), '#fff4e6', '#b59a8a', 1.3)
    svg.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(x - 11 * s), fmt(y - 9 * s), fmt(x), fmt(y - 27 * s), fmt(x + 11 * s),
                                        fmt(y - 9 * s)), cap, outline_of(cap), 1.5)
    for dx, dy, r in ((-5, -13, 2.2), (2, -17, 2.6), (6.5, -12, 1.8), (-1, -11.5, 1.4)):
        svg.circle(x + dx * s, y + dy * s, r * s, '#ffffff', 'none', 0)


def flowers(svg, x, y, s=1.0, cols=('#ff6fae', '#ffd54a', '#ffffff')):
    svg.ellipse(x, y - 3 * s, 10 * s, 5 * s, '#5fb85a', sw=1.2)
    for i, (dx, dy) in enumerate(((-5, -6), (1, -9), (6, -5), (-1, -3))):
        c = cols[i % len(cols)]
        for k in range(5):
            a = math.radians(k * 72)
            svg.circle(x + dx * s + math.cos(a) * 2 * s, y + dy * s + math.sin(a) * 2 * s, 1.6 * s, c, 'none', 0)
        svg.circle(x + dx * s, y + dy * s, 1.2 * s, '#ffb02e', 'none', 0)


def sparkle(svg, x, y, r, col='#fff6b0'):
    svg.star(x, y, r, col, points=4, inner=0.3, rot=-90, stroke=darken(col, 0.35), sw=1)


def snowflake(svg, x, y, r, col='#ffffff', stroke='#7fb4de'):
    for k in range(3):
        a = math.radians(90 + k * 60)
        p0 = (x - math.cos(a) * r, y - math.sin(a) * r)
        p1 = (x + math.cos(a) * r, y + math.sin(a) * r)
        svg.line(p0, p1, stroke, r * 0.42)
    for k in range(3):
        a = math.radians(90 + k * 60)
        svg.line((x - math.cos(a) * r, y - math.sin(a) * r), (x + math.cos(a) * r, y + math.sin(a) * r), col, r * 0.2)
    svg.circle(x, y, r * 0.22, col, stroke, 1)


def crown(svg, x, y, s=1.0, col='#ffcc33', gem='#e8304f'):
    svg.poly([(x - 9 * s, y), (x - 10 * s, y - 10 * s), (x - 5 * s, y - 5 * s), (x, y - 13 * s), (x + 5 * s, y - 5 * s),
              (x + 10 * s, y - 10 * s), (x + 9 * s, y)], col, sw=1.5)
    svg.circle(x, y - 4 * s, 2 * s, gem, sw=1)
    for dx in (-10, 0, 10):
        svg.circle(x + dx * s, y - (13 if dx == 0 else 10) * s, 1.7 * s, lighten(col, 0.4), sw=1)


def heart(svg, x, y, r, col='#ff5c8a'):
    svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        fmt(x), fmt(y + r), fmt(x - r * 1.6), fmt(y - r * 0.2), fmt(x - r * 0.6), fmt(y - r * 1.4), fmt(x), fmt(y - r * 0.45),
        fmt(x + r * 0.6), fmt(y - r * 1.4), fmt(x + r * 1.6), fmt(y - r * 0.2), fmt(x), fmt(y + r)), col, sw=1.3)


def bone(svg, x, y, s=1.0, col='#f6ead0'):
    svg.line((x - 6 * s, y), (x + 6 * s, y), outline_of(col), 5 * s)
    for dx in (-6, 6):
        for dy in (-2, 2):
            svg.circle(x + dx * s, y + dy * s, 2.6 * s, col, outline_of(col), 1.1)
    svg.line((x - 6 * s, y), (x + 6 * s, y), col, 3 * s)


def moon(svg, x, y, r, col='#ffe066'):
    svg.path('M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 1 %s,%s Z' % (
        fmt(x + r * 0.3), fmt(y - r), fmt(r), fmt(r), fmt(x + r * 0.3), fmt(y + r), fmt(r * 0.75), fmt(r * 0.8),
        fmt(x + r * 0.3), fmt(y - r)), col, sw=1.4)
