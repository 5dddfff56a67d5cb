#pragma once
// Authoring tool: writes C++ source naming the row ids of a sheet's tabs, either as an enum class
// (value 10000 x tab position + id position) or as a struct of text constants, so code can refer
// to rows by name. The game itself never runs it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Framework::Data {

class SheetDataIdGenerator {
public:
    // Tab name and that tab's row ids, in tab order.
    using TabIds = std::vector<std::pair<std::string, std::vector<std::string>>>;

    SheetDataIdGenerator(std::string className, TabIds tabs)
        : className_(std::move(className)), tabs_(std::move(tabs)) {}

    // Lines end with CR LF. An empty id logs "sheet: <tab> have null key" and still gets its line.
    std::string TransformText() const;
    std::string TransformTextStaticClass() const;

    const std::string& ClassName() const { return className_; }
    const TabIds& Tabs() const { return tabs_; }

private:
    std::string className_;
    TabIds tabs_;
};

// The class name and id list handed to a generator run.
class SheetDataIdGeneratorCode {
public:
    // std::invalid_argument for an empty class name or a missing id list.
    SheetDataIdGeneratorCode(std::string generatedClassName, std::optional<std::vector<std::string>> ids);

    const std::string& GeneratedClassName() const { return generatedClassName_; }
    const std::vector<std::string>& Ids() const { return ids_; }

private:
    std::string generatedClassName_;
    std::vector<std::string> ids_;
};

}  // namespace Framework::Data
