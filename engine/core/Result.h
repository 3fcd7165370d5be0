#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Why an operation failed, in words for a log line or a message to the user.
struct Failure {
    std::string message;
};

// The outcome of an operation that can fail: its value, or a Failure that says what went wrong.
// This is the one way functions report failure; nothing returns bool plus an out-string.
//
//     Result<Json> Parse(std::string_view text);
//     ...
//     auto json = Parse(text);
//     if (!json) return Failure{"options: " + json.Error()};
//     Use(*json);
//
// A Failure converts to a Result of any type, so a failing path reads `return Failure{...}`.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value(std::move(value)) {}
    Result(Failure failure) : failure(std::move(failure.message)) {}

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value of a successful result; only call these after checking Ok().
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }

    // The message of a failed result (empty for a successful one).
    const std::string& Error() const { return failure; }

private:
    std::optional<T> value;
    std::string failure;
};

// The outcome of an operation that gives nothing back but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed(true), failure(std::move(failure.message)) {}

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return failure; }

private:
    bool failed = false;
    std::string failure;
};

}  // namespace engine
