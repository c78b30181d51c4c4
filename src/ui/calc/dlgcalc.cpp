/*
 * Builds a five-page calculator dialog in which each page has NumberEdit inputs and read-only
 * ResultEdit outputs, laid out on a four-column grid of label, field, unit and stretch. Every
 * input's text change, and each transformer combo's index change, runs that page's handler. The
 * handler reads the current values as optionals, passes them to a Calculators function and writes
 * each result together with a hint showing the formula and the numbers used. setLanguage swaps the
 * text lookup, language code and number locale, rewrites every text it owns and then recomputes
 * all pages. applyText lets the owner set captions and tooltips by object name, and resetPage
 * restores start values with signals blocked so that a single recomputeAll follows.
 */
#include "ui/calc/dlgcalc.h"

#include "calc/calculators.h"
#include "calc/numberinput.h"
#include "i18n/owntexts.h"
#include "i18n/translation.h"
#include "ui/calc/calcfields.h"
#include "ui/common/errorhandler.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

using namespace Calculators;

namespace {

// Each text pairs a lookup key with its English fallback; own() returns the translation when a
// lookup is set and the English otherwise, and %1/%2 are filled in later with arg().
const OwnText TitleText{"CalcTitle", "Electrical calculators"};
const OwnText CopyText{"CalcCopyWithUnit", "Copy with unit"};
const OwnText ChooseText{"CalcChoose", "Choose…"};
const OwnText EmptyHintText{"CalcHintEmpty", "Shown once the inputs it needs are filled in."};
const OwnText TableHintText{"CalcHintTable", "Table value for %1 kVA, %2"};
const OwnText ParallelHintText{"CalcHintTableParallel", "Transformers in parallel × table value for %1 kVA, %2"};
const OwnText RangeHintText{"CalcHintRange", "From %1 to %2"};
const OwnText MinimumHintText{"CalcHintMinimum", "At least %1"};

// Every input and result gets this fixed width; the transformer type combo then overrides it with
// twice this value.
constexpr int FieldWidth = 110;

using CalcInputRules::Count;
using CalcInputRules::Magnitude;
using CalcInputRules::Reactance;

// These values are tab indices, so their order must match the order the pages are added in the
// constructor; resetPage and focusPage switch on them.
enum Page { TransformerPage, RatedCurrentPage, PeakPage, SectionPage, GeneratorPage };

// Joins two hint lines, usually a formula above the same formula with the numbers filled in.
QString line(const QString &first, const QString &second)
{
    return first + QLatin1Char('\n') + second;
}

} // namespace

// The locale starts from numberLocale with an empty code, and setLanguage replaces it later in
// this constructor.
TdlgCalc::TdlgCalc(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_locale(numberLocale(QString()))
{
    setObjectName(QStringLiteral("dlgCalc"));
    setWindowTitle(own(TitleText));
    setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabPosition(QTabWidget::South);
    PageControl->setUsesScrollButtons(false); // every page's title stays in sight
    // The build order fixes each tab's index to match Page. Tabs start with no title; applyText
    // fills the titles in by each page's object name.
    const std::array<QWidget *, 5> pages = {buildTransformerPage(), buildRatedCurrentPage(), buildPeakPage(), buildSectionPage(),
                                            buildGeneratorPage()};
    for (QWidget *page : pages)
        PageControl->addTab(page, QString());
    layout->addWidget(PageControl);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("btnClose"));
    // Enter in a field must not close the dialog.
    for (QAbstractButton *b : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(b)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Each handler recomputes its whole page from the fields' current values, so any change to an
    // input of a page goes to the same handler for that page.
    connect(edtCalcIccTrasformatore_N, &QLineEdit::textChanged, this, guard([this] { cbCalcIccTrasformatore_TipoPropertiesChange(); }));
    for (QComboBox *list : {cbCalcIccTrasformatore_Tipo, cbCalcIccTrasformatore_Sn})
        connect(list, &QComboBox::currentIndexChanged, this, guard([this] { cbCalcIccTrasformatore_TipoPropertiesChange(); }));
    for (NumberEdit *edit : {edtCalcIn_U, edtCalcIn_S})
        connect(edit, &QLineEdit::textChanged, this, guard([this] { edtCalcIn_UPropertiesChange(); }));
    connect(edtCalcIccp_Icc3, &QLineEdit::textChanged, this, guard([this] { edtCalcIccp_Icc3PropertiesChange(); }));
    for (NumberEdit *edit : {edtCalcIccTermica_Icw, edtCalcIccTermica_t})
        connect(edit, &QLineEdit::textChanged, this, guard([this] { edtCalcIccTermica_IcwPropertiesChange(); }));
    for (NumberEdit *edit : {edtCalcIccGeneratore_U, edtCalcIccGeneratore_Numero, edtCalcIccGeneratore_S, edtCalcIccGeneratore_X})
        connect(edit, &QLineEdit::textChanged, this, guard([this] { edtCalcIccGenerator_UPropertiesChange(); }));

    // Runs after every field exists, because it writes to the fixed fields, tooltips and combos.
    // With no lookup it uses the English texts; resetPage then sets each page's start values and
    // recomputes.
    setLanguage(nullptr, QString());
    for (int page = 0; page < PageControl->count(); ++page)
        resetPage(page);
}

// Layout --------------------------------------------------------------------------------------

QLabel *TdlgCalc::addLabel(QGridLayout *grid, int row, const QString &name)
{
    // Labels get their text later through applyText. Each label and each distinct grid is recorded
    // so that alignFields can size column 0 on every page.
    auto *label = new QLabel(grid->parentWidget());
    label->setObjectName(name);
    grid->addWidget(label, row, 0);
    if (!m_grids.contains(grid))
        m_grids << grid;
    m_fieldLabels << label;
    return label;
}

void TdlgCalc::addUnit(QGridLayout *grid, int row, const QString &unit)
{
    // Fields without a unit, such as the generator count, leave column 2 empty.
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, grid->parentWidget()), row, 2);
}

