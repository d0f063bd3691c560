"""The contact sheet: every sprite frame and every picture on one PNG, each with its name."""

from PIL import Image, ImageDraw

from art import LATIN, font

CELL = 176
LABEL = 34
BIG_W = 250
MARGIN = 16
COLUMNS = 8


def checker(w, h, size=8):
    img = Image.new("RGBA", (w, h), (150, 150, 150, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, size):
        for x in range((y // size) % 2 * size, w, size * 2):
            d.rectangle([x, y, x + size - 1, y + size - 1], fill=(172, 172, 172, 255))
    return img


def fitted(img, w, h):
    scale = min(1.0, w / img.width, h / img.height)
    if scale < 1.0:
        img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))),
                         Image.LANCZOS)
    return img


def contact_sheet(frames, pictures):
    label_font = font(LATIN, 11)
    names = sorted(frames)
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    width = MARGIN * 2 + COLUMNS * CELL
    big_h = int(BIG_W * 1624 / 750)
    pic_names = sorted(pictures)
    pic_cols = width // (BIG_W + MARGIN)
    pic_rows = (len(pic_names) + pic_cols - 1) // pic_cols
    height = MARGIN * 3 + rows * (CELL + LABEL) + pic_rows * (big_h + LABEL + MARGIN)
    sheet = Image.new("RGBA", (width, height), (248, 246, 240, 255))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        x = MARGIN + (i % COLUMNS) * CELL
        y = MARGIN + (i // COLUMNS) * (CELL + LABEL)
        back = checker(CELL - 8, CELL - 8)
        img = fitted(frames[name], CELL - 8, CELL - 8)
        back.alpha_composite(img, ((back.width - img.width) // 2, (back.height - img.height) // 2))
        sheet.alpha_composite(back, (x + 4, y))
        w, h = frames[name].size
        draw.text((x + 4, y + CELL - 6), name, font=label_font, fill=(40, 40, 40, 255))
        draw.text((x + 4, y + CELL + 9), f"{w} x {h}", font=label_font, fill=(110, 110, 110, 255))
    top = MARGIN * 2 + rows * (CELL + LABEL)
    for i, name in enumerate(pic_names):
        x = MARGIN + (i % pic_cols) * (BIG_W + MARGIN)
        y = top + (i // pic_cols) * (big_h + LABEL + MARGIN)
        back = checker(BIG_W, big_h)
        img = fitted(pictures[name], BIG_W, big_h)
        back.alpha_composite(img, ((BIG_W - img.width) // 2, (big_h - img.height) // 2))
        sheet.alpha_composite(back, (x, y))
        w, h = pictures[name].size
        draw.text((x, y + big_h + 4), f"{name} {w}x{h}", font=label_font, fill=(40, 40, 40, 255))
    return sheet.convert("RGB")
