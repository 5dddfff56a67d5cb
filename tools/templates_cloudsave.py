"""The cloud-save dialog for tools/gen_templates.py ("ui/SaveGameDialog"): the close, save and load
buttons with the version and account labels, over the comparison panel (hidden until a button has
fetched the server's copy) with the local and the server save side by side, each with its avatar,
name, power, gems, gold and time of saving. Handle fields name objects by their path from the
template's root."""

from collections import OrderedDict

from templates_advmap import _button, _component as _c, _node, _text

VIEW = "SaveSettingView"


def _panel(name):
    """One side of the comparison: the widgets `SaveInfoView` reads, by path."""
    root = VIEW + "/" + name
    fields = OrderedDict((key, root + "/" + child) for key, child in
                         [("avatar", "Avatar"), ("name", "Name"), ("power", "Power"), ("gem", "Gem"), ("gold", "Gold"),
                          ("savedTime", "SavedTime")])
    node = _node(name, [_c("Image")], [_node("Avatar", [_c("Image")]), _text("Name"), _text("Power"), _text("Gem"),
                                       _text("Gold"), _text("SavedTime")])
    return fields, node


def _save_view():
    current, current_node = _panel("Current")
    server, server_node = _panel("Server")
    view = _c("SaveSettingView", closeButton=VIEW + "/Close", current=current, server=server,
              _titleText=VIEW + "/Title", descriptionText=VIEW + "/Description", warningText=VIEW + "/Warning",
              applyButtonText=VIEW + "/Confirm/Label", accountIdText=VIEW + "/AccountId", cancel=VIEW + "/Cancel",
              confirm=VIEW + "/Confirm")
    return _node(VIEW, [_c("Canvas"), _c("GraphicRaycaster"), _c("CanvasGroup"), view], [
        _button("Close"), _text("Title"), _text("Description"), _text("Warning"), _text("AccountId"),
        current_node, server_node, _button("Cancel", [_text("Label")]), _button("Confirm", [_text("Label")]),
    ])


SAVE_GAME_DIALOG = ("SaveGameDialog", OrderedDict([
    ("name", "SaveGameDialog"),
    ("components", [_c("Canvas"), _c("GraphicRaycaster"), _c("CanvasGroup"),
                    _c("SaveGameDialog", canvasGroup="", closeBtn="Panel/Close", saveBtn="Panel/Save",
                       loadBtn="Panel/Load", _saveView=VIEW, versionText="Panel/Version", idText="Panel/Id",
                       firebaseDebugText="Panel/FirebaseDebug")]),
    ("children", [
        _node("Panel", [_c("Image")], [_button("Close"), _button("Save", [_text("Label")]),
                                       _button("Load", [_text("Label")]), _text("Version"), _text("Id"),
                                       _text("FirebaseDebug")]),
        _save_view(),
    ]),
]))

TEMPLATES = [("ui", [SAVE_GAME_DIALOG])]
