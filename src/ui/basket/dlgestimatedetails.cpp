/*
 * Shows a copy of an estimate's details in six editors under captions in the chosen language, and
 * details() reads them back; nothing is written anywhere by the dialog itself. OK and Cancel end
 * it through accept and reject, so a caller reads details() after an accepted run.
 */
#include "ui/basket/dlgestimatedetails.h"

#include "i18n/owntexts.h"
#include "i18n/translation.h"
#include "ui/common/programicon.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr OwnText Title{"dlgEstimateDetailsTitle", "Estimate details"};
constexpr OwnText NotStated{"lblEstimateValidityNone", "not stated"};
} // namespace

TdlgEstimateDetails::TdlgEstimateDetails(const TranslationLookup &lookup, const QString &languageCode, const Estimate::Details &details,
                                         QWidget *parent)
    : QDialog(parent)
{
    const auto own = [&](const OwnText &t) { return ownText(lookup, t, languageCode); };
    setObjectName(QStringLiteral("dlgEstimateDetails"));
    setWindowTitle(own(Title));
    setWindowIcon(programIcon(QStringLiteral("estimate_details")));

    // Each text field holds at most 200 characters and is at least 320 pixels wide.
    const auto line = [this](const char *name, const QString &text) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(200);
        e->setMinimumWidth(320);
        return e;
    };
    edtCustomer = line("edtCustomer", details.customer);
    edtProject = line("edtProject", details.project);
    edtReference = line("edtReference", details.reference);
    // An estimate with no valid date opens on today, so accepting it unchanged stores today's
    // date.
    edtDate = new QDateEdit(details.date.isValid() ? details.date : QDate::currentDate(), this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setCalendarPopup(true);
    // The calendar follows the lowercased language code, and the displayed date uses the
    // estimate's format for that language.
    edtDate->setLocale(QLocale(languageCode.toLower()));
    edtDate->setDisplayFormat(Estimate::dateFormat(languageCode));
    seValidity = new QSpinBox(this);
    seValidity->setObjectName(QStringLiteral("seValidity"));
    // Validity runs from 0 to 3650 days; at 0 the spin box shows the "not stated" text instead of
    // a number.
    seValidity->setRange(0, 3650);
    seValidity->setSpecialValueText(own(NotStated));
    seValidity->setValue(details.validityDays);
    // The unit after the number is the ValidityDays text with its placeholder filled by nothing
    // and trimmed, so only its words follow the number after one space.
    seValidity->setSuffix(QLatin1Char(' ') + own(Estimate::ValidityDays).arg(QString()).trimmed());
    memNotes = new QPlainTextEdit(details.notes, this);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    // Tab moves on to the next field rather than typing a tab into the notes.
    memNotes->setTabChangesFocus(true);
    // The notes box is fixed at four text lines plus 12 pixels.
    memNotes->setFixedHeight(memNotes->fontMetrics().lineSpacing() * 4 + 12);

    auto *form = new QFormLayout;
    form->addRow(own(Estimate::CustomerCaption), edtCustomer);
    form->addRow(own(Estimate::ProjectCaption), edtProject);
    form->addRow(own(Estimate::ReferenceCaption), edtReference);
    form->addRow(own(Estimate::DateCaption), edtDate);
    form->addRow(own(Estimate::ValidityCaption), seValidity);
    form->addRow(own(Estimate::NotesCaption), memNotes);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    edtCustomer->setFocus();
}

// Date and validity are returned as shown, so a validity of 0 reads back as 0 days.
Estimate::Details TdlgEstimateDetails::details() const
{
    Estimate::Details d;
    d.customer = edtCustomer->text().trimmed();
    d.project = edtProject->text().trimmed();
    d.reference = edtReference->text().trimmed();
    d.date = edtDate->date();
    d.validityDays = seValidity->value();
    d.notes = memNotes->toPlainText().trimmed();
    return d;
}
