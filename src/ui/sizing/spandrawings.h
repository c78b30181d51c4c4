#pragma once

#include <QWidget>

// The dimensioned drawings of the span checks, painted rather than loaded so that they scale
// with the screen and need no files. Each is 233 x 206 and leaves room for the figures that the
// pages place on it.
class SupportDrawing : public QWidget {
public:
    explicit SupportDrawing(QWidget *parent);
    // Where the end and spacing dimension lines run, for centring their figures under them.
    static QLine endLine();
    static QLine spacingLine();

protected:
    void paintEvent(QPaintEvent *event) override;
};

class InsulatorDrawing : public QWidget {
public:
    enum Arrangement { Transverse, Flat };
    InsulatorDrawing(Arrangement arrangement, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Arrangement m_arrangement;
};

// A picture of a block type for the block list: three or four bars held by a line ("LL") or
// a staggered ("LT") row of blocks; index 0 LL 3P, 1 LT 3P, 2 LL 3P+N, 3 LT 3P+N.
QPixmap blockTypePicture(int index);
