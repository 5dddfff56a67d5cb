"""The ad-free offer's popup for tools/gen_templates.py ("Popups/SkipInterstitialAds", as the two
ad-free store rows name it): a one-item sale on its own canvas, with the dimmed panel that fades,
the price tag (price on the buy button, the crossed-out price, the sale badge with its percentage),
the reward icons grown from a hidden icon template, and the buy and close buttons. Handle fields
name objects by their path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text

ICON = "Panel/RewardIcon"


def _reward_icon():
    # Copied once per reward of the row; the gold frame and the highlight wait for the popup.
    return _node("RewardIcon", [_c("BundleItemIconSlot", goldFrame=ICON + "/GoldFrame", highlightEffects=[ICON + "/Highlight"])],
                 [_node("GoldFrame", [_c("Image")], active=False), _node("Highlight", [_c("Image")], active=False)],
                 active=False)


SKIP_INTERSTITIAL_ADS = ("SkipInterstitialAds", OrderedDict([
    ("name", "SkipInterstitialAds"),
    ("components", [_c("Canvas", overrideSorting=True, sortingOrder=100), _c("GraphicRaycaster"),
                    _c("SkipInterstitialAdsPackage", backGround="Panel", canvasGroup="Panel", BuyButton="Panel/BuyButton",
                       CloseButton="Panel/CloseButton", Price="Panel/BuyButton/Price", OriginalPrice="Panel/OriginalPrice",
                       SalePercentage="Panel/SaleBadge/SalePercentage", saleBadge="Panel/SaleBadge",
                       spawnSlotIconBasedOnData=True, slotRoot="Panel/Rewards", slotTemplate=ICON)]),
    ("children", [
        _node("Panel", [_c("Image"), _c("CanvasGroup")], [
            _text("Title"), _text("Description"), _node("Rewards"),
            _node("SaleBadge", [_c("Image")], [_text("SalePercentage")]),
            _text("OriginalPrice"),
            _button("BuyButton", [_text("Price")]), _button("CloseButton"),
            _reward_icon(),
        ]),
    ]),
]))

TEMPLATES = [("Popups", [SKIP_INTERSTITIAL_ADS])]
