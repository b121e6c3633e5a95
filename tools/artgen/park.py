"""Park pictures: board and ground tiles, sky, mountains, walls, flowers, snow, the result
background, visitors with their balloons, Santa and his gift, and the board effects."""
import math
import random

import props
from svgkit import Svg, Iso, darken, lighten, mix, outline_of, fmt, ISO_RATIO

GRASS = '#8fd16a'
SNOW = '#f3f8ff'


# --- board -----------------------------------------------------------------------------------------

def tile(winter):
    """Board tile: the top diamond (255 x 154) centred in a 256 x 200 picture, with its sides below."""
    svg = Svg(256, 200)
    iso = Iso(svg, 128, 100, 127.5)
    top, side = ('#f6fbff', '#a9cbe8') if winter else ('#f7e9c8', '#d2a86e')
    iso.box(-1, -1, 1, 1, -18, 0, side, top=top, right=darken(side, 0.15), sw=2)
    inner = '#ffffff' if winter else '#fff5dc'
    iso.diamond(-0.86, -0.86, 0.86, 0.86, 0, inner, stroke=darken(top, 0.08), sw=1.5)
    for t in (-0.43, 0.0, 0.43):
        svg.line(iso.p(t, -0.86), iso.p(t, 0.86), darken(inner, 0.07), 1.2)
        svg.line(iso.p(-0.86, t), iso.p(0.86, t), darken(inner, 0.07), 1.2)
    if winter:
        for (u, v) in ((-0.9, 0.3), (0.4, 0.9), (0.9, -0.2)):
            x, y = iso.p(u, v, 0)
            svg.ellipse(x, y + 2, 9, 4, '#ffffff', '#c4dcf0', 1)
    else:
        for (u, v) in ((-0.95, 0.5), (0.6, 0.95), (0.95, -0.5)):
            x, y = iso.p(u, v, 0)
            svg.ellipse(x, y + 3, 8, 3.5, GRASS, darken(GRASS, 0.3), 1)
    return svg


def ground(winter):
    """Ground tile 248 x 150 (the diamond is 246 x 147); tiles overlap into a seamless lawn."""
    svg = Svg(248, 150)
    iso = Iso(svg, 124, 75, 123)
    col = '#d6e7f8' if winter else GRASS
    iso.diamond(-1.0, -1.0, 1.0, 1.0, 0, col, stroke=col, sw=2)
    iso.diamond(-0.96, -0.96, 0.96, 0.96, 0, None, stroke=darken(col, 0.06), sw=1.2)
    rnd = random.Random(7 if winter else 3)
    for _ in range(9):
        u, v = rnd.uniform(-0.75, 0.75), rnd.uniform(-0.75, 0.75)
        x, y = iso.p(u, v)
        if winter:
            svg.ellipse(x, y, rnd.uniform(5, 10), rnd.uniform(2, 3.5), '#ffffff', 'none', 0)
        else:
            svg.polyline([(x - 4, y), (x - 2, y - 5), (x, y), (x + 2, y - 6), (x + 4, y)], darken(GRASS, 0.2), 1.6)
    return svg


def sky(winter):
    """The top of the view (1125 x 760): only what shows above the walls and mountains is drawn."""
    svg = Svg(1125, 760)
    if winter:
        g = svg.linear(0, 0, 0, 760, [(0, '#8fa9d8'), (0.7, '#c9d8f0'), (1, '#dfe8f7')])
    else:
        g = svg.linear(0, 0, 0, 760, [(0, '#5fb6f2'), (0.7, '#a8dcfa'), (1, '#c9ecfd')])
    svg.rect(0, 0, 1125, 760, g, 'none', 0)
    rnd = random.Random(11)
    for i in range(3):
        x, y, s = rnd.uniform(80, 900), 90 + i * 150 + rnd.uniform(-30, 30), rnd.uniform(0.8, 1.3)
        for dx, dy, r in ((0, 0, 60), (60, -25, 70), (125, 0, 55), (62, 18, 60)):
            svg.circle(x + dx * s, y + dy * s, r * s, '#ffffff', 'none', 0, fo=0.85 if not winter else 0.7)
    if winter:
        for _ in range(24):
            svg.circle(rnd.uniform(0, 1125), rnd.uniform(0, 760), rnd.uniform(3, 8), '#ffffff', 'none', 0, fo=0.7)
    return svg


