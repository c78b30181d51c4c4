/*
 * Holds what every thermal sizing page shares: a grid that stacks each caption over its field and
 * unit, factories for lists and number fields, the working line, and the path from a sizing query
 * to the host's product grid. openSizing either reports what the query lacks or opens it and
 * writes its working text. The event filter installed by watchTyping marks keys typed into a
 * number field, so warnIf holds warnings in m_pending until commitTyping runs on that field's
 * editingFinished. The list helpers fill combo boxes under signal blockers, keep exact numbers in
 * the item data and end with nothing selected.
 */
#include "ui/sizing/sizingpage.h"

#include "sizing/spans.h"

#include "sizing/rules.h"
#include "ui/common/errorhandler.h"
#include "ui/common/messageservice.h"
#include "ui/common/programicon.h"
#include "ui/common/spinfield.h"
#include "ui/sizing/sizinghost.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>

#include <climits>

SizingPage::SizingPage(SizingHost &main, int index, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_main(main), m_index(index)
{
    setObjectName(objectName);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(2);
    // Only column 0 stretches: fields widen with the page while the unit column keeps its width.
    m_grid->setColumnStretch(0, 1);
}

void SizingPage::addInput(const QString &labelName, QWidget *field, const QString &unit)
{
    // Each input takes two rows, caption then field; once the grid holds rows, the row at rowCount
    // becomes a 4-pixel gap and the caption moves one row down.
    int row = m_grid->rowCount();
    if (row > 0)
        m_grid->setRowMinimumHeight(row++, 4); // a little air between inputs
    auto *label = new QLabel(this);
    label->setWordWrap(true);
    // Named labels get only an object name here, no text.
    if (labelName.isEmpty()) {
        label->setText(QStringLiteral("ΔT"));
    } else {
        label->setObjectName(labelName);
    }
    // The buddy lets the caption's mnemonic move focus to the field.
    label->setBuddy(field);
    m_grid->addWidget(label, row, 0, 1, 2);
    m_grid->addWidget(field, row + 1, 0);
    if (!unit.isEmpty()) {
        auto *u = new QLabel(unit, this);
        u->setMinimumWidth(24);
        m_grid->addWidget(u, row + 1, 1);
    }
}

QComboBox *SizingPage::makeList(const QString &name, const QStringList &items)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(items);
    // addItems selects the first item; -1 restores the no-choice start.
    list->setCurrentIndex(-1);
    return list;
}

QSpinBox *SizingPage::makeTemperature(const QString &name, int minimum, int maximum)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(5);
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    watchTyping(spin);
    return spin;
}

QSpinBox *SizingPage::makeDeltaT(const QString &name)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    // The full int range keeps any computed difference from being clamped.
    spin->setRange(INT_MIN, INT_MAX);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin->setEnabled(false);
    // Only code writes it; its value must still read as clearly as the inputs.
    QPalette p = spin->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    spin->setPalette(p);
    return spin;
}

SpinField *SizingPage::makeCurrent(const QString &name, int maximum)
{
    auto *field = new SpinField(this);
    field->setObjectName(name);
    field->setRange(0, maximum);
    field->setSingleStep(10);
    watchTyping(field);
    return field;
}

void SizingPage::addWorkingLine(const QString &name)
{
    m_working = new QLabel(this);
    m_working->setObjectName(name);
    m_working->setWordWrap(true);
    m_working->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_working->setStyleSheet(QStringLiteral("color: #1f5f99;"));
    // A 10-pixel gap row, the label spanning both columns on the next row, and a stretch on the
    // row after it that pushes everything up.
    const int row = m_grid->rowCount();
    m_grid->setRowMinimumHeight(row, 10);
    m_grid->addWidget(m_working, row + 1, 0, 1, 2);
    m_grid->setRowStretch(row + 2, 1);
}

bool SizingPage::openSizing(const Sizing::SizingQuery &query, bool plainWhenMissing)
{
    // A query that lacks something shows the core's message for it and returns false; the grid
    // changes only when plainWhenMissing asks for the plain list.
    if (!query.ok()) {
        clearWorking();
        showMessage(QString::fromLatin1(query.missing.text.key),
                    Sizing::ownMessageText(m_main.translations(), query.missing, languageCode()));
        if (plainWhenMissing)
            m_main.clearSizingFilter(m_index);
        return false;
    }
    clearWorking(); // until the query is open: an engine error leaves no stale working
    m_main.openSizingQuery(query.sql);
    // "ΔT 40" stays on one line when the working wraps.
    m_working->setText(Sizing::ownMessageText(m_main.translations(), query.working, languageCode())
                           .replace(QStringLiteral("ΔT "), QStringLiteral("ΔT\u00a0")));
    return true;
}

