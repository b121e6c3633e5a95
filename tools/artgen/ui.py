"""UI kit pictures: panels, buttons, energy gauge, item buttons, tabs, badges, icons, stars,
rarity frames, the lottery truck and boxes, collection cards, bubbles, tutorial pointers,
loading frames and logos. Sizes are in reference-canvas pixels (1125 x 2436 portrait)."""
import math

import park
import props
import rides
from strokefont import draw_text, text_width
from svgkit import Svg, Iso, darken, lighten, mix, outline_of, fmt

# Rarity colours of the catalogue (FUN, EXITING, AMAZING), brightened a little for the frames.
RARITY = ['#536e1d', '#9f5036', '#92439f']
RARITY_LETTER = ['C', 'B', 'A']
INK = '#3a2a4a'


def rarity_colour(i, t=0.0):
    return lighten(RARITY[i], t)


def shadowed_round_rect(svg, x, y, w, h, r, col, lip=8, stroke=None, sw=5):
    """A rounded slab with a darker lip below and a light band on top (the common UI look)."""
    ol = stroke or outline_of(col)
    svg.rect(x, y + lip, w, h - lip, darken(col, 0.3), ol, sw, rx=r)
    g = svg.linear(0, y, 0, y + h - lip, [(0, lighten(col, 0.25)), (1, col)])
    svg.rect(x, y, w, h - lip, g, ol, sw, rx=r)
    svg.rect(x + r * 0.5, y + sw, w - r, (h - lip) * 0.28, '#ffffff', 'none', 0, rx=min(r, (h - lip) * 0.14), fo=0.28)


def embed(dst, src, x, y, scale=1.0):
    dst.defs.extend(src.defs)
    dst.body.append('<g transform="translate(%s,%s) scale(%s)">' % (fmt(x), fmt(y), fmt(scale)) + ''.join(src.body) + '</g>')


# --- panels and buttons ----------------------------------------------------------------------------

def panel(w, h, header=True):
    svg = Svg(w, h)
    svg.rect(6, 14, w - 12, h - 20, '#000000', 'none', 0, rx=48, fo=0.18)
    svg.rect(6, 6, w - 12, h - 20, '#fff8ec', '#6a4a3a', 8, rx=48)
    svg.rect(30, 30 + (110 if header else 0), w - 60, h - 80 - (110 if header else 0), '#fdeccc', '#e8c896', 4, rx=30)
    if header:
        svg.rect(6, 6, w - 12, 124, '#ffb02e', '#6a4a3a', 8, rx=48)
        svg.rect(14, 70, w - 28, 60, '#ffb02e', 'none', 0)
        svg.line((10, 130), (w - 10, 130), '#6a4a3a', 8)
        svg.rect(40, 22, w - 80, 30, '#ffffff', 'none', 0, rx=15, fo=0.3)
    return svg


def button(col, state, w=380, h=150):
    svg = Svg(w, h)
    if state == 'disabled':
        col = '#b5b0ba'
    pressed = state == 'pressed'
    lip = 4 if pressed else 14
    y = 10 if pressed else 0
    shadowed_round_rect(svg, 6, 6 + y, w - 12, h - 12 - y, 42, col if not pressed else darken(col, 0.1), lip=lip)
    return svg


def round_button(col, icon, state='normal', size=120):
    svg = Svg(size, size)
    c = '#b5b0ba' if state == 'disabled' else col
    s = size / 120.0
    svg.circle(60 * s, 66 * s, 52 * s, darken(c, 0.3), outline_of(c), 5 * s)
    g = svg.linear(0, 8 * s, 0, 110 * s, [(0, lighten(c, 0.3)), (1, c)])
    svg.circle(60 * s, 58 * s, 52 * s, g, outline_of(c), 5 * s)
    icon(svg, 60 * s, 58 * s, 30 * s)
    return svg


def icon_close(svg, x, y, r):
    svg.line((x - r * 0.6, y - r * 0.6), (x + r * 0.6, y + r * 0.6), INK, r * 0.5)
    svg.line((x + r * 0.6, y - r * 0.6), (x - r * 0.6, y + r * 0.6), INK, r * 0.5)
    svg.line((x - r * 0.6, y - r * 0.6), (x + r * 0.6, y + r * 0.6), '#ffffff', r * 0.3)
    svg.line((x + r * 0.6, y - r * 0.6), (x - r * 0.6, y + r * 0.6), '#ffffff', r * 0.3)


def icon_back(svg, x, y, r):
    pts = [(x + r * 0.6, y - r * 0.7), (x - r * 0.5, y), (x + r * 0.6, y + r * 0.7)]
    svg.polyline(pts, INK, r * 0.55)
    svg.polyline(pts, '#ffffff', r * 0.33)


# --- icons -----------------------------------------------------------------------------------------

def draw_undo(svg, x, y, r):
    d = 'M%s,%s A%s,%s 0 1 1 %s,%s' % (fmt(x - r * 0.7), fmt(y - r * 0.1), fmt(r * 0.75), fmt(r * 0.75), fmt(x - r * 0.1),
                                       fmt(y + r * 0.7))
    svg.path(d, None, INK, r * 0.42)
    svg.path(d, None, '#ffffff', r * 0.24)
    svg.poly([(x - r * 1.05, y - r * 0.35), (x - r * 0.35, y - r * 0.35), (x - r * 0.7, y + r * 0.25)], '#ffffff', INK,
             r * 0.1)


def draw_broom(svg, x, y, r):
    svg.line((x + r * 0.7, y - r * 0.9), (x - r * 0.1, y + r * 0.2), '#6a3f1a', r * 0.28)
    svg.line((x + r * 0.7, y - r * 0.9), (x - r * 0.1, y + r * 0.2), '#c0803a', r * 0.16)
    svg.path('M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z' % (
        fmt(x - r * 0.35), fmt(y), fmt(x + r * 0.15), fmt(y + r * 0.3), fmt(x - r * 0.1), fmt(y + r * 0.95),
        fmt(x - r * 0.6), fmt(y + r * 0.9), fmt(x - r * 0.9), fmt(y + r * 0.55)), '#ffd54a', '#8a6a1a', r * 0.08)
    props.sparkle(svg, x + r * 0.75, y + r * 0.35, r * 0.28, '#ffffff')


