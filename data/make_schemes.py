#!/usr/bin/env python3
"""Writes the colour schemes a new device gets: program/Colors/<scheme>/
colors.ini and groups.ini, as UTF-16LE with a byte-order mark and lines that
end in a single line feed, the way the program reads its settings files.
Run it after changing a scheme: python3 data/make_schemes.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def bgr(r, g, b):
    """A colour reference 0x00BBGGRR from its red, green and blue parts."""
    return (b << 16) | (g << 8) | r


# Key order and comments as in "colors.ini".
LAYOUT = [
    ("#", "splitter"), "splitter_border", "splitter_fill", "splitter_pressed",
    ("#", "pane"), "pane_separators", "pane_back", "pane_overflow", "pane_cursor_rect", "pane_cursor_bar",
    "pane_full_separator", "pane_header_active", "pane_header_inactive", "pane_button_transparent",
    ("#", "drive menu"), "drive_menu_current",
    ("#", "font\u044b for panes"), "pane_font", "pane_font_selected", "pane_font_marked", "pane_font_marked_summary",
]

SCHEMES = {
    # The default: white-on-navy with cyan names.
    "blue": {
        "colors": {
            "splitter_border": bgr(0, 112, 112), "splitter_fill": bgr(0, 176, 176), "splitter_pressed": bgr(255, 255, 0),
            "pane_separators": bgr(0, 255, 255), "pane_back": bgr(0, 0, 128), "pane_overflow": bgr(255, 0, 0),
            "pane_cursor_rect": bgr(240, 240, 240), "pane_cursor_bar": bgr(0, 92, 112),
            "pane_full_separator": bgr(85, 85, 136), "pane_header_active": bgr(0, 128, 128),
            "pane_header_inactive": bgr(117, 117, 117), "pane_button_transparent": bgr(255, 0, 255),
            "drive_menu_current": bgr(210, 39, 39),
            "pane_font": bgr(0, 255, 255), "pane_font_selected": bgr(255, 255, 255),
            "pane_font_marked": bgr(255, 255, 0), "pane_font_marked_summary": bgr(255, 255, 0),
        },
        # name colour on the navy background, name colour on the dark teal
        # cursor bar: light tints, as no dark text reads on the bar
        "groups": {
            "card": (bgr(255, 200, 80), bgr(255, 255, 160)),
            "hidden": (bgr(110, 140, 170), bgr(200, 215, 230)),
            "folder": (bgr(255, 255, 255), bgr(255, 255, 255)),
            "exe": (bgr(120, 255, 120), bgr(180, 255, 180)),
            "doc": (bgr(230, 230, 230), bgr(255, 255, 255)),
            "image": (bgr(255, 160, 220), bgr(255, 205, 240)),
            "archive": (bgr(255, 120, 120), bgr(255, 200, 200)),
        },
    },
    # Dark text on white, for bright daylight.
    "light": {
        "colors": {
            "splitter_border": bgr(128, 128, 128), "splitter_fill": bgr(212, 212, 212),
            "splitter_pressed": bgr(160, 190, 230),
            "pane_separators": bgr(200, 200, 200), "pane_back": bgr(255, 255, 255), "pane_overflow": bgr(200, 0, 0),
            "pane_cursor_rect": bgr(0, 0, 0), "pane_cursor_bar": bgr(180, 210, 250),
            "pane_full_separator": bgr(220, 220, 220), "pane_header_active": bgr(60, 110, 190),
            "pane_header_inactive": bgr(160, 160, 160), "pane_button_transparent": bgr(255, 0, 255),
            "drive_menu_current": bgr(60, 110, 190),
            "pane_font": bgr(0, 0, 0), "pane_font_selected": bgr(0, 0, 0),
            "pane_font_marked": bgr(160, 0, 0), "pane_font_marked_summary": bgr(160, 0, 0),
        },
        "groups": {
            "card": (bgr(150, 90, 0), bgr(110, 60, 0)),
            "hidden": (bgr(112, 112, 112), bgr(80, 80, 80)),
            "folder": (bgr(0, 50, 150), bgr(0, 30, 110)),
            "exe": (bgr(0, 120, 0), bgr(0, 90, 0)),
            "doc": (bgr(40, 40, 40), bgr(0, 0, 0)),
            "image": (bgr(140, 0, 140), bgr(110, 0, 110)),
            "archive": (bgr(170, 60, 0), bgr(130, 40, 0)),
        },
    },
    # Light grey on near-black, easy on the eyes at night.
    "dark": {
        "colors": {
            "splitter_border": bgr(70, 70, 70), "splitter_fill": bgr(45, 45, 45), "splitter_pressed": bgr(90, 90, 140),
            "pane_separators": bgr(70, 70, 70), "pane_back": bgr(24, 24, 24), "pane_overflow": bgr(230, 80, 80),
            "pane_cursor_rect": bgr(200, 200, 200), "pane_cursor_bar": bgr(70, 90, 130),
            "pane_full_separator": bgr(55, 55, 55), "pane_header_active": bgr(70, 90, 130),
            "pane_header_inactive": bgr(60, 60, 60), "pane_button_transparent": bgr(255, 0, 255),
            "drive_menu_current": bgr(120, 150, 220),
            "pane_font": bgr(210, 210, 210), "pane_font_selected": bgr(255, 255, 255),
            "pane_font_marked": bgr(255, 210, 80), "pane_font_marked_summary": bgr(255, 210, 80),
        },
        "groups": {
            "card": (bgr(240, 180, 90), bgr(255, 220, 150)),
            "hidden": (bgr(140, 140, 140), bgr(220, 220, 220)),
            "folder": (bgr(130, 180, 255), bgr(200, 225, 255)),
            "exe": (bgr(120, 220, 120), bgr(170, 255, 170)),
            "doc": (bgr(230, 230, 230), bgr(255, 255, 255)),
            "image": (bgr(230, 150, 230), bgr(255, 200, 255)),
            "archive": (bgr(240, 120, 100), bgr(255, 205, 190)),
        },
    },
}

EXE = "exe,com,bat,cab,dll,lnk"
DOC = "txt,doc,docx,pdf,rtf,htm,html,xml,ini,csv,xls,xlsx,pwd,psw"
IMAGE = "jpg,jpeg,png,gif,bmp,ico,tif,tiff,2bp"
ARCHIVE = "zip,rar,7z,gz,tgz,bz2,xz,tar,cab"


def colors_text(colors):
    lines = []
    for item in LAYOUT:
        if isinstance(item, tuple):
            lines.append("# " + item[1])
        else:
            lines.append("%s = 0x%X;" % (item, colors[item]))
    return lines


def groups_text(groups):
    def group(comment, body, colour):
        return ["# " + comment, "cg_start;"] + body + ["cg_color 0x%X 0x%X;" % colour, "cg_end;"]

    lines = []
    # The first group that fits an entry colours it, so the order matters:
    # cards, then hidden entries (folders too), then folders, then by kind.
    lines += group("storage cards", ["cg_device;"], groups["card"])
    lines += group("hidden files and folders", ["cg_attributes 0x2 0;"], groups["hidden"])
    lines += group("folders", ["cg_attributes 0x10 0;"], groups["folder"])
    lines += group("executables", ['cg_ext_mask "%s";' % EXE], groups["exe"])
    lines += group("archives", ['cg_ext_mask "%s";' % ARCHIVE], groups["archive"])
    lines += group("documents", ['cg_ext_mask "%s";' % DOC], groups["doc"])
    lines += group("images", ['cg_ext_mask "%s";' % IMAGE], groups["image"])
    return lines


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + "".join(line + "\n" for line in lines).encode("utf-16-le"))


for name, scheme in SCHEMES.items():
    folder = os.path.join(HERE, "program", "Colors", name)
    write(os.path.join(folder, "colors.ini"), colors_text(scheme["colors"]))
    write(os.path.join(folder, "groups.ini"), groups_text(scheme["groups"]))
