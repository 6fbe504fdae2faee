#!/usr/bin/env python3
"""Writes the game's scene and wiring files under assets/ from the short descriptions below.
The files it writes are committed; run it again after changing a description:

    python3 scripts/make-scenes.py

Levels are not made here: each is its own file under assets/levels/ (docs/levels.md).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Physics layers the gesture nodes use (user layers from 6 on) and the sorting layers.
LAYERS = {"Draggable": 6, "Tap": 7, "Hold": 8, "Cart": 9, "Wall": 10}
SORTING = ["Default", "Interactable"]


class File:
    """One prefab or scene: objects in tree order, each with components; ids shared by both."""

    def __init__(self):
        self.objects = []
        self.next_id = 1

    def _id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def obj(self, name, parent=None, active=True, layer=None, position=None, tag=None, scale=None):
        o = {"id": self._id(), "name": name}
        if tag is not None:
            o["tag"] = tag
        if parent is not None:
            o["parent"] = parent["id"]
        if not active:
            o["active"] = False
        if layer is not None:
            o["layer"] = layer
        if position is not None or scale is not None:
            o["transform"] = {}
            if position is not None:
                o["transform"]["position"] = position
            if scale is not None:
                o["transform"]["scale"] = scale
        o["components"] = []
        self.objects.append(o)
        return o

    def comp(self, obj, type_, enabled=None, **fields):
        c = {"id": self._id(), "type": type_}
        if enabled is not None:
            c["enabled"] = enabled
        if fields:
            c["fields"] = fields
        obj["components"].append(c)
        return c

    def write(self, path):
        for o in self.objects:
            if not o["components"]:
                del o["components"]
        write_json(path, {"objects": self.objects})


def write_json(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def ref(component_or_object):
    return component_or_object["id"]


# ---- the skin: colours from the art's palette (docs/art.md), pictures under sprites/ui ----

def colour(hex_, alpha=1.0):
    v = int(hex_.lstrip("#"), 16)
    return [round(((v >> 16) & 255) / 255, 4), round(((v >> 8) & 255) / 255, 4), round((v & 255) / 255, 4),
            alpha]


INK = colour("#3B3F5C")          # words on the light panels
WHITE = [1, 1, 1, 1]             # words on the dark panel, the bars and the coloured buttons
NIGHT_DEEP = "#2E3452"           # the dim behind popups, the lose page
LEAF_DEEP = "#379A6A"            # behind the win page
SKY = "#BFE3FF"                  # the world behind the levels (the page background's top)
TITLE, BODY, LABEL = 64, 48, 48  # font sizes on the 1080 x 1920 reference canvas
# The result pages and the level's popups show the medium-rectangle advert under the middle of the
# screen (on a 9:16 phone it spans from 60 above the canvas's middle to 690 below it): their
# panels stand with their bottom edge on this line, above it, and keep what they hold in sight.
ABOVE_ADVERT = 90


def over_advert(height):
    """The `y` of a panel `height` tall standing on the line above the medium rectangle."""
    return ABOVE_ADVERT + height / 2


def rect(f, o, anchor_min, anchor_max, position, size, pivot=None):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
              "anchoredPosition": list(position), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    f.comp(o, "RectTransform", **fields)


def ui(f, parent, name, size=None, pos=(0, 0), anchor=(0.5, 0.5), inset=None, active=True, scale=None):
    """An interface object: `size` at `pos` from `anchor` of the parent, or the parent's whole
    rectangle less `inset` (left, bottom, right, top)."""
    o = f.obj(name, parent=parent, active=active, scale=scale)
    if inset is not None:
        left, bottom, right, top = inset
        rect(f, o, (0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))
    else:
        rect(f, o, anchor, anchor, pos, size)
    return o


FULL = (0, 0, 0, 0)


def picture(f, o, name=None, color=None, kind=None, raycast=False, aspect=False, **extra):
    """An image of sprites/ui/<name>.png, or a plain colour without a name. Only controls and the
    backdrops of popups that can be left take taps: everything else lets them through to the level."""
    fields = {}
    if name:
        fields["sprite"] = f"sprites/ui/{name}.png"
    if color:
        fields["color"] = color
    if kind:
        fields["type"] = kind
    if aspect:
        fields["preserveAspect"] = True
    fields["raycastTarget"] = raycast
    fields.update(extra)
    return f.comp(o, "Image", **fields)


def words(f, o, value, size, color=INK, align="MiddleCenter"):
    return f.comp(o, "Text", text=value, fontSize=size, alignment=align, color=color, raycastTarget=False)


def localized(f, o, key, size, color=INK):
    t = words(f, o, "", size, color)
    f.comp(o, "LocalizeTextMeshPro", text=ref(t), id=key)
    return t


def bar(f, parent, name, size, pos=(0, 0), anchor=(0.5, 0.5)):
    """The progress bar: the track, and its fill over the same rectangle, growing from the left."""
    frame = ui(f, parent, name, size, pos, anchor)
    picture(f, frame, "bar_frame", kind="Sliced")
    fill = ui(f, frame, "Fill", inset=FULL)
    return frame, picture(f, fill, "bar_fill", kind="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)


def button(f, parent, name, slab, label_key, size, pos, anchor=(0.5, 0.5)):
    o = ui(f, parent, name, size, pos, anchor)
    picture(f, o, slab, kind="Sliced", raycast=True)
    control = f.comp(o, "Button")
    # The label sits on the face, above the lip.
    localized(f, ui(f, o, "Label", inset=(24, 16, 24, 8)), label_key, LABEL, WHITE)
    return o, control


def backdrop(f, parent, hex_, alpha, raycast=False):
    picture(f, ui(f, parent, "Backdrop", inset=FULL), color=colour(hex_, alpha), raycast=raycast)


# ---- pages ----

def page(f, manager, type_, fade=False, **fields):
    """A page object under the page manager, inactive until shown, with its canvas."""
    o = f.obj(type_, parent=manager, active=False)
    canvas = f.comp(o, "Canvas", enabled=False)
    canvas_scaler(f, o)
    extra = {}
    if fade:
        group = f.comp(o, "CanvasGroup", alpha=0)
        extra = {"canvasGroup": ref(group), "fadeInDuration": 0.25, "fadeInEase": "OutQuad",
                 "fadeOutDuration": 0.2, "fadeOutEase": "InQuad"}
    extra.update(fields)
    p = f.comp(o, type_, canvas=ref(canvas), **extra)
    return o, p


def canvas_scaler(f, o):
    """Pages are laid out on a 1080 x 1920 screen and scaled to the real one."""
    f.comp(o, "CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)


def popup(f, manager, type_, title_key, icon, height, modal=False, y=0, **fields):
    """A light panel over a dim of the whole screen, its icon on the panel's top edge and its title
    under it, `y` above the middle (None: standing above the medium rectangle). A modal one (whose
    buttons lead out) keeps taps from the level below."""
    if y is None:
        y = over_advert(height)
    o, p = page(f, manager, type_, fade=True, **fields)
    backdrop(f, o, NIGHT_DEEP, 0.6, raycast=modal)
    panel = ui(f, o, "Panel", (900, height), (0, y))
    picture(f, panel, "panel", kind="Sliced", raycast=modal)
    picture(f, ui(f, panel, "Icon", (180, 180), (0, 0), anchor=(0.5, 1)), icon, aspect=True)
    localized(f, ui(f, panel, "Title", (820, 90), (0, -150), anchor=(0.5, 1)), title_key, TITLE)
    return o, p, panel


def body_text(f, panel, name, top, height, size=BODY):
    """A text of the panel's middle, `top` units under the panel's top edge."""
    o = ui(f, panel, name, (800, height), (0, -top - height / 2), anchor=(0.5, 1))
    return words(f, o, "", size)


def home_page(f, manager):
    home, _ = page(f, manager, "UIPageHome", clickButtonSfxName="ClickButton", backgroundMusic="HomeMusic",
                   icons="ui/LevelIcons.json", fadeOutDuration=0.3, fadeOutEase="OutQuad", fadeInDuration=0.25,
                   fadeInEase="InQuad")
    picture(f, ui(f, home, "Background", inset=FULL), "background")
    # The header: the game's icon and name, the star and hint totals under them.
    picture(f, ui(f, home, "Icon", (170, 170), (-330, -120), anchor=(0.5, 1)), "icon", aspect=True)
    words(f, ui(f, home, "Title", (620, 120), (90, -120), anchor=(0.5, 1)), "Knotwise", 88)
    totals = []
    for name, icon, x in (("Stars", "star_full", -180), ("Hints", "bulb", 180)):
        pill = ui(f, home, name, (330, 120), (x, -290), anchor=(0.5, 1))
        picture(f, pill, "panel", kind="Sliced")
        picture(f, ui(f, pill, name[:-1] + "Icon", (92, 92), (70, 4), anchor=(0, 0.5)), icon, aspect=True)
        totals.append(words(f, ui(f, pill, "Total" + name, (190, 100), (-110, 4), anchor=(1, 0.5)), "0", 60))

    # The level grid: a masked vertical scroll view whose content grows with its rows.
    # It starts under the row of page buttons and the chests' progress.
    grid = ui(f, home, "Grid", inset=(30, 30, 150, 650))
    picture(f, grid, color=[1, 1, 1, 1], raycast=True)
    f.comp(grid, "Mask", showMaskGraphic=False)
    content = f.obj("Content", parent=grid)
    rect(f, content, (0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))
    f.comp(content, "VerticalLayoutGroup", spacing=30, childAlignment="UpperCenter",
           padding={"left": 0, "right": 0, "top": 20, "bottom": 40})
    f.comp(content, "ContentSizeFitter", verticalFit="PreferredSize")
    scroll = f.comp(grid, "ScrollRect", content=ref(content), horizontal=False, scrollSensitivity=160)
    f.comp(grid, "OnBeginDragScrollViewTweenKiller", scrollRect=ref(scroll))
    row = grid_row(f, home)

    # To the top and the bottom of the grid, in the strip beside it.
    scroll_buttons = []
    for name, y, turn in (("ScrollUp", -460, 90), ("ScrollDown", 110, -90)):
        anchor = (1, 1) if name == "ScrollUp" else (1, 0)
        o = ui(f, home, name, (110, 110), (-72, y), anchor=anchor)
        o["transform"] = {"rotation": [0, 0, turn]}
        picture(f, o, "arrow_right", aspect=True, raycast=True, color=[1, 1, 1, 0.9])
        scroll_buttons.append(f.comp(o, "Button"))

    # Every button is in sight now; the holder keeps the place where later ones wait.
    later = ui(f, home, "Later", inset=FULL, active=False)
    buttons = {}
    for name, sprite, x in (("Setting", "music", -400), ("Gift", "gift", -240), ("LevelChest", "chest", -80),
                            ("StarChest", "star_full", 80), ("UnlockAll", "lock", 240), ("DailyQuest", "check", 400)):
        o = ui(f, later, name, (140, 140), (x, -460), anchor=(0.5, 1))
        if name == "DailyQuest":  # in sight, at the end of the row under the header
            o["parent"] = home["id"]
            o["components"][0]["fields"]["anchoredPosition"] = [240, -460]
        picture(f, o, sprite, aspect=True, raycast=True)
        buttons[name] = (o, f.comp(o, "Button"))
    # The settings and unlock-all buttons are in sight, on either side of the totals.
    for name, x in (("Setting", 445), ("UnlockAll", -445)):
        buttons[name][0]["parent"] = home["id"]
        buttons[name][0]["components"][0]["fields"]["anchoredPosition"] = [x, -290]
    # The gift and chest buttons are in sight; the chest pages write their progress under them.
    for name in ("Gift", "LevelChest", "StarChest"):
        buttons[name][0]["parent"] = home["id"]
    badges = {}
    for name in ("Gift", "LevelChest", "StarChest", "DailyQuest"):
        badge = ui(f, buttons[name][0], "Badge", (56, 56), (-6, -6), anchor=(1, 1), active=False)
        picture(f, badge, "../levels/circle", color=colour("#F2606A"))  # a berry dot
        words(f, ui(f, badge, "Mark", inset=FULL), "!", 40, WHITE)
        badges[name] = badge

    # Over everything: the cover the page fades from (it takes no touches), and the blocker that
    # takes every touch once a level is picked.
    cover = picture(f, ui(f, home, "FadeCover", inset=FULL), color=colour(NIGHT_DEEP))
    blocker = ui(f, home, "ClickBlocker", inset=FULL, active=False)
    picture(f, blocker, color=[0, 0, 0, 0], raycast=True)
    home["components"][-1]["fields"].update(
        totalStarText=ref(totals[0]), totalHintText=ref(totals[1]), scrollRect=ref(scroll), prefab=ref(row),
        fadeBg=ref(cover), preventedClickGameObject=ref(blocker), scrollUpButton=ref(scroll_buttons[0]),
        scrollDownButton=ref(scroll_buttons[1]), settingButton=ref(buttons["Setting"][1]),
        giftButton=ref(buttons["Gift"][1]), levelChestsButton=ref(buttons["LevelChest"][1]),
        starChestsButton=ref(buttons["StarChest"][1]), unlockAllLevelsButton=ref(buttons["UnlockAll"][1]),
        dailyQuestsButton=ref(buttons["DailyQuest"][1]), giftNotifications=ref(badges["Gift"]),
        levelChestsNotifications=ref(badges["LevelChest"]), starChestsNotifications=ref(badges["StarChest"]),
        dailyQuestNotifications=ref(badges["DailyQuest"]))


CELL = (420, 470)


def grid_row(f, home):
    """The row template of the grid, kept out of sight: two level cells and two advert cells side
    by side, copied once per row at the first show."""
    holder = ui(f, home, "Templates", (0, 0), active=False)
    row = ui(f, holder, "Row", (900, CELL[1]))
    layout = f.comp(row, "HorizontalLayoutGroup", spacing=40, childAlignment="MiddleCenter")
    cells = [level_cell(f, row, f"Cell{i}") for i in range(2)]
    ads = []
    for i in range(2):
        ad = ui(f, row, f"Ad{i}", CELL, active=False)
        picture(f, ad, "panel", kind="Sliced")
        words(f, ui(f, ad, "Words", inset=(30, 30, 30, 30)), "Ad", 56)
        ads.append(ref(ad))
    return f.comp(row, "UIHomeCollumn", horizontalLayoutGroup=ref(layout), cells=cells, adsCell=ads,
                  startPaddingLeft=0, startPaddingRight=0)


def level_cell(f, row, name):
    """A level of the grid: icon, title, the lock's shade, the three marks, three stars, the special
    ribbon and the hot mark. The whole cell is its button."""
    cell = ui(f, row, name, CELL)
    picture(f, cell, "cell", kind="Sliced", raycast=True)
    button = f.comp(cell, "Button")
    icon_obj = ui(f, cell, "Icon", (250, 250), (0, -160), anchor=(0.5, 1))
    icon = picture(f, icon_obj, aspect=True)
    shade = ui(f, icon_obj, "Shade", inset=FULL)
    picture(f, shade, "cell_locked", kind="Sliced", color=[1, 1, 1, 0.82])
    locked = ui(f, icon_obj, "LockedMark", (130, 130), (0, 0))
    picture(f, locked, "lock", aspect=True)
    completed = ui(f, cell, "CompletedMark", (96, 96), (-58, -58), anchor=(1, 1))
    picture(f, completed, "check", aspect=True)
    playing = ui(f, cell, "PlayMark", (96, 96), (-58, -58), anchor=(1, 1))
    picture(f, playing, "arrow_right", aspect=True)
    stars = ui(f, cell, "Stars", (240, 72), (0, -326), anchor=(0.5, 1))
    lit = []
    for i in range(3):
        slot = ui(f, stars, f"StarSlot{i + 1}", (72, 72), ((i - 1) * 80, 0))
        picture(f, slot, "star_empty", aspect=True)
        star = ui(f, slot, f"Star{i + 1}", inset=FULL)
        picture(f, star, "star_full", aspect=True)
        lit.append(ref(star))
    title = words(f, ui(f, cell, "Title", (380, 70), (0, 52), anchor=(0.5, 0)), "", 46)
    # A gold ribbon with a star across the top-left corner for a special level; a sun for a hot one.
    ribbon = ui(f, cell, "SpecialRibbon", (170, 64), (95, -40), anchor=(0, 1))
    ribbon["transform"] = {"rotation": [0, 0, 20]}
    picture(f, ribbon, color=colour("#E8961C"))
    picture(f, ui(f, ribbon, "Star", (52, 52), (0, 4)), "star_full", aspect=True)
    hot = ui(f, cell, "HotMark", (90, 90), (58, -262), anchor=(0, 1))
    picture(f, hot, "../levels/sun", aspect=True)
    return ref(f.comp(cell, "UIHomeCell", playButton=ref(button), icon=ref(icon), title=ref(title),
                      overlayIcon=ref(shade), lockedStatus=ref(locked), completedStatus=ref(completed),
                      incompleteStatus=ref(playing), specialRibbon=ref(ribbon), hotGameObject=ref(hot),
                      stars=ref(stars), activeStars=lit))


def gameplay_page(f, manager):
    gameplay, _ = page(f, manager, "UIPageGameplay", scaleUpValue=[1.3, 1.3, 1], scaleUpDuration=0.2,
                       scaleUpEase="OutBack", showWrongIconSound="Alarm Clock")
    # The cover the level fades in from as the display shows; it takes no taps.
    fade_bg = picture(f, ui(f, gameplay, "FadeBg", inset=FULL), color=colour(NIGHT_DEEP))
    # A translucent strip along the top; the level shows through and stays tappable below it.
    top = f.obj("TopBar", parent=gameplay)
    rect(f, top, (0, 1), (1, 1), (0, -24), (-48, 240), pivot=(0.5, 1))
    picture(f, top, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.82])
    # The clock: its face, the share of time left as a radial fill over it, the seconds below.
    clock = ui(f, top, "Clock", (140, 140), (225, 14), anchor=(0, 0.5), active=False)
    picture(f, clock, "clock", aspect=True, color=[1, 1, 1, 0.45])
    clock_fill = picture(f, ui(f, clock, "Fill", inset=FULL), "clock", aspect=True, kind="Filled",
                         fillMethod="Radial360", fillOrigin=2, fillAmount=1)
    seconds = words(f, ui(f, clock, "Seconds", (160, 56), (0, -20), anchor=(0.5, 0)), "0", 40, WHITE)
    title = words(f, ui(f, top, "Title", (440, 80), (0, -55), anchor=(0.5, 1)), "", 52, WHITE)
    counter, counter_fill = bar(f, top, "ItemCounter", (400, 66), (0, 70), anchor=(0.5, 0))
    counter_text = words(f, ui(f, counter, "Count", inset=(0, 4, 0, 0)), "0/0", 38, WHITE)
    progress = f.comp(counter, "CountItemAndSetProgressBar", fillImage=ref(counter_fill), text=ref(counter_text),
                      duration=0.2, ease="OutQuad")
    # Popped by a wrong move; unseen (scale 0) until then.
    wrong = ui(f, gameplay, "WrongIcon", (200, 200), (0, -640), anchor=(0.5, 1), scale=[0, 0, 1])
    picture(f, wrong, "close", aspect=True)
    # The start text and the quote: pills under the strip.
    start = ui(f, gameplay, "StartText", (900, 110), (0, -330), anchor=(0.5, 1), active=False)
    picture(f, start, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.85])
    start_label = words(f, ui(f, start, "Words", inset=(30, 14, 30, 8)), "", 44, WHITE)
    quote = ui(f, gameplay, "Quote", (940, 170), (0, -350), anchor=(0.5, 1), active=False)
    picture(f, quote, "panel", kind="Sliced", color=[1, 1, 1, 0.94])
    quote_text = words(f, ui(f, quote, "QuoteText", inset=(36, 20, 36, 12)), "", 42)
    gameplay["components"][-1]["fields"].update(wrongIcon=ref(wrong), progressBar=ref(progress),
                                                startTextObj=ref(start), levelQuoteText=ref(quote_text),
                                                levelQuoteObj=ref(quote), startText=ref(start_label),
                                                clock=ref(clock), clockFillImage=ref(clock_fill),
                                                secondsText=ref(seconds), titleText=ref(title), fadeBg=ref(fade_bg),
                                                fadeOutDuration=0.3, fadeOutEase="OutQuad", fadeInDuration=0.3,
                                                fadeInEase="InQuad")
    hud_buttons(f, gameplay, top)


def round_button(f, parent, name, icon, size, pos, anchor=(0.5, 0.5)):
    """One of the round pictures that are whole controls (close, pause, skip, ...)."""
    o = ui(f, parent, name, (size, size), pos, anchor)
    picture(f, o, icon, aspect=True, raycast=True)
    return o, f.comp(o, "Button")


def counter_badge(f, parent, name, pos, anchor=(1, 1)):
    """A berry dot with a number, on a control's corner."""
    badge = ui(f, parent, name, (76, 76), pos, anchor)
    picture(f, badge, "../levels/circle", color=colour("#F2606A"))
    return badge, words(f, ui(f, badge, "Count", inset=FULL), "0", 40, WHITE)


