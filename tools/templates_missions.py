"""The mission screen for tools/gen_templates.py: the two tab buttons with the achievement tab's
fading parts, the daily quest tab (rows and point rewards spawned from hidden templates, the time
left, the points and the bar) and the achievement tab's list, rank bar and rank tiers. Handle
fields name objects by their path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text

ROW = "DailyQuests/Templates/Row"
POINT = "DailyQuests/Templates/Point"


def _image(name):
    return _node(name, [_c("Image")])


def _daily_quests():
    row = _node("Row", [_c("QuestRow", _iconImage=ROW + "/Icon", _questNameText=ROW + "/Name", _questDescText=ROW + "/Description",
                            _progressBar=ROW + "/Bar", _progressText=ROW + "/Progress", _claimButton=ROW + "/Claim",
                            _goButton=ROW + "/Go", _rewardGroup=ROW + "/Rewards", _completeText=ROW + "/Complete",
                            _starPointText=ROW + "/Points", reward=ROW + "/Rewards/Slot", rootRewardsTrans=ROW + "/Rewards/Slots")],
                [_image("Icon"), _text("Name"), _text("Description"), _image("Bar"), _text("Progress"), _button("Claim"),
                 _button("Go"), _node("Rewards", [], [_node("Slots"), _node("Slot", [_c("GeneralItemIconSlot")], active=False)]),
                 _text("Complete"), _text("Points")], active=False)
    point = _node("Point", [_c("PointRewardButton", pointText=POINT + "/Point", overlayImage=POINT + "/Overlay",
                                iconSlot=POINT + "/Icon", targetEffect=POINT + "/Effect")],
                  [_text("Point"), _image("Overlay"), _node("Icon", [_c("GeneralItemIconSlot")]), _node("Effect", active=False)],
                  active=False)
    return _node("DailyQuests", [_c("Canvas"), _c("DailyQuestView", _questRowRoot="DailyQuests/Rows", _questRowTemplate=ROW,
                                                  _pointsRoot="DailyQuests/Points", _rewardButtonTemplate=POINT,
                                                  _timeLeftText="DailyQuests/TimeLeft", _currentPointText="DailyQuests/CurrentPoint",
                                                  _barFillImage="DailyQuests/Bar")],
                 [_node("Rows"), _node("Points"), _text("TimeLeft"), _text("CurrentPoint"), _image("Bar"),
                  _node("Templates", [], [row, point])])


CELL = "Achievements/List/Cell"
TIER = "RankTiers/List/Cell"
CATEGORIES = ["Character", "Adventure", "Challenge", "Collection", "Blacksmith", "Arena", "Production"]


def _cell():
    # One series: its tier's title, message and progress, the reward and its points, the claim.
    return _node("Cell", [_c("AchievementCell", title=CELL + "/Title", message=CELL + "/Message", progressText=CELL + "/Progress",
                             progressImage=CELL + "/Bar", Icon=CELL + "/Icon", claimRewardButton=CELL + "/Claim",
                             alreadyClaimRewardGO=CELL + "/Claimed", RewardGO=CELL + "/Reward", rewardSlot=CELL + "/Reward/Slot",
                             rewardPointSlot=CELL + "/Reward/Points")],
                 [_text("Title"), _text("Message"), _text("Progress"), _image("Bar"), _image("Icon"), _button("Claim"),
                  _node("Claimed"), _node("Reward", [], [_node("Slot", [_c("AchievementIconSlot")]), _text("Points")])], active=False)


def _tier_cell():
    return _node("Cell", [_c("AchievementTierCell", highLightImage=TIER + "/Highlight", icon=TIER + "/Icon", title=TIER + "/Title",
                             description=TIER + "/Description", rankText=TIER + "/Rank")],
                 [_image("Highlight"), _image("Icon"), _text("Title"), _text("Description"), _text("Rank")], active=False)


def _achievements():
    return [
        _node("Achievements", [_c("Canvas"), _c("AchievementView", achievementScrollViews="Achievements/List",
                                                categoryRoot="Achievements/Categories")],
              [_node("Categories", [], [_button(name, [_node("New", active=False)]) for name in CATEGORIES]),
               _node("List", [_c("AchievementScrollViews", cellTemplate=CELL, cellContainer="Achievements/List/Content",
                                 cellInterval=0.25, scrollOffset=0.0)], [_node("Content"), _cell()])]),
        _node("Rank", [_c("Canvas"), _c("AchievementRankView", extraTierButton="Rank/Tiers", rankTitle="Rank/Title", rankIcon="Rank/Icon",
                                        progressImage="Rank/Bar", progressText="Rank/Progress")],
              [_button("Tiers"), _text("Title"), _image("Icon"), _image("Bar"), _text("Progress")]),
        _node("RankTiers", [_c("Canvas"), _c("AchievementRankTierView", scrollViews="RankTiers/List", CloseButton="RankTiers/Close",
                                             bgCloseButton="RankTiers/Background")],
              [_node("List", [_c("AchievementTierScrollViews", cellTemplate=TIER, cellContainer="RankTiers/List/Content",
                                 cellInterval=0.25, scrollOffset=0.0)], [_node("Content"), _tier_cell()]),
               _button("Close"), _button("Background")]),
    ]


MISSION_VIEW = ("MissionView", OrderedDict([
    ("name", "MissionView"),
    ("components", [_c("Canvas"), _c("GraphicRaycaster"),
                    _c("MissionView", DailyQuest="Tabs/DailyQuest", Achievements="Tabs/Achievements",
                       achievementButtonGroup="Tabs/AchievementParts")]),
    ("children", [
        _node("Tabs", [], [_button("DailyQuest"), _button("Achievements"),
                           _node("AchievementParts", [], [_node("Part%d" % i, [_c("CanvasGroup")]) for i in range(3)])]),
        _daily_quests(),
    ] + _achievements()),
]))

TEMPLATES = [("ui", [MISSION_VIEW])]
