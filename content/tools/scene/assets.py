"""The scene's shared assets: materials, pictures and sound clips.

An Assets registry is made per build and handed to every module; a module that needs a
material or picture of its own adds it there. The palette below is the file's order.
"""


class Assets:
    def __init__(self):
        self.materials = []
        self.pictures = []
        self.clips = []

    def material(self, name, color, texture=None, unlit=False, emission=None, pattern=None,
                 scale=None, strength=None):
        """`pattern` (plaster, wood, stone, tiles, metal, water) is drawn by the shader, in
        cells of `scale` world units at `strength` contrast."""
        m = {"name": name, "color": list(color)}
        if texture:
            m["texture"] = texture
        if unlit:
            m["unlit"] = True
        if emission:
            m["emission"] = list(emission)
        if pattern:
            m["pattern"] = pattern
            if scale is not None:
                m["patternScale"] = scale
            if strength is not None:
                m["patternStrength"] = strength
        old = next((x for x in self.materials if x["name"] == name), None)
        if old is not None and old != m:
            raise ValueError(f"material {name} is defined twice, differently")
        if old is None:
            self.materials.append(m)
        return name

    def picture(self, name):
        if name not in self.pictures:
            self.pictures.append(name)
        return name


def palette():
    a = Assets()
    # Rooms.
    a.material("hallwall", [0.78, 0.72, 0.62, 1], pattern="plaster", scale=1.8, strength=0.25)
    a.material("hallfloor", [0.45, 0.33, 0.24, 1], pattern="wood", scale=0.45, strength=0.8)
    a.material("ceiling", [0.86, 0.85, 0.82, 1], pattern="plaster", scale=1.2, strength=0.25)
    a.material("springwall", [0.6, 0.72, 0.68, 1], pattern="stone", scale=0.7, strength=0.6)
    a.material("springfloor", [0.42, 0.47, 0.44, 1], pattern="stone", scale=1.0, strength=0.7)
    a.material("poolwall", [0.66, 0.7, 0.8, 1], pattern="tiles", scale=0.5, strength=0.5)
    a.material("poolfloor", [0.52, 0.54, 0.58, 1], pattern="tiles", scale=0.5, strength=0.6)
    a.material("daemonwall", [0.45, 0.4, 0.5, 1], pattern="stone", scale=0.8, strength=0.6)
    a.material("daemonfloor", [0.3, 0.27, 0.32, 1], pattern="tiles", scale=1.0, strength=0.6)
    a.material("chaoswall", [0.72, 0.68, 0.76, 1], pattern="plaster", scale=1.8, strength=0.3)
    a.material("chaosfloor", [0.5, 0.46, 0.52, 1], pattern="tiles", scale=0.8, strength=0.5)
    # The dark room. Its walls and ceiling share `wallblack` and `cellblack`, whose colours the
    # candles switch; the table, the box and the floor wear `black` until the room is lit.
    a.material("wallblack", [0, 0, 0, 1], pattern="stone", scale=0.7, strength=0.6)
    a.material("cellblack", [0, 0, 0, 1], pattern="plaster", scale=1.2, strength=0.3)
    a.material("black", [0.02, 0.02, 0.02, 1])
    a.material("floormat", [0.42, 0.36, 0.3, 1], pattern="wood", scale=0.45, strength=0.7)
    a.material("tablemat", [0.48, 0.32, 0.18, 1], pattern="wood", scale=0.3, strength=0.6)
    a.material("boxmat", [0.2, 0.55, 0.28, 1])
    a.material("candlelight", [0.95, 0.92, 0.82, 1])
    for i in range(1, 5):
        a.material(f"candle{i}dark", [0.4, 0.4, 0.4, 1])
    # Doors.
    a.material("door", [0.56, 0.37, 0.2, 1], pattern="wood", scale=0.25, strength=0.6)
    a.material("blackdoor", [0.6, 0.6, 0.6, 1])
    a.material("exitdoor", [0.24, 0.19, 0.17, 1], pattern="wood", scale=0.3, strength=0.6)
    a.material("iron", [0.3, 0.31, 0.34, 1], pattern="metal", scale=0.5, strength=0.6)
    a.material("brass", [0.82, 0.66, 0.3, 1], pattern="metal", scale=0.5, strength=0.4)
    # Furniture and things.
    a.material("wood", [0.5, 0.32, 0.18, 1], pattern="wood", scale=0.3, strength=0.6)
    a.material("darkwood", [0.3, 0.19, 0.11, 1], pattern="wood", scale=0.3, strength=0.6)
    a.material("stone", [0.6, 0.6, 0.58, 1], pattern="stone", scale=0.5, strength=0.5)
    a.material("darkstone", [0.32, 0.31, 0.33, 1], pattern="stone", scale=0.5, strength=0.5)
    a.material("bluebox", [0.16, 0.3, 0.78, 1])
    a.material("crystal", [0.62, 0.9, 1, 1], unlit=True)
    a.material("memo", [1, 1, 1, 1], texture="tex_memo")
    a.material("picturecanvas", [1, 1, 1, 1], texture="tex_picture")
    a.material("frame", [0.62, 0.46, 0.2, 1], pattern="wood", scale=0.2, strength=0.5)
    # Pictures with transparent parts need an alpha below 1 to be drawn blended.
    a.material("greenfire", [0.45, 1, 0.5, 0.95], texture="tex_greenflame", unlit=True)
    a.material("fire", [1, 0.62, 0.25, 0.95], texture="tex_flame", unlit=True)
    a.material("map", [1, 1, 1, 1], texture="tex_map")
    a.material("water", [0.3, 0.55, 0.92, 0.7], pattern="water", scale=0.8, strength=0.8)
    a.material("runningwater", [0.35, 0.6, 0.95, 0.75], pattern="water", scale=0.4, strength=1.0)
    a.material("ice", [0.82, 0.93, 1, 0.85])
    a.material("glass", [0.7, 0.85, 0.95, 0.3])
    a.material("keymat", [0.88, 0.72, 0.3, 1])
    for suit in ("clover", "spade", "heart", "diamond"):
        a.material(f"carving{suit}", [1, 1, 1, 0.99], texture=f"suit_{suit}")
    for k in range(1, 5):
        a.material(f"board{k}", [1, 1, 1, 1], texture=f"tex_board{k}")
    a.material("metalboard", [0.56, 0.59, 0.64, 1], pattern="metal", scale=0.5, strength=0.6)
    a.material("paint", [1, 1, 1, 1], texture="tex_paint")
    a.material("redbook", [0.7, 0.15, 0.12, 1])
    a.material("purplebook", [0.42, 0.2, 0.55, 1])
    a.material("goldbook", [0.78, 0.62, 0.2, 1])
    a.material("graybook", [0.45, 0.45, 0.48, 1])
    a.material("lightsphere", [1, 0.97, 0.8, 1], unlit=True)
    a.material("darksphere", [0.16, 0.05, 0.26, 1])
    a.material("chaossphere", [0.7, 0.4, 0.9, 1], unlit=True)
    a.material("chaospower", [0.55, 0.2, 0.85, 0.55], unlit=True)
    a.material("eye", [1, 0.15, 0.1, 1], unlit=True)
    a.material("fireline", [1, 0.45, 0.1, 1], unlit=True)
    a.material("flash", [1, 1, 1, 0.8], unlit=True)
    a.material("treasure", [0.85, 0.68, 0.22, 1])

    a.pictures += [
        # Controls.
        "turn_left", "turn_right", "back", "menu", "hint", "close",
        "magic_gravity", "magic_freeze", "magic_fire", "magic_hold", "item_hold", "item_slot",
        "title_emblem", "flame_button", "arrow_up", "arrow_down",
        "suit_clover", "suit_spade", "suit_heart", "suit_diamond",
        # Items: the empty picture and the nine item pictures, in the inventory's table order.
        "item_none", "item_wand", "item_warpcrystal", "item_lightsphere_on",
        "item_lightsphere_off", "item_hammer", "item_key", "item_signmemo", "item_darksphere",
        "item_chaossphere",
        # Textures of the rooms.
        "tex_memo", "tex_picture", "tex_flame", "tex_map", "tex_paint",
        "tex_board1", "tex_board2", "tex_board3", "tex_board4",
        # The picture's lantern flames, apart from its candle fires by shape.
        "tex_greenflame",
    ]

    a.clips += ["unlock", "click", "airmagic", "freezemagic", "firemagic", "itemget"]
    return a
