"""Interface frames: jade buttons with pressed overlays and grey disabled looks, icons, switches,
radio buttons, badge dot, boxes, banners, dialog frame and the sandglass."""

import math

import numpy as np

import icons
from art import (Canvas, blur, cover, lin, radial, rgba, sd_circle, sd_polygon,
                 sd_round_rect, sd_segment, shift, streaks, stroke)

JADE_TOP, JADE_BOTTOM, JADE_LIP = rgba("#62bf8c"), rgba("#2e8a5b"), rgba("#1c5e3c")
GREY_TOP, GREY_BOTTOM, GREY_LIP = rgba("#c4c4c4"), rgba("#9a9a9a"), rgba("#707070")
CREAM = rgba("#fff6e2")
ICON_SHADOW = rgba("#0e3d25")

# Button sizes in design units (1 texture pixel = 1 unit of the 750-wide design).
BUTTONS = {
    "big": (440, 112),     # main menu modes, three in a column
    "mid": (320, 94),      # game-over panel, icon and caption
    "small": (198, 78),    # game screen bottom row, up to four at scale 0.9
    "prompt": (214, 80),   # confirm dialog, two in a row
    "game": (220, 76),     # captioned top-bar button
}
BUTTON_PUZZLE = (104, 288)  # tall enough for a five-character name written top to bottom
LIP = 5  # depth of the button's lower edge, in pixels


def _button_shape(cv, w, h, radius):
    return sd_round_rect(cv, 2, 1, w - 2, h - 3, radius)


def button(w, h, top, bottom, lip, radius=None):
    cv = Canvas(w, h)
    radius = radius if radius is not None else min(h * 0.32, 30)
    outer = _button_shape(cv, w, h, radius)
    body = cover(outer)
    cv.over(rgba("#000000"), blur(shift(body, 0, 2), 1.6) * 0.35)
    cv.over(lip, body)
    face_sd = sd_round_rect(cv, 2, 1, w - 2, h - 3 - LIP, radius)
    face = cover(face_sd)
    cv.over(lin(cv, 1, h - 3 - LIP, top, bottom), face)
    # Glossy upper half and a fine light rim.
    gloss = cover(sd_round_rect(cv, 6, 4, w - 6, (h - LIP) * 0.5, radius * 0.8))
    cv.over(rgba("#ffffff"), gloss * np.clip(1 - (cv.y - 4) / ((h - LIP) * 0.5), 0, 1) * 0.22)
    cv.over(rgba("#ffffff"), stroke(face_sd + 1.2, 1.2) * np.clip(1 - cv.y / h * 1.6, 0, 1) * 0.6)
    cv.over(rgba("#000000"), stroke(outer + 0.5, 1.0) * 0.25)
    return cv.image()


def press_overlay(w, h, radius=None):
    """Laid over a copy of the normal picture while pressed: darker, shaded from the top."""
    cv = Canvas(w, h)
    radius = radius if radius is not None else min(h * 0.32, 30)
    sd = _button_shape(cv, w, h, radius)
    body = cover(sd)
    cv.over(rgba("#000000"), body * 0.20)
    inner = np.clip(1 - (cv.y - 1) / (h * 0.35), 0, 1)
    cv.over(rgba("#000000"), body * inner * 0.22)
    return cv.image()


def round_button(size, top, bottom, glyph_name):
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 3
    body = cover(sd_circle(cv, c, c + 1, r))
    cv.over(rgba("#000000"), blur(shift(body, 0, 2), 1.5) * 0.4)
    cv.over(rgba("#6b2a12"), body)
    face = cover(sd_circle(cv, c, c - 1, r - 1))
    cv.over(lin(cv, 0, size, top, bottom), face)
    cv.over(rgba("#ffffff"), stroke(sd_circle(cv, c, c - 1, r - 2.5), 1.2) *
            np.clip(1 - cv.y / size * 1.5, 0, 1) * 0.6)
    g = icons.glyph(glyph_name, int(size * 0.62))
    m = np.zeros((size, size))
    o = (size - g.shape[0]) // 2
    m[o:o + g.shape[0], o:o + g.shape[1]] = g
    m = shift(m, 0, -1)
    cv.over(rgba("#4a1a08"), blur(shift(m, 0, 1), 1.0) * 0.5)
    cv.over(CREAM, m)
    return cv.image()


def round_overlay(size):
    cv = Canvas(size, size)
    c = size / 2
    body = cover(sd_circle(cv, c, c + 1, size / 2 - 3))
    cv.over(rgba("#000000"), body * 0.28)
    return cv.image()


