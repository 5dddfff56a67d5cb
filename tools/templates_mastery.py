"""The weapon mastery screen's view for tools/gen_templates.py (listed in templates_menuscene's
LAID_OUT): the mastery list (one entry copied per weapon, the charge entry placed in it), the
header (weapon info, level and experience bar, points, buy-point button, the lock panel over a
locked mastery), the two skill pages behind a two-tab bar (six skill buttons and one skill panel
each), the swap-skill button and the bonus rows; beside it the charge mastery book: three pages
behind a three-tab bar, each with its six skill buttons, detail panel and bonus panel. The copied
entry and the learn and unlock effects sit under Templates. Handle fields name objects by their
path from the root; the highlight groups are canvases for the tutorials."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

SKILLS_PER_PAGE = 6  # the skill rows per mastery and skill set, and per charge level
_ENTRY = "Templates/Entry"


def _fields(root, pairs):
    return OrderedDict((field, root + "/" + name) for field, name in pairs)


def _rich(name):
    return _node(name, [_component("RichText")])


def _image(name, active=True):
    return _node(name, [_component("Image")], active=active)


def _list_item(path, name):
    root = path + "/" + name if path else name
    return _node(name, [_component("Image"), _component("Button"), _component("WeaponMasteryListItem", button=root, **_fields(root, [
        ("nameText", "Name"), ("lockLevelText", "Lock/Level"), ("icon", "Icon"), ("lockImage", "Lock"),
        ("selectOverlay", "Select")]))],
        [_text("Name"), _image("Icon"), _node("Lock", [_component("Image")], [_text("Level")], active=False),
         _image("Select", active=False)])


def _skill_button(path, name):
    root = path + "/" + name
    return _node(name, [_component("Image"), _component("Button"), _component("WeaponMasterySkillButton", button=root, **_fields(root, [
        ("icon", "Icon"), ("nameText", "Name"), ("levelText", "LevelPanel/Level"), ("notiIcon", "Noti"),
        ("selectOverlay", "Select"), ("lockEffect", "Lock"), ("levelPanel", "LevelPanel")]))],
        [_image("Icon"), _text("Name"), _node("LevelPanel", [_component("Image")], [_text("Level")]), _image("Noti", active=False),
         _image("Select", active=False), _image("Lock", active=False)])


def _skill_panel(path, name):
    root = path + "/" + name
    return _node(name, [_component("WeaponSkillInfoView", **_fields(root, [
        ("skillName", "Name"), ("currentLevelText", "Level"), ("description", "Description"), ("nextLevelText", "NextLevel/Value"),
        ("requireLevelText", "RequireLevel"), ("unlockCostText", "UnlockCost/Text"), ("upgradeCostText", "UpgradeCost/Text"),
        ("currencyUnit", "UpgradeCost/Currency"), ("requirePointText", "RequirePoint/Text"), ("nextLevelLabel", "NextLevel"),
        ("maxLevelText", "MaxLevel"), ("unlockCostGroup", "UnlockCost"), ("upgradeCostGroup", "UpgradeCost"),
        ("requirePointGroup", "RequirePoint"), ("levelUpButton", "LevelUp"), ("learnButton", "Learn")]))],
        [_text("Name"), _text("Level"), _text("Description"), _node("NextLevel", [], [_text("Value")]), _rich("RequireLevel"),
         _node("UnlockCost", [], [_rich("Text")]), _node("UpgradeCost", [], [_rich("Text"), _rich("Currency")]),
         _node("RequirePoint", [], [_rich("Text")]), _text("MaxLevel"), _button("LevelUp", [_text("Label")]),
         _button("Learn", [_text("Label")])])


def _skill_page(name):
    path = "Skills/" + name
    return _node(name, [], [_node("Buttons", [], [_skill_button(path + "/Buttons", "Skill%d" % i) for i in range(SKILLS_PER_PAGE)]),
                            _skill_panel(path, "Info"), _button("Reset", [_text("Label")])])


def _tab(name):
    # A tab: the button shown while selected, the one shown while not, its label and "new" marker.
    return _node(name, [], [_button("On"), _button("Off"), _text("Label"), _image("New", active=False)])


def _tab_fields(bar, tabs):
    return OrderedDict([
        ("tabNewIcons", [bar + "/" + t + "/New" for t in tabs]), ("tabNames", [bar + "/" + t + "/Label" for t in tabs]),
        ("tabSelectedButtons", [bar + "/" + t + "/On" for t in tabs]),
        ("tabUnselectedButtons", [bar + "/" + t + "/Off" for t in tabs])])


_SKILL_TABS = ["Active", "Passive"]


def _mastery_fields():
    fields = OrderedDict([
        ("lockPanel", "Header/Lock"), ("entryTemplate", _ENTRY), ("learnEffect", "Templates/LearnEffect"),
        ("buyPointButton", "Header/BuyPoint"), ("swapSkillButton", "Skills/Swap"), ("resetButton", "Skills/Active/Reset"),
        ("passiveResetButton", "Skills/Passive/Reset"), ("unlockButton", "Header/Lock/Unlock"), ("listRoot", "List/Entries"),
        ("unlockPriceText", "Header/Lock/Unlock/Price"), ("weaponInfoText", "Header/WeaponInfo"),
        ("levelText", "Header/Experience/Level"), ("hpBonusText", "Bonus/Hp"), ("damageBonusText", "Bonus/Damage"),
        ("armorBonusText", "Bonus/Armor"), ("levelProgressBar", "Header/Experience/Bar"), ("remainingPointText", "Header/Points"),
        ("tabBar", "Skills/Tabs"), ("masteryListGroup", "List"), ("experienceGroup", "Header/Experience"),
        ("tabHeaderGroup", "Skills/Tabs"), ("skillGroup", "Skills"), ("swapSkillGroup", "Skills/Swap"),
        ("activePanel", "Skills/Active/Info"), ("passivePanel", "Skills/Passive/Info"), ("chargeEntry", "List/Charge"),
        ("activeButtons", ["Skills/Active/Buttons/Skill%d" % i for i in range(SKILLS_PER_PAGE)]),
        ("passiveButtons", ["Skills/Passive/Buttons/Skill%d" % i for i in range(SKILLS_PER_PAGE)])])
    fields.update(_tab_fields("Skills/Tabs", _SKILL_TABS))
    return fields


def _mastery_children():
    return [
        _node("Content", [_component("Image")]),
        _node("List", [_component("Canvas")], [_node("Entries"), _list_item("List", "Charge")]),
        _node("Header", [], [
            _text("WeaponInfo"), _node("Experience", [_component("Canvas")], [_text("Level"), _image("Bar")]), _rich("Points"),
            _button("BuyPoint"),
            _node("Lock", [_component("Image")], [_button("Unlock", [_text("Price")])], active=False)]),
        _node("Skills", [_component("Canvas")], [
            _node("Tabs", [_component("Canvas"), _component("TabBar")], [_tab(t) for t in _SKILL_TABS]),
            _skill_page("Active"), _skill_page("Passive"),
            _node("Swap", [_component("Canvas"), _component("Image"), _component("Button")], [_text("Label")])]),
        _node("Bonus", [], [_text("Hp"), _text("Damage"), _text("Armor")]),
    ]


# ---- the charge mastery book ----

_CHARGE_TABS = ["Level1", "Level2", "Level3"]


def _charge_button(path, name):
    root = path + "/" + name
    return _node(name, [_component("Image"), _component("Button"), _component("ChargeMasterySkillButton", button=root, **_fields(root, [
        ("icon", "Icon"), ("nameText", "Name"), ("levelText", "LevelGroup/Level"), ("levelGroup", "LevelGroup"),
        ("selectOverlay", "Select"), ("applyOverlay", "Applied"), ("notiImage", "Noti"), ("lockEffect", "Lock")]))],
        [_image("Icon"), _text("Name"), _node("LevelGroup", [], [_text("Level")]), _image("Select", active=False),
         _image("Applied", active=False), _image("Noti", active=False), _image("Lock", active=False)])


def _charge_info(path):
    root = path + "/Info"
    return _node("Info", [_component("ChargeMasterySkillInfoPage", **_fields(root, [
        ("skillName", "Name"), ("requireLevelText", "RequireLevel/Value"), ("costText", "Cost/Text"), ("currencyUnit", "Cost/Currency"),
        ("description", "Description"), ("requireLevelHeader", "RequireLevel/Header"), ("unlockCostText", "UnlockCost/Text"),
        ("requireLevelGroup", "RequireLevel"), ("costGroup", "Cost"), ("unlockCostGroup", "UnlockCost"), ("reachLevelText", "MaxLevel"),
        ("levelUpButton", "LevelUp"), ("applyButton", "Apply"), ("learnButton", "Learn")]))],
        [_rich("Name"), _text("Description"), _node("RequireLevel", [], [_text("Header"), _rich("Value")]),
         _node("Cost", [], [_rich("Text"), _rich("Currency")]), _node("UnlockCost", [], [_text("Text")]), _text("MaxLevel"),
         _button("LevelUp", [_text("Label")]), _button("Apply", [_text("Label")]), _button("Learn", [_text("Label")])])


def _charge_page(index, level):
    path = "ChargeMastery/Book/" + level
    bonus = path + "/Bonus"
    # The charge level by its number (0 the first).
    return _node(level, [_component("ChargeMasterySkillPage", chargeLevel=index, bonus=bonus, info=path + "/Info",
                                    buttons=[path + "/Buttons/Skill%d" % i for i in range(SKILLS_PER_PAGE)])], [
        _node("Buttons", [], [_charge_button(path + "/Buttons", "Skill%d" % i) for i in range(SKILLS_PER_PAGE)]),
        _charge_info(path),
        _node("Bonus", [_component("ChargeBonusInfoView", skillName=bonus + "/Name", skillDesc=bonus + "/Description",
                                   skillIcon=bonus + "/Icon")], [_text("Name"), _text("Description"), _image("Icon")])])


def _charge_book():
    root = "ChargeMastery"
    fields = OrderedDict([("unlockEffect", "Templates/UnlockEffect"), ("bonusInfoGroup", root + "/BonusInfo"),
                          ("bookGroup", root + "/Book"), ("rightPageGroup", root + "/Book/TurnRight"), ("tabBar", root + "/Tabs")])
    fields.update(_tab_fields(root + "/Tabs", _CHARGE_TABS))
    fields["pages"] = [root + "/Book/" + level for level in _CHARGE_TABS]
    return _node(root, [_component("Canvas"), _component("ChargeMasteryView", **fields)], [
        _node("Tabs", [_component("TabBar")], [_tab(t) for t in _CHARGE_TABS]),
        _node("BonusInfo", [_component("Canvas")], active=False),
        _node("Book", [_component("Canvas")], [_charge_page(i, level) for i, level in enumerate(_CHARGE_TABS)]
              + [_node("TurnRight", [_component("Canvas"), _component("Image")])]),
    ], active=False)


def _templates():
    return _node("Templates", [], [_list_item("Templates", "Entry"), _image("LearnEffect"), _image("UnlockEffect")], active=False)


WEAPON_MASTERY_SCREEN = ("WeaponMasteryScreen", OrderedDict([
    ("name", "WeaponMasteryScreen"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("WeaponMasteryView", **_mastery_fields())]),
    ("children", _mastery_children() + [_charge_book(), _templates()]),
]))