def mountain(winter):
    svg = Svg(1600, 420)
    rnd = random.Random(5)
    layers = [('#8aa6d6', '#ffffff', -60, 150), ('#7fbf8a', '#e9f6ff', 60, 170), ('#5faa6b', '#ffffff', 140, 230)]
    if winter:
        layers = [('#b9cde6', '#ffffff', 0.0, 120), ('#a2bad8', '#ffffff', 60, 170), ('#8fa8cc', '#ffffff', 140, 230)]
    for li, (col, cap, off, amp) in enumerate(layers):
        pts = [(0, 420)]
        x = -40
        peaks = []
        while x < 1660:
            w = rnd.uniform(160, 280)
            h = 420 - off - amp - rnd.uniform(0, amp * 0.6) + li * 40
            peaks.append((x + w / 2, h, w))
            pts.append((x + w / 2, h))
            pts.append((x + w, 420 - off * 0.5 - li * 25 - 40))
            x += w * 0.8
        pts.append((1600, 420))
        svg.poly(pts, col, darken(col, 0.25), 3)
        for (px, py, w) in peaks:
            if li == 0 or winter:
                d = 36 if winter else 26
                svg.poly([(px - d * 1.3, py + d), (px, py), (px + d * 1.3, py + d), (px + d * 0.5, py + d * 0.7),
                          (px, py + d * 1.1), (px - d * 0.5, py + d * 0.7)], cap, darken(cap, 0.2), 2)
    if not winter:
        for _ in range(26):
            x, y = rnd.uniform(20, 1580), rnd.uniform(330, 400)
            svg.poly([(x - 14, y + 20), (x, y - 18), (x + 14, y + 20)], '#3f8f55', '#2a6a3c', 2)
    else:
        for _ in range(26):
            props.pine(svg, rnd.uniform(20, 1580), rnd.uniform(360, 420), 1.6)
    return svg


def wall(kind, winter):
    """Park wall pieces: 'm' the tower at the back corner, 'l' a segment of the upper-left edge (rising
    to the right), 'r' a segment of the upper-right edge (falling to the right)."""
    brick, cap = ('#e58a5c', '#f6d7a8') if not winter else ('#c9775a', '#ffffff')
    hedge = '#4fa85a' if not winter else '#3f8a6a'
    if kind == 'm':
        svg = Svg(300, 360)
        iso = Iso(svg, 150, 320, 70)
        iso.box(-1, -1, 1, 1, 0, 170, brick, top=cap)
        for z in range(20, 170, 24):
            svg.line(iso.p(-1, 1, z), iso.p(1, 1, z), darken(brick, 0.15), 1.4)
            svg.line(iso.p(1, 1, z), iso.p(1, -1, z), darken(brick, 0.3), 1.4)
        iso.striped_cone(0, 0, 1.3, 170, 110, ['#ec4a43', '#fff7ea'] if not winter else ['#2f6fb8', '#ffffff'], n=8,
                         scallop=5)
        if winter:
            iso.cone(0, 0, 0.7, 222, 58, '#ffffff')
        x, y = iso.p(0, 0, 280)
        props.flag(svg, x, y, '#ffc83d', h=30, w=20)
        x, y = iso.p(0, 1, 70)
        svg.path('M%s,%s v-40 a18,18 0 0 1 36,0 v40 z' % (fmt(x - 38), fmt(y + 30)), '#6a4a3a', sw=2.5)
        return svg
    svg = Svg(280, 260)
    # a segment running along one diagonal; 'l' rises to the upper right, 'r' to the upper left
    iso = Iso(svg, 140, 150, 120)
    if kind == 'r':
        u0, v0, u1, v1 = -1, 0.8, 1, 1.0
    else:
        u0, v0, u1, v1 = 0.8, -1, 1.0, 1
    iso.box(u0, v0, u1, v1, 0, 56, brick, top=cap)
    for z in (14, 28, 42):
        if kind == 'r':
            svg.line(iso.p(u0, v1, z), iso.p(u1, v1, z), darken(brick, 0.15), 1.4)
        else:
            svg.line(iso.p(u1, v0, z), iso.p(u1, v1, z), darken(brick, 0.3), 1.4)
    for t in (-1, 0, 1):
        pu, pv = (t, 0.9) if kind == 'r' else (0.9, t)
        iso.box(pu - 0.12, pv - 0.12, pu + 0.12, pv + 0.12, 0, 74, lighten(brick, 0.1), top=cap)
        x, y = iso.p(pu, pv, 74)
        svg.circle(x, y - 7, 7, '#ffc83d' if not winter else '#ffffff', sw=2)
    # hedge behind the wall top
    for t in [i / 5.0 for i in range(-4, 5)]:
        pu, pv = (t, 0.75) if kind == 'r' else (0.75, t)
        x, y = iso.p(pu, pv, 62)
        svg.circle(x, y, 13, hedge, sw=1.8)
        if winter:
            svg.ellipse(x, y - 6, 10, 5, '#ffffff', '#c4dcf0', 1)
    return svg