def icon_medallion(size=92):
    """Wooden medallion behind the main menu's bottom icons."""
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 4
    body = cover(sd_circle(cv, c, c + 1.5, r))
    cv.over(rgba("#000000"), blur(shift(body, 0, 2), 2) * 0.4)
    cv.over(rgba("#5a2f14"), body)
    face_sd = sd_circle(cv, c, c - 1, r - 1)
    grain = streaks(size, size, 60, 3, seed=21)
    base = radial(cv, c - 10, c - 14, r * 2, rgba("#b3743c"), rgba("#7a4420"))
    cv.over(base * (0.93 + 0.1 * grain[..., None]), cover(face_sd))
    cv.over(rgba("#f3c77e"), stroke(sd_circle(cv, c, c - 1, r - 5), 1.6) * 0.75)
    cv.over(rgba("#ffffff"), stroke(face_sd + 1, 1.2) * np.clip(1 - cv.y / size * 1.6, 0, 1) * 0.4)
    return cv.image()


def medallion_overlay(size=92):
    cv = Canvas(size, size)
    c = size / 2
    body = cover(sd_circle(cv, c, c + 0.5, size / 2 - 4))
    cv.over(rgba("#000000"), body * 0.3)
    return cv.image()


def white_box(size=66, radius=18):
    """Scale-9 box: white, so that the tint decides the colour; slightly see-through inside."""
    cv = Canvas(size, size)
    sd = sd_round_rect(cv, 0.5, 0.5, size - 0.5, size - 0.5, radius)
    cv.over(rgba("#ffffff"), cover(sd) * 0.82)
    cv.over(rgba("#ffffff"), stroke(sd + 1.0, 1.6) * 0.9)
    return cv.image()


def badge_dot(size=110):
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 4
    cv.over(rgba("#000000"), blur(cover(sd_circle(cv, c, c + 2, r)), 2.0) * 0.35)
    cv.over(rgba("#ffffff"), cover(sd_circle(cv, c, c, r)))
    cv.over(rgba("#d8d8d8"), stroke(sd_circle(cv, c, c, r - 2.5), 3.0) * 0.8)
    cv.over(rgba("#ffffff"), stroke(sd_circle(cv, c, c, r), 2.0))
    return cv.image()


def switch_track(w=100, h=52):
    cv = Canvas(w, h)
    sd = sd_round_rect(cv, 1, 1, w - 1, h - 1, (h - 2) / 2)
    cv.over(rgba("#ffffff"), cover(sd))
    # inner shade, still light so the tint shows through
    cv.over(rgba("#d0d0d0"), cover(sd) * np.clip(1 - (cv.y - 1) / (h * 0.5), 0, 1) * 0.5)
    cv.over(rgba("#bdbdbd"), stroke(sd + 0.8, 1.4))
    return cv.image()


def switch_knob(size=44):
    cv = Canvas(size + 6, size + 6)
    c = (size + 6) / 2
    r = size / 2 - 1
    cv.over(rgba("#000000"), blur(cover(sd_circle(cv, c, c + 1.5, r)), 1.8) * 0.4)
    cv.over(lin(cv, c - r, c + r, rgba("#ffffff"), rgba("#e6e6e6")), cover(sd_circle(cv, c, c, r)))
    cv.over(rgba("#c8c8c8"), stroke(sd_circle(cv, c, c, r - 0.5), 1.0))
    return cv.image()


def radio(selected, size=48):
    cv = Canvas(size, size)
    c = size / 2
    if selected:
        cv.over(rgba("#1f7a4c"), blur(cover(sd_circle(cv, c, c, 12)), 1.5) * 0.5)
        cv.over(radial(cv, c - 3, c - 3, 12, rgba("#8ff0a8"), rgba("#27a35c")),
                cover(sd_circle(cv, c, c, 10.5)))
    else:
        cv.over(rgba("#000000"), blur(cover(sd_circle(cv, c, c + 1, 20)), 1.5) * 0.3)
        cv.over(rgba("#fdf6e8"), cover(sd_circle(cv, c, c, 19.5)))
        cv.over(rgba("#6f6f6f"), cover(sd_circle(cv, c, c, 15.5)) * 0.25)
        cv.over(rgba("#fdf6e8"), cover(sd_circle(cv, c, c, 14.5)))
        cv.over(rgba("#8c8c8c"), stroke(sd_circle(cv, c, c, 19.5), 1.2))
    return cv.image()


