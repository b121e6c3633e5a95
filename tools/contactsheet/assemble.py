#!/usr/bin/python3
"""Assembles one contact sheet: the screenshots DIR/CODE.png side by side in rows, each with its
language code above it, and the screen's name as the sheet's title. A missing screenshot leaves
a grey cell that says so. Needs Debian's python3-pil."""
import argparse
import os

from PIL import Image, ImageDraw, ImageFont

FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Fonts", "NotoSans-Bold.ttf")
GAP = 12
LABEL_HEIGHT = 40


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--title", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--columns", type=int, default=9)
    parser.add_argument("dir")
    parser.add_argument("codes", nargs="+")
    args = parser.parse_args()
    shots = {}
    for code in args.codes:
        path = os.path.join(args.dir, code + ".png")
        shots[code] = Image.open(path).convert("RGB") if os.path.exists(path) else None
    found = [s for s in shots.values() if s is not None]
    cell_w = max((s.width for s in found), default=450)
    cell_h = max((s.height for s in found), default=975)
    columns = max(1, min(args.columns, len(args.codes)))
    rows = (len(args.codes) + columns - 1) // columns
    top = LABEL_HEIGHT + GAP
    sheet = Image.new("RGB", (GAP + columns * (cell_w + GAP), top + rows * (LABEL_HEIGHT + cell_h + GAP)), (32, 32, 40))
    draw = ImageDraw.Draw(sheet)
    draw.text((GAP, 4), args.title, fill=(255, 255, 255), font=font(28))
    label_font = font(26)
    for k, code in enumerate(args.codes):
        x = GAP + (k % columns) * (cell_w + GAP)
        y = top + (k // columns) * (LABEL_HEIGHT + cell_h + GAP)
        draw.text((x + 4, y + 4), code, fill=(255, 230, 120), font=label_font)
        shot = shots[code]
        if shot is None:
            draw.rectangle((x, y + LABEL_HEIGHT, x + cell_w - 1, y + LABEL_HEIGHT + cell_h - 1), fill=(90, 90, 90))
            draw.text((x + 20, y + LABEL_HEIGHT + 20), "no screenshot", fill=(255, 255, 255), font=label_font)
        else:
            sheet.paste(shot, (x, y + LABEL_HEIGHT))
    sheet.save(args.out)


if __name__ == "__main__":
    main()
