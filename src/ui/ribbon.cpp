/*
 * Builds a tabbed toolbar: a Ribbon has an application-menu button and a tab bar above a stack of
 * pages, and each page is a row of RibbonGroup frames with vertical lines between them. The tab
 * bar drives the stack, so a tab and its page are always added together by addTab, which keeps
 * their indices equal. Callers add tabs first, then groups by tab index, then buttons or captioned
 * fields into each group. A group lays its controls out in one row, with its title underneath.
 */
#include "ui/ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

RibbonGroup::RibbonGroup(const QString &objectName, QWidget *parent) : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    // The outer column holds the control row, which takes all spare height (stretch 1), with the
    // title label below it.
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
    // palette(dark) follows the active palette, so the title stays dimmer than the controls under
    // any theme.
    m_title->setStyleSheet(QStringLiteral("color: palette(dark);"));
    outer->addWidget(m_title);
}

void RibbonGroup::setTitle(const QString &title) { m_title->setText(title); }

QString RibbonGroup::title() const { return m_title->text(); }

QToolButton *RibbonGroup::addLargeButton(QAction *action, const QString &objectName)
{
    auto *b = new QToolButton(this);
    b->setObjectName(objectName);
    // With a default action, the button takes its text, icon, enabled state and checked state from
    // the action and triggers it when clicked.
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(40, 40));
    b->setAutoRaise(true);
    b->setMinimumWidth(64);
    // Expanding height lets large buttons fill the whole control row, while a minimum of 64 keeps
    // narrow captions from squeezing them.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_content->addWidget(b);
    return b;
}

QToolButton *RibbonGroup::addLargeMenuButton(QMenu *menu, const QString &objectName)
{
    auto *b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setMenu(menu);
    // InstantPopup opens the menu on any press, and no action runs; the caller sets the text and
    // icon on the returned button.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(40, 40));
    b->setAutoRaise(true);
    b->setMinimumWidth(64);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_content->addWidget(b);
    return b;
}

void RibbonGroup::addWidget(QWidget *widget) { m_content->addWidget(widget); }

// Stacks a label over the field, with stretches above and below so the pair sits centred in the
// row. The label is returned with no text for the caller to fill in; the buddy link sends its
// mnemonic to the field.
QLabel *RibbonGroup::addCaptionedWidget(QWidget *field, const QString &labelName)
{
    auto *box = new QWidget(this);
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
    // Short captions (under 10 characters) and captions already split by the caller come back
    // unchanged.
    if (caption.size() < 10 || caption.contains(QLatin1Char('\n')))
        return caption;
    int best = -1;
    // Picks the space closest to the middle, and on a tie the leftmost one. Example: "Rated
    // current" has 13 characters, so the middle is 6; the only space, at 5, becomes a newline,
    // giving "Rated" over "current".
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
            best = i;
    // A caption with no space cannot wrap and stays on one line.
    if (best < 0)
        return caption;
    QString wrapped = caption;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    // The fixed height of 160 leaves room for the tab row plus 40-pixel icons with text under
    // them.
    setFixedHeight(160);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("ApplicationMenuButton"));
    m_appButton->setText(QStringLiteral("QUADRELO"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_appButton->setMenu(m_appMenu);
    m_appButton->setStyleSheet(QStringLiteral(
        "QToolButton#ApplicationMenuButton { background: #1f5f99; color: white; font-weight: bold;"
        " padding: 3px 12px; border: none; border-radius: 2px; }"
        "QToolButton#ApplicationMenuButton::menu-indicator { image: none; width: 0px; }"));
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
    // Tab index N shows page N. This holds only because addTab appends to the bar and the stack in
    // the same order.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

QWidget *Ribbon::addTab(const QString &objectName, const QString &caption)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(objectName);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The trailing stretch keeps groups packed to the left; addGroup relies on it being the last
    // item.
    layout->addStretch(1);
    m_pages->addWidget(page);
    m_tabs->addTab(caption);
    return page;
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &objectName)
{
    // tab must be an index returned through addTab: the cast assumes its horizontal layout with
    // the stretch last.
    QWidget *page = m_pages->widget(tab);
    auto *layout = static_cast<QHBoxLayout *>(page->layout());
    auto *group = new RibbonGroup(objectName, page);
    // Example: a new page has count 1, so at is 0 and the first group goes in with no separator.
    // Next, count is 2 and at is 1, so a separator goes to 1 and the group to 2, before the
    // stretch.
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

// Going through the tab bar makes the page follow by way of the currentChanged connection.
void Ribbon::setCurrentTab(int tab) { m_tabs->setCurrentIndex(tab); }

int Ribbon::currentTab() const { return m_tabs->currentIndex(); }
