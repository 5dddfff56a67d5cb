"""The Christmas event screen for tools/gen_templates.py: the four board buttons (each a selectable
button with its highlight) and the four boards: the login gifts (day slots grown from a hidden
template into a horizontal container, each with its claimed, claimable and missed parts), the socks
(the player's socks, whose button opens them, and the list of what a sock may hold), the charge
ladder (gift slots from a hidden template) and the two bundles. Handle fields name objects by their
path from the template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text

BOARDS = [("DailyLogin", 0), ("Sock", 1), ("ChargePoint", 2), ("Bundle", 3)]

LOGIN = "Boards/DailyLogin"
LOGIN_SLOT = LOGIN + "/Templates/LoginSlot"
SOCK = "Boards/Sock"
CHARGE = "Boards/ChargePoint"
CHARGE_SLOT = CHARGE + "/Templates/Slot"
BUNDLE = "Boards/Bundle"


def _board_button(name, board):
    path = "Buttons/" + name
    return _node(name, [_c("Image"), _c("SelectableButton", _highlightImage=path + "/Highlight"),
                        _c("SpecialButton", type=board, button=path)],
                 [_node("Highlight", [_c("Image")]), _text("Label")])


def _icon_slot(name, path, clickable=False, active=True):
    if clickable:
        return _node(name, [_c("Image"), _c("Button"), _c("GeneralItemIconSlot", button=path)], active=active)
    return _node(name, [_c("GeneralItemIconSlot")], active=active)


def _login_board():
    s = LOGIN_SLOT
    slot = _node("LoginSlot", [_c("LoginSlot", day=s + "/Day", loot=s + "/Loot", claimBtn=s + "/Claim", buyBtn=s + "/Buy",
                                  priceBuy=s + "/Buy/Price", alreadyClaimStatus=[s + "/Claimed"],
                                  canClaimStatus=[s + "/Claim", s + "/Today"], missStatus=[s + "/Buy", s + "/Missed"])],
                 [_text("Day"), _icon_slot("Loot", s + "/Loot"), _button("Claim"), _button("Buy", [_text("Price")]),
                  _node("Claimed", [_c("Image")], active=False), _node("Today", [_c("Image")], active=False),
                  _node("Missed", [_c("Image")], active=False)], active=False)
    return _node("DailyLogin", [_c("Canvas"), _c("XmasDailyLoginView", loginSlot=LOGIN_SLOT, spawnRoot=LOGIN + "/Slots",
                                                 timeLeftText=LOGIN + "/TimeLeft", containerWidth=1400.0)],
                 [_node("Slots"), _text("TimeLeft"), _node("Templates", [], [slot])])


def _sock_board():
    return _node("Sock", [_c("Canvas"), _c("XmasSockView", currentItem=SOCK + "/Current", RewardsCanvas=SOCK + "/Rewards",
                                           iconSlot=SOCK + "/Templates/Slot", targetTransform=SOCK + "/Rewards/Content")],
                 [_icon_slot("Current", SOCK + "/Current", clickable=True),
                  _node("Rewards", [_c("Canvas")], [_node("Content"), _button("Close")], active=False),
                  _node("Templates", [], [_icon_slot("Slot", SOCK + "/Templates/Slot", active=False)])])


def _charge_board():
    s = CHARGE_SLOT
    slot = _node("Slot", [_c("XmasChargePointSlot", icon=s + "/Icon", point=s + "/Point", claimBtn=s + "/Claim",
                                 claimedOverlay=s + "/Claimed", shinyEffect=s + "/Shine")],
                 [_icon_slot("Icon", s + "/Icon", clickable=True), _text("Point"), _button("Claim"),
                  _node("Claimed", [_c("Image")], active=False), _node("Shine", [_c("Image")], active=False)], active=False)
    return _node("ChargePoint", [_c("Canvas"), _c("XmasChargePointView", pointText=CHARGE + "/Points", slot=CHARGE_SLOT,
                                                  target=CHARGE + "/Slots")],
                 [_text("Points"), _node("Slots"), _node("Templates", [], [slot])])


def _bundle(name):
    path = BUNDLE + "/" + name
    return _node(name, [_c("BundleData", buyButton=path + "/Buy", priceText=path + "/Buy/Price", content=path + "/Content",
                           specialIcon=path + "/Special")],
                 [_button("Buy", [_text("Price")]), _node("Content"), _button("Special")])


def _bundle_board():
    return _node("Bundle", [_c("Canvas"), _c("XmasBundleView", iconSlot=BUNDLE + "/Templates/Slot", bundle1=BUNDLE + "/Bundle1",
                                             bundle2=BUNDLE + "/Bundle2")],
                 [_bundle("Bundle1"), _bundle("Bundle2"),
                  _node("Templates", [], [_icon_slot("Slot", BUNDLE + "/Templates/Slot", active=False)])])


SPECIAL_EVENT_VIEW = ("SpecialEventView", OrderedDict([
    ("name", "SpecialEventView"),
    ("components", [_c("Canvas"), _c("GraphicRaycaster"),
                    _c("SpecialEventView", buttons=["Buttons/" + name for name, _ in BOARDS])]),
    ("children", [
        _node("Buttons", [], [_board_button(name, board) for name, board in BOARDS]),
        _node("Boards", [], [_login_board(), _sock_board(), _charge_board(), _bundle_board()]),
    ]),
]))

TEMPLATES = [("ui", [SPECIAL_EVENT_VIEW])]