def hud_buttons(f, gameplay, top):
    """The display's back (pause), hint and skip buttons on the strip, and the time booster at the
    bottom right: green with a clock while a booster is owned, grey with the advert mark when
    the next one costs an advert."""
    _, back = round_button(f, top, "BackButton", "pause", 120, (80, 14), anchor=(0, 0.5))
    hint = ui(f, top, "HintButton", (130, 130), (-235, 8), anchor=(1, 0.5))
    picture(f, hint, "button_green", kind="Sliced", raycast=True)
    hint_button = f.comp(hint, "Button")
    picture(f, ui(f, hint, "Bulb", inset=(18, 24, 18, 12)), "bulb", aspect=True)
    _, hint_count = counter_badge(f, hint, "HintCounter", (14, 14))
    _, skip = round_button(f, top, "SkipButton", "skip", 130, (-90, 14), anchor=(1, 0.5))
    booster = ui(f, gameplay, "BoosterButton", (300, 130), (-210, 220), anchor=(1, 0))
    slab = picture(f, booster, "button_green", kind="Sliced", raycast=True)
    booster_button = f.comp(booster, "Button")
    icon = ui(f, booster, "BoosterIcon", (96, 96), (70, 6), anchor=(0, 0.5))
    picture(f, icon, "clock", aspect=True)
    ads_icon = ui(f, booster, "BoosterAdsIcon", (96, 96), (70, 6), anchor=(0, 0.5), active=False)
    picture(f, ads_icon, "video", aspect=True)
    label = words(f, ui(f, booster, "Label", (170, 90), (-95, 6), anchor=(1, 0.5)), "+20s", 52, WHITE)
    holder, booster_count = counter_badge(f, booster, "BoosterCounter", (14, 14))
    gameplay["components"][-1]["fields"].update(
        backButton=ref(back), hintButton=ref(hint_button), skipButton=ref(skip),
        boosterTimerButton=ref(booster_button), hintCounterText=ref(hint_count),
        boosterCounterText=ref(booster_count), boosterText=ref(label), boosterIcon=ref(icon),
        boosterAdsIcon=ref(ads_icon), boosterTimerButtonIcon=ref(slab), boosterCounterGo=ref(holder),
        availableTimerButtonIcon="sprites/ui/button_green.png",
        unavailableTimerButtonIcon="sprites/ui/button_grey.png",
        availableTimerMaterial="ui/BoosterAvailable.json", unavailableTimerMaterial="ui/BoosterUnavailable.json",
        clickButtonSound="ClickButton")


