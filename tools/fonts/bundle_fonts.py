#!/usr/bin/python3
"""Bundles the game's fonts into assets/Fonts from Debian's font packages.

    tools/fonts/bundle_fonts.py            # copy the Latin, Thai and Korean faces, cut the CJK faces
    tools/fonts/bundle_fonts.py --check    # only report characters of the tables the fonts lack

Noto Sans Thai UI Bold is copied as it is. Noto Sans Bold, NanumSquare ExtraBold and the CJK
collection (20 MB, four faces) are cut with fontTools' subsetter to the characters the game can
show (the download of the web build stays small), each CJK face to those of the languages it
serves: every character of the 18 string tables, of the ride catalogue and of the scene and prefab
files, plus printable ASCII and the common punctuation and full-width forms; one file per face
(JP, KR, SC, TC). Run it again whenever a table gains characters (the string-table test fails
on a missing glyph). Needs fonts-noto-core, fonts-noto-ui-core, fonts-nanum-extra, fonts-noto-cjk
and python3-fonttools (scripts/setup.sh installs them).
"""
import argparse
import json
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
FONTS = os.path.join(ASSETS, "Fonts")

COPIED = [
    # (source candidates, bundled file name)
    (["/usr/share/fonts/truetype/noto/NotoSansThaiUI-Bold.ttf",
      "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"], "NotoSansThaiUI-Bold.ttf"),
]
CUT = [
    # (source candidates, bundled file name): single faces cut to the game's characters
    (["/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"], "NotoSans-Bold.ttf"),
    (["/usr/share/fonts/truetype/nanum/NanumSquareEB.ttf",
      "/usr/share/fonts/truetype/nanum/NanumSquare_acEB.ttf"], "NanumSquareEB.ttf"),
]
CJK_COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# (face of the collection, bundled file name, the string tables whose characters it keeps; None:
# every table but the Chinese and Korean ones). The Japanese face is also the built-in face of
# every language without one of its own ("Fonts/Arial"), so it keeps the characters of all of
# those; the other three serve their own language (and stand behind it in the fallback chain).
CJK_FACES = [(0, "NotoSansCJK-JP-Bold.otf", None), (1, "NotoSansCJK-KR-Bold.otf", ["VANTOR_kor.xml"]),
             (2, "NotoSansCJK-SC-Bold.otf", ["VANTOR_chi_sim.xml"]),
             (3, "NotoSansCJK-TC-Bold.otf", ["VANTOR_chi_tra.xml"])]
OWN_FACE_TABLES = ["VANTOR_kor.xml", "VANTOR_chi_sim.xml", "VANTOR_chi_tra.xml"]
LICENCES = [
    ("/usr/share/doc/fonts-noto-core/copyright", "Noto-copyright.txt"),
    ("/usr/share/doc/fonts-nanum-extra/copyright", "Nanum-copyright.txt"),
    ("/usr/share/doc/fonts-noto-cjk/copyright", "NotoCJK-copyright.txt"),
]
# Always kept, whatever the tables say: what numbers, counters and typed names print.
EXTRA_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2190, 0x2193),
                (0x2460, 0x2473), (0x3000, 0x303F), (0xFF01, 0xFF5E)]


def strings_of_json(node, out):
    if isinstance(node, str):
        out.append(node)
    elif isinstance(node, dict):
        for key, value in node.items():
            out.append(key)
            strings_of_json(value, out)
    elif isinstance(node, list):
        for value in node:
            strings_of_json(value, out)


def game_characters(table_names=None):
    """Every character the game's data can put on screen: of the given string tables (all when
    None), of the ride catalogue, of the scene and prefab files, and the extra ranges."""
    texts = []
    tables = os.path.join(ASSETS, "LocalizationXML")
    names = sorted(n for n in os.listdir(tables) if n.endswith(".xml"))
    if len(names) != 18:
        sys.exit("bundle_fonts: expected 18 string tables, found %d" % len(names))
    if table_names is not None:
        names = [n for n in names if n in table_names]
    xml_files = [os.path.join(tables, n) for n in names]
    rides = os.path.join(ASSETS, "RideData")
    xml_files += [os.path.join(rides, n) for n in sorted(os.listdir(rides)) if n.endswith(".xml")]
    for path in xml_files:
        for element in ElementTree.parse(path).iter():
            texts.append(element.text or "")
            texts.append(element.tail or "")
            texts.extend(element.attrib.values())
    for folder in ("Scenes", "Prefabs"):
        for name in sorted(os.listdir(os.path.join(ASSETS, folder))):
            if name.endswith(".json"):
                with open(os.path.join(ASSETS, folder, name), encoding="utf-8") as f:
                    strings_of_json(json.load(f), texts)
    chars = {ord(c) for text in texts for c in text if ord(c) >= 0x20}
    for low, high in EXTRA_RANGES:
        chars.update(range(low, high + 1))
    return sorted(chars)


def cut_face(font, unicodes, target):
    options = subset.Options()
    options.layout_features = ["*"]  # vertical forms, locale forms, kerning
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    font.save(target)


def report_missing(unicodes):
    """Characters of the tables that no bundled face has (the game would draw boxes)."""
    cmaps = []
    for name in [n for _, n in COPIED + CUT] + [n for _, n, _ in CJK_FACES]:
        path = os.path.join(FONTS, name)
        if os.path.exists(path):
            cmaps.append(set(TTFont(path, fontNumber=0).getBestCmap()))
    tables_only = [c for c in unicodes if not any(low <= c <= high for low, high in EXTRA_RANGES)]
    missing = [c for c in tables_only if not any(c in cmap for cmap in cmaps)]
    for c in missing:
        print("bundle_fonts: no bundled face has U+%04X %s" % (c, chr(c)))
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only report characters no face has")
    args = parser.parse_args()
    unicodes = game_characters()
    if not args.check:
        os.makedirs(FONTS, exist_ok=True)
        for sources, name in COPIED:
            source = next((s for s in sources if os.path.exists(s)), None)
            if not source:
                sys.exit("bundle_fonts: none of %s (install the font packages)" % ", ".join(sources))
            shutil.copyfile(source, os.path.join(FONTS, name))
        for sources, name in CUT:
            source = next((s for s in sources if os.path.exists(s)), None)
            if not source:
                sys.exit("bundle_fonts: none of %s (install the font packages)" % ", ".join(sources))
            cut_face(TTFont(source), unicodes, os.path.join(FONTS, name))
        all_tables = sorted(n for n in os.listdir(os.path.join(ASSETS, "LocalizationXML")) if n.endswith(".xml"))
        for index, name, tables in CJK_FACES:
            kept = tables if tables is not None else [n for n in all_tables if n not in OWN_FACE_TABLES]
            face_unicodes = game_characters(kept)
            cut_face(TTCollection(CJK_COLLECTION).fonts[index], face_unicodes, os.path.join(FONTS, name))
            print("bundle_fonts: %-28s %d characters" % (name, len(face_unicodes)))
        for source, name in LICENCES:
            shutil.copyfile(source, os.path.join(FONTS, name))
        for name in [n for _, n in COPIED + CUT] + [n for _, n, _ in CJK_FACES]:
            print("bundle_fonts: %-28s %8d bytes" % (name, os.path.getsize(os.path.join(FONTS, name))))
        print("bundle_fonts: %d characters kept in the Latin and Korean faces (Noto Sans, NanumSquare)" % len(unicodes))
    return 1 if report_missing(unicodes) else 0


if __name__ == "__main__":
    sys.exit(main())
