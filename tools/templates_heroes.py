"""The hero screen's view for tools/gen_templates.py (listed in templates_menuscene's LAID_OUT): one
box per hero with its biography and weapons, the weapon entry template the screen copies under the
weapon row, the texts it fills, the name input and the play, buy, buy-for-gems and try buttons.
Handle fields name objects by their path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

# (hero, biography key, weapons) in the tabs' order; a weapon's name and description are its
# mastery's keys and its icon is the mastery's icon (tools/gen_builtin_data.py).
HEROES = [
    ("Warrior", "WarriorBio", ["GreatSword", "Bow", "Hammer"]),
    ("Witch", "WitchBio", ["Orb"]),
    ("Fighter", "FighterBio", ["Fighter"]),
]


def _hero_box(hero):
    path = "Heroes/" + hero
    return _node(hero, [_component("Image"), _component("Button"),
                        _component("CharacterBox", text=path + "/Name", descText=path + "/Desc", button=path,
                                   highLight=path + "/HighLight")],
                 [_text("Name"), _text("Desc"), _node("HighLight", [_component("Image")], active=False)])


def _weapon(weapon):
    return OrderedDict([("weaponSprite", "SpriteAt_Mastery/mastery_" + weapon.lower()), ("weaponKey", weapon + "_Mastery_Name"),
                        ("weaponDesc", weapon + "_Mastery_Desc")])


_ENTRY = "Templates/WeaponSelection"

CHARACTER_SELECTION_VIEW = ("CharacterSelectionView", OrderedDict([
    ("name", "CharacterSelectionView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component(
        "CharacterSelectionView",
        Characters=[OrderedDict([("characterBox", "Heroes/" + hero), ("characterType", hero), ("bioKey", bio),
                                 ("weapons", [_weapon(w) for w in weapons])]) for hero, bio, weapons in HEROES],
        bioName="Bio/Name", bioDesc="Bio/Desc", weaponName="Weapon/Name", weaponDesc="Weapon/Desc", lockedText="Locked",
        weaponSelectionTemplate=_ENTRY, rootWeapon="Weapons", startPlay="Play/StartPlay", playButtonGo="Play",
        inputName="NameInput", buyBtn="Buy/BuyButton", buyButtonGo="Buy", buyCharacterBtn="BuyCharacter",
        tryBtn="Try")]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Heroes", [], [_hero_box(hero) for hero, _, _ in HEROES]),
        _node("Bio", [], [_text("Name"), _text("Desc")]),
        _node("Weapon", [], [_text("Name"), _text("Desc")]),
        _node("Weapons"),
        _text("Locked"),
        _node("NameInput", [_component("Image"), _component("InputField")]),
        _node("Play", [], [_button("StartPlay", [_text("Text")])]),
        _node("Buy", [], [_button("BuyButton", [_text("Text")])]),
        _button("BuyCharacter", [_text("Text")]),
        _button("Try", [_text("Text")]),
        # Copied under Weapons, one per weapon of the shown hero.
        _node("Templates", [], [_node("WeaponSelection", [
            _component("Image"), _component("Button"),
            _component("WeaponSelection", highLight=_ENTRY + "/HighLight", icon=_ENTRY + "/Icon", Button=_ENTRY),
        ], [_node("Icon", [_component("Image")]), _node("HighLight", [_component("Image")], active=False)])], active=False),
    ]),
]))