def sandglass(step, size=64):
    """Five frames of an hourglass: the sand runs down in three, then the glass turns over in two
    (a quarter turn each, ending where the first frame, full on top, begins again)."""
    angle = [0.0, 0.0, 0.0, 60.0, 120.0][step] * math.pi / 180
    fill_top = [0.9, 0.5, 0.12, 0.0, 0.0][step]
    cv = Canvas(size, size)
    cx = cy = size / 2
    ca, sa = math.cos(angle), math.sin(angle)

    def rot(px, py):
        dx, dy = px, py
        return cx + dx * ca - dy * sa, cy + dx * sa + dy * ca

    # The glass in its own coordinates, centred on (0, 0), 44 units tall.
    outline = [(-13, -22), (13, -22), (3, 0), (13, 22), (-13, 22), (-3, 0)]
    g = sd_polygon(cv, [rot(x, y) for x, y in outline])
    glass = cover(g)
    lx = (cv.x - cx) * ca + (cv.y - cy) * sa  # own coordinates of each pixel
    ly = -(cv.x - cx) * sa + (cv.y - cy) * ca
    cv.over(rgba("#ffffff"), glass * 0.3)
    if step < 3:
        upper = glass * (ly < 0) * (ly > -22 + 22 * (1 - fill_top))
        lower = glass * (ly > 22 - 22 * (1 - fill_top) * 0.95)
        stream = cover(np.abs(lx) - 0.9) * (ly > 0) * (fill_top > 0.05)
        sand = np.maximum(np.maximum(upper, lower), stream * glass)
    else:
        sand = glass * (ly > 3)  # all the sand lies in what was the lower bulb
    cv.over(rgba("#f2c46a"), sand)
    cv.over(rgba("#ffffff"), stroke(g, 2.0))
    for y in (-25, 25):
        a, b = rot(-17, y), rot(17, y)
        cv.over(rgba("#e0b070"), cover(sd_segment(cv, a[0], a[1], b[0], b[1]) - 2.6))
    return cv.image()


# The announcement banner and the result plate, with the rooms their words keep to: the code
# sizes a word to the height share and shrinks it to the width share (both of the picture).
BANNER = (400, 120)
BANNER_WORD = (0.5, 0.8)      # font size at most 0.5 h, word at most 0.8 w wide
PLATE = (460, 184)
PLATE_TITLE = (0.27, 0.72)    # font size at most 0.27 h, title at most 0.72 w wide (the ribbon)
PLATE_RIBBON_Y = 0.44         # the ribbon's centre line from the top, as the title's (0.56 up)


def banner():
    """Board announcement: a bright burst with golden rays and two golden arcs, wide enough for
    the longest word at its size."""
    w, h = BANNER
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    ex, ey = (cv.x - cx) / (w / 2), (cv.y - cy) / (h / 2)
    # a flattened ellipse, bright across the middle 0.8 of the width that the word may take
    r = np.sqrt(ex ** 4 + ey ** 2)
    angle = np.arctan2(ey, ex)
    t = np.clip((1 - r) / 0.45, 0, 1)
    glow = t * t * (3 - 2 * t)
    rays = (0.5 + 0.5 * np.cos(angle * 24)) * np.clip(1 - r, 0, 1) ** 0.7 * np.clip(r * 2, 0, 1)
    cv.over(rgba("#000000"), blur(glow, 4) * 0.18)
    cv.over(rgba("#f2b441"), rays * 0.6)
    cv.over(rgba("#fffaf0"), glow * 0.95)
    # golden arcs above and below the word, thinning towards their ends
    for side in (-1, 1):
        arc_y = cy + side * (h * 0.42 - 8 * ex ** 2)
        d = np.abs(cv.y - arc_y)
        thick = 3.2 * np.clip(1 - np.abs(ex) / 0.95, 0, 1)
        cv.over(rgba("#c8902e"), np.clip(thick - d + 0.5, 0, 1))
    return cv.image()


def result_plate():
    """Game-over plate: a round golden medallion, whole within the picture, behind an ivory
    ribbon with golden edges and folded tails that holds the title."""
    w, h = PLATE
    cv = Canvas(w, h)
    c = w / 2
    my = h * PLATE_RIBBON_Y
    # medallion behind the ribbon
    med = sd_circle(cv, c, my, 76)
    cv.over(rgba("#000000"), blur(shift(cover(med), 0, 3), 4) * 0.35)
    cv.over(radial(cv, c - 22, my - 30, 110, rgba("#ffe9a8"), rgba("#d6a03c")), cover(med))
    cv.over(rgba("#a8731e"), stroke(med + 6, 2.0))
    for i in range(16):
        a = i * math.pi / 8
        x, y = c + 69 * math.cos(a), my + 69 * math.sin(a)
        cv.over(rgba("#fff2c4"), cover(sd_circle(cv, x, y, 2.4)) * 0.8)
    # ribbon with folded tails, centred on the title's line
    half = 32
    y0, y1 = my - half, my + half
    band_x = 46
    for side in (-1, 1):
        xo = c + side * (w / 2 - 4)
        xi = c + side * (w / 2 - band_x - 30)
        tail = [(xi, y0 + 14), (xo, y0 + 14), (xo - side * 18, my + 14), (xo, y1 + 14),
                (xi, y1 + 14)]
        sd = sd_polygon(cv, tail)
        cv.over(rgba("#000000"), blur(shift(cover(sd), 0, 2), 2) * 0.3)
        cv.over(lin(cv, y0 + 14, y1 + 14, rgba("#d9ae5c"), rgba("#a9782a")), cover(sd))
    band = sd_round_rect(cv, band_x, y0, w - band_x, y1, 5)
    cv.over(rgba("#000000"), blur(shift(cover(band), 0, 3), 3) * 0.35)
    cv.over(lin(cv, y0, y1, rgba("#fffaf0"), rgba("#f0ddb2")), cover(band))
    cv.over(rgba("#c8902e"), stroke(sd_round_rect(cv, band_x + 4, y0 + 4, w - band_x - 4,
                                                  y1 - 4, 3), 1.8))
    return cv.image()


