"""Small SVG writer for the art generator: shapes, gradients, colours and isometric helpers.

Only features the game's SVG rasterizer draws are emitted: paths, polygons, circles, ellipses,
rects, lines, linear/radial gradients in userSpaceOnUse, per-shape fill/stroke opacity.
"""
import math
import os

OUTLINE_WIDTH = 2.4
ISO_RATIO = 154.0 / 255.0  # board tile diamond height / width


def rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#1b1030', t)


def outline_of(c):
    return darken(c, 0.55)


def fmt(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def pts(points):
    return ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in points)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._gid = 0

    # --- paint servers -------------------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for off, col, *op in stops:
            o = (' stop-opacity="%s"' % fmt(op[0])) if op else ''
            out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (fmt(off * 100), col, o))
        return ''.join(out)

    def linear(self, x1, y1, x2, y2, stops):
        self._gid += 1
        gid = 'g%d' % self._gid
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return 'url(#%s)' % gid

    def radial(self, cx, cy, r, stops):
        self._gid += 1
        gid = 'g%d' % self._gid
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>' % (gid, fmt(cx), fmt(cy), fmt(r), self._stops(stops)))
        return 'url(#%s)' % gid

    # --- shapes ----------------------------------------------------------------------------------
    @staticmethod
    def _style(fill, stroke, sw, fo, so, cap='round'):
        s = ' fill="%s"' % (fill or 'none')
        if fill and fo < 1:
            s += ' fill-opacity="%s"' % fmt(fo)
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (stroke, fmt(sw), cap)
            if so < 1:
                s += ' stroke-opacity="%s"' % fmt(so)
        return s

    def _ol(self, fill, stroke):
        if stroke == 'auto':
            return outline_of(fill) if fill and not fill.startswith('url') else '#3a2a4a'
        return stroke

    def poly(self, points, fill, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0, so=1.0):
        self.body.append('<polygon points="%s"%s/>' % (pts(points), self._style(fill, self._ol(fill, stroke), sw, fo, so)))

    def polyline(self, points, stroke, sw=OUTLINE_WIDTH, so=1.0, cap='round'):
        self.body.append('<polyline points="%s"%s/>' % (pts(points), self._style(None, stroke, sw, 1, so, cap)))

    def line(self, a, b, stroke, sw=OUTLINE_WIDTH, so=1.0, cap='round'):
        self.polyline([a, b], stroke, sw, so, cap)

    def path(self, d, fill, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0, so=1.0):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, self._ol(fill, stroke), sw, fo, so)))

    def circle(self, cx, cy, r, fill, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0, so=1.0):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r),
                                                                 self._style(fill, self._ol(fill, stroke), sw, fo, so)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0, so=1.0):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._style(fill, self._ol(fill, stroke), sw, fo, so)))

    def rect(self, x, y, w, h, fill, stroke='auto', sw=OUTLINE_WIDTH, rx=0, fo=1.0, so=1.0):
        r = (' rx="%s" ry="%s"' % (fmt(rx), fmt(rx))) if rx else ''
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), r, self._style(fill, self._ol(fill, stroke), sw, fo, so)))

    def star(self, cx, cy, r, fill, points=5, inner=0.45, rot=-90, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0):
        p = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(rot + i * 180.0 / points)
            p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(p, fill, stroke, sw, fo)

    def text(self):
        raise RuntimeError('text is not supported by the rasterizer; use strokefont')

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' %
               (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append('<defs>' + ''.join(self.defs) + '</defs>')
        out.extend(self.body)
        out.append('</svg>\n')
        data = '\n'.join(out)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(data)
        return path


def ellipse_points(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse from angle a0 to a1 (degrees, screen y down: 90 is the bottom)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


class Iso:
    """Isometric projection: ground coordinates u, v in [-1, 1] span a diamond of half-width `half`
    centred at (cx, cy); z is height in pixels. +u runs to the lower right, +v to the lower left."""

    def __init__(self, svg, cx, cy, half):
        self.svg = svg
        self.cx, self.cy = cx, cy
        self.a = half / 2.0
        self.b = half * ISO_RATIO / 2.0
        self.half = half

    def p(self, u, v, z=0.0):
        return (self.cx + (u - v) * self.a, self.cy + (u + v) * self.b - z)

    def radii(self, r):
        return r * math.sqrt(2) * self.a, r * math.sqrt(2) * self.b

    # --- solids ----------------------------------------------------------------------------------
    def box(self, u0, v0, u1, v1, z0, z1, col, top=None, right=None, stroke='auto', sw=OUTLINE_WIDTH):
        p = self.p
        s = self.svg
        left_face = [p(u0, v1, z0), p(u1, v1, z0), p(u1, v1, z1), p(u0, v1, z1)]
        right_face = [p(u1, v0, z0), p(u1, v1, z0), p(u1, v1, z1), p(u1, v0, z1)]
        top_face = [p(u0, v0, z1), p(u1, v0, z1), p(u1, v1, z1), p(u0, v1, z1)]
        ol = outline_of(col) if stroke == 'auto' else stroke
        s.poly(left_face, col, ol, sw)
        s.poly(right_face, right or darken(col, 0.22), ol, sw)
        s.poly(top_face, top or lighten(col, 0.25), ol, sw)
        return top_face

    def diamond(self, u0, v0, u1, v1, z, col, stroke='auto', sw=OUTLINE_WIDTH, fo=1.0):
        p = self.p
        face = [p(u0, v0, z), p(u1, v0, z), p(u1, v1, z), p(u0, v1, z)]
        self.svg.poly(face, col, stroke, sw, fo)
        return face

    def cyl(self, cu, cv, r, z0, z1, col, top=None, stroke='auto', sw=OUTLINE_WIDTH, shade=True):
        x, yb = self.p(cu, cv, z0)
        _, yt = self.p(cu, cv, z1)
        rx, ry = self.radii(r)
        ol = outline_of(col) if stroke == 'auto' else stroke
        fill = col
        if shade:
            fill = self.svg.linear(x - rx, 0, x + rx, 0, [(0, lighten(col, 0.12)), (0.35, lighten(col, 0.2)),
                                                           (1, darken(col, 0.28))])
        d = 'M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s Z' % (
            fmt(x - rx), fmt(yt), fmt(x - rx), fmt(yb), fmt(rx), fmt(ry), fmt(x + rx), fmt(yb), fmt(x + rx), fmt(yt))
        self.svg.path(d, fill, ol, sw)
        self.svg.ellipse(x, yt, rx, ry, top or lighten(col, 0.3), ol, sw)
        return (x, yt, rx, ry)

    def cone(self, cu, cv, r, z0, h, col, stroke='auto', sw=OUTLINE_WIDTH, shade=True):
        x, yb = self.p(cu, cv, z0)
        rx, ry = self.radii(r)
        ol = outline_of(col) if stroke == 'auto' else stroke
        fill = col
        if shade:
            fill = self.svg.linear(x - rx, 0, x + rx, 0, [(0, lighten(col, 0.15)), (0.4, lighten(col, 0.22)),
                                                           (1, darken(col, 0.25))])
        d = 'M%s,%s A%s,%s 0 0 0 %s,%s L%s,%s Z' % (fmt(x - rx), fmt(yb), fmt(rx), fmt(ry), fmt(x + rx), fmt(yb),
                                                   fmt(x), fmt(yb - h))
        self.svg.path(d, fill, ol, sw)
        return (x, yb - h)

    def striped_cone(self, cu, cv, r, z0, h, cols, n=8, stroke='auto', sw=OUTLINE_WIDTH, scallop=0.0):
        """A cone roof with vertical stripes over its visible front half; optional scalloped rim."""
        x, yb = self.p(cu, cv, z0)
        rx, ry = self.radii(r)
        apex = (x, yb - h)
        ol = outline_of(cols[0]) if stroke == 'auto' else stroke
        # back silhouette first so the outline is closed
        self.svg.path('M%s,%s A%s,%s 0 0 0 %s,%s L%s,%s Z' % (fmt(x - rx), fmt(yb), fmt(rx), fmt(ry), fmt(x + rx),
                                                               fmt(yb), fmt(apex[0]), fmt(apex[1])), cols[0], ol, sw)
        for i in range(n):
            a0 = 180 - i * 180.0 / n
            a1 = 180 - (i + 1) * 180.0 / n
            arc = ellipse_points(x, yb, rx, ry, a0, a1, 6)
            col = cols[i % len(cols)]
            t = i / max(1, n - 1)
            col = darken(col, 0.22 * t) if t > 0.5 else lighten(col, 0.1 * (1 - t))
            self.svg.poly([apex] + arc, col, 'none', 0)
        self.svg.path('M%s,%s A%s,%s 0 0 0 %s,%s L%s,%s Z' % (fmt(x - rx), fmt(yb), fmt(rx), fmt(ry), fmt(x + rx),
                                                               fmt(yb), fmt(apex[0]), fmt(apex[1])), None, ol, sw)
        if scallop > 0:
            m = n * 2
            for i in range(m):
                a0 = 180 - i * 180.0 / m
                a1 = 180 - (i + 1) * 180.0 / m
                (x0, y0), (x1, y1) = ellipse_points(x, yb, rx, ry, a0, a1, 1)
                mx, my = (x0 + x1) / 2, (y0 + y1) / 2
                col = cols[(i // 2) % len(cols)] if len(cols) > 1 else cols[0]
                self.svg.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(x0), fmt(y0), fmt(mx), fmt(my + scallop * 2), fmt(x1),
                                                         fmt(y1)), cols[i % len(cols)], ol, sw * 0.7)
        return apex

    def dome(self, cu, cv, r, z0, h, col, stroke='auto', sw=OUTLINE_WIDTH):
        x, yb = self.p(cu, cv, z0)
        rx, ry = self.radii(r)
        ol = outline_of(col) if stroke == 'auto' else stroke
        fill = self.svg.radial(x - rx * 0.35, yb - h * 0.7, rx * 1.4,
                               [(0, lighten(col, 0.45)), (0.5, col), (1, darken(col, 0.25))])
        d = 'M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s Z' % (fmt(x - rx), fmt(yb), fmt(rx), fmt(h), fmt(x + rx),
                                                                 fmt(yb), fmt(rx), fmt(ry), fmt(x - rx), fmt(yb))
        self.svg.path(d, fill, ol, sw)
        return (x, yb - h)

    def pole(self, u, v, z0, z1, col, w=3.0):
        a = self.p(u, v, z0)
        b = self.p(u, v, z1)
        self.svg.line(a, b, outline_of(col), w + 2)
        self.svg.line(a, b, col, w)
        return b
