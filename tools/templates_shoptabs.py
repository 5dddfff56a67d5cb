"""The shop's tab pages for the shop view of tools/templates_menuscene.py: one page per tab under
"Pages", each with its row template (kept under a hidden "Templates" object) and the root its
rows go under; the gold, material and booster pages carry their goods lists. Handle fields name
objects by their path from the shop view's root. Sprites name "atlas/sprite" of the game's atlases."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

# The gold page's packs: (image, amount, bonus, price in gems).
GOLD_PACKS = [
    ("SpriteAt_Currency/Icon_Currency_Gold", 1000, 0, 10),
    ("SpriteAt_Currency/Icon_Currency_Gold", 5500, 500, 50),
    ("SpriteAt_Currency/Icon_Currency_Gold", 12000, 2000, 100),
    ("SpriteAt_Currency/Icon_Currency_Gold", 65000, 15000, 500),
]
# The material page: (material, amount, price in gems); prices need not be whole.
MATERIALS = [
    ("Alteration", 5, 12.5), ("Chaos", 5, 25), ("Divine", 2, 30), ("Transmutation", 5, 12.5),
    ("Regal", 2, 30), ("Blessed", 1, 40), ("Ore_Weapon", 10, 20), ("Ore_Armor", 10, 20), ("Ore_Accessory", 10, 20),
]
# The booster page: (booster id, amount, bonus, price in gems).
BOOSTERS = [
    ("ExpChar", 5, 0, 50), ("ExpChar", 10, 5, 90),
    ("ExpMastery", 5, 0, 50), ("ExpMastery", 10, 5, 90),
    ("Gold", 5, 0, 50), ("Gold", 10, 5, 90),
    ("AutoFight", 5, 0, 30), ("AutoFight", 10, 5, 50),
]
# The stamina page's free-chest widget: (chest, currency, currency amount, stamina, booster id,
# booster amount, price in gems). The free one opens once an hour; any claim starts the hour again.
FREE_CHESTS = [
    ("Free", "Gold", 500, 5, "AutoFight", 1, 0),
    ("Ads", "Gold", 1500, 10, "AutoFight", 2, 0),
    ("Gem", "Gold", 5000, 30, "AutoFight", 5, 50),
]
CURRENCY_TYPES = {"Gold": 0, "Gem": 1}  # the field holds the enum's number


def _rich(name):
    return _node(name, [_component("RichText")])


def _image(name):
    return _node(name, [_component("Image")])


def _preview_row(base, **extra):
    fields = OrderedDict([
        ("_buyButton", base + "/Buy"), ("_previewButton", base + "/Preview"), ("_image", base + "/Image"),
        ("_CurrencyIcon", base + "/Currency/Icon"), ("_titleText", base + "/Title"), ("_descText", base + "/Desc"),
        ("_normalPriceText", base + "/NormalPrice"), ("_cashPriceText", base + "/CashPrice"),
        ("_originalPriceText", base + "/OriginalPrice"), ("_viewText", base + "/ViewText"),
        ("currencyGo", base + "/Currency"), ("hotGo", base + "/Hot"),
    ])
    children = [_button("Buy"), _button("Preview"), _image("Image"), _rich("Title"), _rich("Desc"), _rich("NormalPrice"),
                _rich("CashPrice"), _rich("OriginalPrice"), _rich("ViewText"), _node("Currency", [], [_image("Icon")]),
                _node("Hot", [_component("Image")], active=False)]
    for field, name in extra.items():
        fields[field] = base + "/" + name
        children.append(_rich(name) if field.endswith("Text") else _node(name, [_component("Image")], active=False))
    return fields, children


def _preview_node(name, base, component="StoreItemPreview", active=True, **extra):
    fields, children = _preview_row(base, **extra)
    return _node(name, [_component(component, **fields)], children, active=active)


def _currency_row(base):
    return _node("Row", [_component("ShopItemCurrency", buyButton=base + "/Buy", previewButton=base + "/Preview", icon=base + "/Icon",
                                    amountText=base + "/Amount", bonusText=base + "/Bonus", priceText=base + "/Buy/Price")],
                 [_button("Buy", [_text("Price")]), _button("Preview"), _image("Icon"), _text("Amount"), _text("Bonus")])


def _material_row(base):
    return _node("Row", [_component("Image"), _component("Button"),
                         _component("MaterialShopItem", button=base, icon=base + "/Icon", nameText=base + "/Name",
                                    amountText=base + "/Amount", priceText=base + "/Price")],
                 [_image("Icon"), _text("Name"), _text("Amount"), _text("Price")])


def _booster_row(base):
    return _node("Row", [_component("ShopItemBooster", buyButton=base + "/Buy", icon=base + "/Icon", amountText=base + "/Amount",
                                    bonusText=base + "/Bonus", priceText=base + "/Buy/Price")],
                 [_button("Buy", [_text("Price")]), _image("Icon"), _text("Amount"), _text("Bonus")])


def _page(name, view, rows, extra_fields=None, extra_children=None, data=None):
    """A tab page: its view component, the rows' root, the templates; `rows` makes each template
    from its path."""
    path = "Pages/" + name
    fields = OrderedDict([("shopItemTemplate", path + "/Templates/Row"), ("root", path + "/Rows")])
    fields.update(extra_fields or {})
    if data is not None:
        fields["DataItems"] = data
    templates = rows(path + "/Templates")
    return _node(name, [_component(view, **fields)],
                 (extra_children or []) + [_node("Rows"), _node("Templates", [], templates, active=False)], active=False)


def _store_rows(component="StoreItemPreview", **extra):
    return lambda base: [_preview_node("Row", base + "/Row", component, **extra)]


def _free_row(page, name):
    return {name: "Pages/" + page + "/Free"}, [_preview_node("Free", "Pages/" + page + "/Free")]


def _gold_data():
    return [OrderedDict([("Image", image), ("Amount", amount), ("BonusAmount", bonus), ("Price", price)])
            for image, amount, bonus, price in GOLD_PACKS]


def _material_data():
    return [OrderedDict([("Image", "SpriteAt_Material/" + material), ("MaterialType", material), ("Amount", amount), ("Price", price)])
            for material, amount, price in MATERIALS]


def _booster_data():
    return [OrderedDict([("Id", booster), ("Image", "SpriteAt_Booster/Icon_Booster_" + booster), ("Amount", amount),
                         ("BonusAmount", bonus), ("Price", price)])
            for booster, amount, bonus, price in BOOSTERS]


def _piggy_box(base, name):
    path = base + "/" + name
    return _node(name, [_component("PiggyBox", ProgressBar=path + "/Progress", buyButton=path + "/Buy", buyButtonText=path + "/Buy/Text",
                                   completed=path + "/Completed")],
                 [_node("Progress", [_component("ProgressBarTMP", _fillImage=path + "/Progress/Fill", _valueText=path + "/Progress/Value")],
                        [_image("Fill"), _rich("Value")]),
                  _button("Buy", [_text("Text")]), _node("Completed", [_component("Image")], active=False)])


def _piggy_page():
    path = "Pages/PiggyBank"
    confirm = path + "/Confirm"
    return _node("PiggyBank", [_component("PiggyView", goldPigBox=path + "/Gold", gemPigBox=path + "/Gem", confirmBox=confirm,
                                          confirmBuyBtn=confirm + "/Buy", previewIconSlot=confirm + "/Preview",
                                          pricePreview=confirm + "/Buy/Price")],
                 [_piggy_box(path, "Gold"), _piggy_box(path, "Gem"),
                  _node("Confirm", [_component("Image")], [_node("Preview", [_component("GeneralItemIconSlot")]),
                                                           _button("Buy", [_text("Price")])], active=False)],
                 active=False)


def _free_chest():
    path = "Pages/Stamina/FreeChest"
    chests = []
    for name, currency, amount, stamina, booster, boosters, price in FREE_CHESTS:
        base = path + "/" + name
        fields = OrderedDict([("currencyType", CURRENCY_TYPES[currency]), ("currencyAmount", amount), ("staminaAmount", stamina),
                              ("boosterId", booster), ("boosterAmount", boosters), ("currencyLabel", base + "/Currency"),
                              ("staminaLabel", base + "/Stamina"), ("boosterLabel", base + "/Booster"),
                              ("button", base + "/Claim"), ("price", price)])
        children = [_text("Currency"), _text("Stamina"), _text("Booster"), _button("Claim")]
        if price:
            fields["priceLabel"] = base + "/Claim/Price"
            children[-1] = _button("Claim", [_text("Price")])
        chests.append(_node(name, [_component("ChestViewItem", **fields)], children))
    view = _component("FreeChestView", countDownText=path + "/CountDown/Text", countDownObject=path + "/CountDown", free=path + "/Free",
                      watchAds=path + "/Ads", payGem=path + "/Gem", closeButton=path + "/Close")
    return _node("FreeChest", [_component("Canvas"), _component("GraphicRaycaster"), view],
                 [_node("CountDown", [], [_text("Text")])] + chests + [_button("Close")])


def _pages():
    gem_free, gem_free_row = _free_row("Gem", "freeGemItem")
    stamina_free, stamina_free_row = _free_row("Stamina", "freeStaminaItem")
    gold_free, gold_free_row = _free_row("Gold", "freeGoldItem")
    hot_path = "Pages/Hot/Templates"
    return [
        _page("Bundle", "BundleShopView", _store_rows()),
        _page("Hot", "HotShopView", lambda base: [_preview_node("Row", base + "/Row"), _preview_node("CostumeRow", base + "/CostumeRow")],
              extra_fields={"costumeItemTemplate": hot_path + "/CostumeRow"}),
        _page("Gem", "GemShopView", _store_rows("StoreItemPreviewGem", vipPointText="VipPoint", x2="X2"),
              extra_fields=gem_free, extra_children=gem_free_row),
        _page("Gold", "GoldShopView", lambda base: [_currency_row(base + "/Row")], extra_fields=gold_free,
              extra_children=gold_free_row, data=_gold_data()),
        _page("Stamina", "StaminaShopView", _store_rows(), extra_fields=stamina_free,
              extra_children=stamina_free_row + [_free_chest()]),
        _page("Item", "ItemShopView", _store_rows()),
        _page("Material", "MaterialShopView", lambda base: [_material_row(base + "/Row")], data=_material_data()),
        _page("Booster", "BoosterShopView", lambda base: [_booster_row(base + "/Row")], data=_booster_data()),
        _page("Costume", "CostumeShopView", _store_rows()),
        _page("Pet", "PetShopView", _store_rows()),
        _piggy_page(),
    ]


PAGES = _node("Pages", [], _pages())
