"""The VIP screen for tools/gen_templates.py: the level, requirement and countdown texts, the
progress bar, the store, claim, previous and next buttons, the benefit box (lines from a hidden
template, each with its number and its "new" icon) and the instant and daily reward boxes (icon
slots from a hidden template, with their locked and claimed overlays). Handle fields name objects
by their path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text

LINE = "Benefits/Templates/Line"


def _benefit_box():
    line = _node("Line", [_c("VipAffix", text=LINE + "/Text", numberText=LINE + "/Number", newIcon=LINE + "/New")],
                 [_text("Text"), _text("Number"), _node("New", [_c("Image")], active=False)], active=False)
    return _node("Benefits", [_c("VipAffixBox", title="Benefits/Title", lineTemplate=LINE, lineRoot="Benefits/Lines")],
                 [_text("Title"), _node("Lines"), _node("Templates", [], [line])])


def _reward_box(name):
    slot = name + "/Templates/Slot"
    icon = _node("Slot", [_c("SelectableIconSlot", shinyEffect=slot + "/Shine", disableOverlay=slot + "/Locked",
                             claimedOverlay=slot + "/Claimed")],
                 [_node("Shine", [_c("Image")], active=False), _node("Locked", [_c("Image")], active=False),
                  _node("Claimed", [_c("Image")], active=False)], active=False)
    return _node(name, [_c("VipRewardBox", title=name + "/Title", iconSlot=slot, slotRoot=name + "/Slots")],
                 [_text("Title"), _node("Slots"), _node("Templates", [], [icon])])


VIP_VIEW = ("VipView", OrderedDict([
    ("name", "VipView"),
    ("components", [_c("Canvas"), _c("GraphicRaycaster"),
                    _c("VipView", levelText="Level", requirementText="Requirement", countdownText="Countdown",
                       storeButton="Store", claimButton="Claim", previousButton="Previous", nextButton="Next",
                       affixBox="Benefits", instantBox="Instant", dailyBox="Daily", progressBar="Progress")]),
    ("children", [
        _text("Level"), _text("Requirement"), _text("Countdown"),
        _node("Progress", [_c("ProgressBar", _fillImage="Progress/Fill", _valueText="Progress/Value")],
              [_node("Fill", [_c("Image")]), _text("Value")]),
        _button("Store"), _button("Claim"), _button("Previous"), _button("Next"),
        _benefit_box(), _reward_box("Instant"), _reward_box("Daily"),
    ]),
]))

TEMPLATES = [("ui", [VIP_VIEW])]
