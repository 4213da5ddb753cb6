"""The ending: a background that fades in over everything (the input guard too, so the start
button can be pressed), five texts paged by taps, six words, the congratulation and the
start button. EndingManager sits on the panel."""

from scenelib import Node, bind
from scene.build import FULL, INK, button, image, label
from scene.record import Part


def build(ctx):
    ending = Node("Ending")
    background = ending.add(image("EndingBackground", FULL, [1, 1, 1, 0],
                                  picture=ctx.assets.picture("ending_background"),
                                  active=False))
    texts = []
    for k in range(5):
        # Each text stays as the next appears below it, so the story reads as one page.
        texts.append(ending.add(label(f"EndingText{k + 1}", [40, 260 + 200 * k, 1000, 190],
                                      f"@ending.text{k + 1}", 46, INK, active=False)))
    words = []
    for k in range(6):
        words.append(ending.add(label(f"EndingWord{k + 1}", [90, 420 + 130 * k, 900, 120],
                                      f"@ending.word{k + 1}", 72, INK, active=False)))
    congratulation = ending.add(label("Congratulation", [40, 1200, 1000, 220],
                                      "@ending.congratulation", 80, [0.55, 0.12, 0.08, 1],
                                      active=False))
    startbutton = ending.add(button("EndingStartButton", [290, 1480, 500, 140], None, None,
                                    "@ending.start", color=[0.45, 0.25, 0.1, 0.95],
                                    active=False))
    ending.comp("EndingManager", **{f"text{k + 1}": t for k, t in enumerate(texts)},
                startbutton=startbutton, endingbackground=background,
                **{f"word{k + 1}": w for k, w in enumerate(words)},
                conguratulation=congratulation)
    startbutton.get("UIElement")["onClick"] = bind(ending, "PushStartButton")
    shown_later = [background, *texts, *words, congratulation, startbutton]
    return Part("ending", [ending], fields={"GameManager": {"endingmanager": ending}},
                hidden=shown_later)
