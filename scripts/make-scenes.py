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

    def obj(self, name, parent=None, active=True, layer=None, position=None, tag=None):
        o = {"id": self._id(), "name": name}
        if tag is not None:
            o["tag"] = tag
        if parent is not None:
            o["parent"] = parent["id"]
        if not active:
            o["active"] = False
        if layer is not None:
            o["layer"] = layer
        if position is not None:
            o["transform"] = {"position": position}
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


def text(f, parent, name, value=""):
    o = f.obj(name, parent=parent)
    return o, f.comp(o, "Text", text=value)


def image(f, parent, name):
    o = f.obj(name, parent=parent)
    return o, f.comp(o, "Image")


def main_scene():
    f = File()
    camera = f.obj("Main Camera", position=[0, 0, -10], tag="MainCamera")
    main_camera = f.comp(camera, "Camera", orthographic=True, orthographicSize=5)
    f.comp(camera, "CameraScaler", cam=ref(main_camera))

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

    ui = f.obj("UIManager")
    manager = f.comp(ui, "UIManager")

    home, _ = page(f, ui, "UIPageHome")
    _, total = text(f, home, "TotalStars", "0")
    level_badge = f.obj("LevelChestBadge", parent=home, active=False)
    star_badge = f.obj("StarChestBadge", parent=home, active=False)
    home["components"][-1]["fields"].update(totalStarText=ref(total), levelChestsNotifications=ref(level_badge),
                                            starChestsNotifications=ref(star_badge))

    gameplay, _ = page(f, ui, "UIPageGameplay", scaleUpValue=[1.3, 1.3, 1], scaleUpDuration=0.2, scaleUpEase="OutBack",
                       showWrongIconSound="Alarm Clock")
    wrong = f.obj("WrongIcon", parent=gameplay)
    bar = f.obj("ItemCounter", parent=gameplay)
    _, bar_fill = image(f, bar, "Fill")
    _, bar_text = text(f, bar, "Count", "0/0")
    progress = f.comp(bar, "CountItemAndSetProgressBar", fillImage=ref(bar_fill), text=ref(bar_text), duration=0.2,
                      ease="OutQuad")
    start_text, start_label = text(f, gameplay, "StartText")
    clock = f.obj("Clock", parent=gameplay, active=False)
    _, clock_fill = image(f, clock, "Fill")
    _, seconds = text(f, clock, "Seconds", "0")
    _, title = text(f, gameplay, "Title")
    _, fade_bg = image(f, gameplay, "FadeBg")
    fade_bg["fields"] = {"raycastTarget": False}
    quote_obj = f.obj("Quote", parent=gameplay, active=False)
    _, quote_text = text(f, quote_obj, "QuoteText")
    gameplay["components"][-1]["fields"].update(wrongIcon=ref(wrong), progressBar=ref(progress),
                                                startTextObj=ref(start_text), levelQuoteText=ref(quote_text),
                                                levelQuoteObj=ref(quote_obj), startText=ref(start_label),
                                                clock=ref(clock), clockFillImage=ref(clock_fill),
                                                secondsText=ref(seconds), titleText=ref(title), fadeBg=ref(fade_bg),
                                                fadeOutDuration=0.3, fadeOutEase="OutQuad", fadeInDuration=0.3,
                                                fadeInEase="InQuad")

    loading, _ = page(f, ui, "UIPageLevelLoading", filledTime=1.0, fadeInDuration=0.2, fadeInEase="OutQuad",
                      fadeOutDuration=0.2, fadeOutEase="InQuad")
    _, bg = image(f, loading, "Backdrop")
    _, fill = image(f, loading, "Bar")
    _, percent = text(f, loading, "Percent", "0%")
    loading["components"][-1]["fields"].update(loadingText=ref(percent), fillImage=ref(fill), fadeBg=ref(bg))

    win, _ = page(f, ui, "UIPageWin", icons="ui/LevelIcons.json")
    _, win_text = text(f, win, "WinText")
    _, win_icon = image(f, win, "Icon")
    stars = [ref(f.obj(f"Star{i + 1}", parent=win)) for i in range(3)]
    win["components"][-1]["fields"].update(winText=ref(win_text), icon=ref(win_icon), stars=stars)

    lose, _ = page(f, ui, "UIPageLose", icons="ui/LevelIcons.json")
    _, reason = text(f, lose, "Reason")
    _, lose_icon = image(f, lose, "Icon")
    lose["components"][-1]["fields"].update(losingReason=ref(reason), icon=ref(lose_icon))

    hint, _ = page(f, ui, "UIPageHint", fade=True)
    _, hint_text = text(f, hint, "HintText")
    hint["components"][-1]["fields"].update(hintText=ref(hint_text))
    answer, _ = page(f, ui, "UIPageAnswer", fade=True)
    _, answer_text = text(f, answer, "AnswerText")
    answer["components"][-1]["fields"].update(answerText=ref(answer_text))

    time_up, _ = page(f, ui, "UIPageTimeUp", fade=True)
    buttons = {}
    for name in ("Reject", "Accept"):
        o = f.obj(name, parent=time_up)
        f.comp(o, "Image")
        buttons[name] = f.comp(o, "Button")
    time_up["components"][-1]["fields"].update(rejectButton=ref(buttons["Reject"]), acceptButton=ref(buttons["Accept"]))

    for name in ("UIPageSkip", "UIPagePause", "UIPageSelectHintOrAnswer", "UIPageRate", "UIPageDailyGift"):
        page(f, ui, name, fade=True)
    page(f, ui, "UIPageCurrencyEffect")
    notice, _ = page(f, ui, "UIText", fade=True, yStartPos=-200, moveDuration=0.4, ease="OutQuad", delay=1.5)
    notice_obj, _ = text(f, notice, "Message", "No video is ready. Please try again later.")
    notice["components"][-1]["fields"].update(target=ref(notice_obj))

    game = f.obj("GameManager")
    f.comp(game, "GameManager", uiManager=ref(manager), advancedAudioService=ref(audio_service),
           dailyQuestContainer="dailyquest/DailyQuestContainer.json",
           rateQuest="dailyquest/RateQuest.json")
    f.write("scenes/MainScene.json")


def loading_scene():
    f = File()
    camera = f.obj("Main Camera", position=[0, 0, -10], tag="MainCamera")
    f.comp(camera, "Camera", orthographic=True, orthographicSize=5)
    ads = f.obj("ManagerAds")
    f.comp(ads, "ManagerAds", bannerAdUnitId="sim-banner", interstitialAdUnitId="sim-interstitial",
           rewardedAdsAdUnitId="sim-rewarded", appOpenAdUnitId="sim-app-open", mrecAdUnitId="sim-mrec")
    screen = f.obj("LoadingScreen")
    f.comp(screen, "Canvas")
    canvas_scaler(f, screen)
    _, bar = image(f, screen, "Bar")
    _, label = text(f, screen, "Label", "Loading... 0%")
    f.comp(screen, "LoadingScreen", fillImage=ref(bar), loadingText=ref(label))
    f.write("scenes/LoadingScene.json")


def main():
    main_scene()
    loading_scene()
    write_json("dailyquest/RateQuest.json", {"type": "Quest"})
    write_json("dailyquest/DailyQuestContainer.json",
               {"type": "DailyQuestContainer", "fields": {"quests": ["dailyquest/RateQuest.json"]}})
    write_json("ui/LevelIcons.json", {"type": "IconHomeContainer"})
    write_json("settings/layers.json", {"physics": LAYERS, "sorting": SORTING})


if __name__ == "__main__":
    main()
