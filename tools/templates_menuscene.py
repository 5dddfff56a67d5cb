"""The menu scene's pages for tools/gen_templates.py: the main page with one red-dot button per
feature, the top bar, the loading panel and the views the screen loaders load on first use.
Handle fields name objects by their path from the template's root; a field of a component type
takes that object's component. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables
do; the mission screen's view is templates_missions'. The red dots' conditions are set by the scene (a template field holds no list of handles)."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text
from templates_blacksmith import BLACKSMITH_VIEW
from templates_crafting import CRAFTING_VIEW
from templates_shoptabs import PAGES as SHOP_PAGES
from templates_inventory import inventory_view
from templates_heroes import CHARACTER_SELECTION_VIEW
from templates_storage import STORAGE_VIEW
from templates_petscreen import PET_SCREEN
from templates_towerscreen import TOWER_VIEW
from templates_mastery import WEAPON_MASTERY_SCREEN

# (MainView field, object name) of every feature button, in the page's order.
MAIN_BUTTONS = [
    ("_adventureButton", "Adventure"), ("_towerButton", "Tower"), ("_pvpButton", "Arena"),
    ("_invetoryButton", "Inventory"), ("_weaponMasteryButton", "WeaponMastery"), ("_chargeMasteryButton", "ChargeMastery"),
    ("_storageButton", "Storage"), ("_dailyQuestButton", "DailyQuest"), ("_shopButton", "Shop"),
    ("_chestShopButton", "ChestShop"), ("_dailyRewardButton", "DailyReward"), ("adMenuButton", "FreeGift"),
    ("_achievementButton", "Achievement"), ("_blackMarket", "BlackMarket"), ("_petButton", "Pet"),
    ("craftingButton", "Crafting"), ("characterSelectionButton", "Heroes"), ("raidButton", "Raid"),
    ("chrismasButton", "Xmas"), ("_missionButton", "Mission"), ("_hotBtn", "HotDeal"), ("_vipButton", "Vip"),
]


def _menu_button(parent, name, children=None):
    # A button with its red dot, hidden until a condition holds.
    path = parent + "/" + name
    return _node(name, [_component("Image"), _component("Button"),
                        _component("MenuButton", _button=path, _notiImage=path + "/Dot")],
                 [_node("Dot", [_component("Image")], active=False)] + (children or []))


def _main_fields():
    fields = OrderedDict([("_playerNameText", "Hero/Name"), ("_playerLevelText", "Hero/Level"), ("_expBar", "Hero/Exp"),
                          ("_vipText", "Buttons/Vip/Text")])
    for field, name in MAIN_BUTTONS:
        fields[field] = "Buttons/" + name
    fields["_missionPanel"] = "MissionPanel"
    fields["_shopPanel"] = "ShopPanel"
    return fields


# (GiftGroupView field, object name) of the page's offer buttons.
GIFT_BUTTONS = [
    ("firstPurchaseButton", "FirstPurchase"), ("starterPkgButton", "StarterPackage"), ("beginnerPkgButton", "BeginnerPackage"),
    ("bowPkgButton", "BowPackage"), ("hammerPkgButton", "HammerPackage"), ("limitedSale", "LimitedSale"),
    ("skipInterstitialAds", "NoAds"),
]


def _gift_group():
    # Every offer button starts hidden: the group shows those whose offer can be shown.
    fields = OrderedDict((field, "Gifts/" + name) for field, name in GIFT_BUTTONS)
    fields["limitSaleCountdown"] = "Gifts/LimitedSale/Countdown"
    return _node("Gifts", [_component("Canvas"), _component("GiftGroupView", **fields)],
                 [_node(name, [_component("Image"), _component("Button")], [_text("Countdown")] if name == "LimitedSale" else [],
                        active=False) for _, name in GIFT_BUTTONS])


MAIN_VIEW = ("MainView", OrderedDict([
    ("name", "MainView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("MainView", **_main_fields())]),
    ("children", [
        _node("Hero", [], [_text("Name"), _text("Level"), _node("Exp", [_component("Image")])]),
        _node("Buttons", [], [_menu_button("Buttons", name, [_text("Text")] if name == "Vip" else None) for _, name in MAIN_BUTTONS]),
        _node("MissionPanel", [_component("Image")], active=False),
        _node("ShopPanel", [_component("Image")], active=False),
        _gift_group(),
    ]),
]))

_BAR_TEXTS = ["ViewName", "Gold", "Gem", "Energy", "CraftEnergy", "CraftTimer", "EnergyTimer", "TicketTimer"]

TOP_BAR_VIEW = ("TopBarView", OrderedDict([
    ("name", "TopBarView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component(
        "TopBarView", _blurBackgroundImage="Blur", _backgroundImage="Background", _backButton="Back", _viewNameText="ViewName",
        _settingButton="Setting", _goldValueText="Currency/Gold", _addGoldButton="Currency/AddGold", _gemValueText="Currency/Gem",
        _addGemButton="Currency/AddGem", _energyValueText="EnergyBar/Energy", _addEnergyButton="EnergyBar/AddEnergy",
        _craftingGo="Crafting", _craftingEnergyText="Crafting/CraftEnergy", _addCraftingButton="Crafting/AddCraft",
        _craftingTimerGo="Crafting/Timer", _craftingTimerText="Crafting/Timer/CraftTimer", _energyBar="EnergyBar",
        _energyTimerGroup="EnergyBar/Timer", _energyTimerText="EnergyBar/Timer/EnergyTimer", _currencyBar="Currency",
        _ticketGameobject="Ticket", _ticketTimerGroup="Ticket/Timer", _ticketTimerText="Ticket/Timer/TicketTimer",
        _addTicketButton="Ticket/AddTicket", saveGameButton="SaveGame", _ticketText="Ticket/Count")]),
    ("children", [
        _node("Blur", [_component("Image")], active=False),
        _node("Background", [_component("Image")]),
        _button("Back"), _text("ViewName"), _button("Setting"), _button("SaveGame"),
        _node("Currency", [], [_text("Gold"), _button("AddGold"), _text("Gem"), _button("AddGem")]),
        _node("EnergyBar", [], [_text("Energy"), _button("AddEnergy"), _node("Timer", [], [_text("EnergyTimer")])]),
        _node("Crafting", [], [_text("CraftEnergy"), _button("AddCraft"), _node("Timer", [], [_text("CraftTimer")])]),
        _node("Ticket", [], [_node("Count", [_component("RichText"), _component("LoadingTextMeshPro", text="Ticket/Count")]),
                             _button("AddTicket"), _node("Timer", [], [_text("TicketTimer")])]),
    ]),
]))

# Shown over everything while a screen loads or a server request runs.
LOADING_PANEL = ("MenuLoadingPanel", OrderedDict([
    ("name", "MenuLoadingPanel"),
    ("active", False),
    ("components", [_component("Canvas"), _component("Image")]),
    ("children", [_node("Spinner", [_component("Image")])]),
]))

# The loader field of the menu's scene presenter and the view key it loads, one per big screen.
SCREEN_LOADERS = [
    ("_inventoryLoader", "InventoryView"), ("_weaponMasteryLoader", "WeaponMasteryScreen"), ("_blacksmithLoader", "BlacksmithView"),
    ("_shopLoader", "ShopView"), ("_secretShopLoader", "SecretShopView"), ("_storageLoader", "StorageView"),
    ("_towerLoader", "TowerView"), ("_arenaLoader", "ArenaView"), ("_petLoader", "PetScreen"), ("_vipLoader", "VipView"),
    ("craftingViewLoader", "CraftingView"), ("characterSelectionLoader", "CharacterSelectionView"),
    ("specialEventLoader", "SpecialEventView"), ("missionViewLoader", "MissionView"),
]


# The shop's tab buttons (ShopView field = object name), in the row's order; each highlights itself.
SHOP_TAB_BUTTONS = ["BundleButton", "HotButton", "GemButton", "GoldButton", "StaminaButton", "ItemButton", "ItemsButton",
                    "MaterialButton", "BoosterButton", "CostumeButton", "PetButton", "GrowthFund1", "PiggyBank"]


def _shop_tab(name):
    path = "Tabs/" + name
    return _node(name, [_component("Image"), _component("SelectableButton", _highlightImage=path + "/Highlight")],
                 [_node("Highlight", [_component("Image")]), _text("Label")])


# The arena ticket offers beside the item tab: (gems per purchase, tickets per purchase), each
# showing the arena ticket's picture in its confirmation.
ARENA_TICKET_OFFERS = [(50, 1), (225, 5), (400, 10)]


def _arena_ticket_offer(index, gems, tickets):
    path = "ArenaShop/Offers/Offer%d" % index
    return _node("Offer%d" % index, [_component("Image"),
                                     _component("ShopItemTicket", buyButton=path + "/Buy", icon=path + "/Icon",
                                                amountText=path + "/Amount", priceText=path + "/Buy/Price", gemPrice=gems,
                                                buyAmount=tickets, _ticketSprite="SpriteAt_Currency/Icon_Arena_Ticket")],
                 [_node("Icon", [_component("Image")]), _text("Amount"), _button("Buy", [_text("Price")])], active=False)


def _arena_shop():
    offers = [_arena_ticket_offer(i, gems, tickets) for i, (gems, tickets) in enumerate(ARENA_TICKET_OFFERS)]
    return _node("ArenaShop", [_component("ArenaShopView", LoadingText="ArenaShop/LoadingText", LoginButton="ArenaShop/Login",
                                          content="ArenaShop/Content", offers="ArenaShop/Offers")],
                 [_node("LoadingText", [_component("RichText"), _component("LoadingTextMeshPro", text="ArenaShop/LoadingText")]),
                  _button("Login", [_text("Label")]), _node("Content"), _node("Offers", [], offers)])


SHOP_VIEW = ("ShopView", OrderedDict([
    ("name", "ShopView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("ShopView", **OrderedDict((name, "Tabs/" + name) for name in SHOP_TAB_BUTTONS))]),
    ("children", [
        _node("Tabs", [], [_shop_tab(name) for name in SHOP_TAB_BUTTONS]),
        _node("Content", [_component("Image")]),
        SHOP_PAGES,
        _arena_shop(),
    ]),
]))


def _screen(name):
    return (name, OrderedDict([
        ("name", name),
        ("components", [_component("Canvas"), _component("GraphicRaycaster")]),
        ("children", [_node("Content", [_component("Image")])]),
    ]))


# The inventory's stat sheet: a hidden canvas with the row template and the four group parents
# the sheet fills with its 26 rows.
def _detail_view(parent):
    path = parent + "/DetailView" if parent else "DetailView"
    return _node("DetailView", [_component("Canvas"), _component("GraphicRaycaster"),
                                _component("DetailView", closeButton=path + "/Close", statRowTemplate=path + "/Templates/StatRow",
                                           offensiveRoot=path + "/Offensive", defensiveRoot=path + "/Defensive",
                                           tacticRoot=path + "/Tactic", survivabilityRoot=path + "/Survivability")],
                 [_button("Close"), _node("Offensive"), _node("Defensive"), _node("Tactic"), _node("Survivability"),
                  _node("Templates", [], [
                      _node("StatRow", [_component("StatRow", statName=path + "/Templates/StatRow/Name",
                                                   statValue=path + "/Templates/StatRow/Value")],
                            [_text("Name"), _text("Value")]),
                  ], active=False)])


INVENTORY_VIEW = inventory_view(_detail_view(""))


# Screens with a module of their own lay their view out there (the arena: templates_arena.py, the
# missions: templates_missions.py, the event: templates_xmas.py, VIP: templates_vip.py, the secret
# shop: templates_chests.py); the blacksmith's and the workshop's views carry their tabs' data
# (tools/templates_blacksmith.py, tools/templates_crafting.py); the shop's view is laid out above,
# its tab pages in tools/templates_shoptabs.py.
OWN_LAYOUTS = {"ArenaView", "MissionView", "ShopView", "SpecialEventView", "VipView", "SecretShopView"}

# Views laid out in a module of their own but listed here.
LAID_OUT = {"BlacksmithView": BLACKSMITH_VIEW, "InventoryView": INVENTORY_VIEW, "CraftingView": CRAFTING_VIEW,
            "CharacterSelectionView": CHARACTER_SELECTION_VIEW, "StorageView": STORAGE_VIEW,
            "PetScreen": PET_SCREEN, "TowerView": TOWER_VIEW,
            "WeaponMasteryScreen": WEAPON_MASTERY_SCREEN}

TEMPLATES = [("ui", [MAIN_VIEW, TOP_BAR_VIEW, LOADING_PANEL, SHOP_VIEW] +
              [LAID_OUT.get(view) or _screen(view) for _, view in SCREEN_LOADERS if view not in OWN_LAYOUTS])]