def jade_icon(name, size, ring=False):
    return icons.render(name, size, CREAM, ICON_SHADOW, ring=ring)


def menu_icon(name, pressed):
    color = rgba("#f4dcae") if pressed else rgba("#fff3da")
    return icons.render(name, 56, color, rgba("#3a1804"), offset=1 if pressed else 0)


def puzzle_button(pressed):
    w, h = BUTTON_PUZZLE
    if pressed:
        return press_overlay(w, h, radius=22)
    cv = Canvas(w, h)
    outer = sd_round_rect(cv, 2, 1, w - 2, h - 3, 22)
    body = cover(outer)
    cv.over(rgba("#000000"), blur(shift(body, 0, 2), 1.6) * 0.35)
    cv.over(JADE_LIP, body)
    face_sd = sd_round_rect(cv, 2, 1, w - 2, h - 3 - LIP, 22)
    cv.over(lin(cv, 1, h - LIP, JADE_TOP, JADE_BOTTOM), cover(face_sd))
    cv.over(rgba("#ffffff"), cover(sd_round_rect(cv, 7, 5, w - 7, h * 0.3, 16)) * 0.12)
    cv.over(rgba("#e6f7ea"), stroke(sd_round_rect(cv, 9, 8, w - 9, h - 10 - LIP, 14), 1.4) * 0.55)
    cv.over(rgba("#000000"), stroke(outer + 0.5, 1.0) * 0.25)
    return cv.image()


def frames():
    out = {}
    for kind, (w, h) in BUTTONS.items():
        out[f"btn_{kind}_nor.png"] = button(w, h, JADE_TOP, JADE_BOTTOM, JADE_LIP)
        out[f"btn_{kind}_dow.png"] = press_overlay(w, h)
        if kind in ("small", "mid", "game"):
            out[f"btn_{kind}_dis.png"] = button(w, h, GREY_TOP, GREY_BOTTOM, GREY_LIP)
    out["btn_puzzle_nor.png"] = puzzle_button(False)
    out["btn_puzzle_dow.png"] = puzzle_button(True)
    out["btn_close_nor.png"] = round_button(72, rgba("#e0573c"), rgba("#b0301c"), "close")
    out["btn_close_dow.png"] = round_overlay(72)
    out["bg_icon_nor.png"] = icon_medallion()
    out["bg_icon_dow.png"] = medallion_overlay()

    # Icons on the jade buttons; back and settings also serve the tinted top bar, so they are
    # white-cream and carry a ring.
    for name in ("reset", "hints", "undo", "exchange"):
        out[f"icon_{name}.png"] = jade_icon(name, 64)
    out["icon_back.png"] = jade_icon("back", 90, ring=True)  # 0.12 of the width: drawn at scale 1
    out["icon_settings.png"] = jade_icon("settings", 90, ring=True)
    # The record panel's steps and export and the game-over panel's way into the review, in the
    # style of the top bar's buttons.
    for name in ("first", "prev", "next", "last", "record", "export"):
        out[f"icon_{name}.png"] = jade_icon(name, 90, ring=True)

    # Main menu bottom icons: normal and pressed; the names are as the screens spell them.
    for name, down in (("rank", "down"), ("more_game", "down"), ("rate", "down"),
                       ("about", "down"), ("notice", "dow"), ("sound_on", "down"),
                       ("sound_off", "down"), ("stats", "down")):
        out[f"icon_{name}_nor.png"] = menu_icon(name, False)
        out[f"icon_{name}_{down}.png"] = menu_icon(name, True)

    out["bg_box.png"] = white_box()
    out["dot.png"] = badge_dot()
    out["switch_bg.png"] = switch_track()
    out["switch_point.png"] = switch_knob()
    out["radiobtn_selected.png"] = radio(True)
    out["radiobtn_unselected.png"] = radio(False)
    for i in range(5):
        out[f"sandglass_{i}.png"] = sandglass(i)
    out["bg_lnk_0.png"] = banner()
    out["bg_lnk_1.png"] = result_plate()
    return out
