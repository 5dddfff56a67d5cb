"""The arena screen for tools/gen_templates.py: the screen's view, the battle tab with its four tab
buttons, loading indicator and player list (with its hidden row template), the statistics tab
with its daily win rewards and season rank rewards panels, and the opponent preview with its seven
equipment slots. Handle fields name objects by their path from the
template's root; the preview finds its slots and the daily rewards panel its cells itself (a template field
holds no list of handles).
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text


def _tab(name):
    path = "Battle/Tabs/" + name
    return _node(name, [_component("Image"), _component("Button"),
                        _component("ArenaTabButton", button=path, text=path + "/Label", image=path + "/Image")],
                 [_node("Image", [_component("Image")]), _text("Label")])


def _spinner_text(parent, name):
    path = parent + "/" + name
    return _node(name, [_component("LoadingTextMeshPro", text=path + "/Text", loadingIcon=path + "/Spinner")],
                 [_node("Text", [_component("RichText")]), _node("Spinner", [_component("Image")])])


def _row():
    row = "Battle/List/RowTemplate"
    fields = dict(rankBox=row + "/RankBox", playerIcon=row + "/Avatar", playerCountryFlag=row + "/Flag",
                  rankIcon=row + "/RankIcon", powerImage=row + "/PowerImage", playerName=row + "/Name",
                  powerNumber=row + "/Power", battleDate=row + "/Date", rankPoint=row + "/Points", WonText=row + "/Won",
                  LostText=row + "/Lost", battleButtonText=row + "/Fight/Label", previewButton=row + "/Preview",
                  battleButton=row + "/Fight")
    return _node("RowTemplate", [_component("ArenaPlayerInfoCell", **fields)], [
        _node("RankBox", [_component("RankBox", text=row + "/RankBox/Number", icon=row + "/RankBox/Icon")],
              [_text("Number"), _node("Icon", [_component("Image")])]),
        _node("Avatar", [_component("Image")]), _node("Flag", [_component("Image")]),
        _node("RankIcon", [_component("Image")]), _node("PowerImage", [_component("Image")]),
        _node("Name", [_component("RichText")]), _text("Power"), _text("Date"), _text("Points"), _text("Won"), _text("Lost"),
        _button("Preview"), _button("Fight", [_text("Label")]),
    ], active=False)


def _slot(i):
    path = "Preview/Slots/Slot%d" % i
    return _node("Slot%d" % i, [_component("ArenaInventorySlot", highLightFrame=path + "/Highlight", frame=path + "/Frame",
                                           icon=path + "/Item/Icon", loadingIcon=path + "/Spinner",
                                           inventorySlot=path + "/Item", socketText=path + "/Item/Sockets")], [
        _node("Frame", [_component("Image")]), _node("Highlight", [_component("Image")], active=False),
        _node("Spinner", [_component("Image"), _component("LoadingIcon", loadingIcon=path + "/Spinner")]),
        _node("Item", [], [_node("Icon", [_component("Image")]), _text("Sockets")]),
    ])


def _rank_cell(path, name, active=True):
    # One reward row: rank icon, title, description and the hidden slot its reward slots copy.
    at = path + "/" + name
    return _node(name, [_component("ArenaRankInfoCell", rankIcon=at + "/Icon", titleText=at + "/Title", descText=at + "/Desc",
                                   content=at + "/Slots", rewardSlotTemplate=at + "/Slots/SlotTemplate")], [
        _node("Icon", [_component("Image")]), _text("Title"), _text("Desc"),
        _node("Slots", [], [_node("SlotTemplate", [_component("GeneralItemIconSlot")], active=False)]),
    ], active=active)


# The daily win rewards: one cell per row of the built-in arena daily rewards.
ARENA_DAILY_REWARDS = 5
# A reached reward shows the tick the item info panel marks a reached set bonus with.
DAILY_REWARD_DONE_SPRITE = "SpriteAt_General/Icon_Tick"


def _stats():
    fields = dict(seasonTitle="Stat/Season", seasonTimeLeftText="Stat/TimeLeft", playerNameText="Stat/Name",
                  playerPowerText="Stat/Power", dailyRewardProgressText="Stat/Progress", playerIcon="Stat/Avatar",
                  playerRankIcon="Stat/RankIcon", rewardProgressImage="Stat/ProgressBar", playerRankText="Stat/Rank",
                  playerPointText="Stat/Points", wonText="Stat/Won", lostText="Stat/Lost", winRateText="Stat/WinRate",
                  winStreakText="Stat/Streak", dailyRewardListButton="Stat/Daily", rankRewardListButton="Stat/SeasonRewards",
                  fbGroup="Stat/Community", dailyRewardHighlightEffect="Stat/Daily/Shine",
                  rankRewardHighlightEffect="Stat/SeasonRewards/Shine")
    return _node("Stat", [_component("ArenaStatView", **fields)], [
        _text("Season"), _text("TimeLeft"), _text("Name"), _text("Power"), _text("Progress"),
        _node("Avatar", [_component("Image")]), _node("RankIcon", [_component("Image")]), _node("ProgressBar", [_component("Image")]),
        _spinner_text("Stat", "Rank"), _spinner_text("Stat", "Points"), _spinner_text("Stat", "Won"), _spinner_text("Stat", "Lost"),
        _spinner_text("Stat", "WinRate"), _spinner_text("Stat", "Streak"),
        _button("Daily", [_node("Shine", [_component("Image")], active=False)]),
        _button("SeasonRewards", [_node("Shine", [_component("Image")], active=False)]),
        _button("Community"),
    ])


def _daily_rewards():
    return _node("DailyRewards", [_component("Canvas"), _component("ArenaWinStreakInfoView", CloseButton="DailyRewards/Close",
                                                                   DoneImage=DAILY_REWARD_DONE_SPRITE)], [
        _button("Close"),
        _node("Cells", [_component("VerticalLayoutGroup")],
              [_rank_cell("DailyRewards/Cells", "Cell%d" % i) for i in range(ARENA_DAILY_REWARDS)]),
    ], active=False)


def _rank_rewards():
    return _node("RankRewards", [_component("Canvas"),
                                 _component("ArenaRankRewardView", closeButton="RankRewards/Close", rowTemplate="RankRewards/Row",
                                            topRankContentParent="RankRewards/Top", rankContentParent="RankRewards/Ranks")], [
        _button("Close"), _rank_cell("RankRewards", "Row", active=False),
        _node("Top", [_component("VerticalLayoutGroup")]), _node("Ranks", [_component("VerticalLayoutGroup")]),
    ], active=False)


ARENA_VIEW = ("ArenaView", OrderedDict([
    ("name", "ArenaView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("ArenaView")]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Battle", [_component("ArenaBattleView", arenaScrollView="Battle/List", topRankTabButton="Battle/Tabs/TopRank",
                                    myLeagueTabButton="Battle/Tabs/MyLeague", battleTabButton="Battle/Tabs/Battle",
                                    historyTabButton="Battle/Tabs/History", loadingIcon="Battle/Loading")], [
            _node("Tabs", [], [_tab("TopRank"), _tab("MyLeague"), _tab("Battle"), _tab("History")]),
            _spinner_text("Battle", "Loading"),
            _node("List", [_component("ScrollRect"),
                           _component("ArenaScrollView", rect="Battle/List", layout="Battle/List/Content",
                                      fitter="Battle/List/Content", contentHolder="Battle/List/Content",
                                      rowTemplate="Battle/List/RowTemplate")], [
                _node("Content", [_component("VerticalLayoutGroup"), _component("ContentSizeFitter")]),
                _row(),
            ]),
        ]),
        _stats(),
        _daily_rewards(),
        _rank_rewards(),
        _node("Preview", [_component("Canvas"),
                          _component("ArenaPreviewPlayerView", playerNameText="Preview/Name", playerPowerText="Preview/Power",
                                     playerIcon="Preview/Avatar", countryIcon="Preview/Flag", dmgText="Preview/Damage",
                                     armorText="Preview/Armor", hpText="Preview/Hp", critText="Preview/Crit",
                                     back="Preview/Back", reportGo="Preview/Report", reportBtn="Preview/Report")], [
            _node("Name", [_component("RichText")]), _text("Power"), _node("Avatar", [_component("Image")]),
            _node("Flag", [_component("Image")]), _spinner_text("Preview", "Damage"), _spinner_text("Preview", "Armor"), _spinner_text("Preview", "Hp"),
            _spinner_text("Preview", "Crit"), _node("Slots", [], [_slot(i) for i in range(7)]), _button("Back"), _button("Report"),
        ], active=False),
    ]),
]))

TEMPLATES = [("ui", [ARENA_VIEW])]
