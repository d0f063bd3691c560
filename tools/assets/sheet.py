"""Packs sprite frames into one texture and writes the property list that describes them."""

from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2


def pack(frames, width=1024):
    """Shelf packing, tallest first (ties by name), so the layout depends only on the frames.

    Returns (texture, {name: (x, y, w, h)}); frames are stored untrimmed and unrotated."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    rects = {}
    x = y = shelf = 0
    for name in order:
        w, h = frames[name].size
        if w + 2 * PADDING > width:
            raise ValueError(f"frame {name} is wider than the texture")
        if x + w + 2 * PADDING > width:
            x, y, shelf = 0, y + shelf, 0
        rects[name] = (x + PADDING, y + PADDING, w, h)
        x += w + 2 * PADDING
        shelf = max(shelf, h + 2 * PADDING)
    height = 1
    while height < y + shelf:
        height *= 2
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (fx, fy, _, _) in rects.items():
        texture.paste(frames[name], (fx, fy))
    return texture, rects


def plist_dict(entries, indent=1):
    """XML for a dictionary of strings, integers, booleans and nested dictionaries."""
    pad = "    " * indent
    lines = [pad[:-4] + "<dict>" if indent > 1 else "<dict>"]
    for key, value in entries:
        lines.append(f"{pad}<key>{escape(key)}</key>")
        if isinstance(value, bool):
            lines.append(f"{pad}<{'true' if value else 'false'}/>")
        elif isinstance(value, int):
            lines.append(f"{pad}<integer>{value}</integer>")
        elif isinstance(value, str):
            lines.append(f"{pad}<string>{escape(value)}</string>")
        else:
            lines.append(plist_dict(value, indent + 1))
    lines.append(("    " * (indent - 1)) + "</dict>")
    return "\n".join(lines)


def plist_document(entries):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + plist_dict(entries) + "\n</plist>\n")


def sheet_plist(texture_name, texture, rects):
    frames = []
    for name in sorted(rects):
        x, y, w, h = rects[name]
        frames.append((name, [("x", x), ("y", y), ("width", w), ("height", h),
                              ("originalWidth", w), ("originalHeight", h),
                              ("offsetX", 0), ("offsetY", 0)]))
    return plist_document([("texture", texture_name), ("textureWidth", texture.width),
                           ("textureHeight", texture.height), ("frames", frames)])