namespace {

QGridLayout *pageGrid(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setColumnStretch(3, 1); // fields stay beside their labels
    // A minimum width for the unit column keeps column 3 starting at the same x on every page,
    // whatever the unit's length.
    grid->setColumnMinimumWidth(2, 36);
    grid->setHorizontalSpacing(10);
    return grid;
}

QFrame *separator(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// A standards note under the results, with a small note icon.
void addNote(QGridLayout *grid, int row, const QString &name)
{
    // The note spans all four columns; its text is set later through applyText using the given
    // object name.
    QWidget *page = grid->parentWidget();
    auto *box = new QHBoxLayout;
    box->setContentsMargins(0, 8, 0, 0);
    auto *icon = new QLabel(page);
    const int size = page->style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(page->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    icon->setFixedSize(size, size);
    auto *note = new QLabel(page);
    note->setObjectName(name);
    box->addWidget(icon, 0, Qt::AlignTop);
    box->addWidget(note, 1);
    grid->addLayout(box, row, 0, 1, 4);
}

void finishPage(QGridLayout *grid, int row)
{
    // The empty row after the last one takes the extra height, so the content stays at the top of
    // the page.
    grid->setRowStretch(row, 1);
}

template<typename Field>
Field *sized(Field *field)
{
    // Returns the same pointer, so construction, sizing and assignment fit into one expression.
    field->setFixedWidth(FieldWidth);
    return field;
}

} // namespace

QWidget *TdlgCalc::buildTransformerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet00IccTrasformatore"));
    QGridLayout *grid = pageGrid(page);
    int row = 0;
    addLabel(grid, row, QStringLiteral("lblCalcIccTrasformatore_Scc"));
    // A fixed field: setLanguage writes its value in the current locale.
    edtCalcIccTrasformatore_Scc = sized(new QLineEdit(page));
    edtCalcIccTrasformatore_Scc->setObjectName(QStringLiteral("edtCalcIccTrasformatore_Scc"));
    makeFixedField(edtCalcIccTrasformatore_Scc);
    grid->addWidget(edtCalcIccTrasformatore_Scc, row, 1);
    addUnit(grid, row++, QStringLiteral("MVA"));

    lblCalcIccTrasformatore_Tipo = addLabel(grid, row, QStringLiteral("lblCalcIccTrasformatore_Tipo"));
    cbCalcIccTrasformatore_Tipo = sized(new QComboBox(page));
    cbCalcIccTrasformatore_Tipo->setObjectName(QStringLiteral("cbCalcIccTrasformatore_Tipo"));
    // Applied after sized(), so this wider width is the one that takes effect.
    cbCalcIccTrasformatore_Tipo->setFixedWidth(FieldWidth * 2);
    lblCalcIccTrasformatore_Tipo->setBuddy(cbCalcIccTrasformatore_Tipo);
    grid->addWidget(cbCalcIccTrasformatore_Tipo, row++, 1, 1, 2, Qt::AlignLeft);

    addLabel(grid, row, QStringLiteral("lblCalcIccTrasformatore_U"));
    edtCalcIccTrasformatore_U = sized(new QLineEdit(page));
    edtCalcIccTrasformatore_U->setObjectName(QStringLiteral("edtCalcIccTrasformatore_U"));
    makeFixedField(edtCalcIccTrasformatore_U);
    grid->addWidget(edtCalcIccTrasformatore_U, row, 1);
    addUnit(grid, row++, QStringLiteral("V"));

    // The field is created and assigned inside setBuddy, so the label's mnemonic moves focus to
    // it.
    addLabel(grid, row, QStringLiteral("lblCalcIccTrasformatore_N"))
        ->setBuddy(edtCalcIccTrasformatore_N = sized(new NumberEdit(QStringLiteral("edtCalcIccTrasformatore_N"), Count, page)));
    grid->addWidget(edtCalcIccTrasformatore_N, row++, 1);

    addLabel(grid, row, QStringLiteral("lblCalcIccTrasformatore_Sn"));
    cbCalcIccTrasformatore_Sn = sized(new QComboBox(page));
    cbCalcIccTrasformatore_Sn->setObjectName(QStringLiteral("cbCalcIccTrasformatore_Sn"));
    // The combo is filled in table order, so a combo index is also a TransformerTable row index;
    // the page handler relies on that when it looks up a row.
    for (const TransformerRow &r : TransformerTable)
        cbCalcIccTrasformatore_Sn->addItem(QString::number(r.sn));
    cbCalcIccTrasformatore_Sn->setMaxVisibleItems(int(TransformerTable.size()));
    grid->addWidget(cbCalcIccTrasformatore_Sn, row, 1);
    addUnit(grid, row++, QStringLiteral("kVA"));

    grid->addWidget(separator(page), row++, 0, 1, 4);
    // Captures row by reference: each call places its widgets on the next row and advances it.
    const auto result = [&](ResultEdit *&field, const QString &label, const QString &name, const QString &unit, int decimals) {
        addLabel(grid, row, label);
        field = sized(new ResultEdit(name, unit, decimals, page));
        grid->addWidget(field, row, 1);
        addUnit(grid, row++, unit);
    };
    // Decimals of -1 shows Ucc as it is, without rounding.
    result(edtCalcIccTrasformatore_Ucc, QStringLiteral("lblCalcIccTrasformatore_Ucc"), QStringLiteral("edtCalcIccTrasformatore_Ucc"),
           QStringLiteral("%"), -1);
    result(edtCalcIccTrasformatore_In3, QStringLiteral("lblCalcIccTrasformatore_In3"), QStringLiteral("edtCalcIccTrasformatore_In3"),
           QStringLiteral("A"), 0);
    result(edtCalcIccTrasformatore_Icc3, QStringLiteral("lblCalcIccTrasformatore_Icc3"), QStringLiteral("edtCalcIccTrasformatore_Icc3"),
           QStringLiteral("kA"), 1);
    addNote(grid, row++, QStringLiteral("lblCalcIccTrasformatore_Norma"));
    finishPage(grid, row);
    return page;
}

QWidget *TdlgCalc::buildRatedCurrentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet01In"));
    QGridLayout *grid = pageGrid(page);
    int row = 0;
    // Every input on this page uses the Magnitude rule; only the generator page mixes rules.
    const auto input = [&](NumberEdit *&field, const QString &label, const QString &name, const QString &unit) {
        addLabel(grid, row, label)->setBuddy(field = sized(new NumberEdit(name, Magnitude, page)));
        grid->addWidget(field, row, 1);
        addUnit(grid, row++, unit);
    };
    const auto result = [&](ResultEdit *&field, const QString &label, const QString &name, const QString &unit) {
        addLabel(grid, row, label);
        field = sized(new ResultEdit(name, unit, 1, page));
        grid->addWidget(field, row, 1);
        addUnit(grid, row++, unit);
    };
    input(edtCalcIn_U, QStringLiteral("lblCalcIn_U"), QStringLiteral("edtCalcIn_U"), QStringLiteral("V"));
    input(edtCalcIn_S, QStringLiteral("lblCalcIn_S"), QStringLiteral("edtCalcIn_S"), QStringLiteral("kVA"));
    grid->addWidget(separator(page), row++, 0, 1, 4);
    result(edtCalcIn_In, QStringLiteral("lblCalcIn_In"), QStringLiteral("edtCalcIn_In"), QStringLiteral("A"));
    result(edtCalcIn_In3, QStringLiteral("lblCalcIn_In3"), QStringLiteral("edtCalcIn_In3"), QStringLiteral("A"));
    finishPage(grid, row);
    return page;
}

