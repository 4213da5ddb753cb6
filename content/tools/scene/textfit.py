"""Whether a UI text fits its rect: the game's own layout (render/TextLayout.cpp) replayed
with the game's font's advances (Noto Sans CJK JP, fontTools) and the line breaks the build
marks (ICU, Japanese by phrase, as tools/LineBreaks.cpp does)."""

import functools
import os
import sys

try:
    from fontTools.ttLib import TTCollection
    import icu
except ImportError:
    # Debian's python3-fonttools and python3-icu, for a Python of the same version that is
    # not Debian's own (a virtual environment, pyenv).
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        from fontTools.ttLib import TTCollection
        import icu
    except ImportError as e:
        raise SystemExit(f"make_scene.py: {e}: the text checks need Debian's python3-fonttools "
                         "and python3-icu (scripts/setup installs them)")

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LINE_SPACING = 1.3  # kLineSpacing
# The large text setting's scale; the scene hands it to SettingsManager.largetext.
LARGE_TEXT = 1.25
CLOSING = set("、。，．・：；？！ー）」』】〉》〕’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…,.!?;:)]}")
OPENING = set("（「『【〈《〔‘“([{")
MARK = "\u200b"


class Font:
    def __init__(self, path=FONT):
        if not os.path.exists(path):
            raise FileNotFoundError(f"{path}: the game's font is missing (fonts-noto-cjk)")
        # The collection's first face (JP), the one the atlas tool bakes.
        face = TTCollection(path, lazy=True).fonts[0]
        self.cmap = face.getBestCmap()
        self.hmtx = face["hmtx"]
        self.em = face["head"].unitsPerEm

    @functools.lru_cache(maxsize=None)
    def advance(self, c):
        """The advance of one character at size 1."""
        if c in ("\n", MARK):
            return 0.0
        name = self.cmap.get(ord(c))
        if name is None:
            return self.advance(" ") if c != " " else 0.3
        return self.hmtx[name][0] / self.em


@functools.lru_cache(maxsize=None)
def font():
    return Font()


def mark_breaks(text, lang):
    """The text with a break mark at every break a space or newline does not show."""
    it = icu.BreakIterator.createLineInstance(icu.Locale("ja@lw=phrase" if lang == "ja" else lang))
    s = icu.UnicodeString(text)
    it.setText(s)
    out, prev = [], 0
    for at in it:
        out.append(str(s[prev:at]))
        before = str(s[at - 1:at])
        if at < len(s) and before not in (" ", "\n"):
            out.append(MARK)
        prev = at
    return "".join(out)


def lines(text, lang, size, width):
    """The lines the game lays `text` out in, at `size` in a box `width` wide, and the
    widest line's width."""
    f = font()
    adv = lambda c: f.advance(c) * size  # noqa: E731
    codes = mark_breaks(text, lang)
    count, widest = 0, 0.0
    for para in codes.split("\n"):
        words, k = [], 0
        while k < len(para):
            j = k
            while j < len(para) and para[j] not in (" ", MARK):
                j += 1
            e = j
            while e < len(para) and para[e] in (" ", MARK):
                e += 1
            words.append((para[k:j], para[j:e]))
            k = e
        line_w, trail = 0.0, 0.0
        n = 1
        for word, gap in words:
            ww = sum(adv(c) for c in word)
            if line_w > 0 and line_w + ww > width:
                widest = max(widest, line_w - trail)
                n += 1
                line_w = 0.0
            if line_w + ww > width:
                # A run too wide for any line breaks inside it, character by character.
                for c in word:
                    if line_w > 0 and line_w + adv(c) > width:
                        widest = max(widest, line_w)
                        n += 1
                        line_w = 0.0
                    line_w += adv(c)
            else:
                line_w += ww
            trail = sum(adv(c) for c in gap)
            line_w += trail
        widest = max(widest, line_w - trail)
        count += n
    return count, widest


def overflow(text, lang, size, rect):
    """None when the text fits the rect [x, y, w, h], else what is wrong."""
    w, h = rect[2], rect[3]
    n, widest = lines(text, lang, size, w)
    # The lines' em boxes, centred in the rect, must stay inside it: the spacing between
    # lines, not after the last.
    need = (n - 1) * size * LINE_SPACING + size
    if widest > w + 0.5:
        return f"a line {widest:.0f} px wide in {w}"
    if need > h + 0.5:
        return f"{n} lines need {need:.0f} px, the rect is {h} high"
    return None
