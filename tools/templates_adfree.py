"""The ad-free offer's popup for tools/gen_templates.py ("Popups/SkipInterstitialAds", as the two
ad-free store rows name it): a one-item sale on its own canvas, with the dimmed panel that fades,
the price tag (price on the buy button, the crossed-out price, the sale badge with its percentage),
the reward icons grown from a hidden icon template, and the buy and close buttons. Handle fields
name objects by their path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text
from templates_popupparts import price_parts, price_tag, reward_icon

ICON = "Panel/RewardIcon"


SKIP_INTERSTITIAL_ADS = ("SkipInterstitialAds", OrderedDict([
    ("name", "SkipInterstitialAds"),
    ("components", [_c("Canvas", overrideSorting=True, sortingOrder=100), _c("GraphicRaycaster"),
                    _c("SkipInterstitialAdsPackage", backGround="Panel", canvasGroup="Panel", BuyButton="Panel/BuyButton",
                       CloseButton="Panel/CloseButton", **price_tag("Panel/BuyButton"),
                       spawnSlotIconBasedOnData=True, slotRoot="Panel/Rewards", slotTemplate=ICON)]),
    ("children", [
        _node("Panel", [_c("Image"), _c("CanvasGroup")], [
            _text("Title"), _text("Description"), _node("Rewards"),
            *price_parts("Panel/BuyButton"), _button("CloseButton"),
            reward_icon(ICON),
        ]),
    ]),
]))

TEMPLATES = [("Popups", [SKIP_INTERSTITIAL_ADS])]
