#pragma once

#include "data/dberror.h"
#include "i18n/owntexts.h"

#include <QString>

#include <functional>
#include <vector>

// Database errors in the user's words and language: what failed with which file, then the
// engine's own text as the detail.

// How a text of our own is put into the user's language; an empty function gives English.
using OwnTextSource = std::function<QString(const OwnText &)>;

QString describeDbError(const DbError &error, const OwnTextSource &texts);

// One report for the files that could not be opened, each named with its reason.
QString describeUnopenedDatabases(const std::vector<DbError> &failures, const OwnTextSource &texts);

namespace OwnTexts {
extern const OwnText DbOpenFailed;
extern const OwnText DbReadFailed;
extern const OwnText DbWriteFailed;
extern const OwnText DbUnavailable;
extern const OwnText DbStartUpFailed;
} // namespace OwnTexts
