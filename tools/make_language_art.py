#!/usr/bin/env python3
"""Writes the language picker's art: assets/art/Flag.svg, one flag per language.

Run from anywhere: python3 tools/make_language_art.py
Frame n is language n of the picker (LANGUAGES below).
"""

import math
import sys
from pathlib import Path
from xml.etree import ElementTree

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "assets" / "art"

# (flag frame label, xml:lang)
LANGUAGES = [
    ("en", "en"), ("pt", "pt"), ("ru", "ru"), ("ro", "ro"),
    ("rm", "de"), ("it", "it"), ("jb", "ja"), ("fr", "fr"),
    ("ch", "zh-Hans"), ("ar", "ar"), ("in", "id"), ("sp", "es"),
    ("hi", "hi"), ("ne", "nl"), ("ko", "ko"), ("cz", "cs"),
    ("po", "pl"), ("sv", "sv"), ("da", "da"), ("he", "he"),
    ("tr", "tr"), ("vi", "vi"), ("ea", "et"), ("fp", "fil"),
    ("gk", "el"), ("kh", "ku"), ("la", "lv"), ("my", "ms"),
    ("pn", "fa"), ("sa", "sr"), ("sk", "sk"), ("ti", "th"),
    ("un", "uk"),
]

OUTLINE = "#2a1d12"
W, H = 60, 40


