"""Pictures loaded from their own files (backgrounds, panels, the age badge) and the dialog frame."""

import numpy as np

import board
import icons
from art import (Canvas, blur, cover, lin, noise, rgba, sd_circle, sd_polygon, sd_round_rect,
                 sd_segment, shift, streaks, stroke)

SCREEN_W, SCREEN_H = 750, 1624  # covers every portrait screen from 750 x 1334 to 750 x 1624


def paper(cv, x0, y0, x1, y1, top, bottom, seed):
    """Warm paper fill with a faint fibre texture, as a colour array."""
    fibres = streaks(cv.w, cv.h, 90, 4, seed=seed)
    blots = noise(cv.w, cv.h, 120, seed=seed + 1, octaves=3)
    base = lin(cv, y0, y1, top, bottom)
    return base * (0.975 + 0.035 * fibres[..., None] + 0.03 * (blots[..., None] - 0.5))


def panel(w, h, seed, header=0):
    """A parchment panel in a dark wooden frame with a thin golden line inside."""
    cv = Canvas(w, h)
    m = 6  # room for the shadow
    outer = sd_round_rect(cv, m, m - 2, w - m, h - m - 2, 30)
    body = cover(outer)
    cv.over(rgba("#000000"), blur(shift(body, 0, 4), 4) * 0.5)
    grain = streaks(w, h, 140, 4, seed=seed)
    wood = lin(cv, 0, h, rgba("#8a5429"), rgba("#5c3216")) * (0.9 + 0.15 * grain[..., None])
    cv.over(wood, body)
    cv.over(rgba("#ffdca0"), stroke(outer + 1.5, 1.4) * np.clip(1 - cv.y / h * 3, 0, 1) * 0.6)
    fw = 16
    inner = sd_round_rect(cv, m + fw, m + fw - 2, w - m - fw, h - m - fw - 2, 18)
    cv.over(paper(cv, 0, 0, w, h, rgba("#fbf1dc"), rgba("#f0dcb8"), seed + 3), cover(inner))
    # inner shade along the frame, golden line, corner knots
    cv.over(rgba("#a06a32"), cover(inner) * np.clip((inner + 14) / 14, 0, 1) * 0.18)
    line = sd_round_rect(cv, m + fw + 8, m + fw + 6, w - m - fw - 8, h - m - fw - 10, 12)
    cv.over(rgba("#c89a4a"), stroke(line, 1.6) * 0.85)
    gold = rgba("#c89a4a")
    for (x, y, sx, sy) in ((m + fw + 8, m + fw + 6, 1, 1), (w - m - fw - 8, m + fw + 6, -1, 1),
                           (m + fw + 8, h - m - fw - 10, 1, -1),
                           (w - m - fw - 8, h - m - fw - 10, -1, -1)):
        diamond = [(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)]
        cv.over(gold, cover(sd_polygon(cv, diamond)))
        # a cloud curl in each corner: two nested arcs and short tails along the edges
        cx, cy = x + sx * 26, y + sy * 26
        start = {(1, 1): 180, (-1, 1): 270, (1, -1): 90, (-1, -1): 0}[(sx, sy)]
        curl = np.maximum(stroke(icons.sd_arc(cv, cx, cy, 11, start, start + 270), 2.0),
                          stroke(icons.sd_arc(cv, cx + sx * 2, cy + sy * 2, 5, start + 90,
                                              start + 330), 1.8))
        curl = np.maximum(curl, stroke(sd_segment(cv, cx - sx * 11, cy, cx - sx * 11, cy + sy * 34)
                                       * 1.0, 1.8))
        curl = np.maximum(curl, stroke(sd_segment(cv, cx, cy - sy * 11, cx + sx * 34, cy - sy * 11),
                                       1.8))
        cv.over(gold, curl * 0.8)
    if header:  # a band behind the title, which the settings panel centres at 0.12 h from the top
        top = max(m + fw + 16, 0.12 * h - header / 2)
        band = sd_round_rect(cv, m + fw + 20, top, w - m - fw - 20, top + header, 10)
        cv.over(rgba("#c89a4a"), cover(band) * 0.14)
    return cv.image()


def mountains(cv, base_y, height, seed, color, alpha, blur_r=0.0):
    """One ink-wash ridge whose foot fades into mist."""
    n = noise(cv.w, 1, 140, seed=seed, octaves=5)[0]
    ridge = base_y - height * (0.35 + 0.65 * n)
    ridge_px = np.broadcast_to(ridge[None, :], (cv.h, cv.w))
    inside = np.clip((cv.y - ridge_px) / 2.0, 0, 1)
    fade = np.clip(1 - (cv.y - ridge_px) / (height * 1.3), 0, 1)
    cov = inside * (0.35 + 0.65 * fade)
    if blur_r:
        cov = blur(cov, blur_r)
    cv.over(color, cov * alpha)


