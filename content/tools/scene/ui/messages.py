"""Message panels: a dimmed screen, a sheet with the text and a close button. The rooms make
their own panels with `panel`; `build` gathers them under one group. Each panel's close
button carries TextPanelManager, which hides the panel."""

from scenelib import Node, bind
from scene.build import FULL, PAPER, button, image, label
from scene.record import Part


def panel(field, key=None):
    """The panel a manager's `field` names; its text is the string `key`, by default
    `msg.<field>`."""
    name = "Msg" + field[0].upper() + field[1:]
    p = Node(name, active=False)
    p.add(image(f"{name}Dim", FULL, [0, 0, 0, 0.45]))
    p.add(image(f"{name}Sheet", [80, 640, 920, 560], PAPER))
    p.add(label(f"{name}Line", [130, 680, 820, 360], "@" + (key or f"msg.{field}"), 52, align="left"))
    close = p.add(button(f"{name}Close", [340, 1060, 400, 110], None, None, "@ui.close"))
    close.comp("TextPanelManager")
    close.get("UIElement")["onClick"] = bind(close, "TextPanelOff")
    return p


def build(panels):
    """The group of the rooms' panels, in the order given. The rooms supply the panels'
    manager fields themselves."""
    group = Node("Messages")
    for p in panels:
        group.add(p)
    return Part("message panels", [group], hidden=list(panels))
