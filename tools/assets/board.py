"""The board picture: a wooden slab whose grid sits exactly on the cell centres of the board node.

Board coordinates have their origin at the picture's lower-left corner, y up. Cell centres are
x = 39.5 + 83 c and y = 67 + 74 (9 - r); a touch maps to c = (x + 2) / 83, r = (y - 30) / 74,
so the picture is exactly the touch area, 745 x 770.
"""

import numpy as np

from art import (KAI, Canvas, blur, cover, lin, noise, place_mask, rgba, sd_round_rect,
                 sd_segment, shift, streaks, stroke, text_mask)

WIDTH, HEIGHT = 745, 770
COL_X0, COL_STEP = 39.5, 83
ROW_Y0, ROW_STEP = 67, 74
SLAB_BOTTOM = 30  # board y of the slab's lower edge; below it only its shadow

LINE = rgba("#5b3614")
LINE_WIDTH = 2.4
FRAME_WIDTH = 4.6
FRAME_GAP = 9.0


def cell_xy(c, r):
    """Picture pixel coordinates (y down) of the centre of column c, row r (row 0 at the top)."""
    x = COL_X0 + COL_STEP * c
    y_board = ROW_Y0 + ROW_STEP * (9 - r)
    return x, HEIGHT - y_board


def chessboard():
    cv = Canvas(WIDTH, HEIGHT)
    top, bottom = 0.0, HEIGHT - SLAB_BOTTOM
    slab_sd = sd_round_rect(cv, 0, top, WIDTH, bottom, 16)
    slab = cover(slab_sd)

    # Shadow in the strip below the slab, so the board seems to lie on the table.
    cv.over(rgba("#2a1606"), blur(shift(slab, 0, 12), 8) * 0.45)

    # Wood: a warm gradient, long grain along x, a few darker growth rings.
    warp = noise(WIDTH, HEIGHT, 160, seed=11, octaves=3)
    fibres = streaks(WIDTH, HEIGHT, 220, 5, seed=12, octaves=3)
    wave = np.sin(cv.y * 0.055 + warp * 14.0)
    rings = np.clip(1 - np.abs(wave) / 0.12, 0, 1)
    base = lin(cv, 0, bottom, rgba("#f2cf8f"), rgba("#e3b16b"))
    light = 1.0 + 0.07 * (fibres[..., None] - 0.5) + 0.025 * (wave[..., None])
    wood = base * light * (1 - 0.07 * rings[..., None])
    # Soft vignette keeps the eye on the playing area.
    cx, cy = WIDTH / 2, bottom / 2
    vig = np.clip(((cv.x - cx) / (WIDTH * 0.62)) ** 2 + ((cv.y - cy) / (bottom * 0.62)) ** 2, 0, 1)
    wood = wood * (1 - 0.10 * vig[..., None])
    cv.over(wood, slab)

    # Bevelled edge: light top-left, dark bottom-right.
    edge = np.clip(1 - np.abs(slab_sd + 2.5) / 2.5, 0, 1) * slab
    cv.over(rgba("#fff0cf"), edge * np.clip(1 - cv.y / bottom * 2, 0, 1) * 0.7)
    cv.over(rgba("#7a4a1c"), edge * np.clip(cv.y / bottom * 2 - 1, 0, 1) * 0.8)
    cv.over(rgba("#8a5524"), stroke(slab_sd + 0.6, 1.2) * 0.9)

    ink = np.zeros((HEIGHT, WIDTH))

    def line(c0, r0, c1, r1, width=LINE_WIDTH):
        ax, ay = cell_xy(c0, r0)
        bx, by = cell_xy(c1, r1)
        ink[...] = np.maximum(ink, cover(sd_segment(cv, ax, ay, bx, by) - width / 2))

    for r in range(10):
        line(0, r, 8, r)
    for c in range(9):
        if c in (0, 8):
            line(c, 0, c, 9)
        else:
            line(c, 0, c, 4)
            line(c, 5, c, 9)
    for r0 in (0, 7):  # palace diagonals
        line(3, r0, 5, r0 + 2)
        line(5, r0, 3, r0 + 2)

    # Outer frame around the grid.
    x0, y0 = cell_xy(0, 0)
    x1, y1 = cell_xy(8, 9)
    g = FRAME_GAP
    frame_sd = sd_round_rect(cv, x0 - g, y0 - g, x1 + g, y1 + g, 2)
    ink = np.maximum(ink, stroke(frame_sd, FRAME_WIDTH))

    # Position marks of the cannons and pawns: small corners around the point.
    def marks(c, r):
        x, y = cell_xy(c, r)
        gap, arm = 5.0, 11.0
        for sx in (-1, 1):
            if (c == 0 and sx < 0) or (c == 8 and sx > 0):
                continue
            for sy in (-1, 1):
                px, py = x + sx * gap, y + sy * gap
                for (ax, ay, bx, by) in ((px, py, px + sx * arm, py), (px, py, px, py + sy * arm)):
                    ink[...] = np.maximum(ink, cover(sd_segment(cv, ax, ay, bx, by) - 1.0))

    for c in (1, 7):
        marks(c, 2)
        marks(c, 7)
    for c in (0, 2, 4, 6, 8):
        marks(c, 3)
        marks(c, 6)

    # River words, carved lightly into the wood.
    _, ry0 = cell_xy(0, 4)
    _, ry1 = cell_xy(0, 5)
    river_y = (ry0 + ry1) / 2
    words = np.zeros((HEIGHT, WIDTH))
    for text, cx in (("楚", cell_xy(1.5, 0)[0]), ("河", cell_xy(2.7, 0)[0]),
                     ("漢", cell_xy(5.3, 0)[0]), ("界", cell_xy(6.5, 0)[0])):
        m = text_mask(text, KAI, 50, stroke_width=1)
        words = np.maximum(words, place_mask(cv, m, cx, river_y))
    cv.over(rgba("#fff1d2"), np.clip(shift(words, 1, 1) - words, 0, 1) * 0.6)
    cv.over(rgba("#6e4219"), words * 0.78)

    # Lines: a faint light lip below each stroke makes them read as inlaid.
    cv.over(rgba("#fff3d8"), np.clip(shift(ink, 0, 1) - ink, 0, 1) * 0.35)
    cv.over(LINE, ink)
    return cv.image()
