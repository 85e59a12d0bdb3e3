#!/usr/bin/env python3
"""Prepares the Quran font for glyph-by-glyph drawing.

Amiri Quran's contextual alternates (calt) swap letters for hundreds of
context-dependent shapes: far more than the 224 glyph ids the surah files can
address. This step keeps only the calt rules that are needed to write the text
correctly: the lam-alef forms, and the rules that only swap reading marks for
their smaller variants. Every other calt rule is taken out, so each letter
shapes to exactly one glyph.

Usage: prepare_font.py INPUT.ttf OUTPUT.ttf
The output depends on the input alone (no timestamps), byte for byte.
"""
import sys

from fontTools.ttLib import TTFont

MARK_CLASS = 3


def nested_outputs(lookups, subtable):
    """Glyph names that the substitutions called by one contextual subtable produce."""
    names = set()
    for record in getattr(subtable, "SubstLookupRecord", None) or []:
        nested = lookups[record.LookupListIndex]
        for table in nested.SubTable:
            if nested.LookupType == 1:
                names.update(table.mapping.values())
            elif nested.LookupType == 2:
                for sequence in table.mapping.values():
                    names.update(sequence)
            else:
                names.add(None)  # an unexpected kind: never keep it
    return names


def keep_subtable(lookups, subtable, glyph_classes):
    """Keeps the rules that swap only reading marks, or that form lam-alef."""
    outputs = nested_outputs(lookups, subtable)
    if not outputs or None in outputs:
        return False
    if all(glyph_classes.get(name) == MARK_CLASS for name in outputs):
        return True
    # A hamza may float between lam and alef inside the lam-alef rule.
    return any("LamAlf" in name for name in outputs) and all(
        "LamAlf" in name or name.endswith(".float") for name in outputs)


def prune_lookup(lookups, index, glyph_classes):
    """Drops the subtables not kept; answers whether anything is left."""
    lookup = lookups[index]
    if lookup.LookupType != 6:
        return False
    lookup.SubTable = [sub for sub in lookup.SubTable if keep_subtable(lookups, sub, glyph_classes)]
    lookup.SubTableCount = len(lookup.SubTable)
    return lookup.SubTableCount > 0


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: prepare_font.py INPUT.ttf OUTPUT.ttf")
    font = TTFont(sys.argv[1], recalcTimestamp=False)
    gsub = font["GSUB"].table
    lookups = gsub.LookupList.Lookup
    glyph_classes = font["GDEF"].table.GlyphClassDef.classDefs
    calt = sorted({i for record in gsub.FeatureList.FeatureRecord if record.FeatureTag == "calt"
                   for i in record.Feature.LookupListIndex})
    kept = {i for i in calt if prune_lookup(lookups, i, glyph_classes)}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "calt":
            continue
        indices = record.Feature.LookupListIndex
        record.Feature.LookupListIndex = [i for i in indices if i in kept]
        record.Feature.LookupCount = len(record.Feature.LookupListIndex)
    if not kept:
        sys.exit("prepare_font.py: no lam-alef lookup found in calt; is this Amiri Quran?")
    font.save(sys.argv[2], reorderTables=True)
    print("prepare_font.py: kept calt lookups", sorted(kept))


if __name__ == "__main__":
    main()
