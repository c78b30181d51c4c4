#pragma once

#include <QLineEdit>

// An edit box whose text is committed by Enter, or by leaving it (Tab, a click elsewhere) after
// an edit. Leaving it with the text it last committed commits nothing, so Enter then Tab runs
// one search, not two.
class SearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchBox(QWidget *parent = nullptr);
    // Another command changed the view: a text typed but not committed is no longer to be searched
    // when the focus leaves.
    void dropPendingEdit() { m_edited = false; }

signals:
    // Enter: at once. Leaving the box: once the focus has moved, so that a message the search
    // shows does not interrupt the move.
    void committed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void commit();
    bool m_edited = false;
};
