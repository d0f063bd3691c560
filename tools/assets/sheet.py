"""Packs sprite frames into one texture and writes the property list that describes them."""

from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2


def _skyline_place(skyline, width, w, h):
    """Lowest position for a w x h box on the skyline [(x, y, length)]: (top, x, y, index)."""
    best = None
    for i, (x, _, _) in enumerate(skyline):
        if x + w > width:
            break
        y, covered, j = 0, 0, i
        while covered < w:
            y = max(y, skyline[j][1])
            covered += skyline[j][2] - (x - skyline[j][0] if j == i else 0)
            j += 1
        candidate = (y + h, x, y, i)
        if best is None or candidate < best:
            best = candidate
    return best


def _skyline_add(skyline, x, y, w, h):
    """Raises the skyline under [x, x + w) to y + h."""
    out = []
    for sx, sy, sl in skyline:
        ex = sx + sl
        if ex <= x or sx >= x + w:
            out.append((sx, sy, sl))
            continue
        if sx < x:
            out.append((sx, sy, x - sx))
        if ex > x + w:
            out.append((x + w, sy, ex - x - w))
    out.append((x, y + h, w))
    out.sort()
    merged = [out[0]]
    for sx, sy, sl in out[1:]:
        px, py, pl = merged[-1]
        if py == sy and px + pl == sx:
            merged[-1] = (px, py, pl + sl)
        else:
            merged.append((sx, sy, sl))
    return merged


def pack(frames, width=1024):
    """Bottom-left skyline packing, tallest first (ties by width, then name), so the layout
    depends only on the frames.

    Returns (texture, {name: (x, y, w, h)}); frames are stored untrimmed and unrotated, each with
    a transparent border of PADDING pixels so that filtering never bleeds between frames."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    skyline = [(0, 0, width)]
    rects = {}
    for name in order:
        w, h = frames[name].width + 2 * PADDING, frames[name].height + 2 * PADDING
        if w > width:
            raise ValueError(f"frame {name} is wider than the texture")
        _, x, y, _ = _skyline_place(skyline, width, w, h)
        skyline = _skyline_add(skyline, x, y, w, h)
        rects[name] = (x + PADDING, y + PADDING, frames[name].width, frames[name].height)
    used = max(y + h + PADDING for _, y, _, h in rects.values())
    height = 1
    while height < used:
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
