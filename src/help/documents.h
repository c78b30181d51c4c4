#pragma once

#include <QString>

// Opens documents with the desktop's viewers. Tests replace it to see what would be opened.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // 0 when the desktop took the document, otherwise a non-zero error number to report.
    virtual int open(const QString &path) = 0;
};

class DesktopDocumentOpener : public DocumentOpener {
public:
    int open(const QString &path) override;
};

// Folder of the program + "Data/" + "Quadrelo_EULA.PDF".
QString eulaDocumentPath(const QString &programFolder);