def flower_patch(variant):
    svg = Svg(96, 64)
    rnd = random.Random(variant + 40)
    svg.ellipse(48, 44, 40, 16, '#6cc158', darken('#6cc158', 0.3), 2)
    cols = [('#ff6fae', '#ffd54a', '#ffffff'), ('#ffd54a', '#ff8a3d', '#ffffff'), ('#9f7bff', '#ff6fae', '#ffd54a')][variant % 3]
    for i in range(7):
        x, y = rnd.uniform(18, 78), rnd.uniform(28, 46)
        c = cols[i % 3]
        svg.line((x, y + 8), (x, y), '#3f8f3a', 2)
        for k in range(5):
            a = math.radians(k * 72 + variant * 20)
            svg.circle(x + math.cos(a) * 4, y + math.sin(a) * 4, 3.2, c, darken(c, 0.3), 1)
        svg.circle(x, y, 2.4, '#ffb02e', 'none', 0)
    return svg


def snow_ground(variant):
    svg = Svg(200, 100)
    rnd = random.Random(variant + 60)
    for _ in range(5):
        x, y = rnd.uniform(40, 160), rnd.uniform(35, 65)
        svg.ellipse(x, y, rnd.uniform(22, 40), rnd.uniform(9, 14), '#ffffff', '#cfe2f3', 1.5)
    return svg


def snowflake():
    svg = Svg(32, 32)
    props.snowflake(svg, 16, 16, 13)
    return svg


# --- visitors ----------------------------------------------------------------------------------------

PEOPLE = [
    # shirt, trousers, hair, skin, extra
    dict(shirt='#3f8fe0', legs='#3a4a6a', hair='#6a3f22', skin='#ffd9b8', kind='male'),
    dict(shirt='#ff6f9a', legs='#ff6f9a', hair='#c0602a', skin='#f6c9a4', kind='female'),
    dict(shirt='#ffc83d', legs='#6a4a8a', hair='#3a2a2a', skin='#e8b48a', kind='coin'),
    dict(shirt='#4fcf7a', legs='#2f6a5a', hair='#2a2030', skin='#ffd9b8', kind='skill'),
]
FRAMES = [3, 3, 3, 7]


