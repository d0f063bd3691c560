"""Icon glyphs as coverage masks, drawn from distance fields on a unit square."""

import math

import numpy as np

from art import (Canvas, blur, cover, sd_circle, sd_polygon, sd_round_rect, sd_segment, shift,
                 stroke)


def sd_arc(cv, cx, cy, r, a0, a1):
    """Distance to the arc of radius r from angle a0 to a1 (degrees, y down, counter-clockwise on
    screen means decreasing angle)."""
    ang = np.degrees(np.arctan2(cv.y - cy, cv.x - cx)) % 360
    a0, a1 = a0 % 360, a1 % 360
    within = (ang - a0) % 360 <= (a1 - a0) % 360
    ring = np.abs(np.hypot(cv.x - cx, cv.y - cy) - r)
    ends = []
    for a in (a0, a1):
        ex, ey = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        ends.append(np.hypot(cv.x - ex, cv.y - ey))
    return np.where(within, ring, np.minimum(*ends))


def arrow_head(tip, direction, size):
    """Triangle points of an arrow head at tip, pointing along direction (degrees)."""
    tx, ty = tip
    a = math.radians(direction)
    bx, by = tx - size * math.cos(a), ty - size * math.sin(a)
    px, py = -math.sin(a) * size * 0.75, math.cos(a) * size * 0.75
    return [(tx, ty), (bx + px, by + py), (bx - px, by - py)]


def _u(s):
    return lambda v: v * s


