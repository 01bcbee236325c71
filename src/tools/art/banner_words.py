# Writes each lobby banner's headline into its picture, for every language: the words below, drawn as path
# outlines from the game's own fonts
# (Play Bold, and WenQuanYi Micro Hei made bold as the game makes it for the characters Play lacks) over a shade
# along the picture's foot. The SVG reader of the packer draws no text, so the words must be shapes. Each
# picture content/languagepacks/Banner/<language>/<asset>.svg gets a group "words" (replaced when run again);
# a picture whose asset has no headline here is left as it is.
#   python3 src/tools/art/banner_words.py
import ctypes, ctypes.util, os, re, subprocess, sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
# The font files, found by family as the game finds them.
FONTS = [subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True, check=True).stdout
         for family in ("Play:bold", "WenQuanYi Micro Hei")]
SIZE, LEFT, BASELINE, WIDEST = 34.0, 44.0, 256.0, 572.0

ft = ctypes.CDLL(ctypes.util.find_library("freetype"))
Pos = ctypes.c_long


class Vector(ctypes.Structure):
    _fields_ = [("x", Pos), ("y", Pos)]


class Generic(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("finalizer", ctypes.c_void_p)]


class Outline(ctypes.Structure):
    _fields_ = [("n_contours", ctypes.c_short), ("n_points", ctypes.c_short), ("points", ctypes.c_void_p),
                ("tags", ctypes.c_void_p), ("contours", ctypes.c_void_p), ("flags", ctypes.c_int)]


class Bitmap(ctypes.Structure):
    _fields_ = [("rows", ctypes.c_uint), ("width", ctypes.c_uint), ("pitch", ctypes.c_int),
                ("buffer", ctypes.c_void_p), ("num_grays", ctypes.c_ushort), ("pixel_mode", ctypes.c_ubyte),
                ("palette_mode", ctypes.c_ubyte), ("palette", ctypes.c_void_p)]


class GlyphSlot(ctypes.Structure):
    _fields_ = [("library", ctypes.c_void_p), ("face", ctypes.c_void_p), ("next", ctypes.c_void_p),
                ("glyph_index", ctypes.c_uint), ("generic", Generic), ("metrics", Pos * 8),
                ("linearHoriAdvance", ctypes.c_long), ("linearVertAdvance", ctypes.c_long), ("advance", Vector),
                ("format", ctypes.c_uint), ("bitmap", Bitmap), ("bitmap_left", ctypes.c_int),
                ("bitmap_top", ctypes.c_int), ("outline", Outline)]


class Face(ctypes.Structure):
    _fields_ = [("num_faces", ctypes.c_long), ("face_index", ctypes.c_long), ("face_flags", ctypes.c_long),
                ("style_flags", ctypes.c_long), ("num_glyphs", ctypes.c_long), ("family_name", ctypes.c_char_p),
                ("style_name", ctypes.c_char_p), ("num_fixed_sizes", ctypes.c_int),
                ("available_sizes", ctypes.c_void_p), ("num_charmaps", ctypes.c_int), ("charmaps", ctypes.c_void_p),
                ("generic", Generic), ("bbox", Pos * 4), ("units_per_EM", ctypes.c_ushort),
                ("ascender", ctypes.c_short), ("descender", ctypes.c_short), ("height", ctypes.c_short),
                ("max_advance_width", ctypes.c_short), ("max_advance_height", ctypes.c_short),
                ("underline_position", ctypes.c_short), ("underline_thickness", ctypes.c_short),
                ("glyph", ctypes.POINTER(GlyphSlot))]


Point = ctypes.POINTER(Vector)
MoveTo = ctypes.CFUNCTYPE(ctypes.c_int, Point, ctypes.c_void_p)
ConicTo = ctypes.CFUNCTYPE(ctypes.c_int, Point, Point, ctypes.c_void_p)
CubicTo = ctypes.CFUNCTYPE(ctypes.c_int, Point, Point, Point, ctypes.c_void_p)


class Funcs(ctypes.Structure):
    _fields_ = [("move_to", MoveTo), ("line_to", MoveTo), ("conic_to", ConicTo), ("cubic_to", CubicTo),
                ("shift", ctypes.c_int), ("delta", Pos)]


