/*
 * Builds a frameless, fixed-size about box. It shows a close button, the program logo, a bold
 * version line and the maker's fixed details, all centred in a vertical layout. Each time the
 * dialog is shown, it centres itself on the screen and fills the version line with the version
 * compiled into the program. The two detail lines are shrunk at construction so that each fits the
 * dialog's inner width on one line.
 */
#include "ui/help/dlgabout.h"

#include "help/documents.h"
#include "ui/common/errorhandler.h"
#include "ui/common/messageservice.h"
#include "ui/common/programicon.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A fixed line that must not wrap: its font gives way a little until the text fits the width.
void fitOnOneLine(QLabel *label, int width)
{
    label->setWordWrap(false);
    QFont font = label->font();
    constexpr qreal smallest = 6.0;
    // The font shrinks in 0.25-point steps and never below 6 points. A font set in pixels reports
    // -1 here, so it is left unchanged.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > width && font.pointSizeF() - 0.25 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

} // namespace

// The window has no frame and so no title-bar close, which is why the dialog supplies its own
// close button.
TdlgAbout::TdlgAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    // Every later position is measured from this fixed 244 by 393 size.
    setFixedSize(244, 393);
    setStyleSheet(QStringLiteral("TdlgAbout { background: white; border: 1px solid #b8c4d0; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    // The palette sets the same white as the stylesheet, for painting the stylesheet does not
    // reach.
    setPalette(pal);

    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(svgIcon(QStringLiteral(":/ui/close.svg")));
    btnClose->setAutoRaise(true);
    // The button is placed by hand, outside the layout, at x 216, 28 px from the right edge.
    btnClose->setGeometry(width() - 28, 6, 22, 22);
    // Closing counts as accepting the dialog.
    connect(btnClose, &QToolButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // The 36 px top margin keeps the layout's widgets clear of the close button, which ends at y
    // 28.
    layout->setContentsMargins(16, 36, 16, 16);
    layout->setSpacing(8);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(programIcon(QStringLiteral("logo")).pixmap(180, 180));
    Image1->setAlignment(Qt::AlignCenter);
    // This text is replaced by the program version each time the dialog is shown.
    labelVersione = new QLabel(QStringLiteral("versione x.y.z build n"), this);
    labelVersione->setObjectName(QStringLiteral("labelVersione"));
    labelVersione->setAlignment(Qt::AlignCenter);
    QFont bold = labelVersione->font();
    bold.setBold(true);
    labelVersione->setFont(bold);
    // The maker's details are fixed texts of the program, not translated.
    Label1 = new QLabel(QStringLiteral("QUADRELO · Zentrova busbar systems"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont small = Label1->font();
    // The detail lines use 85% of the default size, which is then reduced further if the text does
    // not fit.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label1->setFont(small);
    cxHyperLinkEdit1 = new QLabel(QStringLiteral("<a href=\"mailto:info@zentrova.example\">info@zentrova.example</a>"), this);
    cxHyperLinkEdit1->setObjectName(QStringLiteral("cxHyperLinkEdit1"));
    cxHyperLinkEdit1->setAlignment(Qt::AlignCenter);
    cxHyperLinkEdit1->setOpenExternalLinks(true);
    // A click on the address opens it through the system's default handler.
    cxHyperLinkEdit1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Shape2"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #9cc7ec;"));
    Label4 = new QLabel(QStringLiteral("Via dell'Industria 12, 20090 Segrate (MI), Italia"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(small);
    // With 16 px margins on each side, the room is 244 - 16 - 16 = 212 px.
    const int room = width() - layout->contentsMargins().left() - layout->contentsMargins().right();
    fitOnOneLine(Label1, room);
    fitOnOneLine(Label4, room);
    layout->addWidget(Image1);
    layout->addWidget(labelVersione);
    layout->addWidget(Label1);
    layout->addWidget(cxHyperLinkEdit1);
    // The stretch pushes the divider line and the last label to the bottom of the dialog.
    layout->addStretch(1);
    layout->addWidget(line);
    layout->addWidget(Label4);
}

// The path argument is ignored. The version comes from programVersionText.
QString TdlgAbout::GetFileVersionText(const QString &) const
{
    // The version is compiled into the program file.
    return programVersionText();
}

void TdlgAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring runs after the base show event, each time the dialog appears.
    centreOnScreen(this);
    guarded([this] { FormShow(); });
}

void TdlgAbout::FormShow()
{
    labelVersione->setText(GetFileVersionText(QCoreApplication::applicationFilePath()));
}