def n(v):
    """Short numbers keep the file small and diffs readable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


# ---------------------------------------------------------------- flag drawing helpers

def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" fill="{fill}"{extra}/>'


def hstripes(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, []
    for i, (c, wgt) in enumerate(zip(colours, weights)):
        h = H * wgt / total
        # A hair of overlap so no background shows through the seams when scaled.
        out.append(rect(0, y, W, h + (0.05 if i < len(colours) - 1 else 0), c))
        y += h
    return out


def vstripes(*colours):
    w = W / len(colours)
    return [rect(i * w, 0, w, H, c) for i, c in enumerate(colours)]


def poly(points, fill, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"{extra}/>'


def star_points(cx, cy, r, points=5, inner=0.382, angle=-90.0):
    """Star with its first tip at `angle` degrees (-90 = straight up)."""
    out = []
    for i in range(points * 2):
        rad = r if i % 2 == 0 else r * inner
        a = math.radians(angle + i * 180.0 / points)
        out.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return out


def star(cx, cy, r, fill, points=5, inner=0.382, angle=-90.0):
    return poly(star_points(cx, cy, r, points, inner, angle), fill)


def sun(cx, cy, r_disc, r_ray, rays, fill, half_width_deg=None):
    """Disc with triangular rays, e.g. the Kurdish and Philippine suns."""
    half = math.radians(half_width_deg if half_width_deg else 180.0 / rays * 0.55)
    out = [circle(cx, cy, r_disc, fill)]
    for i in range(rays):
        a = math.radians(-90 + i * 360.0 / rays)
        base = r_disc * 0.9
        out.append(poly([(cx + base * math.cos(a - half), cy + base * math.sin(a - half)),
                         (cx + r_ray * math.cos(a), cy + r_ray * math.sin(a)),
                         (cx + base * math.cos(a + half), cy + base * math.sin(a + half))], fill))
    return out


# ---------------------------------------------------------------- the flags (60 x 40 each)

def flag_uk():
    blue, red = "#012169", "#c8102e"
    diag = f"M0,0 L{W},{H} M{W},0 L0,{H}"
    return [rect(0, 0, W, H, blue),
            f'<path d="{diag}" stroke="#fff" stroke-width="8"/>',
            f'<path d="{diag}" stroke="{red}" stroke-width="2.6"/>',
            rect(24, 0, 12, H, "#fff"), rect(0, 14, W, 12, "#fff"),
            rect(26.5, 0, 7, H, red), rect(0, 16.5, W, 7, red)]


def flag_brazil():
    return [rect(0, 0, W, H, "#009c3b"),
            poly([(5, 20), (30, 4), (55, 20), (30, 36)], "#ffdf00"),
            circle(30, 20, 8.6, "#002776"),
            '<path d="M21.5,18.2 Q30,15.6 38.4,22" fill="none" stroke="#fff" stroke-width="1.8"/>',
            circle(27, 23, 0.6, "#fff"), circle(31, 25, 0.6, "#fff"), circle(34.5, 23.5, 0.6, "#fff")]


def flag_saudi():
    green = "#006c35"
    # A flowing white stripe standing in for the script (no real lettering), the sword below.
    script = ("M13.5,16.5 C17,18.5 19,14.5 22.5,16 S28,18 31,15.6 S37,17.6 40,15.8 S44.5,15 46.5,13.8"
              " M16.5,16.8 V10.6 M20.5,15.4 V12 M24.8,16.6 V9.6 M28.6,16.4 V11.2 M32.6,15.8 V10"
              " M36.4,16.4 V12.2 M40.6,15.6 V10.4 M43.4,14.6 q1.8,-2.6 3.2,-0.4")
    sword = ("M12,26.2 L42,25.2 L42,27.6 L14,27.2 Z"
             " M42,22.8 h1.8 v7 h-1.8 z M43.8,25.4 h4.2 q1.2,0 1.2,1 q0,1 -1.2,1 h-4.2 z")
    return [rect(0, 0, W, H, green),
            f'<path d="{script}" fill="none" stroke="#fff" stroke-width="1.7" stroke-linecap="round"/>',
            f'<path d="{sword}" fill="#fff"/>']


def flag_spain():
    red, gold = "#aa151b", "#f1bf00"
    shield = "M14,13.5 h9 v7.5 q0,5 -4.5,5.5 q-4.5,-0.5 -4.5,-5.5 z"
    return hstripes(red, gold, red, weights=[1, 2, 1]) + [
        rect(11.2, 14, 1.8, 12, "#8c8c8c"), rect(24, 14, 1.8, 12, "#8c8c8c"),
        f'<path d="{shield}" fill="#ad1519" stroke="#6f0c10" stroke-width="0.6"/>',
        rect(14.3, 13.8, 4.2, 4.2, "#c8b100"), rect(18.6, 18.1, 4.1, 4.2, "#c8b100"),
        rect(14.5, 10.6, 8, 2.4, "#c8b100", ' rx="0.8"')]


def flag_india():
    navy = "#000080"
    spokes = " ".join(
        f"M30,20 L{n(30 + 5.3 * math.cos(math.radians(a)))},{n(20 + 5.3 * math.sin(math.radians(a)))}"
        for a in range(0, 360, 15))
    return hstripes("#ff9933", "#ffffff", "#138808") + [
        circle(30, 20, 5.6, "none", f' stroke="{navy}" stroke-width="1.1"'),
        f'<path d="{spokes}" stroke="{navy}" stroke-width="0.5"/>',
        circle(30, 20, 1.2, navy)]


def trigram(cx, cy, angle, pattern):
    """Three bars ('1' solid, '0' broken) across the line from the flag's centre."""
    out = []
    for i, kind in enumerate(pattern):
        y = (i - 1) * 2.8 - 0.85
        if kind == "1":
            out.append(rect(-4.8, y, 9.6, 1.7, "#000"))
        else:
            out += [rect(-4.8, y, 4.1, 1.7, "#000"), rect(0.7, y, 4.1, 1.7, "#000")]
    return [f'<g transform="translate({n(cx)},{n(cy)}) rotate({n(angle)})">'] + out + ["</g>"]


def flag_korea():
    slope = math.degrees(math.atan2(2, 3))
    red_half = "M-10,0 A10,10 0 0 1 10,0 A5,5 0 0 0 0,0 A5,5 0 0 1 -10,0 Z"
    ux, uy, d = 3 / math.sqrt(13), 2 / math.sqrt(13), 20.5
    out = [rect(0, 0, W, H, "#fff"),
           f'<g transform="translate(30,20) rotate({n(slope)})">',
           circle(0, 0, 10, "#0047a0"), f'<path d="{red_half}" fill="#cd2e3a"/>', "</g>"]
    out += trigram(30 - ux * d, 20 - uy * d, 90 + slope, "111")   # geon, upper hoist
    out += trigram(30 + ux * d, 20 + uy * d, 90 + slope, "000")   # gon, lower fly
    out += trigram(30 + ux * d, 20 - uy * d, 90 - slope, "010")   # gam, upper fly
    out += trigram(30 - ux * d, 20 + uy * d, 90 - slope, "101")   # ri, lower hoist
    return out