def bg_menu():
    cv = Canvas(SCREEN_W, SCREEN_H)
    sky = lin(cv, 0, SCREEN_H, rgba("#fbf0d8"), rgba("#efd2a2"))
    cv.over(sky, np.ones((cv.h, cv.w)))
    # a pale sun and soft light behind the title
    cv.over(rgba("#fff8ea"), blur(cover(sd_circle(cv, 560, 470, 120)), 30) * 0.7)
    cv.over(rgba("#f6c98a"), cover(sd_circle(cv, 560, 470, 74)) * 0.45)
    for i, (base, hgt, col, a, b) in enumerate((
            (1000, 260, "#b9a489", 0.35, 3.0),
            (1130, 280, "#8f8a74", 0.40, 1.5),
            (1290, 300, "#6d7766", 0.45, 0.8),
            (1470, 260, "#4f5d50", 0.50, 0.0))):
        mountains(cv, base, hgt, seed=40 + i, color=rgba(col), alpha=a, blur_r=b)
        # mist between the layers
        mist = np.clip(1 - np.abs(cv.y - (base + 20)) / 90, 0, 1)
        cv.over(rgba("#fbf0d8"), mist * 0.35)
    texture = noise(cv.w, cv.h, 3, seed=49, octaves=1)
    cv.over(rgba("#7a5a30"), (texture - 0.5).clip(0, 1) * 0.04)
    return cv.image()


def lattice(cv, step, color, alpha):
    """Faint key-fret lattice, the calm pattern of the game screen."""
    gx = (cv.x % step) / step
    gy = (cv.y % step) / step
    bars = ((np.abs(gx - 0.5) < 0.03) | (np.abs(gy - 0.5) < 0.03)).astype(float)
    hook = ((np.abs(gx - 0.5) < 0.2) & (np.abs(gy - 0.3) < 0.03)) | \
           ((np.abs(gx - 0.3) < 0.03) & (gy > 0.3) & (gy < 0.5))
    cv.over(color, np.clip(bars + hook, 0, 1) * alpha)


def bg_game():
    cv = Canvas(SCREEN_W, SCREEN_H)
    cv.over(paper(cv, 0, 0, SCREEN_W, SCREEN_H, rgba("#f3e6cb"), rgba("#e6d0a6"), 60),
            np.ones((cv.h, cv.w)))
    lattice(cv, 56, rgba("#a07a44"), 0.06)
    vig = ((cv.x - SCREEN_W / 2) / SCREEN_W) ** 2 + ((cv.y - SCREEN_H / 2) / SCREEN_H) ** 2
    cv.over(rgba("#6b4a22"), np.clip(vig * 1.2, 0, 1) * 0.35)
    return cv.image()


def bg_pause():
    return panel(620, 660, seed=70)


def bg_setting():
    return panel(800, 1000, seed=71, header=120)


def bg_puzzle():
    return panel(700, 1150, seed=72)


# The dialog frame; its corner ornaments reach PANEL_ORNAMENT in from either side, so the message
# and the two buttons keep within the width between them.
PROMPT = (640, 400)
PANEL_ORNAMENT = 92


def bg_prompt():
    return panel(*PROMPT, seed=73)


def bg_record():
    """The record panel's list frame, above the board."""
    return panel(740, 280, seed=74)


def bg_record_steps():
    """The record panel's frame of review steps, below the board."""
    return panel(740, 130, seed=75)


def bg_stats():
    return panel(700, 1000, seed=76, header=120)


def game_age():
    """Age-rating badge: green field for the age and caption, white strip for the footer."""
    w, h = 132, 160
    cv = Canvas(w, h)
    outer = sd_round_rect(cv, 2, 2, w - 2, h - 2, 14)
    cv.over(rgba("#ffffff"), cover(outer))
    cv.over(rgba("#2f9e4f"), stroke(outer + 2, 4))
    field = sd_round_rect(cv, 7, 7, w - 7, h * 0.76, 9)
    cv.over(lin(cv, 0, h * 0.76, rgba("#43b560"), rgba("#2a8c45")), cover(field))
    return cv.image()


def pictures():
    return {
        "res/chessboard.png": board.chessboard(),
        "res/bg_menu.png": bg_menu(),
        "res/bg_game.png": bg_game(),
        "res/bg_pause.png": bg_pause(),
        "res/bg_puzzle.png": bg_puzzle(),
        "res/bg_setting.png": bg_setting(),
        "res/game_age.png": game_age(),
        "res/bg_record.png": bg_record(),
        "res/bg_record_steps.png": bg_record_steps(),
        "res/bg_stats.png": bg_stats(),
    }
