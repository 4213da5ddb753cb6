"""The title panel and the opening pages, and the tutorial panel.

OpeningManager sits on the title panel, so its per-frame step stops once the game is
entered. The first page is a full-screen sheet: once shown it covers the title buttons, and
a tap anywhere turns the page.

The tutorial's four pages lie over the live main view, between the turn buttons and clear
of the item bar, the magic list and the menu button that they explain. TutorialManager sits
on the tutorial panel, so it runs only while the tutorial is open.
"""

from scenelib import Node, bind
from scene.build import FULL, GOLD, WHITE, button, image, label
from scene.record import Part


def build(ctx, ads, hud, settings):
    """`ads` is the AdvertManager's object, `hud` the controls' part (the tutorial dims
    some of its controls), `settings` the settings panel's node."""
    control = {n.name: n for r in hud.roots for n in r.walk()}
    titlepanel = image("TitlePanel", FULL, [0.08, 0.07, 0.12, 1])
    titlegroup = titlepanel.add(Node("Title"))
    titlegroup.add(image("TitleEmblem", [340, 300, 400, 400], picture="title_emblem",
                         pass_through=True))
    titlegroup.add(label("TitleName", [40, 740, 1000, 180], "@title.name", 120, GOLD))
    titlegroup.add(button("TitleSettingsButton", [800, 170, 250, 100],
                          bind(settings, "SettingsPanelOn"), key="@settings.title", size=40))
    titlegroup.add(label("TitleSub", [40, 930, 1000, 90], "@title.sub", 46,
                         [0.85, 0.82, 0.9, 1]))
    # A column: without a saved game Continue is hidden and Tutorial moves up into its place.
    column = titlepanel.add(Node("TitleButtons").comp("UIStack", top=1150, gap=40))
    startbutton, continuebutton, tutorialbutton = [
        column.add(button(f"{name}Button", [240, y, 600, 150],
                          bind(titlepanel, f"Push{name}Button"),
                          key=f"@title.{name.lower()}", active=False))
        for name, y in [("Start", 1150), ("Continue", 1340), ("Tutorial", 1530)]]
    pages = []
    page1 = titlepanel.add(image("OpeningPage1", FULL, [0.05, 0.05, 0.08, 1], active=False))
    page1.add(label("OpeningPage1Line", [90, 250, 900, 320], "@opening.page1", 50, WHITE,
                    "left"))
    # Every page says how to go on: a tap anywhere turns it.
    page1.add(label("OpeningTapCue", [540, 1690, 450, 70], "@opening.tap", 40,
                    [0.75, 0.72, 0.82, 1], "right"))
    pages.append(page1)
    for k in range(2, 5):
        pages.append(titlepanel.add(label(f"OpeningPage{k}", [90, 250 + 330 * (k - 1), 900, 320],
                                          f"@opening.page{k}", 50, WHITE, "left",
                                          active=False)))
    goline = titlepanel.add(label("GoLine", [90, 1560, 900, 120], "@opening.go", 64, GOLD,
                                  active=False))

    tutorialpanel = Node("TutorialPanel", active=False)
    abouts = []
    for k in range(4):
        page = tutorialpanel.add(image(f"TutorialPage{k + 1}", [160, 330, 760, 580],
                                       [0.97, 0.93, 0.84, 0.94], active=(k == 0)))
        page.add(label(f"TutorialPage{k + 1}Head", [160, 350, 760, 100],
                       f"@tutorial.head{k + 1}", 60, [0.45, 0.25, 0.08, 1]))
        page.add(label(f"TutorialPage{k + 1}Line", [190, 460, 700, 430],
                       f"@tutorial.page{k + 1}", 44, align="left"))
        abouts.append(page)
    backbutton = tutorialpanel.add(button("TutorialBackButton", [180, 950, 340, 130],
                                          bind(tutorialpanel, "PushBackButton"),
                                          key="@tutorial.back"))
    nextbutton = tutorialpanel.add(button("TutorialNextButton", [560, 950, 340, 130],
                                          bind(tutorialpanel, "PushNextButton"),
                                          key="@tutorial.next"))
    tutorialpanel.comp("TutorialManager", abouts=abouts, item1back=control["ItemFrame1"],
                       gravityback=control["GravityButton"],
                       freezeback=control["FreezeButton"], fireback=control["FireButton"], nextbuttontext=nextbutton,
                       gamemanager=ctx.managers, nextlabel="@tutorial.next",
                       endlabel="@tutorial.finish")

    titlepanel.comp("OpeningManager",
                    title=titlegroup, text1=pages[0], text2=pages[1], text3=pages[2],
                    text4=pages[3], gotext=goline, openingpanel=titlepanel,
                    tutorialpanel=tutorialpanel, startbutton=startbutton,
                    continuebutton=continuebutton, tutorialbutton=tutorialbutton, go=goline,
                    tutorialmanager=tutorialpanel, ads=ads, gamemanager=ctx.managers)
    return Part("title", [titlepanel, tutorialpanel],
                fields={"GameManager": {"openingmanager": titlepanel}},
                hidden=[startbutton, continuebutton, tutorialbutton, goline, tutorialpanel,
                        *pages])
