/*
 * Builds the ribbon. Ribbon holds the application button, a tab bar and a stack of pages whose
 * index follows the tab bar. RibbonGroup lines its controls up in a row with a title beneath.
 * RibbonButton works out its own size and paints its icon, caption lines and arrow itself, leaving
 * only the panel to the style. twoLineCaption is used by both sizeHint and paintEvent, so the
 * lines measured are the lines drawn. addTab adds a page and a tab together, which keeps their
 * indices in step.
 */
#include "ui/mainwindow/ribbon.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int ButtonMargin = 4; // above the icon, between icon and caption, below the caption
// The side of the square in which the drop-down arrow is drawn, in pixels.
constexpr int ArrowSize = 8;
// The space between the end of a caption line and the arrow that follows it.
constexpr int ArrowGap = 3;

// The program's name in white on its blue, opening the application menu. Drawn here rather than
// by a style sheet, which would have the slower style-sheet style polish it.
class ApplicationButton : public QToolButton {
public:
    explicit ApplicationButton(QWidget *parent) : QToolButton(parent)
    {
        // The font is made bold here, in the constructor, so that sizeHint measures the bold text.
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }

    // The size it has always had: the name with a space either side, and the blue around them.
    QSize sizeHint() const override
    {
        const QFontMetrics fm = fontMetrics();
        const QSize text = fm.size(Qt::TextShowMnemonic, this->text());
        // Example: a name 60 px wide in a font whose space is 4 px gives a width of 60 + 8 + 27 =
        // 95, and a height of the text's height plus 9.
        return {text.width() + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 27, text.height() + 9};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor blue(0x1f, 0x5f, 0x99);
        // The button stays dark for as long as its menu is open, not only while the mouse button
        // is held.
        p.setBrush(isDown() || (menu() && menu()->isVisible()) ? blue.darker(125) : blue);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        // As the style does: the focus is shown once the keyboard has moved it.
        QStyleOption option;
        option.initFrom(this);
        // Antialiasing is turned off so the 1 px dotted line stays sharp. The right and bottom
        // edges are inset one pixel more than the left and top, because drawRect with a 1 px pen
        // reaches one pixel past the rectangle.
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(Qt::white, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }
};
} // namespace

RibbonButton::RibbonButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(IconSize, IconSize));
    setAutoRaise(true);
    setMinimumWidth(64);
    // The vertical Expanding policy lets each button fill the height of its group.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QStringList RibbonButton::captionLines() const
{
    // An icon-only button or one with no text has no caption lines.
    if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty())
        return {};
    return RibbonGroup::twoLineCaption(text()).split(QLatin1Char('\n'));
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QStringList lines = captionLines();
    int width = iconSize().width();
    for (int i = 0; i < lines.size(); ++i) {
        int w = fm.horizontalAdvance(lines[i]);
        if (menu() && i == 1)
            w += ArrowGap + ArrowSize; // the arrow follows the second line
        width = std::max(width, w);
    }
    // Room for two lines is kept even for a one-line caption so every button lines up. A menu with
    // no caption still needs the room for its arrow.
    const int captionHeight = lines.isEmpty() && !menu() ? 0 : 2 * fm.height() + ButtonMargin;
    return {width + 4 * ButtonMargin, ButtonMargin + iconSize().height() + captionHeight + ButtonMargin};
}

QSize RibbonButton::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    // The style draws the panel (hover, pressed, focus); icon, caption and arrow are placed here.
    opt.text.clear();
    opt.icon = QIcon();
    // The menu features are removed so the style draws no arrow or split part of its own.
    opt.features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    // Pressed and hover from what is true now: a command run from the button's menu (a language
    // switch rebuilds the whole window) must not leave it drawn pressed or hovered.
    const bool menuOpen = menu() && menu()->isVisible();
    opt.state.setFlag(QStyle::State_Sunken, isDown() || menuOpen);
    opt.state.setFlag(QStyle::State_MouseOver, isEnabled() && !menuOpen && rect().contains(mapFromGlobal(QCursor::pos())));
    // The panel is drawn raised only when it is neither pressed nor checked.
    if (!(opt.state & (QStyle::State_Sunken | QStyle::State_On)))
        opt.state |= QStyle::State_Raised;
    else
        opt.state &= ~QStyle::State_Raised;
    p.drawComplexControl(QStyle::CC_ToolButton, opt);

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (opt.state & QStyle::State_MouseOver) ? QIcon::Active : QIcon::Normal;
    const QRect iconRect((width() - iconSize().width()) / 2, ButtonMargin, iconSize().width(), iconSize().height());
    icon().paint(&p, iconRect, Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);

    const QFontMetrics fm = fontMetrics();
    const QStringList lines = captionLines();
    // QRect's bottom() is the last row of the icon, so the +1 starts the caption just below it,
    // one margin further down.
    int y = iconRect.bottom() + 1 + ButtonMargin;
    for (int i = 0; i < lines.size(); ++i, y += fm.height()) {
        const bool arrowAfter = menu() && i == 1;
        const int textWidth = fm.horizontalAdvance(lines[i]);
        // The line and its arrow are centred together. The extra pixel in the width keeps the last
        // glyph from being clipped.
        const int left = (width() - textWidth - (arrowAfter ? ArrowGap + ArrowSize : 0)) / 2;
        p.drawItemText(QRect(left, y, textWidth + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), lines[i],
                       QPalette::ButtonText);
        if (arrowAfter) {
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = QRect(left + textWidth + ArrowGap, y + (fm.height() - ArrowSize) / 2, ArrowSize, ArrowSize);
            p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
        }
    }
    if (menu() && lines.size() < 2) {
        // Under a one-line caption (or the icon alone) the arrow takes the next line.
        if (lines.isEmpty())
            y += fm.height();
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect((width() - ArrowSize) / 2, y + (fm.height() - ArrowSize) / 2, ArrowSize, ArrowSize);
        p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    }
}

