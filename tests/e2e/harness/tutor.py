"""What every end-to-end test knows of the tutor's window: its title, its
client area, its menus and colours, and how a lit key cap looks."""

TITLE = "键韵V3.0"
CLIENT = (592, 321)
MENUS = ("文件", "教程", "练习", "测试", "关于")
PURPLE = (128, 0, 128)
NAVY = (0, 0, 128)
# A point of the keyboard picture (client coordinates) under the cover.
COVER_PROBE = (300, 60)


def close(a, b, tolerance=40):
    """Whether two colours are alike within `tolerance` in each channel."""
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def lit_keys(image, origin, rects):
    """Ids of the highlights whose key cap shows inverted (a dark face) on a
    screenshot; `origin` is the client area's top-left on the screen (the
    rectangles are in client coordinates)."""
    lit = set()
    for hid, (left, top, _w, _h) in rects.items():
        # Near the cap's top-left corner the face colour shows without legend.
        r, g, b = image.getpixel((origin[0] + left + 6, origin[1] + top + 6))
        if max(r, g, b) < 100:
            lit.add(hid)
    return lit
