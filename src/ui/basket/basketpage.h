#pragma once

#include <QWidget>

#include <functional>

class DataGridModel;
class GridView;
class QAbstractItemView;
class QToolButton;
class TModuloDati;
class TranslationLookup;

// The basket page: the grid of the basket lines, editable in quantity, pack and price, and the
// navigator below it with the delete and empty-basket buttons.
class BasketPage : public QWidget {
    Q_OBJECT
public:
    // Navigator buttons by the indexes the basket's rules use.
    enum NavigatorButton { First = 0, PriorPage = 1, NextPage = 4, Last = 5, Insert = 6, Delete = 8, Empty = 12 };

    // `confirm` asks a message key's question and says whether the answer was Yes.
    BasketPage(TModuloDati &dm, std::function<bool(const QString &key)> confirm, QWidget *parent = nullptr);

    GridView *grid() const { return GridBasket; }
    DataGridModel *model() const { return m_model; }
    QToolButton *emptyButton() const { return GridBasketNavigatorEmpty; }

    // Hints of the navigator in the language.
    void applyTexts(const TranslationLookup &lookup, const QString &languageCode);
    // Focus on the grid and its first line.
    void focusFirstLine();
    // Makes the line with that number current; the first when there is none.
    void setCurrentLine(int lineNumber);
    // The empty-basket button is enabled exactly when there is a line.
    void updateEmptyButton();

    void GridBasketDBTableView1NavigatorButtonsButtonClick(int AButtonIndex, bool &ADone);
    void GridBasketDBTableView1FocusedRecordChanged();
    // Key rules of the basket grid; sets pKey to 0 when the key is consumed.
    void MyKeyDown(QAbstractItemView *pGrid, int &pKey);

signals:
    // The user asked to edit who and what the estimate is for.
    void detailsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *navigatorButton(int index, const char *name, const char *icon);
    void pressNavigatorButton(int index);
    void deleteCurrentLine();
    void emptyBasket();
    bool currentIsLastLine() const;

    TModuloDati &m_dm;
    std::function<bool(const QString &)> m_confirm;
    DataGridModel *m_model = nullptr;
    GridView *GridBasket = nullptr;
    QToolButton *GridBasketNavigatorEmpty = nullptr;
    QToolButton *GridBasketNavigatorDelete = nullptr;
    QToolButton *btnEstimateDetails = nullptr;
};