def person(ptype, facing_up, frame, frames):
    """One visitor frame, 64 x 96, facing down-left (front) or up-left (back); the last frame of a
    block is the standing pose."""
    d = PEOPLE[ptype]
    svg = Svg(64, 96)
    standing = frame == frames - 1
    phase = 0.0 if standing else 2 * math.pi * (frame + 0.25) / (frames - 1)
    swing = 0.0 if standing else math.sin(phase)
    bob = 0.0 if standing else abs(math.cos(phase)) * 1.8
    cx, foot = 32, 90
    hip = foot - 22 - bob
    svg.ellipse(cx, foot, 14, 4.5, '#000000', 'none', 0, fo=0.18)
    # legs (far leg first)
    for k, sgn in ((0, 1), (1, -1)):
        dx = swing * 6 * sgn
        col = d['legs'] if k == 1 else darken(d['legs'], 0.15)
        svg.line((cx - 3 + k * 6, hip), (cx - 3 + k * 6 + dx, foot - 2), outline_of(col), 7.5)
        svg.line((cx - 3 + k * 6, hip), (cx - 3 + k * 6 + dx, foot - 2), col, 5)
        svg.ellipse(cx - 3 + k * 6 + dx - (2 if not facing_up else 0), foot - 1.5, 4, 2.5, '#4a3a3a', sw=1)
    torso_top = hip - 22
    if d['kind'] == 'female':
        svg.path('M%s,%s L%s,%s L%s,%s L%s,%s Z' % (fmt(cx - 8), fmt(torso_top + 2), fmt(cx + 8), fmt(torso_top + 2),
                                                   fmt(cx + 13), fmt(hip + 4), fmt(cx - 13), fmt(hip + 4)), d['shirt'], sw=2)
    else:
        svg.rect(cx - 10, torso_top, 20, 24, d['shirt'], sw=2, rx=6)
    if d['kind'] == 'coin':
        svg.rect(cx - 10, torso_top + 14, 20, 4, '#8a5a2a', 'none', 0)
    if d['kind'] == 'skill':
        svg.line((cx - 9, torso_top + 6), (cx + 9, torso_top + 6), '#ffffff', 2.5)
    # arms swing opposite the legs
    for k, sgn in ((0, -1), (1, 1)):
        ax = cx - 10 + k * 20
        dx = swing * 5 * sgn
        col = d['shirt'] if k == 1 else darken(d['shirt'], 0.12)
        svg.line((ax, torso_top + 4), (ax + dx - (1 if k == 0 else -1), torso_top + 19), outline_of(col), 7)
        svg.line((ax, torso_top + 4), (ax + dx - (1 if k == 0 else -1), torso_top + 19), col, 4.5)
        svg.circle(ax + dx - (1 if k == 0 else -1), torso_top + 20, 2.8, d['skin'], sw=1)
    hy = torso_top - 12
    svg.circle(cx, hy, 13, d['skin'], sw=2)
    hair = d['hair']
    if facing_up:
        svg.ellipse(cx + 12, hy + 2, 3, 4, d['skin'], sw=1.5)
        svg.circle(cx - 0.5, hy - 0.5, 13, hair, sw=2)
        svg.path('M%s,%s q4,-6 10,-7' % (fmt(cx - 8), fmt(hy - 4)), None, lighten(hair, 0.25), 2)
    else:
        svg.path('M%s,%s A13,13 0 0 1 %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
            fmt(cx - 13), fmt(hy), fmt(cx + 13), fmt(hy), fmt(cx + 6), fmt(hy - 6), fmt(cx - 2), fmt(hy - 4),
            fmt(cx - 9), fmt(hy - 3), fmt(cx - 13), fmt(hy)), hair, sw=2)
        svg.circle(cx - 6, hy + 2, 1.9, '#2a2030', 'none', 0)
        svg.circle(cx + 2, hy + 2, 1.9, '#2a2030', 'none', 0)
        svg.path('M%s,%s q3,3 6,0' % (fmt(cx - 5), fmt(hy + 7)), None, '#8a3a3a', 1.4)
        svg.circle(cx - 9, hy + 6, 2.2, '#ff9a9a', 'none', 0, fo=0.6)
    if d['kind'] == 'female':
        svg.circle(cx + 11 if not facing_up else cx + 2, hy - 4 if not facing_up else hy - 2, 5.5, hair, sw=1.8)
    elif d['kind'] == 'coin':
        svg.path('M%s,%s A13,13 0 0 1 %s,%s Z' % (fmt(cx - 13), fmt(hy - 3), fmt(cx + 13), fmt(hy - 3)), '#ec4a43', sw=2)
        if not facing_up:
            svg.rect(cx - 20, hy - 5, 12, 4, '#ec4a43', sw=1.5, rx=2)
    elif d['kind'] == 'skill':
        svg.rect(cx - 13, hy - 7, 26, 4, '#ffffff', '#9aa9bf', 1.2, rx=2)
    return svg


