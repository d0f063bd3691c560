"""Pieces and the marks drawn on the board: discs, engraved characters, rings, cursor, tips."""

import numpy as np

from art import (KAI, Canvas, blur, cover, lin, noise, place_mask, radial, rgba, sd_circle,
                 sd_polygon, shift, stroke, text_mask)

PIECE_FRAME = 78        # disc picture, the piece's content size
PIECE_FACE_R = 33.5     # radius of the top face
PIECE_EDGE = 3.0        # visible thickness below the face
CHAR_FRAME = 58

RED_INK = rgba("#b8231a")
BLACK_INK = rgba("#1d2a2a")
LOOKS = {
    "red": {"ink": RED_INK, "ring": rgba("#c8372a"), "glow": rgba("#ff6a3a")},
    "black": {"ink": BLACK_INK, "ring": rgba("#24403c"), "glow": rgba("#2fb5e8")},
}

# Characters by look and type word; red uses the red side's characters, black the black side's.
CHARACTERS = {
    "red": {"king": "帅", "advisor": "仕", "bishop": "相", "knight": "马", "rook": "车",
            "cannon": "炮", "pawn": "兵"},
    "black": {"king": "将", "advisor": "士", "bishop": "象", "knight": "馬", "rook": "車",
              "cannon": "砲", "pawn": "卒"},
}


def disc(look):
    s = PIECE_FRAME
    cv = Canvas(s, s)
    c = s / 2
    r = PIECE_FACE_R
    # Soft contact shadow, then the wooden side, then the face.
    body = cover(sd_circle(cv, c, c + PIECE_EDGE, r))
    cv.over(rgba("#000000"), blur(shift(body, 0, 2), 2.2) * 0.45)
    cv.over(lin(cv, c - r, c + r + PIECE_EDGE, rgba("#b07a3c"), rgba("#6e4420")), body)
    face = cover(sd_circle(cv, c, c, r))
    grain = noise(s, s, 10, seed=7 if look == "red" else 8, octaves=3)
    rings = 0.5 + 0.5 * np.sin((cv.x * 0.35 + grain * 6.0))
    base = radial(cv, c - 8, c - 10, r * 1.9, rgba("#fbe9c4"), rgba("#dcb57a"))
    base = base * (0.94 + 0.06 * rings[..., None])
    cv.over(base, face)
    # Bevel: a light upper rim and a darker lower rim.
    d = sd_circle(cv, c, c, r)
    rim = np.clip(1 - np.abs(d + 1.2) / 1.4, 0, 1) * face
    upper = np.clip((c - cv.y) / r, 0, 1)
    cv.over(rgba("#fff6e0"), rim * upper * 0.8)
    cv.over(rgba("#8a5a28"), rim * np.clip((cv.y - c) / r, 0, 1) * 0.6)
    # Engraved ring in the side's colour: a dark groove with a light lower lip.
    ring_r = r - 5.0
    groove = stroke(sd_circle(cv, c, c, ring_r), 1.8)
    lip = stroke(sd_circle(cv, c, c + 0.9, ring_r), 1.6) * np.clip((cv.y - c) / r + 0.3, 0, 1)
    cv.over(rgba("#fff3da"), lip * 0.7)
    cv.over(LOOKS[look]["ring"], groove)
    return cv.image()


def character(look, type_word):
    s = CHAR_FRAME
    cv = Canvas(s, s)
    ch = CHARACTERS[look][type_word]
    mask = text_mask(ch, KAI, 42, stroke_width=1)
    m = place_mask(cv, mask, s / 2, s / 2 + 0.5)
    ink = LOOKS[look]["ink"]
    # Carved look: a pale highlight on the lower right edge, a dark inner shade upper left.
    cv.over(rgba("#fff8e6"), np.clip(shift(m, 1, 1) - m, 0, 1) * 0.9)
    cv.over(ink, m)
    shade = np.clip(m - shift(m, 1, 1), 0, 1)
    cv.over(ink * 0.55, shade * 0.6)
    return cv.image()


def selection_ring(look):
    s = 92
    cv = Canvas(s, s)
    c = s / 2
    glow = LOOKS[look]["glow"]
    d = sd_circle(cv, c, c, 39.0)
    halo = blur(stroke(d, 4.0), 3.0)
    cv.over(glow, np.clip(halo * 1.2, 0, 1) * 0.8)
    cv.over(glow, stroke(d, 3.2))
    cv.over(rgba("#ffffff"), stroke(d, 1.0) * 0.75)
    return cv.image()


def cursor_ring():
    """White so that the board's tint decides its colour."""
    s = 84
    cv = Canvas(s, s)
    c = s / 2
    d = sd_circle(cv, c, c, 36)
    cv.over(rgba("#ffffff"), cover(d) * 0.18)
    cv.over(rgba("#ffffff"), stroke(d, 3.5))
    return cv.image()


def hint_mark():
    """A downward arrow whose tip is the bottom centre (the sprite's anchor)."""
    w, h = 44, 54
    cv = Canvas(w, h)
    pts = [(6, 3), (38, 3), (38, 23), (43, 23), (22, 52), (1, 23), (6, 23)]
    body = cover(sd_polygon(cv, pts))
    cv.over(rgba("#000000"), blur(shift(body, 0, 1), 1.5) * 0.35)
    cv.over(rgba("#ffffff"), body)
    cv.over(rgba("#9a9a9a"), stroke(sd_polygon(cv, pts), 1.6) * 0.9)
    return cv.image()


def move_tip():
    s = 30
    cv = Canvas(s, s)
    c = s / 2
    glow = blur(cover(sd_circle(cv, c, c, 10)), 2.5)
    cv.over(rgba("#0a5f2a"), glow * 0.35)
    cv.over(rgba("#ffffff"), cover(sd_circle(cv, c, c, 9.5)))
    cv.over(radial(cv, c - 2, c - 2, 9, rgba("#7df08c"), rgba("#1f9e45")),
            cover(sd_circle(cv, c, c, 7.5)))
    return cv.image()


def frames():
    out = {}
    for look in ("red", "black"):
        out[f"bg_piece_{look}.png"] = disc(look)
        out[f"piece_selected_{look}.png"] = selection_ring(look)
        for word in CHARACTERS[look]:
            out[f"piece_{look}_{word}.png"] = character(look, word)
    out["icon_circle.png"] = cursor_ring()
    out["icon_pos.png"] = hint_mark()
    out["pos_mark.png"] = move_tip()
    return out