def loading_page(f, manager):
    loading, _ = page(f, manager, "UIPageLevelLoading", filledTime=1.0, fadeInDuration=0.2, fadeInEase="OutQuad",
                      fadeOutDuration=0.2, fadeOutEase="InQuad")
    picture(f, ui(f, loading, "Background", inset=FULL), "background")
    # All above the medium rectangle it shows.
    picture(f, ui(f, loading, "Icon", (300, 300), (0, 560)), "icon", aspect=True)
    _, fill = bar(f, loading, "Bar", (760, 72), (0, 300))
    percent = words(f, ui(f, loading, "Percent", (600, 90), (0, 190)), "0%", 56)
    # The cover over it all, faded away as the page shows and back as it hides.
    cover = ui(f, loading, "Cover", inset=FULL)
    bg = picture(f, cover, color=colour(NIGHT_DEEP))
    loading["components"][-1]["fields"].update(loadingText=ref(percent), fillImage=ref(fill), fadeBg=ref(bg))


def result_page(f, manager, type_, **fields):
    """A result page: its own canvas group faded in as it shows, its elements scaling in one after
    another."""
    return page(f, manager, type_, fade=True, icons="ui/LevelIcons.json", clickButtonSound="ClickButton",
                scaleValue=[1, 1, 1], scaleDuration=0.25, delayScale=0.08, scaleEase="OutBack", **fields)


def win_page(f, manager):
    # Light and green: a cream panel on leaf, gold stars along its top edge, all of it above the
    # medium rectangle.
    win, _ = result_page(f, manager, "UIPageWin", winSound="Win")
    backdrop(f, win, LEAF_DEEP, 1)
    panel = ui(f, win, "Panel", (920, 700), (0, over_advert(700)))
    picture(f, panel, "panel", kind="Sliced")
    stars, slots = [], []
    for i, (x, y, size) in enumerate(((-260, -10, 190), (0, 20, 230), (260, -10, 190))):
        slot = ui(f, panel, f"StarSlot{i + 1}", (size, size), (x, y), anchor=(0.5, 1))
        picture(f, slot, "star_empty", aspect=True)
        star = ui(f, slot, f"Star{i + 1}", inset=FULL)
        picture(f, star, "star_full", aspect=True)
        stars.append(ref(star))
        slots.append(slot)
    icon_obj = ui(f, panel, "Icon", (220, 220), (0, -230), anchor=(0.5, 1))
    icon = picture(f, icon_obj, aspect=True)
    win_text = body_text(f, panel, "WinText", 350, 150, 56)
    back, back_button = button(f, panel, "Back", "button_grey", "Button.Home", (360, 140), (-200, 110),
                               anchor=(0.5, 0))
    nxt, next_button = button(f, panel, "Next", "button_green", "Button.Next", (360, 140), (200, 110),
                              anchor=(0.5, 0))
    # The middle star breathes once everything is in.
    pulse = f.comp(slots[1], "TweenScale", endValue=[1.08, 1.08, 1], duration=0.6, ease="InOutQuad", loop=-1,
                   loopType="Yoyo")
    appearance = slots + [icon_obj, ui_of(f, win_text), back, nxt]
    win["components"][-1]["fields"].update(winText=ref(win_text), icon=ref(icon), stars=stars,
                                           backButton=ref(back_button), nextButton=ref(next_button),
                                           appearanceList=[ref(o) for o in appearance], scaleElements=[ref(pulse)])


def ui_of(f, component):
    """The object a component sits on."""
    return next(o for o in f.objects if any(c["id"] == component["id"] for c in o["components"]))


def lose_page(f, manager):
    # Dark: the night panel on a deeper night, white words, all of it above the medium rectangle.
    lose, _ = result_page(f, manager, "UIPageLose", loseSoundName="Lose")
    backdrop(f, lose, NIGHT_DEEP, 1)
    panel = ui(f, lose, "Panel", (920, 820), (0, over_advert(820)))
    picture(f, panel, "panel_dark", kind="Sliced")
    icon_obj = ui(f, panel, "Icon", (220, 220), (0, -150), anchor=(0.5, 1))
    icon = picture(f, icon_obj, aspect=True)
    # A berry cross on the icon's corner says the level was lost.
    picture(f, ui(f, icon_obj, "Lost", (120, 120), (-10, 10), anchor=(1, 0)), "close", aspect=True)
    reason = body_text(f, panel, "Reason", 280, 160, 52)
    reason["fields"]["color"] = WHITE
    home, home_button = button(f, panel, "Home", "button_grey", "Button.Home", (360, 140), (-200, 110),
                               anchor=(0.5, 0))
    replay, replay_button = button(f, panel, "Replay", "button", "Button.Replay", (360, 140), (200, 110),
                                   anchor=(0.5, 0))
    _, skip_button = button(f, panel, "Skip", "button_green", "Popup.Skip", (560, 130), (0, 295), anchor=(0.5, 0))
    appearance = [icon_obj, ui_of(f, reason), home, replay]
    lose["components"][-1]["fields"].update(losingReason=ref(reason), icon=ref(icon), homeButton=ref(home_button),
                                            replayButton=ref(replay_button), skipButton=ref(skip_button),
                                            appearanceList=[ref(o) for o in appearance])


def home_popups(f, manager):
    """The pages the home page opens: a locked level's popup, the unlock of every level, the
    settings and the day's quests; the others come with their own buttons later."""
    unlock_one_level(f, manager)
    unlock_all_levels(f, manager)
    setting_page(f, manager)
    gift_pages(f, manager)
    daily_quest_page(f, manager)


QUEST_CELL = (860, 132)
QUEST_SLOTS = 3
QUEST_PITCH = 140  # between the tops of two slots


