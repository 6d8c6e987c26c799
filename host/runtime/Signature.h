#pragma once

#include "host/runtime/Object.h"

#include <string>
#include <type_traits>
#include <utility>

// Messages carry arguments in their normal form: every object as id, string literals as std::string.
// Implementations are stored with normal signatures, so a call's C++ types can be checked exactly.
namespace signature {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Object = T; };

template <class T> constexpr bool isObjectPointer() {
    return std::is_pointer_v<T> && std::is_base_of_v<NSObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
}

template <class T> struct Normal {
    using U = std::remove_cvref_t<T>;
    using type = std::conditional_t<
        IsRef<U>::value || isObjectPointer<U>(), id,
        std::conditional_t<
            std::is_array_v<std::remove_reference_t<T>> &&
                std::is_same_v<std::remove_cv_t<std::remove_extent_t<std::remove_reference_t<T>>>, char>,
            std::string, std::conditional_t<std::is_same_v<U, std::nullptr_t>, id, U>>>;
};

} // namespace signature

template <class T> using Normal = typename signature::Normal<T>::type;

// Turns an argument into its normal form.
template <class T> Normal<T> toNormal(T&& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (signature::IsRef<U>::value)
        return id(value.get());
    else
        return Normal<T>(std::forward<T>(value));
}

// Turns a normal value back into the type an implementation declares.
template <class T> T fromNormal(const Normal<T>& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Normal<T>>)
        return value;
    else if constexpr (signature::IsRef<U>::value)
        return cast<typename signature::IsRef<U>::Object>(value);
    else if constexpr (signature::isObjectPointer<U>())
        return cast<std::remove_pointer_t<U>>(value.get());
    else
        return value;
}
// A temporary (a result, an argument the trampoline owns) already of the declared type is moved, not copied.
template <class T> T fromNormal(Normal<T>&& value) {
    if constexpr (std::is_same_v<T, Normal<T>>)
        return std::move(value);
    else
        return fromNormal<T>(static_cast<const Normal<T>&>(value));
}