def balloon(kind):
    svg = Svg(56, 112)
    col = '#ffc83d' if kind == 'coin' else '#4fd6b8'
    svg.path('M28,62 q-6,12 2,22 q6,10 -2,26', None, '#7a6a7a', 1.6)
    g = svg.radial(20, 22, 34, [(0, lighten(col, 0.6)), (0.5, col), (1, darken(col, 0.2))])
    svg.path('M28,62 C6,52 2,30 6,20 C10,6 22,2 28,2 C34,2 46,6 50,20 C54,30 50,52 28,62 Z', g, outline_of(col), 2.5)
    svg.poly([(24, 66), (28, 60), (32, 66)], darken(col, 0.1), sw=1.5)
    if kind == 'coin':
        svg.circle(28, 28, 12, '#fff1b0', '#c98a1a', 2)
        svg.star(28, 28, 7, '#ffc83d', stroke='#c98a1a', sw=1.2)
    else:
        svg.poly([(31, 14), (20, 31), (27, 31), (24, 43), (36, 25), (29, 25), (33, 14)], '#fff7a8', '#c9a21a', 1.6)
    svg.ellipse(17, 18, 4, 7, '#ffffff', 'none', 0, fo=0.6)
    return svg


# --- Santa and the gift ------------------------------------------------------------------------------

SANTA_MOVES = ['back_totheleft', 'back_totheright', 'front_totheleft', 'front_totheright']
SANTA_FRAMES = 4