def draw_wand(svg, x, y, r):
    svg.line((x - r * 0.8, y + r * 0.8), (x + r * 0.2, y - r * 0.2), INK, r * 0.32)
    svg.line((x - r * 0.8, y + r * 0.8), (x + r * 0.2, y - r * 0.2), '#6b52e0', r * 0.2)
    svg.star(x + r * 0.35, y - r * 0.35, r * 0.6, '#ffe066', stroke='#b08a1a', sw=r * 0.08)
    props.sparkle(svg, x - r * 0.5, y - r * 0.7, r * 0.22, '#ffffff')


def draw_hammer(svg, x, y, r):
    svg.line((x - r * 0.8, y + r * 0.8), (x + r * 0.3, y - r * 0.3), '#6a3f1a', r * 0.3)
    svg.line((x - r * 0.8, y + r * 0.8), (x + r * 0.3, y - r * 0.3), '#c0803a', r * 0.18)
    svg.poly([(x - r * 0.1, y - r * 0.55), (x + r * 0.45, y - r * 1.0), (x + r * 0.95, y - r * 0.45), (x + r * 0.4, y)],
             '#9aa9bf', '#3a4a6a', r * 0.1)


def draw_energy(svg, x, y, r, col='#fff7a8'):
    k = r / 26.0
    pts = [(4, -26), (-14, 4), (-2, 4), (-6, 26), (14, -6), (2, -6), (8, -26)]
    svg.poly([(x + px * k, y + py * k) for px, py in pts], col, '#b08a1a', 2.4 * k)


def draw_coin(svg, x, y, r):
    svg.circle(x, y + r * 0.1, r, '#d99a1a', '#8a5a10', r * 0.1)
    g = svg.radial(x - r * 0.3, y - r * 0.4, r * 1.3, [(0, '#fff3a8'), (0.6, '#ffcf3a'), (1, '#e8a21a')])
    svg.circle(x, y - r * 0.05, r, g, '#8a5a10', r * 0.1)
    svg.star(x, y - r * 0.05, r * 0.48, '#fff1a0', stroke='#c98a1a', sw=r * 0.07)


def draw_people(svg, x, y, r):
    for dx, col, s in ((-0.45, '#ff6f9a', 0.8), (0.45, '#4fcf7a', 0.8), (0, '#3f8fe0', 1.0)):
        cx = x + dx * r
        svg.path('M%s,%s q0,-%s %s,-%s q%s,0 %s,%s z' % (
            fmt(cx - r * 0.5 * s), fmt(y + r * 0.85), fmt(r * 0.7 * s), fmt(r * 0.5 * s), fmt(r * 0.7 * s),
            fmt(r * 0.5 * s), fmt(r * 0.5 * s), fmt(r * 0.7 * s)), col, outline_of(col), r * 0.09)
        svg.circle(cx, y - r * 0.15 - (1 - s) * r * 0.1, r * 0.32 * s, '#ffd9b8', '#8a5a4a', r * 0.08)


def draw_lock(svg, x, y, r, col='#ffc83d'):
    svg.path('M%s,%s v-%s a%s,%s 0 0 1 %s,0 v%s' % (fmt(x - r * 0.45), fmt(y), fmt(r * 0.35), fmt(r * 0.45), fmt(r * 0.45),
                                                  fmt(r * 0.9), fmt(r * 0.35)), None, '#6a6a7a', r * 0.22)
    svg.rect(x - r * 0.7, y - r * 0.1, r * 1.4, r * 1.05, col, outline_of(col), r * 0.1, rx=r * 0.2)
    svg.circle(x, y + r * 0.35, r * 0.16, INK, 'none', 0)


def draw_gear(svg, x, y, r, col='#9aa9bf'):
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32.0)
        rr = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    svg.poly(pts, col, outline_of(col), r * 0.1)
    svg.circle(x, y, r * 0.35, '#ffffff', outline_of(col), r * 0.1)


def draw_flag_play(svg, x, y, r):
    svg.line((x - r * 0.5, y + r * 0.9), (x - r * 0.5, y - r * 0.9), INK, r * 0.2)
    svg.poly([(x - r * 0.5, y - r * 0.9), (x + r * 0.8, y - r * 0.45), (x - r * 0.5, y)], '#ec4a43', '#8a1f1f', r * 0.1)


def draw_ride_icon(svg, x, y, r):
    svg.circle(x, y - r * 0.1, r * 0.78, None, INK, r * 0.3)
    svg.circle(x, y - r * 0.1, r * 0.78, None, '#ec4a43', r * 0.16)
    for i in range(6):
        a = math.radians(i * 60)
        svg.line((x, y - r * 0.1), (x + r * 0.78 * math.cos(a), y - r * 0.1 + r * 0.78 * math.sin(a)), INK, r * 0.08)
        svg.circle(x + r * 0.78 * math.cos(a), y - r * 0.1 + r * 0.78 * math.sin(a), r * 0.16, '#ffc83d', INK, r * 0.06)
    svg.poly([(x - r * 0.6, y + r * 0.95), (x, y - r * 0.1), (x + r * 0.6, y + r * 0.95)], None, INK, r * 0.12)


def draw_box(svg, x, y, r, col='#c98a4a', ribbon='#ec4a43'):
    iso = Iso(svg, x, y + r * 0.75, r * 0.9)
    iso.box(-1, -1, 1, 1, 0, r * 1.0, col, top=lighten(col, 0.25), sw=r * 0.07)
    svg.poly([iso.p(-0.2, -1, r), iso.p(0.2, -1, r), iso.p(0.2, 1, r), iso.p(-0.2, 1, r)], ribbon, 'none', 0)
    svg.poly([iso.p(-0.2, 1, 0), iso.p(0.2, 1, 0), iso.p(0.2, 1, r), iso.p(-0.2, 1, r)], ribbon, 'none', 0)


def draw_star_icon(svg, x, y, r, lit=True):
    if lit:
        svg.star(x, y + r * 0.05, r, '#ffcf3a', stroke='#a8700e', sw=r * 0.13, inner=0.5)
        svg.star(x - r * 0.08, y - r * 0.02, r * 0.45, '#fff3a8', stroke='none', sw=0, inner=0.5)
    else:
        svg.star(x, y + r * 0.05, r, '#b8b3c4', stroke='#6a6478', sw=r * 0.13, inner=0.5)


