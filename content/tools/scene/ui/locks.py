"""The lock panels: each covers the lower part of the screen, with its own close control
where the back button would be (the back button does not close a lock panel)."""

from scenelib import Node, bind
from scene.build import INK, PAPER, WHITE, button, image, label, panel_close, ui
from scene.record import Part
from scene.ui.hud import BACK_RECT

LOCK_PANEL = [0, 1240, 1080, 340]


def build(ctx):
    locks = Node("LockPanels")
    blueboxpanel = locks.add(image("BlueBoxPanel", LOCK_PANEL, [0.08, 0.1, 0.2, 0.97],
                                   active=False))
    blueboxpanel.add(label("BlueBoxPanelTitle", [100, 1250, 880, 70], "@lock.bluebox", 44,
                           WHITE))
    blueboxpanel.comp("BlueBoxManager", gamemanager=ctx.managers)
    # Green flames left to right, as the picture's green fires stand: the fires' blinking
    # reads straight as the buttons to press.
    for k, x in enumerate([330, 520, 710]):
        blueboxpanel.add(button(f"BlueBoxButton{k + 1}", [x, 1340, 160, 160],
                                bind(blueboxpanel, "PushButton", k + 1), "flame_button",
                                color=[0.55, 1, 0.6, 1]))
    panel_close(blueboxpanel, "BlueBoxPanelClose", BACK_RECT)

    greenboxpanel = locks.add(image("GreenBoxPanel", LOCK_PANEL, [0.08, 0.18, 0.1, 0.97],
                                    active=False))
    letters = []
    for k, x in enumerate([330, 520, 710]):
        greenboxpanel.add(button(f"GreenBoxUp{k + 1}", [x + 25, 1255, 110, 95],
                                 bind(greenboxpanel, "PushUp", k), "arrow_up"))
        # The dials show code letters, not words of a language: the lock compares them as
        # shown.
        letters.append(greenboxpanel.add(ui(f"GreenBoxLetter{k + 1}", [x, 1355, 160, 110],
                                            image=True, color=PAPER, text="A", textColor=INK,
                                            fontSize=84)))
        greenboxpanel.add(button(f"GreenBoxDown{k + 1}", [x + 25, 1470, 110, 95],
                                 bind(greenboxpanel, "PushDown", k), "arrow_down"))
    greenboxpanel.comp("GreenBoxManager", words=letters, gamemanager=ctx.managers)
    panel_close(greenboxpanel, "GreenBoxPanelClose", BACK_RECT)

    doorkeypanel1 = locks.add(image("DoorKeyPanel1", LOCK_PANEL, [0.18, 0.12, 0.06, 0.88],
                                    active=False))
    suits = ["clover", "spade", "heart", "diamond"]
    doorkeys = {}
    for k, x in enumerate([250, 450, 650, 850]):
        r = [x, 1300, 170, 230]
        dial = doorkeypanel1.add(button(f"DoorKeyDial{k + 1}", r,
                                        bind(ctx.managers, "TouchDoorKey", k), None, color=PAPER))
        # Dial position p shows suit p; position 0 at scene start.
        doorkeys[f"doorkeys{k + 1}"] = [
            dial.add(image(f"Dial{k + 1}{suit.capitalize()}", [x + 20, 1330, 130, 130],
                           picture=f"suit_{suit}", pass_through=True, active=(p == 0)))
            for p, suit in enumerate(suits)]
    panel_close(doorkeypanel1, "DoorKeyPanelClose", BACK_RECT)

    panels = {"blueboxpanel": blueboxpanel, "greenboxpanel": greenboxpanel,
              "doorkeypanel1": doorkeypanel1}
    managers = {"blueboxmanager": blueboxpanel, "greenboxmanager": greenboxpanel}
    return Part("lock panels", [locks],
                fields={"GameManager": {**panels, **managers}, "DoorManager": doorkeys},
                hidden=list(panels.values()))
