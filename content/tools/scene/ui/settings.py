"""The settings panel, from the title and from the menu: sound on or off and its volume,
the language, large text, reduced motion, erasing the saved game behind a confirmation, and
the credits. SettingsManager sits on the
panel's parent node, which stays active while the panel is hidden. Settings live apart
from the saved game."""

from scenelib import bind
from scene.build import FULL, INK, PAPER, button, image, label
from scene import textfit
from scene.record import Part


def build(ctx, node):
    panel = node.add(image("SettingsPanel", FULL, [0, 0, 0, 0.55], active=False))
    panel.add(image("SettingsSheet", [60, 300, 960, 1320], PAPER))
    panel.add(label("SettingsTitle", [60, 330, 960, 110], "@settings.title", 64))
    # One row a setting: its name on the left, on the right the choice it holds; a tap
    # on that switches to the other.
    def row(top, name, key):
        panel.add(label(name + "Label", [100, top, 450, 110], key, 46, INK, align="left"))

    def pair(top, name, first, second, step, second_on=False):
        a = panel.add(button(name + first[0] + "Button", [570, top, 390, 110], bind(node, step),
                             key=first[1], size=46, active=not second_on))
        b = panel.add(button(name + second[0] + "Button", [570, top, 390, 110], bind(node, step),
                             key=second[1], size=46, active=second_on))
        return a, b

    row(440, "Sound", "@settings.sound")
    soundon, soundoff = pair(440, "Sound", ("On", "@settings.on"), ("Off", "@settings.off"),
                             "ToggleSound")
    row(570, "Volume", "@settings.volume")
    panel.add(button("VolumeDownButton", [560, 570, 120, 110], bind(node, "VolumeDown"),
                     key="-", size=64))
    volume = panel.add(label("VolumeText", [690, 570, 140, 110], "8", 56, INK))
    panel.add(button("VolumeUpButton", [840, 570, 120, 110], bind(node, "VolumeUp"),
                     key="+", size=64))
    row(700, "Language", "@settings.language")
    langja, langen = pair(700, "Language", ("Ja", "@settings.langja"),
                          ("En", "@settings.langen"), "ToggleLanguage")
    row(830, "TextSize", "@settings.textsize")
    textnormal, textlarge = pair(830, "Text", ("Normal", "@settings.textnormal"),
                                 ("Large", "@settings.textlarge"), "ToggleTextSize")
    row(960, "Motion", "@settings.motion")
    motionoff, motionon = pair(960, "Motion", ("Off", "@settings.off"), ("On", "@settings.on"),
                               "ToggleMotion")
    panel.add(button("EraseButton", [160, 1110, 760, 120], bind(node, "ErasePanelOn"),
                     key="@settings.erase", size=48))
    panel.add(button("CreditsButton", [160, 1260, 760, 120], bind(node, "CreditsPanelOn"),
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
              creditspanel=credits, languagejabutton=langja, languageenbutton=langen,
              textnormalbutton=textnormal, textlargebutton=textlarge,
              motionoffbutton=motionoff, motiononbutton=motionon,
              largetext=textfit.LARGE_TEXT)
    return Part("settings", [node],
                hidden=[panel, soundoff, langen, textlarge, motionon, erase, credits])
