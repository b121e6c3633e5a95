"""Effect pictures: the turning rays of the result celebration (soft edge, so no rim shows while
they turn) and the small spark of the turn's energy."""
import math
import random

import props
from svgkit import Svg, lighten


def result_background(winter):
    """1024 x 1024 rays and glow that fade to nothing at the rim; turned by the result clip."""
    svg = Svg(1024, 1024)
    c0, c1 = ('#ffd84a', '#ffb02e') if not winter else ('#bfe6ff', '#8fc6f0')
    glow = svg.radial(512, 512, 512, [(0, lighten(c0, 0.6), 0.95), (0.35, c0, 0.75), (0.7, c1, 0.35), (1, c1, 0.0)])
    svg.circle(512, 512, 512, glow, 'none', 0)
    ray = svg.radial(512, 512, 512, [(0, '#ffffff', 0.75), (0.55, '#ffffff', 0.35), (1, '#ffffff', 0.0)])
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        svg.poly([(512, 512), (512 + 512 * math.cos(a0), 512 + 512 * math.sin(a0)),
                  (512 + 512 * math.cos(a1), 512 + 512 * math.sin(a1))], ray, 'none', 0)
    rnd = random.Random(21)
    cols = ['#ec4a43', '#2f8fe0', '#4fd6b8', '#ff6fae', '#9f7bff', '#ffffff']
    for _ in range(60):
        r, a = rnd.uniform(120, 330), rnd.uniform(0, 2 * math.pi)
        x, y = 512 + r * math.cos(a), 512 + r * math.sin(a)
        if winter:
            props.snowflake(svg, x, y, rnd.uniform(6, 11))
        else:
            b = rnd.uniform(0, math.pi)
            w, h = rnd.uniform(8, 13), rnd.uniform(4, 6)
            cb, sb = math.cos(b), math.sin(b)
            svg.poly([(x - w * cb - h * sb, y - w * sb + h * cb), (x + w * cb - h * sb, y + w * sb + h * cb),
                      (x + w * cb + h * sb, y + w * sb - h * cb), (x - w * cb + h * sb, y - w * sb - h * cb)],
                     rnd.choice(cols), 'none', 0)
    return svg


def energy_spark():
    """32 x 32 four-point spark in the energy colours."""
    svg = Svg(32, 32)
    g = svg.radial(16, 16, 16, [(0, '#ffffff', 1.0), (0.5, '#c8fff0', 0.8), (1, '#4fd6b8', 0.0)])
    svg.circle(16, 16, 16, g, 'none', 0)
    svg.star(16, 16, 13, '#fff7a8', points=4, inner=0.3, stroke='none', sw=0)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/%s' % (out, path)))
    for w in (0, 1):
        save(result_background(w), 'Board/ResultBackground_%d.svg' % w)
    save(energy_spark(), 'Fx/Fx_EnergySpark.svg')
