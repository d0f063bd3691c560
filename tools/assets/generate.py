#!/usr/bin/env python3
"""Generates every picture, sound and text the game loads, into assets/, plus a contact sheet.

Run from anywhere with Debian's python3 (python3-pil, python3-numpy, lame):
    python3 tools/assets/generate.py
The output is deterministic: fixed seeds, sorted names, no dates in the files; --check
regenerates in memory and fails when a committed file differs.
"""

import argparse
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import contact  # noqa: E402
import pictures  # noqa: E402
import pieces  # noqa: E402
import sheet  # noqa: E402
import sounds  # noqa: E402
import texts  # noqa: E402
import ui  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def sprite_frames():
    frames = {}
    for part in (pieces.frames(), ui.frames()):
        for name, img in part.items():
            if name in frames:
                raise SystemExit(f"frame {name} made twice")
            frames[name] = img
    frames["bg_prompt.png"] = pictures.bg_prompt()
    return frames


def strings_plist(lang):
    t = texts.table(lang)
    return sheet.plist_document([(k, texts.encoded(t[k])) for k in sorted(t)]).encode("utf-8")


def build(skip_sounds=False):
    """{path relative to the repository: bytes} of everything generated."""
    problems = texts.check()
    if problems:
        raise SystemExit("texts do not fit:\n  " + "\n  ".join(problems))
    out = {}
    frames = sprite_frames()
    texture, rects = sheet.pack(frames)
    out["assets/res/dedovid.png"] = png_bytes(texture)
    out["assets/res/dedovid.plist"] = sheet.sheet_plist("dedovid.png", texture, rects).encode()
    pics = pictures.pictures()
    for name in sorted(pics):
        out["assets/" + name] = png_bytes(pics[name])
    for lang in texts.LANGUAGES:
        out[f"assets/strings/gameinfo_{lang}.plist"] = strings_plist(lang)
    if not skip_sounds:
        for name, data in sounds.render_all().items():
            out["assets/" + name] = data
    out["tools/assets/contact_sheet.png"] = png_bytes(contact.contact_sheet(frames, pics))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=REPO, help="folder that receives assets/ (default: repo)")
    parser.add_argument("--no-sounds", action="store_true", help="skip the sounds (faster)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a committed file differs from a fresh one")
    args = parser.parse_args()
    files = build(skip_sounds=args.no_sounds)
    if args.check:
        stale = []
        for rel in sorted(files):
            path = os.path.join(args.out, rel)
            if not os.path.exists(path) or open(path, "rb").read() != files[rel]:
                stale.append(rel)
        if stale:
            raise SystemExit("out of date: " + ", ".join(stale))
        print(f"{len(files)} files up to date")
        return
    for rel in sorted(files):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(files[rel])
    print(f"{len(files)} files written under {args.out}")


if __name__ == "__main__":
    main()
