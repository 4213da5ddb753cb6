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
    # Room for the longest message at the large text size, in both languages.
    p.add(image(f"{name}Sheet", [60, 420, 960, 780], PAPER))
    p.add(label(f"{name}Line", [100, 455, 880, 585], "@" + (key or f"msg.{field}"), 52,
                align="left"))
    close = p.add(button(f"{name}Close", [340, 1060, 400, 110], None, None, "@ui.close"))
    close.comp("TextPanelManager")
    close.get("UIElement")["onClick"] = bind(close, "TextPanelOff")
    return p


def book_text(name, key, pages):
    """A full-screen book text: `pages` pages with the texts `<key>.<page>` (page 1 first),
    a tap anywhere turns the page, and the back button shows on the last page. Returns the
    text, its pages and its back button."""
    t = Node(name, active=False)
    t.add(image(f"{name}Sheet", FULL, [0.93, 0.88, 0.76, 1]))
    t.add(label(f"{name}Title", [80, 180, 920, 100], f"@{key}.title", 60))
    nodes = []
    for k in range(pages):
        page = t.add(Node(f"{name}Page{k + 1}", active=(k == 0)))
        page.add(label(f"{name}Page{k + 1}Line", [110, 320, 860, 900], f"@{key}.{k + 1}", 50,
                       align="left"))
        if pages > 1:
            page.add(label(f"{name}Page{k + 1}Number", [140, 1380, 800, 70],
                           f"@book.page{k + 1}of{pages}", 40))
        nodes.append(page)
    back = t.add(button(f"{name}Back", [340, 1480, 400, 110], None, None, "@ui.close",
                        active=pages == 1))
    back.comp("BackControl")
    back.get("UIElement")["onClick"] = bind(back, "Back")
    return t, nodes, back


def build(panels):
    """The group of the rooms' panels, in the order given. The rooms supply the panels'
    manager fields themselves."""
    group = Node("Messages")
    for p in panels:
        group.add(p)
    return Part("message panels", [group], hidden=list(panels))
