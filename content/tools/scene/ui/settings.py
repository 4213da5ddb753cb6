"""The settings panel, from the title and from the menu: sound on or off and its volume,
erasing the saved game behind a confirmation, and the credits. SettingsManager sits on the
panel's parent node, which stays active while the panel is hidden. Settings live apart
from the saved game."""

from scenelib import bind
from scene.build import FULL, INK, PAPER, button, image, label
from scene.record import Part


def build(ctx, node):
    panel = node.add(image("SettingsPanel", FULL, [0, 0, 0, 0.55], active=False))
    panel.add(image("SettingsSheet", [60, 300, 960, 1320], PAPER))
    panel.add(label("SettingsTitle", [60, 330, 960, 110], "@settings.title", 64))
    panel.add(label("SoundLabel", [110, 480, 420, 120], "@settings.sound", 52, INK, align="left"))
    soundon = panel.add(button("SoundOnButton", [560, 480, 400, 120], bind(node, "ToggleSound"),
                               key="@settings.on", size=48))
    soundoff = panel.add(button("SoundOffButton", [560, 480, 400, 120], bind(node, "ToggleSound"),
                                key="@settings.off", size=48, active=False))
    panel.add(label("VolumeLabel", [110, 640, 420, 120], "@settings.volume", 52, INK,
                    align="left"))
    panel.add(button("VolumeDownButton", [560, 640, 120, 120], bind(node, "VolumeDown"),
                     key="-", size=64))
    volume = panel.add(label("VolumeText", [690, 640, 140, 120], "8", 56, INK))
    panel.add(button("VolumeUpButton", [840, 640, 120, 120], bind(node, "VolumeUp"),
                     key="+", size=64))
    panel.add(button("EraseButton", [160, 820, 760, 130], bind(node, "ErasePanelOn"),
                     key="@settings.erase", size=48))
    panel.add(button("CreditsButton", [160, 990, 760, 130], bind(node, "CreditsPanelOn"),
                     key="@settings.credits", size=48))
    panel.add(button("SettingsClose", [260, 1440, 560, 130], bind(node, "SettingsPanelOff"),
                     key="@menu.close", size=52))

    erase = panel.add(image("ErasePanel", FULL, [0, 0, 0, 0.4], active=False))
    erase.add(image("EraseSheet", [120, 640, 840, 560], PAPER))
    erase.add(label("EraseText", [150, 680, 780, 280], "@settings.eraseconfirm", 44, INK))
    erase.add(button("EraseConfirm", [170, 1010, 350, 140], bind(node, "ConfirmErase"),
                     key="@settings.erasedo", size=48))
    erase.add(button("EraseCancel", [560, 1010, 350, 140], bind(node, "ErasePanelOff"),
                     key="@savecode.cancel", size=48))

    credits = panel.add(image("CreditsPanel", FULL, [0, 0, 0, 0.4], active=False))
    credits.add(image("CreditsSheet", [40, 200, 1000, 1520], PAPER))
    credits.add(label("CreditsTitle", [40, 230, 1000, 100], "@settings.credits", 60))
    credits.add(label("CreditsText", [80, 350, 920, 1180], "@settings.creditstext", 34, INK))
    credits.add(button("CreditsClose", [260, 1560, 560, 130], bind(node, "CreditsPanelOff"),
                       key="@menu.close", size=52))

    node.comp("SettingsManager", settingspanel=panel, soundonbutton=soundon,
              soundoffbutton=soundoff, volumetext=volume, erasepanel=erase,
              creditspanel=credits)
    return Part("settings", [node], hidden=[panel, soundoff, erase, credits])