def flag_israel():
    blue = "#0038b8"
    up = star_points(30, 20.3, 7.2, 3, 0.5, -90)[0::2]
    down = star_points(30, 19.7, 7.2, 3, 0.5, 90)[0::2]
    ring = f' stroke="{blue}" stroke-width="1.6" stroke-linejoin="miter"'
    return [rect(0, 0, W, H, "#fff"), rect(0, 4, W, 6, blue), rect(0, 30, W, 6, blue),
            poly(up, "none", ring), poly(down, "none", ring)]


def flag_turkey():
    red = "#e30a17"
    return [rect(0, 0, W, H, red), circle(21, 20, 10, "#fff"), circle(23.6, 20, 8, red),
            star(33.5, 20, 5, "#fff", angle=180)]


def flag_philippines():
    yellow = "#fcd116"
    out = hstripes("#0038a8", "#ce1126")
    out.append(poly([(0, 0), (34.6, 20), (0, 40)], "#fff"))
    out += sun(11.5, 20, 3.6, 7.6, 8, yellow, half_width_deg=13)
    out += [star(3.6, 4.6, 2.2, yellow), star(3.6, 35.4, 2.2, yellow), star(29, 20, 2.2, yellow, angle=180)]
    return out


def flag_greece():
    blue, s = "#0d5eaf", H / 9
    out = [rect(0, 0, W, H, "#fff")]
    out += [rect(0, i * s, W, s, blue) for i in range(0, 9, 2)]
    out += [rect(0, 0, 5 * s, 5 * s, blue), rect(2 * s, 0, s, 5 * s, "#fff"), rect(0, 2 * s, 5 * s, s, "#fff")]
    return out


def flag_kurdistan():
    return hstripes("#ed2024", "#ffffff", "#278e43") + sun(30, 20, 4.6, 9, 21, "#febd11")


def flag_malaysia():
    s = H / 14
    out = [rect(0, 0, W, H, "#fff")]
    out += [rect(0, i * s, W, s, "#cc0001") for i in range(0, 14, 2)]
    out += [rect(0, 0, 30, 8 * s, "#010066"),
            circle(11, 11.4, 7.6, "#ffcc00"), circle(13.2, 11.4, 6.4, "#010066"),
            star(21.4, 11.4, 5.6, "#ffcc00", points=14, inner=0.5)]
    return out


def flag_iran():
    green, red = "#239f40", "#da0000"
    emblem = ("M30,15 V25 M27.8,16 Q25.5,20 27.8,24.5 M32.2,16 Q34.5,20 32.2,24.5"
              " M25.6,16.4 Q22.6,20.6 26.2,24.8 M34.4,16.4 Q37.4,20.6 33.8,24.8")
    fringe = ' fill="none" stroke-width="1" stroke-dasharray="1.6 1.1"'
    return hstripes(green, "#ffffff", red) + [
        f'<path d="M1,12.6 H59" stroke="#fff"{fringe}/>',
        f'<path d="M1,27.4 H59" stroke="#fff"{fringe}/>',
        f'<path d="{emblem}" fill="none" stroke="{red}" stroke-width="1.2" stroke-linecap="round"/>']


def flag_serbia():
    gold = "#edb92e"
    shield = "M15.5,13 h10 v8 q0,6 -5,7 q-5,-1 -5,-7 z"
    return hstripes("#c6363c", "#0c4076", "#ffffff") + [
        f'<path d="{shield}" fill="#c6363c" stroke="{gold}" stroke-width="0.8"/>',
        rect(19.6, 15, 1.8, 11, "#fff"), rect(16.8, 18.4, 7.4, 1.8, "#fff"),
        poly([(15.2, 12.2), (16.2, 8.6), (18.3, 10.6), (20.5, 7.6), (22.7, 10.6), (24.8, 8.6), (25.8, 12.2)], gold)]


def flag_slovakia():
    shield = "M11,9.5 h16 v11 q0,9 -8,11 q-8,-2 -8,-11 z"
    hills = "M11.6,26 q2.2,-4 4.4,-1.6 q1.4,-3.6 3,-3.6 q1.6,0 3,3.6 q2.2,-2.4 4.4,1.6 q-2.4,4.6 -7.4,5.9 q-5,-1.3 -7.4,-5.9 z"
    cross = ("M18.1,11.6 h1.8 v12 h-1.8 z M14.6,14.6 h8.8 v1.8 h-8.8 z M15.6,18.4 h6.8 v1.8 h-6.8 z")
    return hstripes("#ffffff", "#0b4ea2", "#ee1c25") + [
        f'<path d="{shield}" fill="#ee1c25" stroke="#fff" stroke-width="1.2"/>',
        f'<path d="{hills}" fill="#0b4ea2"/>',
        f'<path d="{cross}" fill="#fff"/>']


