#pragma once

#include "data/dberror.h"
#include "i18n/dberrortexts.h"

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

// The general error handler: an error that leaves an event handler is shown in an error box
// with its own text, and the program goes on. An error of one of the program's files names the
// file, what was being done and the engine's text, in the user's language.
void reportError(const QString &text);
void reportCurrentException();

// Words the handler's messages; an empty source gives the built-in English.
void setErrorTexts(OwnTextSource texts);
// Told, after the report, of a file that the engine found broken, so it can be put out of use
// instead of failing again at every click.
void setDamagedFileHandler(std::function<void(const QString &file)> handler);

// Names what the user's command is doing while it lives: an error that leaves its scope is
// reported as met during that activity.
class ErrorActivity {
public:
    explicit ErrorActivity(const OwnText &activity);
    ~ErrorActivity();
    ErrorActivity(const ErrorActivity &) = delete;
    ErrorActivity &operator=(const ErrorActivity &) = delete;

private:
    const OwnText &m_activity;
    int m_uncaught;
};

template<typename F>
void guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

// Calls a handler with a signal's arguments, or with none when it ignores them.
template<typename F, typename... A>
void callHandler(F &handler, A &&...args)
{
    if constexpr (std::is_invocable_v<F &, A...>)
        handler(std::forward<A>(args)...);
    else
        handler();
}

// Wraps a handler for connect(): every event handler runs under the general error handler.
template<typename F>
auto guard(F handler)
{
    return [handler = std::move(handler)](auto &&...args) mutable {
        guarded([&] { callHandler(handler, std::forward<decltype(args)>(args)...); });
    };
}
