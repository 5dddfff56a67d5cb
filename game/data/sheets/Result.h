#pragma once
// A value, or the text of why there is none: for parsers whose input comes from outside (server
// replies) and must be refused by the caller instead of escaping as an exception.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Framework::Data {

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Throws std::logic_error when called on a failure: check ok() first.
    const T& value() const {
        if (!value_) throw std::logic_error("Result::value on a failure: " + error_);
        return *value_;
    }
    const std::string& error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace Framework::Data
