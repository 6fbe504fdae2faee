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
LAYERS = {"Draggable": 6, "Tap": 7, "Hold": 8, "Cart": 9}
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
    under it, `y` above the middle. A modal one (whose buttons lead out) keeps taps from the level
    below."""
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
    home, _ = page(f, manager, "UIPageHome")
    picture(f, ui(f, home, "Background", inset=FULL), "background")
    picture(f, ui(f, home, "Icon", (280, 280), (0, -220), anchor=(0.5, 1)), "icon", aspect=True)
    words(f, ui(f, home, "Title", (900, 120), (0, -430), anchor=(0.5, 1)), "Knotwise", 88)
    # The chests and the star total under the title; the level grid is to fill the rest.
    chest = ui(f, home, "LevelChest", (150, 150), (-190, -590), anchor=(0.5, 1))
    picture(f, chest, "chest", aspect=True)
    stars = ui(f, home, "Stars", (330, 130), (110, -590), anchor=(0.5, 1))
    picture(f, stars, "panel", kind="Sliced")
    picture(f, ui(f, stars, "StarIcon", (96, 96), (70, 4), anchor=(0, 0.5)), "star_full", aspect=True)
    total = words(f, ui(f, stars, "TotalStars", (190, 100), (-110, 4), anchor=(1, 0.5)), "0", 60)
    badges = []
    for holder, name in ((chest, "LevelChestBadge"), (stars, "StarChestBadge")):
        badge = ui(f, holder, name, (64, 64), (-8, -8), anchor=(1, 1), active=False)
        picture(f, badge, "../levels/circle", color=colour("#F2606A"))  # a berry dot
        words(f, ui(f, badge, "Mark", inset=FULL), "!", 44, WHITE)
        badges.append(badge)
    home["components"][-1]["fields"].update(totalStarText=ref(total), levelChestsNotifications=ref(badges[0]),
                                            starChestsNotifications=ref(badges[1]))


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
    clock = ui(f, top, "Clock", (140, 140), (105, 14), anchor=(0, 0.5), active=False)
    picture(f, clock, "clock", aspect=True, color=[1, 1, 1, 0.45])
    clock_fill = picture(f, ui(f, clock, "Fill", inset=FULL), "clock", aspect=True, kind="Filled",
                         fillMethod="Radial360", fillOrigin=2, fillAmount=1)
    seconds = words(f, ui(f, clock, "Seconds", (160, 56), (0, -20), anchor=(0.5, 0)), "0", 40, WHITE)
    title = words(f, ui(f, top, "Title", (560, 80), (0, -55), anchor=(0.5, 1)), "", 52, WHITE)
    counter, counter_fill = bar(f, top, "ItemCounter", (460, 66), (0, 70), anchor=(0.5, 0))
    counter_text = words(f, ui(f, counter, "Count", inset=(0, 4, 0, 0)), "0/0", 38, WHITE)
    progress = f.comp(counter, "CountItemAndSetProgressBar", fillImage=ref(counter_fill), text=ref(counter_text),
                      duration=0.2, ease="OutQuad")
    hint = ui(f, top, "HintButton", (150, 150), (-105, 8), anchor=(1, 0.5))
    picture(f, hint, "button_green", kind="Sliced", raycast=True)
    f.comp(hint, "HintButton", button=ref(f.comp(hint, "Button")))
    picture(f, ui(f, hint, "Bulb", inset=(20, 26, 20, 14)), "bulb", aspect=True)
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


def loading_page(f, manager):
    loading, _ = page(f, manager, "UIPageLevelLoading", filledTime=1.0, fadeInDuration=0.2, fadeInEase="OutQuad",
                      fadeOutDuration=0.2, fadeOutEase="InQuad")
    picture(f, ui(f, loading, "Background", inset=FULL), "background")
    picture(f, ui(f, loading, "Icon", (300, 300), (0, 250)), "icon", aspect=True)
    _, fill = bar(f, loading, "Bar", (760, 72), (0, -200))
    percent = words(f, ui(f, loading, "Percent", (600, 90), (0, -310)), "0%", 56)
    # The cover over it all, faded away as the page shows and back as it hides.
    cover = ui(f, loading, "Cover", inset=FULL)
    bg = picture(f, cover, color=colour(NIGHT_DEEP))
    loading["components"][-1]["fields"].update(loadingText=ref(percent), fillImage=ref(fill), fadeBg=ref(bg))


def win_page(f, manager):
    # Light and green: a cream panel on leaf, gold stars along its top edge.
    win, _ = page(f, manager, "UIPageWin", icons="ui/LevelIcons.json")
    backdrop(f, win, LEAF_DEEP, 1)
    panel = ui(f, win, "Panel", (920, 900), (0, -20))
    picture(f, panel, "panel", kind="Sliced")
    stars = []
    for i, (x, y, size) in enumerate(((-260, -10, 200), (0, 30, 250), (260, -10, 200))):
        slot = ui(f, panel, f"StarSlot{i + 1}", (size, size), (x, y), anchor=(0.5, 1))
        picture(f, slot, "star_empty", aspect=True)
        star = ui(f, slot, f"Star{i + 1}", inset=FULL)
        picture(f, star, "star_full", aspect=True)
        stars.append(ref(star))
    icon = picture(f, ui(f, panel, "Icon", (300, 300), (0, -340), anchor=(0.5, 1)), aspect=True)
    win_text = body_text(f, panel, "WinText", 560, 300, 56)
    win["components"][-1]["fields"].update(winText=ref(win_text), icon=ref(icon), stars=stars)


def lose_page(f, manager):
    # Dark: the night panel on a deeper night, white words.
    lose, _ = page(f, manager, "UIPageLose", icons="ui/LevelIcons.json")
    backdrop(f, lose, NIGHT_DEEP, 1)
    panel = ui(f, lose, "Panel", (920, 900), (0, -40))
    picture(f, panel, "panel_dark", kind="Sliced")
    icon_obj = ui(f, panel, "Icon", (300, 300), (0, -230), anchor=(0.5, 1))
    icon = picture(f, icon_obj, aspect=True)
    # A berry cross on the icon's corner says the level was lost.
    picture(f, ui(f, icon_obj, "Lost", (120, 120), (-10, 10), anchor=(1, 0)), "close", aspect=True)
    reason = body_text(f, panel, "Reason", 450, 340, 52)
    reason["fields"]["color"] = WHITE
    lose["components"][-1]["fields"].update(losingReason=ref(reason), icon=ref(icon))


def popups(f, manager):
    hint, _, panel = popup(f, manager, "UIPageHint", "Popup.Hint", "bulb", 600)
    hint["components"][-1]["fields"].update(hintText=ref(body_text(f, panel, "HintText", 230, 300)))
    answer, _, panel = popup(f, manager, "UIPageAnswer", "Popup.Answer", "check", 500)
    answer["components"][-1]["fields"].update(answerText=ref(body_text(f, panel, "AnswerText", 230, 200, 56)))

    time_up, _, panel = popup(f, manager, "UIPageTimeUp", "TimeUp", "clock", 500, modal=True)
    _, reject = button(f, panel, "Reject", "button", "Button.GiveUp", (370, 140), (-200, 130), anchor=(0.5, 0))
    _, accept = button(f, panel, "Accept", "button_green", "Button.Continue", (370, 140), (200, 130),
                       anchor=(0.5, 0))
    time_up["components"][-1]["fields"].update(rejectButton=ref(reject), acceptButton=ref(accept))

    # Shown by the game or the level road, but with no way out of their own yet: they let taps
    # through rather than hold the game under them.
    popup(f, manager, "UIPageSkip", "Popup.Skip", "skip", 330)
    popup(f, manager, "UIPagePause", "Popup.Pause", "pause", 330)
    _, _, panel = popup(f, manager, "UIPageSelectHintOrAnswer", "Popup.HintOrAnswer", "bulb", 520)
    for name, x in (("bulb", -110), ("check", 110)):
        picture(f, ui(f, panel, name.capitalize(), (150, 150), (x, 130), anchor=(0.5, 0)), name, aspect=True)
    _, _, panel = popup(f, manager, "UIPageRate", "Popup.Rate", "star_full", 480)
    for i in range(5):
        picture(f, ui(f, panel, f"Star{i + 1}", (120, 120), ((i - 2) * 140, 120), anchor=(0.5, 0)), "star_full",
                aspect=True)
    # Over the home page at start-up: low enough to leave its header and star total in sight.
    _, _, panel = popup(f, manager, "UIPageDailyGift", "Popup.DailyGift", "gift", 520, y=-200)
    for name, x in (("coin", -110), ("chest", 110)):
        picture(f, ui(f, panel, name.capitalize(), (150, 150), (x, 130), anchor=(0.5, 0)), name, aspect=True)


def notice_page(f, manager):
    # A dark pill near the bottom that rises into place.
    notice, _ = page(f, manager, "UIText", fade=True, yStartPos=-200, moveDuration=0.4, ease="OutQuad", delay=1.5)
    holder = ui(f, notice, "Holder", (900, 140), (0, 460), anchor=(0.5, 0))
    pill = ui(f, holder, "Message", (900, 140))
    picture(f, pill, "panel_dark", kind="Sliced", color=[1, 1, 1, 0.95])
    words(f, ui(f, pill, "Words", inset=(36, 16, 36, 8)), "No video is ready. Please try again later.", 40, WHITE)
    notice["components"][-1]["fields"].update(target=ref(pill))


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
    # pages over both, the popups over everything but the notice.
    home_page(f, ui_root)
    gameplay_page(f, ui_root)
    loading_page(f, ui_root)
    win_page(f, ui_root)
    lose_page(f, ui_root)
    popups(f, ui_root)
    page(f, ui_root, "UIPageCurrencyEffect")
    notice_page(f, ui_root)

    game = f.obj("GameManager")
    f.comp(game, "GameManager", uiManager=ref(manager), advancedAudioService=ref(audio_service),
           dailyQuestContainer="dailyquest/DailyQuestContainer.json",
           rateQuest="dailyquest/RateQuest.json")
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
    write_json("dailyquest/RateQuest.json", {"type": "Quest"})
    write_json("dailyquest/DailyQuestContainer.json",
               {"type": "DailyQuestContainer", "fields": {"quests": ["dailyquest/RateQuest.json"]}})
    write_json("ui/LevelIcons.json", {"type": "IconHomeContainer", "fields": {"defaultIcon": "sprites/ui/icon.png"}})
    write_json("settings/layers.json", {"physics": LAYERS, "sorting": SORTING})


if __name__ == "__main__":
    main()
