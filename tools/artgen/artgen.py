#!/usr/bin/env python3
"""Writes every picture of the game as SVG under assets/Sprites (deterministic: the same run
gives the same bytes). Usage: tools/artgen/artgen.py [--out assets/Sprites] [--only rides,ui,...]"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import park  # noqa: E402
import rides  # noqa: E402
import ui  # noqa: E402
import lottery  # noqa: E402
import hud  # noqa: E402
import settings  # noqa: E402
import startup  # noqa: E402
import collection  # noqa: E402
import effects  # noqa: E402
import artsheet  # noqa: E402

GROUPS = {'rides': rides.generate, 'park': park.generate, 'ui': ui.generate,
          'lottery': lottery.generate,
          'hud': hud.generate,
          'settings': settings.generate,
          'startup': startup.generate,
          'collection': collection.generate,
          'effects': effects.generate,
}


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(root, 'assets', 'Sprites'))
    ap.add_argument('--only', default='')
    args = ap.parse_args()
    groups = [g for g in args.only.split(',') if g] or list(GROUPS)
    written = []
    for g in groups:
        GROUPS[g](args.out, written)
    print('artgen: wrote %d pictures to %s' % (len(written), args.out))
    if not args.only:
        scene = artsheet.generate(args.out, os.path.join(os.path.dirname(args.out), 'Scenes', 'ArtSheet.json'))
        print('artgen: wrote the contact sheet scene %s' % scene)


if __name__ == '__main__':
    main()
