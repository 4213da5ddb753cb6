#!/usr/bin/env python3
"""Writes, as a JavaScript object literal, the characters each string table draws: every
distinct character of its texts, in code point order, the line-break marks left out.
The page's glyph worker draws these (web/shell.js).
  glyph_text.py OUT TABLE.json...   (each table's language is its file's stem)"""
import json
import pathlib
import sys


def main():
    out, tables = sys.argv[1], sys.argv[2:]
    text = {}
    for path in tables:
        table = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
        chars = {c for v in table.values() if isinstance(v, str) for c in v
                 if ord(c) >= 32 and ord(c) != 0x200B}
        text[pathlib.Path(path).stem] = "".join(sorted(chars))
    # Written into a <script>: no "<" can start a tag there.
    literal = json.dumps(text, ensure_ascii=False, sort_keys=True).replace("<", "\\u003c")
    pathlib.Path(out).write_text(literal, encoding="utf-8")


if __name__ == "__main__":
    main()
