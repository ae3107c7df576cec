#pragma once

#include "ornframework/ObjectBase/Result.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orn {

/// The second base of every framework exception, to catch them apart from all others.
class ExceptionBase {
public:
    virtual ~ExceptionBase() = default;

    /// The same text as `std::exception::what`.
    virtual const char* What() const noexcept;
};

/// A result that had to succeed and did not. The code is in the text only.
class FailedResultException : public std::exception {
public:
    explicit FailedResultException(std::string text) : mText(std::move(text)) {}
    const char* what() const noexcept override { return mText.c_str(); }

private:
    std::string mText;
};

/// Raise one with `Throw` or `ThrowIfFailed`, which lay the text out.
template <class E> class Exception : public E, public ExceptionBase {
public:
    explicit Exception(const std::string& text) : E(text) {}
};

template <> class Exception<std::bad_alloc> : public std::bad_alloc, public ExceptionBase {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

/// The place that an exception's text names. File and line are fixed identifiers of the diagnostic, by which
/// a user's report is looked up; they name no file or line of this source and stay as they are when the code moves.
/// Where such a number is written, a comment says so.
struct Origin {
    std::string_view function;
    std::string_view file;
    int line;
};

/// "<kind> : <message> : <function> : <file> : Line <line>". An empty message is left out.
std::string FormatExceptionText(std::string_view kind, std::string_view message, const Origin& origin);

/// "OrnRESULT = " and the code in hexadecimal.
std::string FormatResult(Result result);

template <class E> constexpr std::string_view ExceptionKind() {
    if constexpr (std::is_same_v<E, std::logic_error>)
        return "Logic Error";
    else if constexpr (std::is_same_v<E, std::runtime_error>)
        return "Runtime Error";
    else if constexpr (std::is_same_v<E, std::out_of_range>)
        return "Out of Range";
    else if constexpr (std::is_same_v<E, std::domain_error>)
        return "Domain Error";
    else if constexpr (std::is_same_v<E, std::invalid_argument>)
        return "Invalid Argument";
    else if constexpr (std::is_same_v<E, FailedResultException>)
        return "Failed Result";
    else
        static_assert(sizeof(E) == 0, "Not a kind of framework exception");
}

template <class E> [[noreturn]] void Throw(const Origin& origin, std::string_view message = {}) {
    throw Exception<E>(FormatExceptionText(ExceptionKind<E>(), message, origin));
}

/// Raises a "Failed Result" exception for a negative result.
void ThrowIfFailed(Result result, const Origin& origin);

} // namespace Orn
