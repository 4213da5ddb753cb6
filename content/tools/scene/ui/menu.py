"""The menu panel the menu button opens: back to the title, or close."""

from scenelib import Node, bind
from scene.build import FULL, PAPER, button, image, label
from scene.record import Part


def build(ctx):
    managers = ctx.managers
    menupanel = Node("MenuPanel", active=False)
    menupanel.add(image("MenuDim", FULL, [0, 0, 0, 0.5]))
    menupanel.add(image("MenuSheet", [160, 600, 760, 720], PAPER))
    menupanel.add(label("MenuTitle", [160, 640, 760, 120], "@menu.title", 72))
    menupanel.add(button("GoToTitleButton", [260, 820, 560, 150],
                         bind(managers, "GoToStartScene"), key="@menu.totitle"))
    menupanel.add(button("MenuCloseButton", [260, 1040, 560, 150],
                         bind(managers, "MenuPanelOff"), key="@menu.close"))
    return Part("menu", [menupanel], fields={"GameManager": {"menupanel": menupanel}},
                hidden=[menupanel])
