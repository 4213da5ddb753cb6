"""The title panel and the opening pages, and the (still empty) tutorial panel.

OpeningManager sits on the title panel, so its per-frame step stops once the game is
entered. The first page is a full-screen sheet: once shown it covers the title buttons, and
a tap anywhere turns the page.
"""

from scenelib import Node, bind
from scene.build import FULL, GOLD, WHITE, button, image, label
from scene.record import Part


def build(ctx):
    titlepanel = image("TitlePanel", FULL, [0.08, 0.07, 0.12, 1])
    titlegroup = titlepanel.add(Node("Title"))
    titlegroup.add(image("TitleEmblem", [340, 300, 400, 400], picture="title_emblem",
                         pass_through=True))
    titlegroup.add(label("TitleName", [40, 740, 1000, 180], "@title.name", 120, GOLD))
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
    page1.add(label("OpeningPage1Line", [90, 250, 900, 300], "@opening.page1", 50, WHITE,
                    "left"))
    # Every page says how to go on: a tap anywhere turns it.
    page1.add(label("OpeningTapCue", [540, 1690, 450, 70], "@opening.tap", 40,
                    [0.75, 0.72, 0.82, 1], "right"))
    pages.append(page1)
    for k in range(2, 5):
        pages.append(titlepanel.add(label(f"OpeningPage{k}", [90, 250 + 330 * (k - 1), 900, 300],
                                          f"@opening.page{k}", 50, WHITE, "left",
                                          active=False)))
    goline = titlepanel.add(label("GoLine", [90, 1560, 900, 120], "@opening.go", 64, GOLD,
                                  active=False))

    # Open link: the tutorial's pages and TutorialManager arrive with the tutorial.
    tutorialpanel = Node("TutorialPanel", active=False)

    titlepanel.comp("OpeningManager",
                    title=titlegroup, text1=pages[0], text2=pages[1], text3=pages[2],
                    text4=pages[3], gotext=goline, openingpanel=titlepanel,
                    tutorialpanel=tutorialpanel, startbutton=startbutton,
                    continuebutton=continuebutton, tutorialbutton=tutorialbutton, go=goline,
                    gamemanager=ctx.managers)
    return Part("title", [titlepanel, tutorialpanel],
                fields={"GameManager": {"openingmanager": titlepanel}},
                hidden=[startbutton, continuebutton, tutorialbutton, goline, tutorialpanel,
                        *pages])
