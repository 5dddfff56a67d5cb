"""Parts every package popup layout shares, for the popup modules of tools/gen_templates.py: the
price tag (the price on the buy button, the crossed-out price, the sale badge with its percentage)
and the hidden reward icon the popup copies once per reward. Handle fields name objects by their
path from the template's root."""

from templates_advmap import _button, _component as _c, _node, _text


def price_tag(buy):
    # The popup's handle fields of the price tag whose buy button is at `buy`.
    return dict(Price=buy + "/Price", OriginalPrice="Panel/OriginalPrice", SalePercentage="Panel/SaleBadge/SalePercentage",
                saleBadge="Panel/SaleBadge")


def price_parts(buy):
    return [_node("SaleBadge", [_c("Image")], [_text("SalePercentage")]), _text("OriginalPrice"),
            _button(buy.split("/")[-1], [_text("Price")])]


def reward_icon(path):
    # Copied once per reward of the row; the gold frame and the highlight wait for the popup.
    return _node("RewardIcon", [_c("BundleItemIconSlot", goldFrame=path + "/GoldFrame", highlightEffects=[path + "/Highlight"])],
                 [_node("GoldFrame", [_c("Image")], active=False), _node("Highlight", [_c("Image")], active=False)],
                 active=False)