def draw_globe(svg, x, y, r):
    svg.circle(x, y, r, '#5fc4ff', '#1f6a9a', r * 0.1)
    svg.ellipse(x, y, r * 0.45, r, None, '#1f6a9a', r * 0.08)
    svg.line((x - r, y), (x + r, y), '#1f6a9a', r * 0.08)
    svg.path('M%s,%s q%s,%s %s,0' % (fmt(x - r * 0.85), fmt(y - r * 0.5), fmt(r * 0.85), fmt(r * 0.3), fmt(r * 1.7)), None,
             '#1f6a9a', r * 0.08)
    svg.path('M%s,%s q%s,-%s %s,0' % (fmt(x - r * 0.85), fmt(y + r * 0.5), fmt(r * 0.85), fmt(r * 0.3), fmt(r * 1.7)), None,
             '#1f6a9a', r * 0.08)


def draw_note(svg, x, y, r, col='#ffffff'):
    svg.line((x - r * 0.3, y + r * 0.6), (x - r * 0.3, y - r * 0.8), INK, r * 0.3)
    svg.line((x + r * 0.6, y + r * 0.4), (x + r * 0.6, y - r * 1.0), INK, r * 0.3)
    svg.poly([(x - r * 0.45, y - r * 0.8), (x + r * 0.75, y - r * 1.0), (x + r * 0.75, y - r * 0.6), (x - r * 0.45, y - r * 0.4)],
             INK, INK, r * 0.1)
    svg.ellipse(x - r * 0.55, y + r * 0.65, r * 0.35, r * 0.27, col, INK, r * 0.12)
    svg.ellipse(x + r * 0.35, y + r * 0.45, r * 0.35, r * 0.27, col, INK, r * 0.12)


def draw_speaker(svg, x, y, r, col='#ffffff'):
    svg.poly([(x - r * 0.9, y - r * 0.35), (x - r * 0.45, y - r * 0.35), (x + r * 0.1, y - r * 0.85), (x + r * 0.1, y + r * 0.85),
              (x - r * 0.45, y + r * 0.35), (x - r * 0.9, y + r * 0.35)], col, INK, r * 0.12)
    for k in (0.45, 0.8):
        svg.path('M%s,%s a%s,%s 0 0 1 0,%s' % (fmt(x + r * 0.3), fmt(y - r * k), fmt(r * k), fmt(r * k), fmt(r * 2 * k)), None,
                 INK, r * 0.14)


def draw_off(svg, x, y, r):
    svg.line((x - r * 0.9, y - r * 0.9), (x + r * 0.9, y + r * 0.9), '#ffffff', r * 0.34)
    svg.line((x - r * 0.9, y - r * 0.9), (x + r * 0.9, y + r * 0.9), '#ec4a43', r * 0.2)


def draw_trophy(svg, x, y, r):
    svg.path('M%s,%s h%s v%s a%s,%s 0 0 1 -%s,0 z' % (fmt(x - r * 0.6), fmt(y - r * 0.8), fmt(r * 1.2), fmt(r * 0.5),
                                                    fmt(r * 0.6), fmt(r * 0.6), fmt(r * 1.2)), '#ffcf3a', '#a8700e', r * 0.1)
    svg.rect(x - r * 0.12, y + r * 0.2, r * 0.24, r * 0.4, '#ffcf3a', '#a8700e', r * 0.08)
    svg.rect(x - r * 0.5, y + r * 0.6, r * 1.0, r * 0.3, '#c98a4a', '#6a3f1a', r * 0.08, rx=r * 0.06)
    for sgn in (-1, 1):
        svg.path('M%s,%s a%s,%s 0 0 %d %s,%s' % (fmt(x + sgn * r * 0.6), fmt(y - r * 0.7), fmt(r * 0.3), fmt(r * 0.3),
                                                1 if sgn < 0 else 0, fmt(0), fmt(r * 0.55)), None, '#a8700e', r * 0.12)


def draw_medal(svg, x, y, r):
    svg.poly([(x - r * 0.5, y - r), (x - r * 0.1, y - r), (x + r * 0.2, y - r * 0.1), (x - r * 0.2, y - r * 0.1)], '#2f8fe0',
             '#1f5a9a', r * 0.08)
    svg.poly([(x + r * 0.5, y - r), (x + r * 0.1, y - r), (x - r * 0.2, y - r * 0.1), (x + r * 0.2, y - r * 0.1)], '#ec4a43',
             '#8a1f1f', r * 0.08)
    svg.circle(x, y + r * 0.3, r * 0.6, '#ffcf3a', '#a8700e', r * 0.1)
    svg.star(x, y + r * 0.3, r * 0.35, '#fff3a8', stroke='#c98a1a', sw=r * 0.05)


def draw_rocket(svg, x, y, r):
    svg.path('M%s,%s q%s,%s 0,%s q-%s,-%s 0,-%s z' % (fmt(x), fmt(y - r), fmt(r * 0.55), fmt(r * 0.6), fmt(r * 1.5),
                                                    fmt(r * 0.55), fmt(r * 0.9), fmt(r * 1.5)), '#ffffff', INK, r * 0.1)
    svg.circle(x, y - r * 0.25, r * 0.2, '#5fc4ff', INK, r * 0.07)
    svg.poly([(x - r * 0.35, y + r * 0.15), (x - r * 0.6, y + r * 0.6), (x - r * 0.3, y + r * 0.5)], '#ec4a43', INK, r * 0.07)
    svg.poly([(x + r * 0.35, y + r * 0.15), (x + r * 0.6, y + r * 0.6), (x + r * 0.3, y + r * 0.5)], '#ec4a43', INK, r * 0.07)
    svg.path('M%s,%s q%s,%s %s,0 q-%s,%s -%s,0 z' % (fmt(x - r * 0.22), fmt(y + r * 0.5), fmt(r * 0.22), fmt(r * 0.6),
                                                    fmt(r * 0.44), fmt(r * 0.22), fmt(r * 0.0), fmt(r * 0.44)), '#ffb02e',
             '#c0601a', r * 0.07)


