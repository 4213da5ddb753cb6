"""The messages of the water chain and the metal boards: what a touch without the right
magic says, each pointing at what to try."""

from scenelib import Node
from scene.record import Part
from scene.ui.messages import panel

TEXTS = {"BlockManager": ["blocktext", "blockgravitytext"],
         "FallManager": ["fallwatertext", "fallicetext"],
         "MetalBoardManager": ["metalboardtext", "metalboardgravitytext"]}


def build(ctx):
    group = Node("WaterMessages")
    fields, panels = {}, []
    for manager, names in TEXTS.items():
        for f in names:
            p = group.add(panel(f, f"water.{f}"))
            panels.append(p)
            fields.setdefault(manager, {})[f] = p
        fields[manager]["gamemanager"] = ctx.managers
    fields["GameManager"] = {"blockmanager": ctx.managers, "fallmanager": ctx.managers,
                             "metalboardmanager": ctx.managers}
    return Part("water messages", [group], fields=fields, hidden=panels)
