#pragma once

#include "i18n/mainformtexts.h"
#include "sizing/rules.h"
#include "sizing/sizingsql.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractSpinBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class SpinField;
class SizingHost;

// What the thermal sizing pages share: how their inputs are laid out, the working line under
// them, and how a sizing query (or what it lacks) reaches the product grid. The rules are the
// core's; each page owns its controls and handlers.
class SizingPage : public QWidget {
    Q_OBJECT
public:
    SizingPage(SizingHost &main, int index, const QString &objectName, QWidget *parent);

    // Start values of the inputs, written without running their handlers (the family action).
    virtual void resetInputs() = 0;
    // The family action's last steps, after the plain list is open.
    virtual void familyTail() = 0;

    int pageIndex() const { return m_index; }

    // A text of the window's table by form and key, in the language being applied.
    using TextOf = std::function<QString(const QString &form, const QString &key)>;
    // The steps of the window's text refresh that fill lists with texts: a page fills its own.
    virtual void applyTextStep(TextStep, const TextOf &) { }

    // The two bar arrangements, in the language, with their pictures; "T" and "F" as the data.
    // The bar arrangements in the core's order, each with its picture, code and text in the language.
    static void fillArrangementList(QComboBox *list, const TextOf &text);

protected:
    // A caption label on its own line, then the field with its unit beside it.
    void addInput(const QString &labelName, QWidget *field, const QString &unit = QString());
    QComboBox *makeList(const QString &name, const QStringList &items = {});
    QSpinBox *makeTemperature(const QString &name, int minimum, int maximum);
    QSpinBox *makeTemperature(const QString &name, Sizing::IntRange range) { return makeTemperature(name, range.minimum, range.maximum); }
    QSpinBox *makeDeltaT(const QString &name);
    SpinField *makeCurrent(const QString &name, int maximum);
    // The read-only line that shows how the rating is computed; last on the page.
    void addWorkingLine(const QString &name);

    // Opens the query, or shows what the inputs lack; plain then shows the family's plain list
    // instead of keeping the one on screen. True when the query is open.
    bool openSizing(const Sizing::SizingQuery &query, bool plainWhenMissing);
    void clearWorking();
    // Shows the warning while its condition holds. A number being typed warns only when it is
    // committed (Enter, Tab, leaving the field), if the condition still holds then: a modal box
    // must not take the next key of "30" after the "3", and the list still follows every key.
    void warnIf(const QString &messageKey, std::function<bool()> holds);
    // True while the user types in one of the page's fields: the keyboard stays there.
    bool typing() const;
    QString languageCode() const;

    // List helpers: values are kept exact in the items' data, shown by the real-number rule.
    static void setNumbers(QComboBox *list, const QList<double> &values);
    static void emptyList(QComboBox *list);
    static std::optional<double> selectedNumber(const QComboBox *list);
    // Group descriptions of the family in the language, the group codes as the data; nothing selected.
    void fillGroupList(QComboBox *list, const QString &family, const QStringList &groups);

    SizingHost &m_main;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PendingWarning {
        QString key;
        std::function<bool()> holds;
    };
    void watchTyping(QAbstractSpinBox *field);
    void commitTyping(QAbstractSpinBox *field);

    bool m_inKey = false; // a key typed in a field is being processed
    QAbstractSpinBox *m_pendingField = nullptr; // whose commit shows the pending warnings
    QList<PendingWarning> m_pending;
    int m_index;
    QGridLayout *m_grid;
    QLabel *m_working = nullptr;
};
