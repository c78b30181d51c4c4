#pragma once

#include <QString>

// Opens documents with the desktop's viewers. Tests replace it to see what would be opened.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // 0 when the desktop took the document, otherwise a non-zero error number to report.
    virtual int open(const QString &path) = 0;
    // Opens a PDF at a page with the desktop's PDF viewer; 0 or an error number.
    virtual int openAtPage(const QString &path, int page) = 0;
};

// Error numbers, in the numbering users know from the desktop's "open" requests.
namespace OpenError {
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
} // namespace OpenError

// The desktop's own opener. A launcher such as xdg-open reports success as soon as it starts,
// even when it then finds no viewer, so the file and the default application for its type are
// checked first: a document that cannot be opened gets an error number instead of nothing.
class DesktopDocumentOpener : public DocumentOpener {
public:
    int open(const QString &path) override;
    int openAtPage(const QString &path, int page) override;
};

// 0 when the file can be read, else FileNotFound or AccessDenied.
int documentReadability(const QString &path);

// Folder of the program + "Data/" + "Quadrelo_EULA.PDF".
QString eulaDocumentPath(const QString &programFolder);

// "4.1.0 Build: 1": the build number after the word, not as a fourth dotted part.
QString versionText(int major, int minor, int release, int build);
// This program's own version, in that form.
QString programVersionText();
