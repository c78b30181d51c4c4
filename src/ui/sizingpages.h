#pragma once

class QStackedWidget;

// Lays the labelled inputs of the sizing pages that are not yet pages of their own on the
// selection and contextual page stacks.
// Each page's own behaviour binds to these controls by name.
void buildSizingPages(QStackedWidget *filters, QStackedWidget *contextual);
