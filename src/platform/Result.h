// The result of an operation that can fail: its value, or the failure's message.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

// What an operation that can fail gave: its value, or the failure (its message, unless E says more). True
// means it succeeded, so std::optional is left to mean only "may be absent".

template <class E = std::string>
struct TFailure {
    E Error;
};

inline TFailure<> Failure(std::string message) { return TFailure<>{std::move(message)}; }

template <class T = void, class E = std::string>
class [[nodiscard]] TResult {
public:
    TResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    TResult(TFailure<E> failure) : state_(std::in_place_index<1>, std::move(failure.Error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] TResult<void, E> {
public:
    TResult() = default;
    TResult(TFailure<E> failure) : error_(std::move(failure.Error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // On success this throws, as TResult<T>::error() does: there is no failure to give.
    const E& error() const { return error_.value(); }

private:
    std::optional<E> error_;
};