def reward_holders(f, parent, icons, amounts):
    """What a row pays on its right: a grey slab while not earned, the green claim button once earned
    (both with the reward's picture and amount), a tick once claimed."""
    holders = {}
    for name, slab in (("Pending", "button_grey"), ("Claim", "button_green")):
        o = ui(f, parent, name, (176, 108), (-100, 0), anchor=(1, 0.5))
        picture(f, o, slab, kind="Sliced", raycast=name == "Claim")
        icons.append(picture(f, ui(f, o, "RewardIcon", (68, 68), (-36, 4)), aspect=True))
        amounts.append(words(f, ui(f, o, "RewardAmount", (84, 64), (42, 4)), "x1", 40, WHITE))
        holders[name] = o
    claimed = ui(f, parent, "Claimed", (100, 100), (-100, 0), anchor=(1, 0.5), active=False)
    picture(f, claimed, "check", aspect=True)
    return holders["Pending"], f.comp(holders["Claim"], "Button"), claimed


def quest_bar(f, parent, name, pos):
    frame, fill = bar(f, parent, name, (470, 38), pos, anchor=(0, 0.5))
    count = words(f, ui(f, frame, "Count", inset=FULL), "0/0", 30, WHITE)
    return f.comp(frame, "UIProgressBar", fillImage=ref(fill), text=ref(count), duration=0.3, ease="OutQuad")


def quest_cell(f, parent, index, y):
    o = ui(f, parent, f"QuestCell{index}", QUEST_CELL, (0, y), anchor=(0.5, 1))
    picture(f, o, "cell", kind="Sliced")
    icon = picture(f, ui(f, o, "QuestIcon", (96, 96), (70, 0), anchor=(0, 0.5)), aspect=True)
    text = ui(f, o, "Description", (530, 72), (395, 20), anchor=(0, 0.5))
    description = f.comp(text, "Text", text="", fontSize=30, alignment="MiddleLeft", color=INK, raycastTarget=False)
    progress = quest_bar(f, o, "Progress", (365, -38))
    icons, amounts = [], []
    pending, claim, claimed = reward_holders(f, o, icons, amounts)
    return f.comp(o, "UIDailyQuestCell", claimButton=ref(claim), rewardIcons=[ref(i) for i in icons],
                  rewardAmounts=[ref(a) for a in amounts], questIcon=ref(icon), questDescription=ref(description),
                  progressBar=ref(progress), claimedGameObjects=[ref(claimed)],
                  uncompletedGameObjects=[ref(pending)])


def daily_quest_page(f, manager):
    """The day's quests: three cells that slide between three slots, the bonus row under them."""
    # It carries the medium rectangle: everything stands above it.
    quests, _, panel = popup(f, manager, "UIPageDailyQuest", "Popup.DailyQuest", "check", 780, modal=True, y=None,
                             moveEase="OutQuad", moveDuration=0.3)
    rows = ui(f, panel, "Quests", inset=(20, 160, 20, 200))
    # The slots top to bottom, and the cells over them in their first order.
    ys = [-(i * QUEST_PITCH + QUEST_CELL[1] / 2) for i in range(QUEST_SLOTS)]
    slots = [ui(f, rows, f"Slot{i}", (10, 10), (0, y), anchor=(0.5, 1)) for i, y in enumerate(ys)]
    cells = [quest_cell(f, rows, i, y) for i, y in enumerate(ys)]

    # The bonus for the whole day's quests.
    bonus = ui(f, panel, "AllQuests", QUEST_CELL, (0, 14 + QUEST_CELL[1] / 2), anchor=(0.5, 0))
    picture(f, bonus, "cell", kind="Sliced", color=colour("#FFE9A8"))
    picture(f, ui(f, bonus, "Icon", (96, 96), (70, 0), anchor=(0, 0.5)), "gift", aspect=True)
    localized(f, ui(f, bonus, "Description", (530, 72), (395, 20), anchor=(0, 0.5)), "Quest.AllQuests", 30)
    progress = quest_bar(f, bonus, "Progress", (365, -38))
    icons, amounts = [], []
    pending, claim, claimed = reward_holders(f, bonus, icons, amounts)
    reward = typed("QuestRewardCurrencyMultiple", icon=REWARD_ICONS["Hint"],
                   rewards=[{"currencyType": "Hint", "amount": 3}, {"currencyType": "BoosterTimer", "amount": 1}])
    row = f.comp(bonus, "UIDailyQuestCompletedAllQuest", claimButton=ref(claim), rewardIcons=[ref(i) for i in icons],
                 rewardAmounts=[ref(a) for a in amounts], progressBar=ref(progress), questReward=reward,
                 claimedGameObjects=[ref(claimed)], uncompletedGameObjects=[ref(pending)])
    fields_of(quests).update(closeButton=ref(close_button(f, panel)), cells=[ref(c) for c in cells],
                             cellPositions=[ref(s) for s in slots], completedAllQuest=ref(row))


def advert_slab(f, panel, name, slab, icon, x, y=110):
    """A slab button with its picture and the advert it costs."""
    o = ui(f, panel, name, (340, 200), (x, y), anchor=(0.5, 0))
    picture(f, o, slab, kind="Sliced", raycast=True)
    control = f.comp(o, "Button")
    picture(f, ui(f, o, "Picture", (120, 120), (-70, 8)), icon, aspect=True)
    picture(f, ui(f, o, "AdsMark", (100, 100), (75, 8)), "video", aspect=True)
    return o, control


def unlock_one_level(f, manager):
    # The level's icon; play it now for one advert, or count one toward unlocking every level.
    page_obj, _, panel = popup(f, manager, "UIPageUnlockSingleLevel", "Level", "lock", 760, modal=True,
                               y=None, iconHomeContainer="ui/LevelIcons.json")
    icon = picture(f, ui(f, panel, "LevelIcon", (220, 220), (0, -330), anchor=(0.5, 1)), aspect=True)
    _, play_now = advert_slab(f, panel, "PlayNow", "button_green", "arrow_right", -190)
    unlock_all, unlock_all_button = advert_slab(f, panel, "UnlockAllLevels", "button", "lock", 190)
    count = words(f, ui(f, unlock_all, "Count", (200, 60), (0, 40), anchor=(0.5, 1)), "0/3", 44)
    fields_of(page_obj).update(icon=ref(icon), closeButton=ref(close_button(f, panel)),
                               playNowButton=ref(play_now), unlockAllButton=ref(unlock_all_button),
                               contentText=ref(count))


def unlock_all_levels(f, manager):
    # The adverts still needed, a mark per advert watched, and the advert button.
    page_obj, _, panel = popup(f, manager, "UIPageUnlockLevel", "Popup.UnlockAll", "lock", 760, modal=True,
                               y=None, contentLocalizationKey="Popup.UnlockAll.Content")
    content = body_text(f, panel, "Content", 230, 160)
    marks = []
    for i in range(3):
        slot = ui(f, panel, f"Progress{i + 1}", (130, 130), ((i - 1) * 170, 285), anchor=(0.5, 0))
        picture(f, slot, "star_empty", aspect=True)
        mark = ui(f, slot, "Mark", inset=FULL, active=False)
        picture(f, mark, "star_full", aspect=True)
        marks.append(mark)
    watch = ui(f, panel, "WatchButton", (420, 190), (0, 100), anchor=(0.5, 0))
    picture(f, watch, "button_green", kind="Sliced", raycast=True)
    watch_button = f.comp(watch, "Button")
    picture(f, ui(f, watch, "AdsMark", (130, 130), (0, 8)), "video", aspect=True)
    fields_of(page_obj).update(contentText=ref(content), progressions=[ref(m) for m in marks],
                               watchVideoButton=ref(watch_button), closeButton=ref(close_button(f, panel)))


def setting_page(f, manager):
    setting, _, panel = popup(f, manager, "UIPageSetting", "Popup.Settings", "music", 560, modal=True, y=None)
    sfx = switch(f, panel, "SfxToggle", "sound_on", "sound_off", -220, 200)
    music = switch(f, panel, "MusicToggle", "music", "music_off", 0, 200)
    _, language = round_button(f, panel, "LanguageButton", "language", 150, (220, 200), anchor=(0.5, 0))
    version = words(f, ui(f, panel, "Version", (700, 70), (0, 80), anchor=(0.5, 0)), "", 40)
    fields_of(setting).update(closeButton=ref(close_button(f, panel)), sfxToggle=ref(sfx), musicToggle=ref(music),
                              languageButton=ref(language), versionText=ref(version))


def close_button(f, panel):
    """The berry cross on a popup panel's top right corner."""
    return round_button(f, panel, "Close", "close", 130, (-30, -30), anchor=(1, 1))[1]


def fields_of(page_obj):
    return page_obj["components"][-1]["fields"]


def hint_page(f, manager):
    # The level's hint, two lines or more, with the hints still owned under it.
    hint, _, panel = popup(f, manager, "UIPageHint", "Popup.Hint", "bulb", 700, modal=True, y=None)
    content = body_text(f, panel, "Content", 230, 300)
    owned = ui(f, panel, "Owned", (300, 100), (0, 100), anchor=(0.5, 0))
    picture(f, ui(f, owned, "Bulb", (90, 90), (-60, 0)), "bulb", aspect=True)
    count = words(f, ui(f, owned, "Count", (150, 90), (50, 0)), "0", 56)
    fields_of(hint).update(content=ref(content), availableHint=ref(count), closeButton=ref(close_button(f, panel)))


def answer_page(f, manager):
    answer, _, panel = popup(f, manager, "UIPageAnswer", "Popup.Answer", "check", 680, modal=True, y=None)
    content = body_text(f, panel, "Content", 230, 380, 52)
    fields_of(answer).update(content=ref(content), closeButton=ref(close_button(f, panel)))


def time_up_page(f, manager):
    time_up, _, panel = popup(f, manager, "UIPageTimeUp", "TimeUp", "clock", 500, modal=True, y=None)
    _, reject = button(f, panel, "Reject", "button", "Button.GiveUp", (370, 140), (-200, 130), anchor=(0.5, 0))
    _, accept = button(f, panel, "Accept", "button_green", "Button.Continue", (370, 140), (200, 130),
                       anchor=(0.5, 0))
    # The clock on the panel's edge rings while game time stands still: its state and its shake
    # run in real time.
    clock = next(o for o in f.objects if o.get("parent") == panel["id"] and o["name"] == "Icon")
    animator = f.comp(clock, "Animator", controller="ui/ClockRing.json", updateMode="UnscaledTime")
    f.comp(clock, "TweenRotation", endValue=[0, 0, 10], duration=0.12, ease="InOutSine", loop=-1,
           loopType="Yoyo", ignoreTimeScale=True)
    fields_of(time_up).update(rejectButton=ref(reject), acceptButton=ref(accept), clockAnimator=ref(animator))