def draw_video(svg, x, y, r):
    svg.rect(x - r * 0.9, y - r * 0.6, r * 1.8, r * 1.2, '#ec4a43', '#8a1f1f', r * 0.1, rx=r * 0.2)
    svg.poly([(x - r * 0.25, y - r * 0.35), (x + r * 0.4, y), (x - r * 0.25, y + r * 0.35)], '#ffffff', 'none', 0)


def draw_sort(svg, x, y, r):
    for i, (h, col) in enumerate(((0.5, '#4fd6b8'), (0.9, '#ffc83d'), (1.3, '#ec4a43'))):
        bx = x - r * 0.8 + i * r * 0.6
        svg.rect(bx, y + r * 0.7 - r * h, r * 0.45, r * h, col, outline_of(col), r * 0.08, rx=r * 0.08)


def draw_question(svg, x, y, r):
    draw_text(svg, '?', x, y, r * 1.4, '#ffffff', INK, 0.24, 0.45)


def draw_mail(svg, x, y, r):
    svg.rect(x - r * 0.9, y - r * 0.6, r * 1.8, r * 1.2, '#ffffff', INK, r * 0.1, rx=r * 0.12)
    svg.polyline([(x - r * 0.85, y - r * 0.5), (x, y + r * 0.1), (x + r * 0.85, y - r * 0.5)], INK, r * 0.1)


def draw_gift(svg, x, y, r):
    svg.rect(x - r * 0.8, y - r * 0.2, r * 1.6, r * 1.0, '#ec4a43', '#8a1f1f', r * 0.09, rx=r * 0.08)
    svg.rect(x - r * 0.9, y - r * 0.5, r * 1.8, r * 0.35, '#ff6a5a', '#8a1f1f', r * 0.09, rx=r * 0.08)
    svg.rect(x - r * 0.14, y - r * 0.5, r * 0.28, r * 1.3, '#ffd54a', '#a8700e', r * 0.06)
    svg.ellipse(x - r * 0.3, y - r * 0.68, r * 0.3, r * 0.18, '#ffd54a', '#a8700e', r * 0.07)
    svg.ellipse(x + r * 0.3, y - r * 0.68, r * 0.3, r * 0.18, '#ffd54a', '#a8700e', r * 0.07)


def draw_drink(svg, x, y, r):
    svg.rect(x - r * 0.45, y - r * 0.8, r * 0.9, r * 1.7, '#4fd6b8', '#137a64', r * 0.1, rx=r * 0.2)
    svg.rect(x - r * 0.35, y - r * 0.95, r * 0.7, r * 0.2, '#c8d4e0', '#6a7a8a', r * 0.07, rx=r * 0.06)
    draw_energy(svg, x, y + r * 0.05, r * 0.55)


def icon(draw, size=120, **kw):
    svg = Svg(size, size)
    draw(svg, size / 2, size / 2, size * 0.38, **kw)
    return svg


# --- energy gauge and items ------------------------------------------------------------------------

def gauge_frame():
    svg = Svg(760, 110)
    svg.rect(4, 10, 752, 92, '#3a2a4a', '#2a1a3a', 4, rx=46)
    svg.rect(4, 4, 752, 92, '#5a4a7a', '#2a1a3a', 6, rx=46)
    for i in range(10):
        svg.rect(96 + i * 64, 22, 56, 56, '#2e2244', '#241a36', 3, rx=12)
    return svg


def gauge_cell(full):
    svg = Svg(56, 56)
    if full:
        g = svg.linear(0, 0, 0, 56, [(0, '#c8fff0'), (0.45, '#4fd6b8'), (1, '#1fa88a')])
        svg.rect(2, 2, 52, 52, g, '#137a64', 3, rx=11)
        svg.rect(8, 6, 40, 12, '#ffffff', 'none', 0, rx=6, fo=0.45)
    else:
        svg.rect(2, 2, 52, 52, '#2e2244', '#241a36', 3, rx=11)
    return svg


def item_button(draw, state):
    svg = Svg(180, 200)
    col = '#ffb02e' if state == 'normal' else '#b5b0ba'
    shadowed_round_rect(svg, 8, 8, 164, 180, 40, col, lip=14)
    if state == 'disabled':
        g = Svg(180, 200)
        draw(g, 90, 84, 46)
        svg.body.extend(g.body)
        svg.defs.extend(g.defs)
        svg.rect(8, 8, 164, 166, '#ffffff', 'none', 0, rx=40, fo=0.45)
    else:
        draw(svg, 90, 84, 46)
    return svg


def recharge_button(state):
    svg = Svg(160, 160)
    col = '#4fd6b8' if state == 'normal' else '#b5b0ba'
    svg.circle(80, 86, 70, darken(col, 0.3), outline_of(col), 5)
    svg.circle(80, 78, 70, col, outline_of(col), 5)
    draw_drink(svg, 80, 78, 44)
    svg.circle(130, 40, 22, '#ec4a43', '#8a1f1f', 4)
    draw_text(svg, '+', 130, 40, 22, '#ffffff', None, 0.3)
    return svg


def skill_info_bar():
    """The item-mode info bar: a cream slab with a sparkle at each end; the item's hint text is
    drawn by the game."""
    svg = Svg(960, 220)
    svg.rect(6, 18, 948, 196, '#000000', 'none', 0, rx=60, fo=0.18)
    shadowed_round_rect(svg, 6, 6, 948, 204, 60, '#fff3d6', stroke='#6a4a3a', lip=14)
    for x in (54, 906):
        svg.star(x, 96, 24, '#ffc83d', points=4, inner=0.35, rot=0, stroke='#b07a1a', sw=3)
    return svg


def button_flash():
    """The flash of a pressed round button: a soft glow with four sparkles."""
    svg = Svg(240, 240)
    g = svg.radial(120, 120, 116, [(0, '#ffffff'), (0.45, '#fff7a8'), (1, '#fff7a8')])
    svg.circle(120, 120, 112, g, 'none', 0, fo=0.55)
    svg.circle(120, 120, 96, None, '#ffffff', 10, so=0.9)
    for a in range(4):
        ang = math.radians(45 + a * 90)
        svg.star(120 + 98 * math.cos(ang), 120 + 98 * math.sin(ang), 22, '#ffffff', points=4, inner=0.3, rot=0,
                 stroke='#ffe066', sw=3)
    return svg


