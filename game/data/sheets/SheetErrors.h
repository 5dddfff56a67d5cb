#pragma once
// Errors of authored sheet data. A cell that cannot be read raises CellFormatError; the reader
// turns it into SheetDataError, which names the asset, tab, row and column so start-up can stop
// with one clear message.

#include <stdexcept>
#include <string>

namespace Framework::Data {

class CellFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SheetDataError : public std::runtime_error {
public:
    // rowIndex -1 and an empty column mean the error is not about one cell.
    SheetDataError(std::string asset, std::string tab, int rowIndex, std::string column, std::string reason);

    const std::string& asset() const { return asset_; }
    const std::string& tab() const { return tab_; }
    int rowIndex() const { return rowIndex_; }
    const std::string& column() const { return column_; }
    const std::string& reason() const { return reason_; }

    // The same error, attributed to an asset (the serializer does not know which asset it reads).
    SheetDataError WithAsset(std::string asset) const;

private:
    std::string asset_, tab_;
    int rowIndex_;
    std::string column_, reason_;
};

}  // namespace Framework::Data