def choice(f, panel, name, slab, icon, x):
    """A big slab button of the hint-or-answer page with its picture."""
    o = ui(f, panel, name, (340, 230), (x, 110), anchor=(0.5, 0))
    picture(f, o, slab, kind="Sliced", raycast=True)
    control = f.comp(o, "Button")
    picture(f, ui(f, o, "Picture", (150, 150), (0, 10)), icon, aspect=True)
    return o, control


def hint_or_answer_page(f, manager):
    page_obj, _, panel = popup(f, manager, "UIPageSelectHintOrAnswer", "Popup.HintOrAnswer", "bulb", 620,
                               modal=True, y=None)
    hint, hint_button = choice(f, panel, "HintChoice", "button_green", "bulb", -190)
    # Its mark: the hints owned, or the advert it costs without one.
    icon_hint, count = counter_badge(f, hint, "HintMark", (18, 18))
    icon_ads = ui(f, hint, "AdsMark", (96, 96), (18, 18), anchor=(1, 1), active=False)
    picture(f, icon_ads, "video", aspect=True)
    answer, ans_button = choice(f, panel, "AnswerChoice", "button", "check", 190)
    picture(f, ui(f, answer, "AdsMark", (96, 96), (18, 18), anchor=(1, 1)), "video", aspect=True)
    fields_of(page_obj).update(hintButton=ref(hint_button), ansButton=ref(ans_button),
                               closeButton=ref(close_button(f, panel)), iconAds=ref(icon_ads),
                               iconHint=ref(icon_hint), availableHintText=ref(count),
                               clickButtonSound="ClickButton")


def skip_page(f, manager):
    skip, _, panel = popup(f, manager, "UIPageSkip", "Popup.Skip", "skip", 560, modal=True, y=None)
    watch = ui(f, panel, "WatchButton", (420, 200), (0, 110), anchor=(0.5, 0))
    picture(f, watch, "button_green", kind="Sliced", raycast=True)
    watch_button = f.comp(watch, "Button")
    picture(f, ui(f, watch, "Skip", (130, 130), (-70, 8)), "skip", aspect=True)
    picture(f, ui(f, watch, "AdsMark", (110, 110), (80, 8)), "video", aspect=True)
    fields_of(skip).update(closeButton=ref(close_button(f, panel)), watchButton=ref(watch_button))


def switch(f, panel, name, on_icon, off_icon, x, y):
    """A toggle drawn as its on picture or its off picture."""
    o = ui(f, panel, name, (150, 150), (x, y), anchor=(0.5, 0))
    picture(f, o, color=[1, 1, 1, 0], raycast=True)  # takes the taps over both pictures
    toggle = f.comp(o, "Toggle")
    on = ui(f, o, "On", inset=FULL)
    picture(f, on, on_icon, aspect=True)
    off = ui(f, o, "Off", inset=FULL, active=False)
    picture(f, off, off_icon, aspect=True)
    f.comp(o, "OnToggleChangeValue", toggle=ref(toggle), background=ref(off), checkmark=ref(on))
    return toggle


def pause_page(f, manager):
    pause, _, panel = popup(f, manager, "UIPagePause", "Popup.Pause", "pause", 720, modal=True, y=None)
    sfx = switch(f, panel, "SfxToggle", "sound_on", "sound_off", -220, 405)
    music = switch(f, panel, "MusicToggle", "music", "music_off", 0, 405)
    _, language = round_button(f, panel, "LanguageButton", "language", 150, (220, 405), anchor=(0.5, 0))
    _, replay = round_button(f, panel, "ReplayButton", "replay", 170, (-120, 225), anchor=(0.5, 0))
    _, home = round_button(f, panel, "HomeButton", "home", 170, (120, 225), anchor=(0.5, 0))
    version = words(f, ui(f, panel, "Version", (700, 70), (0, 80), anchor=(0.5, 0)), "", 40)
    fields_of(pause).update(closeButton=ref(close_button(f, panel)), sfxToggle=ref(sfx), musicToggle=ref(music),
                            languageButton=ref(language), replayButton=ref(replay), homeButton=ref(home),
                            versionText=ref(version), clickButtonSfxName="ClickButton")


def popups(f, manager):
    hint_page(f, manager)
    answer_page(f, manager)
    time_up_page(f, manager)
    skip_page(f, manager)
    pause_page(f, manager)
    hint_or_answer_page(f, manager)
    # Over the win page, over a backdrop that takes every touch; its panel scales in.
    rate, _, panel = popup(f, manager, "UIPageRate", "Popup.Rate", "star_full", 600, modal=True,
                           googlePlayBundleID="com.knotwise.game", startScale=[0.6, 0.6, 1], endScale=[1, 1, 1],
                           showPanelScaleDuration=0.3, showPanelEase="OutBack")
    for i in range(5):
        picture(f, ui(f, panel, f"Star{i + 1}", (120, 120), ((i - 2) * 140, 270), anchor=(0.5, 0)), "star_full",
                aspect=True)
    accept = ui(f, panel, "Accept", (420, 150), (0, 90), anchor=(0.5, 0))
    picture(f, accept, "button_green", kind="Sliced", raycast=True)
    picture(f, ui(f, accept, "Check", (100, 100), (0, 8)), "check", aspect=True)
    fields_of(rate).update(acceptButton=ref(f.comp(accept, "Button")), cancelButton=ref(close_button(f, panel)),
                           panel=ref(panel["components"][0]))
    daily_gift_page(f, manager)


# ---- gifts and chests ----

HINT, BOOSTER = "Hint", "BoosterTimer"
GIFT_ICONS = {HINT: "bulb", BOOSTER: "clock"}
# The login gift's row, day 1 first: the gifts of each day; the seventh is the largest.
DAILY_GIFTS = (((HINT, 1),), ((BOOSTER, 1),), ((HINT, 2),), ((HINT, 1), (BOOSTER, 1)), ((HINT, 2), (BOOSTER, 1)),
               ((HINT, 3),), ((HINT, 5), (BOOSTER, 3)))
GOLD = "#FFC93C"
# What one chest holds: (hints, time boosters).
LEVEL_CHEST, STAR_CHEST = (3, 1), (5, 0)


def claim_buttons(f, panel, y=110):
    """The plain claim and the claim doubled after an advert, side by side at the panel's bottom."""
    _, claim = button(f, panel, "ClaimButton", "button_green", "Button.Claim", (370, 150), (-200, y), anchor=(0.5, 0))
    o = ui(f, panel, "ClaimX2Button", (370, 150), (200, y), anchor=(0.5, 0))
    picture(f, o, "button", kind="Sliced", raycast=True)
    claim_x2 = f.comp(o, "Button")
    picture(f, ui(f, o, "AdsMark", (100, 100), (-70, 6)), "video", aspect=True)
    words(f, ui(f, o, "Label", (150, 100), (60, 6)), "x2", 60, WHITE)
    return claim, claim_x2


def gift_row(f, parent, name, icon, size, pos, anchor=(0.5, 0.5), text_size=52):
    """An icon and its amount ("x 3") beside it; the row object and the amount's text."""
    row = ui(f, parent, name, size, pos, anchor)
    h = size[1]
    picture(f, ui(f, row, "Icon", (h, h), (h / 2, 0), anchor=(0, 0.5)), icon, aspect=True)
    amount = words(f, ui(f, row, "Amount", (size[0] - h, h), (-(size[0] - h) / 2, 0), anchor=(1, 0.5)), "", text_size,
                   align="MiddleLeft")
    return row, amount


def day_cell(f, parent, day, gifts, size, pos):
    # The outline is a gold rim behind the cell, showing round its edge.
    outline = ui(f, parent, f"Outline{day}", (size[0] + 24, size[1] + 24), pos, anchor=(0.5, 1), active=False)
    picture(f, outline, "panel", kind="Sliced", color=colour(GOLD))
    o = ui(f, parent, f"Day{day}", size, pos, anchor=(0.5, 1))
    # Its button only marks the claimable day: the page's two claim buttons take the claims.
    picture(f, o, "cell", kind="Sliced")
    receive = f.comp(o, "Button")
    header = words(f, ui(f, o, "Header", (size[0] - 20, 60), (0, -44), anchor=(0.5, 1)), "", 40)
    records = []
    for i, (kind, amount) in enumerate(gifts):
        _, text = gift_row(f, o, f"Gift{i + 1}", GIFT_ICONS[kind], (170, 76), (0, -120 - i * 86), anchor=(0.5, 1),
                           text_size=44)
        records.append({"type": kind, "amount": amount, "text": ref(text)})
    received_bg = ui(f, o, "ReceivedBg", inset=(8, 8, 8, 8), active=False)
    picture(f, received_bg, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.55])
    received_icon = ui(f, o, "ReceivedIcon", (120, 120), (0, -10), active=False)
    picture(f, received_icon, "check", aspect=True)
    tomorrow = ui(f, o, "TomorrowTag", (84, 84), (-8, 8), anchor=(1, 0), active=False)
    picture(f, tomorrow, "clock", aspect=True)
    return f.comp(o, "UIDailyGiftCell", receiveButton=ref(receive), headerText=ref(header),
                  tomorrowTag=ref(tomorrow), receivedBg=ref(received_bg), receivedIcon=ref(received_icon),
                  outline=ref(outline), gifts=records)


