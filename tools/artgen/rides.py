"""Ride pictures: 18 tiers, each its own silhouette growing with the tier, in skins that change
palette, decoration and theme. Canvas 256 x 256; the ground centre of the ride's base diamond is
at (128, GROUND_Y), so the base sits on a board tile when the picture is raised by
(GROUND_Y - 128) / 100 world units."""
import math
import random

import props
from svgkit import Svg, Iso, darken, lighten, mix, outline_of, fmt, ellipse_points, OUTLINE_WIDTH

CANVAS = 256
GROUND_X = 128
GROUND_Y = 184
FULL_HALF = 112          # half-width of the largest base diamond
PLINTH = 6               # plinth thickness; ride content starts on top of it
TIER_COUNT = 18

# Footprint of each tier relative to the full base diamond (tier 1 small kiosk ... tier 18 grand).
FOOTPRINT = [0.5, 0.5, 0.55, 0.59, 0.63, 0.66, 0.7, 0.73, 0.76, 0.79, 0.82, 0.85, 0.88, 0.9, 0.92, 0.94, 0.96, 0.98, 1.0]

TIER_NAMES = {
    1: 'ice-cream kiosk', 2: 'balloon cart', 3: 'teacups', 4: 'carousel', 5: 'swing ride', 6: 'bumper cars',
    7: 'pirate ship', 8: 'funhouse', 9: 'drop tower', 10: 'ferris wheel', 11: 'log flume', 12: 'wooden coaster',
    13: 'circus big top', 14: 'observation tower', 15: 'water slides', 16: 'loop coaster', 17: 'castle',
    18: 'grand palace',
}

BASE = dict(metal='#9aa9bf', wood='#9a6a3e', glass='#9fe3ff', water='#4fb8f0', rock='#b08d6a', grass='#7cc35a',
            dark='#4a3450', light='#fff6a8')

PALETTES = {
    'classic': dict(BASE, name='Classic', theme='classic', a='#ec4a43', b='#fff7ea', c='#ffc83d', roof='#ec4a43',
                    roof2='#fff7ea', plinth='#efe2c6', plinth_side='#c9ab80', trim='#ffc83d', flag='#ec4a43'),
    'ocean': dict(BASE, name='Ocean', theme='ocean', a='#2f8fe0', b='#eef8ff', c='#ff9f2e', roof='#2f8fe0',
                  roof2='#eef8ff', plinth='#dff1fb', plinth_side='#8ec4e6', trim='#ff9f2e', flag='#ff9f2e',
                  metal='#b8c6d8'),
    'candy': dict(BASE, name='Candy', theme='candy', a='#ff6fae', b='#fff6fb', c='#4fd6b8', roof='#ff6fae',
                  roof2='#fff6fb', plinth='#fff0f6', plinth_side='#f0a8c8', trim='#4fd6b8', flag='#4fd6b8',
                  metal='#c9b8d8'),
    'neon': dict(BASE, name='Neon night', theme='neon', a='#6b52e0', b='#ffd84a', c='#33e2ff', roof='#41328f',
                 roof2='#ffd84a', plinth='#5c6285', plinth_side='#3c3f5c', trim='#33e2ff', flag='#ffd84a',
                 metal='#7a86a8', glass='#bff6ff'),
    'dino': dict(BASE, name='Dinosaur', theme='dino', a='#6cb33f', b='#f4e6bd', c='#f28a24', roof='#4f9a2c',
                 roof2='#f4e6bd', plinth='#ead39a', plinth_side='#b99357', trim='#f28a24', flag='#f28a24',
                 metal='#8b5a2b', wood='#8b5a2b', rock='#9c7a56', water='#5cc6b0'),
    'winter': dict(BASE, name='Winter village', theme='winter', a='#d2473c', b='#fffaf2', c='#8fd3ff', roof='#2f6fb8',
                   roof2='#ffffff', plinth='#f4f9ff', plinth_side='#b9d6ee', trim='#8fd3ff', flag='#d2473c',
                   metal='#a9bcd0', wood='#b0603a', rock='#c9d9ea', water='#7fd0f5'),
    'fairy': dict(BASE, name='Fairy tale', theme='fairy', a='#b27ff0', b='#fff1fa', c='#ffd166', roof='#ff8fc8',
                  roof2='#d5b3ff', plinth='#ffe6f3', plinth_side='#e7a9cf', trim='#ffd166', flag='#ff8fc8',
                  metal='#e8c25a', wood='#c08ad8', rock='#e0c2f0', water='#9fd8ff', grass='#9be3c3'),
    'royal': dict(BASE, name='Royal gold', theme='royal', a='#f0b323', b='#fff8dc', c='#d6304f', roof='#d6304f',
                  roof2='#f0b323', plinth='#f4f0ea', plinth_side='#d4c08a', trim='#d6304f', flag='#d6304f',
                  metal='#d0a02a'),
}

# Skin index -> palette key. Skins 4, 5, 6 (tiers 1-17) and 1, 2, 3 (tier 18) are the theme sets.
SKINS = ['classic', 'ocean', 'candy', 'neon', 'dino', 'winter', 'fairy', 'royal']
SKINS_TOP = ['royal', 'dino', 'winter', 'fairy']


def skin_count(tier):
    return 0 if tier == 0 else (4 if tier == TIER_COUNT else 8)


def skin_palette(tier, skin):
    return PALETTES[(SKINS_TOP if tier == TIER_COUNT else SKINS)[skin]]


def ride_path(tier, skin=None):
    if tier == 0:
        return 'Rides/Ride_T00.svg'
    return 'Rides/Ride_T%02d_S%d.svg' % (tier, skin)