# --- tabs, badges, labels --------------------------------------------------------------------------

def tab_bar():
    svg = Svg(1125, 220)
    svg.rect(-10, 16, 1145, 220, '#5a3f8a', '#3a2a5a', 8, rx=40)
    svg.rect(-10, 26, 1145, 40, '#ffffff', 'none', 0, fo=0.12)
    return svg


def tab(selected):
    svg = Svg(270, 200)
    if selected:
        shadowed_round_rect(svg, 8, 6, 254, 188, 40, '#ffb02e', lip=12)
    else:
        shadowed_round_rect(svg, 14, 30, 242, 160, 36, '#7a5fb0', lip=10)
    return svg


def tab_mark():
    svg = Svg(56, 56)
    svg.circle(28, 28, 24, '#ec4a43', '#8a1f1f', 4)
    svg.line((28, 14), (28, 32), '#ffffff', 6)
    svg.circle(28, 41, 3.5, '#ffffff', 'none', 0)
    return svg


def pill(text, col, w=150, h=64):
    svg = Svg(w, h)
    svg.rect(4, 8, w - 8, h - 10, darken(col, 0.3), outline_of(col), 4, rx=(h - 10) / 2)
    svg.rect(4, 4, w - 8, h - 12, col, outline_of(col), 4, rx=(h - 12) / 2)
    size = min(h * 0.42, (w - 40) / max(1, len(text)) * 1.05)
    draw_text(svg, text, w / 2, h / 2 - 2, size, '#ffffff', outline_of(col), 0.24, 0.5)
    return svg


def count_badge():
    svg = Svg(60, 60)
    svg.circle(30, 30, 26, '#ec4a43', '#8a1f1f', 4)
    svg.ellipse(24, 20, 10, 5, '#ffffff', 'none', 0, fo=0.35)
    return svg


def ribbon(col, w=300, h=80):
    svg = Svg(w, h)
    d = darken(col, 0.3)
    svg.poly([(4, 20), (40, 20), (40, h - 4), (22, h - 18), (4, h - 4)], d, outline_of(col), 3)
    svg.poly([(w - 4, 20), (w - 40, 20), (w - 40, h - 4), (w - 22, h - 18), (w - 4, h - 4)], d, outline_of(col), 3)
    svg.rect(22, 4, w - 44, h - 26, col, outline_of(col), 4, rx=10)
    svg.rect(34, 10, w - 68, 12, '#ffffff', 'none', 0, rx=6, fo=0.3)
    return svg


def rarity_badge(i):
    svg = Svg(80, 80)
    col = rarity_colour(i, 0.15)
    svg.poly([(40, 4), (72, 22), (72, 58), (40, 76), (8, 58), (8, 22)], col, outline_of(col), 5)
    svg.poly([(40, 12), (64, 26), (64, 54), (40, 68), (16, 54), (16, 26)], lighten(col, 0.2), 'none', 0)
    draw_text(svg, RARITY_LETTER[i], 40, 40, 30, '#ffffff', outline_of(col), 0.26, 0.5)
    return svg


def card_background(i):
    svg = Svg(300, 400)
    col = rarity_colour(i, 0.1)
    svg.rect(6, 12, 288, 382, darken(col, 0.35), outline_of(col), 6, rx=30)
    g = svg.linear(0, 6, 0, 390, [(0, lighten(col, 0.55)), (0.55, lighten(col, 0.25)), (1, col)])
    svg.rect(6, 6, 288, 382, g, outline_of(col), 6, rx=30)
    for k in range(6):
        a = math.radians(-90 + k * 30 - 75)
        svg.poly([(150, 150), (150 + 320 * math.cos(a), 150 + 320 * math.sin(a)),
                  (150 + 320 * math.cos(a + 0.18), 150 + 320 * math.sin(a + 0.18))], '#ffffff', 'none', 0, fo=0.12)
    svg.rect(18, 18, 264, 358, None, lighten(col, 0.6), 3, rx=22, so=0.8)
    if i == 2:
        for (x, y, r) in ((40, 44, 10), (262, 60, 8), (250, 250, 7), (46, 220, 6)):
            props.sparkle(svg, x, y, r, '#ffffff')
    return svg


def card_bottom(i):
    svg = Svg(300, 120)
    col = rarity_colour(i)
    svg.rect(6, 6, 288, 108, col, outline_of(col), 6, rx=26)
    svg.rect(6, 6, 288, 40, col, 'none', 0)
    svg.line((10, 8), (290, 8), outline_of(col), 5)
    return svg


def card_closed():
    svg = Svg(300, 400)
    shadowed_round_rect(svg, 6, 6, 288, 388, 30, '#8a80a8', lip=12)
    svg.rect(30, 30, 240, 330, None, '#b8b0d0', 4, rx=20)
    draw_text(svg, '?', 150, 190, 110, '#d8d2ea', '#6a6088', 0.24, 0.3)
    return svg


def card_locked():
    svg = Svg(120, 120)
    svg.circle(60, 64, 48, '#3a2a4a', 'none', 0, fo=0.55)
    draw_lock(svg, 60, 60, 38)
    return svg


def card_selected():
    svg = Svg(320, 420)
    svg.rect(8, 8, 304, 404, None, '#ffe066', 12, rx=36)
    svg.rect(8, 8, 304, 404, None, '#ffffff', 4, rx=36)
    return svg


def card_highlight():
    svg = Svg(480, 560)
    g = svg.radial(240, 280, 260, [(0, '#fff6b0', 0.9), (0.6, '#ffe066', 0.45), (1, '#ffe066', 0.0)])
    svg.ellipse(240, 280, 240, 280, g, 'none', 0)
    return svg


def skin_slot(state):
    svg = Svg(170, 170)
    col = {'normal': '#fff3dc', 'closed': '#b8b0c8', 'selected': '#fff3dc'}[state]
    shadowed_round_rect(svg, 6, 6, 158, 158, 30, col, lip=10, stroke='#8a6a4a' if state != 'closed' else '#6a6088')
    if state == 'closed':
        draw_lock(svg, 85, 78, 30, '#d8d2ea')
    return svg


