#pragma once

#include <QLabel>
#include <QPixmap>

// A label that reacts to a click like a link.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows a picture centred, at its own size or reduced to fit with its proportions kept; optionally
// clickable.
class PictureLabel : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget *parent = nullptr);
    // Loads a file; a missing or unreadable file clears the picture. True when loaded.
    bool loadFile(const QString &path);
    void clearPicture();
    bool hasPicture() const { return !m_original.isNull(); }
    QString fileName() const { return m_file; }
    const QPixmap &original() const { return m_original; }
    // A picture file as a pixmap; null when it is missing or unreadable.
    static QPixmap readFile(const QString &path);
    // Starts reading these files on another thread, so that a readFile of one of them soon after
    // finds it read. A file changed in between is read again.
    static void readAhead(const QStringList &paths);
    // The picture as it fits in a box: itself when it fits, else reduced keeping its proportions.
    static QPixmap fitted(const QPixmap &picture, const QSize &box);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();
    QPixmap m_original;
    QString m_file;
};
