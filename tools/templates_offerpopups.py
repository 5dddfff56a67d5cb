"""The package popups the store rows name that have a layout of their own, for tools/gen_templates.py:
"Popups/LevelUpPackage" (the growth fund's ladder of rungs with a claim button each, the total gems,
the player's level and progress, the price tag), "Popups/DailyGemPackage" (one sale whose day
count and countdown show once bought, when the buy part hides) and "Popups/LimitSaleMenu" (the main
menu's limited sale: one bundle line per package with the window's time left) and "Popups/GoldPackage"
(the top bar's gold offer: a line per gold pack with its weekly sales left, and the free pack an
ad pays for). Each has its own
canvas, the dimmed panel that fades and the buy and close buttons. Handle fields name objects by
their path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text
from templates_popupparts import price_parts, price_tag, reward_icon


def _frame(name, popup, parts):
    # The popup's own canvas over the host, its panel (background and fade) and the close button.
    return (name, OrderedDict([
        ("name", name),
        ("components", [_c("Canvas", overrideSorting=True, sortingOrder=100), _c("GraphicRaycaster"), popup]),
        ("children", [_node("Panel", [_c("Image"), _c("CanvasGroup")], [_text("Title")] + parts + [_button("CloseButton")])]),
    ]))


# ---- the growth fund ----

RUNG = "Panel/Ladder/Viewport/Rung"


def _rung():
    # One rung, copied once per level of the row: "Lv" and the level, the claim button or the
    # claimed or not-reached mark, the gems and the further reward (copies of a hidden icon slot
    # whose shine plays once the level is reached).
    slot = RUNG + "/Slot"
    return _node("Rung", [_c("Image"),
                          _c("LvPackage", LevelRequirementText=RUNG + "/Level", claimButton=RUNG + "/Claim",
                             claimedMark=RUNG + "/Claimed", notReachedMark=RUNG + "/NotReached", slotRoot=RUNG + "/Slots",
                             iconSlotTemplate=slot, highlightBackground=RUNG)], [
        _text("Level"), _button("Claim", [_text("Label")]),
        _node("Claimed", [_c("Image")], active=False), _node("NotReached", [_c("Image")], active=False),
        _node("Slots", [_c("HorizontalLayoutGroup")]),
        _node("Slot", [_c("SelectableIconSlot", shinyEffect=slot + "/Shine", disableOverlay=slot + "/Disabled",
                          claimedOverlay=slot + "/ClaimedOverlay")],
              [_node("Shine", [_c("Image")], active=False), _node("Disabled", [_c("Image")], active=False),
               _node("ClaimedOverlay", [_c("Image")], active=False)], active=False),
    ], active=False)


LEVEL_UP_PACKAGE = _frame("LevelUpPackage", _c(
    "LevelUpPackageModalPopup", backGround="Panel", canvasGroup="Panel", BuyButton="Panel/BuyButton",
    CloseButton="Panel/CloseButton", rootContent="Panel/Ladder/Viewport/Content", lvPackageTemplate=RUNG,
    totalGemText="Panel/TotalGems", levelText="Panel/Progress/Level", progressBar="Panel/Progress/Bar",
    ScrollRect="Panel/Ladder", **price_tag("Panel/BuyButton")), [
    _text("Description"), _text("TotalGems"),
    _node("Progress", [], [_text("Level"),
                           _node("Bar", [_c("ProgressBar", _fillImage="Panel/Progress/Bar/Fill", _valueText="Panel/Progress/Bar/Value")],
                                 [_node("Fill", [_c("Image")]), _text("Value")])]),
    _node("Ladder", [_c("ScrollRect")], [
        _node("Viewport", [_c("Image")], [_node("Content", [_c("HorizontalLayoutGroup"), _c("ContentSizeFitter")]), _rung()]),
    ]),
] + price_parts("Panel/BuyButton"))

# ---- the daily gems ----

DAILY_GEM_ICON = "Panel/RewardIcon"

DAILY_GEM_PACKAGE = _frame("DailyGemPackage", _c(
    "DailyGemPackageModal", backGround="Panel", canvasGroup="Panel", BuyButton="Panel/BuyPart/BuyButton",
    CloseButton="Panel/CloseButton", informationText="Panel/Information",
    objectsToDisableOnAlreadyBuy=["Panel/BuyPart", "Panel/SaleBadge", "Panel/OriginalPrice"],
    spawnSlotIconBasedOnData=True, slotRoot="Panel/Rewards", slotTemplate=DAILY_GEM_ICON,
    **price_tag("Panel/BuyPart/BuyButton")), [
    _text("Description"), _node("Rewards"),
    _node("Information", [_c("Text")], active=False),
    _node("SaleBadge", [_c("Image")], [_text("SalePercentage")]), _text("OriginalPrice"),
    _node("BuyPart", [], [_button("BuyButton", [_text("Price")])]),
    reward_icon(DAILY_GEM_ICON),
])

# ---- the main menu's limited sale ----

LINE = "Panel/BundleLine"


def _bundle_line(name="BundleLine", active=False):
    # One package's line, copied per package of the group (the template stays hidden): title,
    # reward icons, the buy part with its price, the crossed-out price with the discount, the sale
    # limit and the sold-out mark.
    line = "Panel/" + name
    icon = line + "/RewardIcon"
    return _node(name, [_c("UIBundleItem", titleText=line + "/Title", buyButton=line + "/SalePart/BuyButton",
                           buyButtonText=line + "/SalePart/BuyButton/Text", priceText=line + "/SalePart/Price",
                           salePart=line + "/SalePart", soldOutMark=line + "/SoldOut",
                           saleObjectPrice=line + "/SaleObjectPrice",
                           percentageText=line + "/SaleObjectPrice/Percentage",
                           fakePriceText=line + "/SaleObjectPrice/FakePrice", limitText=line + "/Limit",
                           iconRoot=line + "/Rewards", iconSlotTemplate=icon)], [
        _text("Title"), _node("Rewards"), reward_icon(icon),
        _node("SalePart", [], [_button("BuyButton", [_text("Text")]), _text("Price")]),
        _node("SaleObjectPrice", [], [_text("Percentage"), _text("FakePrice")]),
        _text("Limit"), _node("SoldOut", [_c("Image")], active=False),
    ], active=active)


LIMIT_SALE_MENU = _frame("LimitSaleMenu", _c(
    "LimitSaleOfferMenuGroupPackage", backGround="Panel", canvasGroup="Panel", CloseButton="Panel/CloseButton",
    bundleParent="Panel/Lines", bundleTemplate=LINE, countDownText="Panel/CountDown"), [
    _text("CountDown"), _node("Lines", [_c("VerticalLayoutGroup")]), _bundle_line(),
])

# ---- the top bar's gold offer ----

# The gold packs' lines, then the free pack's own line, whose buy button asks for the ad.
GOLD_PACKAGE = _frame("GoldPackage", _c(
    "LimitSaleGroupPackage_GoldPackage", backGround="Panel", canvasGroup="Panel", CloseButton="Panel/CloseButton",
    bundleParent="Panel/Lines", bundleTemplate=LINE, countDownText="Panel/CountDown", freeItem="Panel/FreeLine"), [
    _text("CountDown"), _node("Lines", [_c("VerticalLayoutGroup")]), _bundle_line(), _bundle_line("FreeLine", True),
])

TEMPLATES = [("Popups", [LEVEL_UP_PACKAGE, DAILY_GEM_PACKAGE, LIMIT_SALE_MENU, GOLD_PACKAGE])]