def santa(move, frame):
    """Santa walking with his sack, 128 x 144; 'back' moves show him from behind walking away."""
    svg = Svg(128, 144)
    back = move.startswith('back')
    f = -1 if move.endswith('right') else 1     # drawn facing left, mirrored for the right moves
    def X(x):
        return 64 + (x - 64) * f
    phase = 2 * math.pi * frame / SANTA_FRAMES
    swing = math.sin(phase)
    bob = abs(math.cos(phase)) * 2
    foot = 136
    svg.ellipse(64, foot, 30, 7, '#000000', 'none', 0, fo=0.18)
    for k, sgn in ((0, 1), (1, -1)):
        x0 = 56 + k * 16
        dx = swing * 8 * sgn
        svg.line((X(x0), foot - 30 - bob), (X(x0 + dx), foot - 6), '#8a1f1f', 11)
        svg.line((X(x0), foot - 30 - bob), (X(x0 + dx), foot - 6), '#d8342c', 8)
        svg.ellipse(X(x0 + dx - 3), foot - 4, 8, 5, '#2a2030', sw=1.5)
    body_y = foot - 62 - bob
    sack = '#b07a3a'
    if back:
        pass
    else:
        svg.ellipse(X(92), body_y + 4, 20, 24, sack, sw=2.5)
        svg.path('M%s,%s q6,-10 14,-6' % (fmt(X(84)), fmt(body_y - 16)), None, darken(sack, 0.4), 2.5)
    svg.ellipse(64, body_y + 14, 27, 28, '#d8342c', sw=2.5)
    svg.rect(38, body_y + 18, 52, 8, '#2a2030', sw=1.5, rx=2)
    svg.rect(58, body_y + 17, 12, 10, '#ffc83d', sw=1.5, rx=2)
    svg.rect(39, body_y + 38, 50, 7, '#ffffff', '#c9d4e0', 1.5, rx=3)
    hx, hy = 64, body_y - 20
    if back:
        svg.circle(X(76), hy + 2, 4, '#ffd9b8', sw=1.5)
        svg.circle(hx, hy, 17, '#f4f6fa', '#b9c4d0', 2)
        svg.path('M%s,%s q8,10 17,12 q9,-2 17,-12' % (fmt(hx - 17), fmt(hy + 4)), None, '#c9d4e0', 1.5)
        svg.ellipse(X(54), body_y + 6, 20, 26, sack, sw=2.5)
        svg.path('M%s,%s q10,-6 20,0' % (fmt(X(44)), fmt(body_y - 16)), None, darken(sack, 0.4), 3)
    else:
        svg.circle(hx, hy, 17, '#ffd9b8', sw=2)
        svg.path('M%s,%s q17,34 34,0 q-6,6 -17,4 q-11,2 -17,-4 z' % (fmt(hx - 18), fmt(hy + 2)), '#ffffff', '#c9d4e0', 1.8)
        svg.circle(X(58), hy - 2, 2.2, '#2a2030', 'none', 0)
        svg.circle(X(70), hy - 2, 2.2, '#2a2030', 'none', 0)
        svg.circle(X(64), hy + 3, 3.5, '#ff9a8a', sw=1)
        svg.rect(hx - 12, hy + 6, 24, 5, '#ffffff', '#c9d4e0', 1, rx=2.5)
    svg.path('M%s,%s Q%s,%s %s,%s L%s,%s Z' % (fmt(hx - 18), fmt(hy - 6), fmt(X(54)), fmt(hy - 38), fmt(X(28)),
                                               fmt(hy - 22), fmt(hx + 18), fmt(hy - 6)), '#d8342c', sw=2)
    svg.rect(hx - 19, hy - 10, 38, 8, '#ffffff', '#c9d4e0', 1.5, rx=4)
    svg.circle(X(28), hy - 22, 5.5, '#ffffff', '#c9d4e0', 1.5)
    # arms
    for k, sgn in ((0, -1), (1, 1)):
        ax = 40 + k * 48
        dx = swing * 6 * sgn
        svg.line((ax, body_y + 2), (ax + dx, body_y + 24), '#8a1f1f', 11)
        svg.line((ax, body_y + 2), (ax + dx, body_y + 24), '#d8342c', 8)
        svg.circle(ax + dx, body_y + 27, 5, '#2a2030', sw=1)
    return svg


def gift_box():
    svg = Svg(112, 112)
    iso = Iso(svg, 56, 86, 40)
    iso.box(-1, -1, 1, 1, 0, 46, '#ec4a43', top='#ff7a6a')
    iso.box(-1.08, -1.08, 1.08, 1.08, 46, 56, '#ff5a4a', top='#ff8a7a')
    for (a0, a1) in ((-0.2, 0.2),):
        svg.poly([iso.p(a0, 1.0, 0), iso.p(a1, 1.0, 0), iso.p(a1, 1.08, 56), iso.p(a0, 1.08, 56)], '#ffd54a', sw=1.2)
        svg.poly([iso.p(1.0, a0, 0), iso.p(1.0, a1, 0), iso.p(1.08, a1, 56), iso.p(1.08, a0, 56)], '#e8b830', sw=1.2)
        svg.poly([iso.p(a0, -1.08, 56), iso.p(a1, -1.08, 56), iso.p(a1, 1.08, 56), iso.p(a0, 1.08, 56)], '#ffe27a', sw=1.2)
        svg.poly([iso.p(-1.08, a0, 56), iso.p(1.08, a0, 56), iso.p(1.08, a1, 56), iso.p(-1.08, a1, 56)], '#ffe27a', sw=1.2)
    x, y = iso.p(0, 0, 56)
    svg.ellipse(x - 13, y - 8, 13, 8, '#ffd54a', sw=2)
    svg.ellipse(x + 13, y - 8, 13, 8, '#ffd54a', sw=2)
    svg.circle(x, y - 4, 5, '#e8b830', sw=1.5)
    return svg


# --- effects ---------------------------------------------------------------------------------------