QWidget *TdlgCalc::buildPeakPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet02Iccp"));
    QGridLayout *grid = pageGrid(page);
    int row = 0;
    addLabel(grid, row, QStringLiteral("lblCalcIccp_Icc3"))
        ->setBuddy(edtCalcIccp_Icc3 = sized(new NumberEdit(QStringLiteral("edtCalcIccp_Icc3"), Magnitude, page)));
    grid->addWidget(edtCalcIccp_Icc3, row, 1);
    addUnit(grid, row++, QStringLiteral("kA"));
    grid->addWidget(separator(page), row++, 0, 1, 4);
    addLabel(grid, row, QStringLiteral("lblCalcIccp_Icc3p"));
    edtCalcIccp_Icc3p = sized(new ResultEdit(QStringLiteral("edtCalcIccp_Icc3p"), QStringLiteral("kA"), 1, page));
    grid->addWidget(edtCalcIccp_Icc3p, row, 1);
    addUnit(grid, row++, QStringLiteral("kA"));
    finishPage(grid, row);
    return page;
}

QWidget *TdlgCalc::buildSectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet03SezioneBarre"));
    QGridLayout *grid = pageGrid(page);
    int row = 0;
    addLabel(grid, row, QStringLiteral("lblCalcIccTermica_Icw"))
        ->setBuddy(edtCalcIccTermica_Icw = sized(new NumberEdit(QStringLiteral("edtCalcIccTermica_Icw"), Magnitude, page)));
    grid->addWidget(edtCalcIccTermica_Icw, row, 1);
    addUnit(grid, row++, QStringLiteral("kA"));
    addLabel(grid, row, QStringLiteral("lblCalcIccTermica_t"))
        ->setBuddy(edtCalcIccTermica_t = sized(new NumberEdit(QStringLiteral("edtCalcIccTermica_t"), Magnitude, page)));
    grid->addWidget(edtCalcIccTermica_t, row, 1);
    addUnit(grid, row++, QStringLiteral("sec."));
    addLabel(grid, row, QStringLiteral("lblCalcIccTermica_TemperaturaIniziale"));
    edtCalcIccTermica_TemperaturaIniziale = sized(new QLineEdit(page));
    edtCalcIccTermica_TemperaturaIniziale->setObjectName(QStringLiteral("edtCalcIccTermica_TemperaturaIniziale"));
    makeFixedField(edtCalcIccTermica_TemperaturaIniziale);
    grid->addWidget(edtCalcIccTermica_TemperaturaIniziale, row, 1);
    addUnit(grid, row++, QStringLiteral("°C"));
    grid->addWidget(separator(page), row++, 0, 1, 4);
    // Each tuple holds the address of the member pointer to fill, plus the label and field names;
    // both bar results use mm2 and 0 decimals.
    for (auto [field, label, name] :
         {std::tuple{&edtCalcIccTermica_SezioneBarraFlessibile, "lblCalcIccTermica_SezioneBarraFlessibile",
                     "edtCalcIccTermica_SezioneBarraFlessibile"},
          std::tuple{&edtCalcIccTermica_SezioneBarra, "lblCalcIccTermica_SezioneBarra", "edtCalcIccTermica_SezioneBarra"}}) {
        addLabel(grid, row, QString::fromLatin1(label));
        *field = sized(new ResultEdit(QString::fromLatin1(name), QStringLiteral("mm2"), 0, page));
        grid->addWidget(*field, row, 1);
        addUnit(grid, row++, QStringLiteral("mm2"));
    }
    addNote(grid, row++, QStringLiteral("lblCalcIccTermica_Norma"));
    finishPage(grid, row);
    return page;
}

