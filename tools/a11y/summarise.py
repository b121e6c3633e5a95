#!/usr/bin/env python3
"""Summarises the "ui-report" lines of the main screens (tools/a11y/measure.sh writes them).

Per screen: the smallest text in points, every label under 9 pt, every label below its WCAG AA
contrast (4.5:1; 3:1 for large text), every button under 44 pt on a side, and any label or
button of the HUD's top bar or the tab bar inside the safe-area bands. Then the totals.
"""
import argparse
import json
import os
import sys

MIN_POINTS = 9.0
MIN_TARGET_POINTS = 44.0
CANVAS_HEIGHT = 2436.0
UNITS_PER_POINT = 3.0
# The parts of the screen that must keep clear of the safe-area bands.
HUD_PARTS = ("/InGameUIAnchor/TopUI/", "/BottmTapMenu_UI/")


def load(path):
    items = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("{"):
                items.append(json.loads(line))
    return items


def in_bands(rect, top, bottom):
    y, h = rect[1], rect[3]
    return (bottom > 0 and y < bottom) or (top > 0 and y + h > CANVAS_HEIGHT - top)


def short(path):
    return "/".join(path.split("/")[-3:])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--safe-area", default="44,34", help="TOP,BOTTOM in points")
    parser.add_argument("screens", nargs="+")
    args = parser.parse_args()
    top_pt, bottom_pt = (float(v) for v in args.safe_area.split(","))
    top, bottom = top_pt * UNITS_PER_POINT, bottom_pt * UNITS_PER_POINT
    totals = {"labels": 0, "small": 0, "contrast": 0, "measured": 0, "targets": 0, "small_targets": 0, "bands": 0}
    smallest_all = None
    rows = []
    for name in args.screens:
        path = os.path.join(args.dir, name + ".jsonl")
        if not os.path.exists(path):
            print(f"{name}: no report", file=sys.stderr)
            continue
        items = load(path)
        labels = [i for i in items if i.get("kind") == "label"]
        buttons = [i for i in items if i.get("kind") == "button"]
        print(f"== {name}: {len(labels)} labels, {len(buttons)} buttons")
        if not labels and not buttons:
            print("   (nothing measured: did the run fail?)")
        smallest = min((l["pt"] for l in labels), default=None)
        if smallest is not None:
            print(f"   smallest text {smallest:.1f} pt")
            smallest_all = smallest if smallest_all is None else min(smallest_all, smallest)
        small = [l for l in labels if l["pt"] < MIN_POINTS - 0.05]
        for l in small:
            print(f"   under 9 pt: {l['pt']:.1f} pt {short(l['path'])} \"{l['text'][:30]}\"")
        measured = [l for l in labels if "contrast" in l]
        low = [l for l in measured if l["contrast"] < l["required"] - 0.005]
        for l in low:
            print(f"   contrast {l['contrast']:.2f} < {l['required']:g}: {l['color']} on {l['background']} "
                  f"{short(l['path'])} \"{l['text'][:30]}\"")
        small_targets = [b for b in buttons if min(b["pt"]) < MIN_TARGET_POINTS - 0.05]
        for b in small_targets:
            print(f"   target {b['pt'][0]:.1f} x {b['pt'][1]:.1f} pt: {short(b['path'])}")
        banded = [i for i in labels + buttons
                  if any(part in i["path"] + "/" for part in HUD_PARTS) and in_bands(i["rect"], top, bottom)]
        for i in banded:
            r = i["rect"]
            print(f"   in the safe-area bands ({top_pt:g}/{bottom_pt:g} pt): {i['kind']} {short(i['path'])} "
                  f"y {r[1] / UNITS_PER_POINT:.1f}..{(r[1] + r[3]) / UNITS_PER_POINT:.1f} pt")
        rows.append((name, len(labels), smallest, len(small), f"{len(low)}/{len(measured)}",
                     f"{len(small_targets)}/{len(buttons)}", len(banded)))
        totals["labels"] += len(labels)
        totals["small"] += len(small)
        totals["contrast"] += len(low)
        totals["measured"] += len(measured)
        totals["targets"] += len(buttons)
        totals["small_targets"] += len(small_targets)
        totals["bands"] += len(banded)
    print()
    print("| screen | labels | smallest pt | under 9 pt | below contrast | targets under 44 pt | HUD/tab bar in bands |")
    print("|---|---|---|---|---|---|---|")
    for name, n, smallest, small, low, targets, bands in rows:
        s = "-" if smallest is None else f"{smallest:.1f}"
        print(f"| {name} | {n} | {s} | {small} | {low} | {targets} | {bands} |")
    s = "-" if smallest_all is None else f"{smallest_all:.1f}"
    print(f"| all | {totals['labels']} | {s} | {totals['small']} | {totals['contrast']}/{totals['measured']} | "
          f"{totals['small_targets']}/{totals['targets']} | {totals['bands']} |")


if __name__ == "__main__":
    main()