def daily_gift_page(f, manager):
    # Over the home page at start-up: low enough to leave its header and star total in sight.
    gift, _, panel = popup(f, manager, "UIPageDailyGift", "Popup.DailyGift", "gift", 1200, y=-150)
    cells = []
    for i, gifts in enumerate(DAILY_GIFTS):
        row, col = divmod(i, 4)
        wide = i == 6
        size = (410, 300) if wide else (200, 300)
        x = 210 if wide else -315 + col * 210
        cells.append(ref(day_cell(f, panel, i + 1, gifts, size, (x, -410 - row * 330))))
    claim, claim_x2 = claim_buttons(f, panel)
    fields_of(gift).update(claimButton=ref(claim), claimX2Button=ref(claim_x2), dailyGiftCells=cells)


def owned_hints(f, panel, y):
    """The bulb and the hints owned, on a pill."""
    owned = ui(f, panel, "Owned", (300, 100), (0, y), anchor=(0.5, 0))
    picture(f, ui(f, owned, "Bulb", (90, 90), (-60, 0)), "bulb", aspect=True)
    return words(f, ui(f, owned, "Count", (150, 90), (50, 0)), "0", 56)


def ad_watch_page(f, manager):
    gift, _, panel = popup(f, manager, "UIPageGift", "Popup.Gift", "gift", 720, modal=True, y=None)
    picture(f, ui(f, panel, "Video", (150, 150), (0, -300), anchor=(0.5, 1)), "video", aspect=True)
    dots = []
    for i in range(5):
        slot = ui(f, panel, f"Slot{i + 1}", (70, 70), ((i - 2) * 100, -440), anchor=(0.5, 1))
        picture(f, slot, "../levels/circle", color=colour("#C9CCD9"))
        dot = ui(f, slot, "Dot", inset=(8, 8, 8, 8), active=False)
        picture(f, dot, "../levels/circle", color=colour(LEAF_DEEP))
        dots.append(ref(dot))
    o = ui(f, panel, "ReceiveButton", (420, 160), (0, 200), anchor=(0.5, 0))
    picture(f, o, "button_green", kind="Sliced", raycast=True)
    receive = f.comp(o, "Button")
    gift_row(f, o, "Gift", "bulb", (200, 100), (0, 6))[1]["fields"]["text"] = "x 1"
    count = owned_hints(f, panel, 70)
    fields_of(gift).update(closeButton=ref(close_button(f, panel)), receiveButton=ref(receive), progression=dots,
                           availableHintText=ref(count))


def home_button(f, manager, name):
    """The home page's button of that name."""
    home = next(o for o in f.objects if o["name"] == "UIPageHome" and o.get("parent") == manager["id"])
    return next(o for o in f.objects if o["name"] == name and o.get("parent") == home["id"])


def chest_page(f, manager, type_, title_key, icon, panel_field, amounts, home_name):
    chest, _, panel = popup(f, manager, type_, title_key, icon, 920, modal=True, y=40,
                            fadeOutChestPanelDuration=0.3, fadeOutChestPanelEase="InQuad",
                            fadeInRewardPanelDuration=0.3, fadeInRewardPanelEase="OutQuad",
                            hintAmountValue=amounts[0], boosterAmountValue=amounts[1])
    # The progress towards the next chest, and the reward panel over the same place.
    progress = ui(f, panel, "Progress", inset=(0, 0, 0, 220))
    progress_group = f.comp(progress, "CanvasGroup")
    picture(f, ui(f, progress, "Chest", (220, 220), (0, -130), anchor=(0.5, 1)), "chest", aspect=True)
    _, fill = bar(f, progress, "Bar", (640, 70), (0, -300), anchor=(0.5, 1))
    text = words(f, ui(f, progress, "Count", (400, 80), (0, -390), anchor=(0.5, 1)), "", 52)
    _, continue_button = button(f, progress, "ContinueButton", "button_grey", "Button.Continue", (420, 150), (0, 110),
                                anchor=(0.5, 0))
    reward = ui(f, panel, "Reward", inset=(0, 0, 0, 220), active=False)
    reward_group = f.comp(reward, "CanvasGroup", alpha=0)
    picture(f, ui(f, reward, "Chest", (220, 220), (0, -130), anchor=(0.5, 1)), "chest", aspect=True)
    hint_go, hint_text = gift_row(f, reward, "Hint", "bulb", (220, 100), (-150, -330), anchor=(0.5, 1))
    booster_go, booster_text = gift_row(f, reward, "Booster", "clock", (220, 100), (150, -330), anchor=(0.5, 1))
    claim, claim_x2 = claim_buttons(f, reward)
    # The home button's own progress: a small bar and its count under the button.
    home_chest = home_button(f, manager, home_name)
    _, home_fill = bar(f, home_chest, "Progress", (150, 34), (0, -26), anchor=(0.5, 0))
    home_text = words(f, ui(f, home_chest, "Count", (170, 44), (0, -72), anchor=(0.5, 0)), "", 34)
    fields_of(chest).update({
        "closeButton": ref(close_button(f, panel)), "continueButton": ref(continue_button),
        "claimButton": ref(claim), "claimX2Button": ref(claim_x2),
        "progressionTexts": [ref(text), ref(home_text)], "fillImages": [ref(fill), ref(home_fill)],
        "hintGo": ref(hint_go), "boosterGo": ref(booster_go), "hintAmountText": ref(hint_text),
        "boosterAmountText": ref(booster_text), panel_field: ref(progress_group), "rewardPanel": ref(reward_group)})


def reward_gift_page(f, manager):
    gift, _, panel = popup(f, manager, "UIPageRewardGift", "Popup.RewardGift", "gift", 620, modal=True, y=40)
    hint_go, hint_text = gift_row(f, panel, "Hint", "bulb", (220, 110), (-150, -300), anchor=(0.5, 1))
    booster_go, booster_text = gift_row(f, panel, "Booster", "clock", (220, 110), (150, -300), anchor=(0.5, 1))
    claim, claim_x2 = claim_buttons(f, panel)
    fields_of(gift).update(claimButton=ref(claim), claimX2Button=ref(claim_x2), hintGo=ref(hint_go),
                           boosterGo=ref(booster_go), hintAmountText=ref(hint_text),
                           boosterAmountText=ref(booster_text))


def gift_pages(f, manager):
    ad_watch_page(f, manager)
    chest_page(f, manager, "UIPageLevelChest", "Popup.LevelChest", "chest", "levelChestPanel", LEVEL_CHEST,
               "LevelChest")
    chest_page(f, manager, "UIPageStarChest", "Popup.StarChest", "star_full", "chestPanel", STAR_CHEST, "StarChest")
    reward_gift_page(f, manager)


# The gift pages' words, in LANGUAGES' order; "Day" is a format, "{0}" standing for the day.
GIFT_TEXTS = {
    "Day": ("Ngày {0}", "Day {0}", "{0}日目", "第{0}天", "{0}일차", "Dia {0}", "Jour {0}", "День {0}", "Dag {0}",
            "Día {0}", "Hari {0}", "วันที่ {0}", "Giorno {0}", "اليوم {0}"),
    "Button.Claim": ("Nhận", "Claim", "受け取る", "领取", "받기", "Pegar", "Récupérer", "Забрать", "Ophalen", "Reclamar",
                     "Ambil", "รับ", "Riscuoti", "استلم"),
    "Popup.Gift": ("Quà xem video", "Video gift", "動画ギフト", "视频礼物", "동영상 선물", "Presente de vídeo",
                   "Cadeau vidéo", "Подарок за видео", "Videocadeau", "Regalo por vídeo", "Hadiah video",
                   "ของขวัญจากวิดีโอ", "Regalo video", "هدية الفيديو"),
    "Popup.LevelChest": ("Rương cấp độ", "Level chest", "レベル宝箱", "关卡宝箱", "레벨 상자", "Baú de níveis",
                         "Coffre des niveaux", "Сундук уровней", "Levelkist", "Cofre de niveles", "Peti level",
                         "หีบด่าน", "Forziere dei livelli", "صندوق المستويات"),
    "Popup.StarChest": ("Rương sao", "Star chest", "スター宝箱", "星星宝箱", "별 상자", "Baú de estrelas",
                        "Coffre des étoiles", "Звёздный сундук", "Sterrenkist", "Cofre de estrellas", "Peti bintang",
                        "หีบดาว", "Forziere delle stelle", "صندوق النجوم"),
    "Popup.RewardGift": ("Quà tặng", "A gift for you", "プレゼント", "送你的礼物", "선물", "Um presente", "Un cadeau",
                         "Подарок", "Een cadeau", "Un regalo", "Hadiah untukmu", "ของขวัญ", "Un regalo", "هدية لك"),
}


def gift_texts():
    for key, texts in GIFT_TEXTS.items():
        write_json(f"localization/keys/{key}.json", {"type": "LocalizationAsset", "fields": {
            "localizationStrings": [{"language": l, "value": t} for l, t in zip(LANGUAGES, texts, strict=True)]}})


def notice_page(f, manager):
    # A dark pill near the bottom that rises into place.
    notice, _ = page(f, manager, "UIText", fade=True, yStartPos=-200, moveDuration=0.4, ease="OutQuad", delay=1.5)
    holder = ui(f, notice, "Holder", (900, 140), (0, 460), anchor=(0.5, 0))
    pill = ui(f, holder, "Message", (900, 140))
    picture(f, pill, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.95])
    words(f, ui(f, pill, "Words", inset=(36, 16, 36, 8)), "No video is ready. Please try again later.", 40, WHITE)
    notice["components"][-1]["fields"].update(target=ref(pill))