QWidget *TdlgCalc::buildGeneratorPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet04IccGeneratore"));
    QGridLayout *grid = pageGrid(page);
    int row = 0;
    const auto input = [&](NumberEdit *&field, const QString &label, const QString &name, const NumberRule &rule, const QString &unit) {
        addLabel(grid, row, label)->setBuddy(field = sized(new NumberEdit(name, rule, page)));
        grid->addWidget(field, row, 1);
        addUnit(grid, row++, unit);
    };
    input(edtCalcIccGeneratore_U, QStringLiteral("lblCalcIccGeneratore_U"), QStringLiteral("edtCalcIccGeneratore_U"), Magnitude,
          QStringLiteral("V"));
    // Count rule and an empty unit, so no unit label is added on this row.
    input(edtCalcIccGeneratore_Numero, QStringLiteral("lblCalcIccGeneratore_Numero"), QStringLiteral("edtCalcIccGeneratore_Numero"), Count,
          QString());
    input(edtCalcIccGeneratore_S, QStringLiteral("lblCalcIccGeneratore_S"), QStringLiteral("edtCalcIccGeneratore_S"), Magnitude,
          QStringLiteral("kVA"));
    input(edtCalcIccGeneratore_X, QStringLiteral("lblCalcIccGeneratore_X"), QStringLiteral("edtCalcIccGeneratore_X"), Reactance,
          QStringLiteral("%"));
    grid->addWidget(separator(page), row++, 0, 1, 4);
    const auto result = [&](ResultEdit *&field, const QString &label, const QString &name, const QString &unit) {
        addLabel(grid, row, label);
        field = sized(new ResultEdit(name, unit, 1, page));
        grid->addWidget(field, row, 1);
        addUnit(grid, row++, unit);
    };
    result(edtCalcIccGeneratore_In3, QStringLiteral("lblCalcIccGeneratore_In3"), QStringLiteral("edtCalcIccGeneratore_In3"),
           QStringLiteral("A"));
    result(edtCalcIccGeneratore_Icc3, QStringLiteral("lblCalcIccGeneratore_Icc3"), QStringLiteral("edtCalcIccGeneratore_Icc3"),
           QStringLiteral("kA"));
    finishPage(grid, row);
    return page;
}