def slot_marker():
    svg = Svg(190, 190)
    svg.rect(6, 6, 178, 178, None, '#ff6f3a', 10, rx=38)
    svg.poly([(80, 184), (95, 170), (110, 184)], '#ff6f3a', 'none', 0)
    return svg


def bar(kind):
    if kind == 'frame':
        svg = Svg(600, 44)
        svg.rect(3, 3, 594, 38, '#4a3a6a', '#2a1a3a', 4, rx=19)
        return svg
    svg = Svg(40, 30)
    col = '#6ad85a' if kind == 'fill' else '#ffcf3a'
    svg.rect(1, 1, 38, 28, col, outline_of(col), 2, rx=13)
    svg.rect(6, 4, 28, 8, '#ffffff', 'none', 0, rx=4, fo=0.4)
    return svg


def word_badge(text, col, w, h):
    svg = Svg(w, h)
    draw_text(svg, text, w / 2, h / 2, h * 0.6, col, outline_of(col), 0.26, 0.55, slant=0.12)
    return svg


# --- lottery ---------------------------------------------------------------------------------------

def truck():
    svg = Svg(640, 420)
    iso = Iso(svg, 330, 290, 200)
    svg.ellipse(330, 330, 310, 80, '#000000', 'none', 0, fo=0.15)
    # flatbed with a lift platform where the box sits
    iso.box(-1.4, -0.5, 0.6, 0.5, 30, 52, '#5a6a8a', top='#8a9ab8')
    iso.box(-1.3, -0.42, 0.5, 0.42, 52, 58, '#ffc83d', top='#ffe27a')
    # cab
    iso.box(0.62, -0.5, 1.25, 0.5, 30, 130, '#ec4a43', top='#ff7a6a')
    svg.poly([iso.p(0.8, 0.5, 84), iso.p(1.2, 0.5, 84), iso.p(1.2, 0.5, 120), iso.p(0.8, 0.5, 120)], '#9fe3ff', '#2a6a8a', 3)
    svg.poly([iso.p(1.25, -0.4, 80), iso.p(1.25, 0.4, 80), iso.p(1.25, 0.4, 122), iso.p(1.25, -0.4, 122)], '#7fd3f5',
             '#2a6a8a', 3)
    for (u, v) in ((-1.0, 0.5), (0.1, 0.5), (0.95, 0.5)):
        x, y = iso.p(u, v, 28)
        svg.ellipse(x, y, 26, 28, '#3a3a4a', '#1a1a2a', 4)
        svg.ellipse(x, y, 11, 12, '#c8d4e0', '#6a7a8a', 3)
    x, y = iso.p(1.25, 0.3, 40)
    svg.circle(x, y - 4, 8, '#fff6a8', '#b08a1a', 2)
    star = iso.p(0.93, 0.5, 56)
    svg.star(star[0], star[1], 16, '#ffc83d', stroke='#a8700e', sw=3)
    return svg


def lottery_box(special, opened=False):
    svg = Svg(260, 260)
    col, rib = ('#c98a4a', '#ec4a43') if not special else ('#7a4fd8', '#ffc83d')
    iso = Iso(svg, 130, 200, 90)
    iso.box(-1, -1, 1, 1, 0, 100, col, top=lighten(col, 0.25), sw=4)
    svg.poly([iso.p(-0.2, 1, 0), iso.p(0.2, 1, 0), iso.p(0.2, 1, 100), iso.p(-0.2, 1, 100)], rib, 'none', 0)
    svg.poly([iso.p(1, -0.2, 0), iso.p(1, 0.2, 0), iso.p(1, 0.2, 100), iso.p(1, -0.2, 100)], darken(rib, 0.2), 'none', 0)
    if special:
        for (u, z) in ((-0.6, 30), (0.6, 70), (-0.5, 78)):
            x, y = iso.p(u, 1, z)
            svg.star(x, y, 9, '#ffe066', stroke='#a8700e', sw=1.5)
    if opened:
        lid = Iso(svg, 150, 60, 96)
        lid.box(-1, -1, 1, 1, 0, 22, lighten(col, 0.1), top=lighten(col, 0.3), sw=4)
        for k in range(7):
            a = math.radians(-90 + (k - 3) * 22)
            svg.line((130, 150), (130 + 120 * math.cos(a), 150 + 120 * math.sin(a)), '#fff6b0', 6, so=0.8)
    else:
        iso.box(-1.08, -1.08, 1.08, 1.08, 100, 124, lighten(col, 0.1), top=lighten(col, 0.3), sw=4)
        svg.poly([iso.p(-0.2, -1.08, 124), iso.p(0.2, -1.08, 124), iso.p(0.2, 1.08, 124), iso.p(-0.2, 1.08, 124)], rib, 'none', 0)
        svg.poly([iso.p(-1.08, -0.2, 124), iso.p(1.08, -0.2, 124), iso.p(1.08, 0.2, 124), iso.p(-1.08, 0.2, 124)], rib, 'none', 0)
        x, y = iso.p(0, 0, 124)
        svg.ellipse(x - 26, y - 16, 26, 15, rib, outline_of(rib), 4)
        svg.ellipse(x + 26, y - 16, 26, 15, rib, outline_of(rib), 4)
        svg.circle(x, y - 8, 10, darken(rib, 0.1), outline_of(rib), 3)
    return svg


def burst_lines(i, variant):
    svg = Svg(640, 640)
    col = lighten(RARITY[i], 0.35)
    n = 16 if variant == 1 else 10
    for k in range(n):
        a0 = math.radians(k * 360.0 / n + (0 if variant == 1 else 9))
        a1 = a0 + math.radians(360.0 / n * (0.45 if variant == 1 else 0.3))
        svg.poly([(320, 320), (320 + 330 * math.cos(a0), 320 + 330 * math.sin(a0)),
                  (320 + 330 * math.cos(a1), 320 + 330 * math.sin(a1))], col, 'none', 0, fo=0.55 if variant == 1 else 0.8)
    g = svg.radial(320, 320, 320, [(0, '#ffffff', 0.9), (0.35, lighten(col, 0.3), 0.5), (1, col, 0.0)])
    svg.circle(320, 320, 320, g, 'none', 0)
    return svg