def open_faces():
    library = ctypes.c_void_p()
    if ft.FT_Init_FreeType(ctypes.byref(library)) != 0:
        sys.exit("FreeType does not start")
    faces = []
    for path in FONTS:
        face = ctypes.POINTER(Face)()
        if ft.FT_New_Face(library, path.encode(), 0, ctypes.byref(face)) != 0:
            sys.exit("cannot read the font " + path)
        faces.append(face)
    return faces


def words_path(faces, text):
    """The outlines of the words at SIZE pixels, the pen starting at 0, 0 on the baseline; and their width."""
    parts, pen = [], [0.0, 1.0]  # pen x, scale of the face in use
    at = lambda v: "%.2f %.2f" % (pen[0] + v.x * pen[1], -v.y * pen[1])

    def move(to, _):
        parts.append("M" + at(to.contents))
        return 0

    def line(to, _):
        parts.append("L" + at(to.contents))
        return 0

    def conic(c, to, _):
        parts.append("Q" + at(c.contents) + " " + at(to.contents))
        return 0

    def cubic(a, b, to, _):
        parts.append("C" + at(a.contents) + " " + at(b.contents) + " " + at(to.contents))
        return 0

    funcs = Funcs(MoveTo(move), MoveTo(line), ConicTo(conic), CubicTo(cubic), 0, 0)
    for ch in text:
        index = next((i for i, f in enumerate(faces) if ft.FT_Get_Char_Index(f, ord(ch))), 0)
        face = faces[index]
        glyph = ft.FT_Get_Char_Index(face, ord(ch))
        if ft.FT_Load_Glyph(face, glyph, 1) != 0:  # unscaled
            sys.exit("cannot load the glyph of %r" % ch)
        em = face.contents.units_per_EM
        pen[1] = SIZE / em
        slot = face.contents.glyph.contents
        if index > 0:  # a regular fallback face, made bold as the game makes it
            ft.FT_Outline_Embolden(ctypes.byref(slot.outline), Pos(em // 24))
        ft.FT_Outline_Decompose(ctypes.byref(slot.outline), ctypes.byref(funcs), None)
        pen[0] += slot.advance.x * pen[1]
    return " ".join(parts), pen[0]


# The headline of each banner asset, by language code.
HEADLINES = {
    "en": {
        "Banner_Recruit_Vanta": "Vanta Kree joins the watch",
        "Banner_DungeonRun": "The Spire Ascent is open",
        "Banner_GemStore": "Crystal packs",
    },
    "zh-HK": {
        "Banner_Recruit_Vanta": "梵塔·克里加入守夜隊",
        "Banner_DungeonRun": "尖塔攀登現已開放",
        "Banner_GemStore": "水晶禮包",
    },
}


def main():
    faces = open_faces()
    folder = os.path.join(ROOT, "content", "languagepacks", "Banner")
    for language in sorted(os.listdir(folder)):
        if not os.path.isdir(os.path.join(folder, language)):
            continue
        for asset, text in HEADLINES.get(language, {}).items():
            file = os.path.join(folder, language, asset + ".svg")
            if not os.path.exists(file):
                continue
            with open(file, encoding="utf-8") as f:
                svg = re.sub(r'\s*<g id="words">.*?</g>\n?', "\n", f.read(), flags=re.S)
            data, width = words_path(faces, text)
            scale = min(1.0, WIDEST / width) if width > 0 else 1.0
            # The shade rises from the foot in steps, each a little darker (the reader's gradients take no alpha).
            shade = "".join('    <rect x="0" y="%d" width="640" height="%d" fill="#0B1426" fill-opacity="0.09"/>\n'
                            % (180 + 10 * step, 100 - 10 * step) for step in range(10))
            group = (
                '  <g id="words">\n' + shade +
                '    <rect x="24" y="224" width="6" height="40" fill="#FFB547"/>\n'
                '    <path transform="translate(%.0f %.0f) scale(%.4f)" fill="#EEF2F8" d="%s"/>\n'
                '  </g>\n' % (LEFT, BASELINE, scale, data))
            svg = svg.rstrip()
            if not svg.endswith("</svg>"):
                sys.exit(file + " does not end its picture")
            with open(file, "w", encoding="utf-8") as f:
                f.write(svg[: -len("</svg>")].rstrip() + "\n" + group + "</svg>\n")
            print("%s: %s" % (os.path.relpath(file, ROOT), text))


if __name__ == "__main__":
    main()