QList<NumberEdit *> TdlgCalc::inputs() const
{
    // Finds every NumberEdit below the dialog, whatever its page, so language changes reach all
    // inputs.
    return findChildren<NumberEdit *>();
}

QList<ResultEdit *> TdlgCalc::results() const
{
    return findChildren<ResultEdit *>();
}

// Texts ---------------------------------------------------------------------------------------

QString TdlgCalc::own(const OwnText &text) const
{
    // Falls back to the English text whenever no lookup is set.
    return m_lookup ? ownText(*m_lookup, text, m_language) : QString::fromUtf8(text.english);
}

QString TdlgCalc::num(double value) const
{
    // Formats with three decimals, then trims trailing zeros and a trailing point. For example,
    // 2.5 becomes "2.500" and then "2.5", and 10 becomes "10.000", then "10.", then "10".
    QString t = m_locale.toString(value, 'f', 3);
    const QString point = m_locale.decimalPoint();
    // Zeros are trimmed only when a decimal point is present, so text without one, such as "100",
    // keeps its zeros.
    if (t.contains(point)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(point))
            t.chop(point.size());
    }
    return t;
}

QString TdlgCalc::emptyHint() const
{
    return own(EmptyHintText);
}

// Installs the lookup, code and locale first, because every own(), num() and formatNumber() call
// below depends on them.
void TdlgCalc::setLanguage(const TranslationLookup *lookup, const QString &languageCode)
{
    m_lookup = lookup;
    m_language = languageCode;
    m_locale = numberLocale(languageCode);
    setWindowTitle(own(TitleText));
    for (NumberEdit *edit : inputs()) {
        // Blocks the edit's signals while its text is rewritten in the new format, so no page
        // handler runs part-way; recomputeAll runs once at the end.
        const QSignalBlocker block(edit);
        edit->setLanguage(m_lookup, m_language);
    }
    for (ResultEdit *result : results())
        result->setCopyCaption(own(CopyText));
    for (QComboBox *list : {cbCalcIccTrasformatore_Tipo, cbCalcIccTrasformatore_Sn})
        list->setPlaceholderText(own(ChooseText));
    // The fixed values are written again in the new locale's format.
    edtCalcIccTrasformatore_Scc->setText(formatNumber(TransformerNetworkPower, m_locale, -1));
    edtCalcIccTrasformatore_U->setText(formatNumber(TransformerVoltage, m_locale, -1));
    edtCalcIccTermica_TemperaturaIniziale->setText(formatNumber(InitialTemperature, m_locale, -1));
    for (NumberEdit *count : {edtCalcIccTrasformatore_N, edtCalcIccGeneratore_Numero})
        count->setToolTip(own(MinimumHintText).arg(num(Count.minimum)));
    // The reactance tooltip gives the Reactance rule's range, followed by its unit.
    edtCalcIccGeneratore_X->setToolTip(own(RangeHintText).arg(num(Reactance.minimum), num(Reactance.maximum)) + QStringLiteral(" %"));
    alignFields();
    recomputeAll();
    if (!isVisible())
        adjustSize(); // shows at the size its texts need in this language
}

void TdlgCalc::alignFields()
{
    // The fields line up from page to page.
    int width = 0;
    // Column 0 on every page gets the widest label's width, so fields line up from tab to tab.
    for (QLabel *label : m_fieldLabels)
        width = std::max(width, label->sizeHint().width());
    for (QGridLayout *grid : m_grids)
        grid->setColumnMinimumWidth(0, width);
}