def glyph(name, s):
    """Coverage (s x s) of the glyph called name."""
    cv = Canvas(s, s)
    u = _u(s)
    m = np.zeros((s, s))

    def add(cov):
        nonlocal m
        m = np.maximum(m, cov)

    def cut(cov):
        nonlocal m
        m = m * (1 - np.clip(cov, 0, 1))

    lw = u(0.11)
    if name == "back":
        add(cover(sd_segment(cv, u(0.34), u(0.5), u(0.76), u(0.5)) - lw / 2))
        add(cover(sd_segment(cv, u(0.27), u(0.5), u(0.5), u(0.27)) - lw / 2))
        add(cover(sd_segment(cv, u(0.27), u(0.5), u(0.5), u(0.73)) - lw / 2))
    elif name == "settings":
        c = u(0.5)
        teeth = []
        n = 8
        for i in range(n * 2):
            a = math.pi * 2 * i / (n * 2)
            r = u(0.36) if i % 2 == 0 else u(0.27)
            for da in (-0.16, 0.16):
                teeth.append((c + r * math.cos(a + da), c + r * math.sin(a + da)))
        add(cover(sd_polygon(cv, teeth) - u(0.012)))
        cut(cover(sd_circle(cv, c, c, u(0.12))))
    elif name == "reset":
        cx, cy, r = u(0.5), u(0.52), u(0.26)
        add(cover(sd_arc(cv, cx, cy, r, 50, 320) - lw / 2))
        # head at the 320-degree end, pointing on along the turn
        a = math.radians(320)
        heading = math.radians(320 + 90)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = ex + math.cos(heading) * u(0.14), ey + math.sin(heading) * u(0.14)
        add(cover(sd_polygon(cv, arrow_head((tx, ty), 320 + 90, u(0.24)))))
    elif name == "undo":
        add(cover(sd_arc(cv, u(0.52), u(0.52), u(0.2), 270, 90) - lw / 2))
        add(cover(sd_segment(cv, u(0.52), u(0.72), u(0.3), u(0.72)) - lw / 2))
        add(cover(sd_segment(cv, u(0.52), u(0.32), u(0.36), u(0.32)) - lw / 2))
        add(cover(sd_polygon(cv, arrow_head((u(0.17), u(0.32)), 180, u(0.2)))))
    elif name == "hints":
        add(cover(sd_circle(cv, u(0.5), u(0.42), u(0.2))))
        add(cover(sd_polygon(cv, [(u(0.36), u(0.5)), (u(0.64), u(0.5)), (u(0.6), u(0.66)),
                                  (u(0.4), u(0.66))])))
        add(cover(sd_round_rect(cv, u(0.39), u(0.69), u(0.61), u(0.75), u(0.02))))
        add(cover(sd_round_rect(cv, u(0.42), u(0.78), u(0.58), u(0.84), u(0.03))))
        cut(cover(sd_arc(cv, u(0.5), u(0.42), u(0.12), 200, 260) - u(0.025)))
        for a in (180, 225, 270, 315, 0):
            x0, y0 = u(0.5) + u(0.28) * math.cos(math.radians(a)), u(0.42) + u(0.28) * math.sin(
                math.radians(a))
            x1, y1 = u(0.5) + u(0.37) * math.cos(math.radians(a)), u(0.42) + u(0.37) * math.sin(
                math.radians(a))
            add(cover(sd_segment(cv, x0, y0, x1, y1) - u(0.03)))
    elif name == "exchange":
        add(cover(sd_segment(cv, u(0.2), u(0.36), u(0.66), u(0.36)) - lw / 2))
        add(cover(sd_polygon(cv, arrow_head((u(0.84), u(0.36)), 0, u(0.2)))))
        add(cover(sd_segment(cv, u(0.34), u(0.64), u(0.8), u(0.64)) - lw / 2))
        add(cover(sd_polygon(cv, arrow_head((u(0.16), u(0.64)), 180, u(0.2)))))
    elif name == "rank":
        for x0, top in ((0.18, 0.5), (0.4, 0.3), (0.62, 0.42)):
            add(cover(sd_round_rect(cv, u(x0), u(top), u(x0 + 0.2), u(0.8), u(0.03))))
        star = star_points(u(0.5), u(0.17), u(0.11), u(0.045))
        add(cover(sd_polygon(cv, star)))
    elif name == "more_game":
        for x0 in (0.2, 0.53):
            for y0 in (0.2, 0.53):
                add(cover(sd_round_rect(cv, u(x0), u(y0), u(x0 + 0.27), u(y0 + 0.27), u(0.07))))
    elif name == "rate":
        add(cover(sd_polygon(cv, star_points(u(0.5), u(0.52), u(0.36), u(0.15))) - u(0.02)))
    elif name == "about":
        add(stroke(sd_circle(cv, u(0.5), u(0.5), u(0.33)), u(0.08)))
        add(cover(sd_circle(cv, u(0.5), u(0.33), u(0.055))))
        add(cover(sd_round_rect(cv, u(0.455), u(0.43), u(0.545), u(0.7), u(0.03))))
    elif name == "notice":
        shield = [(u(0.5), u(0.14)), (u(0.8), u(0.26)), (u(0.76), u(0.58)), (u(0.5), u(0.86)),
                  (u(0.24), u(0.58)), (u(0.2), u(0.26))]
        add(cover(sd_polygon(cv, shield) - u(0.02)))
        cut(cover(sd_round_rect(cv, u(0.455), u(0.28), u(0.545), u(0.56), u(0.035))))
        cut(cover(sd_circle(cv, u(0.5), u(0.66), u(0.05))))
    elif name in ("sound_on", "sound_off"):
        spk = [(u(0.16), u(0.4)), (u(0.3), u(0.4)), (u(0.48), u(0.24)), (u(0.48), u(0.76)),
               (u(0.3), u(0.6)), (u(0.16), u(0.6))]
        add(cover(sd_polygon(cv, spk) - u(0.02)))
        if name == "sound_on":
            add(cover(sd_arc(cv, u(0.5), u(0.5), u(0.13), 300, 60) - u(0.04)))
            add(cover(sd_arc(cv, u(0.5), u(0.5), u(0.27), 305, 55) - u(0.04)))
        else:
            add(cover(sd_segment(cv, u(0.58), u(0.38), u(0.82), u(0.62)) - u(0.045)))
            add(cover(sd_segment(cv, u(0.58), u(0.62), u(0.82), u(0.38)) - u(0.045)))
    elif name == "close":
        add(cover(sd_segment(cv, u(0.28), u(0.28), u(0.72), u(0.72)) - u(0.07)))
        add(cover(sd_segment(cv, u(0.28), u(0.72), u(0.72), u(0.28)) - u(0.07)))
    elif name in ("first", "prev", "next", "last"):
        # review steps: a triangle, pointing left for first and prev, with a bar at the far end
        # for first and last
        left = name in ("first", "prev")
        tip, base = (u(0.3), u(0.66)) if left else (u(0.7), u(0.34))
        if name in ("first", "last"):
            tip, base = (tip + u(0.06), base + u(0.06)) if left else (tip - u(0.06), base - u(0.06))
            bar = u(0.26) if left else u(0.74)
            add(cover(sd_round_rect(cv, bar - u(0.045), u(0.3), bar + u(0.045), u(0.7), u(0.02))))
        add(cover(sd_polygon(cv, [(tip, u(0.5)), (base, u(0.28)), (base, u(0.72))]) - u(0.02)))
    elif name == "record":
        # a move list: numbered lines
        for y in (0.3, 0.5, 0.7):
            add(cover(sd_circle(cv, u(0.27), u(y), u(0.055))))
            add(cover(sd_segment(cv, u(0.4), u(y), u(0.75), u(y)) - lw / 2))
    elif name == "export":
        add(cover(sd_segment(cv, u(0.5), u(0.2), u(0.5), u(0.52)) - lw / 2))
        add(cover(sd_polygon(cv, arrow_head((u(0.5), u(0.64)), 90, u(0.22)))))
        add(cover(sd_segment(cv, u(0.22), u(0.78), u(0.78), u(0.78)) - lw / 2))
        add(cover(sd_segment(cv, u(0.22), u(0.62), u(0.22), u(0.78)) - lw / 2))
        add(cover(sd_segment(cv, u(0.78), u(0.62), u(0.78), u(0.78)) - lw / 2))
    elif name == "stats":
        # a pie with one slice drawn out
        c = u(0.5)
        add(cover(sd_circle(cv, c, c, u(0.3))))
        cut(cover(sd_polygon(cv, [(c, c), (c, u(0.1)), (u(0.9), u(0.1)), (u(0.9), c)])))
        add(cover(sd_polygon(cv, [(c + u(0.05), c - u(0.05)), (c + u(0.05), u(0.16)),
                                  (u(0.6), u(0.165)), (u(0.7), u(0.2)), (u(0.78), u(0.28)),
                                  (u(0.825), u(0.35)), (u(0.835), c - u(0.05))])))
    else:
        raise KeyError(name)
    return m


def star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + 36 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def render(name, size, color, shadow_color, ring=False, offset=0):
    """An icon picture: the glyph in color over a soft shadow; ring adds a circle around it."""
    cv = Canvas(size, size)
    inner = int(size * (0.78 if ring else 0.9))
    g = glyph(name, inner)
    m = np.zeros((size, size))
    o = (size - inner) // 2
    m[o:o + inner, o:o + inner] = g
    if ring:
        m = np.maximum(m, stroke(sd_circle(cv, size / 2, size / 2, size * 0.43), size * 0.055))
    m = shift(m, 0, offset)
    cv.over(shadow_color, blur(shift(m, 0, max(1, size // 40)), size / 40) * 0.55)
    cv.over(color, m)
    return cv.image()
