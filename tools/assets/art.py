"""Drawing helpers: float RGBA canvases, anti-aliased shapes from distance fields, text, blur."""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

# Fonts of Debian packages used to draw characters into pictures (generation time only).
FONT_DIRS = ["/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/arphic",
             "/usr/share/fonts/truetype/dejavu"]
SANS_CJK = ("NotoSansCJK-Regular.ttc", 2)  # the Simplified Chinese face of the collection
SERIF_CJK_BOLD = ("NotoSerifCJK-Bold.ttc", 2)
KAI = ("ukai.ttc", 0)
LATIN = ("DejaVuSans.ttf", 0)

_font_cache = {}


def font(face, size):
    key = (face, size)
    if key not in _font_cache:
        name, index = face
        for d in FONT_DIRS:
            path = os.path.join(d, name)
            if os.path.exists(path):
                _font_cache[key] = ImageFont.truetype(path, size, index=index)
                break
        else:
            raise SystemExit(f"font {name} not found; install fonts-noto-cjk, fonts-arphic-ukai "
                             "and fonts-dejavu-core")
    return _font_cache[key]


def rgba(hex_or_tuple, alpha=1.0):
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        c = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    else:
        c = [v / 255.0 for v in hex_or_tuple[:3]]
    return np.array(c + [alpha], dtype=np.float64)


