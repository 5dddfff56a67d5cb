#pragma once
// One tab of a sheet asset: its name in the JSON document, the row class its rows become, and the
// column names (after the id column) seen by the last parse.

#include <string>
#include <vector>

#include "framework/util/EnumNames.h"

namespace Framework::Data {

enum class Dimension : int { Rows = 0, Columns = 1 };
TALLOWPINE_ENUM(Dimension, Rows, Columns)

class RSDSheetDesc {
public:
    RSDSheetDesc() = default;
    RSDSheetDesc(std::string sheetName, std::string targetClass, Dimension majorDimension = Dimension::Rows,
                 std::vector<std::string> fieldNames = {})
        : sheetName_(std::move(sheetName)),
          targetClass_(std::move(targetClass)),
          majorDimension_(majorDimension),
          fieldNames_(std::move(fieldNames)) {}

    const std::string& SheetName() const { return sheetName_; }
    const std::string& TargetClass() const { return targetClass_; }
    Dimension MajorDimension() const { return majorDimension_; }
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    std::vector<std::string>& FieldNames() { return fieldNames_; }
    void SetFieldNames(std::vector<std::string> names) { fieldNames_ = std::move(names); }

private:
    std::string sheetName_;
    std::string targetClass_;
    Dimension majorDimension_ = Dimension::Rows;
    std::vector<std::string> fieldNames_;
};

}  // namespace Framework::Data
