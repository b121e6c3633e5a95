"""Play-screen HUD pictures: the backing plates that keep the counters readable on any sky, the
top-menu button and its entry icons, the tab bar's selection arrow, the fever countdown plate
and its endless mark, and the frame of the sort offer. Sizes in reference-canvas pixels."""
import math

from svgkit import Svg, darken, lighten, outline_of, fmt
from ui import INK, draw_medal, draw_trophy, panel, round_button, shadowed_round_rect

# The plate behind the counters: dark enough that white (and the pale yellow of the best score)
# keeps a contrast above 7:1 whatever the park shows behind it.
PLATE = '#2b1f45'
PLATE_OPACITY = 0.86


def counter_plate(w, h):
    svg = Svg(w, h)
    r = min(h / 2 - 4, 44)
    svg.rect(4, 8, w - 8, h - 10, '#000000', 'none', 0, rx=r, fo=0.22)
    svg.rect(4, 4, w - 8, h - 10, PLATE, '#140c26', 5, rx=r, fo=PLATE_OPACITY)
    svg.rect(4 + r * 0.6, 10, w - 8 - r * 1.2, (h - 10) * 0.22, '#ffffff', 'none', 0, rx=(h - 10) * 0.11, fo=0.10)
    return svg


def draw_menu(svg, x, y, r):
    for k in (-1, 0, 1):
        svg.line((x - r * 0.7, y + k * r * 0.5), (x + r * 0.7, y + k * r * 0.5), '#ffffff', r * 0.24)


def draw_restart(svg, x, y, r):
    a0, a1 = math.radians(-60), math.radians(250)
    p0 = (x + r * 0.75 * math.cos(a0), y + r * 0.75 * math.sin(a0))
    p1 = (x + r * 0.75 * math.cos(a1), y + r * 0.75 * math.sin(a1))
    svg.path('M%s,%s A%s,%s 0 1 1 %s,%s' % (fmt(p0[0]), fmt(p0[1]), fmt(r * 0.75), fmt(r * 0.75), fmt(p1[0]), fmt(p1[1])),
             None, '#ffffff', r * 0.24)
    svg.poly([(p0[0] + r * 0.42, p0[1] - r * 0.05), (p0[0] - r * 0.2, p0[1] - r * 0.42), (p0[0] - r * 0.12, p0[1] + r * 0.3)],
             '#ffffff', 'none', 0)


def draw_heart(svg, x, y, r):
    svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s z' % (
        fmt(x), fmt(y + r * 0.8),
        fmt(x - r * 1.3), fmt(y - r * 0.1), fmt(x - r * 0.6), fmt(y - r * 1.1), fmt(x), fmt(y - r * 0.4),
        fmt(x + r * 0.6), fmt(y - r * 1.1), fmt(x + r * 1.3), fmt(y - r * 0.1), fmt(x), fmt(y + r * 0.8)),
        '#ffffff', 'none', 0)


def draw_grid(svg, x, y, r):
    for i in (-1, 1):
        for j in (-1, 1):
            svg.rect(x + i * r * 0.42 - r * 0.34, y + j * r * 0.42 - r * 0.34, r * 0.68, r * 0.68, '#ffffff', 'none', 0,
                     rx=r * 0.16)


def draw_infinite(svg, x, y, r):
    d = r * 0.5
    svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s z' % (
        fmt(x), fmt(y),
        fmt(x + d * 0.6), fmt(y - d * 1.2), fmt(x + d * 2), fmt(y - d * 1.2), fmt(x + d * 2), fmt(y),
        fmt(x + d * 2), fmt(y + d * 1.2), fmt(x + d * 0.6), fmt(y + d * 1.2), fmt(x), fmt(y),
        fmt(x - d * 0.6), fmt(y - d * 1.2), fmt(x - d * 2), fmt(y - d * 1.2), fmt(x - d * 2), fmt(y),
        fmt(x - d * 2), fmt(y + d * 1.2), fmt(x - d * 0.6), fmt(y + d * 1.2), fmt(x), fmt(y)),
        None, '#ffffff', r * 0.26)


def icon(draw, size, **kw):
    svg = Svg(size, size)
    draw(svg, size / 2, size / 2, size * 0.38, **kw)
    return svg


def tab_arrow():
    svg = Svg(80, 44)
    svg.poly([(6, 40), (40, 6), (74, 40)], '#ffb02e', outline_of('#ffb02e'), 5)
    return svg


def fever_plate(w=330, h=110):
    svg = Svg(w, h)
    col = '#ec4a43'
    r = (h - 10) / 2
    svg.rect(4, 8, w - 8, h - 10, darken(col, 0.35), outline_of(col), 5, rx=r)
    g = svg.linear(0, 4, 0, h - 10, [(0, '#ffb02e'), (1, col)])
    svg.rect(4, 4, w - 8, h - 12, g, outline_of(col), 5, rx=r)
    svg.rect(4 + r, 10, w - 8 - 2 * r, (h - 12) * 0.24, '#ffffff', 'none', 0, rx=(h - 12) * 0.12, fo=0.3)
    return svg


def offer_plate(w=400, h=250):
    svg = Svg(w, h)
    shadowed_round_rect(svg, 6, 6, w - 12, h - 12, 36, '#fff8ec', lip=10, stroke='#6a4a3a', sw=6)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/UI/%s.svg' % (out, path)))
    save(counter_plate(640, 196), 'Hud_Plate_Population')
    save(counter_plate(640, 116), 'Hud_Plate_Coin')
    save(counter_plate(520, 84), 'Hud_Plate_Energy')
    for st in ('normal', 'pressed'):
        save(round_button('#7a5fb0', draw_menu, st, 130), 'Button_Menu_%s' % st.capitalize())
    save(round_button('#2f8fe0', draw_medal, 'normal', 120), 'Button_Achievement')
    save(round_button('#2f8fe0', draw_trophy, 'normal', 120), 'Button_Leaderboard')
    save(icon(draw_restart, 110), 'Icon_Restart')
    save(icon(draw_heart, 110), 'Icon_Credit')
    save(icon(draw_grid, 110), 'Icon_MoreGames')
    save(icon(draw_infinite, 110), 'Icon_Infinite')
    save(tab_arrow(), 'Tab_Arrow')
    save(fever_plate(), 'Hud_Fever_Plate')
    save(offer_plate(), 'Hud_Offer_Plate')
    save(panel(560, 740, header=False), 'Hud_Menu_Plate')
