#pragma once

#include <QList>
#include <QString>

// What the main window's text refresh does, in order: mostly lookups whose text goes to one or
// more targets, with a few steps that fill lists from texts looked up before them.
enum class TextProperty { Caption, Hint, CaptionAndHint };

struct TextTarget {
    QString object;
    TextProperty property;
};

enum class TextStep {
    Lookup,
    FillBarTypes, // cbBarre_TipoBarra from the busbar group names
    FillInsulatorSeries, // cbIsolatori_Serie from the insulator group names
    FillArrangements, // both bar-arrangement lists from "Trasversale" and "Piatto"
    FillTransformerTypes, // calculator's transformer types from their two items
    GrandTotal, // the quotation's grand-total label
};

struct TextRow {
    TextStep step;
    QString form;
    QString key;
    QList<TextTarget> targets;
};

const QList<TextRow> &mainFormTextRows();

namespace TextForms {
inline const QString Main = QStringLiteral("MainForm");
inline const QString Calc = QStringLiteral("dlgCalc");
inline const QString Report = QStringLiteral("frxReportOfferta");
} // namespace TextForms