void SizingPage::clearWorking()
{
    m_working->clear();
}

void SizingPage::warnIf(const QString &messageKey, std::function<bool()> holds)
{
    // The condition is checked now; if it doesn't hold, nothing is shown or kept.
    if (!holds())
        return;
    // Outside a typed key the message shows at once.
    if (!m_inKey) {
        m_main.showMessageByKey(messageKey);
        return;
    }
    for (const PendingWarning &w : std::as_const(m_pending))
        if (w.key == messageKey)
            return; // said once, in the order first met
    // The predicate is kept so commitTyping can check it again at commit.
    m_pending.append({messageKey, std::move(holds)});
}

bool SizingPage::typing() const
{
    if (m_inKey)
        return true;
    // Walks from the focused widget up to the page; the first spin box met decides.
    for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (auto *field = qobject_cast<QAbstractSpinBox *>(w))
            return isAncestorOf(field) && !field->isReadOnly();
    return false;
}

void SizingPage::watchTyping(QAbstractSpinBox *field)
{
    field->installEventFilter(this); // the field, not its line edit, receives the keys
    connect(field, &QAbstractSpinBox::editingFinished, this, guard([this, field] { commitTyping(field); }));
}

bool SizingPage::eventFilter(QObject *watched, QEvent *event)
{
    // The key re-sent below comes back through this filter with m_inKey set and passes straight
    // on, so it isn't redirected twice.
    if (event->type() != QEvent::KeyPress || m_inKey)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only keys that change the text count: Backspace, Delete or printable text; arrows, Enter and
    // Tab take the normal path.
    const bool edits =
        key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || (!key->text().isEmpty() && key->text().at(0).isPrint());
    if (!edits)
        return QWidget::eventFilter(watched, event);
    // The key is delivered here, so that what it changes knows it comes from typing.
    m_inKey = true;
    m_pendingField = static_cast<QAbstractSpinBox *>(watched);
    // The guard clears the flag however sendEvent returns.
    const auto done = qScopeGuard([this] { m_inKey = false; });
    QCoreApplication::sendEvent(watched, event);
    // True stops the original delivery, since the key has just been delivered.
    return true;
}

void SizingPage::commitTyping(QAbstractSpinBox *field)
{
    // Only the field that took the typed key commits; editingFinished from any other field is
    // ignored.
    if (m_pendingField != field)
        return;
    m_pendingField = nullptr;
    // The list is emptied before any message shows, so warnings raised while a box is open start a
    // new list.
    const QList<PendingWarning> pending = std::exchange(m_pending, {});
    for (const PendingWarning &w : pending)
        if (w.holds())
            m_main.showMessageByKey(w.key);
}

QString SizingPage::languageCode() const
{
    return m_main.state().language();
}

void SizingPage::setNumbers(QComboBox *list, const QList<double> &values)
{
    const QSignalBlocker block(list); // the first item added would otherwise become the choice
    for (const double v : values)
        list->addItem(Sizing::realText(v), v);
    list->setCurrentIndex(-1);
}

void SizingPage::emptyList(QComboBox *list)
{
    const QSignalBlocker block(list);
    list->clear();
}

std::optional<double> SizingPage::selectedNumber(const QComboBox *list)
{
    const int i = list->currentIndex();
    if (i < 0)
        return std::nullopt;
    const QVariant data = list->itemData(i);
    bool ok = false;
    // Items added without data, such as the plain "1"–"3" lists, are parsed from their text; a
    // failed parse gives no value.
    const double v = data.isValid() ? data.toDouble(&ok) : list->itemText(i).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void SizingPage::fillGroupList(QComboBox *list, const QString &family, const QStringList &groups)
{
    const QSignalBlocker block(list); // emptying a list runs no handler
    list->clear();
    // Without the catalog the list stays empty.
    if (!m_main.catalogAvailable())
        return;
    for (const QString &group : groups)
        list->addItem(m_main.groupDescription(family, group), group);
    list->setCurrentIndex(-1);
}

void SizingPage::fillArrangementList(QComboBox *list, const TextOf &text)
{
    const QSignalBlocker block(list);
    list->clear();
    for (const Sizing::ArrangementOption &o : Sizing::arrangementOptions()) {
        const QString picture =
            o.value == Sizing::Arrangement::Transverse ? QStringLiteral("arrangement_transverse") : QStringLiteral("arrangement_flat");
        // The arrangement's code is the item data.
        list->addItem(programIcon(picture), text(TextForms::Main, QString::fromLatin1(o.textKey)), o.code);
    }
    list->setCurrentIndex(-1);
}
