"""Puts the rooms and parts together: their objects under the scene's roots and the manager
fields they supply merged into the manager components on the Managers node."""

from scenelib import Node
from scene.record import Scene

# The order of GameManager's fields (and so of the views and message panels, which are
# placed in the order of the fields they fill) as the scene file has always listed them.
# A field not named here follows these, in room order and then part order.
FILE_ORDER = {"GameManager": [
    "guard", "table", "hammertable", "blueboxcap", "greenboxcap", "treasureboxcap",
    "warpclystal", "hammer", "tank", "daemon", "signhint", "darksphere", "treasuretable",
    "blocktrigger", "maincamera", "door1camera", "door2camera", "door2backcamera", "door3camera",
    "block1camera", "block2camera", "handlecamera", "picturecamera", "tablecamera",
    "blueboxcamera", "mapcamera", "itembookcamera", "fallcamera", "candle1camera",
    "candle2camera", "candle3camera", "candle4camera", "hammertablecamera", "greenboxcamera",
    "tankcameara", "tankholecamera", "metalboardcamera1", "metalboardcamera2", "doorkeycamera",
    "daemoncamera", "treasurecamera", "statuecamera", "menupanel", "blueboxpanel",
    "greenboxpanel", "doorkeypanel1", "emitholetext", "emithole1watertext",
    "emithole2watertext", "memobeforetext", "memoaftertext", "notreachdoortext",
    "exitdoortext", "notlooktext", "painttext", "notreachkeytext", "daemontext",
    "notdooropentext", "treasureboxtext", "chaostext", "statuetext", "tombstonetext",
    "chaosroomtext", "notreachgravitytext", "magicmanager", "openingmanager", "leftbutton",
    "rightbutton", "backbutton", "itemlist", "menubutton", "magiclist", "hintbutton", "aud",
    "unlock", "click", "airmagic", "freezemagic", "firemagic", "itemget",
]}


class WiringError(Exception):
    pass


def _file_order(manager, names):
    rank = {f: i for i, f in enumerate(FILE_ORDER.get(manager, []))}
    return sorted(names, key=lambda f: (0, rank[f]) if f in rank else (1, 0))


def in_file_order(rooms, kind):
    """Every room's views or messages (`kind`), as nodes in the order of their fields."""
    nodes = {}
    for r in rooms:
        nodes.update(getattr(r, kind))
    return [nodes[f] for f in _file_order("GameManager", list(nodes))]


def supplied(rooms, parts):
    """(supplier name, manager, field, value) of every manager field, in room order and
    then part order. A room's views and message panels fill GameManager fields too."""
    for r in rooms:
        fields = {m: dict(f) for m, f in r.fields.items()}
        game = fields.setdefault("GameManager", {})
        for extra in (r.views, r.messages):
            for f, node in extra.items():
                if f in game:
                    raise WiringError(f"{r.name} supplies GameManager.{f} twice")
                game[f] = node
        for m, f in fields.items():
            for name, value in f.items():
                yield r.name, m, name, value
    for p in parts:
        for m, f in p.fields.items():
            for name, value in f.items():
                yield p.name, m, name, value


def merge(rooms, parts):
    """{manager: {field: value}}, refusing a field that two suppliers both fill."""
    merged, by = {}, {}
    for who, manager, field, value in supplied(rooms, parts):
        key = (manager, field)
        if key in by:
            raise WiringError(f"{manager}.{field} is supplied by both {by[key]} and {who}")
        by[key] = who
        merged.setdefault(manager, {})[field] = value
    return {m: {f: fields[f] for f in _file_order(m, list(fields))}
            for m, fields in merged.items()}


def wire(ctx, rooms, main_view, ui, others):
    """The scene: Managers, Rooms, Views (the main view first), UI (the parts in `ui` in
    their order); `others` supply manager fields but no objects."""
    rooms_node = Node("Rooms")
    for r in rooms:
        for n in r.roots:
            rooms_node.add(n)
    views = Node("Views")
    for n in main_view.roots + in_file_order(rooms, "views"):
        views.add(n)
    uiroot = Node("UI")
    uiroot.comp("Camera", orthographic=True, ui=True, orthographicSize=9.6,
                background=[0, 0, 0, 0])
    uiroot.comp("CameraStableAspect", refCamera=uiroot)
    for p in ui:
        for n in p.roots:
            uiroot.add(n)
    parts = [main_view, *ui, *others]
    for manager, fields in merge(rooms, parts).items():
        ctx.managers.comp(manager, **fields)
    return Scene([ctx.managers, rooms_node, views, uiroot], rooms, parts, ctx.assets,
                 main_view.roots[0])
