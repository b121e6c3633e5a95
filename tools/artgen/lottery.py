"""Lottery tab pictures: the backdrop (a striped tent wall over a road the truck drives on, with
a spotlight where the box stops) and the plate behind the ride's stats. Sizes are in
reference-canvas pixels (1125 x 2436 portrait)."""
import math

from svgkit import Svg, darken, lighten

WALL = '#7a4fb8'
STRIPE = '#8d62c9'
ROAD = '#5b5470'


def backdrop(w=1125, h=2436):
    svg = Svg(w, h)
    # Tent wall: a violet gradient with broad vertical stripes fading downwards.
    sky = svg.linear(0, 0, 0, h, [(0, darken(WALL, 0.25)), (0.55, WALL), (1, lighten(WALL, 0.15))])
    svg.rect(0, 0, w, h, sky, 'none', 0)
    stripe = w / 9.0
    for k in range(0, 9, 2):
        svg.rect(k * stripe, 0, stripe, h * 0.62, STRIPE, 'none', 0, fo=0.35)
    # Scalloped valance along the top.
    for k in range(10):
        cx = (k + 0.5) * w / 10.0
        svg.ellipse(cx, 150, w / 20.0 + 4, 70, '#ffb02e' if k % 2 == 0 else '#ec4a43', darken('#ec4a43', 0.3), 5)
    svg.rect(0, 0, w, 150, '#ec4a43', 'none', 0)
    svg.rect(0, 140, w, 12, darken('#ec4a43', 0.3), 'none', 0)
    # Spotlight cone onto the box's place on the road.
    svg.poly([(w * 0.40, 150), (w * 0.60, 150), (w * 0.95, h * 0.40), (w * 0.05, h * 0.40)], '#fff6c8', 'none', 0, fo=0.16)
    # Road with a dashed centre line and kerbs.
    top, bottom = h * 0.385, h * 0.445
    svg.rect(0, top - 18, w, 18, '#d9d1e8', darken('#d9d1e8', 0.3), 4)
    svg.rect(0, top, w, bottom - top, ROAD, 'none', 0)
    svg.rect(0, bottom, w, 18, '#d9d1e8', darken('#d9d1e8', 0.3), 4)
    dash = 90
    for k in range(int(math.ceil(w / (2.0 * dash))) + 1):
        svg.rect(k * 2 * dash + 20, (top + bottom) / 2.0 - 6, dash, 12, '#ffe27a', 'none', 0, rx=6)
    # Floor below the road: warm boards.
    floor = svg.linear(0, bottom + 18, 0, h, [(0, '#c98a4b'), (1, darken('#c98a4b', 0.35))])
    svg.rect(0, bottom + 18, w, h - bottom - 18, floor, 'none', 0)
    for k in range(1, 14):
        y = bottom + 18 + k * 70
        svg.line((0, y), (w, y), darken('#c98a4b', 0.25), 4, so=0.6)
    return svg


def stats_plate(w=1000, h=470):
    svg = Svg(w, h)
    svg.rect(6, 16, w - 12, h - 22, '#000000', 'none', 0, rx=44, fo=0.22)
    svg.rect(6, 6, w - 12, h - 22, '#fff8ec', '#6a4a3a', 8, rx=44)
    svg.rect(26, 26, w - 52, h - 62, '#fdeccc', '#e8c896', 4, rx=30)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/UI/%s.svg' % (out, path)))
    save(backdrop(), 'Lottery_Background')
    save(stats_plate(), 'Lottery_StatsPlate')