def burst_hexa(i):
    svg = Svg(640, 640)
    col = lighten(RARITY[i], 0.3)
    for r, w, o in ((290, 14, 0.9), (250, 6, 0.6)):
        pts = [(320 + r * math.cos(math.radians(60 * k + 30)), 320 + r * math.sin(math.radians(60 * k + 30))) for k in range(6)]
        svg.poly(pts, None, col, w, so=o)
    for k in range(6):
        a = math.radians(60 * k + 30)
        props.sparkle(svg, 320 + 290 * math.cos(a), 320 + 290 * math.sin(a), 22, '#ffffff')
    return svg


def cumulative_slot(full):
    svg = Svg(72, 72)
    svg.circle(36, 38, 30, '#4a3a6a', '#2a1a3a', 4)
    if full:
        draw_coin(svg, 36, 36, 26)
    return svg


# --- bubbles, tutorial, loading, logos -------------------------------------------------------------

def speech_bubble():
    svg = Svg(720, 320)
    svg.path('M60,10 H660 Q710,10 710,60 V220 Q710,270 660,270 H200 L130,314 L140,270 H60 Q10,270 10,220 V60 Q10,10 60,10 Z',
             '#ffffff', '#6a4a3a', 7)
    svg.rect(40, 30, 640, 24, '#fff3dc', 'none', 0, rx=12)
    return svg


def tutorial_arrow():
    svg = Svg(140, 180)
    pts = [(70, 172), (10, 100), (46, 100), (46, 8), (94, 8), (94, 100), (130, 100)]
    svg.poly([(x, y + 6) for x, y in pts], '#c0401a', 'none', 0)
    svg.poly(pts, '#ff7a3a', '#8a2a10', 6)
    svg.poly([(54, 16), (70, 16), (70, 96), (54, 96)], '#ffffff', 'none', 0, fo=0.35)
    return svg


def tutorial_hand():
    svg = Svg(160, 190)
    skin, ol = '#ffe0c4', '#8a5a4a'
    svg.path('M58,20 Q58,6 70,6 Q82,6 82,20 L82,78 L84,70 Q96,62 104,74 L106,84 Q118,78 124,92 L126,100 Q138,96 140,112 '
             'L140,140 Q140,178 100,184 L80,184 Q52,182 40,150 L22,112 Q16,98 28,94 Q38,92 46,104 L58,124 Z', skin, ol, 6)
    svg.path('M82,78 L82,100 M106,84 L106,104 M126,100 L126,112', None, ol, 4)
    svg.rect(60, 150, 70, 34, '#3f8fe0', '#1f5a9a', 5, rx=8)
    return svg


def tutorial_circle():
    svg = Svg(240, 240)
    svg.circle(120, 120, 100, None, '#ffe066', 14, so=0.9)
    svg.circle(120, 120, 100, None, '#ffffff', 4)
    return svg


def loading(frame):
    svg = Svg(200, 200)
    svg.circle(100, 100, 92, '#3a2a4a', 'none', 0, fo=0.6)
    for k in range(8):
        a = math.radians(k * 45 + frame * 22.5)
        op = 0.25 + 0.75 * ((k + frame * 4) % 8) / 7.0
        svg.circle(100 + 52 * math.cos(a), 100 + 52 * math.sin(a), 13, '#ffc83d', 'none', 0, fo=op)
    return svg


def black_alpha():
    svg = Svg(16, 16)
    svg.rect(0, 0, 16, 16, '#000000', 'none', 0, fo=0.6)
    return svg


def white_pixel():
    svg = Svg(16, 16)
    svg.rect(0, 0, 16, 16, '#ffffff', 'none', 0)
    return svg


def logo_game():
    svg = Svg(960, 480)
    wheel = rides.draw_ride(10, 0)
    embed(svg, wheel, 620, 60, 1.3)
    cols = ['#ec4a43', '#ffb02e', '#ffd83a', '#4fcf7a', '#2f8fe0', '#8a5fe0', '#ff6fae']
    word = 'QUILLBY'
    size = 104
    w = text_width(word, size)
    x0 = 350 - w / 2
    k = size / 6.0
    for i, ch in enumerate(word):
        cx = x0 + (i * 5.4 + 2) * k
        draw_text(svg, ch, cx, 220 + (10 if i % 2 else -6), size, cols[i % len(cols)], '#3a2a4a', 0.28, 0.55)
    svg.rect(170, 310, 360, 70, '#ffffff', '#3a2a4a', 6, rx=35)
    draw_text(svg, 'PARK', 350, 345, 44, '#ec4a43', None, 0.28)
    return svg


def logo_studio():
    svg = Svg(640, 320)
    svg.circle(160, 160, 120, '#ffb02e', '#6a4a3a', 8)
    for k in range(9):
        a = math.radians(200 + k * 17)
        svg.poly([(160 + 95 * math.cos(a), 160 + 95 * math.sin(a)), (160 + 150 * math.cos(a + 0.08), 160 + 150 * math.sin(a + 0.08)),
                  (160 + 95 * math.cos(a + 0.16), 160 + 95 * math.sin(a + 0.16))], '#6a4a3a', '#3a2a2a', 3)
    svg.ellipse(160, 180, 90, 70, '#ffe0c4', '#6a4a3a', 6)
    svg.circle(130, 165, 9, '#3a2a2a', 'none', 0)
    svg.circle(190, 165, 9, '#3a2a2a', 'none', 0)
    svg.ellipse(160, 195, 14, 10, '#3a2a2a', 'none', 0)
    svg.path('M140,215 q20,16 40,0', None, '#3a2a2a', 5)
    draw_text(svg, 'QUILLBY', 450, 130, 58, '#ec4a43', '#3a2a4a', 0.28, 0.5)
    draw_text(svg, 'GAMES', 450, 215, 52, '#2f8fe0', '#3a2a4a', 0.28, 0.5)
    return svg


