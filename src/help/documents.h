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

class DesktopDocumentOpener : public DocumentOpener {
public:
    int open(const QString &path) override;
    int openAtPage(const QString &path, int page) override;
};

// Folder of the program + "Data/" + "Quadrelo_EULA.PDF".
QString eulaDocumentPath(const QString &programFolder);

// "4.1.0 Build: 1": the build number after the word, not as a fourth dotted part.
QString versionText(int major, int minor, int release, int build);
// This program's own version, in that form.
QString programVersionText();
