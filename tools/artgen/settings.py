"""Pictures of the settings tab, the language list and the help pages: the tall panel behind the
settings and the list, the check mark on the current language, and the round help button."""
import ui
from svgkit import Svg


def check_mark(size=120):
    svg = Svg(size, size)
    s = size / 120.0
    svg.circle(60 * s, 64 * s, 50 * s, '#2f8a3a', '#1f5a26', 5 * s)
    g = svg.linear(0, 10 * s, 0, 110 * s, [(0, '#8ee08a'), (1, '#4fc35a')])
    svg.circle(60 * s, 58 * s, 50 * s, g, '#1f5a26', 5 * s)
    svg.polyline([(36 * s, 60 * s), (53 * s, 77 * s), (86 * s, 40 * s)], '#1f5a26', 20 * s)
    svg.polyline([(36 * s, 58 * s), (53 * s, 75 * s), (86 * s, 38 * s)], '#ffffff', 12 * s)
    return svg


def generate(out, written):
    def save(svg, path):
        written.append(svg.save('%s/UI/%s.svg' % (out, path)))
    # Drawn at the size it is shown, so its corners and header keep their proportions.
    save(ui.panel(1060, 2030), 'Panel_Tall')
    save(check_mark(), 'Icon_Check')
    save(ui.round_button('#ffb02e', ui.draw_question, 'normal', 150), 'Button_Help')
