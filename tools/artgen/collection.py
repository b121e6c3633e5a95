"""Start-item icons of the start screen: a tier-1 ride struck out (no tier-1 rides), the best ride
under a gold star (start with your best ride) and a doubled energy bolt (energy boost). 160 x 160
reference-canvas pixels, in the UI kit's look."""
import rides
from strokefont import draw_text
from svgkit import Svg
from ui import INK, draw_energy, embed

SIZE = 160


def no_level_1():
    svg = Svg(SIZE, SIZE)
    embed(svg, rides.draw_ride(1, 0), 8, 4, 144 / 256.0)
    # The "none" sign over the ride: a red ring with its bar.
    svg.circle(80, 84, 58, 'none', '#7a1a1a', 18)
    svg.circle(80, 84, 58, 'none', '#ec4a43', 11)
    svg.line((40, 124), (120, 44), '#7a1a1a', 18)
    svg.line((40, 124), (120, 44), '#ec4a43', 11)
    return svg


def build_top_level():
    svg = Svg(SIZE, SIZE)
    embed(svg, rides.draw_ride(12, 0), 14, 26, 132 / 256.0)
    svg.star(80, 30, 28, '#ffd23a', stroke='#a8700a', sw=4)
    svg.star(80, 30, 12, '#fff6c0', stroke='none', sw=0)
    return svg


def fever_skill_gauge():
    svg = Svg(SIZE, SIZE)
    svg.circle(70, 82, 56, '#5a4a7a', '#2a1a3a', 6)
    draw_energy(svg, 70, 82, 40)
    draw_text(svg, 'x2', 116, 122, 30, '#ffd23a', INK, 0.3, 0.5)
    return svg


def generate(out, written):
    for name, make in (('StartItem_NoLevel1', no_level_1), ('StartItem_BuildTopLevel', build_top_level),
                       ('StartItem_FeverGauge', fever_skill_gauge)):
        written.append(make().save('%s/UI/%s.svg' % (out, name)))