def sign_in_button(index):
    """Sign-in button looks: 0 platform sign-in, 1 guest."""
    svg = button('#2f8fe0' if index == 0 else '#8a80a8', 'normal', 560, 150)
    if index == 0:
        draw_trophy(svg, 90, 70, 36)
    else:
        draw_people(svg, 90, 66, 40)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/UI/%s.svg' % (out, path)))
    save(panel(960, 1280), 'Panel_Frame')
    save(panel(920, 720), 'Popup_Frame')
    save(panel(880, 420, header=False), 'Popup_Small')
    save(ribbon('#ffb02e', 720, 130), 'Panel_Header')
    for name, col in (('Green', '#4fc35a'), ('Yellow', '#ffb02e'), ('Blue', '#2f8fe0'), ('Red', '#ec4a43')):
        for st in ('normal', 'pressed', 'disabled'):
            save(button(col, st), 'Button_%s_%s' % (name, st.capitalize()))
    for st in ('normal', 'pressed'):
        save(round_button('#ec4a43', icon_close, st), 'Button_Close_%s' % st.capitalize())
        save(round_button('#ffb02e', icon_back, st), 'Button_Back_%s' % st.capitalize())
    save(gauge_frame(), 'Gauge_Frame')
    save(gauge_cell(False), 'Gauge_Cell_Empty')
    save(gauge_cell(True), 'Gauge_Cell_Full')
    save(round_button('#4fd6b8', lambda s, x, y, r: draw_energy(s, x, y, r * 1.1), 'normal', 130), 'Gauge_Icon')
    for name, draw in (('Undo', draw_undo), ('Cleaner', draw_broom), ('MagicWand', draw_wand), ('Hammer', draw_hammer)):
        save(item_button(draw, 'normal'), 'Item_%s' % name)
        save(item_button(draw, 'disabled'), 'Item_%s_Disabled' % name)
    save(recharge_button('normal'), 'Button_Recharge')
    save(recharge_button('disabled'), 'Button_Recharge_Disabled')
    save(skill_info_bar(), 'SkillInfo_Bar')
    save(button_flash(), 'Fx_ButtonFlash')
    save(tab_bar(), 'TabBar_Background')
    save(tab(False), 'Tab_Normal')
    save(tab(True), 'Tab_Selected')
    save(icon(draw_ride_icon, 130), 'Tab_Icon_MyRide')
    save(icon(draw_flag_play, 130), 'Tab_Icon_Play')
    save(icon(draw_box, 130), 'Tab_Icon_Gatcha')
    save(icon(draw_gear, 130), 'Tab_Icon_Setting')
    save(tab_mark(), 'Tab_Mark')
    save(pill('NEW', '#ec4a43'), 'Badge_New')
    save(pill('FREE', '#4fc35a'), 'Badge_Free')
    save(count_badge(), 'Badge_Count')
    save(icon(draw_coin, 96), 'Icon_Coin')
    save(icon(draw_people, 96), 'Icon_Population')
    save(icon(lambda s, x, y, r: draw_energy(s, x, y, r), 96), 'Icon_Energy')
    save(icon(draw_lock, 96), 'Icon_Lock')
    for name, draw in (('Boost', draw_rocket), ('Video', draw_video), ('Sort', draw_sort), ('Gift', draw_gift),
                       ('Leaderboard', draw_trophy), ('Achievement', draw_medal), ('Language', draw_globe),
                       ('Help', draw_question), ('Mail', draw_mail), ('Music', draw_note), ('Sound', draw_speaker),
                       ('Off', draw_off), ('Drink', draw_drink)):
        save(icon(draw, 120), 'Icon_%s' % name)
    save(icon(lambda s, x, y, r: draw_star_icon(s, x, y, r, True), 48), 'Star_Lit')
    save(icon(lambda s, x, y, r: draw_star_icon(s, x, y, r, False), 48), 'Star_Unlit')
    for i in range(3):
        save(card_background(i), 'Card_Background_%d' % i)
        save(card_bottom(i), 'Card_BottomCover_%d' % i)
        save(ribbon(rarity_colour(i, 0.1)), 'Rarity_Label_%d' % i)
        save(rarity_badge(i), 'Rarity_Badge_%d' % i)
        save(burst_lines(i, 1), 'Burst_Line1_%d' % i)
        save(burst_lines(i, 2), 'Burst_Line2_%d' % i)
        save(burst_hexa(i), 'Burst_Hexa_%d' % i)
    save(card_closed(), 'Card_Closed')
    save(card_locked(), 'Card_Locked')
    save(card_selected(), 'Card_Selected')
    save(card_highlight(), 'Card_Highlight')
    for st in ('normal', 'closed'):
        save(skin_slot(st), 'SkinSlot_%s' % st.capitalize())
    save(slot_marker(), 'SkinSlot_Marker')
    save(bar('frame'), 'Bar_Frame')
    save(bar('fill'), 'Bar_Fill')
    save(bar('max'), 'Bar_Max')
    save(word_badge('MAX', '#ffb02e', 200, 70), 'Word_Max')
    save(word_badge('NEW', '#ec4a43', 200, 70), 'Word_New')
    save(word_badge('LEVEL UP', '#4fc35a', 420, 80), 'Word_LevelUp')
    save(truck(), 'Lottery_Truck')
    save(lottery_box(False), 'Box_Common')
    save(lottery_box(True), 'Box_Special')
    save(lottery_box(False, True), 'Box_Common_Open')
    save(lottery_box(True, True), 'Box_Special_Open')
    save(cumulative_slot(False), 'Cumulative_Slot_Empty')
    save(cumulative_slot(True), 'Cumulative_Slot_Full')
    save(speech_bubble(), 'SpeechBubble')
    save(tutorial_arrow(), 'Tutorial_Arrow')
    save(tutorial_hand(), 'Tutorial_Hand')
    save(tutorial_circle(), 'Tutorial_Circle')
    save(loading(0), 'Loading_0')
    save(loading(1), 'Loading_1')
    save(black_alpha(), 'Veil_Black')
    save(white_pixel(), 'Pixel_White')
    save(logo_game(), 'Logo_Game')
    save(logo_studio(), 'Logo_Studio')
    for k in range(2):
        save(sign_in_button(k), 'Button_SignIn_%d' % k)
    save(park.coin(96), 'Coin_Large')