// Caption sets visible text and Hint sets a tooltip; any other property value does both. Returns
// false only when no child has the given name.
bool TdlgCalc::applyText(const QString &target, TextProperty property, const QString &text)
{
    const bool caption = property != TextProperty::Hint;
    const bool hint = property != TextProperty::Caption;
    // The type combo is addressed by its own name, but its caption goes to its label, which is
    // kept in a member.
    if (target == QLatin1String("cbCalcIccTrasformatore_Tipo")) {
        if (caption)
            lblCalcIccTrasformatore_Tipo->setText(text);
        if (hint)
            cbCalcIccTrasformatore_Tipo->setToolTip(text);
        return true;
    }
    auto *widget = findChild<QWidget *>(target);
    if (!widget)
        return false;
    // indexOf is non-negative only for the page widgets themselves, so a page name sets that tab's
    // title or tab tooltip.
    if (const int tab = PageControl->indexOf(widget); tab >= 0) {
        if (caption)
            PageControl->setTabText(tab, text);
        if (hint)
            PageControl->setTabToolTip(tab, text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (caption)
            label->setText(text);
        if (hint)
            label->setToolTip(text);
    } else if (hint) {
        widget->setToolTip(text);
    }
    return true;
}

// Item order matters: the page handler maps index 0 to Oil and any other index to Resin.
void TdlgCalc::FillTransformerTypes(const QString &item1, const QString &item2)
{
    {
        const QSignalBlocker block(cbCalcIccTrasformatore_Tipo); // emptying the list runs no handler
        cbCalcIccTrasformatore_Tipo->clear();
        cbCalcIccTrasformatore_Tipo->addItems({item1, item2});
        // An index of -1 leaves nothing chosen, so the placeholder shows.
        cbCalcIccTrasformatore_Tipo->setCurrentIndex(-1);
    }
    // The choice is gone: the results must not keep showing it.
    cbCalcIccTrasformatore_TipoPropertiesChange();
}

// Showing -------------------------------------------------------------------------------------

double TdlgCalc::CalcIcc3p(double pIcc) const
{
    return Calculators::CalcIcc3p(pIcc);
}

// Selects the page first. A hidden dialog is shown, and the resulting showEvent resets and focuses
// that page, so the return avoids a second focusPage.
void TdlgCalc::ShowPage(int index)
{
    PageControl->setCurrentIndex(index);
    if (!isVisible()) {
        show();
        return;
    }
    // Clears only the minimized bit, keeping any other state such as maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    focusPage(index);
}

void TdlgCalc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The handler runs after the base class has handled the show.
    guarded([this] { FormShow(); });
}

void TdlgCalc::FormShow()
{
    // Only the current page goes back to its start values; other pages keep what the user typed.
    resetPage(PageControl->currentIndex());
    focusPage(PageControl->currentIndex());
}

// Signals are blocked while start values are set, so no page handler runs; the single recomputeAll
// at the end refreshes every page. An index outside Page returns without recomputing.
void TdlgCalc::resetPage(int index)
{
    switch (index) {
    case TransformerPage: {
        const QSignalBlocker b1(cbCalcIccTrasformatore_Tipo), b2(edtCalcIccTrasformatore_N), b3(cbCalcIccTrasformatore_Sn);
        cbCalcIccTrasformatore_Tipo->setCurrentIndex(-1);
        edtCalcIccTrasformatore_N->setValue(1);
        cbCalcIccTrasformatore_Sn->setCurrentIndex(-1);
        break;
    }
    case RatedCurrentPage: {
        const QSignalBlocker b1(edtCalcIn_U), b2(edtCalcIn_S);
        edtCalcIn_U->setValue(0);
        edtCalcIn_S->setValue(0);
        break;
    }
    case PeakPage: {
        const QSignalBlocker b(edtCalcIccp_Icc3);
        edtCalcIccp_Icc3->setValue(0);
        break;
    }
    case SectionPage: {
        const QSignalBlocker b1(edtCalcIccTermica_Icw), b2(edtCalcIccTermica_t);
        edtCalcIccTermica_Icw->setValue(0);
        // Start values differ by page: counts start at 1, the time at 2000 and the reactance at
        // 10.
        edtCalcIccTermica_t->setValue(2000);
        break;
    }
    case GeneratorPage: {
        const QSignalBlocker b1(edtCalcIccGeneratore_U), b2(edtCalcIccGeneratore_Numero), b3(edtCalcIccGeneratore_S),
            b4(edtCalcIccGeneratore_X);
        edtCalcIccGeneratore_U->setValue(0);
        edtCalcIccGeneratore_Numero->setValue(1);
        edtCalcIccGeneratore_S->setValue(0);
        edtCalcIccGeneratore_X->setValue(10);
        break;
    }
    default:
        return;
    }
    recomputeAll();
}