def currency_effect_page(f, manager):
    """The layer the received hints and boosters fly on, over every page; it takes no touches. Hints fly
    to the home page's hint total, boosters to a mark of the layer's own left of the star total."""
    effect, _ = page(f, manager, "UIPageCurrencyEffect", spawnRange=160, scaleDuration=0.35, moveDuration=0.7,
                     restTimeBetweenScaleAndMove=0.3)
    # Its origin, where the icons pop up, stands over the popups' panels, clear of the medium rectangle.
    layer = ui(f, effect, "ReceivedEffect", (1080, 1920), (0, 420))
    group = f.comp(layer, "CanvasGroup", interactable=False, blocksRaycasts=False)
    templates = ui(f, effect, "Templates", inset=FULL, active=False)
    hint = ui(f, templates, "HintIcon", (110, 110))
    picture(f, hint, "bulb", aspect=True)
    booster = ui(f, templates, "BoosterIcon", (110, 110))
    picture(f, booster, "clock", aspect=True)
    booster_mark = ui(f, layer, "BoosterMark", (92, 92), (-440, -290), anchor=(0.5, 1))
    hints = next(o for o in f.objects if o["name"] == "Hints")
    hint_mark = next(o for o in f.objects if o["name"] == "HintIcon" and o.get("parent") == hints["id"])
    fields_of(effect).update(receivedEffectGroup=ref(group), hintPrefab=ref(hint), boosterPrefab=ref(booster),
                             hintMovementTarget=ref(hint_mark), boosterMovementTarget=ref(booster_mark))


# The debug strip's buttons bound to the game manager: object name, label, method, constants.
DEBUG_BINDINGS = [
    ("DebugWin", "Win", "CompleteNextLevel", None),
    ("DebugVideo", "Ad", "WatchVideo", None),
    ("DebugUseHint", "-1", "UseCurrency", ["Hint", 1]),
    ("DebugRate", "Rate", "ForceShowRateUI", None),
]


def debug_button(f, strip, name, label, width, game=None, method=None, arguments=None):
    """A small slab with a word on it; bound to the game manager's `method` when given."""
    o = ui(f, strip, name, (width, 96))
    picture(f, o, "button_grey", kind="Sliced", raycast=True)
    words(f, ui(f, o, "Label", inset=(6, 10, 6, 6)), label, 34, WHITE)
    fields = {}
    if method:
        listener = {"target": ref(game), "method": method}
        if arguments:
            listener["arguments"] = arguments
        fields["onClick"] = [listener]
    return f.comp(o, "Button", **fields)


def cheat_page(f, manager, game):
    """The testers' strip along the top, over every page: a level number to type and play, hints
    to add, and the game manager's debug operations, in a row that shares out its width."""
    cheat, _ = page(f, manager, "UIPageCheat")
    strip = ui(f, cheat, "DebugStrip", (0, 120), (0, -60), anchor=(0.5, 1))
    strip["components"][0]["fields"].update(anchorMin=[0, 1], anchorMax=[1, 1])
    picture(f, strip, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.92], raycast=True)
    f.comp(strip, "HorizontalLayoutGroup", spacing=8, childAlignment="MiddleCenter",
           padding={"left": 10, "right": 10, "top": 12, "bottom": 12})
    slots = 5 + len(DEBUG_BINDINGS) + 0.3  # the field is wider than a button
    width = int((1080 - 20 - 8 * (4 + len(DEBUG_BINDINGS))) / slots)
    cheat_button = debug_button(f, strip, "DebugCheat", "DBG", width)
    field_obj = ui(f, strip, "DebugLevelNumber", (int(width * 1.3), 96))
    picture(f, field_obj, "panel", kind="Sliced", raycast=True)
    typed = words(f, ui(f, field_obj, "Typed", inset=(10, 8, 10, 8)), "", 44)
    field = f.comp(field_obj, "InputField", textComponent=ref(typed))
    play = debug_button(f, strip, "DebugPlay", "Play", width)
    hint = debug_button(f, strip, "DebugHint", "+3", width)
    # The reward gift with 3 hints and a booster.
    reward_gift = debug_button(f, strip, "DebugGift", "Gift", width)
    for name, label, method, arguments in DEBUG_BINDINGS:
        debug_button(f, strip, name, label, width, game, method, arguments)
    fields_of(cheat).update(cheatButton=ref(cheat_button), cheatGo=ref(strip), playButton=ref(play),
                            hintButton=ref(hint), inputField=ref(field), rewardGiftButton=ref(reward_gift))


def main_scene():
    f = File()
    camera = f.obj("Main Camera", position=[0, 0, -10], tag="MainCamera")
    main_camera = f.comp(camera, "Camera", orthographic=True, orthographicSize=5, backgroundColor=colour(SKY))
    f.comp(camera, "CameraScaler", cam=ref(main_camera))
    f.comp(camera, "SetCameraAdverty")

    audio = f.obj("Audio")
    players = {}
    for kind, count in (("sfx", 4), ("music", 1), ("voice", 1)):
        players[kind] = []
        for i in range(count):
            o = f.obj(f"{kind}Player{i}", parent=audio)
            source = f.comp(o, "AudioSource")
            players[kind].append(ref(f.comp(o, "AudioPlayer", audioSource=ref(source))))
    audio_service = f.comp(audio, "AdvancedAudioService", audioContainer="sounds/AudioContainer.json",
                           sfxPlayers=players["sfx"], musicPlayers=players["music"],
                           voicePlayers=players["voice"])

    ui_root = f.obj("UIManager")
    manager = f.comp(ui_root, "UIManager")
    # Sibling order is drawing order: the in-level display under the loading cover, the result
    # pages over both, the popups over everything but the notice, and the fly-in layer over all.
    home_page(f, ui_root)
    gameplay_page(f, ui_root)
    loading_page(f, ui_root)
    win_page(f, ui_root)
    lose_page(f, ui_root)
    popups(f, ui_root)
    home_popups(f, ui_root)
    notice_page(f, ui_root)
    currency_effect_page(f, ui_root)

    game = f.obj("GameManager")
    game_manager = f.comp(game, "GameManager", uiManager=ref(manager), advancedAudioService=ref(audio_service),
                          dailyQuestContainer="dailyquest/DailyQuestContainer.json",
                          rateQuest="dailyquest/RateQuest.json")
    # Last under the page manager, so drawn over every page.
    cheat_page(f, ui_root, game_manager)
    f.write("scenes/MainScene.json")


def loading_scene():
    f = File()
    camera = f.obj("Main Camera", position=[0, 0, -10], tag="MainCamera")
    f.comp(camera, "Camera", orthographic=True, orthographicSize=5, backgroundColor=colour(SKY))
    # Unit ids and keys live in settings/ads.json; the scene takes them from there.
    with open(os.path.join(ROOT, "settings", "ads.json"), encoding="utf-8") as settings:
        ad_settings = json.load(settings)
    ads = f.obj("ManagerAds")
    mrec = f.comp(ads, "BannerMrec", **ad_settings["BannerMrec"])
    # The library answers by object name: the native advert has an object of its own.
    native = f.comp(f.obj("NativeInterstitial"), "NativeInterstitial",
                    **ad_settings["NativeInterstitial"])
    f.comp(ads, "ManagerAds", bannerMrec=ref(mrec), nativeInterIngame=ref(native),
           **ad_settings["ManagerAds"])
    f.comp(f.obj("AdjustManager"), "AdjustManager", **ad_settings["AdjustManager"])
    f.comp(f.obj("AdvertySDKMultiScene"), "AdvertySDKMultiScene")
    reminders = f.obj("NotificationsManager")
    f.comp(reminders, "AndroidNotifications")
    f.comp(reminders, "iOSNotifications")
    f.comp(reminders, "NotificationsManager")
    screen = f.obj("LoadingScreen")
    f.comp(screen, "Canvas")
    canvas_scaler(f, screen)
    picture(f, ui(f, screen, "Background", inset=FULL), "background")
    picture(f, ui(f, screen, "Icon", (380, 380), (0, 330)), "icon", aspect=True)
    words(f, ui(f, screen, "Title", (900, 130), (0, 50)), "Knotwise", 96)
    # The bar starts empty: it fills from where the scene leaves it.
    _, fill = bar(f, screen, "Bar", (760, 72), (0, -300))
    label = words(f, ui(f, screen, "Label", (900, 90), (0, -410)), "Loading... 0%", BODY)
    f.comp(screen, "LoadingScreen", fillImage=ref(fill), loadingText=ref(label))
    f.write("scenes/LoadingScene.json")


def main():
    main_scene()
    loading_scene()
    daily_quests()
    # The level icons are the pictures named like the levels (tools/art paints them).
    icons = sorted(f"sprites/icons/{name}" for name in os.listdir(os.path.join(ROOT, "sprites", "icons"))
                   if name.endswith(".png"))
    write_json("ui/LevelIcons.json", {"type": "IconHomeContainer",
                                      "fields": {"defaultIcon": "sprites/ui/icon.png", "icons": icons}})
    write_json("settings/layers.json", {"physics": LAYERS, "sorting": SORTING})
    in_level_assets()
    gift_texts()


LANGUAGES = ("Vietnamese", "English", "Japanese", "Chinese", "Korean", "Portuguese", "French", "Russian",
             "Dutch", "Spanish", "Indonesian", "Thai", "Italian", "Arabic")

