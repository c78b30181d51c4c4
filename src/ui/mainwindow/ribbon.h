#pragma once

#include <QFrame>
#include <QToolButton>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;

// A large ribbon button: the icon at the top, the caption in up to two lines beneath it and, for a
// drop-down, a small arrow under a one-line caption or after a two-line one. Every large button
// places these at the same heights, whatever its caption.
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    // The icons are also drawn at this size when the program is built, for the first paint.
    static constexpr int IconSize = 40;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The caption as drawn, one entry per line.
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A titled group of commands inside a ribbon tab.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString &objectName, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QString title() const;
    // Large button: icon above caption.
    QToolButton *addLargeButton(QAction *action, const QString &objectName);
    // Large button opening a drop-down menu.
    QToolButton *addLargeMenuButton(QMenu *menu, const QString &objectName);
    void addWidget(QWidget *widget);
    // A field with a caption label above it, both in one box; gives the label.
    QLabel *addCaptionedWidget(QWidget *field, const QString &labelName);
    // A caption of several words broken over two lines near its middle, so large buttons stay narrow.
    static QString twoLineCaption(const QString &caption);

private:
    QHBoxLayout *m_content;
    QLabel *m_title;
};

// The ribbon: an application menu button, the tab bar and one page of groups per tab.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);
    QToolButton *applicationButton() const { return m_appButton; }
    QMenu *applicationMenu() const { return m_appMenu; }
    QWidget *addTab(const QString &objectName, const QString &caption);
    RibbonGroup *addGroup(int tab, const QString &objectName);
    void setCurrentTab(int tab);
    int currentTab() const;
    QTabBar *tabBar() const { return m_tabs; }

private:
    QToolButton *m_appButton;
    QMenu *m_appMenu;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
};
