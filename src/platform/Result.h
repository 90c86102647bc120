#pragma once
#include <string>
#include <utility>
#include <variant>

// What an operation that can fail gave: its value, or the failure's message. True means it succeeded, so
// std::optional is left to mean only "may be absent".

struct TFailure {
    std::string Message;
};

inline TFailure Failure(std::string message) { return TFailure{std::move(message)}; }

template <class T = void>
class [[nodiscard]] TResult {
public:
    TResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    TResult(TFailure failure) : state_(std::in_place_index<1>, std::move(failure.Message)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(state_); }

private:
    std::variant<T, std::string> state_;
};

template <>
class [[nodiscard]] TResult<void> {
public:
    TResult() = default;
    TResult(TFailure failure) : failed_(true), error_(std::move(failure.Message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};
