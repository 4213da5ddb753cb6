"""The menu panel the menu button opens: back to the title, the save code (shown, or typed on
a keypad and restored after a confirmation), the settings, what can be touched (outlined for
two seconds), or close. SaveCodeManager sits on the node that
holds the code's panels, which stays active while they are hidden."""

from scenelib import Node, bind
from scene.build import FULL, INK, PAPER, button, image, label
from scene.record import Part

# The code's characters, in the order of SaveCodeManager's keypad steps.
CODE_SYMBOLS = "023456789ABCDEFGHJKMNPQRSTUVWXYZ"
REFUSED = [0.6, 0.1, 0.05, 1]


def build(ctx, settings):
    managers = ctx.managers
    savecode = Node("SaveCode")

    menupanel = Node("MenuPanel", active=False)
    menupanel.add(image("MenuDim", FULL, [0, 0, 0, 0.5]))
    menupanel.add(image("MenuSheet", [160, 400, 760, 1100], PAPER))
    menupanel.add(label("MenuTitle", [160, 420, 760, 120], "@menu.title", 72))
    menupanel.add(button("GoToTitleButton", [260, 560, 560, 130],
                         bind(managers, "GoToStartScene"), key="@menu.totitle"))
    menupanel.add(button("SaveCodeButton", [260, 710, 560, 130],
                         bind(savecode, "SaveCodePanelOn"), key="@savecode.show"))
    menupanel.add(button("EnterCodeButton", [260, 860, 560, 130],
                         bind(savecode, "EnterCodePanelOn"), key="@savecode.enter"))
    menupanel.add(button("MenuSettingsButton", [260, 1010, 560, 130],
                         bind(settings, "SettingsPanelOn"), key="@settings.title"))
    # Closes the menu and outlines, for two seconds, everything a touch would reach.
    touchable = Node("Touchable")
    menupanel.add(button("ShowTouchableButton", [160, 1160, 760, 130],
                         bind(touchable, "ShowTouchable"), key="@menu.touchable", size=46))
    menupanel.add(button("MenuCloseButton", [260, 1330, 560, 130],
                         bind(managers, "MenuPanelOff"), key="@menu.close"))
    touchable.comp("TouchableManager", menupanel=menupanel, showtime=2)

    # The code to write down.
    show = savecode.add(Node("SaveCodePanel", active=False))
    show.add(image("SaveCodeDim", FULL, [0, 0, 0, 0.5]))
    show.add(image("SaveCodeSheet", [60, 360, 960, 1200], PAPER))
    show.add(label("SaveCodeTitle", [60, 400, 960, 110], "@savecode.show", 64))
    # Room for eight lines: a game near its end saves every key (about 120 symbols).
    code_text = show.add(label("SaveCodeText", [90, 520, 900, 560], "", 48))
    show.add(label("SaveCodeNote", [110, 1090, 860, 250], "@savecode.note", 40))
    show.add(button("SaveCodeClose", [260, 1360, 560, 140],
                    bind(savecode, "SaveCodePanelOff"), key="@menu.close"))

    # A code typed on the keypad.
    enter = savecode.add(Node("EnterCodePanel", active=False))
    enter.add(image("EnterCodeDim", FULL, [0, 0, 0, 0.5]))
    enter.add(image("EnterCodeSheet", [40, 200, 1000, 1260], PAPER))
    enter.add(label("EnterCodeTitle", [40, 220, 1000, 100], "@savecode.enter", 60))
    typed = enter.add(label("EnterCodeText", [70, 330, 940, 300], "", 56))
    refused = {}
    for kind in ("short", "damaged", "version"):
        refused[kind] = enter.add(label(f"CodeRefused{kind.capitalize()}", [70, 640, 940, 125],
                                        f"@savecode.refused.{kind}", 38, REFUSED,
                                        active=False))
    for k, symbol in enumerate(CODE_SYMBOLS):
        col, row = k % 8, k // 8
        enter.add(button(f"CodeKey{symbol}", [65 + 120 * col, 780 + 120 * row, 110, 110],
                         bind(savecode, "TypeSymbol", k), key=symbol, size=56))
    enter.add(button("CodeDelete", [65, 1280, 300, 130], bind(savecode, "DeleteSymbol"),
                     key="@savecode.delete", size=48))
    enter.add(button("CodeSubmit", [375, 1280, 320, 130], bind(savecode, "SubmitCode"),
                     key="@savecode.restore", size=48))
    enter.add(button("EnterCodeClose", [705, 1280, 310, 130],
                     bind(savecode, "EnterCodePanelOff"), key="@menu.close", size=48))

    # Restoring replaces the saved game: asked once more.
    confirm = enter.add(Node("CodeConfirmPanel", active=False))
    confirm.add(image("CodeConfirmDim", FULL, [0, 0, 0, 0.4]))
    confirm.add(image("CodeConfirmSheet", [120, 640, 840, 560], PAPER))
    confirm.add(label("CodeConfirmText", [150, 680, 780, 280], "@savecode.confirm", 44, INK))
    confirm.add(button("CodeConfirm", [170, 1010, 350, 140], bind(savecode, "ConfirmCode"),
                       key="@savecode.restore", size=48))
    confirm.add(button("CodeConfirmCancel", [560, 1010, 350, 140],
                       bind(savecode, "ConfirmPanelOff"), key="@savecode.cancel", size=48))

    savecode.comp("SaveCodeManager", menupanel=menupanel, savecodepanel=show, savecodetext=code_text,
                  entercodepanel=enter, entercodetext=typed, confirmpanel=confirm,
                  refusedshort=refused["short"], refuseddamaged=refused["damaged"],
                  refusedversion=refused["version"])
    return Part("menu", [menupanel, savecode, touchable], fields={"GameManager": {"menupanel": menupanel}},
                hidden=[menupanel, show, enter, confirm, *refused.values()])