FLAGS = {
    "en": flag_uk,
    "pt": flag_brazil,
    "ru": lambda: hstripes("#ffffff", "#0039a6", "#d52b1e"),
    "ro": lambda: vstripes("#002b7f", "#fcd116", "#ce1126"),
    "rm": lambda: hstripes("#000000", "#dd0000", "#ffce00"),
    "it": lambda: vstripes("#009246", "#ffffff", "#ce2b37"),
    "jb": lambda: [rect(0, 0, W, H, "#fff"), circle(30, 20, 12, "#bc002d")],
    "fr": lambda: vstripes("#0055a4", "#ffffff", "#ef4135"),
    "ch": lambda: [rect(0, 0, W, H, "#ee1c25"), star(10, 10, 6, "#ffff00")] + [
        star(x, y, 2, "#ffff00", angle=math.degrees(math.atan2(10 - y, 10 - x)))
        for x, y in [(20, 4), (24, 8), (24, 14), (20, 18)]],
    "ar": flag_saudi,
    "in": lambda: hstripes("#e70011", "#ffffff"),
    "sp": flag_spain,
    "hi": flag_india,
    "ne": lambda: hstripes("#ae1c28", "#ffffff", "#21468b"),
    "ko": flag_korea,
    "cz": lambda: hstripes("#ffffff", "#d7141a") + [poly([(0, 0), (30, 20), (0, 40)], "#11457e")],
    "po": lambda: hstripes("#ffffff", "#dc143c"),
    "sv": lambda: [rect(0, 0, W, H, "#006aa7"), rect(18, 0, 8, H, "#fecc00"), rect(0, 16, W, 8, "#fecc00")],
    "da": lambda: [rect(0, 0, W, H, "#c8102e"), rect(19, 0, 6, H, "#fff"), rect(0, 17, W, 6, "#fff")],
    "he": flag_israel,
    "tr": flag_turkey,
    "vi": lambda: [rect(0, 0, W, H, "#da251d"), star(30, 20.6, 11, "#ffcd00")],
    "ea": lambda: hstripes("#0072ce", "#000000", "#ffffff"),
    "fp": flag_philippines,
    "gk": flag_greece,
    "kh": flag_kurdistan,
    "la": lambda: hstripes("#9e3039", "#ffffff", "#9e3039", weights=[2, 1, 2]),
    "my": flag_malaysia,
    "pn": flag_iran,
    "sa": flag_serbia,
    "sk": flag_slovakia,
    "ti": lambda: hstripes("#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931", weights=[1, 1, 2, 1, 1]),
    "un": lambda: hstripes("#0057b7", "#ffd700"),
}


def flag_svg():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Generated by tools/make_language_art.py: one flag per picker language. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
        '<defs><clipPath id="flag-shape"><rect x="1" y="1" width="58" height="38" rx="3"/></clipPath></defs>',
    ]
    for i, (label, lang) in enumerate(LANGUAGES, start=1):
        lines.append(f'<g id="f{i}">')
        lines.append(f'<g clip-path="url(#flag-shape)">')
        lines += ["  " + e for e in FLAGS[label]()]
        lines.append("</g>")
        lines.append(f'<rect x="1" y="1" width="58" height="38" rx="3" fill="none" stroke="{OUTLINE}" stroke-width="2"/>')
        lines.append("</g>")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    missing = [label for label, _ in LANGUAGES if label not in FLAGS]
    if missing:
        sys.exit(f"no flag drawn for {missing}")
    ART.mkdir(parents=True, exist_ok=True)
    text = flag_svg()
    ElementTree.fromstring(text.encode("utf-8"))  # refuse to write a file librsvg cannot parse
    (ART / "Flag.svg").write_text(text, encoding="utf-8")
    print(f"wrote {ART / 'Flag.svg'}")


if __name__ == "__main__":
    main()
