#!/usr/bin/python3
"""Rebuilds the game's fonts in assets/fonts.

Fetches Nunito (600, 800) and Fredoka (600) from the npm packages
@expo-google-fonts/nunito and @expo-google-fonts/fredoka, bakes tabular
figures into them and copies the OFL licence texts beside them.

Qt 6.4 cannot switch the OpenType feature "tnum" on, and amounts that count
up must not jitter, so every figure 0-9 is remapped to a copy of itself that
is centred on one common advance (the widest figure's). The copies are new
glyphs, so no kerning pair touches them and glyphs that reuse the original
figures as components keep their shape. When a font does carry a "tnum"
substitution, its tabular forms are the starting point.

Usage: tools/bake_fonts.py [--from DIR]
  DIR holds the unpacked packages (each as DIR/<name>/package/...); without it
  the script runs `npm pack` into a temporary folder.

The fonts are under the SIL Open Font License 1.1 (no Reserved Font Names);
the modification is recorded in each font's version string.
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tarfile
import tempfile

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "fonts"

# (npm package, folder name inside it, source file, shipped file)
FONTS = [
    ("@expo-google-fonts/nunito", "600SemiBold", "Nunito_600SemiBold.ttf", "Nunito-SemiBold.ttf"),
    ("@expo-google-fonts/nunito", "800ExtraBold", "Nunito_800ExtraBold.ttf", "Nunito-ExtraBold.ttf"),
    ("@expo-google-fonts/fredoka", "600SemiBold", "Fredoka_600SemiBold.ttf", "Fredoka-SemiBold.ttf"),
]
LICENCES = [
    ("@expo-google-fonts/nunito", "OFL-Nunito.txt"),
    ("@expo-google-fonts/fredoka", "OFL-Fredoka.txt"),
]
DIGITS = "0123456789"


def unpack_dir(pkg):
    return pkg.split("/")[-1]


def fetch(into):
    """npm pack every package into `into` and unpack it to into/<name>/package."""
    for pkg in sorted({f[0] for f in FONTS}):
        out = subprocess.run(["npm", "pack", "--silent", pkg], cwd=into, check=True,
                             capture_output=True, text=True).stdout.strip().splitlines()[-1]
        dest = pathlib.Path(into) / unpack_dir(pkg)
        dest.mkdir(exist_ok=True)
        with tarfile.open(pathlib.Path(into) / out) as tar:
            for member in tar.getmembers():
                # Only plain files inside the package folder: a packed name is outside input.
                name = pathlib.PurePosixPath(member.name)
                if not member.isfile() or name.is_absolute() or ".." in name.parts:
                    continue
                tar.extract(member, dest)


def tnum_map(font):
    """Glyph substitutions of the font's own "tnum" feature (empty when none)."""
    if "GSUB" not in font:
        return {}
    table = font["GSUB"].table
    if not table.FeatureList:
        return {}
    mapping = {}
    for rec in table.FeatureList.FeatureRecord:
        if rec.FeatureTag != "tnum":
            continue
        for index in rec.Feature.LookupListIndex:
            lookup = table.LookupList.Lookup[index]
            for sub in lookup.SubTable:
                if lookup.LookupType == 7:  # extension
                    sub = sub.ExtSubTable
                if getattr(sub, "mapping", None):
                    mapping.update(sub.mapping)
    return mapping


def bake_tabular(font):
    cmap = font.getBestCmap()
    subst = tnum_map(font)
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    sources = {}
    for ch in DIGITS:
        name = cmap[ord(ch)]
        sources[ch] = subst.get(name, name)
    width = max(hmtx[g][0] for g in sources.values())
    order = list(font.getGlyphOrder())
    new_names = {}
    for ch, src in sources.items():
        adv, lsb = hmtx[src]
        dx = round((width - adv) / 2)
        name = src + ".tab"
        pen = TTGlyphPen(font.getGlyphSet())
        pen.addComponent(src, (1, 0, 0, 1, dx, 0))
        glyph = pen.glyph()
        # The copy keeps its own advance, not the component's.
        glyph.components[0].flags &= ~0x0200  # USE_MY_METRICS
        glyf[name] = glyph
        order.append(name)
        hmtx[name] = (width, lsb + dx)
        new_names[ord(ch)] = name
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, name in new_names.items():
                if code in table.cmap:
                    table.cmap[code] = name
    name_table = font["name"]
    for rec in name_table.names:
        if rec.nameID == 5:
            rec.string = rec.toUnicode() + "; tabular figures baked for Tarrowen"
    return width


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--from", dest="src", help="folder with the unpacked npm packages")
    args = ap.parse_args()
    tmp = None
    src = args.src
    if not src:
        tmp = tempfile.mkdtemp(prefix="tarrowen-fonts-")
        fetch(tmp)
        src = tmp
    src = pathlib.Path(src)
    OUT.mkdir(parents=True, exist_ok=True)
    for pkg, folder, file, shipped in FONTS:
        path = src / unpack_dir(pkg) / "package" / folder / file
        font = TTFont(path, recalcTimestamp=False)  # same input, same bytes
        width = bake_tabular(font)
        font.save(OUT / shipped)
        print(f"{shipped}: figures {width} units wide")
    for pkg, shipped in LICENCES:
        shutil.copyfile(src / unpack_dir(pkg) / "package" / "LICENSE_FONT", OUT / shipped)
        print(shipped)
    if tmp:
        shutil.rmtree(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
