"""Start-up scene pictures: the partner logo, the sign-in button's look on Android and the check
mark of the terms popup. Sizes are in reference-canvas pixels (1125 x 2436 portrait)."""
from strokefont import draw_text
from svgkit import Svg

import ui


def logo_partner():
    """The partner's logo: a green leaf badge beside its name."""
    svg = Svg(480, 180)
    svg.circle(90, 90, 70, '#4cbf6a', '#2a6a3a', 7)
    svg.path('M60,118 q10,-60 62,-62 q-4,58 -62,62 z', '#e8ffe0', '#2a6a3a', 5)
    svg.polyline([(62, 116), (104, 74)], '#2a6a3a', 5)
    draw_text(svg, 'VELTO', 310, 90, 64, '#4cbf6a', '#2a4a3a', 0.28, 0.5)
    return svg


def sign_in_android():
    """The platform sign-in button on Android: a green button with a play triangle."""
    svg = ui.button('#3aa85a', 'normal', 560, 150)
    svg.poly([(70, 42), (70, 102), (122, 72)], '#ffffff', '#1e6a36', 5)
    return svg


def check_mark():
    svg = Svg(96, 96)
    svg.circle(48, 48, 42, '#4cbf6a', '#1e6a36', 6)
    svg.polyline([(26, 50), (42, 66), (72, 32)], '#ffffff', 11)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/UI/%s.svg' % (out, path)))
    save(logo_partner(), 'Logo_Partner')
    save(sign_in_android(), 'Button_SignIn_Android')
    save(check_mark(), 'Check_Mark')
