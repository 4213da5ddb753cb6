"""The hint panel with its 20 hints and 20 answers, and the adverts.

HintManager sits on the Managers node beside GameManager, which reaches it as
`hintmanager`. Each hint and answer is a sheet of its own with a close control; the panel
offers the hint, the answer (after an advert, once per situation and scene load) and a
close. AdvertManager has an object of its own; OpeningManager reaches it as `ads`.
"""

from scenelib import Node, bind
from scene.build import FULL, PAPER, button, image, label, panel_close
from scene.record import Part

# HintManager's field stems (hint field, answer field) and the situation's string key:
# `hint.<key>` and `answer.<key>`.
SITUATIONS = [
    ("bluboxhint", "bluboxans", "bluebox"),
    ("greenboxhint", "greenboxans", "greenbox"),
    ("emitholehint1", "emitholeans1", "emithole1"),
    ("emitholehint2", "emitholeans2", "emithole2"),
    ("maphint", "mapans", "map"),
    ("waterhint", "waterans", "water"),
    ("doorkeyhint", "doorkeyans", "doorkey"),
    ("candlehint1", "candleans1", "candle1"),
    ("candlehint2", "candleans2", "candle2"),
    ("painthint", "paintans", "paint"),
    ("picturehint1", "pictureans1", "picture1"),
    ("picturehint2", "pictureans2", "picture2"),
    ("fallhint", "fallans", "fall"),
    ("tankholehint", "tankholeans", "tankhole"),
    ("daemonhint", "daemonans", "daemon"),
    ("chaosroomhint1", "chaosroomans1", "chaosroom1"),
    ("chaosroomhint2", "chaosroomans2", "chaosroom2"),
    ("chaosroomhint3", "chaosroomans3", "chaosroom3"),
    ("treasureboxhint", "treasureboxans", "treasurebox"),
    ("statuehint", "statueans", "statue"),
]


def object_name(kind, key):
    """`Hint` or `Answer` and the situation key: `HintMap`, `AnswerChaosroom1`."""
    return kind + key[0].upper() + key[1:]


def sheet(kind, key):
    """One hint or answer: a dimmed screen, a sheet with a heading and the text, a close."""
    name = object_name(kind, key)
    s = Node(name, active=False)
    s.add(image(f"{name}Dim", FULL, [0, 0, 0, 0.45]))
    s.add(image(f"{name}Sheet", [80, 480, 920, 900], PAPER))
    s.add(label(f"{name}Head", [80, 510, 920, 100], f"@{kind.lower()}.title", 64,
                [0.45, 0.25, 0.08, 1]))
    s.add(label(f"{name}Line", [130, 640, 820, 700], f"@{kind.lower()}.{key}", 46,
                align="left"))
    panel_close(s, f"{name}Close", [900, 500, 80, 80])
    return s


def build(ctx):
    managers = ctx.managers
    hintpanel = Node("HintPanel", active=False)
    hintpanel.add(image("HintPanelDim", FULL, [0, 0, 0, 0.5]))
    hintpanel.add(image("HintPanelSheet", [140, 560, 800, 800], PAPER))
    hintpanel.add(label("HintPanelTitle", [140, 590, 800, 110], "@hint.panel", 72))
    hintpanel.add(label("HintPanelNote", [180, 700, 720, 195], "@answer.note", 38,
                        align="left"))
    hintpanel.add(button("HintShowButton", [240, 920, 600, 150], bind(managers, "HintOn"),
                         key="@hint.show"))
    hintpanel.add(button("AnswerShowButton", [240, 1110, 600, 150],
                         bind(managers, "AnswerOn"), key="@answer.show"))
    hintpanel.add(button("HintPanelClose", [840, 580, 80, 80],
                         bind(managers, "HintPanelOff"), "close"))

    group = Node("Hints")
    group.add(hintpanel)
    fields = {"hintpanel": hintpanel, "gamemanager": managers}
    sheets = []
    for hintfield, ansfield, key in SITUATIONS:
        for kind, field in (("Hint", hintfield), ("Answer", ansfield)):
            s = group.add(sheet(kind, key))
            fields[field] = s
            sheets.append(s)

    adverts = Node("Adverts").comp("AdvertManager", gamemanager=managers)
    return Part("hints", [group, adverts],
                fields={"HintManager": fields, "GameManager": {"hintmanager": managers}},
                hidden=[hintpanel] + sheets)
