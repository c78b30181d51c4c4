#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

// The general error handler: an error that leaves an event handler is shown in an error box
// with its own text, and the program goes on.
void reportError(const QString &text);
void reportCurrentException();

template <typename F>
void guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

// Wraps a handler for connect(): every event handler runs under the general error handler.
template <typename F>
auto guard(F handler)
{
    return [handler = std::move(handler)](auto &&...args) mutable {
        guarded([&] {
            // Handlers may ignore the signal's arguments.
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}