def coin(size=64, shine=True):
    svg = Svg(size, size)
    k = size / 64.0
    svg.circle(32 * k, 34 * k, 27 * k, '#d99a1a', '#8a5a10', 2.5 * k)
    g = svg.radial(24 * k, 22 * k, 34 * k, [(0, '#fff3a8'), (0.6, '#ffcf3a'), (1, '#e8a21a')])
    svg.circle(32 * k, 30 * k, 27 * k, g, '#8a5a10', 2.5 * k)
    svg.circle(32 * k, 30 * k, 19 * k, None, '#e0a020', 2.5 * k)
    svg.star(32 * k, 30.5 * k, 12 * k, '#fff1a0', stroke='#c98a1a', sw=1.8 * k)
    if shine:
        svg.ellipse(20 * k, 18 * k, 5 * k, 3 * k, '#ffffff', 'none', 0, fo=0.8)
    return svg


def coin_burst(frame, frames=6):
    svg = Svg(160, 160)
    t = (frame + 1) / frames
    rnd = random.Random(9)
    for i in range(8):
        a = math.radians(i * 45 + rnd.uniform(-10, 10))
        r = 12 + 58 * t
        x, y = 80 + r * math.cos(a), 80 + r * math.sin(a) - 20 * math.sin(math.pi * t)
        s = 9 * (1 - 0.5 * t)
        svg.circle(x, y, s, '#ffcf3a', '#8a5a10', 1.8)
        svg.star(x, y, s * 0.55, '#fff1a0', stroke='none', sw=0)
    if t < 0.7:
        props.sparkle(svg, 80, 80, 30 * (1 - t) + 6, '#fff6b0')
    return svg


def merge_pop(frame, frames=6):
    svg = Svg(192, 192)
    t = (frame + 1) / frames
    r = 20 + 70 * t
    op = 1 - t * 0.85
    svg.circle(96, 96, r, None, '#ffffff', 10 * (1 - t) + 2, so=op)
    svg.circle(96, 96, r * 0.8, None, '#ffe27a', 6 * (1 - t) + 1.5, so=op)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = 96 + (r + 8) * math.cos(a), 96 + (r + 8) * math.sin(a)
        svg.star(x, y, 10 * (1 - t) + 3, '#fff6b0', points=4, inner=0.35, stroke='none', sw=0, fo=op)
    if frame < 2:
        svg.circle(96, 96, 36 * (1 - t), '#ffffff', 'none', 0, fo=0.8)
    return svg


def hammer():
    svg = Svg(128, 128)
    svg.star(40, 96, 26, '#fff1a0', points=8, inner=0.55, stroke='#e0a020', sw=2)
    svg.line((52, 96), (100, 40), '#6a3f1a', 14)
    svg.line((52, 96), (100, 40), '#c0803a', 9)
    svg.poly([(72, 28), (100, 8), (122, 34), (94, 54)], '#8a9ab8', '#3a4a6a', 3)
    svg.poly([(72, 28), (84, 19), (106, 45), (94, 54)], '#b8c6d8', 'none', 0)
    return svg


def cleaner():
    svg = Svg(128, 128)
    for (x, y, r) in ((30, 100, 14), (50, 108, 10), (18, 84, 9), (96, 104, 8)):
        svg.circle(x, y, r, '#e8e1d4', '#b5aca0', 1.5)
    svg.line((96, 14), (56, 84), '#6a3f1a', 9)
    svg.line((96, 14), (56, 84), '#c0803a', 5)
    svg.path('M40,76 L70,90 L58,118 Q36,116 22,104 Z', '#ffd54a', '#b08a1a', 2.5)
    for k in range(4):
        svg.line((38 + k * 6, 96 + k * 2), (30 + k * 7, 114), '#b08a1a', 1.6)
    props.sparkle(svg, 104, 66, 10)
    props.sparkle(svg, 86, 46, 6)
    return svg


