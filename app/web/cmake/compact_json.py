"""Writes a JSON file without whitespace between its tokens, keeping every key and value as
the file has them (numbers as written, keys in order); refuses a file the game would refuse
for a key given twice.
    python3 compact_json.py IN.json OUT.json"""
import json
import os
import sys


class Number(float):
    """A number that is written back as the file wrote it."""

    def __new__(cls, text):
        value = super().__new__(cls, text)
        value.text = text
        return value

    def __repr__(self):
        return self.text


def pairs(items):
    keys = set()
    for key, _ in items:
        if key in keys:
            sys.exit(f"{sys.argv[1]}: duplicate key '{key}'")
        keys.add(key)
    return dict(items)


def write(value, out):
    if isinstance(value, dict):
        out.append("{")
        for i, (key, item) in enumerate(value.items()):
            out.append(("," if i else "") + json.dumps(key, ensure_ascii=False) + ":")
            write(item, out)
        out.append("}")
    elif isinstance(value, list):
        out.append("[")
        for i, item in enumerate(value):
            if i:
                out.append(",")
            write(item, out)
        out.append("]")
    elif isinstance(value, Number):
        out.append(value.text)
    else:
        out.append(json.dumps(value, ensure_ascii=False))


def read(source):
    with open(source, encoding="utf-8") as f:
        try:
            return json.load(f, object_pairs_hook=pairs, parse_float=Number, parse_int=Number,
                             parse_constant=lambda name: sys.exit(f"{source}: {name} is not JSON"))
        except json.JSONDecodeError as e:
            sys.exit(f"{source}: line {e.lineno}, column {e.colno}: {e.msg}")


def save(doc, target):
    out = []
    write(doc, out)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    save(read(sys.argv[1]), sys.argv[2])
