/*
 * Builds a sheet error whose message and separate fields come from the same arguments.
 */
#include "game/data/sheets/SheetErrors.h"

namespace Framework::Data {
namespace {

// Empty names and a negative row are left out: tab 'Core', row 3 and reason 'bad' give "Sheet data
// error, tab 'Core', row 3: bad".
std::string Describe(const std::string& asset, const std::string& tab, int rowIndex, const std::string& column,
                     const std::string& reason) {
    std::string text = "Sheet data error";
    if (!asset.empty()) text += " in asset '" + asset + "'";
    if (!tab.empty()) text += ", tab '" + tab + "'";
    if (rowIndex >= 0) text += ", row " + std::to_string(rowIndex);
    if (!column.empty()) text += ", column '" + column + "'";
    return text + ": " + reason;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before the moves below can empty
// them.
SheetDataError::SheetDataError(std::string asset, std::string tab, int rowIndex, std::string column,
                               std::string reason)
    : std::runtime_error(Describe(asset, tab, rowIndex, column, reason)),
      asset_(std::move(asset)),
      tab_(std::move(tab)),
      rowIndex_(rowIndex),
      column_(std::move(column)),
      reason_(std::move(reason)) {}

SheetDataError SheetDataError::WithAsset(std::string asset) const {
    return SheetDataError(std::move(asset), tab_, rowIndex_, column_, reason_);
}

}  // namespace Framework::Data