def magic_wand():
    svg = Svg(128, 128)
    svg.line((28, 104), (80, 52), '#3a2a5a', 11)
    svg.line((28, 104), (80, 52), '#6b52e0', 7)
    svg.line((33, 99), (40, 92), '#ffffff', 7)
    svg.star(88, 42, 24, '#ffe066', stroke='#c98a1a', sw=2.5)
    for (x, y, r) in ((112, 20, 8), (110, 70, 6), (60, 20, 7), (100, 96, 4)):
        props.sparkle(svg, x, y, r)
    return svg


def energy_icon(size=64):
    svg = Svg(size, size)
    k = size / 64.0
    g = svg.radial(26 * k, 24 * k, 34 * k, [(0, '#c8fff0'), (0.6, '#4fd6b8'), (1, '#1fa88a')])
    svg.circle(32 * k, 32 * k, 28 * k, g, '#137a64', 2.5 * k)
    svg.poly([(36 * k, 8 * k), (18 * k, 36 * k), (30 * k, 36 * k), (26 * k, 56 * k), (46 * k, 26 * k), (34 * k, 26 * k),
              (40 * k, 8 * k)], '#fff7a8', '#c9a21a', 2.2 * k)
    return svg


def energy_full():
    svg = Svg(760, 120)
    g = svg.linear(0, 0, 0, 120, [(0, '#fff6a8', 0.0), (0.5, '#fff6a8', 0.85), (1, '#fff6a8', 0.0)])
    svg.rect(0, 10, 760, 100, g, 'none', 0, rx=50)
    for i in range(9):
        props.sparkle(svg, 60 + i * 80, 60 + (18 if i % 2 else -18), 12 if i % 2 else 16, '#ffffff')
    return svg


def cumulative_coin():
    svg = Svg(96, 96)
    for i, a in enumerate((0.55, 0.35, 0.18)):
        svg.circle(70 - i * 14, 70 + i * 6, 8 - i * 2, '#fff1a0', 'none', 0, fo=a)
    c = coin(64)
    svg.body.append('<g transform="translate(12,4)">' + ''.join(c.body) + '</g>')
    svg.defs.extend(c.defs)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/%s' % (out, path)))
    for w in (0, 1):
        save(tile(w), 'Board/Tile_%d.svg' % w)
        save(ground(w), 'Board/Ground_%d.svg' % w)
        save(sky(w), 'Board/Sky_%d.svg' % w)
        save(mountain(w), 'Board/Mountain_%d.svg' % w)
        for kind in ('m', 'l', 'r'):
            save(wall(kind, w), 'Board/Wall_%s_%d.svg' % (kind, w))
        save(snow_ground(w), 'Board/SnowGround_%d.svg' % w)
    for v in range(3):
        save(flower_patch(v), 'Board/Flowers_%d.svg' % v)
    save(snowflake(), 'Board/SnowFlake.svg')
    for t in range(4):
        for facing, tag in ((False, 'DL'), (True, 'UL')):
            for f in range(FRAMES[t]):
                save(person(t, facing, f, FRAMES[t]), 'People/People_%d_%s_%d.svg' % (t, tag, f))
    save(balloon('coin'), 'People/Balloon_Coin.svg')
    save(balloon('skill'), 'People/Balloon_Skill.svg')
    for m in SANTA_MOVES:
        for f in range(SANTA_FRAMES):
            save(santa(m, f), 'Santa/Santa_%s_%d.svg' % (m, f))
    save(gift_box(), 'Santa/GiftBox.svg')
    save(coin(), 'Fx/Fx_Coin.svg')
    for f in range(6):
        save(coin_burst(f), 'Fx/Fx_CoinBurst_%d.svg' % f)
        save(merge_pop(f), 'Fx/Fx_MergePop_%d.svg' % f)
    save(hammer(), 'Fx/Fx_Hammer.svg')
    save(cleaner(), 'Fx/Fx_Cleaner.svg')
    save(magic_wand(), 'Fx/Fx_MagicWand.svg')
    save(energy_icon(), 'Fx/Fx_Energy.svg')
    save(energy_full(), 'Fx/Fx_EnergyFull.svg')
    save(cumulative_coin(), 'Fx/Fx_CumulativeCoin.svg')
