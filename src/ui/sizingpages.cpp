/*
 * Builds plain labelled forms on fixed pages of two page stacks, one form per page. A combo box is
 * placed beside a label only where a row names one. Each control takes its object name from the
 * row table, and nothing here connects any behaviour.
 */
#include "ui/sizingpages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>

namespace {

// One form row: the object name of its label and, optionally, of the list beside it.
struct Row {
    const char *label;
    const char *list; // a list control beside the label, or nullptr
};

// Every row wraps, so each list sits under its label in a page's width. A label with a list
// becomes that list's buddy. A label without one is added alone as a full-width row.
void fill(QWidget *page, std::initializer_list<Row> rows)
{
    auto *form = new QFormLayout(page);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setContentsMargins(8, 8, 8, 8);
    form->setVerticalSpacing(4);
    for (const Row &r : rows) {
        auto *label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(r.label));
        label->setWordWrap(true);
        if (r.list) {
            auto *list = new QComboBox(page);
            list->setObjectName(QString::fromLatin1(r.list));
            label->setBuddy(list);
            form->addRow(label, list);
        } else {
            form->addRow(label);
        }
    }
}

} // namespace

// The page indices are fixed. Each stack must have a page at every index used, and each of those
// pages gets one new form layout.
void buildSizingPages(QStackedWidget *filters, QStackedWidget *contextual)
{
    // Only the first row of this page has a list. The other rows are labels alone.
    fill(filters->widget(2), {{"lblPortabarre_DisposizioneBarre", "cbPortabarre_DisposizioneBarre"},
                              {"lblPortabarre_NumFasi", nullptr},
                              {"lblPortabarre_Blocchetti", nullptr},
                              {"lblPortabarre_NumBarreFase", nullptr},
                              {"lblPortabarre_Materiale", nullptr},
                              {"lblPortabarre_Spessore", nullptr}});
    fill(filters->widget(3), {{"lblIsolatori_Serie", "cbIsolatori_Serie"},
                              {"lblIsolatori_H", nullptr},
                              {"lblIsolatori_Filetto", nullptr}});
    // Neither this page nor the first contextual page gets any list; all of their rows are labels.
    fill(filters->widget(6), {{"lblRipartitori_NumPoli", nullptr},
                              {"lblRipartitori_In", nullptr},
                              {"lblRipartitori_NumUsciteFase", nullptr}});
    fill(contextual->widget(0), {{"lblPortabarre_Larghezza", nullptr},
                                 {"lblPortabarre_DistanzaFasi", nullptr},
                                 {"lblPortabarre_Icc", nullptr}});
    fill(contextual->widget(1), {{"lblIsolatori_DisposizioneBarre", "cbIsolatori_DisposizioneBarre"},
                                 {"lblIsolatori_NumFasi", nullptr},
                                 {"lblIsolatori_TipoBarra", nullptr},
                                 {"lblIsolatori_NumBarreFase", nullptr},
                                 {"lblIsolatori_Spessore", nullptr},
                                 {"lblIsolatori_Larghezza", nullptr},
                                 {"lblIsolatori_Icc", nullptr}});
}