# Each quest: file name, invoker (and its fields), icon, step requirements, rewards (one per step) and
# its description in LANGUAGES' order, "{0}" standing for the step's requirement. The rate quest is
# the game manager's own and stays last, so adding or dropping it moves no other quest.
QUESTS = (
    ("CompleteLevels", ("CompleteLevelsQuestProgressionInvoker", {}), "star_full", (3, 6),
     (("Hint", 1), (("Hint", 1), ("BoosterTimer", 1))),
     ("Hoàn thành {0} màn mới", "Complete {0} new levels", "新しいレベルを{0}個クリア", "完成{0}个新关卡",
      "새 레벨 {0}개 완료", "Complete {0} níveis novos", "Terminez {0} nouveaux niveaux",
      "Пройдите {0} новых уровней", "Voltooi {0} nieuwe levels", "Completa {0} niveles nuevos",
      "Selesaikan {0} level baru", "ผ่านด่านใหม่ {0} ด่าน", "Completa {0} nuovi livelli",
      "أكمل {0} مستويات جديدة")),
    ("UseHints", ("ConsumeCurrencyQuestProgressionInvoker", {"currencyType": "Hint"}), "bulb", (2,),
     (("BoosterTimer", 1),),
     ("Dùng {0} gợi ý", "Use {0} hints", "ヒントを{0}回使う", "使用{0}次提示", "힌트 {0}개 사용",
      "Use {0} dicas", "Utilisez {0} indices", "Используйте {0} подсказки", "Gebruik {0} hints",
      "Usa {0} pistas", "Gunakan {0} petunjuk", "ใช้คำใบ้ {0} ครั้ง", "Usa {0} suggerimenti",
      "استخدم {0} تلميحات")),
    ("UseTimeBoosters", ("ConsumeCurrencyQuestProgressionInvoker", {"currencyType": "BoosterTimer"}), "clock",
     (2,), (("Hint", 1),),
     ("Dùng {0} lần thêm giờ", "Use {0} time boosters", "時間ブーストを{0}回使う", "使用{0}次加时",
      "시간 부스터 {0}개 사용", "Use {0} bônus de tempo", "Utilisez {0} bonus de temps",
      "Используйте {0} бонуса времени", "Gebruik {0} tijdboosters", "Usa {0} potenciadores de tiempo",
      "Gunakan {0} penambah waktu", "ใช้ตัวเพิ่มเวลา {0} ครั้ง", "Usa {0} bonus tempo",
      "استخدم {0} معززات الوقت")),
    ("PlayMinutes", ("PlayTimeQuestProgressionInvoker", {}), "clock", (10,), (("Hint", 1),),
     ("Chơi {0} phút", "Play for {0} minutes", "{0}分間プレイ", "游戏{0}分钟", "{0}분 동안 플레이",
      "Jogue por {0} minutos", "Jouez pendant {0} minutes", "Играйте {0} минут", "Speel {0} minuten",
      "Juega durante {0} minutos", "Bermain selama {0} menit", "เล่นเป็นเวลา {0} นาที",
      "Gioca per {0} minuti", "العب لمدة {0} دقائق")),
    ("CompleteQuests", ("QuestCompleteInvoker", {}), "check", (2,), (("Hint", 2),),
     ("Hoàn thành {0} nhiệm vụ", "Complete {0} quests", "クエストを{0}個達成", "完成{0}个任务",
      "퀘스트 {0}개 완료", "Complete {0} missões", "Terminez {0} quêtes", "Выполните {0} задания",
      "Voltooi {0} opdrachten", "Completa {0} misiones", "Selesaikan {0} misi", "ทำภารกิจสำเร็จ {0} รายการ",
      "Completa {0} missioni", "أكمل {0} مهام")),
    ("ReplayLevels", ("ReplayLevelQuestProgressionInvoker", {}), "replay", (2,), (("BoosterTimer", 1),),
     ("Chơi lại {0} màn", "Replay {0} levels", "レベルを{0}回リプレイ", "重玩{0}个关卡", "레벨 {0}개 다시 하기",
      "Jogue de novo {0} níveis", "Rejouez {0} niveaux", "Переиграйте {0} уровня", "Speel {0} levels opnieuw",
      "Repite {0} niveles", "Ulangi {0} level", "เล่นซ้ำ {0} ด่าน", "Rigioca {0} livelli",
      "أعد لعب {0} مستويات")),
    ("UnlockAllLevels", ("UnlockAllLevelsQuestProgressionInvoker", {}), "lock", (1,), (("Hint", 2),),
     ("Mở khóa mọi màn {0} lần", "Unlock all levels {0} time", "全レベルを{0}回解放", "解锁全部关卡{0}次",
      "모든 레벨 잠금 해제 {0}회", "Desbloqueie todos os níveis {0} vez", "Débloquez tous les niveaux {0} fois",
      "Откройте все уровни {0} раз", "Ontgrendel alle levels {0} keer", "Desbloquea todos los niveles {0} vez",
      "Buka semua level {0} kali", "ปลดล็อกทุกด่าน {0} ครั้ง", "Sblocca tutti i livelli {0} volta",
      "افتح جميع المستويات {0} مرة")),
    ("UnlockLevel", ("UnlockLevelByAdsQuestProgressionInvoker", {}), "lock", (1,), (("Hint", 1),),
     ("Mở khóa {0} màn bằng video", "Unlock {0} level with a video", "動画でレベルを{0}個解放",
      "观看视频解锁{0}个关卡", "동영상으로 레벨 {0}개 잠금 해제", "Desbloqueie {0} nível com um vídeo",
      "Débloquez {0} niveau avec une vidéo", "Откройте {0} уровень за видео", "Ontgrendel {0} level met een video",
      "Desbloquea {0} nivel con un vídeo", "Buka {0} level dengan video", "ปลดล็อก {0} ด่านด้วยวิดีโอ",
      "Sblocca {0} livello con un video", "افتح {0} مستوى بمشاهدة فيديو")),
    ("WatchVideos", ("WatchVideoInvoker", {}), "video", (2,), (("Hint", 1),),
     ("Xem {0} video", "Watch {0} videos", "動画を{0}本見る", "观看{0}个视频", "동영상 {0}개 시청",
      "Assista a {0} vídeos", "Regardez {0} vidéos", "Посмотрите {0} видео", "Bekijk {0} video's",
      "Mira {0} vídeos", "Tonton {0} video", "ดูวิดีโอ {0} รายการ", "Guarda {0} video", "شاهد {0} فيديوهات")),
    ("ThreeStarsInARow", ("WinWithThreeStarsQuestProgressionInvoker", {}), "star_full", (3,), (("Hint", 2),),
     ("Đạt 3 sao {0} màn liên tiếp", "Win {0} levels in a row with 3 stars", "3つ星で{0}連続クリア",
      "连续{0}关获得3星", "3별로 {0}연속 클리어", "Vença {0} níveis seguidos com 3 estrelas",
      "Gagnez {0} niveaux d'affilée avec 3 étoiles", "Пройдите {0} уровня подряд на 3 звезды",
      "Win {0} levels op rij met 3 sterren", "Gana {0} niveles seguidos con 3 estrellas",
      "Menangkan {0} level berturut-turut dengan 3 bintang", "ชนะ {0} ด่านติดกันด้วย 3 ดาว",
      "Vinci {0} livelli di fila con 3 stelle", "افز بـ {0} مستويات متتالية بثلاث نجوم")),
    ("RateQuest", ("RateQuestProgressionInvoker", {}), "star_full", (1,), (("Hint", 2),),
     ("Đánh giá trò chơi", "Rate the game", "ゲームを評価する", "为游戏评分", "게임 평가하기",
      "Avalie o jogo", "Notez le jeu", "Оцените игру", "Beoordeel het spel", "Valora el juego",
      "Beri nilai game", "ให้คะแนนเกม", "Valuta il gioco", "قيّم اللعبة")),
)


# The quest page's own texts, in LANGUAGES' order.
QUEST_PAGE_TEXTS = {
    "Popup.DailyQuest": ("Nhiệm vụ hằng ngày", "Daily quests", "デイリークエスト", "每日任务", "일일 퀘스트",
                         "Missões diárias", "Quêtes du jour", "Ежедневные задания", "Dagelijkse opdrachten",
                         "Misiones diarias", "Misi harian", "ภารกิจประจำวัน", "Missioni giornaliere",
                         "المهام اليومية"),
    "Quest.AllQuests": ("Hoàn thành mọi nhiệm vụ", "Complete every quest", "すべてのクエストを達成", "完成所有任务",
                        "모든 퀘스트 완료", "Complete todas as missões", "Terminez toutes les quêtes",
                        "Выполните все задания", "Voltooi alle opdrachten", "Completa todas las misiones",
                        "Selesaikan semua misi", "ทำภารกิจทั้งหมดให้สำเร็จ", "Completa tutte le missioni",
                        "أكمل كل المهام"),
}


def localization_key(key, texts):
    write_json(f"localization/keys/{key}.json", {"type": "LocalizationAsset", "fields": {
        "localizationStrings": [{"language": l, "value": t} for l, t in zip(LANGUAGES, texts, strict=True)]}})


def typed(name, **fields):
    return {"$type": f"Game.DailyQuest.{name}, Game", **fields}


# The picture a reward shows, by its (first) currency.
REWARD_ICONS = {"Hint": "sprites/ui/bulb.png", "BoosterTimer": "sprites/ui/clock.png"}


def quest_reward(reward):
    if isinstance(reward[0], str):
        return typed("QuestRewardCurrency", currencyType=reward[0], amount=reward[1], icon=REWARD_ICONS[reward[0]])
    return typed("QuestRewardCurrencyMultiple", icon=REWARD_ICONS[reward[0][0]],
                 rewards=[{"currencyType": c, "amount": n} for c, n in reward])


def daily_quests():
    paths = []
    for name, (invoker, invoker_fields), icon, steps, rewards, texts in QUESTS:
        key = f"Quest.{name}"
        localization_key(key, texts)
        path = f"dailyquest/{name}.json"
        write_json(path, {"type": "Quest", "fields": {
            "icon": f"sprites/ui/{icon}.png", "descriptionId": key,
            "conditions": [typed("QuestCondition", numberOfRequirements=n) for n in steps],
            "rewards": [quest_reward(r) for r in rewards],
            "invoker": typed(invoker, **invoker_fields), "progression": typed("QuestProgression")}})
        paths.append(path)
    write_json("dailyquest/DailyQuestContainer.json", {"type": "DailyQuestContainer", "fields": {"quests": paths}})
    for key, texts in QUEST_PAGE_TEXTS.items():
        localization_key(key, texts)


def in_level_assets():
    # The booster's label in white while one is owned, greyed when the next costs an advert.
    write_json("ui/BoosterAvailable.json", {"type": "Material", "fields": {"color": WHITE}})
    write_json("ui/BoosterUnavailable.json", {"type": "Material", "fields": {"color": colour("#E8EAF0")}})
    write_json("ui/ClockRingClip.json", {"type": "AnimationClip", "fields": {"length": 1, "loop": True}})
    write_json("ui/ClockRing.json", {"type": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "defaultState": "Animation", "states": [{"name": "Animation", "clip": "ui/ClockRingClip.json"}]}]}})


if __name__ == "__main__":
    main()