class Ride:
    """Drawing context of one ride picture: canvas, projection, palette and theme touches."""

    def __init__(self, tier, palette, seed):
        self.tier = tier
        self.P = palette
        self.theme = palette['theme']
        self.svg = Svg(CANVAS, CANVAS)
        self.f = FOOTPRINT[tier]
        self.iso = Iso(self.svg, GROUND_X, GROUND_Y, FULL_HALF * self.f)
        self.rnd = random.Random(seed)
        self.Z0 = PLINTH
        self.prop_spots = [(-0.8, 0.8), (0.8, -0.8)]
        self.top = None

    def c(self, key):
        return self.P[key]

    def p(self, u, v, z=0.0):
        return self.iso.p(u, v, z)

    # --- themed parts ------------------------------------------------------------------------------
    def roof_cone(self, cu, cv, r, z0, h, col=None, stripes=None, n=8, scallop=0.0):
        iso, s = self.iso, self.svg
        col = col or self.c('roof')
        if stripes:
            apex = iso.striped_cone(cu, cv, r, z0, h, stripes, n=n, scallop=scallop)
        else:
            apex = iso.cone(cu, cv, r, z0, h, col)
            if scallop:
                iso.striped_cone(cu, cv, r, z0, 0.001, [col, lighten(col, 0.2)], n=n, scallop=scallop)
        x, yb = iso.p(cu, cv, z0)
        rx, ry = iso.radii(r)
        if self.theme == 'winter':
            t = 0.5
            pts = [apex]
            m = 10
            for i in range(m + 1):
                a = math.radians(180 - i * 180.0 / m)
                wob = (3.0 if i % 2 else -1.0) * (r * self.f * 1.5 + 0.5)
                pts.append((x + rx * t * math.cos(a), yb - h + h * t + ry * t * math.sin(a) + wob))
            s.poly(pts, '#ffffff', '#9fc3de', 1.4)
        elif self.theme == 'dino':
            for (tt, ang, rr) in ((0.45, 130, 0.10), (0.7, 60, 0.13), (0.75, 155, 0.09), (0.35, 70, 0.08)):
                a = math.radians(ang)
                sx = x + rx * tt * math.cos(a) * 0.8
                sy = yb - h + h * tt + ry * tt * math.sin(a) * 0.8
                s.ellipse(sx, sy, max(1.5, rx * rr), max(1.2, rx * rr * 0.7), lighten(col, 0.35), 'none', 0)
            # a row of teeth-like bone spikes on the rim
            m = 7
            for i in range(m):
                a = math.radians(170 - i * 160.0 / (m - 1))
                bx, by = x + rx * math.cos(a), yb + ry * math.sin(a)
                s.poly([(bx - 2.6, by - 1), (bx, by + 5), (bx + 2.6, by - 1)], self.c('b'), outline_of(self.c('b')), 1.1)
        elif self.theme == 'fairy':
            props.heart(s, apex[0], apex[1] + h * 0.55, max(2.5, rx * 0.12), self.c('c'))
        return apex

    def flat_top(self, u0, v0, u1, v1, z):
        """Snow over a flat top in winter: a white cap with drips over the front edges."""
        if self.theme != 'winter':
            return
        p, s = self.p, self.svg
        top = [p(u0, v0, z + 1.5), p(u1, v0, z + 1.5), p(u1, v1, z + 1.5), p(u0, v1, z + 1.5)]
        edge = [p(u0, v1, z)]
        m = 6
        for i in range(1, m + 1):
            t = i / m
            q = p(u0 + (u1 - u0) * t, v1, z)
            edge.append((q[0], q[1] + (4 if i % 2 else 1)))
        for i in range(1, m + 1):
            t = i / m
            q = p(u1, v1 + (v0 - v1) * t, z)
            edge.append((q[0], q[1] + (4 if i % 2 else 1)))
        s.poly(top[:2] + [top[1]] + edge[::-1] + [top[3]], '#ffffff', '#9fc3de', 1.3)
        s.poly(top, '#ffffff', '#9fc3de', 1.3)

    def box(self, u0, v0, u1, v1, z0, z1, col, top=None, snow=True):
        face = self.iso.box(u0, v0, u1, v1, z0, z1, col, top)
        if snow:
            self.flat_top(u0, v0, u1, v1, z1)
        return face

    def face_poly(self, face, fixed, pts2):
        """Points (a, z) on a vertical face: 'left' is v = fixed (a runs along u), 'right' is u = fixed."""
        if face == 'left':
            return [self.p(a, fixed, z) for a, z in pts2]
        return [self.p(fixed, a, z) for a, z in pts2]

    def face_ellipse(self, face, fixed, ca, cz, ra, rz, col, stroke='auto', sw=1.6, n=20):
        pts2 = [(ca + ra * math.cos(2 * math.pi * i / n), cz + rz * math.sin(2 * math.pi * i / n)) for i in range(n)]
        self.svg.poly(self.face_poly(face, fixed, pts2), col, stroke, sw)

    def face_rect(self, face, fixed, a0, a1, z0, z1, col, stroke='auto', sw=1.6):
        self.svg.poly(self.face_poly(face, fixed, [(a0, z0), (a1, z0), (a1, z1), (a0, z1)]), col, stroke, sw)

    def face_arch(self, face, fixed, a0, a1, z0, z1, col, stroke='auto', sw=1.6):
        """A round-topped window or door on a vertical face."""
        ca, ra = (a0 + a1) / 2, (a1 - a0) / 2
        rz = (z1 - z0) * 0.35
        pts2 = [(a0, z0)] + [(ca - ra * math.cos(math.pi * i / 10), z1 - rz + rz * math.sin(math.pi * i / 10))
                             for i in range(11)] + [(a1, z0)]
        self.svg.poly(self.face_poly(face, fixed, pts2), col, stroke, sw)

    def lights(self, pts_list, col=None, r=1.8):
        col = col or self.c('light')
        for (x, y) in pts_list:
            self.svg.circle(x, y, r, col, darken(col, 0.4), 0.9)

    def striped_wall(self, cu, cv, r, z0, z1, cols, n=10):
        """A cylinder wall with vertical stripes on its visible half."""
        iso, s = self.iso, self.svg
        x, yb = iso.p(cu, cv, z0)
        _, yt = iso.p(cu, cv, z1)
        rx, ry = iso.radii(r)
        for i in range(n):
            a0 = 180 - i * 180.0 / n
            a1 = 180 - (i + 1) * 180.0 / n
            bot = ellipse_points(x, yb, rx, ry, a0, a1, 5)
            top = ellipse_points(x, yt, rx, ry, a1, a0, 5)
            t = i / (n - 1)
            col = cols[i % len(cols)]
            col = darken(col, 0.25 * t) if t > 0.45 else lighten(col, 0.08)
            s.poly(bot + top, col, 'none', 0)
        ol = outline_of(cols[0])
        s.path('M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s' % (fmt(x - rx), fmt(yt), fmt(x - rx), fmt(yb), fmt(rx), fmt(ry),
                                                           fmt(x + rx), fmt(yb), fmt(x + rx), fmt(yt)), None, ol, OUTLINE_WIDTH)
        return (x, yt, rx, ry)

    # --- plinth, props, topper ---------------------------------------------------------------------
    def plinth(self):
        iso, s, P = self.iso, self.svg, self.P
        iso.box(-1, -1, 1, 1, 0, PLINTH, P['plinth_side'], top=P['plinth'])
        inner = 0.78
        if self.theme in ('classic', 'ocean', 'candy', 'royal'):
            iso.diamond(-inner, -inner, inner, inner, PLINTH, lighten(P['plinth'], 0.35), stroke='none', sw=0)
            # paving joints
            for t in (-0.4, 0.0, 0.4):
                s.line(iso.p(t, -inner, PLINTH), iso.p(t, inner, PLINTH), darken(P['plinth'], 0.08), 1.0)
                s.line(iso.p(-inner, t, PLINTH), iso.p(inner, t, PLINTH), darken(P['plinth'], 0.08), 1.0)
            if self.theme == 'royal':
                iso.diamond(-inner, -inner, inner, inner, PLINTH, None, stroke=P['a'], sw=2)
        elif self.theme == 'neon':
            for t in [i / 6.0 for i in range(-5, 6, 2)]:
                for (u, v) in ((t, 1), (1, t)):
                    x, y = iso.p(u, v, PLINTH * 0.5)
                    s.circle(x, y, 1.6, P['c'], 'none', 0)
        elif self.theme == 'dino':
            rnd = random.Random(self.tier * 31)
            for _ in range(5):
                u, v = rnd.uniform(-0.8, 0.8), rnd.uniform(-0.8, 0.8)
                x, y = iso.p(u, v, PLINTH)
                for dx in (-2, 0, 2):
                    s.circle(x + dx, y - 1.5, 0.9, darken(P['plinth'], 0.25), 'none', 0)
                s.ellipse(x, y + 0.5, 2.4, 1.4, darken(P['plinth'], 0.25), 'none', 0)
            for (u, v) in ((-0.95, 0.2), (0.2, 0.95), (0.95, -0.3), (-0.3, -0.95)):
                x, y = iso.p(u, v, PLINTH)
                props.fern(s, x, y + 1, 0.45, '#4fa83a')
        elif self.theme == 'winter':
            iso.diamond(-inner, -inner, inner, inner, PLINTH, '#ffffff', stroke='none', sw=0)
            rnd = random.Random(self.tier * 17)
            for _ in range(6):
                u, v = rnd.uniform(-0.9, 0.9), rnd.uniform(-0.9, 0.9)
                x, y = iso.p(u, v, PLINTH)
                s.ellipse(x, y, 4, 1.6, '#d8e9f8', 'none', 0)
        elif self.theme == 'fairy':
            iso.diamond(-inner, -inner, inner, inner, PLINTH, lighten(P['plinth'], 0.4), stroke='none', sw=0)
            rnd = random.Random(self.tier * 13)
            for _ in range(7):
                u, v = rnd.uniform(-0.92, 0.92), rnd.uniform(-0.92, 0.92)
                x, y = iso.p(u, v, PLINTH)
                col = rnd.choice(['#ff8fc8', '#ffd166', '#b27ff0', '#ffffff'])
                for k in range(5):
                    a = math.radians(k * 72)
                    s.circle(x + math.cos(a) * 1.6, y + math.sin(a) * 1.0, 1.1, col, 'none', 0)
                s.circle(x, y, 0.8, '#ffb02e', 'none', 0)

    def theme_props(self):
        s = self.svg
        k = 0.95 + 0.45 * self.f
        (lu, lv), (ru, rv) = self.prop_spots
        lx, ly = self.p(lu, lv, PLINTH)
        rx, ry = self.p(ru, rv, PLINTH)
        if self.theme == 'dino':
            props.dino(s, lx + 6, ly + 2, 0.7 * k, body=mix(self.c('a'), '#3f8a2a', 0.3), belly=self.c('b'),
                       spikes=self.c('c'))
            props.fern(s, rx, ry + 2, 0.8 * k)
            props.bone(s, rx - 10 * k, ry + 4, 0.5 * k)
        elif self.theme == 'winter':
            props.pine(s, lx + 3, ly + 2, 0.8 * k)
            if self.tier >= 4:
                props.snowman(s, rx - 2, ry + 2, 0.65 * k, scarf=self.c('a'))
            else:
                props.pine(s, rx - 2, ry + 2, 0.6 * k)
        elif self.theme == 'fairy':
            props.toadstool(s, lx + 3, ly + 2, 0.75 * k, cap=self.c('roof'))
            props.flowers(s, rx - 2, ry + 2, 0.8 * k)
        elif self.theme == 'royal' and self.tier >= 3:
            for (x, y) in ((lx + 3, ly + 2), (rx - 3, ry + 2)):
                s.rect(x - 3.5 * k, y - 12 * k, 7 * k, 12 * k, '#f4f0ea', sw=1.3)
                s.ellipse(x, y - 13 * k, 6 * k, 5 * k, '#4fae4a', sw=1.3)
                s.circle(x, y - 19 * k, 2.2 * k, self.c('a'), sw=1)

    def topper(self):
        if not self.top:
            return
        s = self.svg
        x, y = self.top
        th = self.theme
        if th == 'dino':
            props.bone(s, x, y - 4, 0.6)
        elif th == 'winter':
            s.line((x, y), (x, y - 6), '#8aa0b8', 2)
            props.snowflake(s, x, y - 12, 8)
        elif th == 'fairy':
            s.line((x, y), (x, y - 6), '#e8c25a', 2)
            props.sparkle(s, x, y - 12, 8, '#ffe27a')
            props.sparkle(s, x + 12, y - 2, 4, '#ffffff')
            props.sparkle(s, x - 11, y + 3, 3.5, '#ffffff')
        elif th == 'royal':
            props.crown(s, x, y, 0.75, self.c('a'), self.c('c'))
        elif th == 'neon':
            s.line((x, y), (x, y - 7), '#7a86a8', 2)
            props.moon(s, x + 1, y - 14, 6, '#ffe066')
        else:
            props.flag(s, x, y + 1, self.c('flag'), h=16, w=11)