// Sets focus on the first field of each page; an unknown index does nothing.
void TdlgCalc::focusPage(int index)
{
    QWidget *field = nullptr;
    switch (index) {
    case TransformerPage:
        field = cbCalcIccTrasformatore_Tipo;
        break;
    case RatedCurrentPage:
        field = edtCalcIn_U;
        break;
    case PeakPage:
        field = edtCalcIccp_Icc3;
        break;
    case SectionPage:
        field = edtCalcIccTermica_Icw;
        break;
    case GeneratorPage:
        field = edtCalcIccGeneratore_U;
        break;
    default:
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll(); // typing replaces the starting value
}

// Runs the handler for each of the five pages, in page order.
void TdlgCalc::recomputeAll()
{
    cbCalcIccTrasformatore_TipoPropertiesChange();
    edtCalcIn_UPropertiesChange();
    edtCalcIccp_Icc3PropertiesChange();
    edtCalcIccTermica_IcwPropertiesChange();
    edtCalcIccGenerator_UPropertiesChange();
}

// Pages ---------------------------------------------------------------------------------------

void TdlgCalc::cbCalcIccTrasformatore_TipoPropertiesChange()
{
    // An index of -1 means nothing is chosen, which becomes nullopt for both the type and the
    // rated power.
    const int typeIndex = cbCalcIccTrasformatore_Tipo->currentIndex();
    const int rowIndex = cbCalcIccTrasformatore_Sn->currentIndex();
    const std::optional<TransformerType> type =
        typeIndex < 0 ? std::nullopt : std::optional(typeIndex == 0 ? TransformerType::Oil : TransformerType::Resin);
    // The rated power is passed as a table row index, not as kVA.
    const std::optional<int> ratedPower = rowIndex < 0 ? std::nullopt : std::optional(rowIndex);
    const std::optional<double> parallel = edtCalcIccTrasformatore_N->value();
    const TransformerOutputs out = transformerOutputs(type, ratedPower, parallel);

    QString ucc = emptyHint(), in3 = emptyHint(), icc3 = emptyHint();
    // out.ucc is relied on to be set only when both a type and a row were chosen, because both
    // optionals are dereferenced just below.
    if (out.ucc) {
        const TransformerValues &row = TransformerTable[std::size_t(*ratedPower)].of(*type);
        const QString sn = cbCalcIccTrasformatore_Sn->currentText();
        const QString typeName = cbCalcIccTrasformatore_Tipo->currentText();
        ucc = line(QStringLiteral("Ucc = %1 %").arg(num(row.ucc)), own(TableHintText).arg(sn, typeName));
        // The In and Icc hints need the parallel count. For example, with 2 transformers and a
        // table In of 1000, the hint reads "In = 2 × 1000 A".
        if (parallel) {
            const QString note = own(ParallelHintText).arg(sn, typeName);
            in3 = line(QStringLiteral("In = %1 × %2 A").arg(num(*parallel), num(row.in)), note);
            icc3 = line(QStringLiteral("Icc = %1 × %2 kA").arg(num(*parallel), num(row.icc)), note);
        }
    }
    edtCalcIccTrasformatore_Ucc->setResult(out.ucc, m_locale, ucc);
    edtCalcIccTrasformatore_In3->setResult(out.in3, m_locale, in3);
    edtCalcIccTrasformatore_Icc3->setResult(out.icc3, m_locale, icc3);
}

void TdlgCalc::edtCalcIn_UPropertiesChange()
{
    const std::optional<double> u = edtCalcIn_U->value();
    const std::optional<double> s = edtCalcIn_S->value();
    // The power comes first in this call. For S = 100 kVA and U = 400 V, the hints read "= 100 kVA
    // × 1000 / 400 V", giving 250 A single-phase, and "(√3 × 400 V)", about 144.3 A three-phase.
    const RatedCurrentOutputs out = ratedCurrentOutputs(s, u);
    QString in = emptyHint(), in3 = emptyHint();
    if (out.in) {
        // U is dereferenced here, so a value in out.in is taken to mean U was read. A zero voltage
        // gets its own text instead of a division by zero.
        if (*u == 0) {
            in = in3 = QStringLiteral("U = 0 V → 0 A");
        } else {
            in = line(QStringLiteral("In = S × 1000 / U"), QStringLiteral("= %1 kVA × 1000 / %2 V").arg(num(*s), num(*u)));
            in3 = line(QStringLiteral("In = S × 1000 / (√3 × U)"), QStringLiteral("= %1 kVA × 1000 / (√3 × %2 V)").arg(num(*s), num(*u)));
        }
    }
    edtCalcIn_In->setResult(out.in, m_locale, in);
    edtCalcIn_In3->setResult(out.in3, m_locale, in3);
}

void TdlgCalc::edtCalcIccp_Icc3PropertiesChange()
{
    const std::optional<double> icc = edtCalcIccp_Icc3->value();
    QString hint = emptyHint();
    if (icc) {
        // The band supplies the factor and the Icc range the hint cites; the shown result itself
        // comes from peakOutput below.
        const PeakBand band = peakBand(*icc);
        if (band.factor == 0) {
            hint = QStringLiteral("Ip = 0 (Icc = %1 kA)").arg(num(*icc));
        } else {
            // An infinite upper bound means the last band, which is written as an open range "Icc
            // > lower".
            const QString range = std::isinf(band.upper) ? QStringLiteral("Icc > %1 kA").arg(num(band.lower))
                                                         : QStringLiteral("%1 < Icc ≤ %2 kA").arg(num(band.lower), num(band.upper));
            hint = QStringLiteral("Ip = %1 × %2 kA (%3)").arg(num(band.factor), num(*icc), range);
        }
    }
    edtCalcIccp_Icc3p->setResult(peakOutput(icc), m_locale, hint);
}

void TdlgCalc::edtCalcIccTermica_IcwPropertiesChange()
{
    const std::optional<double> icw = edtCalcIccTermica_Icw->value();
    const std::optional<double> t = edtCalcIccTermica_t->value();
    const SectionOutputs out = sectionOutputs(icw, t);
    QString flexible = emptyHint(), rigid = emptyHint();
    if (out.flexible) {
        // Icw is entered in kA; multiplying by 1000 makes the hint show amperes, matching the A²
        // unit. The same value string serves both bar types.
        const QString values = QStringLiteral("√(%1² A² × %2 s)").arg(num(*icw * 1000), num(*t));
        flexible = line(QStringLiteral("S = √(I²·t) / %1").arg(num(FlexibleBarFactor)),
                        QStringLiteral("= %1 / %2").arg(values, num(FlexibleBarFactor)));
        rigid =
            line(QStringLiteral("S = √(I²·t) / %1").arg(num(RigidBarFactor)), QStringLiteral("= %1 / %2").arg(values, num(RigidBarFactor)));
    }
    edtCalcIccTermica_SezioneBarraFlessibile->setResult(out.flexible, m_locale, flexible);
    edtCalcIccTermica_SezioneBarra->setResult(out.rigid, m_locale, rigid);
}

void TdlgCalc::edtCalcIccGenerator_UPropertiesChange()
{
    const std::optional<double> u = edtCalcIccGeneratore_U->value();
    const std::optional<double> count = edtCalcIccGeneratore_Numero->value();
    const std::optional<double> s = edtCalcIccGeneratore_S->value();
    const std::optional<double> x = edtCalcIccGeneratore_X->value();
    const GeneratorOutputs out = generatorOutputs(u, count, s, x);
    QString in3 = emptyHint(), icc3 = emptyHint();
    if (out.in3) {
        // A zero voltage gets its own text. Otherwise the hint fills in n, S and U; for example, n
        // = 1, S = 100 and U = 400 reads "= 1 × 100 kVA × 1000 / (√3 × 400 V)".
        in3 = *u == 0 ? QStringLiteral("U = 0 V → 0 A")
                      : line(QStringLiteral("In = n × S × 1000 / (√3 × U)"),
                             QStringLiteral("= %1 × %2 kVA × 1000 / (√3 × %3 V)").arg(num(*count), num(*s), num(*u)));
    }
    // out.in3 is dereferenced here, so an Icc result is taken to come with an In result. In is
    // formatted with 1 decimal like its result field, so "1443.4 A / 10 % / 10" matches what is
    // shown.
    if (out.icc3)
        icc3 = line(QStringLiteral("Icc = In / X\"d / 10"),
                    QStringLiteral("= %1 A / %2 % / 10").arg(formatNumber(*out.in3, m_locale, 1), num(*x)));
    edtCalcIccGeneratore_In3->setResult(out.in3, m_locale, in3);
    edtCalcIccGeneratore_Icc3->setResult(out.icc3, m_locale, icc3);
}