class Canvas:
    """A premultiplied float RGBA image; y grows downwards like the PNG rows."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = np.zeros((height, width, 4), dtype=np.float64)
        ys, xs = np.mgrid[0:height, 0:width]
        self.x = xs + 0.5  # pixel centres
        self.y = ys + 0.5

    def over(self, color_rgb, coverage):
        """Composites a layer: color_rgb is (h, w, 3) or (3,), coverage (h, w) alpha in 0..1."""
        a = np.clip(coverage, 0.0, 1.0)[..., None]
        c = np.broadcast_to(np.asarray(color_rgb, dtype=np.float64)[..., :3], self.px[..., :3].shape)
        self.px[..., :3] = c * a + self.px[..., :3] * (1 - a)
        self.px[..., 3:] = a + self.px[..., 3:] * (1 - a)

    def image(self):
        a = self.px[..., 3:]
        rgb = np.where(a > 1e-6, self.px[..., :3] / np.maximum(a, 1e-6), 0.0)
        out = np.concatenate([rgb, a], axis=-1)
        return Image.fromarray(np.round(np.clip(out, 0, 1) * 255).astype(np.uint8), "RGBA")

# Signed distance fields (negative inside), in pixels.

def sd_circle(cv, cx, cy, r):
    return np.hypot(cv.x - cx, cv.y - cy) - r


def sd_round_rect(cv, x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx = np.abs(cv.x - cx) - hx
    qy = np.abs(cv.y - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - radius


def sd_segment(cv, ax, ay, bx, by):
    px, py = cv.x - ax, cv.y - ay
    dx, dy = bx - ax, by - ay
    t = np.clip((px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
    return np.hypot(px - t * dx, py - t * dy)


def sd_polygon(cv, pts):
    """Distance to a closed polygon, negative inside (even-odd rule)."""
    d = np.full(cv.x.shape, np.inf)
    inside = np.zeros(cv.x.shape, dtype=bool)
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = np.minimum(d, sd_segment(cv, ax, ay, bx, by))
        cond = ((ay > cv.y) != (by > cv.y)) & (
            cv.x < (bx - ax) * (cv.y - ay) / ((by - ay) if by != ay else 1e-9) + ax)
        inside ^= cond
    return np.where(inside, -d, d)


def cover(sd, soft=1.0):
    """Anti-aliased coverage of the region sd < 0."""
    return np.clip(0.5 - sd / soft, 0.0, 1.0)


def stroke(sd, width):
    return cover(np.abs(sd) - width / 2)


def lin(cv, y0, y1, c0, c1, axis="y"):
    """Linear gradient colours (h, w, 3) from c0 at y0 to c1 at y1."""
    coord = cv.y if axis == "y" else cv.x
    t = np.clip((coord - y0) / max(y1 - y0, 1e-9), 0, 1)[..., None]
    return np.asarray(c0)[:3] * (1 - t) + np.asarray(c1)[:3] * t


def radial(cv, cx, cy, r, c0, c1):
    t = np.clip(np.hypot(cv.x - cx, cv.y - cy) / r, 0, 1)[..., None]
    return np.asarray(c0)[:3] * (1 - t) + np.asarray(c1)[:3] * t


def _box(arr, r, axis):
    """Box filter of half-width r along an axis, edges extended."""
    if r < 1:
        return arr
    pad = [(0, 0)] * arr.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(arr, pad, mode="edge"), axis=axis)
    n = arr.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def blur(arr, radius):
    """Approximately Gaussian blur (three box passes) of a 2-D float array; radius is sigma."""
    if radius <= 0:
        return arr
    r = max(1, int(round(radius * 0.93)))
    out = arr
    for _ in range(3):
        out = _box(_box(out, r, 0), r, 1)
    return out


def noise(width, height, scale, seed, octaves=4):
    """Smooth value noise in 0..1, deterministic for a seed."""
    rng = np.random.default_rng(seed)
    out = np.zeros((height, width))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cell = max(1, int(scale / (2 ** o)))
        gw, gh = width // cell + 2, height // cell + 2
        grid = rng.random((gh, gw))
        img = Image.fromarray((grid * 65535).astype(np.float32), "F")
        img = img.resize((gw * cell, gh * cell), Image.BICUBIC)
        out += np.asarray(img, dtype=np.float64)[:height, :width] / 65535 * amp
        total += amp
        amp *= 0.5
    out /= total
    out -= out.min()
    return out / max(out.max(), 1e-9)


def streaks(width, height, along, across, seed, octaves=3):
    """Value noise stretched along x: long fibres for wood grain, in 0..1."""
    rng = np.random.default_rng(seed)
    out = np.zeros((height, width))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        sx, sy = max(1, along // (2 ** o)), max(1, across // (2 ** o))
        gw, gh = width // sx + 3, height // sy + 3
        grid = rng.random((gh, gw)).astype(np.float32)
        img = Image.fromarray(grid * 65535, "F").resize((gw * sx, gh * sy), Image.BICUBIC)
        out += np.asarray(img, dtype=np.float64)[:height, :width] / 65535 * amp
        total += amp
        amp *= 0.5
    out /= total
    out -= out.min()
    return out / max(out.max(), 1e-9)


def text_mask(text, face, size, stroke_width=0, spacing=0):
    """Coverage mask of a text run, tightly cropped, as a 2-D float array."""
    f = font(face, size)
    bbox = f.getbbox(text, stroke_width=stroke_width)
    w, h = bbox[2] - bbox[0] + 4, bbox[3] - bbox[1] + 4
    img = Image.new("L", (w, h), 0)
    ImageDraw.Draw(img).text((2 - bbox[0], 2 - bbox[1]), text, font=f, fill=255,
                             stroke_width=stroke_width, stroke_fill=255)
    return np.asarray(img, dtype=np.float64) / 255.0


def place_mask(cv, mask, cx, cy):
    """Returns a full-canvas coverage array with mask centred at (cx, cy)."""
    out = np.zeros((cv.h, cv.w))
    mh, mw = mask.shape
    x = int(round(cx - mw / 2))
    y = int(round(cy - mh / 2))
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(cv.w, x + mw), min(cv.h, y + mh)
    if x0 < x1 and y0 < y1:
        out[y0:y1, x0:x1] = mask[y0 - y:y1 - y, x0 - x:x1 - x]
    return out


def text_width(text, face, size):
    f = font(face, size)
    return f.getlength(text)


def shift(arr, dx, dy):
    out = np.zeros_like(arr)
    h, w = arr.shape[:2]
    ys = slice(max(0, dy), min(h, h + dy))
    yd = slice(max(0, -dy), min(h, h - dy))
    xs = slice(max(0, dx), min(w, w + dx))
    xd = slice(max(0, -dx), min(w, w - dx))
    out[ys, xs] = arr[yd, xd]
    return out