# --- the eighteen rides ----------------------------------------------------------------------------

def t01_kiosk(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.box(-0.62, -0.62, 0.62, 0.62, Z, Z + 40, c('a'), snow=False)
    R.face_rect('left', 0.62, -0.5, 0.5, Z, Z + 14, c('b'))
    R.face_rect('left', 0.62, -0.45, 0.45, Z + 17, Z + 33, '#5b3a3e')
    for i, col in enumerate((c('c'), '#ff9fc6', '#ffffff')):
        x, y = R.p(-0.25 + i * 0.25, 0.62, Z + 20)
        s.circle(x, y - 3, 3.4, col, sw=1.2)
    R.face_rect('right', 0.62, -0.45, 0.45, Z + 8, Z + 30, lighten(c('a'), 0.25))
    # striped awning over the counter
    for i in range(6):
        u0, u1 = -0.62 + i * 1.24 / 6, -0.62 + (i + 1) * 1.24 / 6
        col = c('b') if i % 2 else c('c')
        s.poly([R.p(u0, 0.62, Z + 40), R.p(u1, 0.62, Z + 40), R.p(u1, 0.98, Z + 31), R.p(u0, 0.98, Z + 31)], col,
               outline_of(c('a')), 1.4)
    R.box(-0.72, -0.72, 0.72, 0.72, Z + 40, Z + 46, c('roof2'), top=lighten(c('roof2'), 0.2))
    # giant ice cream on the roof
    x, y = R.p(0, 0, Z + 46)
    s.poly([(x - 8, y - 24), (x + 8, y - 24), (x, y - 2)], '#e2a356', sw=1.6)
    s.line((x - 5, y - 20), (x + 2, y - 9), '#b97a35', 1)
    s.line((x + 5, y - 20), (x - 2, y - 9), '#b97a35', 1)
    s.circle(x, y - 28, 8, c('c') if R.theme != 'winter' else '#ffffff', sw=1.8)
    s.circle(x - 2, y - 36, 6, '#ff9fc6' if R.theme not in ('dino',) else c('a'), sw=1.8)
    s.circle(x - 1, y - 43, 2.3, '#e8304f', sw=1.2)
    R.top = (x + 6, y - 36)


def t02_balloon_cart(R):
    Z = R.Z0
    s, c = R.svg, R.c
    x0, y0 = R.p(0, 0, Z)
    # umbrella pole behind
    pole_top = R.iso.pole(0, 0, Z + 34, Z + 76, R.c('metal'), 2.6)
    R.box(-0.55, -0.4, 0.55, 0.4, Z + 10, Z + 36, c('a'))
    R.face_rect('left', 0.4, -0.55, 0.55, Z + 18, Z + 26, c('b'), sw=1.2)
    for u in (-0.3, 0.3):
        x, y = R.p(u, 0.4, Z + 10)
        s.circle(x, y, 8, '#4a4a5a', sw=1.6)
        s.circle(x, y, 3, c('c'), sw=1)
    apex = R.roof_cone(0, 0, 0.85, Z + 72, 20, stripes=[c('a'), c('b')], n=8, scallop=2.5)
    # bunch of balloons on the right
    bx, by = R.p(0.55, -0.4, Z + 36)
    rnd = random.Random(2)
    cols = [c('a'), c('c'), '#5fc4ff', '#9be36a', '#ff9fc6']
    if R.theme == 'winter':
        cols = ['#ffffff', c('c'), c('a'), '#ffffff', c('c')]
    spots = [(12, -52), (22, -44), (4, -44), (16, -36), (26, -58)]
    for (dx, dy), col in zip(spots, cols):
        s.line((bx, by), (bx + dx, by + dy + 7), '#6a5a6a', 1)
    for (dx, dy), col in zip(spots, cols):
        s.ellipse(bx + dx, by + dy, 6, 7.5, col, sw=1.5)
        s.ellipse(bx + dx - 2, by + dy - 3, 1.6, 2.2, '#ffffff', 'none', 0, fo=0.7)
    R.top = apex


def t03_teacups(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.iso.cyl(0, 0, 0.95, Z, Z + 8, c('b'), top=lighten(c('b'), 0.3))
    x, y = R.p(0, 0, Z + 8)
    rx, ry = R.iso.radii(0.7)
    s.ellipse(x, y, rx, ry, None, c('c'), 2, so=0.8)
    cups = []
    for ang, col in ((235, c('a')), (355, c('c')), (115, lighten(c('a'), 0.35) if R.theme != 'neon' else '#ff6fd8')):
        a = math.radians(ang)
        cups.append((0.6 * math.cos(a), 0.6 * math.sin(a), col))
    cups.sort(key=lambda q: q[0] + q[1])
    def cup(u, v, col):
        R.iso.cyl(u, v, 0.32, Z + 8, Z + 10, '#ffffff', shade=False)
        cx, cy, crx, cry = R.iso.cyl(u, v, 0.27, Z + 10, Z + 28, col, top=darken(col, 0.35))
        s.ellipse(cx, cy + 1, crx * 0.8, cry * 0.7, '#6a4030', 'none', 0, fo=0.6)
        s.ellipse(cx + crx + 2.5, cy + 8, 3.5, 5, None, outline_of(col), 3.2)
        s.ellipse(cx + crx + 2.5, cy + 8, 3.5, 5, None, col, 1.6)
        s.circle(cx - crx * 0.45, cy + 9, 2, '#ffffff', 'none', 0)
    back = [q for q in cups if q[0] + q[1] < 0]
    front = [q for q in cups if q[0] + q[1] >= 0]
    for q in back:
        cup(*q)
    R.iso.cyl(0, 0, 0.14, Z + 8, Z + 40, R.c('metal'))
    R.iso.dome(0, 0, 0.34, Z + 40, 18, c('a'))
    R.iso.cyl(0, 0, 0.06, Z + 57, Z + 61, c('c'))
    for q in front:
        cup(*q)
    R.top = R.p(0, 0, Z + 61)


def t04_carousel(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.iso.cyl(0, 0, 0.92, Z, Z + 12, c('b'), top=lighten(c('c'), 0.4))
    angles = [i * 45 + 22.5 for i in range(8)]
    def pole_horse(ang, front):
        a = math.radians(ang)
        u, v = 0.68 * math.cos(a), 0.68 * math.sin(a)
        R.iso.pole(u, v, Z + 12, Z + 68, R.c('metal') if R.theme != 'royal' else '#f0c040', 2)
        x, y = R.p(u, v, Z + 12 + 18 + 6 * math.sin(a * 3))
        col = '#ffffff' if (ang // 45) % 2 == 0 else c('c')
        if R.theme == 'dino':
            col = c('a') if (ang // 45) % 2 == 0 else c('c')
        d = 1 if math.cos(a) - math.sin(a) > 0 else -1
        s.path('M%s,%s q%s,-3 %s,0 q%s,-1 %s,-8 l%s,1 q%s,6 %s,11 q%s,4 %s,1 z' % (
            fmt(x - 8 * d), fmt(y), fmt(8 * d), fmt(14 * d), fmt(3 * d), fmt(2 * d), fmt(3 * d), fmt(1 * d),
            fmt(-2 * d), fmt(-7 * d), fmt(-9 * d)), col, outline_of(col), 1.4)
        s.line((x - 5 * d, y + 1), (x - 6 * d, y + 7), outline_of(col), 1.6)
        s.line((x + 3 * d, y + 1), (x + 4 * d, y + 7), outline_of(col), 1.6)
    for ang in angles:
        if math.sin(math.radians(ang)) + math.cos(math.radians(ang)) < 0:
            pole_horse(ang, False)
    R.iso.cyl(0, 0, 0.3, Z + 12, Z + 68, c('c'))
    x, y = R.p(0, 0, Z + 40)
    for k in (-1, 0, 1):
        s.ellipse(x + k * 7, y, 2.5, 4, '#fff7d0', 'none', 0, fo=0.9)
    for ang in angles:
        if math.sin(math.radians(ang)) + math.cos(math.radians(ang)) >= 0:
            pole_horse(ang, True)
    R.iso.cyl(0, 0, 0.98, Z + 66, Z + 72, c('roof2'), shade=True)
    apex = R.roof_cone(0, 0, 0.98, Z + 72, 42, stripes=[c('roof'), c('roof2')], n=10, scallop=3.5)
    s.circle(apex[0], apex[1] - 2, 3.5, c('c'), sw=1.4)
    R.top = (apex[0], apex[1] - 5)


def t05_swings(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.iso.cyl(0, 0, 0.45, Z, Z + 12, c('b'))
    N = 8
    seats = []
    for i in range(N):
        a = math.radians(i * 360.0 / N + 10)
        seats.append((math.cos(a), math.sin(a)))
    def chain_seat(cu, cv):
        top = R.p(0.55 * cu, 0.55 * cv, Z + 122)
        seat = R.p(0.98 * cu, 0.98 * cv, Z + 74)
        s.line(top, (seat[0] - 3, seat[1] - 3), '#6a6a7a', 1.1)
        s.line(top, (seat[0] + 3, seat[1] - 3), '#6a6a7a', 1.1)
        s.rect(seat[0] - 5, seat[1] - 3, 10, 6, c('c'), sw=1.4, rx=2)
        s.circle(seat[0], seat[1] - 7, 3, '#ffd9b8', sw=1)
    for (cu, cv) in seats:
        if cu + cv < 0:
            chain_seat(cu, cv)
    R.iso.cyl(0, 0, 0.13, Z + 12, Z + 126, R.c('metal'))
    for (cu, cv) in seats:
        if cu + cv >= 0:
            chain_seat(cu, cv)
    R.iso.cyl(0, 0, 0.62, Z + 118, Z + 126, c('a'))
    x, y = R.p(0, 0, Z + 120)
    rx, ry = R.iso.radii(0.62)
    R.lights([(x + rx * math.cos(math.radians(a)), y + ry * math.sin(math.radians(a))) for a in range(15, 180, 30)])
    apex = R.roof_cone(0, 0, 0.64, Z + 126, 22, stripes=[c('roof'), c('roof2')], n=8, scallop=2.5)
    R.top = apex


def t06_bumper_cars(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.box(-0.95, -0.95, 0.95, 0.95, Z, Z + 5, '#8c93a8', top='#aab3c8', snow=False)
    for t in (-0.5, 0, 0.5):
        s.line(R.p(t, -0.95, Z + 5), R.p(t, 0.95, Z + 5), '#9aa3b8', 1)
        s.line(R.p(-0.95, t, Z + 5), R.p(0.95, t, Z + 5), '#9aa3b8', 1)
    post = R.c('metal')
    for (u, v) in ((-0.88, -0.88), (0.88, -0.88), (-0.88, 0.88)):
        R.iso.pole(u, v, Z + 5, Z + 58, post, 3)
    cars = [(-0.45, -0.2, c('a')), (0.3, -0.5, c('c')), (-0.1, 0.45, '#5fc4ff'), (0.5, 0.35, lighten(c('a'), 0.4))]
    cars.sort(key=lambda q: q[0] + q[1])
    for (u, v, col) in cars:
        R.iso.pole(u, v, Z + 18, Z + 56, '#6a6a7a', 1)
        R.iso.cyl(u, v, 0.22, Z + 5, Z + 12, '#3a3a4a', shade=False)
        R.iso.cyl(u, v, 0.2, Z + 9, Z + 17, col)
        x, y = R.p(u, v, Z + 17)
        s.circle(x - 1, y - 3, 3.2, '#ffd9b8', sw=1)
    R.iso.pole(0.88, 0.88, Z + 5, Z + 58, post, 3)
    R.box(-0.98, -0.98, 0.98, 0.98, Z + 56, Z + 64, c('roof2'), snow=False)
    a, b = R.p(-0.98, 0.98, Z + 60), R.p(0.98, 0.98, Z + 60)
    R.lights([(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for t in [i / 7 for i in range(1, 7)]])
    a, b = R.p(0.98, 0.98, Z + 60), R.p(0.98, -0.98, Z + 60)
    R.lights([(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for t in [i / 7 for i in range(1, 7)]])
    apex = R.p(0, 0, Z + 98)
    p = R.p
    s.poly([p(-0.98, 0.98, Z + 64), p(0.98, 0.98, Z + 64), apex], c('roof'))
    s.poly([p(0.98, 0.98, Z + 64), p(0.98, -0.98, Z + 64), apex], darken(c('roof'), 0.2))
    for t in (0.33, 0.66):
        s.line(p(-0.98 + 1.96 * t, 0.98, Z + 64), apex, lighten(c('roof'), 0.35), 3)
        s.line(p(0.98, 0.98 - 1.96 * t, Z + 64), apex, lighten(c('roof'), 0.15), 3)
    if R.theme == 'winter':
        s.poly([apex, p(-0.45, 0.45, Z + 84), p(0.1, 0.98, Z + 70), p(0.45, 0.45, Z + 80), p(0.98, 0.1, Z + 71),
                p(0.45, -0.45, Z + 84)], '#ffffff', '#9fc3de', 1.4)
    elif R.theme == 'dino':
        for t in (0.15, 0.4, 0.65):
            q = (p(-0.98, 0.98, Z + 64)[0] + (apex[0] - p(-0.98, 0.98, Z + 64)[0]) * t,
                 p(-0.98, 0.98, Z + 64)[1] + (apex[1] - p(-0.98, 0.98, Z + 64)[1]) * t)
            s.poly([(q[0] - 3, q[1] + 2), (q[0] + 4, q[1] - 6), (q[0] + 5, q[1] + 3)], c('c'), sw=1.2)
    elif R.theme == 'fairy':
        props.heart(s, apex[0], apex[1] + 22, 5, c('c'))
    R.top = apex


def t07_pirate_ship(R):
    Z = R.Z0
    s, c = R.svg, R.c
    gx, gy = R.p(0, 0, Z)
    px, py = gx, gy - 104
    legcol = R.c('metal') if R.theme not in ('dino', 'fairy') else R.c('wood')
    for (u, v) in ((-0.75, -0.15), (-0.15, -0.75)):
        s.line(R.p(u, v, Z), (px, py), outline_of(legcol), 7)
        s.line(R.p(u, v, Z), (px, py), darken(legcol, 0.15), 4.5)
    ang = math.radians(-14)
    def rot(x, y):
        dx, dy = x - px, y - py
        return (px + dx * math.cos(ang) - dy * math.sin(ang), py + dx * math.sin(ang) + dy * math.cos(ang))
    hw, hy = 66, gy - 34
    s.line((px, py), rot(px - hw * 0.55, hy - 10), '#6a6a7a', 3)
    s.line((px, py), rot(px + hw * 0.55, hy - 10), '#6a6a7a', 3)
    hull = [rot(px - hw, hy - 30), rot(px - hw * 0.6, hy - 14), rot(px + hw * 0.6, hy - 14), rot(px + hw, hy - 32),
            rot(px + hw * 0.75, hy + 8), rot(px, hy + 16), rot(px - hw * 0.75, hy + 8)]
    wood = R.c('wood') if R.theme != 'winter' else '#b0603a'
    # mast and sail
    mb, mt = rot(px + 4, hy - 12), rot(px + 4, hy - 70)
    s.line(mb, mt, outline_of(wood), 5)
    s.line(mb, mt, wood, 3)
    sail = [rot(px + 6, hy - 64), rot(px + 34, hy - 58), rot(px + 30, hy - 24), rot(px + 6, hy - 22)]
    s.poly(sail, c('b'))
    s.poly([rot(px + 6, hy - 50), rot(px + 32, hy - 45), rot(px + 31, hy - 37), rot(px + 6, hy - 38)], c('a'), 'none', 0)
    s.poly(hull, wood)
    s.poly([rot(px - hw * 0.9, hy - 14), rot(px + hw * 0.9, hy - 16), rot(px + hw * 0.78, hy - 6),
            rot(px - hw * 0.78, hy - 6)], c('a'), 'none', 0)
    for k in range(-2, 3):
        q = rot(px + k * 18, hy - 2)
        s.circle(q[0], q[1], 3.2, c('c'), sw=1.2)
    for k in range(-3, 4):
        q = rot(px + k * 12, hy - 18)
        s.circle(q[0], q[1], 3, '#ffd9b8', sw=1)
    if R.theme == 'dino':
        head = rot(px - hw - 6, hy - 32)
        s.ellipse(head[0], head[1], 9, 6, c('a'), sw=1.6)
        s.circle(head[0] - 3, head[1] - 2, 1.3, '#2a1a10', 'none', 0)
    elif R.theme == 'fairy':
        q = rot(px - hw + 2, hy - 30)
        props.heart(s, q[0], q[1], 6, c('roof'))
    elif R.theme == 'winter':
        s.poly([rot(px + 6, hy - 64), rot(px + 34, hy - 58), rot(px + 33, hy - 53), rot(px + 20, hy - 58),
                rot(px + 6, hy - 56)], '#ffffff', '#9fc3de', 1.2)
    for (u, v) in ((0.15, 0.75), (0.75, 0.15)):
        s.line(R.p(u, v, Z), (px, py), outline_of(legcol), 7)
        s.line(R.p(u, v, Z), (px, py), legcol, 4.5)
    s.circle(px, py, 5, c('c'), sw=1.6)
    R.top = (mt[0], mt[1])


def t08_funhouse(R):
    Z = R.Z0
    s, c, p = R.svg, R.c, R.p
    u0, v0, u1, v1 = -0.75, -0.7, 0.45, 0.7
    H, RH = 56, 88
    s.poly([p(u0, v0, Z + H), p(u1, v0, Z + H), p(u1, 0, Z + RH), p(u0, 0, Z + RH)], darken(c('roof'), 0.1))
    R.box(u0, v0, u1, v1, Z, Z + H, c('a'), snow=False)
    # face on the front wall: two round windows and a smiling door
    for uu in (-0.42, 0.12):
        R.face_ellipse('left', v1, uu, Z + 38, 0.16, 9, '#ffffff')
        R.face_ellipse('left', v1, uu + 0.03, Z + 37, 0.07, 4.5, '#3a2a4a', 'none', 0)
    R.face_rect('left', v1, -0.3, 0.0, Z, Z + 20, c('c'))
    R.face_ellipse('left', v1, -0.15, Z + 20, 0.15, 8, c('c'))
    R.face_rect('left', v1, -0.26, -0.04, Z, Z + 17, '#5b3a3e', 'none', 0)
    for i in range(5):
        R.face_rect('right', u1, v0 + 0.2 + i * 0.24, v0 + 0.3 + i * 0.24, Z + 8, Z + 46, lighten(c('a'), 0.2), 'none', 0)
    # gable roof
    s.poly([p(u1, v0, Z + H), p(u1, v1, Z + H), p(u1, 0, Z + RH)], darken(c('roof2'), 0.12))
    R.face_ellipse('right', u1, 0, Z + 66, 0.16, 8, c('c'))
    front = [p(u0, v1 + 0.08, Z + H - 4), p(u1 + 0.04, v1 + 0.08, Z + H - 4), p(u1 + 0.04, 0, Z + RH), p(u0, 0, Z + RH)]
    s.poly(front, c('roof'))
    for t in (0.25, 0.5, 0.75):
        uu = u0 + (u1 + 0.04 - u0) * t
        s.line(p(uu, v1 + 0.08, Z + H - 4), p(uu, 0, Z + RH), lighten(c('roof'), 0.3), 2.5)
    if R.theme == 'winter':
        s.poly([p(u0, 0, Z + RH + 2), p(u1 + 0.04, 0, Z + RH + 2), p(u1 + 0.04, 0.4, Z + RH - 18),
                p(0.1, 0.3, Z + RH - 12), p(-0.3, 0.45, Z + RH - 22), p(u0, 0.35, Z + RH - 16)], '#ffffff', '#9fc3de', 1.4)
    # twisted tower at the front right
    R.iso.cyl(0.75, 0.45, 0.24, Z, Z + 92, c('c'))
    x, y = R.p(0.75, 0.45, Z + 70)
    s.ellipse(x, y, 5, 7, '#5b3a3e', sw=1.2)
    apex = R.roof_cone(0.75, 0.45, 0.32, Z + 92, 36, col=c('roof'), stripes=[c('roof'), c('roof2')], n=6)
    R.top = apex


def t09_drop_tower(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.box(-0.55, -0.55, 0.55, 0.55, Z, Z + 22, c('b'))
    R.face_rect('left', 0.55, -0.55, 0.55, Z + 14, Z + 19, c('a'), 'none', 0)
    R.face_rect('right', 0.55, -0.55, 0.55, Z + 14, Z + 19, darken(c('a'), 0.2), 'none', 0)
    R.face_rect('left', 0.55, -0.2, 0.2, Z, Z + 11, '#5b3a3e')
    met = R.c('metal')
    def tower(z0, z1):
        R.iso.box(-0.15, -0.15, 0.15, 0.15, z0, z1, met)
        zz = z0
        while zz + 14 <= z1:
            s.line(R.p(-0.15, 0.15, zz), R.p(0.15, 0.15, zz + 14), darken(met, 0.3), 1)
            s.line(R.p(0.15, 0.15, zz), R.p(-0.15, 0.15, zz + 14), darken(met, 0.3), 1)
            s.line(R.p(0.15, -0.15, zz), R.p(0.15, 0.15, zz + 14), darken(met, 0.4), 1)
            zz += 14
    tower(Z + 22, Z + 80)
    R.iso.cyl(0, 0, 0.48, Z + 72, Z + 86, c('a'))
    x, y = R.p(0, 0, Z + 74)
    rx, ry = R.iso.radii(0.48)
    for a in range(20, 180, 32):
        q = (x + rx * math.cos(math.radians(a)), y + ry * math.sin(math.radians(a)))
        s.circle(q[0], q[1] - 4, 3.2, '#ffd9b8', sw=1)
        s.rect(q[0] - 3.5, q[1] - 1, 7, 4, c('c'), sw=1, rx=1.5)
    tower(Z + 86, Z + 140)
    R.iso.cyl(0, 0, 0.25, Z + 140, Z + 147, c('roof'))
    R.flat_top(-0.15, -0.15, 0.15, 0.15, Z + 147)
    R.lights([R.p(0, 0, Z + 118), R.p(0, 0, Z + 100)], r=1.6)
    R.top = R.p(0, 0, Z + 147)


def t10_ferris_wheel(R):
    Z = R.Z0
    s, c = R.svg, R.c
    gx, gy = R.p(0, 0, Z)
    hx, hy = gx, gy - 84
    rad = 66
    met = R.c('metal')
    for dx in (-42, 42):
        s.line((gx + dx, gy - 6), (hx, hy - 4), outline_of(met), 6)
        s.line((gx + dx, gy - 6), (hx, hy - 4), darken(met, 0.15), 3.5)
    s.circle(hx, hy, rad, None, outline_of(c('a')), 9)
    s.circle(hx, hy, rad, None, c('a'), 5.5)
    s.circle(hx, hy, rad - 12, None, c('b'), 2.5)
    for i in range(12):
        a = math.radians(i * 30)
        s.line((hx, hy), (hx + rad * math.cos(a), hy + rad * math.sin(a)), lighten(met, 0.2), 1.6)
    if R.theme == 'neon' or R.theme == 'royal':
        R.lights([(hx + rad * math.cos(math.radians(a)), hy + rad * math.sin(math.radians(a))) for a in range(0, 360, 20)],
                 r=1.6)
    cols = [c('a'), c('c'), '#5fc4ff', lighten(c('a'), 0.4)]
    if R.theme == 'winter':
        cols = [c('a'), '#ffffff', c('c'), '#ffffff']
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        gx2, gy2 = hx + rad * math.cos(a), hy + rad * math.sin(a)
        col = cols[i % len(cols)]
        s.line((gx2, gy2), (gx2, gy2 + 5), '#5a5a6a', 1.4)
        s.path('M%s,%s h14 v6 q0,6 -7,6 q-7,0 -7,-6 z' % (fmt(gx2 - 7), fmt(gy2 + 4)), col, sw=1.5)
        s.rect(gx2 - 8, gy2 + 1.5, 16, 3.5, darken(col, 0.2), sw=1.2, rx=1.5)
        if R.theme == 'winter':
            s.rect(gx2 - 8, gy2 + 0.5, 16, 2.5, '#ffffff', '#9fc3de', 1, rx=1.2)
    for dx in (-46, 46):
        s.line((gx + dx, gy + 2), (hx, hy + 2), outline_of(met), 6)
        s.line((gx + dx, gy + 2), (hx, hy + 2), met, 3.5)
    s.circle(hx, hy, 9, c('c'), sw=2)
    s.circle(hx, hy, 3.5, c('b'), sw=1)
    R.box(-0.25, 0.35, 0.35, 0.85, Z, Z + 18, c('b'))
    R.box(-0.3, 0.3, 0.4, 0.9, Z + 18, Z + 22, c('roof'))
    R.top = (hx, hy - rad - 5)


def t11_log_flume(R):
    Z = R.Z0
    s, c = R.svg, R.c
    gx, gy = R.p(0, 0, Z)
    rock = mix(R.c('rock'), R.c('a'), 0.18) if R.theme in ('classic', 'ocean', 'candy', 'neon', 'royal') else R.c('rock')
    peak = (gx - 6, gy - 118)
    mountain = [(gx - 86, gy + 4), (gx - 70, gy - 50), (gx - 44, gy - 86), (gx - 20, gy - 100), peak,
                (gx + 14, gy - 104), (gx + 36, gy - 80), (gx + 58, gy - 56), (gx + 84, gy - 6), (gx + 40, gy + 30),
                (gx - 30, gy + 30)]
    s.poly(mountain, rock)
    s.poly([peak, (gx + 14, gy - 104), (gx + 36, gy - 80), (gx + 58, gy - 56), (gx + 84, gy - 6), (gx + 40, gy + 30),
            (gx + 6, gy + 28)], darken(rock, 0.18), 'none', 0)
    s.poly(mountain, None, outline_of(rock), OUTLINE_WIDTH)
    cap = '#ffffff' if R.theme == 'winter' else (R.c('grass') if R.theme != 'dino' else '#4f9a2c')
    if R.theme == 'dino':
        # volcano crater with a puff of smoke
        s.ellipse(peak[0] + 4, peak[1] + 2, 12, 4, '#e8532a', sw=1.6)
        for i, (dx, dy, r) in enumerate(((2, -10, 6), (8, -18, 7), (0, -26, 5))):
            s.circle(peak[0] + dx, peak[1] + dy, r, '#e9e4dc', '#b5aca0', 1.2)
    else:
        s.poly([(gx - 24, gy - 97), (gx - 20, gy - 100), peak, (gx + 14, gy - 104), (gx + 24, gy - 92), (gx + 12, gy - 88),
                (gx + 2, gy - 94), (gx - 10, gy - 86)], cap, outline_of(cap), 1.5)
    for (dx, dy) in ((-52, -44), (40, -40), (-30, -66)):
        tcol = '#3f9a4a' if R.theme != 'fairy' else '#ff9fd0'
        if R.theme == 'winter':
            props.pine(s, gx + dx, gy + dy + 14, 0.55)
        else:
            s.poly([(gx + dx - 7, gy + dy + 10), (gx + dx, gy + dy - 8), (gx + dx + 7, gy + dy + 10)], tcol, sw=1.4)
    water = R.c('water')
    chute = 'M%s,%s C%s,%s %s,%s %s,%s S%s,%s %s,%s' % (
        fmt(gx + 10), fmt(gy - 96), fmt(gx + 50), fmt(gy - 80), fmt(gx + 40), fmt(gy - 50), fmt(gx), fmt(gy - 36),
        fmt(gx - 60), fmt(gy - 10), fmt(gx - 20), fmt(gy + 14))
    s.path(chute, None, outline_of(c('a')), 16)
    s.path(chute, None, c('a'), 13)
    s.path(chute, None, water, 8)
    s.path(chute, None, lighten(water, 0.5), 2)
    R.box(-0.2, 0.25, 0.95, 0.95, Z, Z + 8, R.c('wood'), top=water, snow=False)
    # log boat with riders
    bx, by = gx + 30, gy - 58
    s.path('M%s,%s q15,6 30,-4 l-2,8 q-14,8 -26,2 z' % (fmt(bx - 16), fmt(by)), c('a'), sw=1.6)
    s.circle(bx - 6, by - 4, 3, '#ffd9b8', sw=1)
    s.circle(bx + 4, by - 6, 3, '#ffd9b8', sw=1)
    sx, sy = R.p(0.5, 0.6, Z + 8)
    for (dx, dy, r) in ((-10, -8, 4), (-4, -14, 5), (4, -10, 4), (10, -5, 3), (-14, -2, 3)):
        s.circle(sx + dx, sy + dy, r, '#ffffff', '#8fc6e8', 1.2)
    R.top = (peak[0] + 4, peak[1] - 2) if R.theme != 'dino' else (peak[0] + 14, peak[1] - 4)


def _track(R, samples, colr, rail, width=6.0, supports=True, support_col=None):
    """Draws a coaster track through (u, v, z) samples, back segments first, with supports."""
    s = R.svg
    segs = []
    for i in range(len(samples) - 1):
        a, b = samples[i], samples[i + 1]
        segs.append(((a[0] + a[1] + b[0] + b[1]) / 2, a, b, i))
    segs.sort(key=lambda q: q[0])
    sc = support_col or R.c('wood')
    for _, a, b, i in segs:
        pa, pb = R.p(*a), R.p(*b)
        if supports and i % 2 == 0 and a[2] > R.Z0 + 6:
            g = R.p(a[0], a[1], R.Z0)
            s.line(g, pa, outline_of(sc), 3.6)
            s.line(g, pa, sc, 2)
        s.line(pa, pb, outline_of(colr), width + 3)
        s.line(pa, pb, colr, width)
        s.line(pa, pb, rail, 1.6)


def t12_wooden_coaster(R):
    Z = R.Z0
    s, c = R.svg, R.c
    n = 48
    samples = []
    for i in range(n + 1):
        t = 2 * math.pi * i / n
        u, v = 0.82 * math.cos(t), 0.62 * math.sin(t)
        u, v = (u - v) * 0.72 + 0.0, (u + v) * 0.72
        z = Z + 14 + 90 * max(0, math.sin(t * 1.0 + 0.6)) ** 2 + 34 * max(0, math.sin(3 * t + 1.2)) ** 2
        samples.append((u, v, z))
    # lattice behind the biggest hill
    _track(R, samples, c('a'), lighten(c('a'), 0.5), 6, True, R.c('wood') if R.theme != 'neon' else R.c('metal'))
    # train on the front
    k = max(range(n), key=lambda i: (samples[i][0] + samples[i][1]) * 10 + 0)
    for j in range(3):
        i = (k + j * 2) % n
        x, y = R.p(*samples[i])
        s.rect(x - 6, y - 9, 12, 8, c('c'), sw=1.5, rx=2.5)
        s.circle(x, y - 11, 3, '#ffd9b8', sw=1)
    R.box(0.45, 0.55, 0.95, 0.95, Z, Z + 14, c('b'))
    R.box(0.4, 0.5, 1.0, 1.0, Z + 14, Z + 18, c('roof'))
    hi = max(samples, key=lambda q: q[2])
    R.top = R.p(*hi)
    R.top = (R.top[0], R.top[1] - 6)


def t13_big_top(R):
    Z = R.Z0
    s, c = R.svg, R.c
    for (u, v) in ((-0.9, -0.2), (-0.2, -0.9)):
        props.flag(s, *R.p(u, v, Z + 40), c('c'), h=30, w=12)
    R.striped_wall(0, 0, 0.86, Z, Z + 40, [c('a'), c('b')], n=12)
    # entrance
    x, y = R.p(0.61, 0.61, Z)
    s.path('M%s,%s L%s,%s Q%s,%s %s,%s Z' % (fmt(x - 12), fmt(y), fmt(x - 10), fmt(y - 24), fmt(x), fmt(y - 34),
                                             fmt(x + 12), fmt(y)), '#5b3a3e', sw=1.6)
    s.poly([(x - 12, y), (x - 2, y - 30), (x - 2, y)], c('c'), sw=1.2)
    s.poly([(x + 12, y), (x + 2, y - 30), (x + 2, y)], c('c'), sw=1.2)
    apex = R.roof_cone(0, 0, 0.98, Z + 40, 72, stripes=[c('roof'), c('roof2')], n=12, scallop=4.5)
    R.top = apex
    for (u, v) in ((0.85, -0.35), (-0.35, 0.85)):
        props.flag(s, *R.p(u, v, Z + 40), c('c'), h=24, w=10)


def t14_observation_tower(R):
    Z = R.Z0
    s, c = R.svg, R.c
    R.iso.cyl(0, 0, 0.6, Z, Z + 24, c('b'))
    x, y = R.p(0, 0, Z + 10)
    rx, ry = R.iso.radii(0.6)
    for a in range(25, 180, 26):
        q = (x + rx * math.cos(math.radians(a)), y + ry * math.sin(math.radians(a)))
        s.rect(q[0] - 2.5, q[1] - 6, 5, 8, R.c('glass'), sw=1, rx=1)
    R.iso.cyl(0, 0, 0.64, Z + 24, Z + 28, c('a'))
    R.iso.cyl(0, 0, 0.11, Z + 28, Z + 112, R.c('metal'))
    R.iso.cyl(0, 0, 0.26, Z + 58, Z + 70, c('c'))
    # flying-saucer deck
    sx, sy = R.p(0, 0, Z + 112)
    srx, sry = R.iso.radii(0.66)
    s.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(sx - srx), fmt(sy), fmt(sx), fmt(sy + sry * 2.2), fmt(sx + srx), fmt(sy)),
           darken(c('a'), 0.18))
    R.iso.cyl(0, 0, 0.66, Z + 112, Z + 120, c('a'))
    x, y = R.p(0, 0, Z + 116)
    rx, ry = R.iso.radii(0.66)
    for a in range(15, 180, 22):
        q = (x + rx * math.cos(math.radians(a)), y + ry * math.sin(math.radians(a)))
        s.circle(q[0], q[1], 2, R.c('light'), sw=0.8)
    apex = R.iso.dome(0, 0, 0.42, Z + 120, 22, R.c('glass') if R.theme != 'winter' else '#ffffff')
    x, y = R.p(0, 0, Z + 120)
    s.ellipse(x - 6, y - 13, 4, 2.5, '#ffffff', 'none', 0, fo=0.7)
    if R.theme == 'dino':
        for a in (150, 100, 50):
            q = (x + rx * math.cos(math.radians(a)), y - 2 + ry * math.sin(math.radians(a)) * 0.5)
            s.poly([(q[0] - 4, q[1] + 2), (q[0], q[1] - 7), (q[0] + 4, q[1] + 2)], c('c'), sw=1.2)
    elif R.theme == 'fairy':
        props.heart(s, apex[0], apex[1] + 11, 4, c('roof'))
    elif R.theme == 'winter':
        s.ellipse(x, y, rx * 0.98, ry * 0.9, '#ffffff', '#9fc3de', 1.2)
    top = R.iso.pole(0, 0, Z + 142, Z + 156, R.c('metal'), 2)
    s.circle(top[0], top[1], 3, '#ff5a4a', sw=1)
    R.top = top


def t15_water_slides(R):
    Z = R.Z0
    s, c = R.svg, R.c
    water = R.c('water')
    # tower at the back
    tu0, tv0, tu1, tv1 = -0.78, -0.78, -0.3, -0.3
    R.box(tu0, tv0, tu1, tv1, Z, Z + 100, c('b'), snow=False)
    for zz in range(int(Z + 10), int(Z + 100), 18):
        s.line(R.p(tu0, tv1, zz), R.p(tu1, tv1, zz + 12), darken(c('b'), 0.3), 1.3)
        s.line(R.p(tu1, tv0, zz + 12), R.p(tu1, tv1, zz), darken(c('b'), 0.4), 1.3)
    p = R.p
    ax = p(-0.54, -0.54, Z + 126)
    s.poly([p(tu0 - 0.06, tv1 + 0.06, Z + 100), p(tu1 + 0.06, tv1 + 0.06, Z + 100), ax], c('roof'))
    s.poly([p(tu1 + 0.06, tv1 + 0.06, Z + 100), p(tu1 + 0.06, tv0 - 0.06, Z + 100), ax], darken(c('roof'), 0.2))
    if R.theme == 'winter':
        s.poly([ax, p(-0.75, -0.3, Z + 110), p(-0.55, -0.25, Z + 112), p(-0.3, -0.3, Z + 108), p(-0.25, -0.55, Z + 112),
                p(-0.3, -0.75, Z + 110)], '#ffffff', '#9fc3de', 1.3)
    # pool
    R.iso.box(-0.95, -0.05, 0.95, 0.95, Z, Z + 9, c('b'), top=water)
    R.iso.diamond(-0.85, 0.05, 0.85, 0.85, Z + 9, lighten(water, 0.15), stroke='none', sw=0)
    for (u, v) in ((-0.4, 0.5), (0.3, 0.3), (0.5, 0.7)):
        x, y = p(u, v, Z + 9)
        s.ellipse(x, y, 7, 2.5, None, '#ffffff', 1.2, so=0.8)
    # two slides spiralling down
    def slide(col, pts3):
        d = 'M%s,%s' % tuple(map(fmt, p(*pts3[0])))
        for i in range(1, len(pts3) - 1, 2):
            q1, q2 = p(*pts3[i]), p(*pts3[i + 1])
            d += ' Q%s,%s %s,%s' % (fmt(q1[0]), fmt(q1[1]), fmt(q2[0]), fmt(q2[1]))
        s.path(d, None, outline_of(col), 13)
        s.path(d, None, col, 10)
        s.path(d, None, lighten(col, 0.45), 3)
    slide(c('a'), [(-0.3, -0.6, Z + 96), (0.6, -0.9, Z + 84), (0.7, -0.3, Z + 66), (0.8, 0.3, Z + 52), (0.3, 0.3, Z + 36),
                   (-0.3, 0.2, Z + 22), (-0.1, 0.5, Z + 10)])
    slide(c('c'), [(-0.55, -0.3, Z + 88), (-0.9, 0.4, Z + 72), (-0.5, 0.6, Z + 58), (0.0, 0.8, Z + 40), (0.4, 0.55, Z + 24),
                   (0.6, 0.4, Z + 14), (0.55, 0.6, Z + 10)])
    # umbrella on the pool rim
    x, y = p(0.85, -0.6, Z)
    R.iso.pole(0.85, -0.6, Z, Z + 34, '#8a7a6a', 1.6)
    R.roof_cone(0.85, -0.6, 0.3, Z + 30, 10, stripes=[c('c'), '#ffffff'], n=6)
    R.top = ax


def t16_loop_coaster(R):
    Z = R.Z0
    s, c = R.svg, R.c
    gx, gy = R.p(0, 0, Z)
    met = R.c('metal') if R.theme != 'dino' else R.c('wood')
    lx, ly, lr = gx + 8, gy - 86, 52
    # supports of the loop and the lift hill
    for dx in (-30, 30):
        s.line((lx + dx, gy - 4), (lx + dx * 0.5, ly + 30), outline_of(met), 6)
        s.line((lx + dx, gy - 4), (lx + dx * 0.5, ly + 30), met, 3.5)
    hill_top = (gx - 70, gy - 140)
    for t in (0.25, 0.5, 0.75):
        x = gx - 92 + (hill_top[0] - (gx - 92)) * t
        y = gy - 10 + (hill_top[1] - (gy - 10)) * t
        s.line((x, gy + 4 - t * 10), (x, y), outline_of(met), 4)
        s.line((x, gy + 4 - t * 10), (x, y), met, 2)
    s.line((hill_top[0], gy - 6), hill_top, outline_of(met), 5)
    s.line((hill_top[0], gy - 6), hill_top, met, 3)
    track = 'M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s A%s,%s 0 1 1 %s,%s L%s,%s' % (
        fmt(gx - 96), fmt(gy - 6), fmt(hill_top[0] - 4), fmt(hill_top[1] + 4), fmt(hill_top[0] + 12), fmt(hill_top[1] - 10),
        fmt(hill_top[0] + 30), fmt(ly + lr - 30), fmt(lx - 4), fmt(ly + lr), fmt(lr), fmt(lr), fmt(lx + 4), fmt(ly + lr),
        fmt(gx + 96), fmt(gy - 2))
    s.path(track, None, outline_of(c('a')), 10)
    s.path(track, None, c('a'), 7)
    s.path(track, None, lighten(c('a'), 0.5), 1.8)
    # train climbing the loop
    for j in range(3):
        a = math.radians(200 + j * 22)
        x, y = lx + (lr - 1) * math.cos(a), ly + (lr - 1) * math.sin(a)
        s.circle(x, y, 6, c('c'), sw=1.5)
        s.circle(x, y, 2.5, '#ffd9b8', sw=1)
    if R.theme == 'neon' or R.theme == 'royal':
        R.lights([(lx + lr * math.cos(math.radians(a)), ly + lr * math.sin(math.radians(a))) for a in range(0, 360, 30)], r=1.5)
    R.box(0.35, 0.45, 0.95, 0.95, Z, Z + 16, c('b'))
    R.box(0.3, 0.4, 1.0, 1.0, Z + 16, Z + 20, c('roof'))
    R.top = (hill_top[0] + 6, hill_top[1] - 6)


def _tower(R, u, v, r, z0, z1, wall, roofcol, h, stripes=None, windows=True):
    R.iso.cyl(u, v, r, z0, z1, wall)
    if windows:
        x, y = R.p(u, v, z1 - 16)
        R.svg.path('M%s,%s v-6 a2.5,2.5 0 0 1 5,0 v6 z' % (fmt(x - 2.5), fmt(y)), '#4a3a6a', sw=1)
    if R.theme == 'winter':
        pass
    return R.roof_cone(u, v, r * 1.3, z1, h, col=roofcol, stripes=stripes, n=6)


def t17_castle(R):
    Z = R.Z0
    s, c = R.svg, R.c
    wall = c('b') if R.theme not in ('neon',) else '#c9c3e8'
    stone = darken(wall, 0.08)
    roofc = c('roof')
    def crenel_wall(u0, v0, u1, v1, h):
        R.iso.box(u0, v0, u1, v1, Z, Z + h, stone)
        R.flat_top(u0, v0, u1, v1, Z + h)
    _tower(R, -0.72, -0.72, 0.2, Z, Z + 66, wall, roofc, 36)
    crenel_wall(-0.72, -0.78, 0.72, -0.66, 38)
    crenel_wall(-0.78, -0.72, -0.66, 0.72, 38)
    _tower(R, -0.72, 0.72, 0.2, Z, Z + 66, wall, roofc, 36)
    _tower(R, 0.72, -0.72, 0.2, Z, Z + 66, wall, roofc, 36)
    R.iso.box(-0.42, -0.42, 0.42, 0.42, Z, Z + 82, wall)
    for uu in (-0.2, 0.2):
        R.face_arch('left', 0.42, uu - 0.07, uu + 0.07, Z + 52, Z + 66, '#4a3a6a')
    apex = _tower(R, -0.05, -0.05, 0.22, Z + 82, Z + 108, lighten(wall, 0.1), roofc, 40, windows=True)
    # front walls with crenellations and the gate
    R.iso.box(-0.66, 0.66, 0.72, 0.78, Z, Z + 38, stone)
    R.iso.box(0.66, -0.66, 0.78, 0.72, Z, Z + 38, darken(stone, 0.04))
    for i in range(6):
        t0 = -0.62 + i * 0.22
        R.iso.box(t0, 0.66, t0 + 0.11, 0.78, Z + 38, Z + 45, stone)
        R.iso.box(0.66, t0, 0.78, t0 + 0.11, Z + 38, Z + 45, stone)
    R.face_rect('left', 0.78, -0.2, 0.2, Z, Z + 16, c('wood') if R.theme != 'winter' else '#b0603a')
    R.face_ellipse('left', 0.78, 0, Z + 16, 0.2, 9, c('wood') if R.theme != 'winter' else '#b0603a')
    for uu in (-0.45, 0.45):
        R.iso.pole(uu, 0.8, Z + 18, Z + 34, c('c'), 1.6)
        s.poly([R.p(uu, 0.8, Z + 34), R.p(uu + 0.12, 0.8, Z + 28), R.p(uu, 0.8, Z + 22)], c('flag'), sw=1)
    _tower(R, 0.72, 0.72, 0.22, Z, Z + 70, wall, roofc, 38)
    R.top = apex


def t18_grand(R):
    Z = R.Z0
    s, c = R.svg, R.c
    gx, gy = R.p(0, 0, Z)
    # fireworks in the sky
    for (x, y, r, col) in ((gx - 86, 40, 20, c('c')), (gx + 88, 30, 16, c('a')), (gx + 62, 72, 11, '#ffffff')):
        for k in range(12):
            a = math.radians(k * 30)
            s.line((x + r * 0.35 * math.cos(a), y + r * 0.35 * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a)),
                   col, 2.4)
            s.circle(x + r * math.cos(a), y + r * math.sin(a), 1.8, lighten(col, 0.4), 'none', 0)
    if R.theme == 'dino':
        # a smoking volcano behind the palace
        s.poly([(gx - 100, gy - 40), (gx - 40, gy - 150), (gx - 14, gy - 150), (gx + 40, gy - 40)], R.c('rock'))
        s.ellipse(gx - 27, gy - 150, 13, 4, '#e8532a', sw=1.6)
        s.path('M%s,%s q4,14 -2,30 q8,-10 10,-30 z' % (fmt(gx - 30), fmt(gy - 150)), '#ff7a2a', sw=1.2)
        for (dx, dy, r) in ((-26, -164, 8), (-18, -178, 10), (-28, -192, 7)):
            s.circle(gx + dx, gy + dy, r, '#efe8dc', '#b5aca0', 1.3)
    elif R.theme == 'fairy':
        for i, col in enumerate(('#ff6f91', '#ffb14a', '#ffe66a', '#7fe08a', '#6fc3ff', '#b08cff')):
            r = 112 - i * 7
            s.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (fmt(gx - r), fmt(gy - 40), fmt(r), fmt(r * 0.95), fmt(gx + r), fmt(gy - 40)),
                   None, col, 7.5, so=0.9)
    elif R.theme == 'winter':
        for (dx, dy, sc) in ((-92, -20, 1.0), (92, -24, 1.0), (-76, -10, 0.8)):
            props.pine(s, gx + dx, gy + dy, sc)
    R.prop_spots = [(-0.95, 0.55), (0.55, -0.95)]
    R.box(-0.98, -0.98, 0.98, 0.98, Z, Z + 12, c('b'), top=lighten(c('b'), 0.4), snow=False)
    # back tower
    _tower(R, -0.7, -0.7, 0.16, Z + 12, Z + 92, lighten(c('b'), 0.1), c('roof'), 34)
    # main hall
    R.iso.box(-0.55, -0.55, 0.55, 0.55, Z + 12, Z + 66, c('a'))
    for uu in (-0.33, 0.0, 0.33):
        R.face_arch('left', 0.55, uu - 0.09, uu + 0.09, Z + 30, Z + 52, '#4a3a6a')
        R.face_arch('right', 0.55, uu - 0.09, uu + 0.09, Z + 30, Z + 52, '#3a2a5a')
    R.face_rect('left', 0.55, -0.55, 0.55, Z + 62, Z + 66, c('c'), 'none', 0)
    R.face_rect('right', 0.55, -0.55, 0.55, Z + 62, Z + 66, darken(c('c'), 0.2), 'none', 0)
    R.flat_top(-0.55, -0.55, 0.55, 0.55, Z + 66)
    R.iso.cyl(0, 0, 0.44, Z + 66, Z + 84, lighten(c('b'), 0.2))
    x, y = R.p(0, 0, Z + 72)
    rx, ry = R.iso.radii(0.44)
    for a in range(20, 180, 28):
        q = (x + rx * math.cos(math.radians(a)), y + ry * math.sin(math.radians(a)))
        s.rect(q[0] - 2, q[1] - 5, 4, 7, '#4a3a6a', sw=0.8, rx=1.5)
    domec = c('roof2') if R.theme != 'winter' else '#dff2ff'
    dtop = R.iso.dome(0, 0, 0.5, Z + 84, 56, domec)
    if R.theme == 'winter':
        s.path('M%s,%s q10,8 20,0 q10,-8 20,0' % (fmt(dtop[0] - 20), fmt(dtop[1] + 30)), None, '#9fc3de', 1.5)
    spire = R.iso.pole(0, 0, Z + 138, Z + 156, c('c'), 2.2)
    # side towers at the left and right corners
    _tower(R, -0.76, 0.76, 0.18, Z + 12, Z + 100, lighten(c('b'), 0.1), c('roof'), 40)
    _tower(R, 0.76, -0.76, 0.18, Z + 12, Z + 100, lighten(c('b'), 0.1), c('roof'), 40)
    # fountain at the front corner
    R.iso.cyl(0.72, 0.72, 0.26, Z + 12, Z + 18, c('b'))
    x, y = R.p(0.72, 0.72, Z + 18)
    rx, ry = R.iso.radii(0.26)
    s.ellipse(x, y, rx * 0.85, ry * 0.8, R.c('water'), 'none', 0)
    for dx in (-9, 0, 9):
        s.path('M%s,%s Q%s,%s %s,%s' % (fmt(x), fmt(y - 2), fmt(x + dx * 0.6), fmt(y - 30), fmt(x + dx * 1.6), fmt(y - 4)),
               None, lighten(R.c('water'), 0.4), 2.4)
    # stairs in front of the hall
    for i in range(3):
        R.box(0.55, -0.2, 0.62 + i * 0.12, 0.2, Z + 12, Z + 12 + (3 - i) * 4, lighten(c('b'), 0.25), snow=False)
    R.top = spire


BUILDERS = {1: t01_kiosk, 2: t02_balloon_cart, 3: t03_teacups, 4: t04_carousel, 5: t05_swings, 6: t06_bumper_cars,
            7: t07_pirate_ship, 8: t08_funhouse, 9: t09_drop_tower, 10: t10_ferris_wheel, 11: t11_log_flume,
            12: t12_wooden_coaster, 13: t13_big_top, 14: t14_observation_tower, 15: t15_water_slides,
            16: t16_loop_coaster, 17: t17_castle, 18: t18_grand}


def draw_ride(tier, skin):
    R = Ride(tier, skin_palette(tier, skin), seed=tier * 100 + skin)
    R.plinth()
    BUILDERS[tier](R)
    R.theme_props()
    R.topper()
    return R.svg


def draw_placeholder():
    svg = Svg(CANVAS, CANVAS)
    iso = Iso(svg, GROUND_X, GROUND_Y, FULL_HALF * 0.6)
    iso.diamond(-1, -1, 1, 1, 0, '#ffffff', stroke='#ffffff', sw=3, fo=0.25)
    for (u0, v0, u1, v1) in ((-1, -1, 1, -1), (1, -1, 1, 1), (1, 1, -1, 1), (-1, 1, -1, -1)):
        for k in range(4):
            a = k / 4.0
            b = a + 0.14
            svg.line(iso.p(u0 + (u1 - u0) * a, v0 + (v1 - v0) * a), iso.p(u0 + (u1 - u0) * b, v0 + (v1 - v0) * b),
                     '#ffffff', 3, so=0.8)
    return svg


def generate(out_dir, written):
    written.append(draw_placeholder().save('%s/%s' % (out_dir, ride_path(0))))
    for tier in range(1, TIER_COUNT + 1):
        for skin in range(skin_count(tier)):
            written.append(draw_ride(tier, skin).save('%s/%s' % (out_dir, ride_path(tier, skin))))