RibbonGroup::RibbonGroup(const QString &objectName, QWidget *parent) : QFrame(parent)
{
    // The title label is named after the group plus _Title, so it can be found by name like the
    // group itself.
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);
    m_content = new QHBoxLayout;
    m_content->setSpacing(2);
    m_content->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_content, 1);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(objectName + QStringLiteral("_Title"));
    m_title->setForegroundRole(QPalette::Dark);
    outer->addWidget(m_title);
}

void RibbonGroup::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString RibbonGroup::title() const
{
    return m_title->text();
}

QToolButton *RibbonGroup::addLargeButton(QAction *action, const QString &objectName)
{
    auto *b = new RibbonButton(this);
    b->setObjectName(objectName);
    // Without an action the button has no default action, and so no caption or command, until one
    // is given.
    if (action)
        b->setDefaultAction(action);
    m_content->addWidget(b);
    return b;
}

QToolButton *RibbonGroup::addLargeMenuButton(QMenu *menu, const QString &objectName)
{
    auto *b = new RibbonButton(this);
    b->setObjectName(objectName);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    // Drawn again once the menu's command has run, with the pointer wherever it is then.
    connect(menu, &QMenu::aboutToHide, b, [b] {
        // The button is the timer's context, so the reset is dropped if the button has been
        // deleted before the next turn of the event loop.
        QTimer::singleShot(0, b, [b] {
            b->setDown(false);
            b->update();
        });
    });
    m_content->addWidget(b);
    return b;
}

void RibbonGroup::addWidget(QWidget *widget)
{
    m_content->addWidget(widget);
}

QLabel *RibbonGroup::addCaptionedWidget(QWidget *field, const QString &labelName)
{
    auto *box = new QWidget(this);
    // The box is the field's parent, so hiding the field's parent hides the label as well. The
    // stretches above and below keep the pair centred in the row, and the buddy lets the label's
    // mnemonic move focus to the field.
    box->setObjectName(labelName + QStringLiteral("Box"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 0, 6, 0);
    auto *label = new QLabel(box);
    label->setObjectName(labelName);
    label->setBuddy(field);
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addStretch(1);
    m_content->addWidget(box);
    return label;
}

QString RibbonGroup::twoLineCaption(const QString &caption)
{
    // A caption under 10 characters, or one already broken, is returned unchanged.
    if (caption.size() < 10 || caption.contains(QLatin1Char('\n')))
        return caption;
    int best = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
            best = i;
    // A caption with no space cannot be broken and is returned whole.
    if (best < 0)
        return caption;
    QString wrapped = caption;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    setFixedHeight(160);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    m_appButton = new ApplicationButton(this);
    m_appButton->setObjectName(QStringLiteral("ApplicationMenuButton"));
    m_appButton->setText(QStringLiteral("QUADRELO"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_appButton->setMenu(m_appMenu);
    m_appButton->setMinimumWidth(96);
    top->addWidget(m_appButton);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    top->addWidget(m_tabs);
    top->addStretch(1);
    outer->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    m_pages->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_pages, 1);
    // A tab's index selects the page of the same index, which holds because addTab adds one tab
    // and one page at a time.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

QWidget *Ribbon::addTab(const QString &objectName, const QString &caption)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(objectName);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The stretch stays last so the groups are packed to the left; addGroup inserts each one
    // before it.
    layout->addStretch(1);
    m_pages->addWidget(page);
    m_tabs->addTab(caption);
    return page;
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &objectName)
{
    // tab must be an index made by addTab, whose page layout is the QHBoxLayout that this cast
    // assumes.
    QWidget *page = m_pages->widget(tab);
    auto *layout = static_cast<QHBoxLayout *>(page->layout());
    auto *group = new RibbonGroup(objectName, page);
    // Example: for the first group count is 1, so at is 0 and the group goes in at 0. For the
    // second, count is 2: a sunken line goes in at 1, the group at 2, and the stretch moves to 3.
    const int at = layout->count() - 1; // before the stretch
    if (at > 0) {
        auto *line = new QFrame(page);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->insertWidget(at, line);
        layout->insertWidget(at + 1, group);
    } else {
        layout->insertWidget(at, group);
    }
    return group;
}

void Ribbon::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

int Ribbon::currentTab() const
{
    return m_tabs->currentIndex();
}
