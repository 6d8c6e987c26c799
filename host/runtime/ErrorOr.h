#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// Why something could not be done, worded as the function that gives it documents (often the end of a
// sentence its caller begins: "cannot write FILE: " + message).
struct Error {
    std::string message;
};

// A value, or the Error that prevented it: the one way the host reports a failure with a reason. It reads
// like std::expected (C++23), so a caller that only needs the value treats it as an optional.
template <typename T> class ErrorOr {
public:
    ErrorOr(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    ErrorOr(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() & { return std::get<0>(m_state); }
    const T& operator*() const& { return std::get<0>(m_state); }
    T&& operator*() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }

    // Only on failure.
    const std::string& error() const { return std::get<1>(m_state).message; }

private:
    std::variant<T, Error> m_state;
};

// Success, or why not.
template <> class ErrorOr<void> {
public:
    ErrorOr() = default;
    ErrorOr(Error error) : m_error(std::move(error)) {}

    bool has_value() const { return !m_error; }
    explicit operator bool() const { return has_value(); }

    // Only on failure.
    const std::string& error() const { return m_error.value().message; }

private:
    std::optional<Error> m_error;
};
