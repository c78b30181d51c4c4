/*
 * Shows the program name and its version, as major.minor.patch followed by the build number, in
 * centred labels above an OK button that accepts the dialog.
 */
#include "ui/dlgabout.h"

#include "version.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TdlgAbout::TdlgAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("<h2>QUADRELO</h2>"), this);
    name->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    // The four parts are compiled in, so the text changes only with a rebuild. lblVersion is
    // public and named, so it can be reached as a member or through findChild.
    lblVersion->setText(QStringLiteral("%1.%2.%3 Build: %4")
                            .arg(QUADRELO_VERSION_MAJOR)
                            .arg(QUADRELO_VERSION_MINOR)
                            .arg(QUADRELO_VERSION_PATCH)
                            .arg(QUADRELO_VERSION_BUILD));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(name);
    layout->addWidget(lblVersion);
    layout->addWidget(buttons);
}
